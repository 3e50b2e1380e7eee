/*
 * Scales a picture by area averaging and centres it on a filled canvas. The weights are worked out
 * separately for columns and rows, once per axis, and then multiplied for each pixel. The same
 * arithmetic serves for shrinking and enlarging.
 */
#include "pictures/FittedPicture.h"

#include <algorithm>
#include <cmath>

namespace trimensa {
namespace {

// How much of each source pixel along one axis falls into each new pixel: `size` new pixels
// over `sourceSize` old ones.
struct Share {
    int from = 0;
    std::vector<double> weights;  // for source pixels from, from + 1, ...; summing to 1
};

// Going from 3 pixels to 2, the step is 1.5: the first new pixel takes source pixel 0 with weight
// 1/1.5 and pixel 1 with 0.5/1.5, the second takes pixel 1 with 0.5/1.5 and pixel 2 with 1/1.5.
// Going from 2 to 4, the step is 0.5 and each new pixel has one weight of 1.
std::vector<Share> Shares(int sourceSize, int size) {
    std::vector<Share> shares(static_cast<std::size_t>(size));
    const double step = static_cast<double>(sourceSize) / size;
    for (int i = 0; i < size; ++i) {
        const double begin = i * step;
        const double end = (i + 1) * step;
        Share& share = shares[static_cast<std::size_t>(i)];
        share.from = static_cast<int>(std::floor(begin));
        // The check against sourceSize keeps a rounding error in `end` from reaching past the last
        // source pixel.
        for (int s = share.from; s < sourceSize && s < end; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            share.weights.push_back(covered / step);
        }
    }
    return shares;
}

}  // namespace

// The source's width and height are divisors here, so neither may be zero.
ScreenImage FittedPicture(const ScreenImage& source, int width, int height, Rgb fill) {
    ScreenImage picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width) * height, fill);
    // The largest size of the source's shape that fits, centred.
    const double scale = std::min(static_cast<double>(width) / source.width,
                                  static_cast<double>(height) / source.height);
    // A very thin source could round to nothing: 1000 x 1 into 100 x 100 has scale 0.1 and height
    // 0.1, which the clamp raises to 1.
    const int fittedWidth =
        std::clamp(static_cast<int>(std::lround(source.width * scale)), 1, width);
    const int fittedHeight =
        std::clamp(static_cast<int>(std::lround(source.height * scale)), 1, height);
    // When the space left over is odd, the extra pixel falls on the right or at the bottom.
    const int left = (width - fittedWidth) / 2;
    const int top = (height - fittedHeight) / 2;
    const std::vector<Share> columns = Shares(source.width, fittedWidth);
    const std::vector<Share> rows = Shares(source.height, fittedHeight);
    for (int y = 0; y < fittedHeight; ++y) {
        const Share& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < fittedWidth; ++x) {
            const Share& column = columns[static_cast<std::size_t>(x)];
            double r = 0, g = 0, b = 0;
            for (std::size_t j = 0; j < row.weights.size(); ++j) {
                const Rgb* line =
                    &source.pixels[static_cast<std::size_t>(row.from + static_cast<int>(j)) *
                                   source.width];
                for (std::size_t i = 0; i < column.weights.size(); ++i) {
                    const Rgb& p = line[column.from + static_cast<int>(i)];
                    // Both sets of weights sum to 1, so their products do too, and the mean needs
                    // no division afterwards.
                    const double w = row.weights[j] * column.weights[i];
                    r += w * p.r;
                    g += w * p.g;
                    b += w * p.b;
                }
            }
            auto channel = [](double v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            picture.pixels[static_cast<std::size_t>(top + y) * width + left + x] = {
                channel(r), channel(g), channel(b)};
        }
    }
    return picture;
}

}  // namespace trimensa
