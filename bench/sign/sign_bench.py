#!/usr/bin/python3
"""Whole-process timing of keldovar making its sign, beside a C floor, ImageMagick and Pillow.

Three signs (small: 640 x 480, 2 lines; medium: 800 x 600, 20 lines of 60 characters; large:
1024 x 768, the box of the largest area whose image array fits the far heap) are made by:
  - the C floor: memset and one fwrite of a BMP of the same size (bench/sign/sign_floor.cpp);
  - the durable C floor: the same saved as keldovar saves, into a temporary file that is synced,
    renamed over the name, and the directory synced (sign_floor --durable);
  - keldovar on the direct road (the default adapter) and on the BIOS road (an adapter profile
    whose windows cannot serve direct access), each into a directory without the file;
  - keldovar on the direct road replacing the file of its last run (the save's usual case);
  - keldovar on the direct road with its fsync calls (of the file before the rename, of the
    directory after it) turned into no-ops by the test shim of tests/programs, so the difference
    to "direct" is what the syncs cost;
  - ImageMagick's convert and Pillow drawing the same box and lines as an uncompressed 8-bit BMP
    (ImageMagick remaps onto keldovar's own palette without dithering, so it searches no colours
    the sign does not have).
Each round runs every command once, in an order that rotates from round to round, so a busy
machine slows all of them alike; the table gives median times and medians of the per-round
ratios. Every output of every run is checked: the file size for the box, 8 bits a pixel, no
compression, and (but for the floor) pixels in the sign's two colours.

Usage: sign_bench.py [--build DIR] [--keldovar PATH] [--runs N] [--bios-profile NAME]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

CONVERT = "/usr/bin/convert"  # Debian's ImageMagick
PYTHON = "/usr/bin/python3"   # Debian's Python, with python3-pil
TIME = "/usr/bin/time"        # GNU time, for peak memory
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

MODES = {1: (640, 480), 2: (800, 600), 3: (1024, 768)}
CHAR_HEIGHT = 16
BACK, TEXT = 1, 14  # background and text colours (VGA blue and yellow)
BACK_RGB, TEXT_RGB = (0, 0, 170), (255, 255, 85)

PILLOW_SCRIPT = r"""
import sys
from PIL import Image, ImageDraw, ImageFont
w, h, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
lines = sys.argv[4:]
longest = max(len(l) for l in lines)
img = Image.new("P", (w, h), 0)
img.putpalette([0, 0, 170, 255, 255, 85] + [0] * (254 * 3))
draw = ImageDraw.Draw(img)
font = ImageFont.load_default()
for i, line in enumerate(lines):
    pad = (longest - len(line)) // 2
    draw.text((8 + 8 * pad, 16 * (i + 1)), line, fill=1, font=font)
