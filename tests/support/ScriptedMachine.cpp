/*
 * Builds a console and program over two scratch folders, so tests can call parts of the program
 * directly. RunFromMenu uses such a machine for a run from the main menu and moves or copies what
 * it leaves into a ViewRun, since the machine goes at the end.
 */
#include "tests/support/ScriptedMachine.h"

#include "shell/Shell.h"
#include "tests/support/ScreenRows.h"

namespace trimensa::testing {
namespace {

DriveMap Drives(const ScratchFolder& driveC, const ScratchFolder& data) {
    DriveMap drives;
    drives.folders[2] = driveC.path();
    drives.dataFolder = data.path();
    return drives;
}

}  // namespace

// Members are initialised in the order the class declares them: folders and snaps, then host,
// console_, program_ and the references to them. Moving a declaration could use a member before it
// exists.
ScriptedMachine::ScriptedMachine(std::string_view keys)
    : host(ParseKeyScript(keys), [this](const std::string& name, const Snapshot& snapshot,
                                        const Console&) { snaps[name] = snapshot; }),
      console_(std::make_unique<Console>(Drives(driveC, data))),
      program_(std::make_unique<Program>(*console_)),
      console(*console_),
      program(*program_) {
    console.attach(host);
}

ScriptedMachine::ScriptedMachine(Host& frontEnd) : ScriptedMachine("") {
    console.attach(frontEnd);
}

std::string ScriptedMachine::row(int r) const {
    return Trimmed(console, r);
}

ViewRun RunFromMenu(std::string_view keys, const std::function<void(Program&)>& prepare) {
    ScriptedMachine machine(keys);
    machine.program.clearState();
    prepare(machine.program);

    // The start-up loop without its title screen; Clear memory ends the run.
    int status = 0;
    try {
        RunFromMainMenu(machine.program);
    } catch (const ProgramEnd& end) {
        // A normal return leaves the status at 0.
        status = end.exitStatus;
    }
    machine.console.closeAllFiles();
    // This comes before snaps is moved, so a snapshot handed over here is kept.
    machine.host.finish(machine.console, status);
    ViewRun run;
    run.script.snaps = std::move(machine.snaps);
    run.script.exitStatus = status;
    run.figure = machine.program.figure;
    run.view = machine.program.view;
    run.projected = machine.program.projected;
    return run;
}

ViewRun RunFromMenu(std::string_view keys, const Figure& figure) {
    return RunFromMenu(keys, [&](Program& program) { program.figure = figure; });
}

}  // namespace trimensa::testing
