#!/usr/bin/env python3
"""The cafe game's pictures in the house style of svgkit: the room, the foods (raw, cooked and burned
told apart by shape and brightness, not colour alone), the products, six customers in four moods (calm,
impatient, paid, wrong order: each its own face and badge), the counter pieces and the panels, the
drinks with the coffee maker, and the candy jar with its candy and buy-more button.

  tools/art/cafe_art.py     rewrites assets/art/cafe_*.svg
"""
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
from math import cos, pi, sin  # noqa: E402

from svgkit import (INK, SHADOW, WHITE, circle, dark, ellipse, group, light, mix, path, poly, rect,  # noqa: E402
                    star_points, svg, wavy)

SW = 6  # outline width at these sizes


# ---- foods: 200 x 160 (the item plane is 1.7 x 1.35 units) -----------------------------------------

def toast():
    return (path("M30 150 L30 60 Q30 14 100 14 Q170 14 170 60 L170 150 Z", fill="#b5713a", sw=SW)
            + path("M44 140 L44 64 Q44 30 100 30 Q156 30 156 64 L156 140 Z", fill="#f6d59a"))


def cheese():
    holes = "".join(circle(x, y, r, fill="#e8a81c") for x, y, r in ((70, 80, 12), (130, 100, 9), (110, 60, 7), (60, 125, 8)))
    return poly([(14, 140), (186, 140), (186, 40), (40, 20)], fill="#ffd23f", sw=SW) + holes


def lettuce():
    return (path(f"M14 90 {wavy(14, 186, 50, 18, 8)} Q196 110 150 140 {wavy(150, 50, 140, 10, 4)} Q4 110 14 90 Z",
                 fill="#5cc24a", sw=SW)
            + path("M40 100 Q100 70 160 100", sw=5, stroke="#2f8a2a") + path("M100 80 L100 130", sw=4, stroke="#2f8a2a"))