img.save(out, "BMP")
"""


def ensure_peers():
    missing = []
    if not os.path.exists(CONVERT):
        missing.append("imagemagick")
    if subprocess.run([PYTHON, "-c", "import PIL"], capture_output=True).returncode != 0:
        missing.append("python3-pil")
    if not os.path.exists(TIME):
        missing.append("time")
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    print("installing " + " ".join(missing), file=sys.stderr)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq"] + missing, check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def answers(mode, lines):
    text = "%d\n%d\n%d,%d\n" % (mode, len(lines), BACK, TEXT)
    return (text + "".join(l + "\n" for l in lines) + "\n").encode("ascii")


def box_size(mode, lines):
    width, height = MODES[mode]
    longest = max(len(l) for l in lines)
    return min(longest * 8 + 16, width), min((len(lines) + 2) * CHAR_HEIGHT, height)


class Command:
    """One way of making a sign: how to start it, where its BMP lands, how to check it."""

    def __init__(self, name, argv, out, cwd, stdin=None, env=None, colours=True, replaces=False):
        self.name, self.argv, self.out, self.cwd = name, argv, out, cwd
        self.stdin, self.env, self.colours, self.replaces = stdin, env, colours, replaces


def run_once(command, prefix=()):
    """Runs a command once and returns its wall time in seconds; fails loudly on a bad run."""
    if os.path.exists(command.out) and not command.replaces:
        os.remove(command.out)
    start = time.perf_counter()
    done = subprocess.run(list(prefix) + command.argv, cwd=command.cwd, env=command.env,
                          input=command.stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        raise SystemExit("%s failed with status %d: %s" % (command.name, done.returncode,
                                                           done.stderr.decode()))
    return elapsed


def peak_mb(command, work):
    """Peak resident memory of one run, from GNU time (its fork copies no interpreter)."""
    report = os.path.join(work, "peak.txt")
    run_once(command, (TIME, "-f", "%M", "-o", report))
    with open(report) as f:
        return int(f.read().split()[-1]) / 1024.0


def check_bmp(command, width, height):
    """An uncompressed 8-bit BMP of the box; the sign's colours in its palette and pixels."""
    with open(command.out, "rb") as f:
        data = f.read()
    offset = int.from_bytes(data[10:14], "little")
    bits = int.from_bytes(data[28:30], "little")
    compression = int.from_bytes(data[30:34], "little")
    size = (int.from_bytes(data[18:22], "little"), abs(int.from_bytes(data[22:26], "little",
                                                                      signed=True)))
    problems = []
    if bits != 8:
        problems.append("%d bits a pixel" % bits)
    if compression != 0:
        problems.append("compression %d" % compression)
    if size != (width, height):
        problems.append("%dx%d pixels" % size)
    if len(data) != offset + width * height:
        problems.append("%d bytes for a %d-byte pixel block at %d" % (len(data), width * height,
                                                                     offset))
    if command.colours and not problems:
        palette = [tuple(data[54 + 4 * i:54 + 4 * i + 3][::-1]) for i in range((offset - 54) // 4)]
        used = {palette[i] for i in set(data[offset:])}
        if not {BACK_RGB, TEXT_RGB} <= used:
            problems.append("pixels in colours %s only" % sorted(used))
    if problems:
        raise SystemExit("%s wrote a wrong %s: %s" % (command.name, command.out,
                                                      ", ".join(problems)))


def array_bytes(width, height):
    """The image array the program reserves for a box: cells of 4 bytes, halved into columns."""
    cells = (width * height + 4 + 3) // 4
    columns = 1
    while cells > 32767:
        cells = (cells + 1) // 2
        columns *= 2
    return columns * cells * 4


def largest_lines(heap_bytes=512 * 1024):
    """Lines for the 1024 x 768 box of the largest area whose image array fits the far heap."""
    best = None
    for count in range(1, 768 // CHAR_HEIGHT - 1):
        height = (count + 2) * CHAR_HEIGHT
        for length in range(126, 0, -1):
            width = length * 8 + 16
            if array_bytes(width, height) <= heap_bytes:
                if best is None or width * height > best[0] * best[1]:
                    best = (width, height, count, length)
                break
    _, _, count, length = best
    return ["M" * length] * count


def write_palette_ppm(bmp, ppm):
    """keldovar's own 256 colours as a 16 x 16 picture, for ImageMagick's -remap."""
    with open(bmp, "rb") as f:
        table = f.read(54 + 1024)[54:]
    with open(ppm, "wb") as f:
        f.write(b"P6 16 16 255\n" + bytes(table[4 * i + c] for i in range(256) for c in (2, 1, 0)))


def convert_argv(mode, lines, out, palette):
    w, h = box_size(mode, lines)
    longest = max(len(l) for l in lines)
    argv = [CONVERT, "-size", "%dx%d" % (w, h), "xc:rgb%s" % (BACK_RGB,), "+antialias",
            "-font", "DejaVu-Sans-Mono", "-pointsize", "13", "-fill", "rgb%s" % (TEXT_RGB,)]
    for i, line in enumerate(lines):
        pad = (longest - len(line)) // 2
        argv += ["-annotate", "+%d+%d" % (8 + 8 * pad, 16 * (i + 2) - 4), line]
    return argv + ["+dither", "-remap", palette, "-type", "Palette", "-compress", "None",
                   "BMP3:" + out]


def commands_for(mode, lines, build, keldovar, work, roads):
    w, h = box_size(mode, lines)
    sign = os.path.join(work, "KELDOVAR.BMP")
    palette = os.path.join(work, "palette.ppm")
    floor = os.path.join(build, "bench", "sign", "sign_floor")
    direct = Command("keldovar direct", [keldovar], sign, work, answers(mode, lines), roads[0])
    run_once(direct)
    write_palette_ppm(sign, palette)
    return [
        Command("C floor", [floor, str(w), str(h), os.path.join(work, "floor.bmp")],
                os.path.join(work, "floor.bmp"), work, colours=False),
        Command("durable floor", [floor, "--durable", str(w), str(h),
                                  os.path.join(work, "durable.bmp")],
                os.path.join(work, "durable.bmp"), work, colours=False),
        direct,
        Command("keldovar BIOS", [keldovar], sign, work, answers(mode, lines), roads[1]),
        Command("keldovar replacing", [keldovar], sign, work, answers(mode, lines), roads[0],
                replaces=True),
        Command("keldovar no sync", [keldovar], sign, work, answers(mode, lines), roads[2]),
        Command("ImageMagick", convert_argv(mode, lines, os.path.join(work, "im.bmp"), palette),
                os.path.join(work, "im.bmp"), work),
        Command("Pillow", [PYTHON, "-c", PILLOW_SCRIPT, str(w), str(h),
                           os.path.join(work, "pil.bmp")] + lines,
                os.path.join(work, "pil.bmp"), work),
    ]


def measure(commands, width, height, runs, work):
    """Interleaved rounds; returns per-command lists of seconds, and each one's peak MB."""
    times = {c.name: [] for c in commands}
    for round_no in range(runs):
        shift = round_no % len(commands)
        for command in commands[shift:] + commands[:shift]:
            times[command.name].append(run_once(command))
            check_bmp(command, width, height)
    return times, {c.name: peak_mb(c, work) for c in commands}


def median_ratio(numerators, denominators):
    return statistics.median(n / d for n, d in zip(numerators, denominators))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"),
                        help="the build folder with keldovar and bench/sign/sign_floor")
    parser.add_argument("--keldovar", help="another keldovar to time (default: the build's)")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--bios-profile", default="f")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    keldovar = os.path.abspath(args.keldovar or os.path.join(build, "keldovar"))
    ensure_peers()
    work = tempfile.mkdtemp(prefix="sign-bench-")
    base = {k: v for k, v in os.environ.items() if not k.startswith("VORPEX_")}
    shim = os.path.join(build, "tests", "programs", "libfailing_calls_shim.so")
    if not os.path.exists(shim):
        raise SystemExit("no %s: build the tests first" % shim)
    roads = (base, dict(base, VORPEX_ADAPTER=args.bios_profile),
             dict(base, LD_PRELOAD=shim, FAILING_CALL="skip-fsync"))
    cases = [
        ("small", 1, ["HELLO", "WORLD!"]),
        ("medium", 2, [("LINE %02d " % i).ljust(60, "=") for i in range(1, 21)]),
        ("large", 3, largest_lines()),
    ]
    print("| sign | box | C floor ms | durable floor ms | keldovar direct ms (x floor, x durable) "
          "| keldovar BIOS ms (x floor, x durable) | replacing ms | no sync ms | ImageMagick ms "
          "| Pillow ms | peer / direct | peer / BIOS | peak MB: direct, BIOS, IM, Pillow |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|")
    for name, mode, lines in cases:
        w, h = box_size(mode, lines)
        commands = commands_for(mode, lines, build, keldovar, work, roads)
        times, peaks = measure(commands, w, h, args.runs, work)
        ms = {k: statistics.median(v) * 1e3 for k, v in times.items()}
        peer = [min(a, b) for a, b in zip(times["ImageMagick"], times["Pillow"])]
        direct, bios = times["keldovar direct"], times["keldovar BIOS"]
        floor, durable = times["C floor"], times["durable floor"]
        print("| %s | %dx%d | %.1f | %.1f | %.1f (%.1fx, %.1fx) | %.1f (%.1fx, %.1fx) | %.1f "
              "| %.1f | %.1f | %.1f | %.1fx | %.1fx | %.1f, %.1f, %.1f, %.1f |" % (
                  name, w, h, ms["C floor"], ms["durable floor"], ms["keldovar direct"],
                  median_ratio(direct, floor), median_ratio(direct, durable), ms["keldovar BIOS"],
                  median_ratio(bios, floor), median_ratio(bios, durable), ms["keldovar replacing"],
                  ms["keldovar no sync"], ms["ImageMagick"], ms["Pillow"],
                  median_ratio(peer, direct), median_ratio(peer, bios),
                  peaks["keldovar direct"], peaks["keldovar BIOS"], peaks["ImageMagick"],
                  peaks["Pillow"]))
        sys.stdout.flush()
    print("\nratios are medians of per-round ratios (x floor: to the C floor; x durable: to the "
          "durable C floor); peer = the faster of ImageMagick and Pillow in each round")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
