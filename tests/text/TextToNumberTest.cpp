/*
 * Pins two readings of typed text: TextToNumber takes the number it finds at the start and holds a
 * too large one at FLT_MAX, while ReadNumberField refuses the whole field and says why in its
 * error.
 */
#include "text/TextToNumber.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace trimensa {
namespace {

TEST(TextToNumber, TakesTheLeadingNumberAndIgnoresTheRest) {
    // "1E" gives 1, since an exponent without digits is left unread, and "\0;" is the empty text,
    // as its first character ends a C string.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {"  -3.5", -3.5f},
        {"+7", 7},
        {".5", 0.5f},
        {"5.", 5},
        {"1E3", 1000},
        {"1d3", 1000},
        {"2.5e-1x", 0.25f},
        {"1E", 1},
        {"-", 0},
        {"1,2", 1},
        {"\0;", 0},
        {"q", 0},
        {"1e999", FLT_MAX},
        {"-1e999", -FLT_MAX},
        {"1e-999", 0},
        {"0e999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadNumberField, AcceptsOnlyANumberBetweenBlanks) {
    EXPECT_EQ(ReadNumberField("").error, FieldError::none);
    EXPECT_EQ(ReadNumberField("   ").value, 0);
    EXPECT_EQ(ReadNumberField(" 12 ").value, 12);
    EXPECT_EQ(ReadNumberField("-1.5E2").value, -150);
    EXPECT_EQ(ReadNumberField("12abc").error, FieldError::notANumber);
    EXPECT_EQ(ReadNumberField("abc").error, FieldError::notANumber);
    EXPECT_EQ(ReadNumberField("Q").error, FieldError::notANumber);
    EXPECT_EQ(ReadNumberField("1 2").error, FieldError::notANumber);
    // 1e39 is past FLT_MAX, about 3.4e38.
    EXPECT_EQ(ReadNumberField("1e39").error, FieldError::overflow);
}

}  // namespace
}  // namespace trimensa
