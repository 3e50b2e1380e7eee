// The floors' check on a small tree of its own: each way of writing an include that reaches a
// floor not below, or a library's header outside the folders that may include it, is named with
// its file and line, and a tree that keeps to its floors passes. The build's own table is checked
// the same way, on the lines that would break its walls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/BinaryRun.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa::testing {
namespace {

// A floor line names a folder and then the folders it may include; a headers line names a library,
// the folders it is let into and, after the colon, its header patterns. console/png has no floor
// line and counts as part of console, so only the headers lines tell the two apart: png.h is let
// into console/png but refused in console/Console.h.
constexpr const char* floorsFile =
    "# a comment\n"
    "floor console\n"
    "floor program console\n"
    "floor figure console program\n"
    "floor viewer console program\n"
    "floor frontends/sdl console\n"
    "floor frontends/term console\n"
    "floor frontends/web console\n"
    "floor frontends/web/app console frontends/web\n"
    "beside tests\n"
    "headers SDL2 frontends/sdl : SDL.h SDL_*.h SDL2/*\n"
    "headers emscripten frontends/web frontends/web/app : emscripten.h emscripten/*\n"
    "headers libpng console/png : png.h\n"
    "headers zlib console/png frontends/term : zlib.h\n";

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

// A source tree on disk with its floors.txt at the root, on which the real checker is run. A test
// builds one, may overwrite a file in it with write, and then calls check, which judges what
// stands on the disk at that moment.
class Tree {
  public:
    explicit Tree(const std::string& floors) { write("floors.txt", floors); }

    // A sample tree that keeps to the floors of floorsFile.
    Tree() : Tree(floorsFile) {
        // Eleven of the files written here stand on floors, the number the passing test expects:
        // tests/ is beside the floors and data/ is on none, so neither is counted.
        write("console/Console.h", "#pragma once\n#include <cstdint>\n");
        write("program/Program.h", "#pragma once\n#include \"console/Console.h\"\n");
        write("viewer/View.h", "#pragma once\n#include \"program/Program.h\"\n");
        write("figure/Listing.h", "#pragma once\n");
        write("figure/Listing.cpp", cleanListing);
        // From figure/sub two steps up reach the root, so this is program/Program.h, which figure
        // may include; a subfolder without a floor line follows its parent's.
        write("figure/sub/Deeper.cpp", "#include \"../../program/Program.h\"\n");
        write("frontends/sdl/Window.cpp",
              "#include <SDL.h>\n#include \"../../console/Console.h\"\n#include \"Window.h\"\n"
              "#include <SDL_syswm.h>\n");
        write("frontends/sdl/Window.h", "#pragma once\n");
        write("frontends/term/Keys.h", "#pragma once\n#include \"zlib.h\"\n");
        write("console/png/Png.cpp", "#include <png.h>\n#include <zlib.h>\n");
        write("frontends/web/app/Main.cpp", "#include <emscripten/html5.h>\n");
        // tests is declared beside the floors, so these includes of viewer and SDL2 are no fault,
        // though figure, for one, may have neither.
        write("tests/support/Figures.h", "#include \"viewer/View.h\"\n#include <SDL.h>\n");
        // On no floor, and no fault until something includes it. generated/Fonts.h in the clean
        // listing is on no floor either, but no such file stands in the tree, and it passes.
        write("data/notes.h", "\n");
    }

    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((folder_.path() / name).parent_path());
        folder_.write(name, bytes);
    }

    // Runs the checker with the root and the table as its arguments and hands back exit status and
    // output together. The status tells three endings apart: 0 when the floors hold, 1 when an
    // include breaks them, 2 when the table cannot be used.
    Outcome check() const {
        const std::string root = folder_.path().string();
        // TRIMENSA_LAYERCHECK must be a string literal, as it is joined to its neighbours at
        // compile time; the single quotes keep a path with blanks in one argument.
        return RunCommand("'" TRIMENSA_LAYERCHECK "' '" + root + "' '" + root + "/floors.txt'");
    }

