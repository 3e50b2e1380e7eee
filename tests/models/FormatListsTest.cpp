// The lists of the formats read that stand outside the program's code (the completion, the page's
// file chooser and its readers, the package's description, the desktop's metadata, the manual,
// the README and doc/models-and-pictures.md)
// hold what the format table holds, so that a format added to the table is missed in none.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "models/ModelFormat.h"

namespace trimensa {
namespace {

std::string SourceFile(const std::string& path) {
    std::ifstream in(std::string(TRIMENSA_TESTS_DIR) + "/../" + path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every run of blanks and line ends as one blank.
std::string OneLine(const std::string& text) {
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The first group of the first match of `pattern` in `text`, or "" when none.
std::string Found(const std::string& text, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
}

// Every ending of every format, in the table's order.
std::vector<std::string> AllEndings() {
    std::vector<std::string> endings;
    for (const ModelFormat& format : ModelFormats()) {
        std::istringstream words{std::string(format.endings)};
        for (std::string ending; words >> ending;)
            endings.push_back(ending);
    }
    return endings;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& before,
                   const std::string& between) {
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : between) + before + part;
    return joined;
}

TEST(FormatLists, TheCompletionAndThePageChooseTheTablesEndings) {
    const std::vector<std::string> endings = AllEndings();
    EXPECT_EQ(Found(SourceFile("desktop/trimensa.bash"), "local models='([^']*)'"),
              Joined(endings, "", "|"));
    EXPECT_EQ(Found(SourceFile("frontends/web/page/index.html"),
                    "id=\"open-input\"[^>]*accept=\"([^\"]*)\""),
              ".fig," + Joined(endings, ".", ","));
}

// The page's readers of its own (the loaders of three, for a format the asset library reads) name
// formats of the table, by its endings and names, and have a case for each.
TEST(FormatLists, ThePageReadersNameFormatsOfTheTable) {
    const std::string script = SourceFile("frontends/web/page/trimensa-readers.js");
    const std::string names = Found(script, "const NAMES = \\{([^}]*)\\}");
    std::set<std::pair<std::string, std::string>> listed;
    const std::regex pair("\"?([a-z0-9]+)\"?\\s*:\\s*\"([^\"]+)\"");
    for (std::sregex_iterator it(names.begin(), names.end(), pair), end; it != end; ++it)
        listed.emplace((*it)[1].str(), (*it)[2].str());
    std::set<std::string> cases;
    const std::regex caseLabel("case \"([a-z0-9]+)\":");
    for (std::sregex_iterator it(script.begin(), script.end(), caseLabel), end; it != end; ++it)
        cases.insert((*it)[1].str());
    std::set<std::pair<std::string, std::string>> table;
    for (const ModelFormat& format : ModelFormats())
        table.emplace(std::string(FirstEnding(format)), std::string(format.name));
    std::set<std::string> endings;
    for (const auto& [ending, name] : listed) {
        EXPECT_TRUE(table.contains({ending, name})) << ending << ": " << name;
        endings.insert(ending);
    }
    EXPECT_EQ(cases, endings);
}

TEST(FormatLists, TheDescriptionsNameEveryFormat) {
    const std::string names = "(" + ModelFormatNames() + ")";
    // The package's description is made of string pieces, one a line.
    const std::string cmake =
        std::regex_replace(SourceFile("CMakeLists.txt"), std::regex("\\\\n\"\\s*\""), " ");
    EXPECT_EQ(Found(cmake, "imports models made elsewhere (\\([^)]*\\))"), names);
    EXPECT_EQ(Found(OneLine(SourceFile("desktop/org.trimensa.Trimensa.metainfo.xml")),
                    "imports models made elsewhere (\\([^)]*\\))"),
              names);
    EXPECT_EQ(
        Found(OneLine(SourceFile("README.md")), "`trimensa import` reads a model (\\([^)]*\\))"),
        names);
    EXPECT_EQ(Found(OneLine(SourceFile("doc/models-and-pictures.md")),
                    "is not a model in a format read here (\\([^)]*\\))"),
              names);
    // The manual's import names each format in its prose, or its ending.
    const std::string manual = SourceFile("doc/trimensa.1");
    const std::string import = Found(manual,
                                     "\\\\fBimport\\\\fR \\\\fIMODEL FIGURE.FIG\\\\fR\\n"
                                     "([\\s\\S]*?)\\n\\.IP");
    ASSERT_FALSE(import.empty());
    for (const ModelFormat& format : ModelFormats()) {
        const std::string name = "\\b" + std::string(format.name) + "\\b";
        const std::string ending = "\\\\fB\\." + std::string(FirstEnding(format)) + "\\\\fR";
        EXPECT_TRUE(std::regex_search(import, std::regex(name + "|" + ending))) << format.name;
    }
}

}  // namespace
}  // namespace trimensa
