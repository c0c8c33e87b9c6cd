#!/usr/bin/env python3
"""Which translation units of a build depend on the machine's insides, per the compiler's
dependency files (*.d of the Makefile build; `ninja -t deps` where the build uses Ninja).

By default lists the translation units of graphics/ and app/ that depend on a device header
(platform/{video,mouse,printer,dos,keyboard,cpu,frontend}/) or on machine/machine.h, and how
many they are. With --header, lists instead every translation unit that depends on that header:
what touching it rebuilds, counted per top folder.
"""

import argparse
import os
import re
import subprocess
import sys
from collections import Counter

# What each layer's translation units may depend on, besides their own layer. Arrows run down
# only: the program (app, graphics) reaches the machine through the seam (platform), the machine
# knows no front end, and only the programs (tools, web, a program's main) see every layer.
LAYERS = {
    "platform": set(),
    "host": {"platform"},
    "machine": {"host", "platform"},
    "frontend": {"machine", "host", "platform"},
    "graphics": {"platform"},
    "app": {"graphics", "platform"},
}
# A program's main builds the machine with its front end and calls the layer's run function.
PROGRAM_MAIN = {"machine", "frontend", "host"}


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


def header_path(header, source_root):
    """A header's path in the source tree (through the build's include links), or None for one
    outside it."""
    real = os.path.realpath(header)
    if not real.startswith(source_root + os.sep):
        return None
    return os.path.relpath(real, source_root)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build tree (for example build)")
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))), help="the source tree (default: this script's)")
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
    else:
        found = 0
        checked = [(s, h) for s, h in units if s.split(os.sep)[0] in LAYERS]
        for source, headers in sorted(checked):
            layer = source.split(os.sep)[0]
            allowed = LAYERS[layer] | {layer}
            if os.path.basename(source) == "main.cpp":
                allowed |= PROGRAM_MAIN
            reached = {header_path(h, source_root) for h in headers} - {None}
            wrong = sorted(p for p in reached
                           if p.split(os.sep)[0] in LAYERS and p.split(os.sep)[0] not in allowed)
            if wrong:
                found += 1
                print(f"{source}: {' '.join(wrong)} ({layer} may reach "
                      f"{', '.join(sorted(allowed))})")
        print(f"{found} of {len(checked)} translation units of the layers depend on a header of "
              "a layer they may not reach")
        if found:
            sys.exit(1)


if __name__ == "__main__":
    main()
