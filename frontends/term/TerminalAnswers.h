#pragma once
// What a terminal answers to the questions asked at the start, read from the bytes it sends:
// its primary device attributes (sixel graphics among them: 4), the kitty graphics query, the
// size of a cell and of the text area in pixels, the largest sixel picture it draws. Every other
// whole control sequence (ESC [ ... final byte) and control string (ESC P, ESC ], ESC _, ESC X,
// ESC ^ ... ESC \, or BEL after ESC ]) in those bytes is an answer too, whatever its parameters
// and length, and is left out - except the control sequences a keyboard sends (the cursor keys,
// Home, End, Insert, Delete, the page keys, the function keys, back tab). Anything else (keys
// typed meanwhile) is kept, in order, to be handed on as keys.

#include <string>
#include <string_view>

#include "frontends/term/PixelLayout.h"

namespace trimensa {

struct TerminalAnswers {
    bool attributes = false;  // the primary device attributes came: every answer is in
    bool sixel = false;
    bool kitty = false;     // the kitty graphics query was answered OK
    CellPixels cell;        // 0 while not told
    CellPixels textArea;    // the whole text area in pixels; 0 while not told
    PixelLimit sixelLimit;  // 0 while not told
};

// The questions, the primary device attributes last: nearly every terminal answers those, and
// answers come in order, so that its answer ends the wait.
std::string TerminalQuestions(bool askKitty, bool askCellSize, bool askSixelLimit);
// The image number of the kitty graphics query (its answer names it).
inline constexpr int kittyQueryImage = 31;

class AnswerReader {
  public:
    void feed(std::string_view bytes);
    // No more bytes come: an escape sequence begun and not ended was a key after all.
    void finish();

    const TerminalAnswers& answers() const { return answers_; }
    const std::string& keys() const { return keys_; }

  private:
    void feedByte(char byte);
    void keep(char byte);
    void takeSequence();  // pending_ holds a whole escape sequence
    void clear();

    TerminalAnswers answers_;
    std::string keys_;
    std::string pending_;        // an escape sequence being read (its beginning, when it is long)
    bool overlong_ = false;      // longer than any answer asked for: what came is left out
    bool stringEscape_ = false;  // a control string's last byte was an escape
};

// Whether a whole control sequence (ESC [ ... final byte) is one that a keyboard sends.
bool IsKeyboardSequence(std::string_view sequence);

}  // namespace trimensa
