#include "frontends/web/app/PageUpload.h"

#include <algorithm>
#include <optional>

#include "files/FigureFile.h"
#include "files/OutputName.h"
#include "files/StrictFigureFile.h"
#include "models/ImportModel.h"
#include "storage/AtomicFile.h"
#include "storage/DosName.h"
#include "storage/FileSystem.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/ExitError.h"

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

// Writes the file complete or not at all under the host name of its DOS name, then drops a
// file that names the same DOS file in another way (another case), so the drive holds one file
// that Load finds by that name.
bool WriteOnDrive(FileSystem& files, const std::filesystem::path& folder,
                  const std::string& dosName, const std::string& bytes) {
    const std::string hostName = HostFileName(dosName);
    if (WriteFileAtomically(files, folder / hostName, bytes) != 0)
        return false;
    for (const std::string& existing : files.list(folder).names) {
        if (existing != hostName && DosFileName(existing) == dosName)
            files.remove(folder / existing);
    }
    return true;
}

[[noreturn]] void Refuse(std::string_view name, const std::string& why) {
    throw ExitError{Concat({name, ": ", why, "; nothing was put on the drive"})};
}

// The DOS name of the figure: the name's own when it is one (in the code page's characters,
// "CAFÉ.FIG"), else one of ASCII made from it ("my house.fig" -> "MYHOUSE.FIG").
std::string FigureName(std::string_view stem) {
    const std::string asFigure = Concat({stem, ".FIG"});
    if (const std::optional<std::string> dosName = DosFileName(asFigure))
        return *dosName;
    return LoadableStem(stem) + ".FIG";
}

}  // namespace

std::string PutUploadOnDrive(std::string_view name, std::string_view bytes, std::size_t size,
                             const std::filesystem::path& driveFolder, char driveLetter,
                             FileSystem& files, const ModelReaders& readers,
                             const ImportSettings& settings) {
    const std::size_t dot = name.rfind('.');
    const std::string_view stem = name.substr(0, dot);
    const std::string ending =
        dot == std::string_view::npos ? "" : AsciiUpper(std::string(name.substr(dot + 1)));
    const bool figureFile = ending == "FIG";
    const std::size_t limit = figureFile ? FileSystem::maxFileBytes : maxPageModelBytes;
    if (size > limit || bytes.size() > limit)
        Refuse(name, figureFile ? "larger than 4 MiB" : "larger than 256 MiB");
    const std::string target = FigureName(stem);
    std::string content;
    std::string done;
    if (figureFile) {
        // In the strict form, as the command line takes figure files: Load would read any text
        // as a figure, a word that is no number as 0.
        Figure figure;
        if (!IsText(bytes))
            Refuse(name, "a binary file, not a figure file");
        if (ReadStrictFigure(bytes, figure))
            Refuse(name, "not a figure file");
        content = std::string(bytes);
    } else {
        ImportedModel imported;
        try {
            imported = ImportModel(bytes, std::string(name), settings, readers);
        } catch (const ExitError& error) {
            Refuse(name, error.reason.empty() ? error.message : error.reason);
        }
        content = FigureFileBytes(imported.figure);
        done = ImportReport(imported) + ": ";
    }
    if (!WriteOnDrive(files, driveFolder, target, content))
        Refuse(name, Concat({"drive ", std::string(1, driveLetter), " could not take it"}));
    const std::string shown = HostFileName(target);
    return Concat({name, ": ", done, shown, " on drive ", std::string(1, driveLetter), ": Load ",
                   shown.substr(0, shown.rfind('.'))});
}

}  // namespace trimensa
