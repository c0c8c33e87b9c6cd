#!/usr/bin/env python3
"""Runs every shell example of the docs (README.md and docs/*.md) against a build and checks
what the text says it gives.

Each ```sh block follows a comment that says what to expect, for example
    <!-- example: status=0 files=KELDOVAR.BMP stdout="ReadPixel result=2" -->
    <!-- example: pixel="pixels.png 100,100 170,0,0" lit="pixels.png 5" -->
    <!-- example: skip="needs a display" -->
status is the exit status of the block run by bash -e; files must exist afterwards; each
stdout is a line the output must hold; each pixel is a PNG written by the block, a point and
the colour (red, green, blue) there; lit is a PNG and how many of its pixels are not black. A
block runs in a fresh directory in which `build` names the build and `examples` the project's
examples folder. A block without such a comment is a failure: every example says what it gives.
"""
import argparse
import glob
import os
import re
import shlex
import subprocess
import sys
import tempfile

MARK = re.compile(r"^<!-- example: (.*) -->$")


def examples(readme):
    """(line number, expectation text or None, block text) for every ```sh block."""
    found, mark, block, start = [], None, None, 0
    for number, line in enumerate(open(readme, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if block is not None:
            if line == "```":
                found.append((start, mark, "".join(block)))
                block, mark = None, None
            else:
                block.append(line + "\n")
        elif line == "```sh":
            block, start = [], number
        elif MARK.match(line):
            mark = MARK.match(line).group(1)
        elif line.strip():
            mark = None  # an expectation belongs to the block right after it
    return found


def expectation(text):
    wanted = {"status": None, "files": [], "stdout": [], "pixel": [], "lit": [], "skip": None}
    for word in shlex.split(text):
        key, _, value = word.partition("=")
        if key not in wanted:
            raise ValueError("unknown expectation " + key)
        if key == "status":
            wanted[key] = int(value)
        elif key == "files":
            wanted[key] += value.split(",")
        elif key in ("stdout", "pixel", "lit"):
            wanted[key].append(value)
        else:
            wanted[key] = value
    return wanted


def picture_faults(directory, wanted):
    """The faults of the PNG pictures an example says it writes."""
    from PIL import Image  # Debian's python3-pil; only examples that check pictures need it
    faults = []
    for text in wanted["pixel"]:
        name, point, colour = text.split()
        x, y = (int(v) for v in point.split(","))
        want = tuple(int(v) for v in colour.split(","))
        got = Image.open(os.path.join(directory, name)).convert("RGB").getpixel((x, y))
        if got != want:
            faults.append("%s at %d,%d is %s, wanted %s" % (name, x, y, got, want))
    for text in wanted["lit"]:
        name, count = text.split()
        image = Image.open(os.path.join(directory, name)).convert("RGB")
        lit = sum(1 for p in image.getdata() if p != (0, 0, 0))
        if lit != int(count):
            faults.append("%s has %d pixels that are not black, wanted %s" % (name, lit, count))
    return faults


def run(block, build, source, wanted):
    """The faults of one example, empty when it gives what it says."""
    with tempfile.TemporaryDirectory(prefix="doc-example-") as directory:
        os.symlink(os.path.abspath(build), os.path.join(directory, "build"))
        os.symlink(os.path.join(os.path.abspath(source), "examples"),
                   os.path.join(directory, "examples"))
        environment = {k: v for k, v in os.environ.items() if not k.startswith("VORPEX_")}
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        result = subprocess.run(["bash", "-e", "-c", block], cwd=directory, env=environment,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                errors="replace", timeout=120)
        faults = []
        if wanted["status"] is not None and result.returncode != wanted["status"]:
            faults.append("exit status %d, wanted %d; stderr: %s"
                          % (result.returncode, wanted["status"], result.stderr.strip()))
        for name in wanted["files"]:
            if not os.path.isfile(os.path.join(directory, name)):
                faults.append("no file " + name)
        lines = result.stdout.splitlines()
        for line in wanted["stdout"]:
            if line not in lines:
                faults.append("stdout lacks the line %r; it was %r" % (line, result.stdout))
        if not faults:
            faults += picture_faults(directory, wanted)
        return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--build", required=True, help="the build directory")
    args = parser.parse_args()
    docs = [os.path.join(args.source, "README.md")] + sorted(
        glob.glob(os.path.join(args.source, "docs", "*.md")))
    failed = ran = 0
    found = [(os.path.relpath(doc, args.source), start, mark, block)
             for doc in docs for start, mark, block in examples(doc)]
    for doc, start, mark, block in found:
        where = "%s:%d" % (doc, start)
        if mark is None:
            print(where + ": the example does not say what it gives (<!-- example: ... -->)")
            failed += 1
            continue
        wanted = expectation(mark)
        if wanted["skip"]:
            print(where + ": not run: " + wanted["skip"])
            continue
        faults = run(block, args.build, args.source, wanted)
        ran += 1
        for fault in faults:
            print(where + ": " + fault)
        failed += bool(faults)
    print("%d examples, %d run, %d failed" % (len(found), ran, failed))
    if ran == 0:
        print("no example ran")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
