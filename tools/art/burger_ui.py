"""The play scene's badges, pop-up parts and buttons. Several are tinted by the scene (the clock and the
bars take the timer's green, panels are darkened for the goal and coin boxes), so those are drawn light
and nearly colourless; panels and headers are stretched to many sizes, so their outlines stay moderate.
Button captions are scene text (they follow the language), never part of a picture.
"""
from math import cos, pi, sin

from svgkit import (INK, WHITE, circle, dark, ellipse, group, light, path, poly, rect, star_points, svg)

GOLD, GOLD_D = "#ffc83d", "#e08e0b"
GREEN, RED = "#5cbf4a", "#e5533d"


def badge(r, c, cx=None, cy=None, sw=6):
    """A round glossy badge of radius r with a soft shadow (the base of marks and power-ups)."""
    cx = r + sw if cx is None else cx
    cy = r + sw if cy is None else cy
    return (circle(cx, cy + 4, r, fill="#2a160c", op=0.25) + circle(cx, cy, r, fill=c, sw=sw)
            + path(f"M{cx - r * 0.62} {cy - r * 0.3} Q{cx - r * 0.5} {cy - r * 0.7} {cx - r * 0.1} {cy - r * 0.72}", sw=r * 0.12, stroke=WHITE, op=0.5))


def coin(cx, cy, r, sw=4):
    return (circle(cx, cy, r, fill=GOLD, sw=sw) + circle(cx, cy, r * 0.7, sw=sw * 0.6, stroke=GOLD_D)
            + poly(star_points(cx, cy, r * 0.45, r * 0.2), fill=GOLD_D))


def coin_side(cx, cy, rx, ry, sw=3.5):
    """A coin lying flat, seen from the side: the piles are stacks of these."""
    return (ellipse(cx, cy + ry * 0.7, rx, ry, fill=GOLD_D, sw=sw) + rect(cx - rx, cy, rx * 2, ry * 0.7, fill=GOLD_D)
            + path(f"M{cx - rx} {cy} V{cy + ry * 0.7} M{cx + rx} {cy} V{cy + ry * 0.7}", sw=sw) + ellipse(cx, cy, rx, ry, fill=GOLD, sw=sw)
            + ellipse(cx, cy, rx * 0.6, ry * 0.55, sw=sw * 0.6, stroke=GOLD_D))


def tip_pile(i, w, h):
    # stacks of flat coins, more and taller with the tip's size
    stacks = {1: [(0.5, 2)], 2: [(0.35, 3), (0.68, 2)], 3: [(0.3, 3), (0.55, 5), (0.78, 2)],
              4: [(0.2, 4), (0.4, 6), (0.6, 5), (0.8, 3)]}[i]
    rx, ry, step = (w * 0.13 if i == 4 else w * 0.16) if i > 1 else w * 0.3, h * 0.09 if i > 1 else h * 0.16, h * 0.1
    body = ellipse(w / 2, h - ry * 1.4, w * 0.45, ry * 1.2, fill="#2a160c", op=0.22)
    for fx, count in stacks:
        for k in range(count):
            body += coin_side(w * fx, h - ry * 2.2 - k * step, rx, ry, sw=max(2, w / 30))
    return body


def panel(w=900, h=700):
    return (rect(18, 30, w - 30, h - 38, 64, fill="#2a160c", op=0.25) + rect(8, 8, w - 20, h - 24, 64, fill="#fff4df", sw=10)
            + rect(30, 30, w - 64, h - 68, 48, sw=5, stroke="#f1d9b0") + rect(60, 22, w * 0.45, 14, 7, fill=WHITE, op=0.7))


def header(w=1920, h=140):
    c = "#d8432f"
    return (rect(6, 14, w - 12, h - 18, 50, fill="#2a160c", op=0.25) + rect(6, 6, w - 12, h - 18, 50, fill=c, sw=8)
            + rect(6, h * 0.55, w - 12, h * 0.33, 40, fill=dark(c, 0.18)) + rect(40, 16, w * 0.6, 14, 7, fill=WHITE, op=0.35))


