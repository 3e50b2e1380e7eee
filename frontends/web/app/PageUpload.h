#pragma once
// A file a person hands to the page ("Open file…" or dropped on it) put on the current drive
// (C) under a name Load reaches by typing it: a figure file as it is, byte for byte, or a model
// of any format the importer reads, imported by the command line's ImportModel with the readers
// the page has. Each outcome is one line for the page; a file refused leaves the drive as it was.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "models/ImportModel.h"
#include "models/ModelReaders.h"
#include "storage/FileSystem.h"

namespace trimensa {

// The most a model opened in the page may hold, as on the command line.
inline constexpr std::size_t maxPageModelBytes = 256 * 1024 * 1024;

// `bytes` are the file's first bytes (at least one more than a drive takes for a figure file,
// or than a model may hold, when it has them), `size` its whole size. The drive's letter names
// it in the line. The file is written through `files` as every file is (complete, or not at
// all), under the host name a Save of its DOS name uses. Returns the line the page shows under
// the screen ("BOX.FIG on drive C: Load BOX"); a file refused is an ExitError whose message is
// that line. A model is imported with `settings` (the open dialog's choices).
std::string PutUploadOnDrive(std::string_view name, std::string_view bytes, std::size_t size,
                             const std::filesystem::path& driveFolder, char driveLetter,
                             FileSystem& files, const ModelReaders& readers,
                             const ImportSettings& settings = {});

// A figure file alone put on the drive as PutUploadOnDrive puts it; any other file is refused.
// The page's program takes only figure files (models come imported by the page's worker), and
// calls this one so that it is built without the importer.
std::string PutFigureOnDrive(std::string_view name, std::string_view bytes, std::size_t size,
                             const std::filesystem::path& driveFolder, char driveLetter,
                             FileSystem& files);

// A model's figure file and the line that reports its import ("y up (OBJ), 8 points, 12 lines").
struct ImportedUpload {
    std::string figure;
    std::string report;
};

// The model imported as PutUploadOnDrive imports it, put nowhere yet: the page imports in a
// worker of its own and hands the figure to the program, which puts it on the drive with
// PutImportedOnDrive. `file` is where the model's bytes are, beside the files it names. A model
// refused is an ExitError whose message is the page's line.
ImportedUpload ImportUpload(std::string_view name, std::string_view bytes, std::size_t size,
                            const ModelReaders& readers, const ImportSettings& settings = {},
                            const std::string& file = "");

// The imported figure put on the drive under the name PutUploadOnDrive gives it; its line.
std::string PutImportedOnDrive(std::string_view name, const ImportedUpload& imported,
                               const std::filesystem::path& driveFolder, char driveLetter,
                               FileSystem& files);

}  // namespace trimensa
