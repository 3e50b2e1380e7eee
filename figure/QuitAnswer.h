#pragma once
// The answer that ends an entry phase of Create figure: any text beginning with q or Q, after the
// Console has taken off its outer blanks. "-Q-" and an empty answer do not end it.

#include <string_view>

namespace trimensa {

inline bool IsQuitAnswer(std::string_view answer) {
    return !answer.empty() && (answer.front() == 'q' || answer.front() == 'Q');
}

}  // namespace trimensa
