#include "frontends/web/app/PageUpload.h"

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

ImportedUpload ImportUpload(std::string_view name, std::string_view bytes, std::size_t size,
                            const ModelReaders& readers, const ImportSettings& settings,
                            const std::string& file) {
    if (size > maxPageModelBytes || bytes.size() > maxPageModelBytes)
        Refuse(name, "larger than 256 MiB");
    ImportedModel imported;
    try {
        imported = ImportModel(bytes, std::string(name), settings, readers, file);
    } catch (const ExitError& error) {
        Refuse(name, error.reason.empty() ? error.message : error.reason);
    }
    return {FigureFileBytes(imported.figure), ImportReport(imported)};
}

std::string PutImportedOnDrive(std::string_view name, const ImportedUpload& imported,
                               const std::filesystem::path& driveFolder, char driveLetter,
                               FileSystem& files) {
    const std::size_t dot = name.rfind('.');
    const std::string target = FigureName(name.substr(0, dot));
    if (!WriteOnDrive(files, driveFolder, target, imported.figure))
        Refuse(name, Concat({"drive ", std::string(1, driveLetter), " could not take it"}));
    const std::string shown = HostFileName(target);
    return Concat({name, ": ", imported.report.empty() ? "" : imported.report + ": ", shown,
                   " on drive ", std::string(1, driveLetter), ": Load ",
                   shown.substr(0, shown.rfind('.'))});
}

std::string PutUploadOnDrive(std::string_view name, std::string_view bytes, std::size_t size,
                             const std::filesystem::path& driveFolder, char driveLetter,
                             FileSystem& files, const ModelReaders& readers,
                             const ImportSettings& settings) {
    const std::size_t dot = name.rfind('.');
    const std::string ending =
        dot == std::string_view::npos ? "" : AsciiUpper(std::string(name.substr(dot + 1)));
    if (ending != "FIG")
        return PutImportedOnDrive(name, ImportUpload(name, bytes, size, readers, settings),
                                  driveFolder, driveLetter, files);
    return PutFigureOnDrive(name, bytes, size, driveFolder, driveLetter, files);
}

std::string PutFigureOnDrive(std::string_view name, std::string_view bytes, std::size_t size,
                             const std::filesystem::path& driveFolder, char driveLetter,
                             FileSystem& files) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || AsciiUpper(std::string(name.substr(dot + 1))) != "FIG")
        Refuse(name, "not a figure file");
    if (size > FileSystem::maxFileBytes || bytes.size() > FileSystem::maxFileBytes)
        Refuse(name, "larger than 4 MiB");
    // In the strict form, as the command line takes figure files, and only in it: Load would
    // read any text as a figure, a word that is no number as 0.
    Figure figure;
    if (ReadStrictFigure(bytes, figure))
        Refuse(name, "not a figure file");
    return PutImportedOnDrive(name, {std::string(bytes), ""}, driveFolder, driveLetter, files);
}

}  // namespace trimensa