  private:
    ScratchFolder folder_;
};

TEST(LayerCheck, ATreeOnItsFloorsPasses) {
    const Outcome outcome = Tree().check();
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("the floors hold (11 files)"), std::string::npos)
        << outcome.output;
}

TEST(LayerCheck, EveryFormOfAnIncludeAgainstTheFloorsIsNamed) {
    const struct {
        const char* file;
        const char* source;  // planted after a first line, so the fault is on line 2
        // A piece of the message is enough here. Where the include is not written from the root,
        // the resolved path follows it in parentheses: "../viewer/View.h" is reported with
        // (viewer/View.h).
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
         "viewer/ includes <SDL2/SDL.h> of SDL2, which only frontends/sdl/ may include"},
        {"frontends/term/Keys.h", "#include <emscripten.h>\n",
         "frontends/term/ includes <emscripten.h> of emscripten, which only frontends/web/, "
         "frontends/web/app/ may include"},
        {"frontends/term/Keys.h", "#include <SDL_syswm.h>\n", "<SDL_syswm.h> of SDL2"},
        {"viewer/View.h", "#include \"png.h\"\n", "viewer/ includes \"png.h\" of libpng"},
        {"console/Console.h", "#include <png.h>\n",
         "console/ includes <png.h> of libpng, which only console/png/ may include"},
        {"viewer/View.h", "#include <zlib.h>\n",
         "<zlib.h> of zlib, which only console/png/, frontends/term/ may include"},
        {"figure/Listing.cpp", "#include <yaml.h>\n",
         "figure/ includes <yaml.h>, which is of no library the build declares"},
    };
    for (const auto& planted : cases) {
        // A new tree for each row keeps the faults from adding up, so the count checked below is 1
        // every time.
        Tree tree;
        tree.write(planted.file, std::string("// planted\n") + planted.source);
        const Outcome outcome = tree.check();
        EXPECT_EQ(outcome.status, 1) << planted.source << outcome.output;
        const std::string fault = std::string(planted.file) + ":2: ";
        const auto at = outcome.output.find(fault);
        ASSERT_NE(at, std::string::npos) << planted.source << outcome.output;
        // Searching from the place found ties the words to the reported file and line; the same
        // words before it do not count.
        EXPECT_NE(outcome.output.find(planted.fault, at), std::string::npos)
            << planted.source << outcome.output;
        // An include reported twice would raise this count, and so would a fault seen in one of
        // the untouched files.
        EXPECT_NE(outcome.output.find("1 include(s) against the floors"), std::string::npos)
            << planted.source << outcome.output;
    }
}

