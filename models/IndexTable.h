#pragma once
// A hash table of the numbers of things kept elsewhere (vertices, lines), so that a thing is
// found by its value: open addressing with linear probing in one flat array of eight bytes a
// slot (the number and its hash). No allocation per entry: a table of millions stays a few
// times the size of the numbers it holds.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trimensa {

class IndexTable {
  public:
    explicit IndexTable(std::size_t expected = 0) { resize(SlotsFor(expected)); }

    // The number of the thing with this hash that `same(number)` says is the one looked for;
    // when there is none, `next` is entered for it and returned.
    template <typename Same>
    std::uint32_t findOrAdd(std::uint64_t hash, std::uint32_t next, Same same) {
        const auto stored = static_cast<std::uint32_t>(hash);
        std::size_t at = stored & mask_;
        while (true) {
            Slot& slot = slots_[at];
            if (slot.number == empty) {
                slot = {next, stored};
                if (++used_ * 2 > slots_.size())
                    resize(slots_.size() * 2);
                return next;
            }
            if (slot.hash == stored && same(slot.number))
                return slot.number;
            at = (at + 1) & mask_;
        }
    }

    // 64 well-spread bits of a 64-bit key (the finaliser of MurmurHash3).
    static std::uint64_t Mix(std::uint64_t key) {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        key *= 0xc4ceb9fe1a85ec53ULL;
        key ^= key >> 33;
        return key;
    }

  private:
    static constexpr std::uint32_t empty = 0xFFFFFFFF;

    struct Slot {
        std::uint32_t number = empty;
        std::uint32_t hash = 0;  // its lower half: the place, and a first test of sameness
    };

    static std::size_t SlotsFor(std::size_t expected) {
        std::size_t slots = 16;
        while (slots < expected * 2)
            slots *= 2;
        return slots;
    }

    void resize(std::size_t slots) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(slots, Slot{});
        mask_ = slots - 1;
        for (const Slot& slot : old) {
            if (slot.number == empty)
                continue;
            std::size_t at = slot.hash & mask_;
            while (slots_[at].number != empty)
                at = (at + 1) & mask_;
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

}  // namespace trimensa
