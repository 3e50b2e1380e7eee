// The benchmark's comparison is honest only if the view, the floor and the peer draw the same
// pixels for the same clipped segments.
#include <gtest/gtest.h>

#include "bench/Segments.h"
#include "bench/SphereFigure.h"
#include "viewer/View.h"

namespace trimensa {
namespace {

TEST(DrawingAgreement, ViewFloorAndPeerDrawTheSameSegments) {
    Console console;
    auto program = std::make_unique<Program>(console);
    MakeSphereFigure(program->figure);
    ASSERT_EQ(RunPipeline(*program, PipelineStep::resetBounds), std::nullopt);
    const auto segments = ClippedSegments(*program);
    ASSERT_GT(segments.size(), 600u);  // most lines; the rest lie beyond the window

    // The view's pixels of colour 1, without the legends' rows, against the floor's.
    Pixels view{}, floor{}, peer{};
    for (int i = 0; i < 320 * 200; ++i)
        view[i] = console.graphicsScreen().pixels()[i] == 1;
    DrawFloor(segments, floor);
    int different = 0;
    for (int i = 0; i < 320 * 184; ++i)
        different += view[i] != floor[i];
    EXPECT_EQ(different, 0);

    // cairo may place a pixel along a line one off, never an end.
    CairoPeer cairo;
    cairo.draw(segments);
    cairo.read(peer);
    for (const Segment& s : segments) {
        EXPECT_TRUE(peer[s.y0 * 320 + s.x0] && peer[s.y1 * 320 + s.x1])
            << s.x0 << "," << s.y0 << " " << s.x1 << "," << s.y1;
    }
    int far = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (!peer[y * 320 + x])
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && nx < 320 && ny >= 0 && ny < 200 && floor[ny * 320 + nx];
                }
            }
            far += !near;
        }
    }
    EXPECT_EQ(far, 0);
}

}  // namespace
}  // namespace trimensa
