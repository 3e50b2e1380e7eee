/*
 * Reads decimal numbers from text through one scanner, ScanNumber, which reports how many
 * characters it took, the value as a double and whether that exceeds single precision.
 * TextToNumber ignores what follows the number and clamps a value that is too large.
 * ReadNumberField compares the length taken with the trimmed field to refuse extra text, and
 * reports overflow as an error.
 */
#include "text/TextToNumber.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

#include "text/FloatChars.h"

namespace trimensa {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number at the start of text: [sign] digits [. digits] [E|D [sign] digits].
struct Scanned {
    std::size_t length = 0;  // characters taken; 0 when there is no number
    double value = 0;
    bool tooLarge = false;
};

Scanned ScanNumber(std::string_view text) {
    std::size_t at = 0;
    std::string plain;  // the number in the form from_chars reads
    // A plus sign is taken but not copied to plain, because from_chars does not accept one.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '-')
            plain += '-';
        ++at;
    }
    int mantissaDigits = 0;
    int leadingPlaces = 0;  // position of the first significant digit relative to the point
    bool seenSignificant = false;
    bool afterPoint = false;
    while (at < text.size() && (IsDigit(text[at]) || (text[at] == '.' && !afterPoint))) {
        if (text[at] == '.') {
            afterPoint = true;
            plain += '.';
        } else {
            ++mantissaDigits;
            plain += text[at];
            if (text[at] != '0' && !seenSignificant)
                seenSignificant = true;
            // Together these counts place the value as 0.ddd times ten to leadingPlaces: 123.4
            // gives 3 and 0.05 gives -1.
            if (!seenSignificant && afterPoint)
                --leadingPlaces;
            if (seenSignificant && !afterPoint)
                ++leadingPlaces;
        }
        ++at;
    }
    // A lone sign or point ends here with length 0, which tells it apart from a written zero.
    if (mantissaDigits == 0)
        return {};
    long exponent = 0;
    if (at < text.size() &&
        (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
        std::size_t e = at + 1;
        bool negative = false;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            negative = text[e++] == '-';
        while (e < text.size() && IsDigit(text[e])) {
            // The exponent stops growing at six digits so that it cannot overflow, but further
            // digits are still passed over and count in the length.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[e] - '0');
            ++e;
        }
        if (negative)
            exponent = -exponent;
        at = e;
    }
    Scanned result;
    result.length = at;
    if (!seenSignificant)
        return result;  // zero, whatever the exponent
    const long magnitude = leadingPlaces + exponent;
    // Here the value is at least 1E+40, beyond any finite float, so it is settled without a
    // conversion.
    if (magnitude > 40) {
        result.tooLarge = true;
        result.value = plain[0] == '-' ? -HUGE_VAL : HUGE_VAL;
        return result;
    }
    if (magnitude < -60)
        return result;  // far below the smallest single-precision value
    plain += 'e';
    plain += std::to_string(exponent);
    double value = 0;
    // The bounds on magnitude keep the value well inside the range of double, so the conversion
    // cannot fail for its size.
    FloatFromChars(plain.data(), plain.data() + plain.size(), value);
    result.value = value;
    // Catches what the coarse bound lets through: 3.5E38 has magnitude 39 but becomes infinite as
    // a float.
    result.tooLarge = std::isinf(static_cast<float>(value));
    return result;
}

}  // namespace

float TextToNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    const Scanned number = ScanNumber(text.substr(start));
    // Tested before the narrowing below, so that an oversized number gives a finite result;
    // without a number the value is still 0.
    if (number.tooLarge)
        return number.value < 0 ? -FLT_MAX : FLT_MAX;
    return static_cast<float>(number.value);
}

NumberFieldResult ReadNumberField(std::string_view field) {
    std::size_t start = 0;
    while (start < field.size() && IsBlank(field[start]))
        ++start;
    std::size_t end = field.size();
    while (end > start && IsBlank(field[end - 1]))
        --end;
    const std::string_view body = field.substr(start, end - start);
    if (body.empty())
        return {};
    const Scanned number = ScanNumber(body);
    // The number must fill the trimmed field: in "12 3" the scan takes 2 of 4 characters, so the
    // field is refused.
    if (number.length == 0 || number.length != body.size())
        return {FieldError::notANumber, 0};
    if (number.tooLarge)
        return {FieldError::overflow, number.value};
    return {FieldError::none, number.value};
}

}  // namespace trimensa
