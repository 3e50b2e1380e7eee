#pragma once
// Right-aligned cells of the listings: a number's text form ends in the column before `lastColumn`
// and its trailing blank stands in it, whatever the number's width. A text form longer than its
// cell starts further left, over the separator or blanks before it.

#include <string>

#include "console/Console.h"
#include "text/NumberForm.h"

namespace trimensa {

// A number printed in full (point and line numbers, endpoints).
inline void PrintNumberCell(Console& console, float value, int lastColumn) {
    const std::string text = NumberText(value);
    console.locateColumn(lastColumn - static_cast<int>(text.size()));
    console.printNumber(value);
}

// A coordinate cut (not rounded) to the first six characters of its text form.
inline void PrintCoordinateCell(Console& console, float value, int lastColumn) {
    const std::string text = NumberText(value).substr(0, 6);
    console.locateColumn(lastColumn - static_cast<int>(text.size()));
    console.print(text);
    console.print(" ");
}

}  // namespace trimensa
