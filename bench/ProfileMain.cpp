// `trimensa_profile WHAT COUNT`: runs one of the measured pieces COUNT times and nothing else,
// for valgrind --tool=callgrind. Each run goes through ProfiledRun, so
//   valgrind --tool=callgrind --toggle-collect='*ProfiledRun*' trimensa_profile redraw 1000
// counts the instructions of the pieces alone; divide by COUNT. `trimensa_profile script COUNT`
// writes the key script of the scripted run, COUNT keys, to standard output; `memory COUNT`
// reports the heap and resident size after one move and after COUNT more.

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string_view>

#include "bench/ClockHost.h"
#include "bench/ScriptedSession.h"
#include "bench/Segments.h"
#include "bench/StoreFloor.h"
#include "bench/ViewedSphere.h"
#include "viewer/View.h"
#include "viewer/ViewCommands.h"

namespace trimensa {
namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

// The heap in use and the resident size after one cursor-key move of the sphere (the move with
// its full redraw, as the program runs it) and after `count` more.
int ReportMemoryOverMoves(int count) {
    ViewedSphere viewed;
    bool right = false;
    auto move = [&] {
        right = !right;
        RunPipeline(viewed.program, MoveCommand(viewed.program, right ? MoveDirection::right
                                                                      : MoveDirection::left));
    };
    move();
    const std::size_t heap = mallinfo2().uordblks;
    const long resident = ResidentKb();
    for (int i = 0; i < count; ++i)
        move();
    const std::size_t heapAfter = mallinfo2().uordblks;
    const long residentAfter = ResidentKb();
    std::cout << "in-process, after one move: heap in use " << heap << " B, VmRSS " << resident
              << " kB; after " << count << " more: heap in use " << heapAfter << " B, VmRSS "
              << residentAfter << " kB\n";
    return 0;
}

template <typename Piece>
[[gnu::noinline]] void ProfiledRun(Piece& piece) {
    piece();
}

}  // namespace
}  // namespace trimensa

int main(int argc, char** argv) {
    using namespace trimensa;
    const std::string_view what = argc > 1 ? argv[1] : "";
    const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    if (what == "script") {
        std::cout << ScriptedSessionKeys(count);
        return 0;
    }
    if (what == "memory")
        return ReportMemoryOverMoves(count);
    ViewedSphere viewed;
    const auto segments = ClippedSegments(viewed.program);
    Pixels pixels{};
    CairoPeer peer;
    bool right = false;
    auto redraw = [&] { viewed.redraw(); };
    auto turn = [&] {
        viewed.turnPending();
        viewed.redraw();
    };
    auto spans = [&] {
        pixels.fill(0);
        DrawSpanFloor(segments, pixels);
    };
    auto cairo = [&] { peer.draw(segments); };
    viewed.redraw();
    const StoreFloor stores(viewed.console.graphicsScreen());
    auto store = [&] { stores.draw(pixels); };
    auto move = [&] {
        right = !right;
        RunPipeline(viewed.program, MoveCommand(viewed.program, right ? MoveDirection::right
                                                                      : MoveDirection::left));
    };
    ClockHost clockHost;
    auto moveWithClock = [&] {
        clockHost.wentOn();
        move();
    };
    if (what == "moveWithClock")
        viewed.console.attach(clockHost);
    for (int i = 0; i < count; ++i) {
        if (what == "redraw") {
            ProfiledRun(redraw);
        } else if (what == "turn") {
            ProfiledRun(turn);
        } else if (what == "span") {
            ProfiledRun(spans);
        } else if (what == "peer") {
            ProfiledRun(cairo);
        } else if (what == "store") {
            ProfiledRun(store);
        } else if (what == "move") {
            ProfiledRun(move);
        } else if (what == "moveWithClock") {
            ProfiledRun(moveWithClock);
        } else {
            std::cerr << "usage: trimensa_profile "
                         "redraw|turn|span|store|peer|move|moveWithClock|script|memory [COUNT]\n";
            return 2;
        }
    }
    return pixels[0];
}
