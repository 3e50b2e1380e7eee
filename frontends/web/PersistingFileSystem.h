#pragma once
// The drives' files in the page: the host file layer (the browser's memory) in front of lasting
// storage that every tab of the page shares. Each change goes to storage one file at a time: a
// save stores its own file before it takes the old one's place, a file removed is removed from
// storage too. Before a folder is listed or a file read, the tab takes what storage holds of it,
// so it sees what other tabs have saved. A save that storage refuses (a full quota) fails as a
// full disk does, and the old file stays, in memory as in storage. While the write guard says
// so (a link's keys playing), no file is made: the drives are as write-protected disks.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "storage/FileSystem.h"
#include "text/Failure.h"

namespace trimensa {

// The lasting storage of the drives' files, keyed by their paths in the host file layer.
class DriveStorage {
  public:
    virtual ~DriveStorage() = default;
    // Stores the finished file `from` as the file `to`: 0, or the failure number.
    [[nodiscard]] virtual int store(const std::filesystem::path& from,
                                    const std::filesystem::path& to) = 0;
    virtual void unstore(const std::filesystem::path& file) noexcept = 0;
    // Brings the host's copy of a file, or of a folder's files, up to what storage holds.
    virtual void refresh(const std::filesystem::path& entry) = 0;
    // Why the last store failed.
    virtual std::string failureReason() const = 0;
};

class PersistingFileSystem final : public FileSystem {
  public:
    // Only files inside `stored` (the drives' folder) are kept in storage.
    PersistingFileSystem(std::unique_ptr<FileSystem> files, DriveStorage& storage,
                         std::filesystem::path stored)
        : files_(std::move(files)), storage_(storage), stored_(std::move(stored)) {}

    Listing list(const std::filesystem::path& folder) override {
        if (isStored(folder))
            storage_.refresh(folder);
        return host().list(folder);
    }
    Content read(const std::filesystem::path& file) override {
        if (isStored(file))
            storage_.refresh(file);
        return host().read(file);
    }
    Inspection inspect(const std::filesystem::path& entry) override {
        return host().inspect(entry);
    }
    // While `protecting` answers true, every file to be made is refused.
    void guardWrites(std::function<bool()> protecting) { protecting_ = std::move(protecting); }

    int create(const std::filesystem::path& file) override {
        if (protecting_ && protecting_())
            return failure::diskWriteProtect;
        return host().create(file);
    }
    Created createBeside(const std::filesystem::path& target) override {
        if (protecting_ && protecting_())
            return {{}, failure::diskWriteProtect};
        return host().createBeside(target);
    }
    int append(std::string_view bytes) override { return host().append(bytes); }
    int finish() override { return host().finish(); }
    void abandon() noexcept override { files_->abandon(); }
    // A save ends here: storage takes the finished file first, then it takes the old one's place.
    int replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (isStored(to)) {
            if (const int failed = storage_.store(from, to); failed != 0) {
                storageFailed_ = true;
                return failed;
            }
        }
        return host().replace(from, to);
    }
    void remove(const std::filesystem::path& file) noexcept override {
        files_->remove(file);
        // A file of the tab's own making that was never stored (a temporary) has no record.
        if (isStored(file) && !file.filename().string().starts_with('.'))
            storage_.unstore(file);
    }
    // What an interrupted save leaves never reaches storage (a start drops any an earlier page
    // left there): the tab's own memory is all there is to tidy.
    void tidy(const std::filesystem::path& folder) override { host().tidy(folder); }
    std::string failureReason() const override {
        return storageFailed_ ? storage_.failureReason() : files_->failureReason();
    }

  private:
    // The host layer, for a call whose failure is the host's to tell.
    FileSystem& host() {
        storageFailed_ = false;
        return *files_;
    }

    bool isStored(const std::filesystem::path& entry) const {
        const std::string path = entry.lexically_normal().string();
        const std::string folder = stored_.string() + "/";
        return path.starts_with(folder);
    }

    std::unique_ptr<FileSystem> files_;
    DriveStorage& storage_;
    std::filesystem::path stored_;
    bool storageFailed_ = false;  // the last failure was storage's
    std::function<bool()> protecting_;
};

}  // namespace trimensa
