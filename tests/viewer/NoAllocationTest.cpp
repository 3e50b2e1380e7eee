// Nothing allocates on the heap while a view is drawn or a view command runs. The global
// allocation functions of the test program are replaced here by ones that count while a
// CountingScope is open; the front end of the test pauses the count while it has control.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "tests/support/Figures.h"
#include "tests/support/ScriptedMachine.h"
#include "tests/support/StepRecordingHost.h"
#include "viewer/View.h"

namespace {

thread_local bool countingOn = false;
thread_local long allocationCount = 0;

void* Allocate(std::size_t size) {
    if (countingOn)
        ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (countingOn)
        ++allocationCount;
    const std::size_t align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace trimensa::testing {
namespace {

class CountingScope {
  public:
    CountingScope() {
        allocationCount = 0;
        countingOn = true;
    }
    ~CountingScope() { countingOn = false; }
    long allocations() const { return allocationCount; }
};

// Plays the keys with the count paused: only the program's own allocations are counted.
class PausingHost : public Host {
  public:
    explicit PausingHost(std::string_view keys) : keys_(keys) {}
    void waitForInput(Console& console) override {
        Pause pause;
        keys_.waitForInput(console);
    }
    void takeNotice(Console& console) override {
        Pause pause;
        keys_.takeNotice(console);
    }
    void pause(Console&, int) override {}
    void drawn(Console&) override {}

  private:
    struct Pause {
        Pause() : was(countingOn) { countingOn = false; }
        ~Pause() { countingOn = was; }
        bool was;
    };
    StepRecordingHost keys_;
};

struct Machine {
    explicit Machine(std::string_view keys) : host(keys), machine(host) {
        program.clearState();
        program.figure =
            MakeFigure({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, -150}, {400, 300, 20}},
                       {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 5}, {5, 600}, {0, 2}});
    }
    // Views the figure until the keys are used up; returns the allocations made meanwhile.
    long view() {
        CountingScope scope;
        try {
            ViewFigure(program, PipelineStep::resetBounds);
        } catch (const ProgramEnd&) {
        }
        return scope.allocations();
    }
    PausingHost host;
    ScriptedMachine machine;
    Program& program = machine.program;
};

TEST(NoAllocation, CountingSeesAnAllocation) {
    CountingScope scope;
    auto box = std::make_unique<int>(1);
    EXPECT_EQ(scope.allocations(), 1);
}

TEST(NoAllocation, DrawingMovingAndLeavingTheViewAllocateNothing) {
    Machine m("{UP}{LEFT}{RIGHT}{DOWN}{DOWN}{F1}");
    EXPECT_EQ(m.view(), 0);
    EXPECT_EQ(m.program.figure.points.y[2], -5);
}

TEST(NoAllocation, TheCommandsAllocateNothingBeyondTheConsolesTypedLines) {
    // Twelve typed lines: the Console's line input takes one buffer for each, and nothing else
    // in the view may allocate.
    constexpr long typedLines = 12;
    Machine m(
        "{F2}UP{ENTER}U{ENTER}{F3}X{ENTER}1{ENTER}R{ENTER}30{ENTER}{F4}16,0,1{ENTER}1,0,1{ENTER}"
        "{F6}r{ENTER}{F3}cc{ENTER}1{ENTER}{F6}D{ENTER}{F1}");
    EXPECT_LE(m.view(), typedLines);
    EXPECT_EQ(m.program.view.scaleFactor, 3.5f);
    EXPECT_EQ(m.program.view.backgroundColour, 1);
    EXPECT_EQ(m.program.view.angleInDegrees, AngleUnit::degrees);
}

}  // namespace
}  // namespace trimensa::testing
