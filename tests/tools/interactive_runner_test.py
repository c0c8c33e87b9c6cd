#!/usr/bin/env python3
"""vorpex on a pseudo-terminal, as a person types at it: a prompt for every line, a faulty line
told and the session going on, the up arrow bringing back the last line, Ctrl+D ending with
status 0."""

import os
import pty
import select
import sys
import termios
import time

PROMPT = b"vorpex> "


class Session:
    def __init__(self, runner):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execve(runner, [runner], {"VORPEX_DISPLAY": "none", "TERM": "xterm"})
        self.out = b""
        self.mark = 0  # where the next wait_for starts looking

    def wait_for(self, text, seconds=10):
        """Reads until `text` has appeared after the last mark; fails the test otherwise."""
        limit = time.monotonic() + seconds
        while text not in self.out[self.mark:]:
            if time.monotonic() > limit:
                sys.exit(f"no {text!r} within {seconds} s; the terminal showed:\n"
                         f"{self.out.decode(errors='replace')}")
            if select.select([self.fd], [], [], 0.1)[0]:
                try:
                    chunk = os.read(self.fd, 4096)
                except OSError:  # the program's side has closed
                    chunk = b""
                if not chunk:
                    sys.exit(f"the session ended before {text!r}:\n"
                             f"{self.out.decode(errors='replace')}")
                self.out += chunk
        self.mark = self.out.index(text, self.mark) + len(text)

    def type(self, keys):
        """Types once the line editor has the terminal (out of line mode): keys typed while the
        terminal is still in line mode would be taken by it, Ctrl+D as an end of input that the
        switch to raw keys then drops."""
        limit = time.monotonic() + 10
        while termios.tcgetattr(self.fd)[3] & termios.ICANON:
            if time.monotonic() > limit:
                sys.exit("the line editor never took the terminal")
            time.sleep(0.01)
        os.write(self.fd, keys)


def main():
    session = Session(sys.argv[1])
    session.wait_for(PROMPT)
    session.type(b"SetScreenMode 14 15 0 0\r")
    session.wait_for(PROMPT)
    session.type(b"Bogus 1\r")
    session.wait_for(b"vorpex: line 2: unknown operation Bogus")
    session.wait_for(PROMPT)
    session.type(b".state maxX\r")
    session.wait_for(b".state maxX=639")
    session.wait_for(PROMPT)
    session.type(b"\x1b[A\r")  # the up arrow: the line before once more
    session.wait_for(b".state maxX=639")
    session.wait_for(PROMPT)
    session.type(b"\x04")  # Ctrl+D: the end of input
    _, status = os.waitpid(session.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"status {os.waitstatus_to_exitcode(status)} after Ctrl+D")
    print("prompt, a fault told and gone on from, history, Ctrl+D: as expected")


if __name__ == "__main__":
    main()
