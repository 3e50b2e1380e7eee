"""How the front-end tests end what they started, also when they are stopped.

A test runner stops a test at its time limit by killing its whole process tree (ctest sends
SIGKILL to the test and every process descended from it), so nothing a test starts may leave
that tree: no daemons, no double forks. A test stopped by a signal it can catch (SIGTERM, as
`timeout` sends, SIGHUP, SIGINT) ends as a failure does, through its finally blocks; what it ran
in a process group of its own (a virtual display and all in it) is ended as a group."""

import os
import signal
import subprocess
import time


def exit_on_stop():
    """SIGTERM, SIGHUP and SIGINT raise SystemExit, so that the finally blocks run."""
    def stop(number, _frame):
        raise SystemExit(128 + number)
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(number, stop)


def group_alive(process):
    process.poll()  # a leader that has ended is reaped, not counted
    try:
        os.killpg(process.pid, 0)
        return True
    except ProcessLookupError:
        return False


def end_group(process, grace_s=10):
    """Ends the process group that process leads: SIGTERM, then SIGKILL for what is left after
    grace_s."""
    if group_alive(process):
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        deadline = time.monotonic() + grace_s
        while group_alive(process) and time.monotonic() < deadline:
            time.sleep(0.05)
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    process.wait()


def run_group(command, **options):
    """Runs a command in a process group of its own and returns its status; whatever the command
    started in that group ends with it, or when this process is stopped."""
    process = subprocess.Popen(command, start_new_session=True, **options)
    try:
        return process.wait()
    finally:
        end_group(process)
