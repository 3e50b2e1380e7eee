/*
 * Compares what a test sees with a file kept beside the tests. ExpectScreen turns a snapshot into
 * text and hands it to Golden, which returns the recorded bytes; when rewriting, Golden first
 * replaces those bytes with the actual ones and then reads them back.
 */
#include "tests/support/Golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/ScratchFolder.h"
#include "tests/support/ScreenRows.h"

namespace trimensa::testing {

bool RewritingGolden() {
    const char* value = std::getenv("TRIMENSA_REWRITE_GOLDEN");
    return value != nullptr && std::string_view(value) == "1";
}

std::string Golden(const std::filesystem::path& relativePath, std::string_view actual) {
    const std::filesystem::path file = std::filesystem::path(TRIMENSA_TESTS_DIR) / relativePath;
    if (RewritingGolden()) {
        std::filesystem::create_directories(file.parent_path());
        // The stream closes at the end of this block, so its bytes are in the file before
        // FileBytes reads it below.
        std::ofstream out(file, std::ios::binary);
        out.write(actual.data(), static_cast<std::streamsize>(actual.size()));
    }
    if (!std::filesystem::exists(file))
        ADD_FAILURE() << "no recorded file " << file << " (TRIMENSA_REWRITE_GOLDEN=1 records it)";
    return FileBytes(file);
}

std::string ScreenText(const Snapshot& snap) {
    std::string text;
    // Rows count from 1. A blank row still adds its newline, which keeps later rows on their
    // lines.
    for (int row = 1; row <= static_cast<int>(snap.text.size()); ++row)
        text += Trimmed(snap, row) + "\n";
    return text;
}

void ExpectScreen(const Snapshot& snap, const std::filesystem::path& relativePath) {
    const std::string actual = ScreenText(snap);
    EXPECT_EQ(Golden(relativePath, actual), actual) << "the screen differs from " << relativePath;
}

}  // namespace trimensa::testing