def tomato():
    seeds = "".join(ellipse(100 + 42 * dx, 84 + 34 * dy, 8, 12, fill="#ffe08a") for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
    return (ellipse(100, 84, 84, 68, fill="#e63b2e", sw=SW) + ellipse(100, 84, 62, 48, fill="#ff7a5c")
            + circle(100, 84, 14, fill="#ffb8a0") + seeds)


def ham():
    return (path("M20 80 Q20 18 100 18 Q180 18 180 80 Q180 146 100 146 Q20 146 20 80 Z", fill="#f28aa6", sw=SW)
            + path("M40 80 Q40 36 100 36 Q160 36 160 80 Q160 128 100 128 Q40 128 40 80 Z", fill="#ffb3c6")
            + ellipse(120, 70, 18, 12, fill=WHITE, op=0.7))


def egg_raw():
    # Raw: a tall whole egg in its shell (light, upright, no flat white).
    return (path("M100 10 Q160 10 164 96 Q164 150 100 150 Q36 150 36 96 Q40 10 100 10 Z", fill="#fff4dc", sw=SW)
            + path("M70 40 Q84 26 100 24", sw=6, stroke=WHITE) + path("M64 92 L86 76 L100 96 L116 74 L136 94", sw=4))


def egg_cooked():
    # Cooked: a flat fried egg, white with a brown crisp edge and a bright round yolk.
    return (path(f"M20 90 Q14 30 80 26 Q140 10 176 60 Q196 120 130 140 Q60 156 20 90 Z", fill="#ffffff", sw=SW)
            + path("M30 92 Q26 40 82 36", sw=5, stroke="#d89a52") + circle(104, 84, 34, fill="#ffb400", sw=SW)
            + circle(94, 74, 9, fill=WHITE, op=0.8))


def egg_burned():
    # Burned: the same shape gone black, with smoke curls above it.
    return (path(f"M20 100 Q14 40 80 36 Q140 20 176 70 Q196 130 130 150 Q60 166 20 100 Z", fill="#2b2220", sw=SW)
            + circle(104, 94, 30, fill="#4a3a30", sw=SW)
            + path("M60 30 Q48 16 62 4", sw=6, stroke="#8a8a8a") + path("M110 24 Q98 10 112 -2", sw=6, stroke="#8a8a8a")
            + path("M150 34 Q138 20 152 8", sw=6, stroke="#8a8a8a"))


def with_shadow(body, dx=4, dy=7):
    """The house's soft shadow under a whole drawing: the same shapes in the shadow colour, offset, faint."""
    import re
    flat = re.sub(r'(fill|stroke)="#[0-9a-fA-F]{6}"', lambda m: f'{m.group(1)}="{SHADOW}"', body)
    flat = re.sub(r' opacity="[0-9.]+"', '', flat)
    return group(flat, dx, dy, op=0.22) + body


FOODS = {"toast": toast, "cheese": cheese, "lettuce": lettuce, "tomato": tomato, "ham": ham,
         "egg_raw": egg_raw, "egg_cooked": egg_cooked, "egg_burned": egg_burned}

# ---- products: a stack of layers, bottom first, 200 x 145 -------------------------------------------
LAYER = {"toast": "#f6d59a", "cheese": "#ffd23f", "lettuce": "#5cc24a", "tomato": "#e63b2e", "ham": "#f28aa6",
         "egg": "#ffffff"}


def product(layers, plate=True):
    body = ellipse(100, 128, 90, 14, fill="#dfe6ee", sw=SW) if plate else ""
    n = len(layers)
    h = min(20, 96 / n)
    for i, name in enumerate(layers):
        y = 118 - (i + 1) * h
        c = LAYER[name]
        if name == "toast":
            body += rect(26, y, 148, h + 2, 8, fill=c, sw=SW) + rect(26, y, 148, 5, 2, fill="#b5713a")
        elif name == "lettuce":
            body += path(f"M18 {y + h} {wavy(18, 182, y + 2, 4, 8)} L182 {y + h} Z", fill=c, sw=SW)
        elif name == "egg":
            body += rect(30, y, 140, h, 6, fill=c, sw=SW) + circle(100, y + h / 2, h / 2.2, fill="#ffb400")
        else:
            body += rect(22, y, 156, h, 6, fill=c, sw=SW)
    return body


PRODUCTS = [("CheeseToast", ["toast", "cheese"], 60), ("EggToast", ["toast", "egg"], 70),
            ("Salad", ["lettuce", "tomato"], 50), ("HamSandwich", ["toast", "ham", "cheese", "toast"], 110),
            ("GardenSandwich", ["toast", "lettuce", "tomato", "ham", "toast"], 130),
            ("ClubSandwich", ["toast", "egg", "ham", "cheese", "lettuce", "toast"], 180)]

# ---- customers: 240 x 320, four moods ---------------------------------------------------------------
# skin, shirt, hair colour, hair style. The moods are told apart by face and badge (shape, not colour):
# calm smiles with open eyes and no badge; impatient frowns under a sweat drop and a ticking clock;
# paid beams with closed eyes and a coin; a wrong order turns the face dark and angry, steam and a cross.
LOOKS = [("#ffcfa8", "#3d7bd9", "#5a3a22", "short"), ("#f5c07a", "#d94e8f", "#2b1d14", "bun"),
         ("#8d5a3b", "#38a169", "#1b1b1b", "curly"), ("#ffd7b0", "#7b4fd9", "#d9822b", "long"),
         ("#c68a5a", "#e0a020", "#3a2a20", "cap"), ("#f0b088", "#2bb3b3", "#9a9a9a", "bald")]
MOODS = ["calm", "impatient", "paid", "wrong"]


def hair_back(hair, style):
    if style == "long":
        return path("M42 118 Q30 230 70 236 H170 Q210 230 198 118 Z", fill=hair, sw=SW)
    if style == "curly":
        return "".join(circle(120 + 80 * cos(a), 112 + 74 * sin(a), 26, fill=hair, sw=SW)
                       for a in (pi * (0.9 + i * 0.14) for i in range(9)))
    return ""


def hair_front(hair, style, shirt):
    top = "M40 112 Q34 34 120 30 Q206 34 200 112"
    if style == "short":
        return path(f"{top} Q180 70 150 74 Q130 60 120 76 Q100 58 76 78 Q52 76 40 112 Z", fill=hair, sw=SW)
    if style == "bun":
        return circle(120, 34, 26, fill=hair, sw=SW) + path(f"{top} Q160 60 120 64 Q80 60 40 112 Z", fill=hair, sw=SW)
    if style == "curly":
        return "".join(circle(x, y, 20, fill=hair, sw=SW) for x, y in ((64, 70), (92, 50), (124, 42), (156, 50), (182, 72)))
    if style == "long":
        return path(f"{top} Q196 74 130 70 Q90 86 52 86 Q44 96 40 112 Z", fill=hair, sw=SW)
    if style == "cap":
        return group(path("M40 100 Q34 30 120 28 Q206 30 200 100 Z", fill=shirt, sw=SW)
                + path("M30 100 Q120 84 226 98 Q232 114 200 112 Q120 100 40 112 Z", fill=dark(shirt, 0.2), sw=SW)
                + circle(120, 30, 9, fill=dark(shirt, 0.2), sw=4) + path("M70 60 Q100 42 140 44", sw=6, stroke=WHITE, op=0.35), 0, -14)
    # bald on top with grey sides and a moustache
    return (path("M40 130 Q36 100 48 92 Q58 116 56 140 Z", fill=hair, sw=5) + path("M200 130 Q204 100 192 92 Q182 116 184 140 Z", fill=hair, sw=5)
            + path("M88 62 Q110 48 140 54", sw=6, stroke=WHITE, op=0.45))


def clock_badge(cx, cy, r):
    return (circle(cx, cy, r, fill=WHITE, sw=5) + path(f"M{cx} {cy} V{cy - r * 0.62} M{cx} {cy} L{cx + r * 0.5} {cy + r * 0.2}", sw=5)
            + rect(cx - 7, cy - r - 10, 14, 10, 3, fill=INK))


def coin_badge(cx, cy, r):
    return (circle(cx, cy + 3, r, fill=SHADOW, op=0.25) + circle(cx, cy, r, fill="#ffc83d", sw=5) + circle(cx, cy, r * 0.66, sw=4, stroke="#e08e0b")
            + poly(star_points(cx, cy, r * 0.42, r * 0.18), fill="#e08e0b"))


def customer(skin, shirt, hair, style, mood):
    face = skin if mood != "wrong" else mix(dark(skin, 0.3), "#c0392b", 0.35)
    body = ellipse(120, 312, 92, 8, fill=SHADOW, op=0.25)
    body += hair_back(hair, style)
    # shirt with a collar and a little shine
    body += path("M24 318 Q24 206 120 204 Q216 206 216 318 Z", fill=shirt, sw=SW)
    body += poly([(92, 206), (120, 238), (148, 206)], fill=light(shirt, 0.55), sw=5)
    body += path("M44 262 Q52 228 84 218", sw=8, stroke=WHITE, op=0.3)
    body += rect(106, 186, 28, 26, 8, fill=dark(skin, 0.12), sw=5)  # neck
    # ears, head, cheeks
    body += circle(40, 128, 16, fill=face, sw=SW) + circle(200, 128, 16, fill=face, sw=SW)
    body += ellipse(120, 120, 80, 84, fill=face, sw=SW)
    body += hair_front(hair, style, shirt)
    cheek = "#ff8a80"
    if mood == "calm":
        eyes = (ellipse(90, 118, 10, 13, fill=INK) + ellipse(150, 118, 10, 13, fill=INK)
                + circle(93, 113, 4, fill=WHITE) + circle(153, 113, 4, fill=WHITE))
        brows = path("M74 92 Q90 84 104 90", sw=6) + path("M136 90 Q150 84 166 92", sw=6)
        mouth = path("M94 152 Q120 174 146 152", sw=7)
        badge = ""
        blush = ellipse(72, 146, 13, 7, fill=cheek, op=0.4) + ellipse(168, 146, 13, 7, fill=cheek, op=0.4)
    elif mood == "impatient":
        # eyes half shut under tilted brows, a wobbly flat mouth, a sweat drop and a clock
        eyes = (ellipse(90, 122, 10, 9, fill=INK) + ellipse(150, 122, 10, 9, fill=INK)
                + path("M76 114 H104", sw=7) + path("M136 114 H164", sw=7))
        brows = path("M72 96 L106 88", sw=7) + path("M168 96 L134 88", sw=7)
        mouth = path("M94 162 Q104 154 114 162 Q124 170 134 162 Q140 158 146 160", sw=7)
        badge = path("M200 54 Q216 82 200 94 Q184 82 200 54 Z", fill="#9fdcff", sw=5) + clock_badge(42, 40, 26)
        blush = ""
    elif mood == "paid":
        eyes = path("M76 122 Q90 104 104 122", sw=8) + path("M136 122 Q150 104 164 122", sw=8)
        brows = path("M74 90 Q90 80 104 88", sw=6) + path("M136 88 Q150 80 166 90", sw=6)
        mouth = (path("M84 146 Q120 146 156 146 Q152 192 120 192 Q88 192 84 146 Z", fill="#8e1b1b", sw=6)
                 + path("M100 180 Q120 166 140 180 Q130 190 120 190 Q110 190 100 180 Z", fill="#ff8a80") + rect(92, 148, 56, 9, 3, fill=WHITE))
        badge = coin_badge(200, 46, 28) + poly(star_points(40, 40, 20, 8, 4), fill="#fff59d", sw=4)
        blush = ellipse(70, 148, 15, 8, fill=cheek, op=0.6) + ellipse(170, 148, 15, 8, fill=cheek, op=0.6)
    else:
        eyes = (circle(92, 124, 8, fill=INK) + circle(148, 124, 8, fill=INK))
        brows = path("M68 92 L110 112", sw=11) + path("M172 92 L130 112", sw=11)
        mouth = (rect(88, 152, 64, 26, 10, fill=WHITE, sw=6) + path("M88 165 H152 M104 152 V178 M120 152 V178 M136 152 V178", sw=4))
        steam = "".join(path(f"M{x} 58 Q{x - 14} 44 {x} 30 Q{x + 14} 16 {x} 2", sw=8, stroke="#8a8a8a") for x in (30, 210))
        badge = steam + path("M184 196 L222 234 M222 196 L184 234", sw=18) + path("M184 196 L222 234 M222 196 L184 234", sw=9, stroke="#e0342b")
        blush = ""
    return body + blush + eyes + brows + mouth + badge


# ---- counter pieces and panels ---------------------------------------------------------------------

def background():
    wall = rect(0, 0, 1920, 760, fill="#ffe9c7")
    stripes = "".join(rect(x, 0, 60, 760, fill="#ffdcaa") for x in range(0, 1920, 120))
    # a shelf with cups and jars along the wall, an awning over the window, a menu board
    shelf = rect(60, 430, 520, 18, 6, fill="#a86f45", sw=6) + rect(1340, 430, 520, 18, 6, fill="#a86f45", sw=6)
    for x, c in ((100, "#e76f51"), (170, "#2a9d8f"), (240, "#f4a261"), (1380, "#e9c46a"), (1460, "#e76f51"), (1540, "#2a9d8f")):
        shelf += rect(x, 378, 50, 52, 10, fill=c, sw=5) + path(f"M{x + 50} 392 Q{x + 70} 404 {x + 50} 416", sw=5)
    for x in (330, 420, 1660, 1750):
        shelf += rect(x, 360, 60, 70, 14, fill="#fff3e0", sw=5) + rect(x + 4, 352, 52, 16, 6, fill="#c98d5e", sw=5) + circle(x + 30, 398, 12, fill="#d9663f")
    window = (rect(700, 80, 520, 300, 20, fill="#9fdcff", sw=8) + path("M760 330 Q860 250 960 320 Q1060 240 1160 330 V372 H708 Z", fill="#bfe9b0")
              + path("M960 80 V380 M700 230 H1220", sw=8) + rect(720, 96, 90, 20, 10, fill=WHITE, op=0.5))
    awning = "".join(path(f"M{x} 60 H{x + 65} V96 Q{x + 32} 124 {x} 96 Z", fill="#e76f51" if i % 2 == 0 else WHITE, sw=5)
                     for i, x in enumerate(range(680, 1240, 65)))
    floor = rect(0, 600, 1920, 160, fill="#c98d5e") + "".join(rect(x, 600, 4, 160, fill="#a86f45") for x in range(0, 1920, 160))
    counter = (rect(0, 740, 1920, 340, fill="#8a5a3c", sw=8) + rect(0, 740, 1920, 36, fill="#b07a52", sw=8)
               + rect(0, 744, 1920, 8, fill=WHITE, op=0.25) + "".join(rect(x, 800, 6, 280, fill="#74492f") for x in range(120, 1920, 240)))
    return wall + stripes + shelf + window + awning + floor + counter


def tray():
    return (rect(12, 28, 184, 124, 24, fill=SHADOW, op=0.25) + rect(8, 20, 184, 120, 22, fill="#6b4a35", sw=SW)
            + rect(22, 32, 156, 96, 16, fill="#8a6448") + path("M30 44 Q40 36 70 36", sw=6, stroke=WHITE, op=0.25))


def grill():
    # a cast-iron griddle on short legs: dark plate, glowing bars under it, two knobs on the front
    body = rect(14, 28, 200, 134, 18, fill=SHADOW, op=0.25)
    body += rect(8, 20, 204, 130, 16, fill="#3e444c", sw=SW) + rect(20, 30, 180, 92, 10, fill="#2b2f35", sw=4)
    body += "".join(path(f"M34 {y} H186", sw=7, stroke="#5b636d") + path(f"M34 {y - 2} H186", sw=2, stroke="#ff9a3c", op=0.6)
                    for y in (46, 66, 86, 106))
    body += rect(8, 126, 204, 24, 10, fill="#50575f", sw=SW)
    body += circle(60, 138, 8, fill="#e0e0e0", sw=4) + circle(160, 138, 8, fill="#e0e0e0", sw=4)
    body += rect(30, 150, 24, 18, 4, fill=INK) + rect(166, 150, 24, 18, 4, fill=INK)
    return body + path("M22 34 Q30 26 60 26", sw=5, stroke=WHITE, op=0.3)


def lamp_bulb(c, mark):
    return (circle(40, 43, 30, fill=SHADOW, op=0.25) + circle(40, 40, 30, fill=c, sw=SW)
            + path("M22 30 Q28 18 42 16", sw=6, stroke=WHITE, op=0.5) + mark)


def light_idle():
    # off: a dull grey bulb with a power ring
    return lamp_bulb("#6a6f75", path("M30 34 A14 14 0 1 0 50 34", sw=6, stroke="#9aa0a6") + path("M40 26 V42", sw=6, stroke="#9aa0a6"))


def light_ready():
    # ready: a bright green bulb with a tick and a halo
    halo = "".join(path(f"M{40 + 33 * cos(a)} {40 + 33 * sin(a)} L{40 + 39 * cos(a)} {40 + 39 * sin(a)}", sw=4, stroke="#4ee06b")
                   for a in (i * pi / 4 for i in range(8)))
    return halo + lamp_bulb("#4ee06b", path("M26 42 L36 53 L56 28", sw=12) + path("M26 42 L36 53 L56 28", sw=6, stroke=WHITE))


def light_burned():
    # burned: a dark red bulb with a cross
    return lamp_bulb("#c62828", path("M28 28 L52 52 M52 28 L28 52", sw=12) + path("M28 28 L52 52 M52 28 L28 52", sw=5, stroke="#ffcdd2"))


def plate():
    return (ellipse(132, 66, 122, 48, fill=SHADOW, op=0.25) + ellipse(130, 60, 122, 50, fill="#e6edf5", sw=SW)
            + ellipse(130, 56, 90, 32, fill=WHITE) + ellipse(130, 56, 90, 32, sw=3, stroke="#c5d2df")
            + path("M40 50 Q60 26 110 20", sw=6, stroke=WHITE, op=0.8))


def trash(open_lid):
    can = (ellipse(122, 252, 86, 8, fill=SHADOW, op=0.25) + path("M40 80 L60 250 H180 L200 80 Z", fill="#5a8f6a", sw=SW)
           + "".join(path(f"M{x} 100 L{x + 4} 230", sw=5, stroke="#3f6b4c") for x in (90, 120, 150))
           + path("M58 100 L72 236", sw=7, stroke=WHITE, op=0.25))
    if not open_lid:
        lid = rect(20, 54, 200, 28, 10, fill="#78b088", sw=SW) + rect(96, 36, 48, 22, 8, fill="#78b088", sw=SW)
        return can + lid
    # open: the lid stands up behind the opening, its dark underside towards us, the inside showing
    inside = ellipse(120, 84, 80, 12, fill=INK)
    lid = (poly([(28, 80), (212, 80), (192, 14), (48, 14)], fill="#4f7f5e", sw=SW) + rect(100, 2, 40, 16, 6, fill="#78b088", sw=5)
           + path("M60 66 L72 26", sw=6, stroke=WHITE, op=0.25))
    return can + lid + inside


def bubble():
    # the body reaches the picture's top edge: a tall sandwich raised above its drink still fits
    body = "M20 4 H380 Q400 4 400 24 V280 Q400 300 380 300 H230 L200 340 L170 300 H20 Q0 300 0 280 V24 Q0 4 20 4 Z"
    return (group(path(body, fill=SHADOW), 4, 4, op=0.2) + path(body, fill=WHITE, sw=SW)
            + path("M24 22 Q60 14 140 14", sw=6, stroke="#e8eef4"))


def bar_fg():
    # the filling, drawn lying down; the customer stands it upright and shortens it from the top, so it
    # keeps no rounded ends (they would squash) and sits a little inside its frame
    return rect(4, 5, 202, 20, fill="#5fd35f") + rect(4, 7, 202, 5, fill=WHITE, op=0.45)


def bar_bg():
    return rect(1, 1, 208, 28, 12, fill="#3a2e28", sw=3, stroke=INK)


def plant():
    leaves = "".join(path(f"M100 160 Q{100 + dx} {60 + abs(dx) // 2} {100 + dx * 1.4} 30", sw=14, stroke="#3fae4a") for dx in (-50, -20, 20, 50))
    return (ellipse(100, 244, 56, 8, fill=SHADOW, op=0.25) + leaves
            + path("M60 150 H140 L128 240 H72 Z", fill="#d9663f", sw=SW) + rect(54, 144, 92, 18, 6, fill="#e9825a", sw=SW))


def painting():
    return (rect(16, 18, 220, 160, 8, fill=SHADOW, op=0.25) + rect(10, 10, 220, 160, 8, fill="#c9a14a", sw=SW) + rect(30, 30, 180, 120, 4, fill="#9fd8ff")
            + path("M30 150 L90 80 L130 120 L160 96 L210 150 Z", fill="#5cb85c", sw=4) + circle(170, 60, 16, fill="#ffe14d"))


def lamp():
    glow = ellipse(100, 146, 70, 14, fill="#fff3a0", op=0.35)
    return (path("M100 0 V60", sw=6) + path("M40 130 Q40 60 100 60 Q160 60 160 130 Z", fill="#ff6f91", sw=SW)
            + path("M56 118 Q60 84 90 72", sw=6, stroke=WHITE, op=0.35) + glow + ellipse(100, 140, 24, 14, fill="#fff3a0", sw=4))


def panel(w, h, c):
    return (rect(18, 30, w - 30, h - 38, 48, fill=SHADOW, op=0.25) + rect(8, 8, w - 20, h - 24, 48, fill="#fff4df", sw=10)
            + rect(30, 30, w - 64, h - 68, 36, sw=5, stroke="#f1d9b0") + rect(8, 8, w - 20, 120, 48, fill=c, sw=10)
            + rect(60, 22, w * 0.45, 14, 7, fill=WHITE, op=0.6))


def button(c, w=320, h=120):
    return (rect(8, 16, w - 14, h - 18, 40, fill=SHADOW, op=0.28) + rect(5, 5, w - 10, h - 14, 40, fill=dark(c, 0.22), sw=6)
            + rect(5, 5, w - 10, h - 26, 40, fill=c, sw=6) + rect(30, 14, w * 0.5, 12, 6, fill=WHITE, op=0.45))


def hud_board(w=560, h=130):
    # a wooden sign that carries a HUD figure (money, goal, clock)
    return (rect(10, 18, w - 14, h - 20, 36, fill=SHADOW, op=0.25) + rect(5, 5, w - 10, h - 14, 36, fill="#8a5a3c", sw=6)
            + rect(18, 16, w - 36, h - 38, 26, fill="#fff4df") + rect(30, 22, w * 0.4, 8, 4, fill=WHITE, op=0.8))


def money_tag():
    # the floating money's tag: a cream pill with a coin at its left end (the text sits right of it)
    return (rect(6, 12, 246, 84, 42, fill=SHADOW, op=0.25) + rect(4, 4, 246, 84, 42, fill="#fff8e1", sw=5)
            + circle(46, 46, 28, fill="#ffc83d", sw=5) + circle(46, 46, 18, sw=4, stroke="#e08e0b")
            + poly(star_points(46, 46, 11, 5), fill="#e08e0b"))


def money_tag_loss():
    # the tag of money lost at the bin: a crumpled red-edged note instead of the coin
    return (rect(6, 12, 246, 84, 42, fill=SHADOW, op=0.25) + rect(4, 4, 246, 84, 42, fill="#fff8e1", sw=5)
            + poly([(22, 26), (70, 20), (74, 72), (26, 76)], fill="#ffcdd2", sw=5) + path("M34 40 L60 36 M36 54 L62 50", sw=4, stroke="#c62828"))


def won():
    # a gold cup with a star, bursting with rays: the level is won
    rays = "".join(poly([(150, 150), (150 + 150 * cos(a - 0.13), 150 + 150 * sin(a - 0.13)), (150 + 150 * cos(a + 0.13), 150 + 150 * sin(a + 0.13))],
                        fill="#fff59d", op=0.7) for a in (i * pi / 6 for i in range(12)))
    cup = (path("M86 60 H214 Q214 170 150 184 Q86 170 86 60 Z", fill="#ffc83d", sw=8)
           + path("M86 84 Q46 84 50 118 Q56 146 96 146", sw=12) + path("M214 84 Q254 84 250 118 Q244 146 204 146", sw=12)
           + path("M86 84 Q46 84 50 118 Q56 146 96 146", sw=5, stroke="#ffc83d") + path("M214 84 Q254 84 250 118 Q244 146 204 146", sw=5, stroke="#ffc83d")
           + rect(134, 180, 32, 40, 4, fill="#e08e0b", sw=8) + rect(96, 216, 108, 36, 10, fill="#8a5a3c", sw=8)
           + poly(star_points(150, 116, 34, 15), fill=WHITE, sw=5) + path("M104 76 Q106 120 124 150", sw=8, stroke=WHITE, op=0.5))
    return rays + cup


def lost():
    # an alarm clock with a sad face and drooping hands: time ran out
    bells = circle(78, 62, 30, fill="#9aa5b1", sw=8) + circle(222, 62, 30, fill="#9aa5b1", sw=8)
    clock = (circle(150, 160, 104, fill="#6f7d8c", sw=8) + circle(150, 160, 84, fill="#eef2f5", sw=6)
             + path("M150 160 V96 M150 160 L112 196", sw=10) + circle(150, 160, 9, fill=INK)
             + path("M108 150 Q118 140 128 150 M172 150 Q182 140 192 150", sw=6) + path("M118 214 Q150 190 182 214", sw=7)
             + path("M96 262 L80 290 M204 262 L220 290", sw=12))
    tear = path("M196 166 Q206 186 196 196 Q186 186 196 166 Z", fill="#7fd3ff", sw=4)
    return bells + clock + tear


def pause_btn():
    return (circle(62, 65, 52, fill=SHADOW, op=0.25) + circle(60, 60, 52, fill="#ffb23f", sw=SW)
            + rect(38, 32, 14, 56, 4, fill=WHITE, sw=4) + rect(68, 32, 14, 56, 4, fill=WHITE, sw=4) + path("M26 44 Q32 22 56 16", sw=6, stroke=WHITE, op=0.5))


# ---- the screens around the play scene: menu, career map, shop, coin packs --------------------------

def menu_bg():
    # The cafe's front: a striped awning over a warm wall, a window row and the pavement.
    wall = rect(0, 0, 1920, 1080, fill="#ffe9c7")
    bricks = "".join(rect(x + (60 if (y // 60) % 2 else 0), y, 112, 52, 6, fill="#ffdcaa")
                     for y in range(300, 900, 60) for x in range(-60, 1920, 120))
    awning = "".join(rect(x, 0, 120, 190, fill="#e0533d" if (x // 120) % 2 == 0 else WHITE) for x in range(0, 1920, 120))
    scallops = "".join(path(f"M{x} 190 Q{x + 60} 250 {x + 120} 190 Z", fill="#e0533d" if (x // 120) % 2 == 0 else WHITE, sw=5)
                       for x in range(0, 1920, 120))
    pavement = rect(0, 900, 1920, 180, fill="#c98d5e") + "".join(rect(x, 900, 6, 180, fill="#a86f45") for x in range(0, 1920, 200))
    return wall + bricks + awning + rect(0, 186, 1920, 8, fill=INK) + scallops + pavement


def map_bg():
    # The career map: a menu board of chalk on dark green in a wooden frame.
    board = rect(0, 0, 1920, 1080, fill="#8a5a3c") + rect(40, 40, 1840, 1000, 30, fill="#2f5a46", sw=10)
    chalk = "".join(circle(x, y, 3, fill=WHITE, op=0.12) for x in range(120, 1880, 160) for y in range(120, 1000, 140))
    return board + chalk + path("M120 170 H1800", sw=4, stroke=WHITE, extra=' opacity="0.25" stroke-dasharray="18 14"')


def shop_bg():
    # The shop: the counter seen from the front, shelves behind it with jars and cups at the ends (the
    # middle stays clear for the three cards), bunting along the top and panels on the counter front.
    wall = rect(0, 0, 1920, 1080, fill="#ffe0b8") + "".join(rect(x, 0, 60, 820, fill="#ffd6a6") for x in range(0, 1920, 120))
    bunting = path("M0 150 Q480 210 960 150 Q1440 210 1920 150", sw=5)
    for i, x in enumerate(range(60, 1920, 120)):
        y = 150 + 60 * (1 - ((x % 960) / 480 - 1) ** 2) * 0.5
        bunting += poly([(x - 34, y - 4), (x + 34, y - 4), (x, y + 56)], fill=("#e5533d", "#ffc83d", "#4cb050", "#3d8fe0")[i % 4], sw=4)
    shelves = "".join(rect(0, y, 1920, 26, fill="#b07a52", sw=6) for y in (300, 560))
    goods = ""
    for x0 in (40, 1600):
        for j, c in enumerate(("#e76f51", "#2a9d8f", "#f4a261", "#e9c46a")):
            x = x0 + j * 70
            goods += rect(x, 246, 52, 56, 10, fill=c, sw=5) + path(f"M{x + 52} 262 Q{x + 70} 274 {x + 52} 286", sw=5)
        for j in range(3):
            x = x0 + 20 + j * 90
            goods += rect(x, 482, 64, 80, 14, fill="#fff3e0", sw=5) + rect(x + 4, 472, 56, 18, 6, fill="#c98d5e", sw=5) + circle(x + 32, 524, 14, fill="#d9663f")
    counter = (rect(0, 820, 1920, 260, fill="#8a5a3c", sw=8) + rect(0, 820, 1920, 34, fill="#b07a52", sw=8)
               + rect(0, 826, 1920, 8, fill=WHITE, op=0.25)
               + "".join(rect(x, 884, 200, 160, 14, fill="#7a4e33", sw=5) for x in range(40, 1920, 240)))
    return wall + bunting + shelves + goods + counter


def level_tile():
    # A career level: a round cup-saucer tile; its number is a 3D text on top.
    return (ellipse(110, 176, 92, 20, fill="#dfe6ee", sw=SW) + circle(110, 100, 84, fill="#ffcf7a", sw=SW)
            + circle(110, 100, 64, fill="#fff3dc") + path("M60 64 Q80 40 110 38", sw=8, stroke=WHITE))


def stars_strip(n):
    # Three stars in a row, the first n filled.
    body = ""
    for i, cx in enumerate((50, 130, 210)):
        cy = 56 if i == 1 else 66
        on = i < n
        body += poly(star_points(cx, cy, 40, 17), fill="#ffd23f" if on else "#cdbfae", sw=5)
    return body


def video_badge():
    # The unlock-by-video badge: a film camera on a round red badge.
    return (circle(60, 60, 54, fill="#e0533d", sw=SW) + rect(26, 40, 48, 40, 8, fill=WHITE, sw=4)
            + poly([(76, 52), (96, 40), (96, 80), (76, 68)], fill=WHITE, sw=4))


def arrow():
    # A page arrow pointing right (the left one is the same picture turned).
    return circle(70, 70, 62, fill="#4cb050", sw=SW) + poly([(52, 36), (100, 70), (52, 104)], fill=WHITE, sw=5)


def back_btn():
    return circle(70, 70, 62, fill="#3d8fe0", sw=SW) + poly([(90, 36), (42, 70), (90, 104)], fill=WHITE, sw=5)


def coin():
    return circle(60, 60, 52, fill="#ffc93c", sw=SW) + circle(60, 60, 36, fill="#ffe07a", sw=4) + path("M60 38 V82 M48 48 H72 M48 72 H72", sw=7, stroke="#c98a12")


def card(c):
    # A shop or coin-pack card: a tall rounded card with a lighter head band.
    return rect(8, 8, 404, 524, 36, fill=WHITE, sw=8) + rect(8, 8, 404, 130, 36, fill=c, sw=8) + rect(12, 108, 396, 30, fill=c)


def coin_pile(n):
    # n stacks of coins, taller for the bigger packs.
    body = ""
    for s in range(n):
        x = 100 + s * 56 - (n - 1) * 28
        for k in range(2 + 2 * n):
            body += ellipse(x, 196 - k * 16, 38, 14, fill="#ffc93c", sw=5)
    return body


def menu_button(c):
    return rect(8, 8, 584, 144, 48, fill=c, sw=8) + rect(30, 20, 540, 40, 18, fill=light(c, 0.4))


def menu_front(w=380, h=400):
    # The cafe menu's picture: the Sunny Cafe itself, a shop front under the menu's red and white awning,
    # a steaming cup and a cake in the window, a chalk sign and two plants by the door.
    body = ellipse(w / 2, h - 14, w * 0.46, 12, fill=SHADOW, op=0.25)
    body += rect(30, 96, w - 60, h - 120, 10, fill="#fff0d6", sw=SW)  # the wall
    body += "".join(rect(30, y, w - 60, 4, fill="#f3dcb8") for y in range(130, h - 30, 34))
    # the awning and its scalloped edge
    step = (w - 40) / 8
    for i in range(8):
        x = 20 + i * step
        c = "#e5533d" if i % 2 == 0 else WHITE
        body += rect(x, 52, step, 44, fill=c) + path(f"M{x} 96 Q{x + step / 2} 124 {x + step} 96 Z", fill=c, sw=5)
    body += rect(20, 46, w - 40, 52, 8, sw=SW) + rect(14, 38, w - 28, 16, 8, fill="#c0392b", sw=SW)
    # the door
    body += rect(54, 170, 96, h - 196, 10, fill="#8a5a3c", sw=SW) + rect(66, 186, 72, 80, 8, fill="#bfe8f7", sw=5)
    body += circle(136, 290, 6, fill="#ffc83d", sw=3)
    # the window with a cup and a cake
    wx, wy, ww, wh = 172, 160, 160, 130
    body += rect(wx, wy, ww, wh, 10, fill="#bfe8f7", sw=SW) + path(f"M{wx + 12} {wy + 20} L{wx + 40} {wy + 12}", sw=6, stroke=WHITE, op=0.8)
    body += rect(wx + 22, wy + 60, 48, 46, 8, fill=WHITE, sw=5) + path(f"M{wx + 70} {wy + 70} Q{wx + 88} {wy + 72} {wx + 86} {wy + 86} Q{wx + 84} {wy + 98} {wx + 70} {wy + 96}", sw=5)
    body += rect(wx + 26, wy + 64, 40, 10, 4, fill="#8a5a3c")
    body += "".join(path(f"M{wx + x} {wy + 52} Q{wx + x - 6} {wy + 42} {wx + x} {wy + 34}", sw=4, stroke="#9aa5b1") for x in (36, 48, 60))
    body += (path(f"M{wx + 96} {wy + 106} V{wy + 78} L{wx + 146} {wy + 70} V{wy + 106} Z", fill="#ffd6e4", sw=5)
             + path(f"M{wx + 96} {wy + 86} L{wx + 146} {wy + 80}", sw=4, stroke="#e84f7a") + circle(wx + 128, wy + 66, 7, fill="#e5533d", sw=3))
    body += rect(wx - 6, wy + wh - 6, ww + 12, 14, 6, fill="#a86f45", sw=5)
    # a chalk sign and two plants
    body += (poly([(206, h - 26), (226, 310), (246, h - 26)], close=False, sw=6) + rect(196, 306, 64, 52, 6, fill="#2f4f3f", sw=5)
             + path("M210 322 H246 M210 336 H238", sw=4, stroke=WHITE, op=0.85))
    for px in (290, 330):
        body += path(f"M{px - 16} {h - 62} H{px + 16} L{px + 12} {h - 26} H{px - 12} Z", fill="#d9663f", sw=5)
        body += "".join(path(f"M{px} {h - 62} Q{px + dx} {h - 92} {px + dx * 1.6} {h - 104}", sw=8, stroke="#3fae4a") for dx in (-12, 0, 12))
    return body


# ---- drinks: 160 x 200 (the drink quad is 1 x 1.25 units) ------------------------------------------
# A raw drink is pale and empty, its finished look dark and steaming: they differ in greyscale too.

def cup(inside):
    # A glass cup with a handle: whatever is in it shows through.
    handle = path("M122 92 Q156 92 156 126 Q156 160 122 160", sw=12) + path("M122 92 Q156 92 156 126 Q156 160 122 160", sw=5, stroke=WHITE)
    glass = path("M22 64 L34 182 Q36 192 48 192 H108 Q120 192 122 182 L134 64 Z", fill="#eaf6ff", sw=SW)
    return handle + glass + inside + path("M22 64 L34 182 Q36 192 48 192 H108 Q120 192 122 182 L134 64", sw=SW) + path("M38 86 L46 170", sw=6, stroke=WHITE, op=0.8)


def coffee_raw():
    # An empty cup with a few beans at the bottom: nothing poured yet, pale all over.
    beans = "".join(group(ellipse(0, 0, 12, 16, fill="#8a5a3c", sw=4) + path("M0 -12 Q-5 0 0 12", sw=3), x, y, rot=r)
                    for x, y, r in ((58, 172, 70), (86, 170, -60), (72, 150, 15)))
    return cup(beans)


def coffee_ready():
    # Full of dark coffee under a foam top, with steam curls above.
    coffee = path("M26 84 L35 182 Q37 190 48 190 H108 Q119 190 121 182 L130 84 Z", fill="#4a2a18")
    foam = ellipse(78, 84, 52, 12, fill="#f3dcb8", sw=5)
    steam = "".join(path(f"M{x} 56 Q{x - 12} 40 {x} 26 Q{x + 12} 12 {x} 0", sw=7, stroke="#b9c2cc") for x in (54, 78, 102))
    return cup(coffee + foam) + steam


def juice():
    glass = path("M34 40 L46 190 H114 L126 40 Z", fill="#e9f6ff", sw=SW)
    drink = path("M38 70 L48 182 H112 L122 70 Z", fill="#ffa51f") + path("M38 70 H122", sw=5, stroke="#ffd27a")
    straw = path("M96 120 L118 10 L138 10", sw=10, stroke="#e84f7a")
    orange = circle(126, 46, 22, fill="#ffb733", sw=SW) + path("M126 28 V64 M110 46 H142", sw=4, stroke="#fff0c0")
    return straw + glass + drink + orange + path("M50 84 L58 170", sw=6, stroke=WHITE, op=0.6)


def soda():
    bottle = path("M64 14 H96 V48 Q126 70 126 104 V182 Q126 192 116 192 H44 Q34 192 34 182 V104 Q34 70 64 48 Z", fill="#63c7a8", sw=SW)
    label = rect(36, 112, 88, 44, 4, fill="#ffffff", sw=5) + poly(star_points(80, 134, 16, 7), fill="#e84f7a", sw=3)
    cap = rect(58, 4, 44, 16, 5, fill="#e84f7a", sw=SW)
    bubbles = "".join(circle(x, y, r, fill=WHITE, op=0.8) for x, y, r in ((52, 96, 5), (60, 170, 6), (108, 172, 4)))
    return bottle + label + cap + bubbles + path("M48 84 L48 102", sw=6, stroke=WHITE, op=0.7)


def coffee_maker():
    # 200 x 240: the brewing head up top, a spout, and the drip tray the cup stands on (lower right).
    # A water tank with a window on the tall back, two buttons on the head, a shadow and a shine.
    shadow = (rect(20, 18, 64, 220, 14, fill=SHADOW, op=0.25) + rect(76, 228, 124, 12, 6, fill=SHADOW, op=0.25)
              + rect(20, 18, 172, 58, 18, fill=SHADOW, op=0.25))
    back = rect(14, 10, 64, 222, 14, fill="#9e2e23", sw=SW)
    tank = rect(26, 92, 40, 96, 10, fill="#bfe6ff", sw=5) + rect(30, 138, 32, 46, 7, fill="#7cc4f0") + path("M34 100 V128", sw=5, stroke=WHITE, op=0.8)
    top = (rect(14, 10, 174, 60, 18, fill="#c0392b", sw=SW) + rect(30, 20, 120, 12, 6, fill=light("#c0392b", 0.45))
           + circle(158, 42, 9, fill="#ffe0b2", sw=4) + circle(134, 42, 9, fill="#ffe0b2", sw=4))
    head = rect(100, 66, 70, 20, 6, fill="#3e444c", sw=SW) + rect(124, 84, 22, 14, 4, fill="#3e444c", sw=5)
    tray = (rect(70, 222, 126, 14, 6, fill="#3e444c", sw=SW)
            + "".join(path(f"M{x} 225 V233", sw=3, stroke="#6f7780") for x in range(86, 190, 14)))
    return shadow + back + tank + top + head + tray


def maker_light(on):
    if on:
        return circle(30, 30, 24, fill="#ffb400", sw=SW) + path("M30 14 Q42 30 30 42 Q18 30 30 14 Z", fill=WHITE)
    return circle(30, 30, 24, fill="#6a6f75", sw=SW)


def pour():
    # 30 x 100: the stream from the spout into the cup. It tiles top to bottom (the maker scrolls it down
    # while it pours), so nothing crosses the top or bottom edge but the stream itself.
    return (rect(9, 0, 12, 100, fill="#5a341e") + rect(11, 10, 3, 34, 1.5, fill="#a0694a")
            + rect(16, 60, 3, 28, 1.5, fill="#7b4a2c"))


# ---- candies: the candy (160 x 120), the jar (200 x 180) and the buy-more button (216 x 100) --------

def candy():
    wraps = (poly([(40, 60), (6, 26), (14, 60), (6, 94)], fill="#ff7fb0", sw=SW)
             + poly([(120, 60), (154, 26), (146, 60), (154, 94)], fill="#ff7fb0", sw=SW))
    sweet = ellipse(80, 60, 44, 34, fill="#ff4f8f", sw=SW) + path("M52 46 Q80 80 108 46", sw=7, stroke="#ffd1e3")
    return wraps + sweet + ellipse(64, 44, 10, 6, fill=WHITE, op=0.8)


def candy_jar():
    glass = path("M30 40 Q16 60 16 100 Q16 168 56 172 H144 Q184 168 184 100 Q184 60 170 40 Z", fill="#dff3ff", sw=SW, op=0.95)
    sweets = "".join(circle(x, y, 15, fill=c, sw=4) for x, y, c in
                     ((56, 146, "#ff4f8f"), (90, 150, "#ffd23f"), (126, 146, "#5cc24a"), (150, 124, "#ff4f8f"),
                      (72, 118, "#3d8fe0"), (108, 120, "#ff8a5c"), (44, 116, "#ffd23f")))
    lid = rect(24, 14, 152, 30, 10, fill="#e84f7a", sw=SW) + rect(80, 2, 40, 16, 6, fill="#e84f7a", sw=5)
    label = rect(58, 58, 84, 44, 10, fill=WHITE, sw=5) + group(candy(), 68, 62, s=0.4)
    shadow = ellipse(100, 174, 84, 8, fill=SHADOW, op=0.25)
    return shadow + glass + sweets + lid + label + path("M36 70 Q30 100 36 140", sw=8, stroke=WHITE, op=0.8)


def buy_more():
    # 216 x 100, a video button: a play triangle on a green badge; the "+5" is a text beside it.
    return (rect(6, 6, 204, 88, 30, fill="#4cb050", sw=8) + rect(24, 14, 168, 20, 10, fill=light("#4cb050", 0.4))
            + circle(56, 52, 28, fill=WHITE, sw=5) + poly([(47, 37), (47, 67), (73, 52)], fill="#4cb050", sw=4))

def main():
    for name, fn in FOODS.items():
        svg(f"cafe_ing_{name}", 200, 160, with_shadow(fn()))
    for i, (_name, layers, _price) in enumerate(PRODUCTS, 1):
        svg(f"cafe_prod{i}", 200, 145, with_shadow(product(layers), 3, 5))
    for i, (skin, shirt, hair, style) in enumerate(LOOKS):
        for mood in MOODS:
            svg(f"cafe_cust{i}_{mood}", 240, 320, customer(skin, shirt, hair, style, mood))
    svg("cafe_bg", 1920, 1080, background())
    svg("cafe_tray", 200, 160, tray())
    svg("cafe_grill", 220, 170, grill())
    svg("cafe_light_idle", 80, 80, light_idle())
    svg("cafe_light_ready", 80, 80, light_ready())
    svg("cafe_light_burned", 80, 80, light_burned())
    svg("cafe_plate", 260, 120, plate())
    svg("cafe_trash_closed", 240, 260, trash(False))
    svg("cafe_trash_open", 240, 260, trash(True))
    svg("cafe_bubble", 400, 345, bubble())
    svg("cafe_bar_fg", 210, 30, bar_fg())
    svg("cafe_bar_bg", 210, 30, bar_bg())
    svg("cafe_hud", 560, 130, hud_board())
    svg("cafe_money_tag", 256, 100, money_tag())
    svg("cafe_money_tag_loss", 256, 100, money_tag_loss())
    svg("cafe_menu_front", 380, 400, menu_front())
    svg("cafe_deco_plant", 200, 250, plant())
    svg("cafe_deco_painting", 240, 180, painting())
    svg("cafe_deco_lamp", 200, 160, lamp())
    svg("cafe_panel", 900, 640, panel(900, 640, "#ffcf7a"))
    svg("cafe_button", 320, 120, button("#4cb050"))
    svg("cafe_button_blue", 320, 120, button("#3d8fe0"))
    svg("cafe_won", 300, 300, won())
    svg("cafe_lost", 300, 300, lost())
    svg("cafe_pause", 120, 120, pause_btn())
    svg("cafe_drink_coffee_raw", 160, 200, coffee_raw())
    svg("cafe_drink_coffee", 160, 200, coffee_ready())
    svg("cafe_drink_juice", 160, 200, juice())
    svg("cafe_drink_soda", 160, 200, soda())
    svg("cafe_coffee_maker", 200, 240, coffee_maker())
    svg("cafe_maker_light_idle", 60, 60, maker_light(False))
    svg("cafe_maker_light_on", 60, 60, maker_light(True))
    svg("cafe_maker_pour", 30, 100, pour())
    svg("cafe_candy", 160, 120, candy())
    svg("cafe_candy_jar", 200, 180, candy_jar())
    svg("cafe_candy_buy", 216, 100, buy_more())

    screens()

def screens():
    svg("cafe_menu_bg", 1920, 1080, menu_bg())
    svg("cafe_map_bg", 1920, 1080, map_bg())
    svg("cafe_shop_bg", 1920, 1080, shop_bg())
    svg("cafe_level", 220, 200, level_tile())
    for n in range(4):
        svg(f"cafe_stars{n}", 260, 110, stars_strip(n))
    svg("cafe_video", 120, 120, video_badge())
    svg("cafe_arrow", 140, 140, arrow())
    svg("cafe_back", 140, 140, back_btn())
    svg("cafe_coin", 120, 120, coin())
    svg("cafe_card", 420, 540, card("#ffcf7a"))
    svg("cafe_card_blue", 420, 540, card("#7fc4ff"))
    for n in (1, 2, 3):
        svg(f"cafe_pack{n}", 200, 220, coin_pile(n))
    svg("cafe_menu_button", 600, 160, menu_button("#4cb050"))
    svg("cafe_menu_button_blue", 600, 160, menu_button("#3d8fe0"))
    svg("cafe_menu_button_orange", 600, 160, menu_button("#f0913a"))


if __name__ == "__main__":
    main()
