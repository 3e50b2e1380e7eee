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

}  // namespace trimensa
