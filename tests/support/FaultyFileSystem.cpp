#include "tests/support/FaultyFileSystem.h"

namespace trimensa::testing {

FaultyFileSystem::FaultyFileSystem() : own_(NewHostFileSystem()), inner_(own_.get()) {}

FaultyFileSystem::FaultyFileSystem(FileSystem& inner) : inner_(&inner) {}

void FaultyFileSystem::failOn(FileOperation operation, int failure, int call, Repeat repeat) {
    Fault& fault = slot(operation);
    fault.failAt = fault.calls + call;
    fault.failure = failure;
    fault.repeat = repeat;
}

int FaultyFileSystem::injected(FileOperation operation) {
    Fault& fault = slot(operation);
    ++fault.calls;
    if (fault.failAt == 0)
        return 0;
    const bool fails =
        fault.repeat == Repeat::once ? fault.calls == fault.failAt : fault.calls >= fault.failAt;
    return fails ? fault.failure : 0;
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

int FaultyFileSystem::create(const std::filesystem::path& file) {
    if (const int failure = injected(FileOperation::create))
        return failure;
    return inner_->create(file);
}

int FaultyFileSystem::append(std::string_view bytes) {
    if (const int failure = injected(FileOperation::append)) {
        inner_->append(bytes.substr(0, bytes.size() / 2));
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

}  // namespace trimensa::testing
