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
SLACK_S = 0.5  # a loaded machine's (or a sanitizer build's) own slowness on top of it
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
    picture covers."""
    for kind, cell, expected, covering in [
            ("sixel", (6, 13), SIXELS, b'"1;1;396;299'),  # 66 x 23 cells: the last row is text's
            ("kitty", (9, 18), KITTY, b",c=64,r=24,"),
            ("silent", (9, 18), None, None)]:
        terminal = PtyTerminal(binary, folder, kind, cell=cell)
        try:
            terminal.pump_until(b"\x1b[c", 10)
            terminal.pump(1.5)
            out = bytes(terminal.output)
            for other in (SIXELS, KITTY):
                check((other in out) == (other == expected),
                      f"{kind}: {other!r} {'missing' if other == expected else 'sent'}")
            if covering:
                check(covering in out, f"{kind}: no picture {covering!r}")
            check(bool(BRAILLE.search(out)) == (expected is None),
                  f"{kind}: braille {'missing' if expected is None else 'drawn'}")
            print(f"{kind}: {len(out)} bytes in the title's first 1.5 s, asked {asked(terminal)}")
        finally:
            terminal.close()


def unanswered(binary, folder):
    """A terminal that answers nothing costs the wait at the start, and not more; keys typed
    during the wait reach the program all the same."""
    terminal = PtyTerminal(binary, folder, "silent")
    try:
        terminal.pump_until(b"\x1b[c", 10)
        asked_at = terminal.question_at
        terminal.type("8{ENTER}", gap_s=0)  # End program, once the menu takes keys
        terminal.pump_until(BRAILLE, 10)
        drawn_at = terminal.first_after(asked_at, BRAILLE)
        check(drawn_at is not None, "no braille drawn after the questions")
        delay = drawn_at - asked_at
        print(f"unanswered: the title drawn {delay * 1000:.0f} ms after the questions")
        check(delay <= ANSWER_WAIT_S + SLACK_S,
              f"the title came {delay:.2f} s after the unanswered questions")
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
        terminal = PtyTerminal(binary, folder, "sixel", env=env, arguments=arguments)
        try:
            terminal.pump(1.2)
            out = bytes(terminal.output)
            check(not asked(terminal), f"{name}: asked {asked(terminal)}")
            for other in (SIXELS, KITTY):
                check((other in out) == (other == expected), f"{name}: {other!r} wrong")
            print(f"{name}: not asked, {'braille' if expected is None else expected!r}")
        finally:
            terminal.close()


def late_answers(binary, folder):
    """Answers that come after the wait are no keys: the menu takes only the keys typed."""
    terminal = PtyTerminal(binary, folder, "kitty", answer_after_s=0.6)
    try:
        terminal.pump_until(b"TYPE OPTION NUMBER", 20)
        check(KITTY not in terminal.output, "a picture sent after the wait was over")
        check(len(terminal.answered) == 2, "the late answers were not given")
        terminal.pump(0.3)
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
            pictures(binary, folder)
            unanswered(binary, folder)
            not_asked(binary, folder)
            late_answers(binary, folder)
        except AssertionError as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
    print(f"passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
