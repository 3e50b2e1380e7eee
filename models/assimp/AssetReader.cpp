#include "models/assimp/AssetReader.h"

#include "models/ModelFormat.h"
#include "models/ModelPacking.h"
#include "models/assimp/ChildProcess.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {

ReadWithLibrary AssetReaderAt(std::filesystem::path program) {
    return [program](std::string_view bytes, const ModelFormat& format, const std::string&,
                     unsigned int seconds) {
        // Only from a place the program knows: never a name found in the working folder.
        if (program.empty() || !program.is_absolute())
            throw ExitError{Concat(
                {"the ", format.name,
                 " reader (trimensa-assimp) is not run: the program's own folder is not known "
                 "(no /proc/self/exe) and TRIMENSA_ASSET_READER names no absolute path"})};
        ChildLimits limits;
        limits.seconds = seconds;
        // Room for the program and its library, and for the model a few dozen times its file.
        limits.memoryBytes = (std::size_t{512} << 20) + bytes.size() * 32;
        const std::string ending(FirstEnding(format));
        const std::optional<std::string> packed =
            RunProgram(program.string(), {"trimensa-assimp", ending}, bytes, limits);
        const std::string failed =
            Concat({"the ", format.name,
                    " reader failed on it or took too long: it is damaged or not ", format.name});
        if (!packed) {
            std::error_code error;
            if (!std::filesystem::exists(program, error))
                throw ExitError{
                    Concat({"the ", format.name, " reader (", program.filename().string(),
                            ") is not installed beside the program"})};
            throw ExitError{failed};
        }
        return UnpackedModel(*packed, failed);
    };
}

}  // namespace trimensa
