#include "app/PageUpload.h"

#include <algorithm>
#include <optional>

#include "console/AsciiCase.h"
#include "console/AtomicFile.h"
#include "console/Concat.h"
#include "console/DosName.h"
#include "console/ExitError.h"
#include "console/FileSystem.h"
#include "files/FigureFile.h"
#include "files/StrictFigureFile.h"
#include "models/ImportModel.h"

namespace trimensa {
namespace {

// Text files hold printable characters, tabs, line ends and the end-of-file byte 1A; a NUL or
// another control byte means a picture, an archive or a program.
bool IsText(std::string_view bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 32 && byte != '\t' && byte != '\r' && byte != '\n' && byte != 0x1A;
    });
}

// Writes the file complete or not at all, then drops a file of that name in another case, so
// the drive holds one file that Load finds by that name.
bool WriteOnDrive(FileSystem& files, const std::filesystem::path& folder, const std::string& name,
                  const std::string& bytes) {
    if (WriteFileAtomically(files, folder / name, bytes) != 0)
        return false;
    for (const std::string& existing : files.list(folder).names) {
        if (existing != name && AsciiUpper(existing) == name)
            files.remove(folder / existing);
    }
    return true;
}

[[noreturn]] void Refuse(std::string_view name, const std::string& why) {
    throw ExitError{Concat({name, ": ", why, "; nothing was put on the drive"})};
}

// The page's import as it has always been: the model in its own coordinates, every edge drawn,
// nothing simplified (the page has no simplifier), and OBJ alone read (it has no asset library).
ImportSettings PageImport() {
    ImportSettings settings;
    settings.extent.reset();
    settings.flatAngleDegrees = 0;
    settings.simplify = false;
    return settings;
}

}  // namespace

std::string PutUploadOnDrive(std::string_view name, std::string_view bytes, std::size_t size,
                             const std::filesystem::path& driveFolder, char driveLetter,
                             FileSystem& files) {
    const std::optional<std::string> dosName = DosFileName(name);
    if (!dosName)
        Refuse(name, "not a DOS file name (up to 8 letters or digits, a dot and up to 3 more)");
    const auto dot = dosName->find('.');
    const std::string extension = dot == std::string::npos ? "" : dosName->substr(dot + 1);
    const bool model = extension == "OBJ";
    if (!model && extension != "FIG")
        Refuse(name, "only figure files (.FIG) and OBJ models (.obj) can be opened");
    if (size > FileSystem::maxFileBytes || bytes.size() > FileSystem::maxFileBytes)
        Refuse(name, "larger than 4 MiB");
    if (!IsText(bytes))
        Refuse(name,
               model ? "a binary file, not an OBJ model" : "a binary file, not a figure file");
    const std::string drive = std::string(1, driveLetter) + ":";
    std::string target = *dosName;
    std::string content(bytes);
    std::string done;
    if (model) {
        ImportedModel imported;
        try {
            imported = ImportModel(bytes, std::string(name), PageImport(), ModelReaders{});
        } catch (const ExitError& error) {
            Refuse(name, error.reason);
        }
        const Figure& figure = imported.figure;
        target = dosName->substr(0, dot) + ".FIG";
        content = FigureFileBytes(figure);
        done =
            Concat({name, " imported as ", drive, target, ": ", std::to_string(figure.pointCount),
                    " points, ", std::to_string(figure.lineCount), " lines"});
    } else {
        // In the strict form, as the command line takes figure files: Load would read any text
        // as a figure, a word that is no number as 0.
        Figure figure;
        if (ReadStrictFigure(bytes, figure))
            Refuse(name, "not a figure file");
        done = std::string(name) + " put on drive " + std::string(1, driveLetter) + " as " + drive +
               target;
    }
    if (!WriteOnDrive(files, driveFolder, target, content))
        Refuse(name, "drive " + std::string(1, driveLetter) + " could not take it");
    return done;
}

}  // namespace trimensa
