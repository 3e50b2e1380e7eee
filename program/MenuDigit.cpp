/*
 * Loops over waiting for a key, converting it and checking it until one passes.
 */
#include "program/MenuDigit.h"

#include "text/TextToNumber.h"

namespace trimensa {

int ReadMenuDigit(Program& program, int highest, OptionAvailable available) {
    for (;;) {
        const float value = TextToNumber(program.console.waitKey());
        // Checked as a float, so the cast only sees 1 to `highest`.
        if (value >= 1 && value <= static_cast<float>(highest)) {
            const int option = static_cast<int>(value);
            if (!available || available(program, option))
                return option;
        }
        program.refusalTone();
    }
}

}  // namespace trimensa
