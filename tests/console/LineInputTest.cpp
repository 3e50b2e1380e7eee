/*
 * Feeds scripted keys to the console's input calls and compares the value returned with the rows
 * left on the screen. Keys are used up in order, so a script with a refused answer goes on with
 * another one for the repeated question. A refusal leaves the typed line, perhaps "Overflow", then
 * "?Redo from start", and the question is printed again below.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/ScriptedMachine.h"
#include "text/Failure.h"

namespace trimensa::testing {
namespace {

// The blanks around the answer are echoed but dropped from the value: "NAME", the mark "? " and
// the typed " hello" make the two blanks in row 1.
TEST(LineInput, EchoesAfterThePromptAndTheMark) {
    ScriptedMachine s(" hello {ENTER}");
    EXPECT_EQ(s.console.inputText("NAME", Question::marked), "hello");
    EXPECT_EQ(s.row(1), "NAME?  hello");
    EXPECT_EQ(s.console.cursorRow(), 2);
    EXPECT_EQ(s.console.cursorColumn(), 1);
}

TEST(LineInput, BareFormHasNoMarkAndBackspaceEdits) {
    ScriptedMachine s("abc{BKSP}{BKSP}X{ENTER}");
    EXPECT_EQ(s.console.inputText(">", Question::bare), "aX");
    EXPECT_EQ(s.row(1), ">aX");
}

// "abc" is no number and "1,2" is two values for one field, so both are refused; an empty line is
// taken as 0.
TEST(LineInput, NumberFieldsRedoOnTextAndOnAWrongCount) {
    ScriptedMachine s("abc{ENTER}1,2{ENTER}{ENTER}");
    EXPECT_EQ(s.console.inputNumber("Y", Question::bare), 0);
    EXPECT_EQ(s.row(1), "Yabc");
    EXPECT_EQ(s.row(2), "?Redo from start");
    EXPECT_EQ(s.row(3), "Y1,2");
    EXPECT_EQ(s.row(4), "?Redo from start");
    EXPECT_EQ(s.row(5), "Y");
}

TEST(LineInput, OutOfRangeNumbersPrintOverflowFirst) {
    ScriptedMachine s("40000{ENTER}-32768{ENTER}1e39{ENTER}2.5{ENTER}");
    EXPECT_EQ(s.console.inputWhole("", Question::bare), -32768);
    EXPECT_EQ(s.row(2), "Overflow");
    EXPECT_EQ(s.row(3), "?Redo from start");
    // This goes on down the same screen: "-32768" was typed on row 4 and "1e39", too large for a
    // single, on row 5.
    EXPECT_EQ(s.console.inputNumber("", Question::bare), 2.5f);
    EXPECT_EQ(s.row(6), "Overflow");
    EXPECT_EQ(s.row(7), "?Redo from start");
}

TEST(LineInput, AWholeNumberFieldTakesWhatRoundsIntoSixteenBits) {
    const struct {
        const char* typed;
        std::optional<std::int16_t> whole;  // nothing: "Overflow", then asked again
    } cases[] = {
        {"32767.4", 32767},
        {"32767.5", std::nullopt},
        {"-32768.4", -32768},
        {"-32768.5", std::nullopt},
        {"2.5", 3},
        {"-2.5", -3},
        {"1e39", std::nullopt},
    };
    for (const auto& c : cases) {
        // The 7 answers the repeated question after an overflow; when the first answer is taken it
        // stays unread.
        ScriptedMachine s(std::string(c.typed) + "{ENTER}7{ENTER}");
        EXPECT_EQ(s.console.inputWhole("", Question::bare), c.whole.value_or(7)) << c.typed;
        EXPECT_EQ(s.row(2), c.whole ? "" : "Overflow") << c.typed;
        EXPECT_EQ(s.row(3), c.whole ? "" : "?Redo from start") << c.typed;
    }
}

TEST(LineInput, ThreeNumberFieldsOnOneLine) {
    ScriptedMachine s(" 2.9 ,0.5,2.5{ENTER}");
    std::array<InputField, 3> fields;
    for (auto& f : fields)
        f.kind = FieldKind::single;
    s.console.input("(BACKGROUND,PALETTE,COLOR) :", Question::bare, fields);
    EXPECT_EQ(fields[0].number, 2.9f);
    EXPECT_EQ(fields[1].number, 0.5f);
    EXPECT_EQ(fields[2].number, 2.5f);
}

TEST(LineInput, ACommaInATextAnswerAsksAgain) {
    ScriptedMachine s("A,B{ENTER}AB{ENTER}");
    EXPECT_EQ(s.console.inputText("", Question::bare), "AB");
    EXPECT_EQ(s.row(2), "?Redo from start");
}

TEST(LineInput, TakesAtMost255Characters) {
    ScriptedMachine s(std::string(300, 'x') + "{ENTER}");
    EXPECT_EQ(s.console.inputText("", Question::bare).size(), 255u);
}

TEST(LineInput, SpecialKeysAreIgnored) {
    ScriptedMachine s("1{F3}{UP}{ESC}2{ENTER}");
    EXPECT_EQ(s.console.inputNumber("", Question::bare), 12);
}

// The break leaves inputNumber as a ProgramEnd exception, so the line after the call is reached
// only if the key failed to end the program.
TEST(LineInput, BreakKeysPrintBreakAndEndTheProgram) {
    for (const char* key : {"{CTRL-C}", "{CTRL-BREAK}"}) {
        ScriptedMachine s(std::string("12") + key);
        try {
            s.console.inputNumber("", Question::bare);
            ADD_FAILURE() << "no end of program";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitStatus, 1);
        }
        EXPECT_EQ(s.row(2), "*Break*");
    }
}

// Unlike the ignored F3 above, an armed and bound key is kept as a request for later, while the
// line still reads 12.
TEST(LineInput, ArmedViewKeysNeverReachTheLine) {
    ScriptedMachine s("1{F3}2{ENTER}");
    s.console.keyboard().setTrapsActive(true);
    s.console.keyboard().arm(3);
    s.console.keyboard().bind(3);
    EXPECT_EQ(s.console.inputNumber("", Question::bare), 12);
    EXPECT_EQ(s.console.keyboard().takeRequest(), 3);
}

}  // namespace
}  // namespace trimensa::testing
