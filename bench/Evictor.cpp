#include "bench/Evictor.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>

namespace trimensa {
namespace {

constexpr std::size_t bufferBytes = 8 << 20;  // beyond the L2 and a share of the L3
constexpr int functionCount = 1024;

// Each instantiation is code of its own (its constants differ, so none are folded together),
// with branches that the data decides.
template <int N>
[[gnu::noinline]] std::uint32_t Churn(std::uint32_t x) {
    for (int i = 0; i < 3; ++i) {
        if (x & (1u << ((N + i) % 31)))
            x = x * (2654435761u + 2 * N) + static_cast<std::uint32_t>(i);
        else
            x ^= x >> ((N % 7) + 1);
        if ((x >> ((N * 3 + i) % 29)) & 1)
            x += 0x9E3779B9u ^ static_cast<std::uint32_t>(N);
    }
    return x;
}

using ChurnFunction = std::uint32_t (*)(std::uint32_t);

template <std::size_t... N>
constexpr std::array<ChurnFunction, sizeof...(N)> ChurnTable(std::index_sequence<N...>) {
    return {&Churn<static_cast<int>(N)>...};
}

constexpr auto churns = ChurnTable(std::make_index_sequence<functionCount>{});

}  // namespace

Evictor::Evictor() : buffer_(bufferBytes), order_(functionCount * 4) {
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<std::uint16_t>(i % functionCount);
}

void Evictor::run() {
    for (std::size_t i = 0; i < buffer_.size(); i += 64)
        ++buffer_[i];
    std::minstd_rand random(seed_++);
    std::shuffle(order_.begin(), order_.end(), random);
    std::uint32_t x = random();
    for (const std::uint16_t f : order_)
        x = churns[f](x ^ f);
    sink_ += x;
    // Kept, so that none of it is left out as unused.
    asm volatile("" : : "r"(sink_), "r"(buffer_.data()) : "memory");
}

}  // namespace trimensa
