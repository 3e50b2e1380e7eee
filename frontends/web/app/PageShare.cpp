#include "frontends/web/app/PageShare.h"

#include <optional>

#include "files/FigureFile.h"
#include "files/FigureFileName.h"
#include "files/StrictFigureFile.h"
#include "storage/AtomicFile.h"
#include "storage/DosName.h"
#include "storage/Drives.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/Failure.h"

namespace trimensa {
namespace {

[[noreturn]] void Refuse(std::string_view why) {
    throw ExitError{Concat({"The link's figure was not put on drive C: ", why})};
}

// "CUBE" from "C:CUBE.FIG", "cube.fig" or "CUBE".
std::string BaseName(std::string_view name) {
    if (name.size() >= 2 && name[1] == ':')
        name.remove_prefix(2);
    const std::string upper = AsciiUpper(name);
    if (upper.ends_with(figureExtension))
        return upper.substr(0, upper.size() - figureExtension.size());
    return upper;
}

// The host's name of the drive's file that Load finds under the DOS name, if there is one.
std::optional<std::string> FileOnDrive(FileSystem& files, const std::filesystem::path& folder,
                                       const std::string& dosName) {
    try {
        return FindFileOnDrive(files, folder, dosName);
    } catch (const ConsoleFailure&) {
        Refuse(Concat({"drive C cannot be read (", files.failureReason(), ")"}));
    }
}

// A DOS name as the page writes it: its characters beyond ASCII in UTF-8.
std::string ForThePage(const std::string& dosName) {
    const std::string host = HostFileName(dosName + std::string(figureExtension));
    return host.substr(0, host.size() - figureExtension.size());
}

}  // namespace

std::optional<SharedFigure> FigureToShare(const Program& program) {
    if (!program.figure.figurePresent)
        return std::nullopt;
    std::string name = BaseName(program.figureName);
    if (name.empty())
        name = "FIGURE";
    return SharedFigure{name, FigureFileBytes(program.figure)};
}

SharedFigurePut PutSharedFigure(std::string_view name, std::string_view bytes,
                                SharedFigureChoice choice, const std::filesystem::path& driveFolder,
                                FileSystem& files) {
    // The name in the code page's characters, as an upload's is ("CAFÉ" in UTF-8 is the DOS
    // name "CAF\x90"), so that it is counted, found and stored as Load takes it.
    const std::string upper = BaseName(name);
    const std::optional<std::string> dosName =
        upper.empty() || upper.find('.') != std::string::npos
            ? std::nullopt
            : DosFileName(upper + std::string(figureExtension));
    const std::size_t baseLength =
        dosName ? dosName->size() - figureExtension.size() : std::string::npos;
    if (!dosName || baseLength > figureNameLength)
        Refuse(Concat({Quoted(name), " is not a DOS name of up to 8 letters or digits"}));
    const std::string base = dosName->substr(0, baseLength);
    if (bytes.size() > FileSystem::maxFileBytes)
        Refuse("it is larger than 4 MiB");
    Figure figure;
    if (const auto wrong = ReadStrictFigure(bytes, figure))
        Refuse(Concat({"it is not a figure file (", *wrong, ")"}));

    // The first name of the choice that is free or holds this very figure already.
    SharedFigurePut put;
    std::optional<std::string> hostName;
    for (int suffix = 0; suffix <= 9; ++suffix) {
        put.name = suffix == 0
                       ? base
                       : Concat({base.substr(0, figureNameLength - 1), std::to_string(suffix)});
        hostName = FileOnDrive(files, driveFolder, put.name + std::string(figureExtension));
        if (!hostName)
            break;
        if (files.read(driveFolder / *hostName).bytes == bytes) {
            put.outcome = SharedFigurePut::Outcome::alreadyThere;
            put.name = ForThePage(put.name);
            return put;
        }
        if (choice == SharedFigureChoice::ask) {
            put.outcome = SharedFigurePut::Outcome::differs;
            put.name = ForThePage(put.name);
            return put;
        }
        if (choice == SharedFigureChoice::replace)
            break;
        hostName.reset();
        if (suffix == 9)
            Refuse(Concat({"every name from ", base, "1 to ", put.name, " is taken"}));
    }
    const std::string target = hostName.value_or(HostFileName(put.name + ".FIG"));
    if (WriteFileAtomically(files, driveFolder / target, bytes) != 0)
        Refuse(Concat({"the drive could not take it (", files.failureReason(), ")"}));
    put.name = ForThePage(put.name);
    return put;
}

}  // namespace trimensa
