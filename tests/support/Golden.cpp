#include "tests/support/Golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/ScriptRun.h"

namespace trimensa::testing {

bool RewritingGolden() {
    const char* value = std::getenv("TRIMENSA_REWRITE_GOLDEN");
    return value != nullptr && std::string_view(value) == "1";
}

std::string Golden(const std::filesystem::path& relativePath, std::string_view actual) {
    const std::filesystem::path file = std::filesystem::path(TRIMENSA_TESTS_DIR) / relativePath;
    if (RewritingGolden()) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(actual.data(), static_cast<std::streamsize>(actual.size()));
    }
    if (!std::filesystem::exists(file))
        ADD_FAILURE() << "no recorded file " << file << " (TRIMENSA_REWRITE_GOLDEN=1 records it)";
    return FileBytes(file);
}

}  // namespace trimensa::testing
