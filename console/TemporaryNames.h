#pragma once
// The names of the temporary files a write leaves beside its target until it is complete:
// ".trimensa-PID-RANDOM.tmp". The point keeps them out of every DOS name and listing; the random
// part makes them unpredictable; the process number tells whether their writer is still alive.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trimensa {

// A fresh name for this process.
std::string NewTemporaryName();

// A fresh name, ending in ".old", for a copy of a file's old content kept while the file is
// written over in place. A process killed meanwhile leaves it for the user: it is never removed.
std::string NewKeptCopyName();

// The process that made a file of this name (or one named by earlier versions, with a count for
// the random part); none for any other name.
std::optional<long> TemporaryOwner(std::string_view name);

// Removes from the folder the temporary files of processes that are no longer alive (a save
// killed part-way); those of live processes, this one's included, stay.
void RemoveStaleTemporaries(const std::filesystem::path& folder) noexcept;

}  // namespace trimensa
