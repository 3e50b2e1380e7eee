/*
 * Plays long random key sequences through the whole program, run after run in one process, and
 * checks its state, screen and folders after each run. RandomKeys makes the keys from a seed, Soak
 * feeds them in, and ScriptText turns them back into a key script. All runs of one Soak share a
 * cursor into the keys: when the program ends early, the next run goes on with the key after the
 * last one taken. The first problem found stops the soak.
 */
#include "tests/support/Soak.h"

#include <array>
#include <random>

#include "console/Console.h"
#include "frontends/script/Snapshot.h"
#include "shell/Shell.h"
#include "tests/support/FaultReport.h"
#include "text/Cp437.h"

namespace trimensa::testing {
namespace {

// Delivers the keys from a cursor shared by successive runs of the program.
class SoakHost : public Host {
  public:
    // next is a reference to the counter in Soak, so the position outlives this host and the next
    // run's host carries on from it.
    SoakHost(std::span<const ScriptItem> keys, std::size_t& next) : keys_(keys), next_(next) {}
    void waitForInput(Console& console) override {
        console.speaker().takeSounds();
        // With no keys left, a program that waits could never go on, so the run is ended from here
        // by an exception.
        if (next_ == keys_.size())
            throw ProgramEnd{0};
        console.pressKey(keys_[next_++].key);
    }
    // Gives at most one key, and only if the one at the cursor is marked now. An unmarked key
    // holds back those behind it until waitForInput delivers it.
    void takeNotice(Console& console) override {
        if (next_ < keys_.size() && keys_[next_].now)
            console.pressKey(keys_[next_++].key);
    }
    // Returns at once, so pauses cost a soak no time.
    void pause(Console&, int) override {}

