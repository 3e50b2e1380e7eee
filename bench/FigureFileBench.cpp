/*
 * Each instance holds a console whose drive C is a temporary folder, and a program with the sphere
 * figure; load() reads back what save() wrote, so save() must run first.
 */
#include "bench/FigureFileBench.h"

#include <unistd.h>

#include <stdexcept>

#include "bench/SphereFigure.h"
#include "files/FigureFile.h"

namespace trimensa {

FigureFileBench::FigureFileBench() {
    folder_ =
        std::filesystem::temp_directory_path() / ("trimensa-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    DriveMap drives;
    // Index 2 is drive C, counting from A at 0.
    drives.folders[2] = folder_;
    console_ = std::make_unique<Console>(drives);
    program_ = std::make_unique<Program>(*console_);
    MakeSphereFigure(program_->figure);
}

FigureFileBench::~FigureFileBench() {
    // With an error code passed, a failed removal throws nothing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

void FigureFileBench::save() {
    console_->openForWrite("SPHERE.FIG");
    WriteFigureFile(*console_, program_->figure);
}

void FigureFileBench::load() {
    console_->openForRead("SPHERE.FIG");
    if (ReadFigureFile(*console_, program_->figure) != FigureFileVerdict::loaded)
        throw std::runtime_error("the benchmark's figure file was refused");
}

}  // namespace trimensa
