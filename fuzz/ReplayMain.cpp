// Without libFuzzer, a fuzzer is this program: it feeds every file named, and every file in a
// folder named, to the fuzzer's entry point once. A fuzzer's check that fails stops it at the
// input it was given, whose name is printed first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The inputs in a stable order, as absolute paths: a fuzzer may change the working folder.
bool CollectInputs(const fs::path& named, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (fs::is_regular_file(named, error)) {
        inputs.push_back(fs::absolute(named));
        return true;
    }
    if (!fs::is_directory(named, error))
        return false;
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(named, error)) {
        if (entry.is_regular_file())
            found.push_back(fs::absolute(entry.path()));
    }
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
    return !error;
}

bool ReadBytes(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE-OR-FOLDER...\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int n = 1; n < argc; ++n) {
        if (!CollectInputs(argv[n], inputs)) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[n]);
            return 1;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "%s: no inputs\n", argv[0]);
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    for (const fs::path& input : inputs) {
        std::printf("%s\n", input.c_str());
        std::fflush(stdout);
        if (!ReadBytes(input, bytes)) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
            return 1;
        }
        // An empty input is passed as libFuzzer passes it: a valid pointer and a size of 0.
        static const std::uint8_t none = 0;
        LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
