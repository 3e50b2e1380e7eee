#pragma once
// The clean-up of what writes that were killed part-way left in a folder, run at a start and
// before each new file is made beside a target.

#include <filesystem>

namespace trimensa {

// A file written over in place gets its old content back from its journal, which then goes, and
// temporary files are removed. What live processes are writing, this one's included, stays.
void TidyFolder(const std::filesystem::path& folder);

}  // namespace trimensa
