#!/usr/bin/env python3
"""How the terminal front end finds out what the terminal can show, tried on a terminal of our
own (a pseudo-terminal) that answers as a sixel terminal, as a kitty-protocol terminal, late,
or not at all: the picture it then gets, the wait it costs at the start, and that no answer ever
reaches the program as keys.

Usage: pictures_pty_test.py PATH/TO/trimensa
"""

import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_terminal import QUESTIONS, PtyTerminal  # noqa: E402

ANSWER_WAIT_S = 0.25  # the program's wait for answers
SLACK_S = 0.5  # a sanitizer build's own slowness on top of it
WAIT_S = 60  # how long a picture or a screen may take on a busy machine, at most
BRAILLE = re.compile("[\u2801-\u28ff]".encode())
SIXELS = b"\x1bP0;1;0q"
KITTY = b"\x1b_Ga=T,"


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def asked(terminal):
    return [q for q in QUESTIONS if q in terminal.output]


def pictures(binary, folder):
    """Each kind of terminal gets its own picture of the title's drawing, of the cells the
    picture covers. Returns the longest time from the questions to the picture: what the program
    takes to draw once it knows, on this machine at this moment."""
    longest = 0.0
    for kind, cell, expected, covering in [
            ("sixel", (6, 13), SIXELS, b'"1;1;396;299'),  # 66 x 23 cells: the last row is text's
            ("kitty", (9, 18), KITTY, b",c=64,r=24,"),
            ("silent", (9, 18), None, None)]:
        terminal = PtyTerminal(binary, folder, kind, cell=cell)
        try:
            terminal.pump_until(b"\x1b[c", WAIT_S)
            asked_at = terminal.question_at
            terminal.pump_until(expected or BRAILLE, WAIT_S)
            drawn_at = terminal.first_after(asked_at, expected or BRAILLE)
            if expected:
                longest = max(longest, drawn_at - asked_at)
                terminal.pump_until(covering, WAIT_S)
            out = bytes(terminal.output)
            for other in (SIXELS, KITTY):
                check((other in out) == (other == expected),
                      f"{kind}: {other!r} {'missing' if other == expected else 'sent'}")
            check(bool(BRAILLE.search(out)) == (expected is None),
                  f"{kind}: braille {'missing' if expected is None else 'drawn'}")
            print(f"{kind}: drawn {(drawn_at - asked_at) * 1000:.0f} ms after the questions, "
                  f"asked {asked(terminal)}")
        finally:
            terminal.close()
    return longest


def unanswered(binary, folder, answered_s):
    """A terminal that answers nothing costs the wait at the start, and not more: the title comes
    no later than the wait after the time the answered runs took (the machine's own slowness, on
    a busy one, measured in this run); keys typed during the wait reach the program all the
    same."""
    terminal = PtyTerminal(binary, folder, "silent")
    try:
        terminal.pump_until(b"\x1b[c", WAIT_S)
        asked_at = terminal.question_at
        terminal.type("8{ENTER}", gap_s=0)  # End program, once the menu takes keys
        terminal.pump_until(BRAILLE, WAIT_S)
        drawn_at = terminal.first_after(asked_at, BRAILLE)
        check(drawn_at is not None, "no braille drawn after the questions")
        delay = drawn_at - asked_at
        limit = ANSWER_WAIT_S + SLACK_S + 2 * answered_s
        print(f"unanswered: the title drawn {delay * 1000:.0f} ms after the questions "
              f"(at most {limit * 1000:.0f} ms)")
        check(delay <= limit, f"the title came {delay:.2f} s after the unanswered questions, "
              f"more than the wait after the {answered_s:.2f} s an answered run took")
        status = terminal.wait_end()
        check(status == 0 and b"END OF PROGRAM EXECUTION." in terminal.output,
              f"the keys typed during the wait did not end the program (status {status})")
    finally:
        terminal.close()


def not_asked(binary, folder):
    """Under tmux or screen, and with --graphics braille, the terminal is not asked at all;
    a picture asked for by hand is sent without asking when the terminal tells its pixels."""
    for name, env, arguments, expected in [
            ("tmux", {"TMUX": "/tmp/tmux-0/default,1,0"}, (), None),
            ("screen", {"TERM": "screen-256color"}, (), None),
            ("--graphics braille", {}, ("--graphics", "braille"), None),
            ("--graphics sixel", {}, ("--graphics", "sixel"), SIXELS),
            ("--graphics kitty under tmux", {"TMUX": "/tmp/x,1,0"}, ("--graphics", "kitty"),
             KITTY)]:
        terminal = PtyTerminal(binary, folder, "silent", env=env, arguments=arguments)
        try:
            # The questions would come before the picture.
            terminal.pump_until(expected or BRAILLE, WAIT_S)
            out = bytes(terminal.output)
            check(not asked(terminal), f"{name}: asked {asked(terminal)}")
            for other in (SIXELS, KITTY):
                check((other in out) == (other == expected), f"{name}: {other!r} wrong")
            print(f"{name}: not asked, {'braille' if expected is None else expected!r}")
        finally:
            terminal.close()


def late_answers(binary, folder):
    """Answers that come after the wait are no keys: the menu takes only the keys typed. They
    are sent once the braille title shows, when the program has stopped waiting for sure."""
    terminal = PtyTerminal(binary, folder, "silent")
    try:
        terminal.pump_until(BRAILLE, WAIT_S)
        terminal.answer("kitty")
        terminal.pump_until(b"TYPE OPTION NUMBER", WAIT_S)
        check(KITTY not in terminal.output, "a picture sent after the wait was over")
        terminal.type("8{ENTER}")
        status = terminal.wait_end()
        check(status == 0, f"End program ended with status {status}")
        check(b"END OF PROGRAM EXECUTION." in terminal.output, "the program did not end")
        print("late answers: left out of the keys; End program ended the run")
    finally:
        terminal.close()


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data")
    with tempfile.TemporaryDirectory(prefix="trimensa-pty-") as folder:
        for name in os.listdir(data):
            if name.endswith(".FIG"):
                shutil.copy(os.path.join(data, name), folder)
        try:
            started = time.monotonic()
            answered_s = pictures(binary, folder)
            unanswered(binary, folder, answered_s)
            not_asked(binary, folder)
            late_answers(binary, folder)
        except AssertionError as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
    print(f"passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
