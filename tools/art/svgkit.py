"""The house style shared by every picture generator under tools/art: flat fills, one thick warm-dark
outline, a soft drop shadow (an offset translucent copy, not a blur filter, so baking stays fast) and a
light highlight. Shapes are plain SVG strings; svg() wraps them in a document of a fixed pixel size.
"""
from math import cos, pi, sin
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "assets/art"
INK = "#3a2418"        # the outline colour of everything
SHADOW = "#2a160c"     # drop shadows, drawn at low opacity
WHITE = "#ffffff"


def f(v):
    """Short number text: the files stay small."""
    return f"{v:.1f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def attrs(fill=None, sw=0, stroke=INK, op=None, extra=""):
    a = f' fill="{fill}"' if fill else ' fill="none"'
    if sw:
        a += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    if op is not None:
        a += f' opacity="{f(op)}"'
    return a + extra


def rect(x, y, w, h, r=0, **k):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}"{attrs(**k)}/>'


def ellipse(cx, cy, rx, ry, **k):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{attrs(**k)}/>'


def circle(cx, cy, r, **k):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{attrs(**k)}/>'


def path(d, **k):
    return f'<path d="{d}"{attrs(**k)}/>'


def poly(points, close=True, **k):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points) + (" Z" if close else "")
    return path(d, **k)


def group(body, tx=0, ty=0, s=1, rot=0, op=None):
    t = []
    if tx or ty:
        t.append(f"translate({f(tx)} {f(ty)})")
    if rot:
        t.append(f"rotate({f(rot)})")
    if s != 1:
        t.append(f"scale({f(s)})")
    a = f' transform="{" ".join(t)}"' if t else ""
    if op is not None:
        a += f' opacity="{f(op)}"'
    return f"<g{a}>{body}</g>"


def shadowed(shape_fn, dx=0, dy=4, op=0.25):
    """The soft shadow: the same shape, dark, offset down, behind the real one. shape_fn(fill, sw) -> svg."""
    return group(shape_fn(SHADOW, 0), dx, dy, op=op) + shape_fn(None, None)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = (rot + i * 180 / n) * pi / 180
        pts.append((cx + r * cos(a), cy + r * sin(a)))
    return pts


def wavy(x0, x1, y, amp, n):
    """A path fragment (no M) running a wave from x0 to x1 around height y: lettuce and sauce edges."""
    step = (x1 - x0) / n
    seg = []
    for i in range(n):
        xa, xb = x0 + step * i, x0 + step * (i + 1)
        seg.append(f"Q{f(xa + step / 2)} {f(y + (amp if i % 2 == 0 else -amp))} {f(xb)} {f(y)}")
    return " ".join(seg)


def svg(name, w, h, body, folder=ART):
    """Writes assets/art/NAME.svg; an unchanged file is left alone (False) so the build re-bakes only what changed."""
    folder.mkdir(parents=True, exist_ok=True)
    text = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n'
    out = folder / f"{name}.svg"
    if out.exists() and out.read_text(encoding="utf-8") == text:
        return False
    out.write_text(text, encoding="utf-8")
    return True


def mix(a, b, t):
    """Colour between a and b (t = 0 gives a): shades and tints of a palette colour."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def dark(c, t=0.3):
    return mix(c, "#000000", t)


def light(c, t=0.4):
    return mix(c, "#ffffff", t)
