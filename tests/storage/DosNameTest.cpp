/*
 * Pins down the rules for DOS file names: which texts the program accepts, how they translate to
 * and from host names, how wildcards match, and how a name is laid out in a directory. Text typed
 * in the program goes through ParseDosName or ParseDosPattern, which split off the drive and fail
 * with a number. Names found on the host go through DosFileName, which gives an empty result for a
 * name that does not fit, so that a listing can skip it. Most rules are held in tables of cases,
 * where a new rule needs just a new row.
 */
#include "storage/DosName.h"

#include <gtest/gtest.h>

#include "tests/text/FailureOf.h"

namespace trimensa {
namespace {

using testing::FailureOf;

TEST(DosName, AcceptsDosNamesAndRefusesEverythingElse) {
    // A failure of 0 marks an accepted name, and only then do drive and name count; refused rows
    // carry fillers. Drive -1 means that none was given, and 0 to 3 stand for A to D. A letter
    // past D, as in "z:CUBE", gives diskNotReady, but a digit, as in "1:CUBE", makes the name
    // itself bad. Bytes from 0x80 up pass through unchanged.
    const struct {
        const char* text;
        int failure;
        int drive;
        const char* name;
    } cases[] = {
        {"CUBE.FIG", 0, -1, "CUBE.FIG"},
        {"cube.fig", 0, -1, "CUBE.FIG"},
        {"b:house.fig", 0, 1, "HOUSE.FIG"},
        {"D:X", 0, 3, "X"},
        {"README", 0, -1, "README"},
        {"ABCDEFGH.IJK", 0, -1, "ABCDEFGH.IJK"},
        {"A1!#$%&'.()-", 0, -1, "A1!#$%&'.()-"},
        {"@^_`{}~.X", 0, -1, "@^_`{}~.X"},
        {"\x80\xE9.\xFF", 0, -1, "\x80\xE9.\xFF"},
        {"../X", failure::badFileName, 0, ""},
        {"..", failure::badFileName, 0, ""},
        {"A/B", failure::badFileName, 0, ""},
        {"A\\B", failure::badFileName, 0, ""},
        {"C:\\X", failure::badFileName, 0, ""},
        {"/etc/passwd", failure::badFileName, 0, ""},
        {".FIG", failure::badFileName, 0, ""},
        {"", failure::badFileName, 0, ""},
        {"A:", failure::badFileName, 0, ""},
        {"CUBE.", failure::badFileName, 0, ""},
        {"TOOLONGNAME.FIG", failure::badFileName, 0, ""},
        {"CUBE.FIGS", failure::badFileName, 0, ""},
        {"A.B.C", failure::badFileName, 0, ""},
        {"MY CUBE.FIG", failure::badFileName, 0, ""},
        {" CUBE.FIG", failure::badFileName, 0, ""},
        {"CU*E.FIG", failure::badFileName, 0, ""},
        {"CUBE?.FIG", failure::badFileName, 0, ""},
        {"\"Q\".FIG", failure::badFileName, 0, ""},
        {"A+B", failure::badFileName, 0, ""},
        {"A,B", failure::badFileName, 0, ""},
        {"A;B", failure::badFileName, 0, ""},
        {"A<B", failure::badFileName, 0, ""},
        {"A=B", failure::badFileName, 0, ""},
        {"A>B", failure::badFileName, 0, ""},
        {"A[B]", failure::badFileName, 0, ""},
        {"A|B", failure::badFileName, 0, ""},
        {"A:B:C", failure::badFileName, 0, ""},
        {"1:CUBE", failure::badFileName, 0, ""},
        {"E:CUBE.FIG", failure::diskNotReady, 0, ""},
        {"z:CUBE", failure::diskNotReady, 0, ""},
    };
    for (const auto& c : cases) {
        DosPath path;
        EXPECT_EQ(FailureOf([&] { path = ParseDosName(c.text); }), c.failure) << c.text;
        // After a refusal path was never assigned, so there is nothing to compare.
        if (c.failure == 0) {
            EXPECT_EQ(path.drive, c.drive) << c.text;
            EXPECT_EQ(path.name, c.name) << c.text;
        }
    }
}

TEST(DosName, RefusesControlBytesAndNulInsideAName) {
    for (int byte = 0; byte < 32; ++byte) {
        std::string name = "A";
        // Appended as a char so that byte 0 stays inside a string of length 3. If the parser
        // stopped at the NUL it would see the valid name "A" and the test would fail.
        name += static_cast<char>(byte);
        name += "B";
        EXPECT_EQ(FailureOf([&] { ParseDosName(name); }), failure::badFileName) << byte;
    }
    EXPECT_EQ(FailureOf([] { ParseDosName("A\x7F"); }), failure::badFileName);
}

// A name that does not fit is no error here, since a host folder may hold anything. "C:CUBE" is
// refused too: on the host the colon is part of the name, and no drive is split off.
TEST(DosName, HostNamesFitOnlyInTheEightThreeForm) {
    EXPECT_EQ(DosFileName("cube.fig"), "CUBE.FIG");
    EXPECT_EQ(DosFileName("Readme"), "README");
    EXPECT_EQ(DosFileName(".hidden"), std::nullopt);
    EXPECT_EQ(DosFileName(".trimensa-12-1.tmp"), std::nullopt);
    EXPECT_EQ(DosFileName("notes.text"), std::nullopt);
    EXPECT_EQ(DosFileName("longername.fig"), std::nullopt);
    EXPECT_EQ(DosFileName("my file"), std::nullopt);
    EXPECT_EQ(DosFileName("a.b.c"), std::nullopt);
    EXPECT_EQ(DosFileName("C:CUBE"), std::nullopt);
}

// Characters beyond ASCII: UTF-8 on the host, code page 437 in the program, each the other's
// reading; old names written byte for byte still read as they did.
TEST(DosName, NamesBeyondAsciiAreUtf8OnTheHost) {
    EXPECT_EQ(HostFileName("CAF\x90.FIG"), "CAF\u00C9.FIG");
    EXPECT_EQ(HostFileName("CUBE.FIG"), "CUBE.FIG");
    EXPECT_EQ(DosFileName("CAF\u00C9.FIG"), "CAF\x90.FIG");
    EXPECT_EQ(DosFileName("caf\u00E9.fig"), "CAF\x82.FIG");  // as DOS, only a-z change case
    // Eight characters but 13 bytes in UTF-8, five letters of two bytes and three of one. It fits
    // because the length is measured after conversion to code page 437.
    EXPECT_EQ(DosFileName("\u00C9T\u00C9\u00C9T\u00C9\u00C9T.FIG"), "\x90T\x90\x90T\x90\x90T.FIG");
    EXPECT_EQ(DosFileName("CAF\x90.FIG"), "CAF\x90.FIG");  // not UTF-8: the bytes
    EXPECT_EQ(DosFileName("\u20AC.FIG"), std::nullopt);    // the euro sign: no code page 437
    // Every high byte must survive the trip to the host and back, or a file saved under such a
    // name could not be found again. This also demands that no two bytes share one host character.
    for (int byte = 128; byte <= 255; ++byte) {
        const std::string name = "A" + std::string(1, static_cast<char>(byte)) + ".FIG";
        EXPECT_EQ(DosFileName(HostFileName(name)), name) << byte;
    }
}

TEST(DosPattern, MatchesFieldByFieldAsDosDoes) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"A:*.*", "CUBE.FIG", true},
        {"A:*.*", "README", true},
        {"*", "README", true},
        {"*", "CUBE.FIG", false},
        {"*.FIG", "CUBE.FIG", true},
        {"*.fig", "CUBE.FIG", true},
        {"*.FIG", "CUBE.HLP", false},
        {"C*.*", "CUBE.FIG", true},
        {"C*.*", "HOUSE.FIG", false},
        {"CUBE.F?G", "CUBE.FAG", true},
        {"CUBE????.FIG", "CUBE.FIG", true},
        {"?.*", "AB.FIG", false},
        {"????.*", "CUBE.FIG", true},
        {"CUBE.FIG", "CUBE.FIG", true},
        {"CUBE.FIG", "CUBE1.FIG", false},
        {"C:", "CUBE.FIG", true},
    };
    for (const auto& c : cases) {
        const DosPath pattern = ParseDosPattern(c.pattern);
        // Only the name part of the pattern is passed on; the drive has been split off and the
        // letters put in upper case by then, which is why "*.fig" matches.
        EXPECT_EQ(MatchesDosPattern(c.name, pattern.name), c.matches) << c.pattern << " " << c.name;
    }
    // Wildcards loosen the rules for * and ? but not for path separators, so a pattern cannot
    // reach another folder.
    EXPECT_EQ(FailureOf([] { ParseDosPattern("A:../*"); }), failure::badFileName);
    EXPECT_EQ(FailureOf([] { ParseDosPattern("A:*/*"); }), failure::badFileName);
    EXPECT_EQ(FailureOf([] { ParseDosPattern("E:*.*"); }), failure::diskNotReady);
}

TEST(DosName, DirectoryEntriesAreTwelveCharacters) {
    EXPECT_EQ(DirectoryEntry("CUBE.FIG"), "CUBE    .FIG");
    // Without an extension the dot is left out as well, and its place is filled with a blank: six
    // letters and six blanks. The console's columns rely on this fixed width.
    EXPECT_EQ(DirectoryEntry("README"), "README      ");
    EXPECT_EQ(DirectoryEntry("ABCDEFGH.IJK"), "ABCDEFGH.IJK");
    EXPECT_EQ(DirectoryEntry("A.B"), "A       .B  ");
}

}  // namespace
}  // namespace trimensa
