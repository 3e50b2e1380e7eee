#include "frontends/term/TerminalAnswers.h"

#include <gtest/gtest.h>

#include "frontends/term/Curses.h"
#include "frontends/term/GraphicsDetection.h"
#include "frontends/term/LateAnswers.h"
#include "text/Printable.h"

namespace trimensa {
namespace {

TerminalAnswers Read(std::string_view bytes, std::string* keys = nullptr) {
    AnswerReader reader;
    // Bytes come in pieces of any size.
    for (char byte : bytes)
        reader.feed({&byte, 1});
    reader.finish();
    if (keys)
        *keys = reader.keys();
    return reader.answers();
}

TEST(TerminalAnswers, WhatTerminalsAnswerIsUnderstood) {
    const TerminalAnswers xterm = Read("\x1b[?63;1;2;4;6;9;15;16;22;28c");
    EXPECT_TRUE(xterm.attributes);
    EXPECT_TRUE(xterm.sixel);
    EXPECT_FALSE(xterm.kitty);

    const TerminalAnswers kitty = Read("\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[4;396;639t\x1b[?62;c");
    EXPECT_TRUE(kitty.kitty);
    EXPECT_FALSE(kitty.sixel);
    EXPECT_EQ(kitty.cell, (CellPixels{9, 18}));
    EXPECT_EQ(kitty.textArea, (CellPixels{639, 396}));

    const TerminalAnswers refused =
        Read("\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?2;0;1000;1000S\x1b[?64;1;2c");
    EXPECT_FALSE(refused.kitty);
    EXPECT_FALSE(refused.sixel);  // the 4 must be an attribute of its own, not part of 64
    EXPECT_EQ(refused.sixelLimit.width, 1000);

    EXPECT_FALSE(Read("").attributes);
    EXPECT_FALSE(Read("\x1b[?63;4").attributes);  // cut short
}

TEST(TerminalAnswers, KeysTypedMeanwhileAreKeptInOrder) {
    std::string keys;
    const TerminalAnswers answers = Read("6\x1bOA\x1b[?62;4c\r\x1b", &keys);
    EXPECT_TRUE(answers.sixel);
    EXPECT_EQ(keys, "6\x1bOA\r\x1b");
    Read("\x1b[?63;4", &keys);
    EXPECT_EQ(keys, "\x1b[?63;4");  // no answer after all: keys
    Read("\x1b[A\x1b[2~", &keys);
    EXPECT_EQ(keys, "\x1b[A\x1b[2~");  // the cursor keys and Insert, not answers
}

// Answers no question asked for, of odd parameters or great length, a terminal may still send:
// none of them is a key.
const std::vector<std::string>& OddAnswers() {
    static const std::vector<std::string> odd = {
        "\x1b[?2;0;-5;7S",  // a sign in the parameters
        "\x1b[>41;320;0c",  // the secondary attributes
        "\x1b[?1;2$y",      // with an intermediate
        "\x1b[" +
            [] {
                std::string many;
                for (int i = 0; i < 150; ++i)
                    many += "1;";
                return many;
            }() +
            "4t",                                         // 300 bytes of parameters
        "\x1bP1$r0;1m\x1b\\",                             // a device control string
        "\x1b]11;rgb:0000/0000/0000\x07",                 // a colour, ended by BEL
        "\x1b]10;rgb:ffff/ffff/ffff\x1b\\",               // ... or by the string terminator
        "\x1b_Gi=7;" + std::string(400, 'A') + "\x1b\\",  // an answer of 400 bytes
        "\x1b_Gi=31;OK\x1b\\",
    };
    return odd;
}

TEST(TerminalAnswers, AnyWholeSequenceButAKeyboardsIsNoKey) {
    for (const std::string& odd : OddAnswers()) {
        std::string keys;
        const TerminalAnswers answers = Read("6" + odd + "C\x1b[?62;4c" + odd + "\r", &keys);
        EXPECT_EQ(keys, "6C\r") << Printable(odd);
        EXPECT_TRUE(answers.sixel) << Printable(odd);
    }
    // What a keyboard sends stays keys; a control string cut short by another sequence was no
    // key either.
    std::string keys;
    Read("\x1b[A\x1b[1;5C\x1b[15;2~\x1b[Z\x1b[H", &keys);
    EXPECT_EQ(keys, "\x1b[A\x1b[1;5C\x1b[15;2~\x1b[Z\x1b[H");
    Read("\x1bP1$r\x1b[B", &keys);
    EXPECT_EQ(keys, "\x1b[B");
    Read("\x1b[" + std::string(300, '1'), &keys);  // cut short, and longer than any key
    EXPECT_EQ(keys, "");
}

TEST(GraphicsChoice, FromWhatWasAskedAndAnswered) {
    const TerminalPlace plain{false, false, {6, 13}};
    const TerminalPlace unmeasured{false, false, {}};
    const TerminalPlace tmux{true, false, {6, 13}};
    TerminalAnswers sixel;
    sixel.attributes = sixel.sixel = true;
    TerminalAnswers both = sixel;
    both.kitty = true;
    const TerminalAnswers silent;
    const struct {
        TerminalGraphics asked;
        TerminalPlace place;
        TerminalAnswers answers;
        TerminalGraphics expected;
    } cases[] = {
        {TerminalGraphics::automatic, plain, sixel, TerminalGraphics::sixel},
        {TerminalGraphics::automatic, plain, both, TerminalGraphics::kitty},
        {TerminalGraphics::automatic, plain, silent, TerminalGraphics::braille},
        {TerminalGraphics::automatic, unmeasured, sixel, TerminalGraphics::braille},
        {TerminalGraphics::automatic, tmux, both, TerminalGraphics::braille},
        {TerminalGraphics::sixel, tmux, silent, TerminalGraphics::sixel},
        {TerminalGraphics::kitty, plain, sixel, TerminalGraphics::kitty},
        {TerminalGraphics::braille, plain, both, TerminalGraphics::braille},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseGraphics(c.asked, c.place, c.answers, 80, 24).kind, c.expected)
            << static_cast<int>(c.asked) << " " << c.place.multiplexer;
    }
    // Nothing is asked under a multiplexer, or for braille; only the cell's size when a
    // picture is asked for by hand and the terminal does not tell its size in pixels.
    EXPECT_FALSE(AsksTheTerminal(TerminalGraphics::automatic, tmux));
    EXPECT_FALSE(AsksTheTerminal(TerminalGraphics::braille, plain));
    EXPECT_FALSE(AsksTheTerminal(TerminalGraphics::sixel, plain));
    EXPECT_TRUE(AsksTheTerminal(TerminalGraphics::sixel, unmeasured));
    EXPECT_EQ(QuestionsFor(TerminalGraphics::kitty, unmeasured), "\x1b[16t\x1b[14t\x1b[c");

