#!/usr/bin/python3
"""Whole-process timing of keldovar making its sign, beside ImageMagick and Pillow.

Runs keldovar with scripted answers for three signs (small: 640 x 480, 2 lines; medium:
800 x 600, 20 lines of 60 characters; large: 1024 x 768, the box of the largest area that fits
the far heap), through the direct road (the default adapter) and the BIOS road (the adapter profile
whose windows cannot serve direct access), and times ImageMagick's convert and Pillow making
the same picture (the box in the background colour, the lines in the text colour) as an
8-bit BMP. Prints a table of median wall times and the ratio of the faster peer to keldovar.

Usage: sign_bench.py [--keldovar PATH] [--runs N] [--bios-profile NAME]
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
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    print("installing " + " ".join(missing), file=sys.stderr)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq"] + missing, check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def answers(mode, lines, key):
    text = "%d\n%d\n%d,%d\n" % (mode, len(lines), BACK, TEXT)
    return (text + "".join(l + "\n" for l in lines) + key).encode("ascii")


def run_keldovar(binary, workdir, mode, lines, env):
    for name in ("KELDOVAR.BMP", "KELDOVAR.GET"):
        path = os.path.join(workdir, name)
        if os.path.exists(path):
            os.remove(path)
    start = time.perf_counter()
    done = subprocess.run([binary], input=answers(mode, lines, "\n"), cwd=workdir, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    return elapsed, done


def box_size(mode, lines):
    width, height = MODES[mode]
    longest = max(len(l) for l in lines)
    return min(longest * 8 + 16, width), min((len(lines) + 2) * CHAR_HEIGHT, height)


def convert_command(mode, lines, out, palette):
    w, h = box_size(mode, lines)
    longest = max(len(l) for l in lines)
    cmd = [CONVERT, "-size", "%dx%d" % (w, h), "xc:rgb%s" % (BACK_RGB,), "+antialias",
           "-font", "DejaVu-Sans-Mono", "-pointsize", "13", "-fill", "rgb%s" % (TEXT_RGB,)]
    for i, line in enumerate(lines):
        pad = (longest - len(line)) // 2
        cmd += ["-annotate", "+%d+%d" % (8 + 8 * pad, 16 * (i + 2) - 4), line]
    # The remap to a 256-colour palette makes the BMP 8-bit like keldovar's.
    return cmd + ["+dither", "-remap", palette, "-type", "Palette", "BMP3:" + out]


def pillow_command(mode, lines, out):
    w, h = box_size(mode, lines)
    return [PYTHON, "-c", PILLOW_SCRIPT, str(w), str(h), out] + lines


def time_command(cmd, runs, cwd):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(cmd, cwd=cwd, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def bits_per_pixel(path):
    with open(path, "rb") as f:
        header = f.read(30)
    return int.from_bytes(header[28:30], "little")


def array_bytes(width, height):
    """The image array the program reserves for a box: cells of 4 bytes, halved into columns."""
    cells = (width * height + 4 + 3) // 4
    columns = 1
    while cells > 32767:
        cells = (cells + 1) // 2
        columns *= 2
    return columns * cells * 4


def largest_lines(binary, workdir, env, heap_bytes=512 * 1024):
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
    lines = ["M" * length] * count
    _, done = run_keldovar(binary, workdir, 3, lines, env)
    if b"Insufficient memory" in done.stdout or done.returncode != 0:
        raise SystemExit("the largest box by the heap's size does not fit: %r" % (best,))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keldovar", default=os.path.join(ROOT, "build", "keldovar"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--bios-profile", default="f")
    args = parser.parse_args()
    args.keldovar = os.path.abspath(args.keldovar)
    ensure_peers()
    work = tempfile.mkdtemp(prefix="sign-bench-")
    palette = os.path.join(work, "palette.ppm")
    with open(palette, "wb") as f:  # 256 distinct colours, 16 x 16
        f.write(b"P6 16 16 255\n" + bytes((i, 255 - i, (i * 7) % 256)[c] for i in range(256)
                                          for c in range(3)))
    direct = {k: v for k, v in os.environ.items() if k != "VORPEX_ADAPTER"}
    roads = {"direct": direct, "BIOS": dict(direct, VORPEX_ADAPTER=args.bios_profile)}
    large = largest_lines(args.keldovar, work, roads["direct"])
    cases = [
        ("small", 1, ["HELLO", "WORLD!"]),
        ("medium", 2, [("LINE %02d " % i).ljust(60, "=") for i in range(1, 21)]),
        ("large", 3, large),
    ]
    peer_times = {}
    for name, mode, lines in cases:
        im_out = os.path.join(work, name + "-im.bmp")
        pil_out = os.path.join(work, name + "-pil.bmp")
        im = time_command(convert_command(mode, lines, im_out, palette), args.runs, work)
        pil = time_command(pillow_command(mode, lines, pil_out), args.runs, work)
        for out in (im_out, pil_out):
            if bits_per_pixel(out) != 8:
                raise SystemExit("%s is not an 8-bit BMP" % out)
        peer_times[name] = (im, pil)

    print("| sign | box | road | keldovar ms | ImageMagick ms | Pillow ms | faster peer / keldovar |")
    print("|---|---|---|---:|---:|---:|---:|")
    worst = None
    for name, mode, lines in cases:
        w, h = box_size(mode, lines)
        im, pil = peer_times[name]
        for road, env in roads.items():
            times = []
            for _ in range(args.runs):
                elapsed, done = run_keldovar(args.keldovar, work, mode, lines, env)
                if done.returncode != 0 or not os.path.exists(os.path.join(work, "KELDOVAR.BMP")):
                    raise SystemExit("keldovar failed on %s/%s: %s" % (name, road,
                                                                     done.stderr.decode()))
                times.append(elapsed)
            ours = statistics.median(times)
            ratio = min(im, pil) / ours
            worst = ratio if worst is None else min(worst, ratio)
            print("| %s | %dx%d | %s | %.1f | %.1f | %.1f | %.1fx |" % (
                name, w, h, road, ours * 1e3, im * 1e3, pil * 1e3, ratio))
    print("\nworst ratio %.1fx (target: 5x or more)" % worst)
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
