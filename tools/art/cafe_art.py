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
from svgkit import INK, WHITE, circle, dark, ellipse, group, light, path, poly, rect, star_points, svg, wavy  # noqa: E402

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
LOOKS = [("#ff8a5c", "#3d7bd9"), ("#f5c07a", "#d94e8f"), ("#8d5a3b", "#38a169"), ("#ffd7b0", "#7b4fd9"),
         ("#c68a5a", "#e0a020"), ("#f0b088", "#2bb3b3")]
MOODS = ["calm", "impatient", "paid", "wrong"]


def customer(skin, shirt, mood):
    face = skin if mood != "wrong" else dark(skin, 0.35)
    body = path("M30 320 Q30 200 120 200 Q210 200 210 320 Z", fill=shirt, sw=SW)
    body += circle(120, 120, 82, fill=face, sw=SW)
    if mood == "calm":
        eyes = circle(92, 110, 10, fill=INK) + circle(148, 110, 10, fill=INK)
        mouth = path("M90 150 Q120 172 150 150", sw=7)
        badge = ""
    elif mood == "impatient":
        eyes = circle(92, 112, 9, fill=INK) + circle(148, 112, 9, fill=INK)
        mouth = path("M92 162 Q120 144 148 162", sw=7)
        brows = path("M74 88 L108 96", sw=7) + path("M166 88 L132 96", sw=7)
        eyes += brows
        badge = path("M200 40 Q214 64 200 74 Q186 64 200 40 Z", fill="#7fd3ff", sw=4)  # a sweat drop
    elif mood == "paid":
        eyes = path("M80 112 Q92 98 104 112", sw=7) + path("M136 112 Q148 98 160 112", sw=7)
        mouth = path("M84 142 Q120 196 156 142 Z", fill=WHITE, sw=6)
        badge = poly(star_points(200, 46, 26, 11), fill="#ffe14d", sw=4)
    else:
        eyes = circle(92, 116, 8, fill=INK) + circle(148, 116, 8, fill=INK)
        eyes += path("M70 84 L110 104", sw=9) + path("M170 84 L130 104", sw=9)
        mouth = path("M88 160 L100 150 L112 160 L124 150 L136 160 L148 150", sw=6)
        badge = path("M184 26 L216 58 M216 26 L184 58", sw=12, stroke="#b81d1d")
    return body + eyes + mouth + badge


# ---- counter pieces and panels ---------------------------------------------------------------------

def background():
    wall = rect(0, 0, 1920, 760, fill="#ffe9c7")
    stripes = "".join(rect(x, 0, 60, 760, fill="#ffdcaa") for x in range(0, 1920, 120))
    window = rect(700, 80, 520, 300, 20, fill="#9fdcff", sw=8) + path("M960 80 V380 M700 230 H1220", sw=8)
    floor = rect(0, 600, 1920, 160, fill="#c98d5e") + "".join(rect(x, 600, 4, 160, fill="#a86f45") for x in range(0, 1920, 160))
    counter = rect(0, 740, 1920, 340, fill="#8a5a3c", sw=8) + rect(0, 740, 1920, 36, fill="#b07a52", sw=8)
    return wall + stripes + window + floor + counter


def tray():
    return rect(8, 20, 184, 120, 22, fill="#6b4a35", sw=SW) + rect(22, 32, 156, 96, 16, fill="#8a6448")


def grill():
    bars = "".join(path(f"M30 {y} H190", sw=5, stroke="#9aa3ad") for y in (46, 70, 94, 118))
    return rect(8, 20, 204, 130, 16, fill="#3e444c", sw=SW) + bars + rect(30, 150, 24, 20, 4, fill=INK) + rect(166, 150, 24, 20, 4, fill=INK)


def light_idle():
    return circle(40, 40, 30, fill="#6a6f75", sw=SW)


def light_ready():
    return circle(40, 40, 30, fill="#4ee06b", sw=SW) + path("M24 40 L36 54 L58 28", sw=8, stroke=WHITE)


def light_burned():
    return circle(40, 40, 30, fill="#e0342b", sw=SW) + path("M26 26 L54 54 M54 26 L26 54", sw=8, stroke=INK)


def plate():
    return ellipse(130, 60, 122, 50, fill="#e6edf5", sw=SW) + ellipse(130, 56, 90, 32, fill=WHITE)


def trash(open_lid):
    can = path("M40 80 L60 250 H180 L200 80 Z", fill="#5a8f6a", sw=SW) + "".join(path(f"M{x} 100 L{x + 4} 230", sw=5, stroke="#3f6b4c") for x in (90, 120, 150))
    lid = (group(rect(20, 50, 200, 26, 10, fill="#78b088", sw=SW), 0, -10, rot=0) if not open_lid
           else path("M34 70 L60 6 L86 16 L60 80 Z", fill="#78b088", sw=SW) + rect(22, 66, 40, 16, 6, fill=INK))
    return can + lid


def bubble():
    return (path("M20 20 H380 Q400 20 400 40 V280 Q400 300 380 300 H230 L200 340 L170 300 H20 Q0 300 0 280 V40 Q0 20 20 20 Z",
                 fill=WHITE, sw=SW))


def bar(c):
    return rect(3, 3, 194, 24, 10, fill=c, sw=4)


def plant():
    leaves = "".join(path(f"M100 160 Q{100 + dx} {60 + abs(dx) // 2} {100 + dx * 1.4} 30", sw=14, stroke="#3fae4a") for dx in (-50, -20, 20, 50))
    return leaves + path("M60 150 H140 L128 240 H72 Z", fill="#d9663f", sw=SW)


