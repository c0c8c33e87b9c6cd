#!/usr/bin/env python3
"""Runs every file of examples/ as its table in examples/README.md says, each in a scratch
directory, and checks what it makes: a file, a pixel of it, a line of output, a status. A file
in examples/ that no case runs fails the test."""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile


def run(argv, directory, env=None):
    """The program's stdout; fails the test when it does not end with status 0."""
    result = subprocess.run(argv, cwd=directory, capture_output=True, text=True, timeout=60,
                            env={"PATH": os.environ.get("PATH", ""), "VORPEX_DISPLAY": "none",
                                 **(env or {})})
    if result.returncode != 0:
        sys.exit(f"{' '.join(argv)}: status {result.returncode}\n{result.stderr}")
    return result.stdout


def png_size(path):
    """Width and height of a PNG, from its header."""
    with open(path, "rb") as f:
        head = f.read(24)
    expect(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", f"{path} is a PNG")
    return struct.unpack(">II", head[16:24])


def expect(condition, what):
    if not condition:
        sys.exit(f"not as expected: {what}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--examples", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    examples = os.path.abspath(args.examples)
    vorpex = os.path.join(build, "vorpex")
    cardimport = os.path.join(build, "vorpex-cardimport")
    preview = os.path.join(build, "tools", "printpreview", "vorpex-printpreview")
    ran = {"README.md"}

    def scratch(*names):
        """A fresh directory holding copies of these examples."""
        directory = tempfile.mkdtemp(prefix="vorpex-example-")
        for name in names:
            shutil.copy(os.path.join(examples, name), directory)
            ran.add(name)
        return directory

    d = scratch("draw.vorpex")
    out = run([vorpex, "draw.vorpex"], d)
    expect("ReadPixel result=2" in out, f"draw.vorpex reads colour 2 in the circle: {out!r}")
    expect(png_size(os.path.join(d, "draw.png")) == (640, 480), "draw.png is 640 x 480")

    d = scratch("text.vorpex")
    out = run([vorpex, "text.vorpex"], d)
    expect("GetTextCursor row=5 column=1" in out, f"text.vorpex ends on row 5: {out!r}")
    rows = [line.split() for line in out.splitlines()[1:]]
    expect(len(rows) == 16 and all(len(row) == 24 for row in rows), f"16 rows of 24: {out!r}")
    lit = sum(value == "15" for row in rows for value in row)
    expect(30 < lit < 24 * 16 - 30, f"the letters are drawn in colour 15 ({lit} pixels)")
    expect(png_size(os.path.join(d, "text.png")) == (640, 480), "text.png is 640 x 480")

    d = scratch("pick.vorpex", "pick.mouse")
    out = run([vorpex, "pick.vorpex"], d)
    expect("MousePickBox x1=100 y1=80 x2=300 y2=200 button=0" in out,
           f"pick.vorpex picks the box the mouse script drags: {out!r}")

    d = scratch("printer.vorpex")
    run([vorpex, "printer.vorpex"], d)
    expect(os.path.getsize(os.path.join(d, "LPT1.PRN")) > 0, "printer.vorpex prints LPT1.PRN")
    out = run([preview, "LPT1.PRN", "page"], d)
    expect(out == "page-1.png: 200 x 216 dots at 180 x 180 dpi\n",
           f"the dump previews as one page: {out!r}")

    d = scratch("card.profile", "card.vorpex", "oem-card.dump")
    out = run([vorpex, "card.vorpex"], d, {"VORPEX_ADAPTER": "card.profile"})
    expect(out.startswith("FindVesaMode mode=336\nFindVesaMode mode=257\n"),
           f"card.profile has its mode 150h and 101h: {out!r}")
    run([cardimport, "oem-card.dump", "oem.profile"], d)
    out = run([vorpex, "card.vorpex"], d, {"VORPEX_ADAPTER": "oem.profile"})
    expect(out.startswith("FindVesaMode mode=336\n") and "out AX=004F" in out,
           f"the profile made from oem-card.dump has its mode 150h: {out!r}")

    unrun = sorted(set(os.listdir(examples)) - ran)
    expect(not unrun, f"every example is run by this test; not: {', '.join(unrun)}")
    print(f"{len(ran) - 1} example files run as their table says")


if __name__ == "__main__":
    main()
