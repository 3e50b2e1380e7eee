/*
 * Pins the printed text of single-precision numbers: NumberForm ends it with a blank, NumberText
 * does not, and both put a blank where a minus would stand, so 7 gives " 7".
 */
#include "text/NumberForm.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace trimensa {
namespace {

struct NumberCase {
    float value;
    const char* printed;
};

TEST(NumberForm, PrintsTheSignSevenDigitsAndATrailingBlank) {
    // Seven digits decide the form: 1234567 stays plain, 12345678 becomes 1.234568E+07, and
    // 9999999.5f is already 10000000 as a float, so it prints as 1E+07.
    const NumberCase cases[] = {
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {0.5f, " .5 "},
        {-5.5f, "-5.5 "},
        {1.0f / 3.0f, " .3333333 "},
        {2.0f / 3.0f, " .6666667 "},
        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {10000000.0f, " 1E+07 "},
        {1e10f, " 1E+10 "},
        {0.0000001f, " .0000001 "},
        {1.2e-7f, " 1.2E-07 "},
        {1e-8f, " 1E-08 "},
        {-123.25f, "-123.25 "},
        {2.25f, " 2.25 "},
        {10.0f, " 10 "},
        {-32768.0f, "-32768 "},
        {9999999.5f, " 1E+07 "},
        {0.1f, " .1 "},
        {123.456f, " 123.456 "},
        {FLT_MAX, " 3.402823E+38 "},
        {-1.5e-30f, "-1.5E-30 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberForm(c.value), c.printed) << "value " << c.value;
    }
}

TEST(NumberForm, TextFormLacksTheBlank) {
    EXPECT_EQ(NumberText(-123.25f), "-123.25");
    EXPECT_EQ(NumberText(7.0f), " 7");
}

}  // namespace
}  // namespace trimensa
