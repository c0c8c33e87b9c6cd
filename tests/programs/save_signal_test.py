#!/usr/bin/env python3
"""SIGTERM, SIGINT and SIGHUP during a save remove the temporary file and keep the older one.

The saver's fsync() of its temporary is held for two seconds by the failing-calls shim; the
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


def one(program, shim, sig, key, name):
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, name), "wb") as f:
            f.write(OLDER)
        env = {"LD_PRELOAD": shim, "FAILING_CALL": "slow-fsync",
               "ASAN_OPTIONS": "verify_asan_link_order=0"}
        saver = subprocess.Popen([program], cwd=directory, env=env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        saver.stdin.write(b"1\n2\n1,14\nHELLO\nWORLD!\n" + key)
        saver.stdin.close()
        deadline = time.monotonic() + 10
        while not any(TEMPORARY.match(e) for e in os.listdir(directory)):
            if time.monotonic() > deadline or saver.poll() is not None:
                return f"{sig.name} {name}: no temporary appeared"
            time.sleep(0.005)
        time.sleep(0.3)  # well inside the held fsync
        saver.send_signal(sig)
        status = saver.wait()
        left = sorted(os.listdir(directory))
        with open(os.path.join(directory, name), "rb") as f:
            kept = f.read() == OLDER
        if status != -sig or left != [name] or not kept:
            return f"{sig.name} {name}: status {status}, left {left}, older kept {kept}"
        return None


def main():
    program, shim = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    faults = [f for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
              for key, name in ((b"\n", "KELDOVAR.BMP"), (b"g", "KELDOVAR.GET"))
              if (f := one(program, shim, sig, key, name))]
    for f in faults:
        print(f, file=sys.stderr)
    print(f"{6 - len(faults)} of 6 signalled saves left no temporary and the older file")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
