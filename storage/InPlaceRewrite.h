#pragma once
// A file written over in place, so that it keeps its inode: every name it has (hard links in any
// folder), its owner, group and rights. The new content comes from a finished file beside it.
// Before the file is touched, a journal beside it (a hidden ".old" file, private, synced and named
// so that the clean-up finds it) holds the file's name, its identity and its whole old content;
// the file is locked for writing meanwhile, so that this program's reads wait for it. Once the
// new content is on the disk the journal goes. A process killed in between leaves the journal: the
// next start in that folder, or the next save there, puts the old content back and removes it,
// so that every name holds the old figure or the new one, whole.

#include <filesystem>
#include <string_view>

namespace trimensa {

// Copies all of `source` (a finished file, read from its start) over `target`: 0, or the host's
// error (errno). After a failure the target holds its old content, or the journal is left for
// the next clean-up to put it back.
[[nodiscard]] int RewriteInPlace(int source, const std::filesystem::path& target);

// Puts back the file a journal of a process no longer alive names, when the journal is whole,
// and removes the journal; one that was never finished (the file was not touched yet) is removed
// alone. A ".old" file that is no journal of this program, or whose file is gone or has been
// replaced, is left for the user.
void RestoreFromJournal(const std::filesystem::path& folder, std::string_view name);

}  // namespace trimensa
