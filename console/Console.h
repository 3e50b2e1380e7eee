#pragma once
// The Console: the PC-class machine the program runs on. It holds the model of the screens, the
// keyboard with its key traps, the speaker and the drives, and offers the services the program
// uses: printing in the number form, typed-line input with its fields, key waits, drawing, sound,
// files and time. It knows nothing of SDL or ncurses; a front end (Host) presents the model and
// feeds it keys, and gets control whenever the program waits, pauses or takes notice of keys.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/Colour.h"
#include "console/GraphicsScreen.h"
#include "console/Host.h"
#include "console/Keyboard.h"
#include "console/Speaker.h"
#include "console/TextScreen.h"
#include "storage/Drives.h"

namespace trimensa {

enum class ScreenMode { text, graphics };

// How a real front end shows the drawing: as fast as it comes, or slowly enough that each line is
// seen to appear (the title's fans).
enum class DrawingPace { instant, visible };

// Whether a typed line's prompt is followed by "? ".
enum class Question { marked, bare };

// Why a typed line is asked again: "Overflow" is printed before "?Redo from start" for a number
// out of its range.
enum class RedoCause { wrongAnswer, overflow };

enum class FieldKind { text, single, whole };

struct InputField {
    FieldKind kind = FieldKind::text;
    std::string text;        // a text field, outer blanks removed
    float number = 0;        // a single-precision field
    std::int16_t whole = 0;  // a 16-bit whole-number field
};

class Console {
  public:
    static constexpr int maxLineLength = 255;

    explicit Console(DriveMap drives = {});

    void attach(Host& host) {
        host_ = &host;
        noticesSkipped_ = 0;
    }

    // Start-up and Clear memory: files closed, sound stopped, key traps cleared, keys forgotten.
    void resetState();

    // --- Screens. Selecting a screen clears it; the text screen is 80x25, the graphics screen
    // 320x200 with a 40x25 text grid drawn in GraphicsScreen::textColour.
    void selectTextScreen();
    void selectGraphicsScreen();
    ScreenMode mode() const { return mode_; }
    void clearScreen();
    // Text screen: the foreground colour, with background and border black.
    void setColour(Colour foreground) { setColour(ColourNumber(foreground), 0, 0); }
    // By number, as the colour statement takes them: each 0-15, else failure 5.
    void setColour(int foreground, int background, int border);
    // Graphics screen: the colour that colour 0 shows as (0-15).
    void setGraphicsBackground(int colour);
    void locate(int row, int column);
    void locateColumn(int column);  // keeps the row
    int cursorRow() const { return text_.row(); }
    int cursorColumn() const { return text_.column(); }

    // --- Printing at the cursor. An item that does not fit on the rest of the line starts a new
    // one; nothing ends the line but newLine().
    void print(std::string_view text);
    void printChar(std::uint8_t character);
    void printNumber(float value);  // the number form with its trailing blank, as one item
    void newLine();
    void tab(int column);  // a new line first when already past it

    // --- Typed lines: the prompt, "? " unless bare, up to 255 characters with echo and
    // backspace, Enter. Commas split fields; a wrong count or a field that is no number gives
    // "?Redo from start" (after "Overflow" when out of range) and the question again. Ctrl-C or
    // Ctrl-Break prints "*Break*" and ends the program (ProgramEnd with status 1).
    void input(std::string_view prompt, Question question, std::span<InputField> fields);
    std::string inputText(std::string_view prompt, Question question);
    float inputNumber(std::string_view prompt, Question question);
    std::int16_t inputWhole(std::string_view prompt, Question question);
    // The refusal of a typed line, each message on a line of its own; the caller asks again.
    void printRedoFromStart(RedoCause cause);
    bool typingLine() const { return typingLine_; }  // front ends show the cursor meanwhile

    // --- Keys. waitKey returns the next ordinary key as the key poll gives it: one character,
    // or NUL and the scan code of a special key.
    std::string waitKey();
    void discardWaitingKeys();
    Keyboard& keyboard() { return keyboard_; }
    const Keyboard& keyboard() const { return keyboard_; }
    // Waits for the front end to deliver something (the view's waiting loop).
    void waitForInput() { host_->waitForInput(*this); }
    // A dispatch point: lets presses arrive, then gives the oldest request that may start now.
    // In line: a drawing has one between every two lines, and mostly no request waits.
    std::optional<int> dispatchPoint() {
        if (noticesSkipped_ > 0) {
            --noticesSkipped_;
        } else {
            host_->takeNotice(*this);
        }
        if (!keyboard_.hasRequest())
            return std::nullopt;
        return keyboard_.takeRequest();
    }
    // For a host that needs no notice at every dispatch point while the program runs (keys come
    // to it no faster than it reads its events): the next `count` dispatch points pass without
    // calling it. A call through the host costs more than a dispatch point itself.
    void skipNotices(int count) { noticesSkipped_ = count; }

