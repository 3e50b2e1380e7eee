/*
 * Follows a key press to one of two places: an armed and bound key pressed while traps are active
 * waits as a request for takeRequest, and any other key goes to the buffer behind hasKey and
 * takeKey. Taking a request holds its trap until endCommand or a new arm, and a press made
 * meanwhile waits for that release. Each test builds its own keyboard, so nothing carries over.
 * The last two use a plain Keyboard to check the buffer's limit and the Enter dropped after a menu
 * digit.
 */
#include "console/Keyboard.h"

#include <gtest/gtest.h>

namespace trimensa {
namespace {

// A keyboard with the ten view keys armed and bound, as after a complete drawing.
Keyboard ViewKeys() {
    Keyboard keyboard;
    keyboard.setTrapsActive(true);
    for (int trap : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14})
        keyboard.arm(trap);
    for (int trap : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14})
        keyboard.bind(trap);
    return keyboard;
}

TEST(KeyTraps, ArmedKeysBecomeRequestsInTheOrderPressedEachOnce) {
    Keyboard keyboard = ViewKeys();
    keyboard.press(keys::F(3));
    keyboard.press(keys::up);
    keyboard.press(keys::F(3));
    // No trap covers the letter a, so it skips the requests and is still in the buffer once they
    // are used up.
    keyboard.press(keys::Char('a'));
    EXPECT_EQ(keyboard.takeRequest(), 3);
    EXPECT_EQ(keyboard.takeRequest(), 11);
    EXPECT_EQ(keyboard.takeRequest(), std::nullopt);
    ASSERT_TRUE(keyboard.hasKey());
    EXPECT_EQ(keyboard.takeKey(), keys::Char('a'));
}

TEST(KeyTraps, AKeyPressedWhileHeldRunsOnceMoreWhenItsCommandEnds) {
    Keyboard keyboard = ViewKeys();
    keyboard.press(keys::F(2));
    ASSERT_EQ(keyboard.takeRequest(), 2);
    keyboard.press(keys::F(2));
    // Presses of a held key are not counted: these two leave one waiting request, so F2 is given
    // once after endCommand(2) and then nothing.
    keyboard.press(keys::F(2));
    keyboard.press(keys::F(3));
    EXPECT_EQ(keyboard.takeRequest(), 3);  // not F2: it is held
    keyboard.endCommand(3);
    keyboard.endCommand(2);
    EXPECT_EQ(keyboard.takeRequest(), 2);
    EXPECT_EQ(keyboard.takeRequest(), std::nullopt);
}

TEST(KeyTraps, ArmingAHeldKeyReleasesIt) {
    Keyboard keyboard = ViewKeys();
    keyboard.press(keys::F(5));
    ASSERT_EQ(keyboard.takeRequest(), 5);
    keyboard.press(keys::F(5));
    EXPECT_EQ(keyboard.takeRequest(), std::nullopt);
    // Arming frees the trap without endCommand and keeps the press made while it was held, so 5 is
    // given again.
    keyboard.arm(5);
    EXPECT_FALSE(keyboard.isHeld(5));
    EXPECT_EQ(keyboard.takeRequest(), 5);
}

TEST(KeyTraps, NoRequestStartsDuringRecovery) {
    Keyboard keyboard = ViewKeys();
    keyboard.press(keys::F(1));
    // Recovery only postpones: the F1 pressed before it is still there when it ends.
    keyboard.setRecoveryActive(true);
    EXPECT_EQ(keyboard.takeRequest(), std::nullopt);
    keyboard.setRecoveryActive(false);
    EXPECT_EQ(keyboard.takeRequest(), 1);
}

TEST(KeyTraps, OutsideTheViewTheKeysAreOrdinaryAndWaitingRequestsAreDropped) {
    Keyboard keyboard = ViewKeys();
    keyboard.press(keys::left);
    keyboard.setTrapsActive(false);
    EXPECT_EQ(keyboard.takeRequest(), std::nullopt);
    keyboard.press(keys::left);
    ASSERT_TRUE(keyboard.hasKey());
    EXPECT_EQ(keyboard.takeKey(), keys::left);
}

TEST(KeyTraps, ClearingForgetsEverything) {
    Keyboard keyboard = ViewKeys();
    keyboard.press(keys::F(4));
    keyboard.clearTraps();
    EXPECT_EQ(keyboard.takeRequest(), std::nullopt);
    keyboard.press(keys::F(4));
    EXPECT_TRUE(keyboard.hasKey());
    EXPECT_FALSE(keyboard.isArmed(4));
}

TEST(KeyBuffer, HoldsFifteenKeys) {
    Keyboard keyboard;
    // Twenty presses, a to t, go into room for fifteen: a to o come back in order and the five
    // newest are lost, not the oldest.
    for (int i = 0; i < 20; ++i)
        keyboard.press(keys::Char(static_cast<std::uint8_t>('a' + i)));
    int count = 0;
    while (keyboard.hasKey()) {
        EXPECT_EQ(keyboard.takeKey(), keys::Char(static_cast<std::uint8_t>('a' + count)));
        ++count;
    }
    EXPECT_EQ(count, Keyboard::bufferCapacity);
}

// The menu's digit, then the next key after it, whenever it comes.
TEST(ConfirmingEnter, OnlyAnEnterThatIsTheNextKeyAfterTheDigitIsDropped) {
    const struct {
        const char* what;
        bool typedAhead;  // the keys were in the buffer before the digit was taken
        KeyPress next;
        bool dropped;
    } cases[] = {
        {"Enter", false, keys::enter, true},
        {"Enter typed ahead", true, keys::enter, true},
        {"another key", false, keys::Char('7'), false},
        {"another key typed ahead", true, keys::Char('7'), false},
        {"a special key", false, keys::F(1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Keyboard keyboard;
        keyboard.press(keys::Char('1'));
        if (c.typedAhead)
            keyboard.press(c.next);
        ASSERT_EQ(keyboard.takeKey(), keys::Char('1'));
        keyboard.swallowConfirmingEnter();
        if (!c.typedAhead)
            keyboard.press(c.next);
        keyboard.press(keys::enter);  // a second Enter is always an answer
        if (!c.dropped) {
            ASSERT_TRUE(keyboard.hasKey());
            EXPECT_EQ(keyboard.takeKey(), c.next);
        }
        ASSERT_TRUE(keyboard.hasKey());
        EXPECT_EQ(keyboard.takeKey(), keys::enter);
        // If the first Enter were not dropped, the second would still be here; the checks above
        // would pass all the same, as both keys are Enter.
        EXPECT_FALSE(keyboard.hasKey());
    }
}

}  // namespace
}  // namespace trimensa
