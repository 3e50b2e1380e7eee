/*
 * Tries the environment's character type, then two spellings of one UTF-8 locale, and keeps the
 * first whose codeset really reports UTF-8.
 */
#include "frontends/term/TermLocale.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <initializer_list>

namespace trimensa {
namespace {

bool CharactersAreUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

}  // namespace

void ChooseUtf8Characters() {
    std::setlocale(LC_CTYPE, "");
    if (CharactersAreUtf8())
        return;
    for (const char* name : {"C.UTF-8", "C.utf8"}) {
        if (std::setlocale(LC_CTYPE, name) && CharactersAreUtf8())
            return;
    }
    // A name may be accepted without giving UTF-8, so the environment's choice is set again.
    std::setlocale(LC_CTYPE, "");
}

}  // namespace trimensa
