// The rows a window or the page writes straight into its surface: through their palette they are
// the very pixels of DrawScreen, and only the rows (and their columns) that changed are marked so.

#include "console/ScreenRows.h"

#include <gtest/gtest.h>

#include <string>

#include "console/Console.h"

namespace trimensa {
namespace {

// Every pixel of the rows through the palette against DrawScreen's picture of the same screen.
int Differences(ScreenRows& rows, const Console& console) {
    ScreenImage image;
    DrawScreen(console, image);
    EXPECT_EQ(rows.width(), image.width);
    EXPECT_EQ(rows.height(), image.height);
    int different = 0;
    for (int y = 0; y < rows.height(); ++y) {
        const std::uint8_t* row = rows.row(y);
        for (int x = 0; x < rows.width(); ++x) {
            EXPECT_LT(row[x], rows.colours());
            different += rows.palette()[row[x]] != image.pixels[y * image.width + x];
        }
    }
    return different;
}

int ChangedRows(const ScreenRows& rows) {
    int changed = 0;
    for (int y = 0; y < rows.height(); ++y) {
        changed += rows.changed(y);
        if (rows.changed(y)) {
            EXPECT_GE(y, rows.firstChanged());
            EXPECT_LT(y, rows.endChanged());
        }
    }
    return changed;
}

// The runs of changed columns of row y, as "left-right" each.
std::string Runs(const ScreenRows& rows, int y) {
    std::string runs;
    rows.eachChangedRun(y, [&](int left, int right) {
        runs += (runs.empty() ? "" : " ") + std::to_string(left) + "-" + std::to_string(right);
    });
    return runs;
}

TEST(ScreenRows, TheTextScreenIsDrawScreensPictureAndOnlyItsChangedCellRowsChange) {
    Console console;
    console.selectTextScreen();
    console.setColour(14, 1, 0);
    console.locate(3, 5);
    console.print("TRIMENSA \xB0\xB1\xB2\xDB");
    console.setColour(Colour::lightRed);
    console.locate(25, 70);
    console.print("0123456789");
    ScreenRows rows;
    rows.take(console);
    EXPECT_EQ(ChangedRows(rows), 400);  // the first taking
    EXPECT_EQ(Differences(rows, console), 0);

    rows.take(console);
    EXPECT_EQ(ChangedRows(rows), 0);
    EXPECT_EQ(rows.firstChanged(), rows.endChanged());

    console.locate(10, 80);
    console.print("X");
    rows.take(console);
    EXPECT_EQ(ChangedRows(rows), 16);
    EXPECT_EQ(rows.firstChanged(), 9 * 16);
    EXPECT_EQ(rows.endChanged(), 10 * 16);
    EXPECT_EQ(Runs(rows, 9 * 16 + 3), "632-640");  // the changed cell's columns
    EXPECT_EQ(rows.leftChanged(), 79 * 8);
    EXPECT_EQ(Differences(rows, console), 0);
}

TEST(ScreenRows, TheGraphicsScreenIsDrawScreensPictureAndOnlyItsChangedPixelRowsChange) {
    Console console;
    console.selectGraphicsScreen();
    console.setGraphicsBackground(1);
    console.line(0, 0, 319, 199, 1);
    console.line(5, 100, 300, 100, 2);
    console.locate(25, 1);
    console.print("F1-MENU");
    ScreenRows rows;
    rows.take(console);
    EXPECT_EQ(rows.colours(), 4);
    EXPECT_EQ(Differences(rows, console), 0);

    console.line(10, 50, 10, 52, 3);
    rows.take(console);
    EXPECT_EQ(ChangedRows(rows), 3);
    EXPECT_EQ(rows.firstChanged(), 50);
    EXPECT_EQ(rows.endChanged(), 53);
    EXPECT_EQ(rows.leftChanged(), 8);  // the group of eight pixels holding column 10
    EXPECT_EQ(rows.rightChanged(), 16);
    EXPECT_EQ(Runs(rows, 51), "8-16");
    console.line(3, 60, 316, 60, 2);  // a row changed at both ends and near the middle
    console.line(4, 60, 315, 60, 0);
    console.line(160, 60, 175, 60, 1);
    rows.take(console);
    EXPECT_EQ(ChangedRows(rows), 1);
    // The second line also wiped the first line's pixel at column 96.
    EXPECT_EQ(Runs(rows, 60), "0-8 96-104 160-176 312-320");
    EXPECT_EQ(Differences(rows, console), 0);
    EXPECT_EQ(Differences(rows, console), 0);

    // Another background is another palette: every row is shown anew, as after a change of mode.
    console.setGraphicsBackground(4);
    rows.take(console);
    EXPECT_EQ(ChangedRows(rows), 200);
    EXPECT_EQ(Differences(rows, console), 0);
    console.selectTextScreen();
    rows.take(console);
    EXPECT_EQ(ChangedRows(rows), 400);
    EXPECT_EQ(Differences(rows, console), 0);

    rows.forget();
    rows.take(console);
    EXPECT_EQ(ChangedRows(rows), 400);
}

}  // namespace
}  // namespace trimensa
