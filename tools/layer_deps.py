#!/usr/bin/env python3
"""Which translation units of a build depend on the machine's insides, per the compiler's
dependency files (*.d of the Makefile build; `ninja -t deps` where the build uses Ninja).

By default lists the translation units of graphics/ and app/ that depend on a device header
(platform/{video,mouse,printer,dos,keyboard,cpu,frontend}/) or on platform/machine.h, and how
many they are. With --header, lists instead every translation unit that depends on that header:
what touching it rebuilds, counted per top folder.
"""

import argparse
import os
import re
import subprocess
import sys
from collections import Counter

DEVICE_HEADER = re.compile(
    r"(^|/)platform/((video|mouse|printer|dos|keyboard|cpu|frontend)/[^/]+|machine\.h)$")
PROGRAM_LAYERS = ("graphics", "app")


def parse_depfile(text):
    """The (source, headers) of one Makefile-style dependency file."""
    body = text.replace("\\\n", " ")
    _, _, deps = body.partition(": ")
    paths = deps.split()
    return (paths[0], paths[1:]) if paths else (None, [])


def makefile_deps(build):
    for root, _, files in os.walk(build):
        for name in files:
            if name.endswith(".o.d"):
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    source, headers = parse_depfile(f.read())
                if source:
                    yield root, source, headers


def ninja_deps(build):
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True, capture_output=True,
                         text=True).stdout
    for block in out.split("\n\n"):
        lines = [line.strip() for line in block.splitlines() if line.strip()]
        if len(lines) > 1:
            yield build, lines[1], lines[2:]


def translation_units(build):
    """(source, headers) of every translation unit, paths made absolute."""
    deps = ninja_deps(build) if os.path.exists(os.path.join(build, "build.ninja")) else \
        makefile_deps(build)
    for base, source, headers in deps:
        source = os.path.normpath(os.path.join(base, source))
        # A dependency file outlives its source when the source is removed from the tree.
        if os.path.exists(source):
            yield source, [os.path.normpath(os.path.join(base, h)) for h in headers]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build tree (for example build)")
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))), help="the source tree (default: this script's)")
    parser.add_argument("--max", type=int,
                        help="exit with status 1 when more translation units than this depend")
    parser.add_argument("--header", help="a header (path in the source tree): what depends on it")
    args = parser.parse_args()
    if not os.path.isdir(args.build):
        sys.exit(f"layer_deps: {args.build} is not a build tree")
    source_root = os.path.realpath(args.source)
    units = [(os.path.relpath(os.path.realpath(s), source_root), h)
             for s, h in translation_units(args.build)]
    if not units:
        sys.exit(f"layer_deps: no dependency files under {args.build}: build it first")

    if args.header:
        wanted = os.path.realpath(os.path.join(source_root, args.header))
        hits = sorted(s for s, headers in units
                      if any(os.path.realpath(h) == wanted for h in headers))
        for s in hits:
            print(s)
        per_folder = Counter(s.split(os.sep)[0] for s in hits)
        print(f"{len(hits)} of {len(units)} translation units depend on {args.header}: " +
              ", ".join(f"{folder} {n}" for folder, n in sorted(per_folder.items())))
        found = len(hits)
    else:
        program = [(s, h) for s, h in units if s.split(os.sep)[0] in PROGRAM_LAYERS]
        hits = sorted((s, sorted({m.group(0).lstrip("/") for m in map(DEVICE_HEADER.search, h)
                                  if m})) for s, h in program)
        hits = [(s, found) for s, found in hits if found]
        for s, found in hits:
            print(f"{s}: {' '.join(found)}")
        print(f"{len(hits)} of {len(program)} translation units of graphics/ and app/ depend on "
              "a device header or on platform/machine.h")
        found = len(hits)
    if args.max is not None and found > args.max:
        sys.exit(f"layer_deps: {found} is more than {args.max}")


if __name__ == "__main__":
    main()
