/*
 * Carries out the program's screen, keyboard and file-printing requests on the text screen,
 * graphics screen, keyboard and drives it holds. The two screens share one text layer, 80 columns
 * wide alone or 40 columns over the graphics, and the current mode decides which colours and
 * drawing calls apply. Typed input climbs in layers: nextKey waits on the host, readLine edits and
 * echoes a line, and input splits and converts it, asking again until the whole answer fits.
 * Requests outside their range end in a ConsoleFailure, and a break during input in ProgramEnd.
 */
#include "console/Console.h"

#include <string>

#include "text/Failure.h"
#include "text/NumberForm.h"
#include "text/TextToNumber.h"
#include "text/Whole16.h"

namespace trimensa {
namespace {

void RequireColour(int colour, int highest) {
    if (colour < 0 || colour > highest)
        throw ConsoleFailure(failure::illegalFunctionCall);
}

// Strips spaces alone, not tabs, and returns a view into the caller's text; a text of nothing but
// blanks comes back empty.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace

Console::Console(DriveMap drives) : drives_(std::move(drives)) {
    text_.reset(80, nullptr);
}

// Closes the files before silencing the speaker and dropping the key traps. The screen mode, text
// and colours stay as they are.
void Console::resetState() {
    drives_.closeAll();
    speaker_.stop();
    keyboard_.clearTraps();
    keyboard_.setTrapsActive(false);
    keyboard_.setRecoveryActive(false);
}

// --- Screens

void Console::selectTextScreen() {
    mode_ = ScreenMode::text;
    text_.setColour(
        ColourNumber(Colour::lightGrey));  // a new text screen starts light grey on black
    textBackground_ = 0;
    text_.reset(80, nullptr);
    drawn();
}

void Console::selectGraphicsScreen() {
    mode_ = ScreenMode::graphics;
    graphics_.clear();
    graphics_.setBackground(0);
    text_.setColour(GraphicsScreen::textColour);
    // The text layer is handed the graphics screen here, and selectTextScreen takes it away again
    // by passing null.
    text_.reset(40, &graphics_);
    drawn();
}

void Console::clearScreen() {
    text_.clear();
    if (mode_ == ScreenMode::graphics)
        graphics_.clear();
    drawn();
}

// All three numbers are checked before the mode is, so a bad colour fails on the graphics screen
// too, where a good one changes nothing.
void Console::setColour(int foreground, int background, int border) {
    RequireColour(foreground, 15);
    RequireColour(background, 15);
    RequireColour(border, 15);
    if (mode_ != ScreenMode::text)
        return;  // the graphics screen's text is always in its text colour
    text_.setColour(foreground);
    textBackground_ = background;
    border_ = border;
    touched();
}

void Console::setGraphicsBackground(int colour) {
    RequireColour(colour, 15);
    graphics_.setBackground(colour);
    touched();
}

int Console::backgroundColour() const {
    return mode_ == ScreenMode::graphics ? graphics_.background() : textBackground_;
}

void Console::locate(int row, int column) {
    // The column limit follows the mode, so column 60 is accepted on the text screen and refused
    // on the graphics screen.
    if (row < 1 || row > TextScreen::rows || column < 1 || column > text_.columns()) {
        throw ConsoleFailure(failure::illegalFunctionCall);
    }
    text_.locate(row, column);
    touched();
}

void Console::locateColumn(int column) {
    locate(text_.row(), column);
}

// --- Printing

void Console::print(std::string_view text) {
    touched();
    // Counts the current cell as free: at column 71 of 80 there is room for 10, so 10 characters
    // stay on the row and 11 start a new one. At column 1 a long text is put out where it stands,
    // since a new line would gain no room.
    const int room = text_.columns() - text_.column() + 1;
    if (text_.column() > 1 && static_cast<int>(text.size()) > room)
        text_.newLine();
    for (char c : text)
        text_.put(static_cast<std::uint8_t>(c));
}

void Console::printChar(std::uint8_t character) {
    const char c = static_cast<char>(character);
    print(std::string_view(&c, 1));
}

void Console::printNumber(float value) {
    print(NumberForm(value));
}

void Console::newLine() {
    touched();
    text_.newLine();
}

// A cursor already past the column moves to the next line first, then blanks fill up to it; a
// cursor exactly there prints nothing.
void Console::tab(int column) {
    touched();
    if (text_.column() > column)
        text_.newLine();
    while (text_.column() < column)
        text_.put(' ');
}

// --- Typed lines

KeyPress Console::nextKey() {
    // The wait sits in a loop because the host may return without a key having arrived. A host
    // must be attached before this is called.
    while (!keyboard_.hasKey())
        host_->waitForInput(*this);
    return keyboard_.takeKey();
}

// Returns true on Enter and false on a break, when the line still holds what was typed so far.
bool Console::readLine(std::string& line) {
    line.clear();
    typingLine_ = true;
    touched();
    for (;;) {
        const KeyPress key = nextKey();
        touched();  // the echo, or the cursor's blink ending with the line
        if (IsBreakKey(key)) {
            typingLine_ = false;
            return false;
        }
        if (key == keys::enter) {
            typingLine_ = false;
            text_.newLine();
            return true;
        }
        if (key == keys::backspace) {
            // With nothing typed the key is ignored, which keeps the prompt from being rubbed out.
            if (!line.empty()) {
                line.pop_back();
                text_.backOne();
                text_.write(text_.row(), text_.column(), ' ');
            }
            continue;
        }
        // Control characters and keys without a character (0) fall below 32 and are dropped, as is
        // typing beyond maxLineLength.
        if (key.character >= 32 && static_cast<int>(line.size()) < maxLineLength) {
            line += static_cast<char>(key.character);
            text_.put(key.character);
        }
    }
}

// Fields are filled as they are read, so a refused answer may leave earlier ones set until the
// next attempt overwrites them.
void Console::input(std::string_view prompt, Question question, std::span<InputField> fields) {
    std::string line;
    line.reserve(maxLineLength);
    for (;;) {
        print(prompt);
        if (question == Question::marked)
            print("? ");
        if (!readLine(line)) {
            text_.newLine();
            print("*Break*");
            text_.newLine();
            throw ProgramEnd{1};
        }
        // One field per comma-separated part; any other count asks again.
        std::size_t parts = 1;
        // An empty line still counts as one part, so it passes the count for a single field and is
        // judged by its conversion.
        for (char c : line)
            parts += c == ',';
        bool redo = parts != fields.size();
        bool overflow = false;
        std::size_t start = 0;
        for (std::size_t i = 0; !redo && i < fields.size(); ++i) {
            const std::size_t comma = line.find(',', start);
            const std::string_view part = std::string_view(line).substr(
                start, comma == std::string::npos ? std::string::npos : comma - start);
            // For "10,20" the parts start at 0 and 3. Without a further comma this wraps round to
            // 0, which does no harm because the matching count makes that part the last.
            start = comma + 1;
            InputField& field = fields[i];
            if (field.kind == FieldKind::text) {
                field.text = TrimBlanks(part);
                continue;
            }
            const NumberFieldResult number = ReadNumberField(part);
            if (number.error == FieldError::notANumber) {
                redo = true;
            } else if (number.error == FieldError::overflow) {
                redo = overflow = true;
            } else if (field.kind == FieldKind::single) {
                field.number = static_cast<float>(number.value);
            } else if (const std::optional<std::int16_t> whole = Whole16(number.value)) {
                field.whole = *whole;
            } else {
                // A number that was read but does not fit 16 bits is reported as an overflow, not
                // as a wrong answer.
                redo = overflow = true;
            }
        }
        if (!redo)
            return;
        printRedoFromStart(overflow ? RedoCause::overflow : RedoCause::wrongAnswer);
    }
}

void Console::printRedoFromStart(RedoCause cause) {
    if (cause == RedoCause::overflow) {
        print("Overflow");
        text_.newLine();
    }
    print("?Redo from start");
    text_.newLine();
}

// With one field, a comma in the answer makes two parts and the question is asked again.
std::string Console::inputText(std::string_view prompt, Question question) {
    InputField field;
    field.kind = FieldKind::text;
    input(prompt, question, {&field, 1});
    return field.text;
}

float Console::inputNumber(std::string_view prompt, Question question) {
    InputField field;
    field.kind = FieldKind::single;
    input(prompt, question, {&field, 1});
    return field.number;
}

std::int16_t Console::inputWhole(std::string_view prompt, Question question) {
    InputField field;
    field.kind = FieldKind::whole;
    input(prompt, question, {&field, 1});
    return field.whole;
}

// --- Keys

std::string Console::waitKey() {
    const KeyPress key = nextKey();
    if (key.character != 0)
        return std::string(1, static_cast<char>(key.character));
    // The braces build a string of two characters, 0 and the scan code. Parentheses would mean a
    // count of zero and give an empty string.
    return std::string{'\0', static_cast<char>(key.scan)};
}

void Console::discardWaitingKeys() {
    // The host gets its turn first, so keys it delivers during this call are discarded as well.
    host_->takeNotice(*this);
    keyboard_.discardKeys();
}

// --- Drawing

void Console::refuseLine() {
    throw ConsoleFailure(failure::illegalFunctionCall);
}

void Console::fill(int x, int y, int colour, int border) {
    if (mode_ != ScreenMode::graphics)
        throw ConsoleFailure(failure::illegalFunctionCall);
    RequireColour(colour, 3);
    RequireColour(border, 3);
    graphics_.fill(x, y, colour, border);
    drawn();
}

// --- Files

void Console::filePrintNumber(float value) {
    drives_.write(NumberForm(value));
}

void Console::printDirectory(std::string_view pattern) {
    const std::vector<std::string> names = drives_.directory(pattern);
    for (std::size_t i = 0; i < names.size(); ++i) {
        print(names[i]);
        // Six names go on a line: eight names break after the sixth and the eighth, and exactly
        // six give one line break, not two. No names print nothing.
        if (i % 6 == 5 || i + 1 == names.size()) {
            newLine();
        } else {
            print(" ");
        }
    }
}

}  // namespace trimensa
