#pragma once
// The names of what a write leaves beside its target until it is done: the temporary file of the
// new content, ".trimensa-PID-RANDOM.tmp", and the journal of a file written over in place,
// ".trimensa-PID-RANDOM.old". The point keeps them out of every DOS name and listing; the random
// part makes them unpredictable; the process number tells whether their writer is still alive.

#include <optional>
#include <string>
#include <string_view>

namespace trimensa {

// A fresh name for this process.
std::string NewTemporaryName();

// A fresh name for the journal of a file written over in place (see InPlaceRewrite).
std::string NewJournalName();

enum class LeftoverKind { temporary, journal };

struct Leftover {
    LeftoverKind kind;
    long process;  // the writer
};

// What a file of this name was left by (the temporaries of earlier versions, with a count for
// the random part, too); none for any other name.
std::optional<Leftover> LeftoverOf(std::string_view name);

}  // namespace trimensa
