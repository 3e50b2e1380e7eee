#pragma once
// Sequential reading of a text file held in memory: numbers as the figure reader takes them,
// lines, and the end test. The data end at the first byte 1A or at the physical end.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace trimensa {

class FileInput {
  public:
    static constexpr std::size_t maxLineLength = 255;

    explicit FileInput(std::string bytes);

    // Skips blanks and line ends, takes the characters up to a blank, comma or line end as the
    // next value, then eats the blanks after it and one comma or line end: the one way values
    // are split, for Load and for the strict form of a figure file alike. Nothing at the end of
    // the data. The characters stay valid as long as the input.
    std::optional<std::string_view> readValue();
    // The next value as a number (text that is no number gives 0). Fails with 62 (Input past
    // end) at the end of the data.
    float readNumber();
    // The characters up to CR (with its LF) or a lone LF, at most 255 of them: a longer line
    // comes in pieces. Fails with 62 at the end of the data.
    std::string readLine();
    bool atEnd() const { return position_ >= end_; }

  private:
    bool at(char character) const { return !atEnd() && bytes_[position_] == character; }
    void skipLineEnd();

    std::string bytes_;
    std::size_t end_;
    std::size_t position_ = 0;
};

}  // namespace trimensa
