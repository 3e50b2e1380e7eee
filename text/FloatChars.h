#pragma once
// std::from_chars and std::to_chars for float and double, also where the C++ library has them
// only for whole numbers (emscripten's, for the page). The stand-ins read the same plain decimal
// form (no blanks, no plus sign, no hexadecimal) and write the shortest text that reads back as
// the same value. Locale-independent either way: the page never sets a locale.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace trimensa {

template <typename Floating>
std::from_chars_result FloatFromChars(const char* first, const char* last, Floating& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '+' ||
        text.find_first_of("xX\t\n\v\f\r") != std::string::npos)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const Floating read = sizeof(Floating) == sizeof(float) ? std::strtof(text.c_str(), &end)
                                                            : std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE)
        return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
#endif
}

inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    char text[32];
    int length = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        length = std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    if (length < 0 || length > last - first)
        return {last, std::errc::value_too_large};
    for (int i = 0; i < length; ++i)
        first[i] = text[i];
    return {first + length, std::errc()};
#endif
}

}  // namespace trimensa
