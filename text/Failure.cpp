/*
 * Turns a failure number into a fixed message text, which a thrown ConsoleFailure also hands out
 * through the standard what().
 */
#include "text/Failure.h"

namespace trimensa {

std::string_view FailureText(int number) {
    switch (number) {
        case failure::illegalFunctionCall:
            return "Illegal function call";
        case failure::overflow:
            return "Overflow";
        case failure::outOfMemory:
            return "Out of memory";
        case failure::divisionByZero:
            return "Division by zero";
        case failure::fileNotFound:
            return "File not found";
        case failure::fileAlreadyOpen:
            return "File already open";
        case failure::deviceIoError:
            return "Device I/O Error";
        case failure::diskFull:
            return "Disk full";
        case failure::inputPastEnd:
            return "Input past end";
        case failure::badFileName:
            return "Bad file name";
        case failure::tooManyFiles:
            return "Too many files";
        case failure::diskWriteProtect:
            return "Disk Write Protect";
        case failure::diskNotReady:
            return "Disk not Ready";
        case failure::diskMediaError:
            return "Disk Media Error";
        default:
            // A number without a case of its own, such as 1, still gets a text, so the view
            // returned is never empty.
            return "Unprintable error";
    }
}

// The pointer ends in a null only because each return in FailureText gives a whole string literal;
// a view of part of a text would break this.
const char* ConsoleFailure::what() const noexcept {
    return FailureText(number_).data();
}

}  // namespace trimensa
