// The help files shipped in data/: plain lines of at most 79 characters ended by CR LF, found
// through the installed data folder when the drive has none.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/figure/FigureKeys.h"
#include "tests/help/HelpMachine.h"

namespace trimensa::testing {
namespace {

const std::filesystem::path dataFolder = TRIMENSA_SOURCE_DATA_DIR;

TEST(HelpFiles, ArePlainLinesThatFitTheScreen) {
    for (const char* name : {"FUNC.HLP", "MAIN.HLP"}) {
        SCOPED_TRACE(name);
        const std::string text = FileBytes(dataFolder / name);
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(text.ends_with("\r\n"));
        std::size_t start = 0;
        int lineNumber = 0;
        while (start < text.size()) {
            const std::size_t end = text.find("\r\n", start);
            ASSERT_NE(end, std::string::npos);
            const std::string line = text.substr(start, end - start);
            ++lineNumber;
            EXPECT_LE(line.size(), 79u) << "line " << lineNumber;
            for (unsigned char c : line)
                EXPECT_TRUE(c >= 32 && c < 127) << "line " << lineNumber;
            start = end + 2;
        }
    }
}

TEST(HelpFiles, AreShownFromTheDataFolder) {
    HelpMachine m("1{ENTER}{SNAP func}xxx2{ENTER}{SNAP main}");  // two full pages, the end
    for (const char* name : {"FUNC.HLP", "MAIN.HLP"})
        m.data.write(name, FileBytes(dataFolder / name));
    EXPECT_EQ(m.Run(), HelpEnded::keysUsedUp);
    EXPECT_EQ(Trimmed(m.snap("func"), 1), "                        HELP ON THE FUNCTION KEYS");
    EXPECT_EQ(Trimmed(m.snap("main"), 1), "                          HELP ON THE MAIN MENU");
}

}  // namespace
}  // namespace trimensa::testing
