#pragma once
// A model that cannot be read or used: what is wrong with it, in one line.

#include <string>

namespace trimensa {

struct ModelError {
    std::string message;
};

}  // namespace trimensa
