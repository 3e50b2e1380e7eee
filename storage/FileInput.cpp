/*
 * Walks one position forward through text held in memory, up to an end the constructor fixes. The
 * position is shared, so numbers and lines can be read in turn, each leaving off after the
 * separator it consumed.
 */
#include "storage/FileInput.h"

#include <string_view>

#include "text/Failure.h"
#include "text/TextToNumber.h"

namespace trimensa {
namespace {

constexpr char endOfData = '\x1A';

bool EndsNumber(char character) {
    return character == ' ' || character == ',' || character == '\r' || character == '\n';
}

}  // namespace

FileInput::FileInput(std::string bytes) : bytes_(std::move(bytes)) {
    end_ = bytes_.find(endOfData);
    if (end_ == std::string::npos)
        end_ = bytes_.size();
}

void FileInput::skipLineEnd() {
    if (at('\r')) {
        ++position_;
        if (at('\n'))
            ++position_;
    } else if (at('\n')) {
        ++position_;
    }
}

std::optional<std::string_view> FileInput::readValue() {
    while (at(' ') || at('\r') || at('\n'))
        ++position_;
    // Trailing blank lines end here: atEnd() can be false just before, and readNumber() still
    // fails.
    if (atEnd())
        return std::nullopt;
    const std::size_t start = position_;
    while (!atEnd() && !EndsNumber(bytes_[position_]))
        ++position_;
    const std::string_view value = std::string_view(bytes_).substr(start, position_ - start);
    while (at(' '))
        ++position_;
    // Only one comma goes, so "1,,2" gives "1", an empty value and "2".
    if (at(',')) {
        ++position_;
    } else {
        skipLineEnd();
    }
    return value;
}

float FileInput::readNumber() {
    const std::optional<std::string_view> value = readValue();
    if (!value)
        throw ConsoleFailure(failure::inputPastEnd);
    return TextToNumber(*value);
}

std::string FileInput::readLine() {
    if (atEnd())
        throw ConsoleFailure(failure::inputPastEnd);
    const std::size_t start = position_;
    // A line of 300 characters comes as 255 and 45; one of exactly 255 still loses its line end
    // below, so no empty piece follows.
    while (!atEnd() && !at('\r') && !at('\n') && position_ - start < maxLineLength)
        ++position_;
    std::string line = bytes_.substr(start, position_ - start);
    skipLineEnd();
    return line;
}

}  // namespace trimensa
