/*
 * Turns the arguments after the program name into a CommandLine and composes the usage text.
 * ParseCommandLine goes through the arguments once from left to right, filling the result and
 * noting which drives have a folder; checks that depend on several options, and drive C's default,
 * wait until the loop has ended. A mistake leaves as a CommandLineMistake, which RunApp turns into
 * a message and an exit status. UsageText joins fixed lines with lines wrapped by UsageLines,
 * whose words come partly from the tables of front ends and model formats, so that --help follows
 * those tables.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "app/FrontEndModules.h"
#include "app/Subcommands.h"
#include "models/ModelFormat.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"

namespace trimensa {
namespace {

// The index of a drive letter in either case: "c" gives 2. Callers index four-element arrays with
// the result unchecked, so everything outside A to D has to be refused here, the empty string and
// "C:" included. `option` only names the culprit in the message.
int DriveIndex(const std::string& letter, const std::string& option) {
    if (letter.size() == 1) {
        const char c = AsciiUpper(letter[0]);
        if (c >= 'A' && c <= 'D')
            return c - 'A';
    }
    throw CommandLineMistake(option + ": the drive must be one of A, B, C or D, not '" + letter +
                             "'");
}

// The folder the program was started in; a CommandLineMistake when it is gone (deleted meanwhile).
std::filesystem::path WorkingFolder() {
    // The error_code overload keeps a failure from leaving as a filesystem_error, which RunApp
    // does not catch; it catches ExitError.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error)
        throw CommandLineMistake("the working folder cannot be found (" + error.message() +
                                 "): start in another folder or give --drive C=DIR");
    return folder;
}

// The names of the formats whose files have z up when they do not say: "STL, PLY, ...".
std::string ZUpFormatNames() {
    std::string names;
    for (const ModelFormat& format : ModelFormats()) {
        if (format.up == UpAxis::z)
            names += (names.empty() ? "" : ", ") + std::string(format.name);
    }
    return names;
}

// The values of --frontend: the front ends built as modules, then the key script, parted by
// `between` and `last`.
std::string FrontEndNames(const std::string& between, const std::string& last) {
    // With modules named sdl and term, "|" and "|" give "sdl|term|script" for the usage, and ", "
    // and " or " give "sdl, term or script" for the error message. With no modules it is "script"
    // alone, without a separator.
    std::string names;
    for (const ModuleFrontEnd& frontEnd : moduleFrontEnds)
        names += Concat({names.empty() ? "" : between, frontEnd.name});
    return Concat({names, names.empty() ? "" : last, "script"});
}

// An option and its description, the description's words wrapped from the 31st column to the
// 79th; on a line of its own when the option reaches that column.
std::string UsageLines(const std::string& option, const std::string& description) {
    // `column` counts the characters before the description, so its first word stands in the 31st
    // column. `used` below counts the characters on the current line, the indent included.
    constexpr std::size_t column = 30;
    constexpr std::size_t width = 79;
    const std::string indent(column, ' ');
    std::string usage = "  " + option;
    // An option that fills exactly 30 characters already goes on its own line, since no space
    // would be left before the description. "  --version" has 11 characters and gets 19 spaces.
    usage += usage.size() < column ? std::string(column - usage.size(), ' ') : "\n" + indent;
    std::size_t used = column;
    std::size_t start = 0;
    while (start < description.size()) {
        // find gives npos for the last word; min turns that into the end of the text, and start
        // then becomes size + 1, which ends the loop.
        const std::size_t end = std::min(description.find(' ', start), description.size());
        const std::string_view word = std::string_view(description).substr(start, end - start);
        // The 1 is the space before the word: at 70 used, a word of 8 letters ends at 79 and
        // stays, one of 9 wraps. `used > column` means that the line already has a word, so a word
        // too long for a whole line is written anyway instead of leaving an empty line before it.
        if (used > column && used + 1 + word.size() > width) {
            usage += "\n" + indent;
            used = column;
        } else if (used > column) {
            // The space is written only before a further word on the same line, so a wrapped line
            // does not end in one.
            usage += ' ';
            ++used;
        }
        usage += word;
        used += word.size();
        start = end + 1;
    }
    return usage + "\n";
}

// The lines of --frontend in the usage.
std::string FrontEndUsage() {
    std::string description;
    for (const ModuleFrontEnd& frontEnd : moduleFrontEnds)
        description += Concat({frontEnd.what, ", "});
    description += "or a key script";
    // Without modules there is no default to tell, as OpenInteractiveFrontEnd then has nothing to
    // try.
    if (!moduleFrontEnds.empty()) {
        description += " (default: the first that can run here: ";
        // The order named is the table's, the one in which OpenInteractiveFrontEnd tries the front
        // ends. The address finds the first entry, so the loop variable must stay a reference: a
        // copy would never compare equal to the table's first element.
        for (const ModuleFrontEnd& frontEnd : moduleFrontEnds)
            description +=
                Concat({&frontEnd == moduleFrontEnds.data() ? "" : ", else ", frontEnd.what});
        description += ")";
    }
    return UsageLines("--frontend " + FrontEndNames("|", "|"), description);
}

}  // namespace

// Stops at the first mistake. --help and --version only set a flag and the parse goes on, so a
// mistake elsewhere on the line is still reported instead of the help. Most options may be
// repeated, the last one holding; --drive for the same letter and a second figure are refused.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    // Which drives have been given a folder, by index (A is 0, C is 2). It catches a drive given
    // twice and, after the loop, tells whether C still needs its default.
    std::array<bool, 4> mapped{};
    std::vector<int> protectedDrives;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as the option's value and moves `i` onto it, so the loop does
        // not read it again as an option; call it once per option. `argument` was bound before the
        // move and still names the option in messages. The value is taken whatever it looks like,
        // which lets "--script -" mean standard input.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw CommandLineMistake(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            line.showHelp = true;
        } else if (argument == "--version") {
            line.showVersion = true;
        } else if (argument == "--script") {
            line.script = value();
            // --script chooses the front end too. Whichever of --script and --frontend comes last
            // decides: after "--script KEYS --frontend NAME" with a module's name, the script
            // stays in `line` but RunApp opens the module.
            line.frontEnd = FrontEndChoice::script;
        } else if (argument == "--dump") {
            line.dumpFolder = value();
        } else if (argument == "--mute") {
            line.frontEndOptions.mute = true;
        } else if (argument == "--stretch") {
            line.frontEndOptions.stretch = true;
        } else if (argument == "--graphics") {
            const std::string& name = value();
            if (name == "auto") {
                line.frontEndOptions.graphics = TerminalGraphics::automatic;
            } else if (name == "sixel") {
                line.frontEndOptions.graphics = TerminalGraphics::sixel;
            } else if (name == "kitty") {
                line.frontEndOptions.graphics = TerminalGraphics::kitty;
            } else if (name == "braille") {
                line.frontEndOptions.graphics = TerminalGraphics::braille;
            } else {
                throw CommandLineMistake("--graphics: unknown kind of picture '" + name +
                                         "' (auto, sixel, kitty or braille)");
            }
        } else if (argument == "--frontend") {
            const std::string& name = value();
            if (name == "script") {
                line.frontEnd = FrontEndChoice::script;
            } else if (std::any_of(
                           moduleFrontEnds.begin(), moduleFrontEnds.end(),
                           [&](const ModuleFrontEnd& known) { return name == known.name; })) {
                // Only the name is checked here. OpenInteractiveFrontEnd refuses a module whose
                // entry says that it is not built.
                line.frontEnd = FrontEndChoice::module;
                line.frontEndModule = name;
            } else {
                throw CommandLineMistake("--frontend: unknown front end '" + name + "' (" +
                                         FrontEndNames(", ", " or ") + ")");
            }
        } else if (argument == "--drive") {
            const std::string& mapping = value();
            // Split at the first '=', so a folder's own name may contain one: "C=a=b" is drive C
            // in "a=b". "C=" is refused here, "=DIR" by DriveIndex, which gets an empty letter.
            const auto equals = mapping.find('=');
            if (equals == std::string::npos || equals + 1 == mapping.size()) {
                throw CommandLineMistake("--drive: expected X=DIR, got '" + mapping + "'");
            }
            const int drive = DriveIndex(mapping.substr(0, equals), "--drive");
            // Compared by index, so "c=one" and "C=two" count as the same drive.
            if (mapped[drive])
                throw CommandLineMistake("--drive: drive " + mapping.substr(0, equals) +
                                         " given twice");
            const std::filesystem::path folder = mapping.substr(equals + 1);
            std::error_code error;
            // With the error_code overload, a folder that is missing or cannot be examined gives
            // false and ends in the message below instead of an exception.
            if (!std::filesystem::is_directory(folder, error)) {
                throw CommandLineMistake("--drive: '" + folder.string() + "' is not a folder");
            }
            // Stored as an absolute path. WorkingFolder, which throws when that folder is gone, is
            // called only for a relative one, so absolute mappings do not depend on it.
            line.drives.folders[drive] = folder.is_absolute() ? folder : WorkingFolder() / folder;
            mapped[drive] = true;
        } else if (argument == "--write-protect") {
            // The index is kept for later. The drive need not have a folder, and naming it twice
            // changes nothing.
            protectedDrives.push_back(DriveIndex(value(), "--write-protect"));
        } else if (IsSubcommand(argument)) {
            // RunApp hands a subcommand in first place to RunSubcommand, so one met here stands
            // after something else, as in "--mute render". Tested before the figure, or the word
            // would be taken as a file to load.
            throw CommandLineMistake("the subcommand '" + argument + "' must come first");
        } else if (!argument.empty() && argument[0] != '-') {
            // A bare word is the figure, and there can be one only. An empty argument and a lone
            // "-" do not get here; they end as unknown options.
            if (line.figure)
                throw CommandLineMistake("one FIGURE.FIG to load, not '" + *line.figure +
                                         "' and '" + argument + "'");
            line.figure = argument;
        } else {
            throw CommandLineMistake("unknown option '" + argument + "'");
        }
    }
    // Tested after the loop because --script may follow "--frontend script".
    if (line.frontEnd == FrontEndChoice::script && !line.script) {
        throw CommandLineMistake("--frontend script needs --script KEYS");
    }
    if (line.figure) {
        // Load reads from the current drive: the figure's own folder.
        std::filesystem::path folder = std::filesystem::path(*line.figure).parent_path();
        // A bare name such as CUBE.FIG has an empty parent path, which equivalent could not
        // resolve; "." stands for the working folder.
        if (folder.empty())
            folder = ".";
        std::error_code error;
        // equivalent compares the folders themselves, not their spelling, so a relative path or a
        // symbolic link to the same folder agrees with --drive C. If the figure's folder does not
        // exist, it gives false and the same message follows.
        if (mapped[2] && !std::filesystem::equivalent(folder, *line.drives.folders[2], error))
            throw CommandLineMistake("'" + *line.figure +
                                     "' is loaded from its own folder as drive C: leave out "
                                     "--drive C, or give the figure in that folder");
        // C becomes the figure's folder: figs/CUBE.FIG started in /home gives /home/figs. Setting
        // `mapped` keeps the default below from replacing it with the working folder.
        if (!mapped[2]) {
            line.drives.folders[2] = folder.is_absolute() ? folder : WorkingFolder() / folder;
            mapped[2] = true;
        }
    }
    // Left out for --help and --version, so that looking for the default folder cannot make them
    // fail when the working folder is gone.
    if (!mapped[2] && !line.showHelp && !line.showVersion)
        line.drives.folders[2] = WorkingFolder();
    for (int drive : protectedDrives)
        line.drives.writeProtected[drive] = true;
    return line;
}

// At most 79 columns; the descriptions in one column, the 31st.
std::string UsageText() {
    // Lines whose words depend on the tables go through FrontEndUsage or UsageLines; the rest are
    // wrapped by hand, so a changed description needs its line breaks and indent redone. Options
    // of a subcommand are indented by two more spaces, which for UsageLines have to be part of the
    // option's text.
    return "Usage: trimensa [OPTION]... [FIGURE.FIG]\n"
           "       trimensa import MODEL FIGURE.FIG [IMPORT OPTION]...\n"
           "       trimensa export FIGURE.FIG MODEL.obj [--force]\n"
           "       trimensa export FIGURE.FIG MODEL.stl|MODEL.3mf --struts D [OPTION]...\n"
           "       trimensa render FIGURE.FIG|MODEL PICTURE [RENDER OPTION]...\n"
           "       trimensa render --each FOLDER OUTDIR [-r] [-j N] [RENDER OPTION]...\n"
           "       trimensa measure FIGURE.FIG P Q [R] | --line N | --all\n"
           "A keyboard-driven editor and viewer for 3D wireframe figures. FIGURE.FIG is\n"
           "loaded at the start, from its folder as drive C, and shown in the view.\n"
           "\n" +
           FrontEndUsage() +
           "  --script KEYS               type the keys of the file KEYS ('-': standard\n"
           "                              input) and write snapshots of the screen\n"
           "  --dump DIR                  the folder of the snapshots (default: .)\n"
           "  --drive X=DIR               drive X (A to D) is the folder DIR; C is the\n"
           "                              current drive, the working folder unless given\n"
           "  --write-protect X           drive X refuses to be written to\n"
           "  --mute                      no sound\n"
           "  --stretch                   in the terminal, the view takes the terminal's\n"
           "                              shape instead of the screen's 4:3\n"
           "  --graphics auto|sixel|kitty|braille\n"
           "                              how the terminal shows the view: as pixels in\n"
           "                              its sixel or kitty pictures, or in braille\n"
           "                              dots (default: what the terminal answers it\n"
           "                              can show; braille under tmux or screen)\n"
           "  --help                      this text\n"
           "  --version                   the program's version\n"
           "\n"
           "Subcommands (no window or terminal needed):\n" +
           UsageLines("import MODEL FIGURE.FIG",
                      "a model (" + ModelFormatNames() +
                          ") as a figure of at most 500 points and 749 lines: upright, its front "
                          "to the eye, centred, 40 units across, simplified to fit") +
           "    --size N                  N units across instead (0.001 to 10000)\n"
           "    --keep-units              the model's own coordinates, not centred or\n"
           "                              sized\n" +
           UsageLines("  --up x|y|z|auto",
                      "the model's up axis (auto: as the file says, else z for " +
                          ZUpFormatNames() + " and y for the others); --z-up is --up z") +
           "    --flat-angle DEGREES      no line between two triangles whose planes\n"
           "                              meet at less (0 to 89; 1; 0 draws every edge)\n"
           "    --no-simplify             refuse a model too large instead of\n"
           "                              simplifying it\n"
           "    --force                   replace a FIGURE.FIG that holds no figure\n"
           "    e.g. trimensa import part.stl PART.FIG --up y --size 60\n"
           "         trimensa import mesh.obj MESH.FIG --keep-units --flat-angle 0\n"
           "         trimensa import scan.ply SCAN.FIG --no-simplify\n"
           "  export FIGURE.FIG MODEL.obj\n"
           "                              a figure file as an OBJ model of v and l\n"
           "                              statements\n"
           "    --force                   replace a MODEL.obj that has faces\n"
           "  export FIGURE.FIG MODEL.stl --struts D\n"
           "                              the figure to print (STL or .3mf): every line\n"
           "                              a cylinder D across, every point a line uses a\n"
           "                              sphere, each a closed shell\n"
           "    --node D2                 the spheres' diameter (1.5 x D)\n"
           "    --segments N              corners around a cylinder (3 to 256; 24)\n"
           "    --units mm --size S       in millimetres, the figure S mm across (D too)\n"
           "    --true-scale              in millimetres, a unit a millimetre\n"
           "    --force                   replace a MODEL that is no export of struts\n"
           "  render FIGURE.FIG PICTURE   the view of the figure (or of a model, imported\n"
           "                              as import does) as a PNG (320x200), an SVG or\n"
           "                              a GIF; -o (--output) PICTURE names it too\n"
           "    --rotate X|Y|Z:DEGREES    a turn as F3 gives it (X: D, Y: R, Z: CC);\n"
           "                              repeatable\n"
           "    --scale S                 the scale F2 reaches (1 to 20 in steps of 0.5;\n"
           "                              3)\n"
           "    --background N            the background colour F4 gives (0 to 15; 0)\n"
           "    --zoom K                  a PNG or GIF of 320K x 200K pixels (1 to 10)\n"
           "    -s, --size N|WxH          a PNG N pixels wide, or W x H with the view\n"
           "                              fitted and centred (for thumbnails, icons)\n"
           "    --no-legends              without the two key legends\n"
           "    --turntable N             N frames, each turned 360/N degrees more: an\n"
           "                              animated GIF or PNG, or an SVG\n"
           "    --axis x|y|z              the turntable's axis (y, the view's upright)\n"
           "    --fps F                   the turntable's frames a second (1 to 50; 12)\n"
           "    --format png|svg|gif      the kind of picture for '-' (png)\n"
           "    --units mm|in             a plot-ready SVG in real units: the lines\n"
           "                              joined and ordered for a pen, fitted to the\n"
           "                              page in its margins, one layer a colour\n"
           "    --page a4|a3|letter|WxH   its page (a4; WxH in the unit)\n"
           "    --margin M                its margins (10 mm)\n"
           "    --hidden-lines            for a model: leave out what its faces hide\n"
           "    --anaglyph                in depth for red/cyan glasses: the view's eye\n"
           "                              split in two, the left eye's lines red, the\n"
           "                              right's cyan, on black (PNG, GIF, turntables);\n"
           "                              an SVG is a plot for two pens on white paper\n"
           "    --eye-separation S        the eyes S units apart (above 0 to 50; 10)\n"
           "    --eye left|right          one eye's picture alone, white on black (PNG)\n"
           "    --up, --z-up, --keep-units, --flat-angle, --no-simplify\n"
           "                              for a model: as import takes them\n"
           "    --model-size N            for a model: import's --size, N units across\n"
           "  render --each FOLDER OUTDIR\n"
           "                              a PNG of every figure and model in FOLDER, as\n"
           "                              OUTDIR/NAME.png, with the options above; a file\n"
           "                              unchanged since its picture is passed over\n"
           "    -r, --recursive           the folders below FOLDER too\n"
           "    -j, --jobs N              N processes side by side (one a core)\n"
           "    --contact-sheet SHEET.png all the pictures in a grid, names under them\n"
           "    '-' as a file: standard input or output, in every subcommand\n"
           "    e.g. trimensa render CUBE.FIG spin.gif --turntable 36\n"
           "         trimensa render part.stl part.svg --hidden-lines --page a4\n"
           "         trimensa render part.stl part.png --up y --model-size 60\n"
           "         trimensa export CUBE.FIG - | trimensa render - cube.png\n"
           "  measure FIGURE.FIG P Q      the distance between points P and Q\n"
           "  measure FIGURE.FIG P Q R    the angle at Q between P and R, in degrees\n"
           "    --line N                  the length of line N\n"
           "    --all                     the box, the lines' total length, the shortest\n"
           "                              and longest line, points used by no line and\n"
           "                              lines used twice\n"
           "    --units mm --size S       in millimetres, the figure S mm across\n"
           "    --true-scale              in millimetres, a unit a millimetre\n"
           "    e.g. trimensa measure CUBE.FIG 1 7 --units mm --size 60\n"
           "\n"
           "Exit status: 0 when done, 1 after a break, an error report that ended the\n"
           "program, or input or output that a subcommand cannot use; 2 for a mistake on\n"
           "the command line.\n";
}

}  // namespace trimensa
