#pragma once
// The drives' files in the page: the host file layer (the browser's memory), with every file put
// in place handed on to lasting storage at once, so that a figure saved survives a reload or a
// closed tab, not only a page that is left in an orderly way.

#include <functional>
#include <memory>
#include <string>

#include "console/FileSystem.h"

namespace trimensa {

class PersistingFileSystem final : public FileSystem {
  public:
    PersistingFileSystem(std::unique_ptr<FileSystem> files, std::function<void()> persist)
        : files_(std::move(files)), persist_(std::move(persist)) {}

    Listing list(const std::filesystem::path& folder) override { return files_->list(folder); }
    Content read(const std::filesystem::path& file) override { return files_->read(file); }
    Inspection inspect(const std::filesystem::path& entry) override {
        return files_->inspect(entry);
    }
    int create(const std::filesystem::path& file) override { return files_->create(file); }
    Created createBeside(const std::filesystem::path& target) override {
        return files_->createBeside(target);
    }
    int append(std::string_view bytes) override { return files_->append(bytes); }
    int finish() override { return files_->finish(); }
    void abandon() noexcept override { files_->abandon(); }
    // A save ends here: the finished file takes the old one's place, and then storage has it.
    int replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        const int failed = files_->replace(from, to);
        if (failed == 0)
            persist_();
        return failed;
    }
    void remove(const std::filesystem::path& file) noexcept override { files_->remove(file); }
    void tidy(const std::filesystem::path& folder) override { files_->tidy(folder); }
    std::string failureReason() const override { return files_->failureReason(); }

  private:
    std::unique_ptr<FileSystem> files_;
    std::function<void()> persist_;
};

}  // namespace trimensa
