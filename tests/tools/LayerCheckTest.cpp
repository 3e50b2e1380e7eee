// The floors' check on a small tree of its own: each way of writing an include that reaches a
// floor not below is named with its file and line, and a tree that keeps to its floors passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/BinaryRun.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa::testing {
namespace {

// A `floor` line names a folder and then the floors it may include, so console may include none.
// `platform` names the floor that may use the platform's headers, and `beside` a folder that
// stands outside the order. The two front ends list only console, so neither may include the
// other.
constexpr const char* floorsFile =
    "# a comment\n"
    "floor console\n"
    "floor program console\n"
    "floor figure console program\n"
    "floor viewer console program\n"
    "floor frontends/sdl console\n"
    "platform frontends/sdl\n"
    "floor frontends/term console\n"
    "beside tests\n";

// The includes of a clean tree, in each form the check reads.
constexpr const char* cleanListing =
    "// figure's listing\n"
    "#include \"program/Program.h\"\n"
    "#include <console/Console.h>\n"
    "#include \"../program/Program.h\"\n"
    "#include \"./Listing.h\"\n"
    "#include \"Listing.h\"\n"
    "#  include <vector>\n"
    "#include \"generated/Fonts.h\"\n"
    "int Listing();\n";

// A complete clean tree in a scratch folder, with its floors file. A test overwrites one file and
// runs the check, so whatever is then reported comes from that file.
class Tree {
  public:
    Tree() {
        write("floors.txt", floorsFile);
        write("console/Console.h", "#pragma once\n#include <cstdint>\n");
        write("program/Program.h", "#pragma once\n#include \"console/Console.h\"\n");
        write("viewer/View.h", "#pragma once\n#include \"program/Program.h\"\n");
        write("figure/Listing.h", "#pragma once\n");
        // This listing includes "generated/Fonts.h", which the tree does not hold; the check is
        // expected to let it pass.
        write("figure/Listing.cpp", cleanListing);
        write("figure/sub/Deeper.cpp", "#include \"../../program/Program.h\"\n");
        // <SDL.h> is allowed here because the floors file names frontends/sdl as a platform floor.
        write("frontends/sdl/Window.cpp",
              "#include <SDL.h>\n#include \"../../console/Console.h\"\n#include \"Window.h\"\n");
        write("frontends/sdl/Window.h", "#pragma once\n");
        write("frontends/term/Keys.h", "#pragma once\n");
        // These includes bring no fault because tests stands beside the floors, while an include
        // of this file from a floor does.
        write("tests/support/Figures.h", "#include \"viewer/View.h\"\n#include <SDL.h>\n");
        // No line of the floors file names data, so this file serves the case of an include that
        // is on no floor.
        write("data/notes.h", "\n");
    }

    void write(const std::string& name, const std::string& bytes) const {
        // ScratchFolder::write opens the file without making folders, so a name such as
        // "figure/sub/Deeper.cpp" needs its parents made first.
        std::filesystem::create_directories((folder_.path() / name).parent_path());
        folder_.write(name, bytes);
    }

    Outcome check() const {
        const std::string root = folder_.path().string();
        // The quotes keep a path with blanks in it one argument.
        return RunCommand("'" TRIMENSA_LAYERCHECK "' '" + root + "' '" + root + "/floors.txt'");
    }

