// The files a user names on the command line, through the real binary: only a regular file is
// read or replaced, inputs are bounded, every refusal is one line with its status, and nothing
// the user did not name changes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <tuple>

#include "files/DataFolder.h"
#include "files/FigureFile.h"
#include "models/ModelFormat.h"
#include "models/assimp/AssetReader.h"
#include "tests/app/BinaryRun.h"
#include "tests/files/FigureFixture.h"
#include "tests/support/ScriptRun.h"
#include "text/ExitError.h"

namespace trimensa::testing {
namespace {

// Three corners and one face, a small valid model for import.
const char* const triangleObj = "v 0 0 0\nv 10 0 0\nv 0 10 0\nf 1 2 3\n";

// Counts line ends, so a last line without one is not counted.
int Lines(const std::string& output) {
    return static_cast<int>(std::count(output.begin(), output.end(), '\n'));
}

// Binding is what creates the socket's entry in the folder, and closing the descriptor does not
// remove it. The function returns void because the ASSERT macros need that; a failed one leaves
// only this helper, not the calling test.
void MakeSocket(const std::filesystem::path& path) {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, to leave room for the terminating zero that strcpy writes into the fixed
    // array.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(listener);
}

// What stands at a path, so that a test can tell that it is still the same.
std::string Kind(const std::filesystem::path& path) {
    // lstat looks at the link itself, where stat would describe its target and hide that a link
    // had been replaced by a file.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return "absent";
    if (S_ISLNK(status.st_mode))
        return "link to " + std::filesystem::read_symlink(path).string();
    if (S_ISFIFO(status.st_mode))
        return "fifo";
    if (S_ISSOCK(status.st_mode))
        return "socket";
    if (S_ISCHR(status.st_mode))
        return "device";
    // The permission bits are part of the answer, so a changed mode shows up too. They print in
    // decimal: mode 0444 gives "file 292".
    if (S_ISREG(status.st_mode))
        return "file " + std::to_string(status.st_mode & 0777);
    return "other";
}

// For each writing subcommand, sets up outputs of the refused kinds, notes what stands at each,
// runs the binary on them one by one and checks status, message and line count, then that the
// folder and the old contents are unchanged.
TEST(CommandLineFiles, AnOutputThatIsNoRegularFileOrMayNotBeWrittenIsRefusedAndLeftAsItWas) {
    ScratchFolder folder;
    folder.write("tri.obj", triangleObj);
    folder.write("TRI.FIG", FigureFileBytes(MakeFigure({{0, 0, 0}, {1, 1, 1}}, {{1, 2}})));
    // Each subcommand with an output of the kind it writes.
    const std::pair<std::string, std::string> commands[] = {
        {"export TRI.FIG ", ".obj"}, {"import tri.obj ", ".FIG"}, {"render TRI.FIG -o ", ".png"}};
    for (const auto& [command, ending] : commands) {
        // What an earlier run of each wrote (import replaces only a figure file).
        const std::string old =
            ending == ".FIG" ? FigureFileBytes(MakeFigure({{0, 0, 0}}, {})) : "old";
        folder.write("target" + ending, old);
        // Points at an existing file with known contents, so writing through the link would show
        // in the target check at the end.
        std::filesystem::create_symlink("target" + ending, folder.path() / ("link" + ending));
        // Its target does not exist; a program that followed the link would create it, which the
        // check for "gone" catches.
        std::filesystem::create_symlink("gone" + ending, folder.path() / ("dangling" + ending));
        // Opening a pipe for writing normally waits for a reader, and there is none here, so a
        // program that opened it that way would hang instead of refusing.
        ASSERT_EQ(::mkfifo((folder.path() / ("pipe" + ending)).c_str(), 0644), 0);
        MakeSocket(folder.path() / ("socket" + ending));
        folder.write("readonly" + ending, old);
        ASSERT_EQ(::chmod((folder.path() / ("readonly" + ending)).c_str(), 0444), 0);
        // The names lack their ending, which is added at each use. The last two messages carry the
        // system's reason, one for a read-only file and one for a folder that does not exist.
        std::vector<std::pair<std::string, std::string>> outputs = {
            {"link", "is a symbolic link"},
            {"dangling", "is a symbolic link"},
            {"pipe", "is not a regular file"},
            {"socket", "is not a regular file"},
            {"readonly", "cannot write 'readonly" + ending + "': Permission denied"},
            {"nowhere/out", "cannot write 'nowhere/out" + ending + "': No such file or directory"},
        };
        // Making a device node needs privileges, so this case is added only when the test runs as
        // root.
        if (::geteuid() == 0) {
            // A device of its own, with the numbers of the null device, inside the scratch folder.
            ASSERT_EQ(::mknod((folder.path() / ("device" + ending)).c_str(), S_IFCHR | 0666,
                              makedev(1, 3)),
                      0);
            outputs.emplace_back("device", "is not a regular file");
        }
        // Taken before the first run, so that damage done by any of the runs is noticed.
        std::map<std::string, std::string> before;
        for (const auto& [name, message] : outputs)
            before[name] = Kind(folder.path() / (name + ending));
        // Compared again after all runs, which also catches a temporary file left behind by a
        // refused write.
        const std::set<std::string> namesBefore = FolderNames(folder.path());

        for (const auto& [name, message] : outputs) {
            const std::string arguments = command + name + ending;
            const Outcome outcome = RunBinary(arguments, folder.path());
            EXPECT_EQ(outcome.status, 1) << arguments << ": " << outcome.output;
            EXPECT_NE(outcome.output.find(message), std::string::npos)
                << arguments << ": " << outcome.output;
            // RunCommand joins standard error to the output, so this counts everything the program
            // printed.
            EXPECT_EQ(Lines(outcome.output), 1) << arguments << ": " << outcome.output;
            EXPECT_EQ(Kind(folder.path() / (name + ending)), before[name]) << arguments;
        }
        // Reached by the link case: the file behind the link must still hold its old bytes.
        EXPECT_EQ(folder.read("target" + ending), old);
        EXPECT_EQ(folder.read("readonly" + ending), old);
        EXPECT_FALSE(std::filesystem::exists(folder.path() / ("gone" + ending)));
        EXPECT_EQ(FolderNames(folder.path()), namesBefore);
    }
}

// A file of size `bytes` that takes no room on the disk.
void MakeSparse(const std::filesystem::path& path, std::size_t bytes) {
    // One byte is written to create the file; resize_file then extends it with a hole that reads
    // as zeros.
    std::ofstream(path, std::ios::binary).put('\n');
    std::filesystem::resize_file(path, bytes);
}

// Each large file is one byte over its limit, so the checks also pin the limit itself: 4 MiB is
// 4194304 bytes and HUGE.FIG has 4194305.
TEST(CommandLineFiles, AnInputThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    ScratchFolder folder;
    // Nothing ever writes to this pipe, so a plain blocking open for reading would wait for ever.
    ASSERT_EQ(::mkfifo((folder.path() / "pipe").c_str(), 0644), 0);
    MakeSparse(folder.path() / "huge.obj", 256 * 1024 * 1024 + 1);
    MakeSparse(folder.path() / "HUGE.FIG", 4 * 1024 * 1024 + 1);
    MakeSparse(folder.path() / "huge.keys", 16 * 1024 * 1024 + 1);
    // Arguments, expected status and expected words. The subcommands refuse with 1 and --script
    // with 2. The redirection in the last case works because RunBinary hands its line to a shell.
    std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"import pipe OUT.FIG", 1, "import: 'pipe' is not a regular file"},
        {"export pipe out.obj", 1, "export: 'pipe' is not a regular file"},
        {"render pipe -o out.png", 1, "render: 'pipe' is not a regular file"},
        {"--script pipe", 2, "--script: 'pipe' is not a regular file"},
        {"import huge.obj OUT.FIG", 1, "import: 'huge.obj' is larger than 256 MiB"},
        {"export HUGE.FIG out.obj", 1, "export: 'HUGE.FIG' is larger than 4 MiB"},
        {"render HUGE.FIG -o out.svg", 1, "render: 'HUGE.FIG' is larger than 4 MiB"},
        {"--script huge.keys", 2, "--script: 'huge.keys' is larger than 16 MiB"},
        {"--script - < huge.keys", 2, "--script: standard input holds more than 16 MiB"},
    };
    // Root can also make a character device, which stands for an input that is not a regular file
    // and has no size to compare with a limit.
    if (::geteuid() == 0) {
        ASSERT_EQ(::mknod((folder.path() / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
        cases.emplace_back("import zero OUT.FIG", 1, "import: 'zero' is not a regular file");
        cases.emplace_back("--script zero", 2, "--script: 'zero' is not a regular file");
    }
    for (const auto& [arguments, status, message] : cases) {
        const Outcome outcome = RunBinary(arguments, folder.path());
        EXPECT_EQ(outcome.status, status) << arguments << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(message), std::string::npos)
            << arguments << ": " << outcome.output;
        // A refusal with status 2 prints two lines, one with status 1 a single line.
        EXPECT_EQ(Lines(outcome.output), status == 2 ? 2 : 1)
            << arguments << ": " << outcome.output;
    }
    // An endless standard input is cut off at the limit, not read until memory runs out.
    const Outcome endless = RunShell("yes x | trimensa --script -", folder.path());
    // A shell pipeline takes the status of its last command, so this is the status of the binary
    // and not of yes, which is stopped when its reader goes away.
    EXPECT_EQ(endless.status, 2) << endless.output;
    EXPECT_NE(endless.output.find("standard input holds more than 16 MiB"), std::string::npos)
        << endless.output;
    // The four output names used in the cases above; a refused input must not leave even an empty
    // file.
    for (const char* made : {"OUT.FIG", "out.obj", "out.png", "out.svg"})
        EXPECT_FALSE(std::filesystem::exists(folder.path() / made)) << made;
}

// Memory that runs out is one line and status 1, never an abort (the sanitizers' own allocator
// does not take a data limit, so the test runs in the plain build).
TEST(CommandLineFiles, MemoryThatRunsOutIsOneLineAndStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more memory than the limit allows";
#endif
    if (::access("/usr/bin/prlimit", X_OK) != 0)
        GTEST_SKIP() << "needs prlimit";
    ScratchFolder folder;
    std::string model;
    for (int i = 0; i < 4; ++i)
        model += "v 1 2 3\n";
    // Ten bytes a line make a file of about 12 million bytes. That is well below the 256 MiB input
    // limit, so the size check does not refuse it and the import has to run into the memory limit.
    for (int i = 0; i < 1'200'000; ++i)
        model += "f 1 2 3 4\n";
    folder.write("many.obj", model);
    // A prefix for the command line: prlimit starts the program that follows it with at most 24
    // MiB of data.
    const std::string limit = "prlimit --data=" + std::to_string(24 * 1024 * 1024) + " ";
    // A control run: if the program could not even start under the limit, the failure below would
    // prove nothing about the import.
    const Outcome small = RunShell(limit + "trimensa --version", folder.path());
    ASSERT_EQ(small.status, 0) << "the program does not even start within the limit";

    const Outcome run = RunShell(limit + "trimensa import many.obj MANY.FIG", folder.path());
    EXPECT_EQ(run.status, 1) << run.output;
    // Compares the whole output, so neither a second line nor an abort message can slip through.
    EXPECT_EQ(run.output, "trimensa: out of memory\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "MANY.FIG"));
    // Without the limit the same model is a figure of four lines.
    EXPECT_EQ(RunBinary("import many.obj MANY.FIG", folder.path()).status, 0);
}

TEST(CommandLineFiles, AWorkingFolderDeletedBeforeTheStartIsOneLineAndStatusTwo) {
    ScratchFolder keys;
    // Kept in a second scratch folder and named by its full path, because the working folder of
    // the run is removed.
    keys.write("keys", "");
    // The shell enters the folder, removes it and only then starts the binary, which thus inherits
    // a working folder that no longer exists. Each call makes a new scratch folder.
    const auto runGone = [&](const std::string& arguments) {
        ScratchFolder folder;
        std::filesystem::create_directory(folder.path() / "gone");
        return RunShell("cd gone && rmdir ../gone && trimensa " + arguments, folder.path());
    };
    const Outcome run = runGone("--script '" + (keys.path() / "keys").string() + "'");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("the working folder cannot be found"), std::string::npos)
        << run.output;
    EXPECT_EQ(Lines(run.output), 2) << run.output;

    // Version and help need no working folder, so they must still succeed.
    const Outcome version = runGone("--version");
    EXPECT_EQ(version.status, 0) << version.output;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(version.output.rfind("trimensa ", 0), 0u) << version.output;

    const Outcome help = runGone("--help");
    EXPECT_EQ(help.status, 0) << help.output;
}

// Neither a script nor a file name can reach the user's terminal with control characters.
TEST(CommandLineFiles, ControlCharactersInMessagesAreShownEscaped) {
    ScratchFolder folder;
    // Escape, "]0;" and a final bell form the sequence that sets a terminal's window title;
    // printed raw it would take effect.
    folder.write("evil.keys", "{\x1b]0;owned\x07}");
    // Covers a script token, file names and a drive folder. The shell's printf makes the raw
    // bytes: \033 is escape, \302\233 is the UTF-8 form of the control character U+009B and \233
    // the same value as a lone byte. The accented letter in CAF\303\211 is printable and has to
    // come through unchanged.
    const struct {
        std::string arguments;
        std::string shown;
    } cases[] = {
        {"--script evil.keys", "unknown token {\\x1b]0;owned\\x07}"},
        {"import \"$(printf '\\033[2J').obj\" A.FIG", "cannot read '\\x1b[2J.obj'"},
        {"export \"$(printf '\\302\\23331m').FIG\" a.obj", "cannot read '\\xc2\\x9b31m.FIG'"},
        {"export \"$(printf '\\23331m').FIG\" a.obj", "cannot read '\\x9b31m.FIG'"},
        {"export \"CAF\303\211.FIG\" a.obj", "cannot read 'CAF\303\211.FIG'"},
        {"--drive \"C=$(printf '\\007')\"", "--drive: '\\x07' is not a folder"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunBinary(c.arguments, folder.path());
        EXPECT_NE(outcome.output.find(c.shown), std::string::npos)
            << c.arguments << ": " << outcome.output;
        // The cast matters where char is signed: the first byte of the accented letter, 0xC3,
        // would otherwise be negative and count as a control character.
        for (const char byte : outcome.output) {
            EXPECT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20)
                << c.arguments << ": byte " << static_cast<int>(byte);
        }
        EXPECT_EQ(outcome.output.find("\xc2\x9b"), std::string::npos) << c.arguments;
        EXPECT_EQ(outcome.output.find("\x9b"), std::string::npos) << c.arguments;
    }
}

// The snapshot folder's name in the one line of a snapshot that cannot be written.
TEST(CommandLineFiles, TheSnapshotFolderIsNamedEscaped) {
    ScratchFolder folder;
    folder.write("keys", "{SNAP view}");
    // Split in two because a hex escape takes every hex digit that follows: joined, the 2 would
    // become part of \x9b.
    const std::string shots =
        "shots\x9b"
        "2J";
    // A folder already stands under the snapshot's file name, which makes writing it fail and
    // brings the folder's name into the message.
    std::filesystem::create_directories(folder.path() / shots / "view.json");
    // The quoting joins three pieces into one argument, the middle one being the raw byte from
    // printf, to match the folder made above.
    const Outcome run =
        RunBinary("--script keys --dump 'shots'\"$(printf '\\233')\"'2J'", folder.path());
    EXPECT_EQ(run.status, 1) << run.output;
    // The byte appears as the four characters \x9b, while the printable rest of the name stays as
    // it is.
    EXPECT_NE(run.output.find("in 'shots\\x9b2J'"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\x9b"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace trimensa::testing

namespace trimensa::testing {
namespace {

// A helper program planted where a relative name would find it, which leaves a mark when run.
void PlantHelper(const ScratchFolder& folder) {
    const std::string script = "#!/bin/sh\ntouch \"$(dirname \"$0\")/RAN\"\nexit 1\n";
    for (const std::filesystem::path& place :
         {folder.path() / "trimensa-assimp", folder.path() / "libexec/trimensa/trimensa-assimp"}) {
        std::filesystem::create_directories(place.parent_path());
        std::ofstream(place) << script;
        std::filesystem::permissions(place, std::filesystem::perms::owner_all);
    }
}

const char* const triangleAmf =
    "<amf><object id=\"0\"><mesh><vertices>"
    "<vertex><coordinates><x>0</x><y>0</y><z>0</z></coordinates></vertex>"
    "<vertex><coordinates><x>1</x><y>0</y><z>0</z></coordinates></vertex>"
    "<vertex><coordinates><x>0</x><y>1</y><z>0</z></coordinates></vertex>"
    "</vertices><volume><triangle><v1>0</v1><v2>1</v2><v3>2</v3></triangle></volume></mesh>"
    "</object></amf>\n";

// The asset library's helper program is run from known places only: a relative name, given or
// found, is never tried, so a helper planted in the working folder never runs.
TEST(CommandLineFiles, TheHelperProgramRunsFromKnownPlacesOnly) {
    ScratchFolder folder;
    folder.write("tri.amf", triangleAmf);
    PlantHelper(folder);
    const auto planted = [&] {
        return std::filesystem::exists(folder.path() / "RAN") ||
               std::filesystem::exists(folder.path() / "libexec/trimensa/RAN");
    };
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const ModelFormat& amf = *std::find_if(ModelFormats().begin(), ModelFormats().end(),
                                           [](const ModelFormat& f) { return f.name == "AMF"; });
    for (const char* relative : {"trimensa-assimp", "./trimensa-assimp"}) {
        ::setenv("TRIMENSA_ASSET_READER", relative, 1);
        EXPECT_EQ(FindAssetReader(), std::filesystem::path()) << relative;
        try {
            AssetReaderAt(FindAssetReader())(triangleAmf, amf, "tri.amf", 10);
            ADD_FAILURE() << relative << ": read";
        } catch (const ExitError& refused) {
            EXPECT_NE(refused.message.find("the AMF reader (trimensa-assimp) is not run"),
                      std::string::npos)
                << refused.message;
        }
        EXPECT_FALSE(planted()) << relative;
    }
    // An absolute one is taken as it is.
    ::setenv("TRIMENSA_ASSET_READER", (folder.path() / "trimensa-assimp").c_str(), 1);
    EXPECT_EQ(FindAssetReader(), folder.path() / "trimensa-assimp");
    ::unsetenv("TRIMENSA_ASSET_READER");
    std::filesystem::current_path(before);

    // Without /proc the program cannot know its own folder (a chroot, a small container): it
    // runs nothing planted, and its own readers still import.
    if (RunCommand("unshare --mount --propagation private true").status != 0)
        GTEST_SKIP() << "no mount namespace to be had here: the run without /proc is not tried";
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' run-time reads /proc itself, and without it takes a thrown exception for
    // an overflow of the stack.
    GTEST_SKIP() << "a sanitizers' build cannot run without /proc: the run is tried in the plain "
                    "build";
#endif
    const Outcome own = RunShell(
        "unshare --mount --propagation private sh -c 'mount -t tmpfs none /proc && "
        "exec env -u TRIMENSA_ASSET_READER trimensa import tri.amf TRI.FIG'",
        folder.path());
    EXPECT_EQ(own.status, 0) << own.output;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "TRI.FIG"));
    EXPECT_FALSE(planted());
}

}  // namespace
}  // namespace trimensa::testing
