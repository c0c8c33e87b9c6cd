#!/usr/bin/env python3
"""Pairs of keldovar savers of two different signs at once in one directory.

After every pair KELDOVAR.BMP must be whole and equal to one of the two signs, and no
temporary may be left. A saver's status is right when it is 0 only if its own sign is the file
under the name or was replaced by a later whole sign (here: the other saver's, renamed after
it). Without --kill both savers must end with 0, and the sign under the name must be one of
theirs. With --kill one saver of each pair gets SIGTERM at a random moment: it ends by the
signal or with 0 (when it had finished), KELDOVAR.BMP is one of the signs (or the file before
the pair), and SIGTERM leaves no temporary.

Usage: save_stress.py KELDOVAR_PROGRAM PAIRS [--kill] [--directory DIR]
"""
import argparse
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

SMALL_SIGN = b"1\n2\n1,14\nHELLO\nWORLD!\n\n"
LARGE_SIGN = b"2\n20\n1,14\n" + (b"W" * 60 + b"\n") * 20 + b"\n"
TEMPORARY = re.compile(r"^KELD[0-9A-Z]{4}\.\$[0-9A-Z]{2}$")


def start(program, directory, answers):
    saver = subprocess.Popen([program], cwd=directory, stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    saver.stdin.write(answers)
    saver.stdin.close()
    return saver


def reference(program, answers):
    with tempfile.TemporaryDirectory() as directory:
        saver = start(program, directory, answers)
        if saver.wait() != 0:
            sys.exit("a saver alone failed: " + saver.stderr.read().decode())
        with open(os.path.join(directory, "KELDOVAR.BMP"), "rb") as f:
            return f.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("pairs", type=int)
    parser.add_argument("--kill", action="store_true")
    parser.add_argument("--directory")
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)

    signs = {"small": reference(args.program, SMALL_SIGN),
             "large": reference(args.program, LARGE_SIGN)}
    answers = {"small": SMALL_SIGN, "large": LARGE_SIGN}
    directory = args.directory or tempfile.mkdtemp(prefix="save-stress-")
    counts = {"pairs": 0, "small under the name": 0, "large under the name": 0,
              "statuses 0 and 0": 0, "killed by SIGTERM": 0, "killed saver ended 0": 0}
    faults = []
    before = None
    for pair in range(args.pairs):
        order = ["small", "large"] if pair % 2 == 0 else ["large", "small"]
        savers = {}
        for name in order:  # the second a little later each time, so the two meet anywhere
            savers[name] = start(args.program, directory, answers[name])
            time.sleep(random.uniform(0, 0.004))
        killed = random.choice(order) if args.kill else None
        if killed:
            time.sleep(random.uniform(0, 0.003))
            savers[killed].send_signal(signal.SIGTERM)
        status = {name: saver.wait() for name, saver in savers.items()}
        errors = {name: saver.stderr.read().decode() for name, saver in savers.items()}
        with open(os.path.join(directory, "KELDOVAR.BMP"), "rb") as f:
            now = f.read()
        under = [name for name, sign in signs.items() if sign == now]
        left = [e for e in os.listdir(directory) if TEMPORARY.match(e)]
        counts["pairs"] += 1
        if under:
            counts[under[0] + " under the name"] += 1
        if all(s == 0 for s in status.values()):
            counts["statuses 0 and 0"] += 1
        if killed and status[killed] == -signal.SIGTERM:
            counts["killed by SIGTERM"] += 1
        if killed and status[killed] == 0:
            counts["killed saver ended 0"] += 1

        def fault(what):
            faults.append(f"pair {pair}: {what}; statuses {status}; stderr {errors}")

        if not under and not (killed and now == before):
            fault(f"KELDOVAR.BMP of {len(now)} bytes is neither sign")
        if left:
            fault(f"temporaries left: {left}")
        for name in order:
            if name == killed:
                if status[name] not in (0, -signal.SIGTERM):
                    fault(f"the killed {name} saver ended with {status[name]}")
            elif status[name] != 0:
                fault(f"the {name} saver ended with {status[name]}")
        if under and status[under[0]] != 0 and under[0] != killed:
            fault(f"the {under[0]} sign is under the name but its saver did not end 0")
        before = now
    for what, count in counts.items():
        print(f"{what}: {count}")
    for f in faults:
        print(f, file=sys.stderr)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
