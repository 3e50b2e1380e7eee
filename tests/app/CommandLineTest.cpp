// The real binary, started as a user starts it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/FrontEndModules.h"
#include "tests/app/BinaryRun.h"
#include "tests/support/ScriptRun.h"

namespace trimensa::testing {
namespace {

// The script names one snapshot, menu, yet two pairs of files are expected: a run with --dump also
// leaves a final pair, which shows the state the program ended in. The 8 after the token is the
// key that ends the program.
TEST(CommandLine, ScriptedRunWritesSnapshotsAndEndsWithTheStatusOfTheProgram) {
    ScratchFolder folder;
    folder.write("keys.txt", "{SNAP menu}8");
    const Outcome ended = RunBinary("--script keys.txt --dump out", folder.path());
    EXPECT_EQ(ended.status, 0) << ended.output;
    for (const char* file : {"out/menu.json", "out/menu.png", "out/final.json", "out/final.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.path() / file)) << file;
    }
    EXPECT_NE(folder.read("out/final.json").find("END OF PROGRAM EXECUTION."), std::string::npos);

    // Keys with no snapshot token must also end in status 0. RunBinary reads until the program
    // closes its output, so a run that kept waiting for more keys would hang here rather than
    // fail.
    folder.write("idle.txt", "9");
    EXPECT_EQ(RunBinary("--script idle.txt --dump out2", folder.path()).status, 0);
}

TEST(CommandLine, MistakesGiveOneLineAHintAndStatusTwo) {
    ScratchFolder folder;
    // The bad token stands on the second line so that the reported line number is tested too. The
    // --drive cases reuse this script, and their expected texts hold only if the drive is refused
    // before the script's own mistake is reported.
    folder.write("bad.txt", "1\n{NOPE}");
    const struct {
        std::string arguments;
        std::string named;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--script", "--script needs a value"},
        {"--script missing.txt", "cannot read 'missing.txt'"},
        {"--script .", "is a folder"},
        {"--script bad.txt", "line 2: unknown token {NOPE}"},
        {"--drive E=. --script bad.txt", "--drive"},
        {"--drive A=nowhere --script bad.txt", "is not a folder"},
        {"--frontend tv", "unknown front end 'tv'"},
        {"--graphics png", "unknown kind of picture 'png'"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunBinary(c.arguments, folder.path());
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_NE(outcome.output.find(c.named), std::string::npos)
            << c.arguments << ": " << outcome.output;
    }
    EXPECT_NE(RunBinary("--bogus", folder.path()).output.find("--help"), std::string::npos);
}

TEST(CommandLine, HelpAndVersion) {
    ScratchFolder folder;
    const Outcome help = RunBinary("--help", folder.path());
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--script", "--dump", "--drive", "--write-protect", "--frontend",
                               "--mute", "--graphics"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    // rfind with position 0 can match only at the start, so 0 means that the output begins with
    // the name.
    EXPECT_EQ(RunBinary("--version", folder.path()).output.rfind("trimensa ", 0), 0u);
}

// The front ends come from their one list: each is a value of --frontend (before "script"), and
// the help names it and what it is.
TEST(CommandLine, EveryFrontEndOfTheListIsChosenByItsNameAndNamedInTheHelp) {
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(moduleFrontEnds.empty());
    const std::string help = UsageText();
    for (const ModuleFrontEnd& frontEnd : moduleFrontEnds) {
        const CommandLine line = ParseCommandLine({"--frontend", frontEnd.name});
        EXPECT_EQ(line.frontEnd, FrontEndChoice::module) << frontEnd.name;
        EXPECT_EQ(line.frontEndModule, frontEnd.name);
        EXPECT_NE(help.find(std::string(frontEnd.name) + "|"), std::string::npos) << frontEnd.name;
        EXPECT_NE(help.find(frontEnd.what), std::string::npos) << frontEnd.what;
    }
}

// An 80-column terminal shows every line whole, and every description starts in one column.
TEST(CommandLine, HelpFitsEightyColumnsWithItsDescriptionsAligned) {
    const std::string help = UsageText();
    std::size_t start = 0;
    std::size_t descriptions = 0;
    // Only text closed by a newline is taken as a line; a last piece without one would go
    // unchecked.
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = help.substr(start, end - start);
        EXPECT_LT(line.size(), 80u) << line;
        const std::size_t lead = line.find_first_not_of(' ');
        if (lead == std::string::npos || lead == 0)
            continue;  // a blank line, a heading or a paragraph
        // Two spaces end the option's part, while single spaces within it do not. With an option
        // at columns 2 to 7, the gap is found at 8 and the next character that is no space must be
        // at 30.
        const std::size_t gap = line.find("  ", lead);
        // A line indented by 30 or more continues a description, so its own indent is what gets
        // compared: one starting at 32 fails.
        const std::size_t text = lead >= 30                 ? lead
                                 : gap == std::string::npos ? std::string::npos
                                                            : line.find_first_not_of(' ', gap);
        if (text == std::string::npos)
            continue;  // a usage line, or a subcommand on a line of its own
        EXPECT_EQ(text, 30u) << line;
        ++descriptions;
    }
    // Skipped lines count for nothing, so this minimum keeps a changed layout from passing with
    // hardly any line compared.
    EXPECT_GE(descriptions, 20u);
}

}  // namespace
}  // namespace trimensa::testing
