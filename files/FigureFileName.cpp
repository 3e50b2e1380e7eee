/*
 * Builds a file name from at most eight typed characters: B:PYRAMIDS saves as PYRAMIDS.FIG but
 * loads as B:PYRAMI.FIG.
 */
#include "files/FigureFileName.h"

#include <algorithm>

namespace trimensa {

std::string SaveFileName(std::string_view typed) {
    // Without this minimum, a shorter name would make the unsigned subtraction below wrap.
    const std::size_t keep = std::min(typed.size(), figureNameLength);
    return std::string(typed.substr(typed.size() - keep)) + std::string(figureExtension);
}

std::string LoadFileName(std::string_view typed) {
    return std::string(typed.substr(0, figureNameLength)) + std::string(figureExtension);
}

}  // namespace trimensa
