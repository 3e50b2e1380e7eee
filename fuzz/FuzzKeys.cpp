/*
 * Turns each byte on its own into one key press, in order, so equal bytes give equal scripts;
 * bytes past maxKeys are ignored.
 */
#include "fuzz/FuzzKeys.h"

#include <array>

namespace trimensa::fuzz {

std::vector<ScriptItem> KeysFromBytes(const std::uint8_t* data, std::size_t size,
                                      std::size_t maxKeys) {
    static constexpr std::array<KeyPress, 24> specials = {
        keys::enter, keys::enter, keys::enter, keys::enter, keys::backspace, keys::escape,
        keys::tab,   keys::F(1),  keys::F(2),  keys::F(3),  keys::F(4),      keys::F(5),
        keys::F(6),  keys::up,    keys::down,  keys::left,  keys::right,     keys::home,
        keys::del,   keys::F(10), keys::ctrlC, keys::enter, keys::ctrlBreak, keys::Char(175)};
    std::vector<ScriptItem> items;
    for (std::size_t i = 0; i < size && items.size() < maxKeys; ++i) {
        const std::uint8_t byte = data[i];
        ScriptItem item;
        const std::uint8_t low = byte & 0x7F;
        // The values 24 to 31 wrap to entries 0 to 7, which doubles the weight of the leading
        // Enters; 127 gives 127 % 24 = 7, F1.
        item.key = low >= 32 && low < 127 ? keys::Char(low) : specials[low % specials.size()];
        // Both high bits are needed: 0xC1 is an immediate 'A', while 0x8D is a plain cursor up.
        item.now = (byte & 0x80) != 0 && (byte & 0x40) != 0;
        items.push_back(item);
    }
    return items;
}

}  // namespace trimensa::fuzz
