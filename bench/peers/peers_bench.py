#!/usr/bin/python3
"""The project's primitives beside Allegro 4, SDL2 and libgd doing the same work.

Each round runs the project's cases (bench/display, bench/draw) and every peer's cases of the
same names once, in an order that rotates from round to round, so a busy machine slows all of
them alike; the table gives the project's median time and, for each peer, the median of the
per-round ratios project / peer (below 1: the project is faster).

Usage: peers_bench.py [--build DIR] [--project-build DIR] [--rounds N] [--min-time SECONDS]
"""
import argparse
import json
import os
import statistics
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# The project's cases: (row label, benchmark name, the project's executable under bench/).
CASES = [
    ("SetPixel 1024x768", "BM_SetPixelDirect", "display/display_bench"),
    ("ReadPixel 1024x768", "BM_ReadPixelDirect", "display/display_bench"),
    ("filled box 1024x768", "BM_FilledBox1024", "draw/draw_bench"),
    ("capture + XOR put 800x600", "BM_CaptureAndXorPut800", "draw/draw_bench"),
    ("flood fill 640x480", "BM_FloodFill640", "draw/draw_bench"),
    ("80 text cells", "BM_PrintText80", "draw/draw_bench"),
    ("circle r = 300", "BM_Circle300", "draw/draw_bench"),
]
PEERS = [("Allegro 4", "allegro_peer_bench"), ("SDL2", "sdl_peer_bench"),
         ("libgd", "gd_peer_bench")]


def run(executable, names, min_time):
    """Real time in seconds of each named case, one run of the executable."""
    pattern = "^(%s)$" % "|".join(names)
    out = subprocess.run([executable, "--benchmark_filter=" + pattern, "--benchmark_format=json",
                          "--benchmark_min_time=%g" % min_time],
                         capture_output=True, check=True, text=True).stdout
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.loads(out)["benchmarks"]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"),
                        help="the build folder with bench/peers")
    parser.add_argument("--project-build", help="the project's cases from another build")
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--min-time", type=float, default=0.1)
    args = parser.parse_args()
    bench = os.path.join(os.path.abspath(args.project_build or args.build), "bench")
    names = [c[1] for c in CASES]
    runs = [(None, os.path.join(bench, exe), [c[1] for c in CASES if c[2] == exe])
            for exe in sorted({c[2] for c in CASES})]
    peers = [(label, os.path.join(args.build, "bench", "peers", exe)) for label, exe in PEERS]
    peers = [(label, exe) for label, exe in peers if os.path.exists(exe)]
    runs += [(label, exe, names) for label, exe in peers]
    times = {}  # (None or peer label, case name) -> seconds, one a round
    for round_no in range(args.rounds):
        shift = round_no % len(runs)
        for who, exe, wanted in runs[shift:] + runs[:shift]:
            for name, seconds in run(exe, wanted, args.min_time).items():
                times.setdefault((who, name), []).append(seconds)
    print("| primitive | project | " + " | ".join("project / %s" % p for p, _ in peers) + " |")
    print("|---|---:|" + "---:|" * len(peers))
    for label, name, _ in CASES:
        ours = times[(None, name)]
        cells = []
        for peer, _ in peers:
            theirs = times.get((peer, name))
            cells.append("%.2f" % statistics.median(o / t for o, t in zip(ours, theirs))
                         if theirs else "-")
        print("| %s | %.1f us | %s |" % (label, statistics.median(ours) * 1e6, " | ".join(cells)))
    print("\nmedians over %d rounds; a ratio is the median of the per-round ratios; - where the "
          "peer has no such call" % args.rounds)


if __name__ == "__main__":
    main()
