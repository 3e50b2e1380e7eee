#pragma once
// A FileSystem for tests that passes everything to the real one except the calls it is told to
// fail: the n-th call of an operation (or every call from the n-th on) returns a chosen failure
// number. A failing append first writes part of its bytes, as a disk that fills up does. Creating a
// file by name and beside a target count as the same operation.

#include <array>
#include <memory>

#include "storage/FileSystem.h"

namespace trimensa::testing {

enum class FileOperation { list, read, inspect, create, append, finish, replace };

enum class Repeat { once, fromThenOn };

class FaultyFileSystem final : public FileSystem {
  public:
    FaultyFileSystem();  // over a host file system of its own
    explicit FaultyFileSystem(FileSystem& inner);

    // The call-th call (from 1) of the operation, counted from now, fails with the number.
    void failOn(FileOperation operation, int failure, int call = 1, Repeat repeat = Repeat::once);
    // The calls of the operation made so far.
    int calls(FileOperation operation) const { return slot(operation).calls; }

    Listing list(const std::filesystem::path& folder) override;
    Content read(const std::filesystem::path& file) override;
    Inspection inspect(const std::filesystem::path& entry) override;
    int create(const std::filesystem::path& file) override;
    Created createBeside(const std::filesystem::path& target) override;
    int append(std::string_view bytes) override;
    int finish() override;
    void abandon() noexcept override { inner_->abandon(); }
    int replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void remove(const std::filesystem::path& file) noexcept override { inner_->remove(file); }
    void tidy(const std::filesystem::path& folder) override { inner_->tidy(folder); }
    std::string failureReason() const override;

  private:
    struct Fault {
        int calls = 0;
        int failAt = 0;  // 0: no fault planned
        int failure = 0;
        Repeat repeat = Repeat::once;
    };
    // Counts the call; the failure number when this call is to fail, else 0.
    int injected(FileOperation operation);
    Fault& slot(FileOperation operation) { return faults_[static_cast<std::size_t>(operation)]; }
    const Fault& slot(FileOperation operation) const {
        return faults_[static_cast<std::size_t>(operation)];
    }

    std::unique_ptr<FileSystem> own_;
    FileSystem* inner_;
    std::array<Fault, 7> faults_{};
    int lastInjected_ = 0;  // the failure given by the last failing call, if injected
};

}  // namespace trimensa::testing
