"""A terminal of our own for the terminal front end: the real program on a pseudo-terminal of a
given size (in cells and in pixels), answering the program's questions as a sixel terminal, a
kitty-protocol terminal or one that never answers would; it keeps every byte the program sends,
with the time it came, and types keys as a terminal sends them.

A terminal that answers has its answers waiting in the program's input before the program asks,
as a terminal answering at once would on an idle machine: on a busy one, answers written only
once this test has read the questions could miss the program's short wait for them, and the
picture the test expects would depend on the machine's load."""

import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time

# What each kind of terminal answers to the questions the program asks at its start.
ANSWERS = {
    "sixel": {b"\x1b[c": b"\x1b[?63;1;2;4;6;9;15;16;22;28c"},  # as xterm -ti vt340
    "kitty": {b"\x1b_Gi=31,": b"\x1b_Gi=31;OK\x1b\\", b"\x1b[c": b"\x1b[?62;c"},
    "silent": {},
}
QUESTIONS = (b"\x1b[c", b"\x1b_Gi=31,", b"\x1b[16t", b"\x1b[14t", b"\x1b[?2;1S")

# Keys as a terminal sends them with its keypad in application mode (ncurses turns that on).
KEYS = {"{ENTER}": b"\r", "{ESC}": b"\x1b", "{UP}": b"\x1bOA", "{DOWN}": b"\x1bOB",
        "{RIGHT}": b"\x1bOC", "{LEFT}": b"\x1bOD", "{F1}": b"\x1bOP", "{F2}": b"\x1bOQ",
        "{F3}": b"\x1bOR", "{F4}": b"\x1bOS"}


def holds(output, text):
    return text.search(output) is not None if hasattr(text, "search") else text in output


class PtyTerminal:
    def __init__(self, binary, folder, kind, columns=80, lines=24, cell=(10, 20), arguments=(),
                 env=None):
        self.kind = kind
        self.output, self.times = bytearray(), []  # times: (time, size of output by then)
        self.answered, self.question_at = set(), None
        self.typed_at = 0  # the size of the output when keys were typed last
        self.started = time.monotonic()
        environment = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
        for name in ("TMUX", "STY", "ZELLIJ"):
            environment.pop(name, None)
        environment.update(env or {})
        # The program starts once the terminal is set up (its size, and the answers typed
        # ahead): the pipe's end at the program closes when it is.
        set_up, set_up_end = os.pipe()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.close(set_up_end)
            os.read(set_up, 1)
            os.close(set_up)
            os.chdir(folder)
            os.execve(binary, [binary, "--frontend", "term", "--mute", *arguments], environment)
        os.close(set_up)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ,
                    struct.pack("HHHH", lines, columns, columns * cell[0], lines * cell[1]))
        # Typed-ahead answers are not echoed back: a terminal sends its answers, it does not show
        # them.
        modes = termios.tcgetattr(self.fd)
        modes[3] &= ~termios.ECHO
        termios.tcsetattr(self.fd, termios.TCSANOW, modes)
        self.answer(kind)
        os.close(set_up_end)

    def answer(self, kind):
        """Types the answers of that kind of terminal to every question."""
        for question, answer in ANSWERS[kind].items():
            self.answered.add(question)
            os.write(self.fd, answer)

    def pump(self, seconds):
        """Reads what the program sends for this long."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            ready, _, _ = select.select([self.fd], [], [], min(left, 0.02))
            if not ready:
                continue
            try:
                data = os.read(self.fd, 1 << 16)
            except OSError:
                return  # the program has ended
            if not data:
                return
            self.output += data
            now = time.monotonic()  # one time for the read: what came in it came together
            self.times.append((now, len(self.output)))
            if self.question_at is None and b"\x1b[c" in self.output:
                self.question_at = now

    def pump_until(self, text, seconds=20):
        """Reads until the output since the keys typed last holds the text (bytes or a compiled
        pattern), or fails after seconds."""
        end = time.monotonic() + seconds
        while not holds(self.output[self.typed_at:], text):
            if time.monotonic() > end or not self.alive():
                raise AssertionError(f"waited {seconds} s for {text!r}")
            self.pump(0.05)

    def type(self, keys, gap_s=0.15):
        """Types a key script's keys: characters and {NAMES}."""
        self.typed_at = len(self.output)
        i = 0
        while i < len(keys):
            end = keys.index("}", i) + 1 if keys[i] == "{" else i + 1
            token = keys[i:end]
            os.write(self.fd, KEYS.get(token, token.encode()))
            self.pump(gap_s)
            i = end

    def first_after(self, moment, pattern):
        """The time the first output holding pattern after the moment came."""
        for at, size in self.times:
            if at >= moment and holds(self.output[:size], pattern):
                return at
        return None

    def alive(self):
        return os.waitpid(self.pid, os.WNOHANG) == (0, 0)

    def cpu_seconds(self):
        fields = open(f"/proc/{self.pid}/stat").read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def wait_end(self, seconds=60):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.pump(0.05)
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self.pid = None
                return os.waitstatus_to_exitcode(status)
        raise AssertionError(f"the program did not end within {seconds} s")

    def close(self):
        if self.pid:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
            self.pid = None
        os.close(self.fd)
