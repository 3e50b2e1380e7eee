/*
 * Takes a file through open, write, finish and commit, each returning 0 or a failure number. While
 * open_ is set, the object owns a temporary file that it must place or remove; finished_ means
 * that file takes no more bytes. An append, finish or replace that fails goes through failed(),
 * which drops the temporary file.
 */
#include "storage/AtomicFile.h"

#include "text/Failure.h"

namespace trimensa {

int AtomicFile::open(const std::filesystem::path& target) {
    if (open_)
        return failure::fileAlreadyOpen;
    failedInPlacing_ = false;
    FileSystem::Created created = files_.createBeside(target);
    if (created.failure != 0)
        return created.failure;
    temporary_ = std::move(created.file);
    target_ = target;
    open_ = true;
    finished_ = false;
    return 0;
}

int AtomicFile::write(std::string_view bytes) {
    if (!open_ || finished_)
        return failure::illegalFunctionCall;
    if (const int failure = files_.append(bytes); failure != 0)
        return failed(failure);
    return 0;
}

int AtomicFile::finish() {
    if (!open_)
        return failure::illegalFunctionCall;
    // Lets commit() follow an explicit finish() without finishing twice.
    if (finished_)
        return 0;
    if (const int failure = files_.finish(); failure != 0)
        return failed(failure);
    finished_ = true;
    return 0;
}

int AtomicFile::commit() {
    if (const int failure = finish(); failure != 0)
        return failure;
    if (const int failure = files_.replace(temporary_, target_); failure != 0) {
        failedInPlacing_ = true;
        return failed(failure);
    }
    // Gives up ownership: the destructor's drop() now returns at once instead of removing
    // anything.
    open_ = false;
    return 0;
}

void AtomicFile::drop() noexcept {
    if (!open_)
        return;
    // Before finish() the file layer still has the file in hand, so it is abandoned before its
    // removal.
    if (!finished_)
        files_.abandon();
    files_.remove(temporary_);
    open_ = false;
}

int AtomicFile::failed(int failure) noexcept {
    drop();
    return failure;
}

int WriteFileAtomically(FileSystem& files, const std::filesystem::path& target,
                        std::string_view bytes) {
    AtomicFile file(files);
    if (const int failure = file.open(target); failure != 0)
        return failure;
    if (const int failure = file.write(bytes); failure != 0)
        return failure;
    return file.commit();
}

}  // namespace trimensa
