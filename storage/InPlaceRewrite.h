#pragma once
// A file written over in place, so that it keeps its inode: every name it has (hard links in any
// folder), its owner, group and rights. The new content comes from a finished file beside it.
// Before the file is touched, a journal beside it (a hidden ".old" file, private, synced and named
// so that the clean-up finds it) holds the file's name, its identity, its whole old content and
// its whole new content, and who writes it (process number, start time, boot); the file is locked
// for writing meanwhile, so that this program's reads wait for it. Once the new content is on the
// disk the journal goes. A process killed in between leaves the journal: the next start in that
// folder, or the next save there, by the same user, puts the old content back and removes it, so
// that every name holds the old figure or the new one, whole - but only while the file is as the
// killed writer left it: once it is whole new, or was saved or mended since (through any name),
// the journal is stale and goes without a change to the file.

#include <filesystem>
#include <string_view>

namespace trimensa {

// Copies all of `source` (a finished file, read from its start) over `target`: 0, or the host's
// error (errno). After a failure the target holds its old content, or the journal is left for
// the next clean-up to put it back.
[[nodiscard]] int RewriteInPlace(int source, const std::filesystem::path& target);
// (A file larger than 64 MiB, old or new, is not written over in place: EFBIG.)

// Puts back the file a journal of a writer no longer alive names, when the journal is whole and
// the file still as that writer left it, and removes the journal; one that was never finished (the
// file was not touched yet), or that is stale, is removed alone. A ".old" file that is not this
// user's own journal (another owner, other rights, a second name), that is no journal of this
// program, claims more than any save writes, or whose file is gone, replaced or another user's, is
// left alone, and said so once on standard error.
void RestoreFromJournal(const std::filesystem::path& folder, std::string_view name);

}  // namespace trimensa
