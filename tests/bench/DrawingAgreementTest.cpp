// The benchmark's comparison is honest only if the view, the floors and the peers draw the same
// pixels for the same clipped segments.
#include <gtest/gtest.h>

#include "bench/Segments.h"
#include "bench/SphereFigure.h"
#include "bench/StoreFloor.h"
#include "viewer/View.h"
#ifdef TRIMENSA_PEER_SDL
#include "bench/SdlPeer.h"
#endif
#ifdef TRIMENSA_PEER_GD
#include "bench/GdPeer.h"
#endif

namespace trimensa {
namespace {

// Pixels a peer sets that are not next to one of the reference's.
int FarFromReference(const Pixels& peer, const Pixels& reference) {
    int far = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (!peer[y * 320 + x])
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && nx < 320 && ny >= 0 && ny < 200 && reference[ny * 320 + nx];
                }
            }
            far += !near;
        }
    }
    return far;
}

TEST(DrawingAgreement, ViewFloorAndPeerDrawTheSameSegments) {
    Console console;
    auto program = std::make_unique<Program>(console);
    MakeSphereFigure(program->figure);
    ASSERT_EQ(RunPipeline(*program, PipelineStep::resetBounds), std::nullopt);
    const auto segments = ClippedSegments(*program);
    ASSERT_GT(segments.size(), 600u);  // most lines; the rest lie beyond the window

    // The view's pixels of colour 1, without the legends' rows, against the reference's.
    Pixels view{}, reference{}, peer{};
    for (int i = 0; i < 320 * 200; ++i)
        view[i] = console.graphicsScreen().pixels()[i] == 1;
    DrawBresenham(segments, reference);
    int different = 0;
    for (int i = 0; i < 320 * 184; ++i)
        different += view[i] != reference[i];
    EXPECT_EQ(different, 0);

    // cairo may place a pixel along a line one off, never an end.
    CairoPeer cairo;
    cairo.draw(segments);
    cairo.read(peer);
    for (const Segment& s : segments) {
        EXPECT_TRUE(peer[s.y0 * 320 + s.x0] && peer[s.y1 * 320 + s.x1])
            << s.x0 << "," << s.y0 << " " << s.x1 << "," << s.y1;
    }
    EXPECT_EQ(FarFromReference(peer, reference), 0);
}

int Differences(const Pixels& a, const Pixels& b) {
    int different = 0;
    for (int i = 0; i < 320 * 200; ++i)
        different += a[i] != b[i];
    return different;
}

// The span floor and SDL's software renderer set exactly the reference's pixels, libgd nearly;
// the store floor makes the view's whole screen, legends included.
TEST(DrawingAgreement, FloorsAndOtherPeersSetTheReferencesPixels) {
    Console console;
    auto program = std::make_unique<Program>(console);
    MakeSphereFigure(program->figure);
    ASSERT_EQ(RunPipeline(*program, PipelineStep::resetBounds), std::nullopt);
    const auto segments = ClippedSegments(*program);
    Pixels reference{}, other{};
    DrawBresenham(segments, reference);
    DrawSpanFloor(segments, other);
    EXPECT_EQ(Differences(reference, other), 0) << "span floor";

    const StoreFloor stores(console.graphicsScreen());
    EXPECT_GT(stores.litPixels(), 6000);
    Pixels screen;
    std::copy(console.graphicsScreen().pixels().begin(), console.graphicsScreen().pixels().end(),
              screen.begin());
    other.fill(7);
    stores.draw(other);
    EXPECT_EQ(Differences(screen, other), 0) << "store floor";
#ifdef TRIMENSA_PEER_SDL
    SdlPeer sdl;
    sdl.draw(segments);
    sdl.read(other);
    EXPECT_EQ(Differences(reference, other), 0) << "SDL's software renderer";
#endif
#ifdef TRIMENSA_PEER_GD
    // libgd steps its own way: every end set, every pixel next to one of the reference's.
    GdPeer gd;
    gd.draw(segments);
    gd.read(other);
    for (const Segment& s : segments)
        EXPECT_TRUE(other[s.y0 * 320 + s.x0] && other[s.y1 * 320 + s.x1]) << "libgd";
    EXPECT_EQ(FarFromReference(other, reference), 0) << "libgd";
#endif
}

// The screen's line steps along its longer axis only; the reference tests both axes at every
// step.
// From a few starts to every pixel of the screen's border, so every slope and direction.
TEST(DrawingAgreement, ScreenLineAndFloorSetTheSamePixelsForEverySlope) {
    std::vector<Segment> ends;
    for (const auto& [x0, y0] : {std::pair{160, 100}, {0, 0}, {319, 199}, {7, 150}}) {
        for (int x = 0; x < 320; ++x) {
            ends.push_back({x0, y0, x, 0});
            ends.push_back({x0, y0, x, 199});
        }
        for (int y = 0; y < 200; ++y) {
            ends.push_back({x0, y0, 0, y});
            ends.push_back({x0, y0, 319, y});
        }
        ends.push_back({x0, y0, x0, y0});
    }
    int different = 0;
    for (const Segment& s : ends) {
        GraphicsScreen screen;
        screen.line(s.x0, s.y0, s.x1, s.y1, 2);
        Pixels reference{};
        DrawBresenham({s}, reference);
        for (int i = 0; i < 320 * 200; ++i)
            different += (screen.pixels()[i] == 2) != (reference[i] == 1);
    }
    EXPECT_EQ(different, 0);
}

}  // namespace
}  // namespace trimensa