  private:
    std::span<const ScriptItem> keys_;
    std::size_t& next_;
};

// Returns the first limit found broken, or "" when all hold. It looks at the program after its run
// has ended, which is why an open file counts as a problem.
std::string CheckLimits(const Program& program, const Console& console) {
    const Figure& figure = program.figure;
    if (figure.pointCount < 0 || figure.pointCount > pointCapacity)
        return "point count out of range";
    if (figure.lineCount < 0 || figure.lineCount > lineCapacity)
        return "line count out of range";
    if (console.filesOpen() != 0)
        return "a file left open";
    const ViewState& view = program.view;
    // Written as a negated range, which would also catch a NaN, since every comparison with one is
    // false.
    if (!(view.scaleFactor >= 1 && view.scaleFactor <= 20))
        return "scale out of range";
    if (!(view.backgroundColour >= 0 && view.backgroundColour <= 15))
        return "background out of range";
    return "";
}

// Failures that no input may bring, only a fault of the program: their report on the screen.
std::string CheckReport(const Console& console) {
    const std::string report = FaultReported(console);
    return report.empty() ? "" : "the report of a fault: " + report;
}

// A file being written is a hidden temporary beside its target until it is closed; none may stay.
std::string CheckFolders(const std::filesystem::path& folder) {
    // The soak folder may hold nothing but entries named A to D; the size is tested first, so
    // driveName[0] is the whole name.
    for (const auto& drive : std::filesystem::directory_iterator(folder)) {
        const std::string driveName = drive.path().filename().string();
        if (driveName.size() != 1 || driveName[0] < 'A' || driveName[0] > 'D')
            return "a file outside the drives: " + driveName;
        for (const auto& file : std::filesystem::directory_iterator(drive.path())) {
            if (file.path().filename().string().front() == '.')
                return "a temporary file left on drive " + driveName;
        }
    }
    return "";
}

// Whole steps of a session, so that the random keys often reach the files and the help pages.
const std::array<std::vector<ScriptItem>, 10>& Phrases() {
    // Parsed once, on the first call, and shared afterwards. The keys with D: go to a drive that
    // Soak leaves without a folder.
    static const std::array<std::vector<ScriptItem>, 10> phrases = {
        ParseKeyScript("1-20{ENTER}5{ENTER}0{ENTER}20{ENTER}-5{ENTER}7{ENTER}q{ENTER}"
                       "1{ENTER}2{ENTER}q{ENTER}"),
        ParseKeyScript("5CUBE{ENTER}{ENTER}"),
        ParseKeyScript("5A:SHAPE{ENTER}{ENTER}"),
        ParseKeyScript("5D:LOST{ENTER}{ENTER}"),
        ParseKeyScript("6CUBE{ENTER}{ENTER}"),
        ParseKeyScript("6A:SHAPE{ENTER}{ENTER}"),
        ParseKeyScript("7A{ENTER}{ENTER}"),
        ParseKeyScript("7C{ENTER}{ENTER}"),
        ParseKeyScript("3{F5}1{ENTER}xxx2{ENTER}xxxxx3{ENTER}"),
        ParseKeyScript("3{F5}2{ENTER}x{F1}"),
    };
    return phrases;
}

}  // namespace

// The same seed and count give the same keys: the generator's sequence is fixed by the C++
// standard, and plain remainders are used because the results of the library's distributions may
// differ between implementations.
std::vector<ScriptItem> RandomKeys(std::uint64_t seed, std::size_t count) {
    std::mt19937_64 random(seed);
    // Repeats act as weights: 1 stands here three times among 19 characters, 0 once. There is no
    // 8; it comes from a rare band of its own below, or from the band of arbitrary characters.
    const std::string_view digits = "0123456712345679136";
    const std::string_view letters = "QqUuDdLlRrCcAaBbXx";
    const std::string_view marks = ",.- :";
    const KeyPress viewKeys[] = {keys::F(1), keys::F(2), keys::F(3), keys::F(4), keys::F(5),
                                 keys::F(6), keys::up,   keys::down, keys::left, keys::right};
    const KeyPress others[] = {keys::escape, keys::tab,   keys::home, keys::end,
                               keys::F(7),   keys::F(10), keys::del};
    std::vector<ScriptItem> items;
    items.reserve(count);
    while (items.size() < count) {
        // About one round in twelve adds a whole phrase. Its items keep the now marks they were
        // parsed with, as the random marking below is skipped.
        if (random() % 12 == 0) {
            const auto& phrase = Phrases()[random() % Phrases().size()];
            items.insert(items.end(), phrase.begin(), phrase.end());
            continue;
        }
        ScriptItem& item = items.emplace_back();
        // The width of each band below is its chance in a thousand: rolls 300 to 479 make enter 18
        // percent of the single keys.
        const int roll = static_cast<int>(random() % 1000);
        auto pick = [&](auto& choices) { return choices[random() % std::size(choices)]; };
        if (roll < 300) {
            item.key = keys::Char(static_cast<std::uint8_t>(pick(digits)));
        } else if (roll < 480) {
            item.key = keys::enter;
        } else if (roll < 580) {
            item.key = keys::Char(static_cast<std::uint8_t>(pick(letters)));
        } else if (roll < 700) {
            item.key = pick(viewKeys);
        } else if (roll < 760) {
            item.key = keys::Char(static_cast<std::uint8_t>(pick(marks)));
        } else if (roll < 850) {
            // Gives 32 to 255, as 32 + 223 = 255, so the value still fits the byte.
            item.key = keys::Char(static_cast<std::uint8_t>(32 + random() % 224));
        } else if (roll < 900) {
            item.key = keys::backspace;
        } else if (roll < 960) {
            item.key = pick(others);
        } else if (roll < 994) {
            item.key = keys::Char('5');  // save: the file paths get exercised
        } else if (roll < 998) {
            item.key = keys::Char('8');
        } else {
            // Only 998 and 999 get here: the even one is Ctrl-Break, the odd one Ctrl-C.
            item.key = roll % 2 ? keys::ctrlC : keys::ctrlBreak;
        }
        item.now = random() % 50 == 0;
    }
    // A phrase may have run past count; the surplus is cut off, even in the middle of the phrase.
    items.resize(count);
    return items;
}

// What a run saves stays in the folder, so later runs can meet the files of earlier ones.
SoakOutcome Soak(std::span<const ScriptItem> keys, const std::filesystem::path& folder) {
    DriveMap drives;
    drives.dataFolder = TRIMENSA_SOURCE_DATA_DIR;  // the help files
    for (int drive = 0; drive < 4; ++drive) {
        const auto path = folder / std::string(1, static_cast<char>('A' + drive));
        std::filesystem::create_directories(path);
        // The folder for D is made all the same but not mapped, so CheckFolders looks into it too.
        if (drive != 3)
            drives.folders[drive] = path;  // D stays without a disk
    }
    SoakOutcome outcome;
    std::size_t next = 0;
    while (next < keys.size()) {
        SoakHost host(keys, next);
        // Host, console and program are new for each run; the cursor and the drive folders carry
        // over. The host is declared before the console attached to it and so is destroyed after
        // it.
        Console console(drives);
        console.attach(host);
        auto program = std::make_unique<Program>(console);
        ++outcome.runs;
        const int exitStatus = RunProgramToEnd(*program);
        outcome.problem = CheckLimits(*program, console);
        // The screen is searched for a fault report only after a nonzero exit status. Each check
        // runs only if those before it found nothing, so problem keeps the first finding.
        if (outcome.problem.empty() && exitStatus != 0)
            outcome.problem = CheckReport(console);
        if (outcome.problem.empty())
            outcome.problem = CheckFolders(folder);
        if (!outcome.problem.empty()) {
            outcome.ok = false;
            return outcome;
        }
    }
    return outcome;
}

// Named keys are looked up before anything else, so enter or tab is written as a name and not as a
// raw control character. {NOW} goes in front of the key it marks.
std::string ScriptText(std::span<const ScriptItem> keys) {
    static const std::pair<KeyPress, const char*> names[] = {{keys::enter, "ENTER"},
                                                             {keys::backspace, "BKSP"},
                                                             {keys::escape, "ESC"},
                                                             {keys::tab, "TAB"},
                                                             {keys::del, "DEL"},
                                                             {keys::up, "UP"},
                                                             {keys::down, "DOWN"},
                                                             {keys::left, "LEFT"},
                                                             {keys::right, "RIGHT"},
                                                             {keys::home, "HOME"},
                                                             {keys::end, "END"},
                                                             {keys::ctrlC, "CTRL-C"},
                                                             {keys::ctrlBreak, "CTRL-BREAK"}};
    std::string text;
    for (const ScriptItem& item : keys) {
        if (item.now)
            text += "{NOW}";
        const KeyPress key = item.key;
        const char* name = nullptr;
        for (const auto& [named, label] : names) {
            if (named == key)
                name = label;
        }
        if (name) {
            text += std::string("{") + name + "}";
        } else if (key.character == 0 && key.scan >= 59 && key.scan <= 68) {
            // Scan codes 59 to 68 are F1 to F10: 59 - 58 = 1, 68 - 58 = 10.
            text += "{F" + std::to_string(key.scan - 58) + "}";
        } else if (key.character == '{') {
            // A single brace would open a key name, so the character itself is written doubled.
            text += "{{";
        } else {
            AppendUtf8(text, Cp437ToUnicode(key.character));
        }
    }
    return text;
}

}  // namespace trimensa::testing
