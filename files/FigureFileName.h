#pragma once
// The file name of a figure from the name the user typed: eight characters of it and ".FIG".
// The save keeps the last eight, the load the first eight, so a drive prefix such as "B:" counts
// only when it is among the characters kept.

#include <string>
#include <string_view>

namespace trimensa {

inline constexpr std::string_view figureExtension = ".FIG";
inline constexpr std::size_t figureNameLength = 8;

std::string SaveFileName(std::string_view typed);
std::string LoadFileName(std::string_view typed);

}  // namespace trimensa