    // --- Sound.
    void beep() { speaker_.beep(); }
    void tone(float hertz, float ticks) { speaker_.tone(hertz, ticks); }
    Speaker& speaker() { return speaker_; }

    // --- Drawing on the graphics screen (colours 0-3; other values fail with 5).
    void line(int x1, int y1, int x2, int y2, int colour) {
        // In line: the view draws hundreds of lines a redraw.
        if (mode_ != ScreenMode::graphics || colour < 0 || colour > 3)
            refuseLine();
        graphics_.line(x1, y1, x2, y2, colour);
        drawn();
    }
    // Many lines in one colour (the view's drawing): pen() checks the mode and the colour once, as
    // line() does; each line of the pen goes between ends already on the screen and moves the
    // change count; the host is told once, by linesDrawn() after the last line (the dispatch
    // points between the lines give it control meanwhile).
    class Pen {
      public:
        void line(int x1, int y1, int x2, int y2) {
            screen_.lineOnScreen(x1, y1, x2, y2, value_);
            ++changes_;
        }

      private:
        friend class Console;
        Pen(GraphicsScreen& screen, std::uint64_t& changes, std::uint8_t value)
            : screen_(screen), changes_(changes), value_(value) {}
        GraphicsScreen& screen_;
        std::uint64_t& changes_;
        std::uint8_t value_;
    };
    Pen pen(int colour) {
        if (mode_ != ScreenMode::graphics || colour < 0 || colour > 3)
            refuseLine();
        graphics_.startDrawing();
        return Pen(graphics_, changes_, static_cast<std::uint8_t>(colour));
    }
    void linesDrawn() { drawn(); }
    void fill(int x, int y, int colour, int border);
    void setDrawingPace(DrawingPace pace) { drawingPace_ = pace; }
    DrawingPace drawingPace() const { return drawingPace_; }

    // --- Files: one open at a time. Printing to a file ends lines with CR LF; closing a written
    // file adds the byte 1A.
    void openForRead(std::string_view name, Fallback fallback = Fallback::none) {
        drives_.openForRead(name, fallback);
    }
    void openForWrite(std::string_view name) { drives_.openForWrite(name); }
    void closeFile() { drives_.close(); }
    void closeAllFiles() noexcept { drives_.closeAll(); }
    int filesOpen() const { return drives_.openCount(); }
    void filePrint(std::string_view text) { drives_.write(text); }
    void filePrintNumber(float value);
    void fileNewLine() { drives_.write("\r\n"); }
    float fileReadNumber() { return drives_.readNumber(); }
    std::string fileReadLine() { return drives_.readLine(); }
    bool fileAtEnd() { return drives_.atEnd(); }
    // Prints the names of a pattern such as "A:*.*", six to a row, then a line end.
    void printDirectory(std::string_view pattern);

    // --- Time.
    void pause(int milliseconds) { host_->pause(*this, milliseconds); }

    // --- The front end's side.
    void pressKey(KeyPress key) { keyboard_.press(key); }
    const TextScreen& textScreen() const { return text_; }
    const GraphicsScreen& graphicsScreen() const { return graphics_; }
    int backgroundColour() const;  // the graphics background, or the text background
    int borderColour() const { return border_; }
    // Moves on with every change to what the screen shows (cells, pixels, colours, mode, cursor),
    // so that a front end draws a picture only when it differs from the one shown.
    std::uint64_t changes() const { return changes_; }

  private:
    bool readLine(std::string& line);  // false: the line was ended by a break key
    KeyPress nextKey();
    [[noreturn]] static void refuseLine();
    void touched() { ++changes_; }
    void drawn() {
        touched();
        host_->drawn(*this);
    }

    NoInputHost noInput_;
    Host* host_ = &noInput_;
    ScreenMode mode_ = ScreenMode::text;
    TextScreen text_;
    GraphicsScreen graphics_;
    Keyboard keyboard_;
    Speaker speaker_;
    Drives drives_;
    int textBackground_ = 0;
    int border_ = 0;
    bool typingLine_ = false;
    DrawingPace drawingPace_ = DrawingPace::instant;
    std::uint64_t changes_ = 0;
    int noticesSkipped_ = 0;
};

}  // namespace trimensa
