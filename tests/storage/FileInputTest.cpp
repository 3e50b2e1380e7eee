/*
 * Checks how FileInput takes numbers and lines out of a string of bytes. One table pairs raw bytes
 * with the numbers expected from them, read by a helper until the data ends; the other tests step
 * through lines and the end of data. Byte 1A ends the data wherever it stands.
 */
#include "storage/FileInput.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "tests/text/FailureOf.h"

namespace trimensa {
namespace {

using testing::FailureOf;

// Every number up to the end of the data; the read after the last must fail with 62.
std::vector<float> AllNumbers(const std::string& bytes) {
    FileInput input(bytes);
    std::vector<float> numbers;
    // The limit of 100 keeps an input that never reaches its end from hanging the test. If it runs
    // out with numbers left, the read after the loop succeeds and its check fails.
    for (int guard = 0; guard < 100 && !input.atEnd(); ++guard) {
        // A read may fail here although atEnd was false, as when only blanks are left; that is
        // accepted as the end, but no other failure is.
        const int failed = FailureOf([&] { numbers.push_back(input.readNumber()); });
        if (failed != 0) {
            EXPECT_EQ(failed, failure::inputPastEnd);
            return numbers;
        }
    }
    EXPECT_EQ(FailureOf([&] { input.readNumber(); }), failure::inputPastEnd);
    return numbers;
}

TEST(FileInput, ReadsNumbersAsTheFigureReaderTakesThem) {
    using V = std::vector<float>;
    // Rules worth knowing: two commas enclose a 0, a line end after a comma adds nothing, text
    // that is no number reads as 0, and too large a value becomes FLT_MAX with its sign.
    const struct {
        std::string bytes;
        V numbers;
    } cases[] = {
        {" 2 \r\n 1 \r\n", V{2, 1}},
        {"1, 2", V{1, 2}},
        {"1 , 2", V{1, 2}},
        {"1 2", V{1, 2}},
        {"1,,2", V{1, 0, 2}},
        {"1,\r\n2", V{1, 2}},
        {"   7", V{7}},
        {"1\r\n\r\n\r\n2", V{1, 2}},
        {"1\n2\n\n3", V{1, 2, 3}},
        {"1\r2", V{1, 2}},
        {"1 0 1 2 3", V{1, 0, 1, 2, 3}},
        {"-5.5 \r\n 2.25 \r\n .5 ", V{-5.5f, 2.25f, 0.5f}},
        {"1E3 2e-1 1D2 -3d0", V{1000, 0.2f, 100, -3}},
        {"1.5E+02", V{150}},
        {"abc 4", V{0, 4}},
        {"12abc,3", V{12, 3}},
        {"1e999 -1e999", V{FLT_MAX, -FLT_MAX}},
        {" 1 \r\n\x1A 2 \r\n", V{1}},
        {" 1 \x1A", V{1}},
        {"3\x1A", V{3}},
        {"\x1A 5", V{}},
        {"", V{}},
        {"  \r\n \r\n", V{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AllNumbers(c.bytes), c.numbers) << '"' << c.bytes << '"';
    }
}

TEST(FileInput, ReadsLinesUpToTwoHundredFiftyFiveCharacters) {
    const std::string long300(300, 'x');
    const std::string exact255(255, 'y');
    // The literal is split after \x1A because a hex escape takes in all hex digits that follow,
    // and the "a" of "after" is one.
    FileInput input("first\r\n\r\nlone\nend\r" + long300 + "\r\n" + exact255 +
                    "\r\nlast\x1A"
                    "after");
    EXPECT_EQ(input.readLine(), "first");
    EXPECT_EQ(input.readLine(), "");
    EXPECT_EQ(input.readLine(), "lone");
    EXPECT_EQ(input.readLine(), "end");
    EXPECT_EQ(input.readLine(), std::string(255, 'x'));
    EXPECT_EQ(input.readLine(), std::string(45, 'x'));
    // A line of exactly 255 characters takes its CR LF with it, so no empty line follows.
    EXPECT_EQ(input.readLine(), exact255);
    EXPECT_FALSE(input.atEnd());
    EXPECT_EQ(input.readLine(), "last");
    EXPECT_TRUE(input.atEnd());
    EXPECT_EQ(FailureOf([&] { input.readLine(); }), failure::inputPastEnd);
}

TEST(FileInput, AnEmptyFileIsAtItsEnd) {
    FileInput input("");
    EXPECT_TRUE(input.atEnd());
    EXPECT_EQ(FailureOf([&] { input.readLine(); }), failure::inputPastEnd);
    EXPECT_TRUE(FileInput("\x1A").atEnd());
    // A lone CR LF is still one empty line to read.
    EXPECT_FALSE(FileInput("\r\n").atEnd());
}

}  // namespace
}  // namespace trimensa