  private:
    ScratchFolder folder_;
};

TEST(LayerCheck, ATreeOnItsFloorsPasses) {
    // The temporary tree lasts until check has returned, and its folder is removed before the
    // outcome is looked at.
    const Outcome outcome = Tree().check();
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // The nine are the files on floors. Of the eleven sources written, tests/support/Figures.h and
    // data/notes.h are not counted.
    EXPECT_NE(outcome.output.find("the floors hold (9 files)"), std::string::npos)
        << outcome.output;
}

// The cases first vary the spelling of one forbidden include, from figure to viewer: brackets,
// relative paths, blanks, a comment, a continued line. The rest vary the target: other floors,
// folders on no floor, paths outside the tree, a macro and platform headers. A relative path is
// resolved from the including file's folder, so "../viewer/View.h" in figure/Listing.cpp is
// reported with (viewer/View.h) after it.
TEST(LayerCheck, EveryFormOfAnIncludeAgainstTheFloorsIsNamed) {
    const struct {
        const char* file;
        const char* source;  // planted after a first line, so the fault is on line 2
        // A part of the expected message, long enough to tell the kind of fault; it need not be
        // the whole line.
        const char* fault;
    } cases[] = {
        {"figure/Listing.cpp", "#include <viewer/View.h>\n",
         "figure/ includes <viewer/View.h> of viewer/, which is not below it (figure/ may "
         "include console/, program/)"},
        {"figure/Listing.cpp", "#include \"viewer/View.h\"\n", "\"viewer/View.h\" of viewer/"},
        {"figure/Listing.cpp", "#include \"../viewer/View.h\"\n",
         "\"../viewer/View.h\" (viewer/View.h) of viewer/"},
        {"figure/sub/Deeper.cpp", "#include \"../../viewer/View.h\"\n",
         "\"../../viewer/View.h\" (viewer/View.h) of viewer/"},
        {"figure/Listing.cpp", "#include \"./../viewer/View.h\"\n",
         "\"./../viewer/View.h\" (viewer/View.h) of viewer/"},
        {"figure/Listing.cpp", "#include \"figure/../viewer/View.h\"\n",
         "(viewer/View.h) of viewer/"},
        {"figure/Listing.cpp", "#include <figure/../viewer/View.h>\n",
         "(viewer/View.h) of viewer/"},
        {"figure/Listing.cpp", "#   include   \"viewer/View.h\"\n", "of viewer/"},
        {"figure/Listing.cpp", " \t# \tinclude<viewer/View.h>\n", "of viewer/"},
        {"figure/Listing.cpp", "#include /* the view */ \"viewer/View.h\"\n", "of viewer/"},
        {"figure/Listing.cpp", "#include \\\n  \"viewer/View.h\"\n", "of viewer/"},
        {"figure/Listing.cpp", "#include_next <viewer/View.h>\n", "of viewer/"},
        {"program/Program.h", "#include \"figure/Listing.h\"\n",
         "program/ includes \"figure/Listing.h\" of figure/, which is not below it"},
        {"console/Console.h", "#include \"../program/Program.h\"\n",
         "(program/Program.h) of program/, which is not below it (console/ may include none)"},
        {"frontends/sdl/Window.cpp", "#include \"frontends/term/Keys.h\"\n",
         "frontends/sdl/ includes \"frontends/term/Keys.h\" of frontends/term/"},
        {"frontends/sdl/Window.cpp", "#include \"../term/Keys.h\"\n",
         "(frontends/term/Keys.h) of frontends/term/"},
        {"figure/Listing.cpp", "#include \"tests/support/Figures.h\"\n",
         "figure/ includes \"tests/support/Figures.h\", which stands beside the top"},
        {"figure/Listing.cpp", "#include \"data/notes.h\"\n", "which is on no floor"},
        {"figure/Listing.cpp", "#include \"../../outside.h\"\n",
         "figure/ includes \"../../outside.h\", which is outside the source tree"},
        {"figure/Listing.cpp", "#include \"/usr/include/stdio.h\"\n", "by an absolute path"},
        {"figure/Listing.cpp", "#include VIEW_HEADER\n",
         "'#include VIEW_HEADER' names no file that can be checked"},
        {"viewer/View.h", "#include <SDL2/SDL.h>\n",
         "viewer/ includes the platform's header <SDL2/SDL.h>, which only a front end may"},
        {"frontends/term/Keys.h", "#include <emscripten.h>\n",
         "frontends/term/ includes the platform's header <emscripten.h>"},
    };
    for (const auto& planted : cases) {
        // A new tree for each case, so an earlier planted fault cannot add to the count.
        Tree tree;
        tree.write(planted.file, std::string("// planted\n") + planted.source);
        const Outcome outcome = tree.check();
        EXPECT_EQ(outcome.status, 1) << planted.source << outcome.output;
        const std::string fault = std::string(planted.file) + ":2: ";
        const auto at = outcome.output.find(fault);
        // An assertion, because `at` is where the next search starts. A failure here leaves the
        // test, and the remaining cases do not run.
        ASSERT_NE(at, std::string::npos) << planted.source << outcome.output;
        // Searching from `at` keeps text printed before the planted file's line from matching.
        EXPECT_NE(outcome.output.find(planted.fault, at), std::string::npos)
            << planted.source << outcome.output;
        // The total shows that the clean files around the planted one were not named as well.
        EXPECT_NE(outcome.output.find("1 include(s) against the floors"), std::string::npos)
            << planted.source << outcome.output;
    }
}

TEST(LayerCheck, AFloorsFileItCannotReadStopsIt) {
    Tree tree;
    tree.write("floors.txt", "storey figure\n");
    const Outcome outcome = tree.check();
    // Status 2 tells a floors file that cannot be used from status 1, which means includes against
    // the floors.
    EXPECT_EQ(outcome.status, 2) << outcome.output;
    EXPECT_NE(outcome.output.find("floors.txt:1: unknown kind 'storey'"), std::string::npos)
        << outcome.output;
}

}  // namespace
}  // namespace trimensa::testing
