#pragma once
// The units the printers' formats (3MF, AMF) name, as millimetres.

#include <optional>
#include <string_view>

namespace trimensa {

inline std::optional<double> Millimetres(std::string_view unit) {
    if (unit.empty() || unit == "millimeter" || unit == "millimetre")
        return 1.0;
    if (unit == "micron" || unit == "micrometer")
        return 0.001;
    if (unit == "centimeter" || unit == "centimetre")
        return 10.0;
    if (unit == "meter" || unit == "metre")
        return 1000.0;
    if (unit == "inch")
        return 25.4;
    if (unit == "foot" || unit == "feet")
        return 304.8;
    return std::nullopt;
}

}  // namespace trimensa
