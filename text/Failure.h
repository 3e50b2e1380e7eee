#pragma once
// Numbered failures of Console operations and of arithmetic. They travel as C++ exceptions up to
// the program's one error handler, which decides by the step that failed what happens next.

#include <exception>
#include <string_view>

namespace trimensa {

namespace failure {
inline constexpr int illegalFunctionCall = 5;
inline constexpr int overflow = 6;
inline constexpr int outOfMemory = 7;  // also a file too large to read into memory
inline constexpr int divisionByZero = 11;
inline constexpr int fileNotFound = 53;
inline constexpr int fileAlreadyOpen = 55;
inline constexpr int deviceIoError = 57;
inline constexpr int diskFull = 61;
inline constexpr int inputPastEnd = 62;
inline constexpr int badFileName = 64;
inline constexpr int tooManyFiles = 67;
inline constexpr int diskWriteProtect = 70;
inline constexpr int diskNotReady = 71;
inline constexpr int diskMediaError = 72;
}  // namespace failure

// The text the PC shows for a failure number ("Overflow", "Input past end", ...).
std::string_view FailureText(int number);

class ConsoleFailure : public std::exception {
  public:
    explicit ConsoleFailure(int number) : number_(number) {}
    int number() const { return number_; }
    const char* what() const noexcept override;

  private:
    int number_;
};

}  // namespace trimensa