def painting():
    return (rect(10, 10, 220, 160, 8, fill="#c9a14a", sw=SW) + rect(30, 30, 180, 120, 4, fill="#9fd8ff")
            + path("M30 150 L90 80 L130 120 L160 96 L210 150 Z", fill="#5cb85c", sw=4) + circle(170, 60, 16, fill="#ffe14d"))


def lamp():
    return (path("M100 0 V60", sw=6) + path("M40 130 Q40 60 100 60 Q160 60 160 130 Z", fill="#ff6f91", sw=SW)
            + ellipse(100, 140, 24, 14, fill="#fff3a0", sw=4))


def panel(w, h, c):
    return rect(6, 6, w - 12, h - 12, 40, fill=c, sw=8) + rect(30, 30, w - 60, 60, 24, fill=light(c, 0.35))


def button(c):
    return rect(6, 6, 308, 108, 36, fill=c, sw=8) + rect(26, 16, 268, 30, 14, fill=light(c, 0.4))


def won():
    return poly(star_points(150, 150, 130, 56), fill="#ffd23f", sw=8) + path("M105 150 L138 184 L200 116", sw=14, stroke=INK)


def lost():
    return circle(150, 150, 120, fill="#6f7d8c", sw=8) + path("M150 80 V160 L200 190", sw=14, stroke=WHITE) + path("M70 70 L230 230", sw=16, stroke="#e0342b")


def pause_btn():
    return circle(60, 60, 52, fill="#ffb23f", sw=SW) + rect(38, 32, 14, 56, 4, fill=WHITE, sw=4) + rect(68, 32, 14, 56, 4, fill=WHITE, sw=4)


def spot():
    return rect(6, 6, 188, 148, 20, fill="#ffffff", op=0.35) + rect(6, 6, 188, 148, 20, sw=5, stroke="#6b4a35", extra=' stroke-dasharray="14 10"')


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
    # The shop: the counter seen from the front, shelves behind it.
    wall = rect(0, 0, 1920, 1080, fill="#ffe0b8")
    shelves = "".join(rect(0, y, 1920, 26, fill="#b07a52", sw=6) for y in (300, 560))
    counter = rect(0, 820, 1920, 260, fill="#8a5a3c", sw=8) + rect(0, 820, 1920, 34, fill="#b07a52", sw=8)
    return wall + shelves + counter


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
    back = rect(14, 10, 64, 222, 14, fill="#9e2e23", sw=SW)
    top = rect(14, 10, 174, 60, 18, fill="#c0392b", sw=SW) + rect(30, 20, 120, 12, 6, fill=light("#c0392b", 0.45))
    head = rect(100, 66, 70, 20, 6, fill="#3e444c", sw=SW) + rect(124, 84, 22, 14, 4, fill="#3e444c", sw=5)
    tray = rect(70, 222, 126, 14, 6, fill="#3e444c", sw=SW)
    return back + top + head + tray


def maker_light(on):
    if on:
        return circle(30, 30, 24, fill="#ffb400", sw=SW) + path("M30 14 Q42 30 30 42 Q18 30 30 14 Z", fill=WHITE)
    return circle(30, 30, 24, fill="#6a6f75", sw=SW)


def pour():
    # 30 x 100: the stream from the spout into the cup.
    return rect(9, 0, 12, 86, 6, fill="#5a341e") + circle(15, 90, 8, fill="#5a341e")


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
    label = rect(58, 58, 84, 44, 10, fill=WHITE, sw=5)
    return glass + sweets + lid + label + path("M36 70 Q30 100 36 140", sw=8, stroke=WHITE, op=0.8)


def buy_more():
    # 216 x 100, a video button: a play triangle on a green badge; the "+5" is a text beside it.
    return (rect(6, 6, 204, 88, 30, fill="#4cb050", sw=8) + rect(24, 14, 168, 20, 10, fill=light("#4cb050", 0.4))
            + circle(56, 52, 28, fill=WHITE, sw=5) + poly([(47, 37), (47, 67), (73, 52)], fill="#4cb050", sw=4))


def main():
    for name, fn in FOODS.items():
        svg(f"cafe_ing_{name}", 200, 160, fn())
    for i, (_name, layers, _price) in enumerate(PRODUCTS, 1):
        svg(f"cafe_prod{i}", 200, 145, product(layers))
    for i, (skin, shirt) in enumerate(LOOKS):
        for mood in MOODS:
            svg(f"cafe_cust{i}_{mood}", 240, 320, customer(skin, shirt, mood))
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
    svg("cafe_bar_fg", 200, 30, bar("#5fd35f"))
    svg("cafe_bar_bg", 200, 30, bar("#5a4a40"))
    svg("cafe_deco_plant", 200, 250, plant())
    svg("cafe_deco_painting", 240, 180, painting())
    svg("cafe_deco_lamp", 200, 160, lamp())
    svg("cafe_panel", 900, 640, panel(900, 640, "#ffcf7a"))
    svg("cafe_button", 320, 120, button("#4cb050"))
    svg("cafe_button_blue", 320, 120, button("#3d8fe0"))
    svg("cafe_won", 300, 300, won())
    svg("cafe_lost", 300, 300, lost())
    svg("cafe_pause", 120, 120, pause_btn())
    svg("cafe_spot", 200, 160, spot())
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
