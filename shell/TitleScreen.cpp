// The opening title: two fans of lines, a flash and a wipe of a band at the top and at the
// bottom, then the product name and the credit, with pauses in the ratio 1 : 2 : 5.

#include "shell/Shell.h"

namespace trimensa {
namespace {

constexpr int shortPauseMs = 250;

// Paints a band solid by drawing its edge line and flooding from inside it, in one colour.
void PaintBand(Console& console, int edgeRow, int insideRow, int colour) {
    console.line(0, edgeRow, 319, edgeRow, colour);
    console.fill(1, insideRow, colour, colour);
}

// The title is drawn slowly enough to be watched; everything else as fast as it can be.
class VisiblePace {
  public:
    explicit VisiblePace(Console& console) : console_(console) {
        console_.setDrawingPace(DrawingPace::visible);
    }
    ~VisiblePace() { console_.setDrawingPace(DrawingPace::instant); }

  private:
    Console& console_;
};

}  // namespace

void TitleScreen(Program& program) {
    Console& console = program.console;
    const VisiblePace pace(console);
    console.selectGraphicsScreen();
    console.clearScreen();

    for (int x = 0; x <= 316; x += 4)
        console.line(x, 0, 160, 199, 1);
    for (int x = 0; x <= 316; x += 4)
        console.line(x, 199, 160, 0, 2);

    PaintBand(console, 50, 1, 3);
    PaintBand(console, 50, 1, 0);
    PaintBand(console, 147, 198, 3);
    PaintBand(console, 147, 198, 0);

    console.pause(shortPauseMs);
    console.locate(3, 1);
    console.print("T R I M E N S A");
    console.pause(2 * shortPauseMs);
    console.locate(22, 1);
    console.print("            by  Quintaro");
    console.pause(5 * shortPauseMs);

    console.selectGraphicsScreen();
    console.clearScreen();
}

}  // namespace trimensa
