#pragma once
// A Console whose drive C is a fresh folder, to write figures to files and read them back.

#include <string>
#include <string_view>

#include "console/Console.h"
#include "files/FigureFile.h"
#include "program/Figure.h"
#include "tests/support/Figures.h"
#include "tests/support/ScratchFolder.h"
#include "text/Failure.h"

namespace trimensa::testing {

// What reading a file came to: loaded, refused, or the number of the failure it threw.
struct ReadOutcome {
    bool loaded = false;
    int failure = 0;
};

class FigureFixture {
  public:
    FigureFixture() : console(Map(drive.path())) {}

    // The bytes of the figure as written.
    std::string Written(const Figure& figure) {
        console.openForWrite("OUT.FIG");
        WriteFigureFile(console, figure);
        return drive.read("OUT.FIG");
    }

    ReadOutcome Read(std::string_view bytes, Figure& figure) {
        drive.write("IN.FIG", bytes);
        ReadOutcome outcome;
        try {
            console.openForRead("IN.FIG");
            outcome.loaded = ReadFigureFile(console, figure) == FigureFileVerdict::loaded;
        } catch (const ConsoleFailure& failed) {
            outcome.failure = failed.number();
            console.closeAllFiles();
        }
        return outcome;
    }

    ScratchFolder drive;
    Console console;

  private:
    static DriveMap Map(const std::filesystem::path& folder) {
        DriveMap map;
        map.folders[2] = folder;
        return map;
    }
};

}  // namespace trimensa::testing
