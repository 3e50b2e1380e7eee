// The page's importer, run in a Web Worker of its own (page/trimensa-import.js) so that a large
// or hostile model neither stops the page nor outlives the time and memory it is given: the
// command line's ImportModel with the page's readers. The worker's script puts the files chosen
// with the model in the worker's own file system, where the model's folder rule finds them and
// nothing else, and hands the model's bytes in.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "frontends/web/app/PageImportChoices.h"
#include "frontends/web/app/PageReaders.h"
#include "frontends/web/app/PageUpload.h"
#include "models/ModelFormat.h"
#include "text/ExitError.h"

namespace {

char* Handed(const std::string& text, int* size) {
    char* at = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(at, text.data(), text.size());
    *size = static_cast<int>(text.size());
    return at;
}

}  // namespace

extern "C" {

// The name of the format the bytes are in ("STL"), or "" when none is found.
EMSCRIPTEN_KEEPALIVE const char* trimensa_model_format(const char* bytes, int size,
                                                       const char* path) {
    static std::string name;
    const trimensa::Recognised found =
        trimensa::RecogniseModel(std::string_view(bytes, static_cast<std::size_t>(size)), path);
    name = found.format != nullptr ? std::string(found.format->name) : "";
    return name.c_str();
}

// The model in the bytes imported: 'F', the line that reports it, a line end and the figure
// file; or 'E' and the page's line that refuses it. In memory the caller frees; its length in
// *size. `file` is where the model is in the worker's file system, beside the files it names;
// `choices` the open dialog's words ("up=auto size=20").
EMSCRIPTEN_KEEPALIVE char* trimensa_import(const char* name, const char* bytes, int size,
                                           const char* file, const char* choices, int* answerSize) {
    try {
        const trimensa::ImportedUpload imported =
            trimensa::ImportUpload(name, std::string_view(bytes, static_cast<std::size_t>(size)),
                                   static_cast<std::size_t>(size), trimensa::PageReaders(),
                                   trimensa::PageImportSettings(name, choices), file);
        return Handed("F" + imported.report + "\n" + imported.figure, answerSize);
    } catch (const trimensa::ExitError& refused) {
        return Handed("E" + refused.message, answerSize);
    }
}

}  // extern "C"

int main() {
    return 0;
}
