#pragma once
// Bytes from a fuzzer as key presses: printable bytes are their characters, the others pick
// special keys (Enter most often), and a byte's top bit asks for the key at the next dispatch
// point.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontends/script/KeyScript.h"

namespace trimensa::fuzz {

std::vector<ScriptItem> KeysFromBytes(const std::uint8_t* data, std::size_t size,
                                      std::size_t maxKeys);

}  // namespace trimensa::fuzz
