#include "bench/ScriptedSession.h"

#include <array>
#include <cmath>
#include <string_view>

namespace trimensa {
namespace {

// Appends keys and counts them as the script front end does.
class KeyWriter {
  public:
    void keys(std::string_view text) {
        script_ += text;
        count_ += static_cast<int>(text.size());
    }
    void key(std::string_view name) {
        script_ += '{';
        script_ += name;
        script_ += '}';
        ++count_;
    }
    void line(std::string_view text) {
        keys(text);
        key("ENTER");
    }
    int count() const { return count_; }
    std::string take() { return std::move(script_); }

  private:
    std::string script_;
    int count_ = 0;
};

// Option 1: a ring of points about the centre, each joined to the next and to the middle.
void CreateWheel(KeyWriter& out) {
    constexpr int spokes = 24;
    out.keys("1");
    out.line("0");
    out.line("0");
    out.line("0");
    for (int i = 0; i < spokes; ++i) {
        const double angle = 2 * M_PI * i / spokes;
        out.line(std::to_string(std::lround(60 * std::cos(angle))));
        out.line(std::to_string(std::lround(40 * std::sin(angle))));
        out.line(std::to_string(i % 2 ? 10 : -10));
    }
    out.line("Q");
    for (int i = 0; i < spokes; ++i) {
        out.line(std::to_string(i + 2));
        out.line(std::to_string((i + 1) % spokes + 2));
        out.line("1");
        out.line(std::to_string(i + 2));
    }
    out.line("Q");
}

// Option 3, two turns and a round of moves, back with F1, then option 5 and the name.
void ViewTurnMoveSave(KeyWriter& out, int round) {
    constexpr std::array<std::string_view, 4> axes{"L", "U", "C", "R"};
    out.keys("3");
    for (int turn = 0; turn < 2; ++turn) {
        out.key("F3");
        out.line(axes[(round + turn) % axes.size()]);
        out.line(std::to_string(5 + round % 30));
    }
    for (std::string_view direction : {"LEFT", "UP", "RIGHT", "DOWN", "RIGHT", "LEFT"})
        out.key(direction);
    out.key("F1");
    out.keys("5");
    out.line("SESSION");
    out.key("ENTER");  // past "PRESS ENTER TO CONTINUE."
}

}  // namespace

std::string ScriptedSessionKeys(int keyCount) {
    KeyWriter out;
    CreateWheel(out);
    for (int round = 0; out.count() < keyCount; ++round)
        ViewTurnMoveSave(out, round);
    return out.take();
}

}  // namespace trimensa
