/*
 * Reads the file within maxFigureBytes and passes its bytes to the strict reader, whose problem
 * text, if any, completes the ExitError's message.
 */
#include "app/FigureInput.h"

#include <optional>

#include "app/HostFiles.h"
#include "files/StrictFigureFile.h"
#include "text/ExitError.h"

namespace trimensa {

Figure LoadFigureFile(const std::string& path, const std::string& role) {
    Figure figure;
    if (const std::optional<std::string> problem =
            ReadStrictFigure(ReadHostFile(path, role, maxFigureBytes), figure))
        throw ExitError{role + ": " + ShownInput(path) + " " + *problem};
    return figure;
}

}  // namespace trimensa