def button(c, w=300, h=110):
    return (rect(8, 16, w - 14, h - 18, 40, fill="#2a160c", op=0.28) + rect(5, 5, w - 10, h - 14, 40, fill=dark(c, 0.22), sw=6)
            + rect(5, 5, w - 10, h - 26, 40, fill=c, sw=6) + rect(30, 14, w * 0.5, 12, 6, fill=WHITE, op=0.45))


def lock(s=110):
    k = s / 110
    return group(rect(20, 50, 70, 54, 14, fill="#2a160c", op=0.25)
                 + path("M32 52 V36 Q32 12 55 12 Q78 12 78 36 V52", sw=16) + path("M32 52 V36 Q32 12 55 12 Q78 12 78 36 V52", sw=7, stroke="#b0bec5")
                 + rect(18, 46, 74, 54, 14, fill="#ffb300", sw=6) + circle(55, 68, 8, fill=INK) + rect(51, 70, 8, 16, 3, fill=INK)
                 + rect(26, 52, 30, 7, 3.5, fill=WHITE, op=0.5), s=k)


def check(cx, cy, s, sw):
    d = f"M{cx - s} {cy} L{cx - s * 0.3} {cy + s * 0.7} L{cx + s} {cy - s * 0.7}"
    return path(d, sw=sw + 8) + path(d, sw=sw, stroke=WHITE)


def cross(cx, cy, s, sw):
    d = f"M{cx - s} {cy - s} L{cx + s} {cy + s} M{cx + s} {cy - s} L{cx - s} {cy + s}"
    return path(d, sw=sw + 8) + path(d, sw=sw, stroke=WHITE)


def star(w):
    c = w / 2
    return (poly(star_points(c, c + 4, c * 0.92, c * 0.42), fill="#2a160c", op=0.25) + poly(star_points(c, c, c * 0.92, c * 0.42), fill=GOLD, sw=w / 20)
            + poly(star_points(c, c, c * 0.5, c * 0.24), fill="#ffe082") + circle(c - c * 0.25, c - c * 0.2, c * 0.08, fill=WHITE, op=0.8))


def clock(s=200):
    # white so the scene's tint gives it the timer colour; a rim and ticks for the look of a dial
    c = s / 2
    ticks = "".join(path(f"M{c + (c - 22) * cos(a)} {c + (c - 22) * sin(a)} L{c + (c - 10) * cos(a)} {c + (c - 10) * sin(a)}", sw=6, stroke="#d0d0d0")
                    for a in (i * pi / 6 for i in range(12)))
    return circle(c, c, c - 4, fill=WHITE) + circle(c, c, c - 4, sw=7, stroke="#bdbdbd") + ticks


def bar(w=220, h=30):
    return rect(1, 1, w - 2, h - 2, (h - 2) / 2, fill=WHITE) + rect(8, 4, w * 0.7, h * 0.2, h * 0.1, fill="#e6e6e6")


def ice(s=260):
    # frost thick at the edges and clear in the middle: it also covers the whole screen during a freeze
    facets = ""
    for i in range(12):
        a = i * pi / 6
        x, y = s / 2 + (s / 2 - 18) * cos(a), s / 2 + (s / 2 - 18) * sin(a)
        facets += poly([(x, y), (x + 26 * cos(a + 2.2), y + 26 * sin(a + 2.2)), (x + 30 * cos(a - 2.4), y + 30 * sin(a - 2.4))], fill=WHITE, op=0.55)
    return (rect(4, 4, s - 8, s - 8, 44, fill="#bfeaff", op=0.55) + rect(4, 4, s - 8, s - 8, 44, sw=16, stroke="#e8f8ff", op=0.9)
            + rect(4, 4, s - 8, s - 8, 44, sw=5, stroke="#5bb8e0") + facets
            + path(f"M40 {s - 60} L{s * 0.45} 40 M70 {s - 40} L{s * 0.6} 60", sw=10, stroke=WHITE, op=0.5))


def sparkle(s=300):
    c = s / 2
    rays = "".join(poly([(c, c), (c + c * cos(a - 0.12), c + c * sin(a - 0.12)), (c + c * cos(a + 0.12), c + c * sin(a + 0.12))], fill="#fff59d", op=0.55)
                   for a in (i * pi / 8 for i in range(16)))
    return rays + circle(c, c, c * 0.55, fill="#fff9c4", op=0.7) + circle(c, c, c * 0.35, fill=WHITE, op=0.6)


