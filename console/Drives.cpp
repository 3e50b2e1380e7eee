// Placeholder until the drive layer lands: every drive behaves as if it had no disk.
#include "console/Drives.h"

#include "console/Failure.h"

namespace trimensa {

struct Drives::OpenFile {};

Drives::Drives(DriveMap map) : map_(std::move(map)), fileSystem_(nullptr) {}
Drives::~Drives() = default;

void Drives::openForRead(std::string_view, Fallback) {
    throw ConsoleFailure(failure::diskNotReady);
}
void Drives::openForWrite(std::string_view) {
    throw ConsoleFailure(failure::diskNotReady);
}
void Drives::close() {
    open_.reset();
}
void Drives::closeAll() noexcept {
    open_.reset();
}
int Drives::openCount() const {
    return open_ ? 1 : 0;
}
void Drives::write(std::string_view) {
    throw ConsoleFailure(failure::badFileName);
}
float Drives::readNumber() {
    throw ConsoleFailure(failure::inputPastEnd);
}
std::string Drives::readLine() {
    throw ConsoleFailure(failure::inputPastEnd);
}
bool Drives::atEnd() {
    return true;
}
std::vector<std::string> Drives::directory(std::string_view) {
    throw ConsoleFailure(failure::diskNotReady);
}

}  // namespace trimensa