    // The cell: from the window's size in pixels, else as answered, else from the text area.
    TerminalAnswers area = sixel;
    area.textArea = {480, 312};
    EXPECT_EQ(ChooseGraphics(TerminalGraphics::automatic, unmeasured, area, 80, 24).cell,
              (CellPixels{6, 13}));
    EXPECT_EQ(FindTerminalPlace(80, 24, 484, 316).windowCell, (CellPixels{6, 13}));
    // A cell or a picture too large to be true is no reason to take gigabytes.
    TerminalAnswers absurd = sixel;
    absurd.cell = {60000, 60000};
    const GraphicsChoice bounded =
        ChooseGraphics(TerminalGraphics::automatic, unmeasured, absurd, 80, 24);
    EXPECT_EQ(bounded.cell, (CellPixels{256, 256}));
    EXPECT_EQ(bounded.sixelLimit.width, 8192);
    EXPECT_EQ(FindTerminalPlace(80, 24, 0, 0).windowCell, (CellPixels{}));
}

std::string Passed(LateAnswers& late, std::string_view typed, std::int64_t now = 0) {
    std::string passed;
    for (char c : typed) {
        for (const CursesKey key : late.take({OK, static_cast<wint_t>(c)}, now))
            passed += static_cast<char>(key.code);
    }
    for (const CursesKey key : late.release(now))
        passed += static_cast<char>(key.code);
    return passed;
}

TEST(LateAnswers, AnswersThatComeLateAreNoKeys) {
    LateAnswers late;
    late.expectUntil(1000);
    EXPECT_EQ(Passed(late, "1\x1b_Gi=31;OK\x1b\\2\x1b[6;18;9t3"), "123");
    EXPECT_EQ(Passed(late, "\x1b[A\x1b"), "\x1b[A\x1b");  // keys after all
    EXPECT_EQ(Passed(late, "\x1b\x1b[?62;c"), "\x1b");
    // The primary device attributes are the last answer: after them keys are keys again.
    EXPECT_EQ(Passed(late, "\x1b[6;18;9t"), "\x1b[6;18;9t");

    // Any whole sequence but a keyboard's, whatever its parameters and length.
    for (const std::string& odd : OddAnswers()) {
        LateAnswers odder;
        odder.expectUntil(1000);
        EXPECT_EQ(Passed(odder, "1" + odd + "2\x1b[A" + odd + "3"), "12\x1b[A3") << Printable(odd);
        // Also when they come in two readings of the keys.
        std::string passed;
        for (const std::string& part :
             {"1" + odd.substr(0, odd.size() / 2), odd.substr(odd.size() / 2) + "2"})
            passed += Passed(odder, part);
        EXPECT_EQ(passed, "12") << Printable(odd);
        // Once the time is up they are keys as they come.
        EXPECT_EQ(Passed(odder, odd, 1000), odd) << Printable(odd);
    }

    LateAnswers over;
    over.expectUntil(1000);
    EXPECT_EQ(Passed(over, "\x1b[?62;c", 1000), "\x1b[?62;c");  // the time is up
    const CursesKey up{KEY_CODE_YES, KEY_UP};
    over.expectUntil(2000);
    EXPECT_EQ(over.take(up, 0).size(), 1u);
}

}  // namespace
}  // namespace trimensa
