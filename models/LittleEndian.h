#pragma once
// Numbers of the binary model formats (3DS, FBX, zip archives), which store them little-endian,
// read from any byte: a whole number of its type's size, or a float or double by its bits.

#include <cstdint>
#include <cstring>

namespace trimensa {

template <typename Whole>
Whole Little(const char* at) {
    std::uint64_t value = 0;
    for (int i = static_cast<int>(sizeof(Whole)) - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(at[i]);
    return static_cast<Whole>(value);
}

template <typename Number, typename Bits>
Number LittleNumber(const char* at) {
    const Bits bits = Little<Bits>(at);
    Number value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline float LittleFloat(const char* at) {
    return LittleNumber<float, std::uint32_t>(at);
}

}  // namespace trimensa
