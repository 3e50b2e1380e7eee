#pragma once
// The one door between the Console model and a front end (a window, a terminal, a key script).
// The program runs on the main flow; whenever it waits, pauses or takes notice of key presses the
// Console hands control to the front end, which presents the model and feeds it keys.

namespace trimensa {

class Console;

// Thrown to end the run: by End program, a break at a typed line, a report that ends the
// program, a closed window or a key script with no keys left.
struct ProgramEnd {
    int exitStatus = 0;
};

class Host {
  public:
    virtual ~Host() = default;
    // The program waits for input: return once something has been delivered (a key, or an event
    // the front end handled), or throw ProgramEnd.
    virtual void waitForInput(Console& console) = 0;
    // The program takes notice of key presses without waiting (the dispatch points of a redraw).
    virtual void takeNotice(Console& console) = 0;
    // Time passes: real front ends wait for real, a key script only counts it.
    virtual void pause(Console& console, int milliseconds) = 0;
    // The picture has changed (lets a window show the title's lines as they are drawn). Called
    // for every line drawn, so it must be cheap.
    virtual void drawn(Console& console) { (void)console; }
    // The run has ended with this exit status: a window closes, a terminal is restored (the
    // screen's last text staying readable), a key script writes its final snapshot.
    virtual void finish(Console& console, int exitStatus) { (void)console, (void)exitStatus; }
};

// How the terminal shows the graphics screen: as pixels in the terminal's own picture protocol
// (sixel, kitty's), or in braille dots; automatic asks the terminal what it can do.
enum class TerminalGraphics { automatic, sixel, kitty, braille };

// What the user asked of every front end on the command line.
struct FrontEndOptions {
    bool mute = false;
    bool stretch = false;  // the terminal's picture takes the terminal's shape rather than 4:3
    TerminalGraphics graphics = TerminalGraphics::automatic;
};

// A host with no keys at all: waiting for input ends the run. For tests of the model.
class NoInputHost : public Host {
  public:
    void waitForInput(Console&) override { throw ProgramEnd{0}; }
    void takeNotice(Console&) override {}
    void pause(Console&, int) override {}
};

}  // namespace trimensa
