#!/usr/bin/env python3
"""tools/layer_deps.py on a made-up source tree and build tree: which arrows it refuses."""

import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                    "layer_deps.py")


def run(deps):
    """Runs the tool on a tree whose translation units depend on headers as deps says
    ({source: [header...]}, paths in the source tree); its status and output."""
    with tempfile.TemporaryDirectory() as root:
        source, build = os.path.join(root, "src"), os.path.join(root, "build")
        for path in set(deps) | {h for headers in deps.values() for h in headers}:
            os.makedirs(os.path.dirname(os.path.join(source, path)), exist_ok=True)
            open(os.path.join(source, path), "w").close()
        os.makedirs(build)
        for n, (unit, headers) in enumerate(deps.items()):
            with open(os.path.join(build, f"unit{n}.o.d"), "w") as f:
                f.write(f"unit{n}.o: {os.path.join(source, unit)} \\\n " +
                        " \\\n ".join(os.path.join(source, h) for h in headers) + "\n")
        done = subprocess.run([sys.executable, TOOL, build, "--source", source],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class LayerDepsTest(unittest.TestCase):
    def test_arrows_down_pass(self):
        status, out = run({
            "machine/keyboard/keyboard.cpp": ["machine/front_end.h", "platform/platform.h",
                                              "host/clock.h"],
            "frontend/window.cpp": ["machine/machine.h", "host/clock.h"],
            "graphics/draw/lines.cpp": ["platform/platform.h"],
            "app/main.cpp": ["machine/machine.h", "frontend/front_end_choice.h"],
            "tools/vorpex/main.cpp": ["machine/machine.h", "frontend/choice.h", "app/keldovar.h"],
        })
        self.assertEqual(status, 0, out)
        self.assertIn("0 of 4 translation units", out)

    def test_arrows_up_fail(self):
        cases = [
            ("machine/keyboard/keyboard.cpp", "frontend/front_end_choice.h"),  # a device, a front end
            ("graphics/display/text_screen.cpp", "machine/console/machine_console.h"),
            ("app/dialogue.cpp", "host/stdio_terminal.h"),
            ("platform/core/memory.cpp", "machine/machine.h"),
            ("host/environment.cpp", "machine/machine.h"),
        ]
        for unit, header in cases:
            with self.subTest(unit=unit, header=header):
                status, out = run({unit: [header]})
                self.assertEqual(status, 1, out)
                self.assertIn(f"{unit}: {header}", out)


if __name__ == "__main__":
    unittest.main()
