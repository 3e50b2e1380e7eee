/*
 * Builds small figures and plays typed keys against the program from its main menu, collecting
 * snapshots and the end state in one result. The console and program live only as long as a run,
 * so figure, view and projected table are copied out before it returns. The recording host takes
 * keys from one shared position, whether the program waits for input or merely takes notice.
 */
#include "tests/viewer/ViewFixtures.h"

#include <memory>

#include "frontends/script/ScriptHost.h"
#include "shell/Shell.h"
#include "viewer/View.h"

namespace trimensa::testing {

Figure MakeFigure(std::initializer_list<Point3> points,
                  std::initializer_list<std::pair<int, int>> lines) {
    Figure figure;
    for (const Point3& p : points) {
        // Counting up before storing puts the first point in slot 1. Lines are numbered the same
        // way.
        ++figure.pointCount;
        figure.points.x[figure.pointCount] = p.x;
        figure.points.y[figure.pointCount] = p.y;
        figure.points.z[figure.pointCount] = p.z;
    }
    for (const auto& [from, to] : lines) {
        ++figure.lineCount;
        figure.lines.fromPoint[figure.lineCount] = static_cast<std::int16_t>(from);
        figure.lines.toPoint[figure.lineCount] = static_cast<std::int16_t>(to);
    }
    figure.figurePresent = true;
    return figure;
}

ViewRun RunFromMenu(std::string_view keys, const std::function<void(Program&)>& prepare) {
    TempFolder driveC;
    DriveMap drives;
    drives.folders[2] = driveC.path();
    ViewRun run;
    ScriptHost host(ParseKeyScript(keys),
                    [&](const std::string& name, const Snapshot& snapshot, const Console&) {
                        run.script.snaps[name] = snapshot;
                    });
    auto console = std::make_unique<Console>(drives);
    console->attach(host);
    auto program = std::make_unique<Program>(*console);
    program->clearState();
    prepare(*program);

    // The start-up loop without its title screen; Clear memory ends the run.
    int status = 0;
    // An ending thrown as ProgramEnd brings its own exit status; a plain return keeps 0.
    try {
        RunFromMainMenu(*program);
    } catch (const ProgramEnd& end) {
        status = end.exitStatus;
    }
    console->closeAllFiles();
    host.finish(*console, status);
    run.script.exitStatus = status;
    run.figure = program->figure;
    run.view = program->view;
    run.projected = program->projected;
    return run;
}

ViewRun RunFromMenu(std::string_view keys, const Figure& figure) {
    return RunFromMenu(keys, [&](Program& program) { program.figure = figure; });
}

void StepRecordingHost::waitForInput(Console& console) {
    // Snapshot items are passed over here, and running out of keys ends the program instead of
    // leaving it waiting.
    while (next_ < items_.size() && items_[next_].kind == ScriptItem::Kind::snapshot)
        ++next_;
    if (next_ == items_.size())
        throw ProgramEnd{0};
    console.pressKey(items_[next_++].key);
}

void StepRecordingHost::takeNotice(Console& console) {
    // Nothing is recorded before watch() is called, and steps beyond the capacity are dropped.
    if (program_ && recorded_ < capacity)
        record_[recorded_++] = program_->step;
    // Only a key marked `now` is pressed without being waited for, at most one per call.
    if (next_ < items_.size() && items_[next_].now)
        console.pressKey(items_[next_++].key);
}

std::vector<Step> StepRecordingHost::dispatchSteps() const {
    return {record_.begin(), record_.begin() + static_cast<std::ptrdiff_t>(recorded_)};
}

}  // namespace trimensa::testing