def power(kind):
    base = {"hints": "#ffd54f", "tipmaster": "#ffb300", "happy": "#f48fb1", "freeze": "#81d4fa", "addtime": "#a5d6a7"}[kind]
    body = badge(46, base, 55, 52)
    if kind == "hints":    # a light bulb
        body += (path("M55 24 Q78 24 78 48 Q78 60 68 68 V74 H42 V68 Q32 60 32 48 Q32 24 55 24 Z", fill="#fffde7", sw=5)
                 + rect(43, 74, 24, 12, 4, fill="#90a4ae", sw=4) + path("M48 60 L55 50 L62 60", sw=3, stroke=GOLD_D))
    elif kind == "tipmaster":  # a coin with a crown
        body += coin(55, 60, 22) + poly([(36, 34), (42, 20), (50, 30), (55, 16), (60, 30), (68, 20), (74, 34)], fill="#fff176", sw=4)
    elif kind == "happy":  # a smile
        body += (circle(55, 52, 28, fill="#fff176", sw=5) + circle(45, 46, 4, fill=INK) + circle(65, 46, 4, fill=INK)
                 + path("M40 58 Q55 74 70 58", sw=5))
    elif kind == "freeze":  # a snowflake
        arms = "".join(path(f"M55 52 L{55 + 30 * cos(a)} {52 + 30 * sin(a)} M{55 + 18 * cos(a)} {52 + 18 * sin(a)} L{55 + 24 * cos(a + 0.5)} {52 + 24 * sin(a + 0.5)} "
                            f"M{55 + 18 * cos(a)} {52 + 18 * sin(a)} L{55 + 24 * cos(a - 0.5)} {52 + 24 * sin(a - 0.5)}", sw=10) for a in (i * pi / 3 for i in range(6)))
        arms_w = arms.replace(f'stroke="{INK}" stroke-width="10"', f'stroke="{WHITE}" stroke-width="4.5"')
        body += arms + arms_w
    else:                  # a clock face with a plus
        body += (circle(52, 54, 26, fill=WHITE, sw=5) + path("M52 54 V38 M52 54 L64 60", sw=5)
                 + circle(80, 30, 15, fill="#43a047", sw=4) + path("M80 22 V38 M72 30 H88", sw=4, stroke=WHITE))
    return body


def hint():
    # a bouncing "here!" marker over the button to tap
    return (circle(30, 33, 24, fill="#2a160c", op=0.25) + circle(30, 30, 24, fill="#ffeb3b", sw=5)
            + rect(26, 14, 8, 20, 4, fill=INK) + circle(30, 42, 4.5, fill=INK))


def hint_ring(s=150):
    # the tutorial's big marker round the button to tap: a thick glowing ring, dark-edged so it reads on
    # any table colour
    c = s / 2
    return (circle(c, c, c - 14, sw=22, stroke="#ffeb3b", fill="none", op=0.35) + circle(c, c, c - 14, sw=16, stroke=INK, fill="none")
            + circle(c, c, c - 14, sw=10, stroke="#ffeb3b", fill="none") + circle(c, c, c - 22, sw=3, stroke=WHITE, fill="none", op=0.7))


def arrow():
    d = "M24 6 H56 V62 H74 L40 112 L6 62 H24 Z"
    return group(path(d, fill="#2a160c"), 3, 5, op=0.25) + path(d, fill="#ff9800", sw=6) + rect(32, 14, 8, 40, 4, fill=WHITE, op=0.5)


def pause():
    return (rect(8, 12, 88, 86, 24, fill="#2a160c", op=0.25) + rect(5, 5, 90, 88, 24, fill="#ffa726", sw=6)
            + rect(5, 5, 90, 76, 24, fill="#ffb74d") + rect(32, 26, 13, 46, 5, fill=WHITE, sw=4) + rect(57, 26, 13, 46, 5, fill=WHITE, sw=4))


