// Save and Load end to end: the prompts and their colours, the names formed from what was typed,
// the refusal of an extension, the failed open, the files that are no figure, and a save that
// fails while writing.
#include <gtest/gtest.h>

#include <algorithm>

#include "files/FigureFileName.h"
#include "pictures/png/PngFile.h"
#include "tests/figure/FigureKeys.h"
#include "tests/support/FaultyFileSystem.h"

namespace trimensa::testing {
namespace {

// The 57 bytes a save writes for two points joined by one line: the point count, the line count,
// three coordinates per point, two endpoints per line, then the end byte 1A. A positive number has
// a space before it where a negative one has its minus.
const std::string example57 =
    " 2 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 10 \r\n-5.5 \r\n 2.25 \r\n 1 \r\n 2 \r\n\x1A";
const std::string emptyFigure = " 0 \r\n 0 \r\n\x1A";
const std::string exampleKeys = CreateKeys({{"0", "0", "0"}, {"10", "-5.5", "2.25"}}, {{"1", "2"}});
// Saving the figure these keys make gives exactly emptyFigure, so tests that care only about names
// and messages can use it.
const std::string emptyFigureKeys = CreateKeys({});

// The option's digit with the Enter the menu asks for, then the name.
std::string Save(std::string_view typed) {
    // Typed ends the name with its own Enter, so the script stops on whatever message follows; a
    // caller that goes on adds one more {ENTER} to leave that message.
    return "5{ENTER}" + Typed(typed);
}
std::string Load(std::string_view typed) {
    return "6{ENTER}" + Typed(typed);
}

// Only the drives in the map get a folder. The tests set the other options, such as the data
// folder or a faulty file system, on the result before they run it.
ScriptOptions OnDrives(std::map<char, std::filesystem::path> drives) {
    ScriptOptions options;
    options.drives = std::move(drives);
    return options;
}

// The drive prefix counts among the eight characters. "B:HOUSEPLAN" has eleven: saving drops "B:H"
// and so loses the drive, while loading keeps "B:" and just six letters of the name. A name of
// eight or fewer gives the same file both ways, and an empty one leaves the bare extension.
TEST(FigureFileName, KeepsTheLastEightToSaveAndTheFirstEightToLoad) {
    const struct {
        const char* typed;
        const char* save;
        const char* load;
    } cases[] = {
        {"CUBE", "CUBE.FIG", "CUBE.FIG"},
        {"HOUSEPLAN2", "USEPLAN2.FIG", "HOUSEPLA.FIG"},
        {"B:HOUSE", "B:HOUSE.FIG", "B:HOUSE.FIG"},
        {"B:HOUSEPLAN", "OUSEPLAN.FIG", "B:HOUSEP.FIG"},
        {"", ".FIG", ".FIG"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveFileName(c.typed), c.save) << c.typed;
        EXPECT_EQ(LoadFileName(c.typed), c.load) << c.typed;
    }
}

TEST(SaveFigure, WritesTheTypedFigureAndSaysSo) {
    ScratchFolder driveC;
    const ScriptResult run =
        RunScript(exampleKeys + "5CUBE{SNAP asked}{ENTER}{SNAP saved}{ENTER}{SNAP menu}",
                  OnDrives({{'C', driveC.path()}}));
    const Snapshot& asked = run.snap("asked");
    EXPECT_EQ(Trimmed(asked, 1), "ENTER NAME OF FILE TO CALL THIS SHAPE: CUBE");
    // The prompt with its trailing space fills 39 cells in colour 4, and the four typed letters
    // after it are in colour e.
    EXPECT_EQ(Colours(asked, 1, 1, 43), std::string(39, '4') + "eeee");
    EXPECT_EQ(Trimmed(asked, 2), "");

    const Snapshot& saved = run.snap("saved");
    EXPECT_EQ(Trimmed(saved, 1), "FILE SAVED......");
    EXPECT_EQ(Trimmed(saved, 2), "");
    EXPECT_EQ(Trimmed(saved, 3), "");
    EXPECT_EQ(Trimmed(saved, 4), "PRESS ENTER TO CONTINUE.");
    EXPECT_EQ(Colours(saved, 1, 1, 16), std::string(16, '7'));
    EXPECT_EQ(Colours(saved, 4, 1, 24), std::string(24, '7'));
    EXPECT_EQ(saved.cursorRow, 4);
    // The message is 24 characters long, so the cursor waits in the cell right after it.
    EXPECT_EQ(saved.cursorColumn, 25);
    EXPECT_EQ(saved.filesOpen, 0);

    EXPECT_EQ(Trimmed(run.snap("menu"), 1), "                     TRIMENSA  by Quintaro");
    EXPECT_EQ(driveC.read("CUBE.FIG"), example57);
    // The exact set of names also shows that the save left no temporary file beside the figure.
    EXPECT_EQ(driveC.names(), std::set<std::string>{"CUBE.FIG"});
}

TEST(LoadFigure, ReadsTheFigureAndMakesItPresent) {
    ScratchFolder driveC;
    driveC.write("CUBE.FIG", example57);
    // From the main menu 2 and then 1 list the points; Enter goes back one step, where 2 lists the
    // lines.
    const ScriptResult run = RunScript(
        "6CUBE{SNAP asked}{ENTER}{SNAP loaded}{ENTER}{SNAP menu}"
        "21{SNAP points}{ENTER}2{SNAP lines}{ENTER}",
        OnDrives({{'C', driveC.path()}}));
    const Snapshot& asked = run.snap("asked");
    EXPECT_EQ(Trimmed(asked, 1), "ENTER NAME OF FILE TO LOAD :CUBE");
    // Unlike in the save prompt, the typed name has the same colour as the prompt: 28 cells of
    // prompt and 4 of name.
    EXPECT_EQ(Colours(asked, 1, 1, 32), std::string(32, '4'));

    const Snapshot& loaded = run.snap("loaded");
    EXPECT_EQ(Trimmed(loaded, 1), "FILE LOADED....");
    EXPECT_EQ(Trimmed(loaded, 2), "");
    EXPECT_EQ(Trimmed(loaded, 3), "");
    EXPECT_EQ(Trimmed(loaded, 4), "PRESS ENTER TO CONTINUE:");
    EXPECT_EQ(Colours(loaded, 4, 1, 24), std::string(24, '7'));
    EXPECT_EQ(loaded.cursorRow, 4);
    EXPECT_EQ(loaded.cursorColumn, 25);
    EXPECT_EQ(loaded.filesOpen, 0);

    // Edit, view and save are now offered.
    const Snapshot& menu = run.snap("menu");
    // Colour 7 marks an option that can be chosen; the same three cells are 8 while there is no
    // figure, as the test of refused files checks.
    EXPECT_EQ(menu.colourAt(10, 8), '7');
    EXPECT_EQ(menu.colourAt(12, 8), '7');
    EXPECT_EQ(menu.colourAt(8, 41), '7');

    // The first entry of a listing stands in row 4, so point 2 is in row 5.
    EXPECT_EQ(Trimmed(run.snap("points"), 5), "    ║   2 │     10 │   -5.5 │   2.25 ║");
    EXPECT_EQ(Trimmed(run.snap("lines"), 4), "    ║   1 │   1 │   2 ║");
}

// Drives B and C are both empty and the data folder alone holds CUBE.FIG, so the first load can
// succeed only by falling back to it, and the second, which names drive B, must not.
TEST(LoadFigure, FindsTheInstalledSamplesWhenTheCurrentDriveHasNone) {
    ScratchFolder driveC, data, driveB;
    data.write("CUBE.FIG", example57);
    ScriptOptions options = OnDrives({{'C', driveC.path()}, {'B', driveB.path()}});
    options.dataFolder = data.path();
    const ScriptResult run =
        RunScript("6CUBE{ENTER}{SNAP loaded}{ENTER}6B:CUBE{ENTER}{SNAP other}", options);
    EXPECT_EQ(Trimmed(run.snap("loaded"), 1), "FILE LOADED....");
    // A name on another drive is looked for there only.
    EXPECT_EQ(Trimmed(run.snap("other"), 5), "FILE NOT FOUND.");
}

// The name the save writes and the load reads, by drive, for the names typed.
TEST(SaveLoad, FormsTheFileNameFromEightTypedCharacters) {
    // "B:HOUSEPLAN" is the case to watch: its save lands on drive C because the cut removes the
    // prefix, while its load still looks on drive B. "cube" shows that the typed letters are made
    // capitals.
    const struct {
        const char* typed;
        char saveDrive;
        const char* saveFile;
        char loadDrive;
        const char* loadFile;
    } cases[] = {
        {"HOUSEPLAN2", 'C', "USEPLAN2.FIG", 'C', "HOUSEPLA.FIG"},
        {"B:HOUSE", 'B', "HOUSE.FIG", 'B', "HOUSE.FIG"},
        {"B:HOUSEPLAN", 'C', "OUSEPLAN.FIG", 'B', "HOUSEP.FIG"},
        {"cube", 'C', "CUBE.FIG", 'C', "CUBE.FIG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScratchFolder driveB, driveC;
        const ScriptOptions options = OnDrives({{'B', driveB.path()}, {'C', driveC.path()}});
        // The return type is spelled out because a plain auto would return the folder by value
        // instead of referring to driveB or driveC.
        auto folder = [&](char drive) -> const ScratchFolder& {
            return drive == 'B' ? driveB : driveC;
        };

        RunScript(emptyFigureKeys + Save(c.typed), options);
        EXPECT_EQ(folder(c.saveDrive).read(c.saveFile), emptyFigure);
        // One file over both drives together: the save went to the expected place and nowhere
        // else.
        EXPECT_EQ(driveB.names().size() + driveC.names().size(), 1u);

        // The load gets a file of its own under the name it should form, since for the two long
        // names the saved file has a different name and would not be found.
        folder(c.loadDrive).write(c.loadFile, example57);
        const ScriptResult run = RunScript(Load(c.typed) + "{SNAP loaded}", options);
        EXPECT_EQ(Trimmed(run.snap("loaded"), 1), "FILE LOADED....");
    }
}

TEST(SaveFigure, RefusesANameWithAPointAndAsksAgain) {
    ScratchFolder driveC;
    // The last "CUBE" is typed without choosing option 5 again, so it reaches a file only if the
    // refusal leads back to the name prompt and not to the menu.
    const ScriptResult run = RunScript(
        emptyFigureKeys + Save("CUBE.FIG") + "{SNAP refused}{ENTER}{SNAP again}" + Typed("CUBE"),
        OnDrives({{'C', driveC.path()}}));
    const Snapshot& refused = run.snap("refused");
    EXPECT_EQ(Trimmed(refused, 1), "ENTER NAME OF FILE TO CALL THIS SHAPE: CUBE.FIG");
    EXPECT_EQ(Trimmed(refused, 2), "");
    EXPECT_EQ(Trimmed(refused, 3), "");
    EXPECT_EQ(Trimmed(refused, 4), "ERROR----DON'T ADD ANY EXTENSIONS TO FILE.");
    EXPECT_EQ(Trimmed(refused, 5), "");
    EXPECT_EQ(Trimmed(refused, 6), "");
    EXPECT_EQ(Trimmed(refused, 7), "PRESS ENTER TO CONTINUE:?");
    EXPECT_EQ(refused.cursorRow, 7);
    // The message takes 24 cells, the question mark is in column 25 and a space follows it, which
    // puts the cursor in column 27.
    EXPECT_EQ(refused.cursorColumn, 27);
    EXPECT_EQ(Colours(refused, 4, 1, 42), std::string(42, 'e'));
    EXPECT_EQ(Colours(refused, 7, 1, 25), std::string(25, 'e'));

    const Snapshot& again = run.snap("again");
    EXPECT_EQ(Trimmed(again, 1), "ENTER NAME OF FILE TO CALL THIS SHAPE:");
    EXPECT_EQ(Trimmed(again, 4), "");
    EXPECT_EQ(driveC.read("CUBE.FIG"), emptyFigure);
    // The refused answer left no file of its own behind.
    EXPECT_EQ(driveC.names(), std::set<std::string>{"CUBE.FIG"});
}

// The load's refusal differs from the save's in small ways that are checked here: "EXTENSION" in
// the singular, a full stop in place of the question mark, so the cursor is in column 25, and
// colour 4 in place of e.
TEST(LoadFigure, RefusesANameWithAPointAndAsksAgain) {
    ScratchFolder driveC;
    driveC.write("CUBE.FIG", example57);
    const ScriptResult run = RunScript(
        Load("CUBE.FIG") + "{SNAP refused}{ENTER}{SNAP again}" + Typed("CUBE") + "{SNAP loaded}",
        OnDrives({{'C', driveC.path()}}));
    const Snapshot& refused = run.snap("refused");
    EXPECT_EQ(Trimmed(refused, 1), "ENTER NAME OF FILE TO LOAD :CUBE.FIG");
    EXPECT_EQ(Trimmed(refused, 4), "ERROR----DON'T ADD ANY EXTENSION TO FILE.");
    EXPECT_EQ(Trimmed(refused, 7), "PRESS ENTER TO CONTINUE.");
    EXPECT_EQ(refused.cursorRow, 7);
    EXPECT_EQ(refused.cursorColumn, 25);
    EXPECT_EQ(Colours(refused, 4, 1, 41), std::string(41, '4'));
    EXPECT_EQ(Colours(refused, 7, 1, 24), std::string(24, '4'));
    EXPECT_EQ(Trimmed(run.snap("again"), 1), "ENTER NAME OF FILE TO LOAD :");
    EXPECT_EQ(Trimmed(run.snap("loaded"), 1), "FILE LOADED....");
}

// Every failed open, whatever its cause, is "FILE NOT FOUND." and the main menu; the figure in
// memory stays as it was and nothing is written.
TEST(SaveLoad, AFailedOpenSaysFileNotFoundAndKeepsTheFigure) {
    // Both path names are exactly eight characters long, so the cut to eight leaves them whole and
    // their slashes reach the open. Drives D and E are not in the options' map, and an empty name
    // becomes ".FIG".
    const struct {
        const char* what;
        std::string keys;
    } cases[] = {
        {"loadingAMissingFile", Load("NOPE")},
        {"loadingAnEmptyName", Load("")},
        {"loadingFromADriveWithoutDisk", Load("D:CUBE")},
        {"loadingFromNoSuchDrive", Load("E:CUBE")},
        {"savingAnEmptyName", Save("")},
        {"savingToAWriteProtectedDisk", Save("A:NEW")},
        {"savingToADriveWithoutDisk", Save("D:NEW")},
        {"savingAPath", Save("/TMP/NEW")},
        {"savingABackslashPath", Save("\\TMP\\NEW")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder driveA, driveC;
        driveC.write("CUBE.FIG", example57);
        ScriptOptions options = OnDrives({{'A', driveA.path()}, {'C', driveC.path()}});
        options.writeProtected = {'A'};
        // CUBE is loaded first so that there is a figure to lose. Saving it as KEPT after the
        // failure and comparing the bytes proves that it is unchanged.
        const ScriptResult run =
            RunScript(Load("CUBE") + "{ENTER}" + c.keys + "{SNAP failed}{ENTER}{SNAP menu}" +
                          Save("KEPT") + "{ENTER}",
                      options);
        const Snapshot& failed = run.snap("failed");
        EXPECT_EQ(Trimmed(failed, 2), "");
        EXPECT_EQ(Trimmed(failed, 3), "");
        EXPECT_EQ(Trimmed(failed, 4), "ERROR -- (PROBALBLE CAUSE)...");
        EXPECT_EQ(Trimmed(failed, 5), "FILE NOT FOUND.");
        EXPECT_EQ(Trimmed(failed, 6), "");
        EXPECT_EQ(Trimmed(failed, 7), "PRESS ENTER TO CONTINUE:");
        EXPECT_EQ(Trimmed(failed, 8), "?");
        EXPECT_EQ(failed.filesOpen, 0);
        EXPECT_EQ(Trimmed(run.snap("menu"), 1), "                     TRIMENSA  by Quintaro");
        EXPECT_EQ(driveC.read("KEPT.FIG"), example57);
        EXPECT_EQ(driveC.names(), (std::set<std::string>{"CUBE.FIG", "KEPT.FIG"}));
        EXPECT_TRUE(driveA.names().empty());
    }
}

// A picture, as a file renamed to .FIG would hold it.
std::string PngFile() {
    ScreenImage image;
    image.width = 4;
    image.height = 2;
    // Eight pixels, to match the width of 4 times the height of 2.
    image.pixels.assign(8, Rgb{200, 10, 10});
    return PngBytes(image).value();
}

// A file that is no figure is refused while it is read, with the message of a failed open and
// its own second line: the main menu follows, and the figure in memory is the one loaded
// before it, listed as before (or, with none loaded, still none: edit, view and save stay grey).
TEST(LoadFigure, AFileThatIsNoFigureLeavesTheFigureInMemoryAndTheMenu) {
    // Files whose data ends too early get the first message; a count or an endpoint outside its
    // range gets the second.
    const std::string notAFigure = "FILE IS NOT A FIGURE.";
    const std::string tooLarge = "FILE IS NOT A FIGURE OR IS TOO LARGE.";
    const struct {
        const char* what;
        std::string bytes;
        // A reference to one of the two strings above, which must therefore be declared before the
        // table.
        const std::string& second;
    } cases[] = {
        {"anEmptyFile", "", notAFigure},
        {"aFileCutShort", example57.substr(0, 30), notAFigure},
        {"aThreeLineFile", " 2 \r\n 1 \r\n 0 \r\n\x1A", notAFigure},
        {"onlyTheEndByte", "\x1A", notAFigure},
        {"aPictureRenamed", PngFile(), notAFigure},
        {"tooManyPoints", "501\r\n0\r\n", tooLarge},
        {"aNegativeCount", "-1\r\n0\r\n", tooLarge},
        {"aFractionalCount", "2.5\r\n0\r\n1 2 3 4 5 6 7 8 9\r\n", tooLarge},
        {"anEndpointBeyond16Bits", "0\r\n1\r\n32768 1\r\n", tooLarge},
    };
    const std::string listPoints = "2{ENTER}1{SNAP listed}";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder driveC;
        driveC.write("CUBE.FIG", example57);
        driveC.write("BAD.FIG", c.bytes);
        const ScriptOptions options = OnDrives({{'C', driveC.path()}});
        // The listing without the bad load, to compare with the listing after it.
        const ScriptResult before = RunScript(Load("CUBE") + "{ENTER}" + listPoints, options);
        // The 4 after the listing goes back to the main menu, where the save can be chosen.
        const ScriptResult run =
            RunScript(Load("CUBE") + "{ENTER}" + Load("BAD") + "{SNAP refused}{ENTER}{SNAP menu}" +
                          listPoints + "{ENTER}4" + Save("KEPT") + "{ENTER}",
                      options);
        EXPECT_EQ(run.exitStatus, 0);
        const Snapshot& refused = run.snap("refused");
        EXPECT_EQ(Trimmed(refused, 1), "ENTER NAME OF FILE TO LOAD :BAD");
        EXPECT_EQ(Trimmed(refused, 2), "");
        EXPECT_EQ(Trimmed(refused, 3), "");
        EXPECT_EQ(Trimmed(refused, 4), "ERROR -- (PROBALBLE CAUSE)...");
        EXPECT_EQ(Trimmed(refused, 5), c.second);
        EXPECT_EQ(Trimmed(refused, 6), "");
        EXPECT_EQ(Trimmed(refused, 7), "PRESS ENTER TO CONTINUE:");
        EXPECT_EQ(Trimmed(refused, 8), "?");
        EXPECT_EQ(Colours(refused, 4, 1, 29), std::string(29, '4'));  // in the prompt's red
        EXPECT_EQ(refused.filesOpen, 0);
        EXPECT_EQ(Trimmed(run.snap("menu"), 1), "                     TRIMENSA  by Quintaro");
        EXPECT_EQ(run.snap("listed").text, before.snap("listed").text);
        EXPECT_EQ(driveC.read("KEPT.FIG"), example57);

        // A run that loads only the bad file: with no figure before it, the three options must
        // stay in the grey colour 8.
        const ScriptResult fresh = RunScript(Load("BAD") + "{ENTER}{SNAP menu}", options);
        const Snapshot& menu = fresh.snap("menu");
        EXPECT_EQ(menu.colourAt(10, 8), '8');
        EXPECT_EQ(menu.colourAt(12, 8), '8');
        EXPECT_EQ(menu.colourAt(8, 41), '8');
    }
}

TEST(SaveFigure, ReplacesAnOldFileWithoutAQuestion) {
    ScratchFolder driveC;
    // The old file's name is in small letters on the host. The save must find it as CUBE.FIG and
    // write to it under its own spelling, or a second file would appear beside it.
    driveC.write("cube.fig", example57);
    const ScriptResult run = RunScript(emptyFigureKeys + Save("CUBE") + "{SNAP saved}",
                                       OnDrives({{'C', driveC.path()}}));
    EXPECT_EQ(Trimmed(run.snap("saved"), 1), "FILE SAVED......");
    EXPECT_EQ(driveC.read("cube.fig"), emptyFigure);
    EXPECT_EQ(driveC.names(), std::set<std::string>{"cube.fig"});
}

// A disk that fills up while the figure is written: the failed-save message, the main menu, the
// figure still in memory, and the old file as it was, with no half-written file beside it.
TEST(SaveFigure, AFailureWhileWritingKeepsTheOldFile) {
    // The call numbers count two appends for each value: the third value begins at call 5, and the
    // ten values of the example take 20 calls, so the end byte is call 21.
    const struct {
        const char* what;
        FileOperation operation;
        int call;
        int failure;
    } cases[] = {
        {"diskFullAtTheThirdValue", FileOperation::append, 5, 61},
        {"diskFullAtTheEndByte", FileOperation::append, 21, 61},
        {"ioErrorWhenFinishing", FileOperation::finish, 1, 57},
        {"mediaErrorWhenReplacing", FileOperation::replace, 1, 72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder driveC;
        // The old file holds a different figure from the one being saved, so even a partly
        // replaced file would show.
        driveC.write("CUBE.FIG", emptyFigure);
        FaultyFileSystem files;
        // The fault is for that one call: the later save as KEPT goes through the same file layer
        // and has to succeed.
        files.failOn(c.operation, c.failure, c.call);
        ScriptOptions options = OnDrives({{'C', driveC.path()}});
        options.fileSystem = &files;
        const ScriptResult run =
            RunScript(exampleKeys + Save("CUBE") + "{SNAP failed}{ENTER}" + Save("KEPT"), options);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(Trimmed(run.snap("failed"), 4), "ERROR -- (PROBALBLE CAUSE)...");
        EXPECT_EQ(Trimmed(run.snap("failed"), 5), "FILE NOT FOUND.");
        EXPECT_EQ(run.snap("failed").filesOpen, 0);
        EXPECT_EQ(driveC.read("CUBE.FIG"), emptyFigure);
        EXPECT_EQ(driveC.read("KEPT.FIG"), example57);
        EXPECT_EQ(driveC.names(), (std::set<std::string>{"CUBE.FIG", "KEPT.FIG"}));
    }
}

// A name typed with a character beyond ASCII is saved under its UTF-8 spelling, never as a byte
// the host cannot show, and reads back, lists and is replaced under the same DOS name.
TEST(SaveLoad, ANameBeyondAsciiIsUtf8OnTheHostAndReadsBack) {
    ScratchFolder driveC;
    const ScriptOptions options = OnDrives({{'C', driveC.path()}});
    // Only the ASCII letters become capitals, so the two typed names differ in their last letter
    // and make two files, not one that replaces the other.
    const ScriptResult saved = RunScript(exampleKeys + Save("Caf\u00E9") + "{ENTER}" +
                                             Save("CAF\u00C9") + "{ENTER}7C{ENTER}{SNAP dir}",
                                         options);
    EXPECT_EQ(driveC.names(), (std::set<std::string>{"CAF\u00C9.FIG", "CAF\u00E9.FIG"}));
    EXPECT_EQ(driveC.read("CAF\u00C9.FIG"), example57);
    bool listed = false;
    for (const std::string& row : saved.snap("dir").text)
        listed |= row.find("CAF\u00C9    .FIG") != std::string::npos;
    EXPECT_TRUE(listed);
    const ScriptResult loaded = RunScript(Load("CAF\u00C9") + "{ENTER}21{SNAP points}", options);
    // Columns 12 to 19 hold the x coordinate: 0 for point 1 in row 4 and 10 for point 2 in row 5.
    EXPECT_EQ(loaded.snap("points").cells(4, 12, 19), "      0 ");
    EXPECT_EQ(loaded.snap("points").cells(5, 12, 19), "     10 ");
}

// A figure saved in one run and loaded in the next lists and draws the same.
TEST(SaveLoad, AFigureSavedInOneRunListsTheSameInTheNext) {
    ScratchFolder driveC;
    const ScriptOptions options = OnDrives({{'C', driveC.path()}});
    // After the two listings, 4 returns to the main menu, 3 opens the view and F1 leaves it.
    const std::string listings = "21{SNAP points}{ENTER}2{SNAP lines}{ENTER}43{SNAP view}{F1}";
    // The values include a negative, a fraction and a large power of ten, and the last line's
    // endpoints, 0 and -7, are numbers of no point; all must come back from the file as they were
    // typed.
    const ScriptResult first =
        RunScript(CreateKeys({{"1.5", "-2", "1e10"}, {"-123.25", "0", ".001"}, {"7", "8", "9"}},
                             {{"1", "2"}, {"2", "3"}, {"0", "-7"}}) +
                      Save("SHAPE") + "{ENTER}" + listings,
                  options);
    const ScriptResult second = RunScript(Load("SHAPE") + "{ENTER}" + listings, options);
    for (const char* snap : {"points", "lines"}) {
        EXPECT_EQ(second.snap(snap).text, first.snap(snap).text) << snap;
        EXPECT_EQ(second.snap(snap).fg, first.snap(snap).fg) << snap;
    }
    EXPECT_EQ(second.snap("view").mode, "graphics");
    const auto& pixels = first.snap("view").pixels;
    // Two blank views would also be equal, so first make sure that something was drawn.
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const std::string& row) {
        return row.find('1') != std::string::npos;
    }));
    EXPECT_EQ(second.snap("view").pixels, first.snap("view").pixels);
}

}  // namespace
}  // namespace trimensa::testing
