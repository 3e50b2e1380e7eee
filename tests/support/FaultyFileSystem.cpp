/*
 * Counts the calls of seven file operations and lets a planned one fail in place of the file layer
 * beneath. Each counted method asks injected() first: a number other than 0 is the answer and the
 * inner call is skipped or cut short, while 0 passes the call on. The number given last is kept in
 * lastInjected_, shared by all operations, so failureReason() speaks for the latest counted call
 * only.
 */
#include "tests/support/FaultyFileSystem.h"

#include "text/Failure.h"

namespace trimensa::testing {

// own_ is declared before inner_, so it is already filled when inner_ takes its pointer.
FaultyFileSystem::FaultyFileSystem() : own_(NewHostFileSystem()), inner_(own_.get()) {}

// Borrows the layer: own_ stays empty, and the caller keeps inner alive as long as this object.
FaultyFileSystem::FaultyFileSystem(FileSystem& inner) : inner_(&inner) {}

void FaultyFileSystem::failOn(FileOperation operation, int failure, int call, Repeat repeat) {
    Fault& fault = slot(operation);
    // After 3 calls, call = 1 gives failAt 4, the very next one. A new plan for the same operation
    // replaces the old.
    fault.failAt = fault.calls + call;
    fault.failure = failure;
    fault.repeat = repeat;
}

int FaultyFileSystem::injected(FileOperation operation) {
    Fault& fault = slot(operation);
    ++fault.calls;
    // With failAt 4, once fails call 4 alone; fromThenOn fails 4, 5 and all later ones.
    const bool fails =
        fault.failAt != 0 &&
        (fault.repeat == Repeat::once ? fault.calls == fault.failAt : fault.calls >= fault.failAt);
    lastInjected_ = fails ? fault.failure : 0;
    return lastInjected_;
}

FileSystem::Listing FaultyFileSystem::list(const std::filesystem::path& folder) {
    if (const int failure = injected(FileOperation::list))
        return {{}, failure};
    return inner_->list(folder);
}

FileSystem::Content FaultyFileSystem::read(const std::filesystem::path& file) {
    if (const int failure = injected(FileOperation::read))
        return {{}, failure};
    return inner_->read(file);
}

FileSystem::Inspection FaultyFileSystem::inspect(const std::filesystem::path& entry) {
    if (const int failure = injected(FileOperation::inspect))
        return {EntryKind::absent, failure};
    return inner_->inspect(entry);
}

int FaultyFileSystem::create(const std::filesystem::path& file) {
    if (const int failure = injected(FileOperation::create))
        return failure;
    return inner_->create(file);
}

FileSystem::Created FaultyFileSystem::createBeside(const std::filesystem::path& target) {
    if (const int failure = injected(FileOperation::create))
        return {{}, failure};
    return inner_->createBeside(target);
}

int FaultyFileSystem::append(std::string_view bytes) {
    // Of 5 bytes, 2 are passed on. The result of that shorter write is dropped, so the caller sees
    // the planned number whatever became of it.
    if (const int failure = injected(FileOperation::append)) {
        (void)inner_->append(bytes.substr(0, bytes.size() / 2));
        return failure;
    }
    return inner_->append(bytes);
}

int FaultyFileSystem::finish() {
    if (const int failure = injected(FileOperation::finish)) {
        // The real file is closed all the same, as a close that fails still closes.
        inner_->abandon();
        return failure;
    }
    return inner_->finish();
}

int FaultyFileSystem::replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (const int failure = injected(FileOperation::replace))
        return failure;
    return inner_->replace(from, to);
}

// abandon, remove and tidy are not counted and leave lastInjected_ alone, so cleaning up after an
// injected failure does not lose its reason.
std::string FaultyFileSystem::failureReason() const {
    // A failure made here has no host reason; one of the real layer keeps its own.
    if (lastInjected_ != 0)
        return std::string(FailureText(lastInjected_));
    return inner_->failureReason();
}

}  // namespace trimensa::testing