def cover(w=1920, h=1080):
    # the loading cover: warm dark red with a faint pattern of buns
    bun = (path("M10 44 Q10 10 50 10 Q90 10 90 44 Z", fill="#ffffff", op=0.06) + rect(10, 50, 80, 14, 7, fill="#ffffff", op=0.06))
    return (f'<defs><pattern id="p" width="200" height="160" patternUnits="userSpaceOnUse">{bun}{group(bun, 100, 80)}</pattern></defs>'
            + rect(0, 0, w, h, fill="#8e2a1b") + rect(0, 0, w, h, fill="url(#p)") + rect(0, h - 160, w, 160, fill="#6e1f13"))


def judges(w=700, h=300):
    heads = ""
    for i, x in enumerate((170, 350, 530)):
        skin = ("#f1c27d", "#c68642", "#8d5524")[i]
        heads += (rect(x - 58, 150, 116, 90, 40, fill=("#455a64", "#6d4c41", "#37474f")[i], sw=6) + circle(x, 120, 42, fill=skin, sw=6)
                  + path(f"M{x - 40} 90 Q{x - 44} 40 {x - 16} 50 Q{x} 26 {x + 16} 50 Q{x + 44} 40 {x + 40} 90 Z", fill=WHITE, sw=6)
                  + circle(x - 14, 120, 5, fill=INK) + circle(x + 14, 120, 5, fill=INK) + path(f"M{x - 12} 140 H{x + 12}", sw=5))
    return (rect(0, 0, w, h, 40, fill="#6d4c41") + rect(14, 14, w - 28, h - 28, 30, fill="#8d6e63") + heads
            + rect(20, 220, w - 40, 70, 20, fill="#d84315", sw=6) + rect(40, 230, w - 80, 12, 6, fill=WHITE, op=0.3))


def place(w=500, h=520):
    # a leaderboard card: a light band on top for the rank and name, the rest for the burger
    return (rect(16, 26, w - 24, h - 30, 40, fill="#2a160c", op=0.22) + rect(8, 8, w - 20, h - 24, 40, fill="#fffaf0", sw=8)
            + rect(26, 26, w - 56, 120, 26, fill="#ffe9b0", sw=4, stroke="#f1c27d"))


def write_all():
    svg("burger_empty", 8, 8, "")
    svg("burger_correct", 140, 140, badge(62, GREEN, 70, 66) + check(70, 66, 30, 12))
    svg("burger_incorrect", 140, 140, badge(62, RED, 70, 66) + cross(70, 66, 24, 12))
    svg("burger_bought", 60, 60, badge(25, GREEN, 30, 28, sw=4) + check(30, 28, 12, 5))
    svg("burger_lock", 110, 110, lock())
    svg("burger_hint", 60, 60, hint())
    svg("burger_hint_ring", 150, 150, hint_ring())
    svg("burger_arrow", 80, 120, arrow())
    svg("burger_clock", 200, 200, clock())
    svg("burger_bar", 220, 30, bar())
    svg("burger_ice", 260, 260, ice())
    svg("burger_star", 120, 120, star(120))
    # an unearned star (offered to the win pop-up; nothing names it yet)
    svg("burger_star_empty", 120, 120, star(120).replace(GOLD, "#cfc4b4").replace("#ffe082", "#e4dccf"))
    svg("burger_panel", 900, 700, panel())
    svg("burger_button", 300, 110, button(GREEN))
    svg("burger_button_red", 300, 110, button(RED))
    svg("burger_coin", 80, 80, circle(40, 44, 34, fill="#2a160c", op=0.25) + coin(40, 40, 34, sw=5) + circle(28, 26, 5, fill=WHITE, op=0.7))
    svg("burger_cover", 1920, 1080, cover())
    svg("burger_header", 1920, 140, header())
    svg("burger_pause", 100, 100, pause())
    svg("burger_judges", 700, 300, judges())
    svg("burger_place", 500, 520, place())
    svg("burger_sparkle", 300, 300, sparkle())
    for kind in ("hints", "tipmaster", "happy", "freeze", "addtime"):
        svg(f"burger_power_{kind}", 110, 110, power(kind))
    for i, size in enumerate((100, 130, 160, 190), 1):
        svg(f"burger_tip_pile{i}", size, size * 3 // 4, tip_pile(i, size, size * 3 // 4))
