#pragma once
// Long random runs of the whole program: seeded, reproducible key streams typed into the program
// again and again (a new run starts whenever one ends) until the keys are used up, with the
// program's limits checked after every run.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "frontends/script/KeyScript.h"

namespace trimensa::testing {

// Keys weighted towards what the menus and forms take, with whole steps of a session (a figure
// typed, saved, loaded, listed, the help pages) among them, so that runs go deep.
std::vector<ScriptItem> RandomKeys(std::uint64_t seed, std::size_t count);

struct SoakOutcome {
    bool ok = true;
    std::string problem;  // the first broken limit
    int runs = 0;         // how many times the program was started
};

// Types the keys; the drives A-D are folders inside `folder`.
SoakOutcome Soak(std::span<const ScriptItem> keys, const std::filesystem::path& folder);

// A key script text for the keys, to replay a failing prefix with `trimensa --script`.
std::string ScriptText(std::span<const ScriptItem> keys);

}  // namespace trimensa::testing
