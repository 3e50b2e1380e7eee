/*
 * Splits what the page sends with an upload into the file's name and the import settings its words
 * ask for. SplitUploadName cuts at the first line end, and PageImportSettings then reads the
 * second part word by word, changing the import's defaults as it goes. An unknown word, a bad size
 * or a clash throws through Refuse, so the caller gets complete settings or none.
 */
#include "frontends/web/app/PageImportChoices.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

[[noreturn]] void Refuse(std::string_view name, std::string_view why) {
    throw ExitError{Concat({std::string(name), ": ", why, "; nothing was put on drive C"})};
}

}  // namespace

PageUploadName SplitUploadName(std::string_view sent) {
    const auto end = sent.find('\n');
    if (end == std::string_view::npos)
        return {std::string(sent), ""};
    return {std::string(sent.substr(0, end)), std::string(sent.substr(end + 1))};
}

ImportSettings PageImportSettings(std::string_view name, std::string_view choices) {
    ImportSettings settings;
    bool sized = false;
    bool keepUnits = false;
    while (!choices.empty()) {
        const auto space = choices.find(' ');
        const std::string_view word = choices.substr(0, space);
        // The last word has no blank after it: substr took the whole rest, and the empty choices
        // end the loop.
        choices = space == std::string_view::npos ? "" : choices.substr(space + 1);
        if (word.empty())
            continue;
        if (word == "keep-units") {
            keepUnits = true;
        } else if (word == "up=auto") {
            // An empty axis stands for auto; of several up words the last one counts.
            settings.up.reset();
        } else if (word == "up=x") {
            settings.up = UpAxis::x;
        } else if (word == "up=y") {
            settings.up = UpAxis::y;
        } else if (word == "up=z") {
            settings.up = UpAxis::z;
        } else if (word.starts_with("size=")) {
            const std::string_view number = word.substr(5);
            // strtod, not from_chars: the page's C++ library reads no floating point with it.
            const std::string text(number);
            char* end = nullptr;
            const double size = text.empty() ? 0 : std::strtod(text.c_str(), &end);
            // The whole text must be the number: for "20cm" strtod stops at the c, short of the
            // end. Empty text is tested first, since end is then still null.
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(size) ||
                size < 0.001 || size > 10000)
                Refuse(name, Concat({"the size ", Quoted(number),
                                     " is not a number from 0.001 to 10000"}));
            settings.extent = size;
            sized = true;
        } else {
            Refuse(name, Concat({"the page asked for ", Quoted(word),
                                 ", which is not a choice of the import"}));
        }
    }
    // Checked after the loop, so the two clash in either order.
    if (sized && keepUnits)
        Refuse(name, "a size and keep units do not go together");
    if (keepUnits)
        settings.extent.reset();
    return settings;
}

}  // namespace trimensa
