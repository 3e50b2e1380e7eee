#include <array>
#include <string_view>

#include "viewer/Turn.h"
#include "viewer/ViewCommands.h"

namespace trimensa {
namespace {

struct Direction {
    std::string_view answer;
    int code;  // odd: the angle negated; (code + 1) / 2: the axis
};

constexpr std::array<Direction, 12> directions{{
    {"U", 1},
    {"u", 1},
    {"D", 2},
    {"d", 2},
    {"L", 3},
    {"l", 3},
    {"R", 4},
    {"r", 4},
    {"C", 5},
    {"c", 5},
    {"CC", 6},
    {"cc", 6},
}};

// 0 for an answer that names no direction.
int CodeOf(std::string_view answer) {
    for (const Direction& direction : directions) {
        if (direction.answer == answer)
            return direction.code;
    }
    return 0;
}

// "ANGLE OF ROTATION (" unit ") :", put together without the heap.
class AnglePrompt {
  public:
    explicit AnglePrompt(std::string_view unitLabel) {
        append("ANGLE OF ROTATION (");
        append(unitLabel);
        append(") :");
    }
    std::string_view text() const { return {text_.data(), length_}; }

  private:
    void append(std::string_view part) {
        for (char c : part) {
            if (length_ < text_.size())
                text_[length_++] = c;
        }
    }
    std::array<char, 40> text_{};
    std::size_t length_ = 0;
};

}  // namespace

PipelineStep RotateCommand(Program& program) {
    program.step = Step::rotateCommand;
    Console& console = program.console;
    ViewState& view = program.view;
    int code = 0;
    float angle = 0;
    while (code == 0) {
        console.locate(1, 1);
        const std::string answer = console.inputText("ROTATE:  (L/R/U/D/C/CC) :", Question::bare);
        // The angle is asked even for an answer that is then refused.
        console.locate(1, 1);
        angle = console.inputNumber(AnglePrompt(view.angleUnitLabel).text(), Question::bare);
        code = CodeOf(answer);
        if (code == 0)
            console.beep();
    }
    PrepareTurn(view, code, angle);
    return PipelineStep::transformPass;
}

}  // namespace trimensa
