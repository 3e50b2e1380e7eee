// Writes the importer's fixtures to files, for the tests that open them in another program (the
// page): the one box in every form, and a torus too large for a figure, which is simplified.
// Usage: trimensa_write_fixtures FOLDER (prints the names written, one a line).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/models/FormatFixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: trimensa_write_fixtures FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    auto write = [&folder](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        std::cout << name << '\n';
    };
    for (const trimensa::testing::BoxForm& form : trimensa::testing::BoxInEveryForm())
        write(form.name, form.bytes);
    write("torus.stl", trimensa::testing::StlBinary(trimensa::testing::Torus(80, 40)));
    return std::cout ? 0 : 1;
}
