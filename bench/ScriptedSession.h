#pragma once
// A key script of a working session, for timing a scripted run: it creates a figure, then views,
// turns and moves it and saves it, round after round, until it holds the asked number of keys.

#include <string>

namespace trimensa {

// Every character is a key and each {NAME} one key; the script has at least keyCount keys.
std::string ScriptedSessionKeys(int keyCount);

}  // namespace trimensa