// The lines that would break the walls of the build's own table, each in a file of the floor it
// names: the importer's core including its readers or their libraries, and each library's header
// outside its floor.
TEST(LayerCheck, TheBuildsTableKeepsEachLibraryOnItsFloor) {
    // The table the build itself uses, not the sample above. Stopping when it gives no bytes names
    // its path once, in place of a failure in each row below.
    const std::string buildFloors = FileBytes(TRIMENSA_FLOORS_FILE);
    ASSERT_FALSE(buildFloors.empty()) << TRIMENSA_FLOORS_FILE;
    const struct {
        const char* file;
        const char* source;
        // Here the words must follow the file and line directly, so each begins with the including
        // floor. The rows for png.h and zlib.h stop at "which only", so the list of folders let in
        // can change without touching them.
        const char* fault;
    } cases[] = {
        {"models/ImportModel.cpp", "#include \"models/assimp/AssetReader.h\"\n",
         "models/ includes \"models/assimp/AssetReader.h\" of models/assimp/, which is not below "
         "it"},
        {"models/ImportModel.cpp", "#include \"models/meshopt/MeshoptSimplifier.h\"\n",
         "models/ includes \"models/meshopt/MeshoptSimplifier.h\" of models/meshopt/, which is "
         "not below it"},
        {"models/ImportModel.cpp", "#include <assimp/scene.h>\n",
         "models/ includes <assimp/scene.h> of assimp, which only models/assimp/ may include"},
        {"viewer/ViewDrawing.cpp", "#include <nlohmann/json.hpp>\n",
         "viewer/ includes <nlohmann/json.hpp> of nlohmann-json, which only models/ may include"},
        {"console/Console.cpp", "#include <term.h>\n",
         "console/ includes <term.h> of curses, which only frontends/term/ may include"},
        {"frontends/term/TermHost.cpp", "#include <SDL2/SDL.h>\n",
         "frontends/term/ includes <SDL2/SDL.h> of SDL2, which only frontends/sdl/ may include"},
        {"models/SimplifyModel.cpp", "#include <meshoptimizer.h>\n",
         "models/ includes <meshoptimizer.h> of meshoptimizer, which only models/meshopt/ may "
         "include"},
        {"viewer/ViewDrawing.cpp", "#include <png.h>\n",
         "viewer/ includes <png.h> of libpng, which only "},
        // A floor inside a library's folder is not let in with it, nor a sibling floor.
        {"models/assimp/AssimpModel.cpp", "#include <nlohmann/json.hpp>\n",
         "models/assimp/ includes <nlohmann/json.hpp> of nlohmann-json, which only models/ may "
         "include"},
        {"models/ImportModel.cpp", "#include \"models/zlib/ZlibInflate.h\"\n",
         "models/ includes \"models/zlib/ZlibInflate.h\" of models/zlib/, which is not below it"},
        {"models/FbxModel.cpp", "#include <zlib.h>\n",
         "models/ includes <zlib.h> of zlib, which only "},
        {"models/meshopt/MeshoptSimplifier.cpp", "#include <assimp/Importer.hpp>\n",
         "models/meshopt/ includes <assimp/Importer.hpp> of assimp, which only models/assimp/ "
         "may include"},
        // The program's logic talks to no system; it asks the console.
        {"figure/Listing.cpp", "#include <unistd.h>\n", "figure/ includes <unistd.h> of posix"},
        {"console/Console.cpp", "#include <sys/stat.h>\n",
         "console/ includes <sys/stat.h> of posix"},
        {"shell/Shell.cpp", "#include <dlfcn.h>\n", "shell/ includes <dlfcn.h> of dlfcn"},
    };
    for (const auto& planted : cases) {
        // This tree holds only the table and the planted file. The headers it names, such as
        // models/assimp/AssetReader.h, are not there, so the floor has to be told from the path
        // alone.
        Tree tree(buildFloors);
        tree.write(planted.file, std::string("// planted\n") + planted.source);
        const Outcome outcome = tree.check();
        EXPECT_EQ(outcome.status, 1) << planted.source << outcome.output;
        const std::string fault = std::string(planted.file) + ":2: " + planted.fault;
        EXPECT_NE(outcome.output.find(fault), std::string::npos)
            << planted.source << outcome.output;
    }
}

// A refused table must not pass for a check that found faults, hence 2 and not 1. The rows are a
// word that starts no known line, a headers line without the colon that parts folders from
// patterns, and a folder that no floor line covers.
TEST(LayerCheck, AFloorsFileItCannotReadStopsIt) {
    const struct {
        const char* floors;
        const char* fault;
    } cases[] = {
        {"storey figure\n", "floors.txt:1: unknown kind 'storey'"},
        {"floor console\nheaders zlib console zlib.h\n",
         "floors.txt:2: the headers of zlib need folders, ':' and patterns"},
        {"floor console\nheaders zlib pictures : zlib.h\n",
         "the headers of zlib are let into pictures/, which is on no floor"},
    };
    for (const auto& bad : cases) {
        Tree tree;
        // The sample's sources stay as they are and break no floor, so the ending can come only
        // from the table.
        tree.write("floors.txt", bad.floors);
        const Outcome outcome = tree.check();
        EXPECT_EQ(outcome.status, 2) << bad.floors << outcome.output;
        EXPECT_NE(outcome.output.find(bad.fault), std::string::npos)
            << bad.floors << outcome.output;
    }
}

}  // namespace
}  // namespace trimensa::testing
