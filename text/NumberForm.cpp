#include "text/NumberForm.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace trimensa {
namespace {

constexpr int significantDigits = 7;

// The exact decimal expansion of a float needs at most about 112 significant digits; printing
// that many gives the true digits, so the rounding below sees the real eighth digit.
constexpr int exactPrecision = 120;

}  // namespace

std::string NumberText(float value) {
    if (value == 0 || std::isnan(value))
        return " 0";
    std::string out(1, value < 0 ? '-' : ' ');
    if (std::isinf(value))
        return out + "1.701412E+38";  // never shown: arithmetic keeps values finite

    char buffer[exactPrecision + 16];
    std::snprintf(buffer, sizeof buffer, "%.*e", exactPrecision,
                  std::fabs(static_cast<double>(value)));
    // buffer: d.ddd...e+XX
    char digits[significantDigits + 1];
    digits[0] = buffer[0];
    std::memcpy(digits + 1, buffer + 2, significantDigits - 1);
    int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    // Halves away from zero: an eighth digit of 5 or more rounds the magnitude up.
    if (buffer[2 + significantDigits - 1] >= '5') {
        int i = significantDigits - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    int length = significantDigits;
    while (length > 1 && digits[length - 1] == '0')
        --length;

    const int beforePoint = exponent + 1;  // digits standing before the point
    if (beforePoint <= significantDigits && length - beforePoint <= significantDigits) {
        if (beforePoint >= length) {
            out.append(digits, length);
            out.append(beforePoint - length, '0');
        } else if (beforePoint > 0) {
            out.append(digits, beforePoint);
            out += '.';
            out.append(digits + beforePoint, length - beforePoint);
        } else {
            out += '.';
            out.append(-beforePoint, '0');
            out.append(digits, length);
        }
        return out;
    }
    out += digits[0];
    if (length > 1) {
        out += '.';
        out.append(digits + 1, length - 1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += tail;
    return out;
}

std::string NumberForm(float value) {
    return NumberText(value) + ' ';
}

}  // namespace trimensa
