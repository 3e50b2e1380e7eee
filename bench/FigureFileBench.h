#pragma once
// Saving and loading a full figure file through the Console's drive C, a temporary folder.

#include <filesystem>
#include <memory>

#include "program/Program.h"

namespace trimensa {

class FigureFileBench {
  public:
    FigureFileBench();
    ~FigureFileBench();
    void save();
    void load();

  private:
    std::filesystem::path folder_;
    std::unique_ptr<Console> console_;
    std::unique_ptr<Program> program_;
};

}  // namespace trimensa
