#pragma once
// A hash table of the numbers of things kept elsewhere (vertices, lines), so that a thing is
// found by its value: open addressing with linear probing in one flat array of four bytes a
// slot. A slot holds the number in its low bits and, above them, bits of the thing's hash, so
// that most things that are not the one looked for are passed over without reading them. No
// allocation per entry: a table of millions stays about the size of the numbers it holds.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace trimensa {

class IndexTable {
  public:
    explicit IndexTable(std::size_t expected = 0) : slots_(SlotsFor(expected), empty) {
        mask_ = slots_.size() - 1;
        SetNumberBits(BitsOf(mask_));
    }

    // The number of the thing with this hash that `same(number)` says is the one looked for;
    // when there is none, `next` is entered for it and returned (and the caller keeps the thing
    // as number `next` before it looks for another). `hashOf(number)` gives the hash of a thing
    // entered before, to place it again when the table grows.
    template <typename Same, typename HashOf>
    std::uint32_t findOrAdd(std::uint64_t hash, std::uint32_t next, Same same, HashOf hashOf) {
        // Grown before the search, when every number entered stands for a thing kept.
        if ((used_ + 1) * 2 > slots_.size() || next >= numberMask_)
            Rebuild(next, hashOf);
        const std::uint32_t tag = Tag(hash);
        std::size_t at = hash & mask_;
        while (true) {
            const std::uint32_t slot = slots_[at];
            if (slot == empty) {
                slots_[at] = tag | next;
                ++used_;
                return next;
            }
            if ((slot & ~numberMask_) == tag && same(slot & numberMask_))
                return slot & numberMask_;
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
    // No slot in use holds it: its number would be all ones, which no number entered is.
    static constexpr std::uint32_t empty = 0xFFFFFFFF;

    static std::size_t SlotsFor(std::size_t expected) {
        std::size_t slots = 16;
        while (slots < expected * 2)
            slots *= 2;
        return slots;
    }

    // The place comes from the hash's low bits, the tag from its high ones.
    std::uint32_t Tag(std::uint64_t hash) const {
        return static_cast<std::uint32_t>(hash >> 32) & ~numberMask_;
    }

    // The bits a number takes (a library may give std::bit_width's count in the number's type).
    static int BitsOf(std::uint64_t number) { return static_cast<int>(std::bit_width(number)); }

    void SetNumberBits(int bits) {
        numberMask_ = bits >= 32 ? empty : (std::uint32_t{1} << bits) - 1;
    }

    // Room for one more thing and for numbers up to `next` and as far again, every number
    // placed anew with the tag its new width leaves.
    template <typename HashOf>
    void Rebuild(std::uint32_t next, HashOf hashOf) {
        std::size_t slots = slots_.size();
        while ((used_ + 1) * 2 > slots)
            slots *= 2;
        std::vector<std::uint32_t> old = std::move(slots_);
        const std::uint32_t oldMask = numberMask_;
        slots_.assign(slots, empty);
        mask_ = slots - 1;
        SetNumberBits(std::max(BitsOf(mask_), BitsOf(next) + 1));
        for (const std::uint32_t slot : old) {
            if (slot == empty)
                continue;
            const std::uint32_t number = slot & oldMask;
            const std::uint64_t hash = hashOf(number);
            std::size_t at = hash & mask_;
            while (slots_[at] != empty)
                at = (at + 1) & mask_;
            slots_[at] = Tag(hash) | number;
        }
    }

    std::vector<std::uint32_t> slots_;
    std::size_t mask_ = 0;
    std::uint32_t numberMask_ = 0;  // the bits of a slot that hold the number
    std::size_t used_ = 0;
};

}  // namespace trimensa
