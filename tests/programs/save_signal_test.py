#!/usr/bin/env python3
"""SIGTERM, SIGINT and SIGHUP during a save remove the temporary file and keep the older one.

The failing-calls shim holds the saver for two seconds in its fsync() of the temporary, or
just after it has created the temporary and before it watches it (the signal then waits); the
signal comes once the temporary is there. The saver must end by the signal, with the older
file as it was and no temporary left.

Usage: save_signal_test.py KELDOVAR_PROGRAM FAILING_CALLS_SHIM
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

TEMPORARY = re.compile(r"^KELD[0-9A-Z]{4}\.\$[0-9A-Z]{2}$")
OLDER = b"an older sign"


def one(program, shim, hold, sig, key, name):
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, name), "wb") as f:
            f.write(OLDER)
        env = {"LD_PRELOAD": shim, "FAILING_CALL": hold,
               "ASAN_OPTIONS": "verify_asan_link_order=0"}
        saver = subprocess.Popen([program], cwd=directory, env=env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        saver.stdin.write(b"1\n2\n1,14\nHELLO\nWORLD!\n" + key)
        saver.stdin.close()
        deadline = time.monotonic() + 10
        while not any(TEMPORARY.match(e) for e in os.listdir(directory)):
            if time.monotonic() > deadline or saver.poll() is not None:
                return f"{hold} {sig.name} {name}: no temporary appeared"
            time.sleep(0.005)
        time.sleep(0.3)  # well inside the held call
        saver.send_signal(sig)
        status = saver.wait()
        left = sorted(os.listdir(directory))
        with open(os.path.join(directory, name), "rb") as f:
            kept = f.read() == OLDER
        if status != -sig or left != [name] or not kept:
            return f"{hold} {sig.name} {name}: status {status}, left {left}, older kept {kept}"
        return None


def main():
    program, shim = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    signals = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
    cases = [("slow-fsync", sig, key, name) for sig in signals
             for key, name in ((b"\n", "KELDOVAR.BMP"), (b"g", "KELDOVAR.GET"))]
    cases += [("slow-create", sig, b"\n", "KELDOVAR.BMP") for sig in signals]
    faults = [f for case in cases if (f := one(program, shim, *case))]
    for f in faults:
        print(f, file=sys.stderr)
    print(f"{len(cases) - len(faults)} of {len(cases)} signalled saves left no temporary and "
          "the older file")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
