/*
 * Finds the bounding rectangle of the pixels whose palette numbers differ. Colours are not
 * compared, so both pictures must share a palette as well as a size.
 */
#include "pictures/IndexedImage.h"

namespace trimensa {

ChangedArea ChangedBetween(const IndexedImage& before, const IndexedImage& after) {
    // The bounds start inside out, so the first difference sets all four; `right` stays -1 when
    // there is none.
    int left = after.width, right = -1, top = after.height, bottom = -1;
    for (int y = 0; y < after.height; ++y) {
        const std::uint8_t* a = &before.indices[static_cast<std::size_t>(y) * after.width];
        const std::uint8_t* b = &after.indices[static_cast<std::size_t>(y) * after.width];
        for (int x = 0; x < after.width; ++x) {
            if (a[x] != b[x]) {
                left = x < left ? x : left;
                right = x > right ? x : right;
                top = y < top ? y : top;
                bottom = y;
            }
        }
    }
    if (right < 0)
        return {};
    // Both edges are inclusive, hence the + 1.
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace trimensa
