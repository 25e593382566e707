#!/usr/bin/env python3
"""A contact sheet of generated pictures, for looking at them side by side (and in greyscale, to check
that foods differ by shape and not by colour only). Writes one SVG; render it with rsvg-convert.

  tools/art/sheet.py OUT.svg [--grey] [--cols N] [--cell PX] NAME...   (NAME may be a glob: burger_w1_ing*)
"""
import argparse
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True   # no __pycache__ beside the sources
sys.path.insert(0, str(Path(__file__).resolve().parent))
from svgkit import ART  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("names", nargs="+")
    ap.add_argument("--grey", action="store_true")
    ap.add_argument("--cols", type=int, default=8)
    ap.add_argument("--cell", type=int, default=140)
    ap.add_argument("--bg", default="#f7f0e4")
    a = ap.parse_args()
    files = []
    for n in a.names:
        files += sorted(ART.glob(f"{n}.svg"), key=lambda p: [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", p.stem)])
    cell, cols = a.cell, a.cols
    rows = (len(files) + cols - 1) // cols
    W, H = cols * cell, rows * (cell + 18)
    parts = []
    for i, p in enumerate(files):
        src = p.read_text(encoding="utf-8")
        m = re.search(r'width="([\d.]+)" height="([\d.]+)" viewBox="([^"]+)">(.*)</svg>', src, re.S)
        w, h, vb, inner = float(m[1]), float(m[2]), m[3], m[4]
        s = (cell - 10) / max(w, h)
        x, y = (i % cols) * cell + (cell - w * s) / 2, (i // cols) * (cell + 18) + (cell - h * s) / 2
        parts.append(f'<svg x="{x}" y="{y}" width="{w * s}" height="{h * s}" viewBox="{vb}">{inner}</svg>'
                     f'<text x="{(i % cols) * cell + cell / 2}" y="{(i // cols) * (cell + 18) + cell + 12}" font-size="11" '
                     f'font-family="sans-serif" text-anchor="middle">{p.stem.replace("burger_", "")}</text>')
    grey = '<filter id="g"><feColorMatrix type="saturate" values="0"/></filter>' if a.grey else ""
    use = ' filter="url(#g)"' if a.grey else ""
    Path(a.out).write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">{grey}'
                           f'<rect width="{W}" height="{H}" fill="{a.bg}"/><g{use}>'
                           f'{"".join(parts)}</g></svg>', encoding="utf-8")


if __name__ == "__main__":
    main()
