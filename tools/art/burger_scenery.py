"""The ten scenery pictures of each burger world (in the order the level generator takes them): the
backdrop and its softened copy, the restaurant wall, the tray, the plate, the counter leg, the counter,
the poster, the table button tile and the counter piece. World 1 is a red and cream diner, world 2 a
blue and sand seaside shack, world 3 a green forest lodge in wood.
"""
import burger_food as food
from svgkit import (INK, WHITE, circle, dark, ellipse, light, path, poly, rect, star_points, svg,
                    wavy)

# per world: wall, wall stripe, floor a, floor b, dark trim, counter, counter top, accent, wood
WORLDS = {
    1: dict(wall="#fbeed3", stripe="#f3d9b1", floor_a="#d8432f", floor_b="#fbeed3", trim="#8e2a1b",
            counter="#d8432f", top="#f4f0ea", accent="#ffd166", wood="#b5523b", sky="#9ad7f2", metal="#cfd8dc"),
    2: dict(wall="#cfeaf5", stripe="#b5dff0", floor_a="#e9cf98", floor_b="#f2dcab", trim="#0b4f75",
            counter="#1f78b4", top="#f6ead0", accent="#f9a03f", wood="#d9b47a", sky="#7fd0f0", metal="#ffffff"),
    3: dict(wall="#d8e8c0", stripe="#c6dca8", floor_a="#a86b3c", floor_b="#b97a47", trim="#2e5a1f",
            counter="#8a5a32", top="#d7a86e", accent="#e0a458", wood="#a86b3c", sky="#b8e0f5", metal="#6d4c41"),
}


def backdrop(p, n, soft=False):
    W, H = 1920, 1080
    floor_y = 700
    body = rect(0, 0, W, floor_y, fill=p["wall"])
    if not soft:
        body += "".join(rect(x, 0, 60, floor_y, fill=p["stripe"]) for x in range(30, W, 160))
    # the floor: a checker in the diner, planks elsewhere (a pattern keeps the file small)
    if n == 1:
        tile = 120
        pat = (f'<pattern id="fl" width="{tile * 2}" height="{tile * 2}" patternUnits="userSpaceOnUse">'
               f'{rect(0, 0, tile * 2, tile * 2, fill=p["floor_b"])}{rect(0, 0, tile, tile, fill=p["floor_a"])}'
               f'{rect(tile, tile, tile, tile, fill=p["floor_a"])}</pattern>')
    else:
        pat = (f'<pattern id="fl" width="480" height="90" patternUnits="userSpaceOnUse">'
               f'{rect(0, 0, 480, 90, fill=p["floor_a"])}{rect(0, 0, 480, 44, fill=p["floor_b"])}'
               f'{path("M0 44 H480 M0 89 H480 M160 0 V44 M400 44 V90", sw=4, stroke=dark(p["floor_a"], 0.25))}</pattern>')
    body += f"<defs>{pat}</defs>" + rect(0, floor_y, W, H - floor_y, fill="url(#fl)", op=0.55 if soft else 1)
    body += rect(0, floor_y - 24, W, 30, fill=p["trim"]) + rect(0, floor_y - 24, W, 6, fill=WHITE, op=0.25)
    if soft:
        body += rect(0, 0, W, H, fill=WHITE, op=0.35)
    return body


def awning(p, W, n):
    if n == 2:
        cols = (p["counter"], WHITE)
    elif n == 3:
        cols = (p["trim"], p["accent"])
    else:
        cols = (p["counter"], p["floor_b"])
    body = ""
    step = 120
    for i, x in enumerate(range(0, W, step)):
        body += rect(x, 0, step, 70, fill=cols[i % 2])
        body += path(f"M{x} 70 Q{x + step / 2} 124 {x + step} 70 Z", fill=cols[i % 2], sw=6)
    return body + path("M0 70 H1920", sw=6) + rect(0, 0, W, 12, fill=dark(cols[0], 0.25))


def lamp(x, y, c):
    return (path(f"M{x} 0 V{y}", sw=4) + path(f"M{x - 50} {y + 50} Q{x - 46} {y} {x} {y} Q{x + 46} {y} {x + 50} {y + 50} Z", fill=c, sw=6)
            + ellipse(x, y + 56, 16, 10, fill="#fff6c2", sw=4) + ellipse(x, y + 110, 90, 40, fill="#fff6c2", op=0.25))


def window(p, x, y, w, h, n):
    scene = rect(x, y, w, h, fill=p["sky"])
    if n == 1:   # a street: a few houses
        scene += "".join(rect(x + 20 + i * 130, y + h - 120 - (i % 2) * 40, 110, 120 + (i % 2) * 40, fill=light(p["trim"], 0.55 + 0.1 * (i % 2)))
                         for i in range(w // 130))
    elif n == 2:  # the sea and a sail
        scene += (rect(x, y + h * 0.55, w, h * 0.45, fill="#2a8fc6") + path(f"M{x} {y + h * 0.55} {wavy(x, x + w, y + h * 0.55, 6, 10)}", sw=5, stroke=WHITE)
                  + rect(x, y + h * 0.82, w, h * 0.18, fill=p["floor_b"]) + circle(x + w * 0.8, y + h * 0.25, 40, fill="#fff59d")
                  + poly([(x + w * 0.3, y + h * 0.52), (x + w * 0.3, y + h * 0.2), (x + w * 0.42, y + h * 0.52)], fill=WHITE, sw=4))
    else:         # pine trees
        scene += rect(x, y + h * 0.7, w, h * 0.3, fill="#7cb342")
        for i in range(w // 110):
            tx = x + 55 + i * 110
            scene += poly([(tx - 50, y + h * 0.78), (tx, y + h * 0.2 + (i % 2) * 30), (tx + 50, y + h * 0.78)], fill="#2e7d32" if i % 2 else "#388e3c", sw=4)
    frame = rect(x, y, w, h, 18, sw=16, stroke=p["trim"]) + path(f"M{x + w / 2} {y} V{y + h} M{x} {y + h / 2} H{x + w}", sw=10, stroke=p["trim"])
    return (rect(x + 8, y + 14, w, h, 18, fill="#2a160c", op=0.2) + f'<g clip-path="url(#win{x})">{scene}</g>'
            + f'<defs><clipPath id="win{x}">{rect(x, y, w, h, 18)}</clipPath></defs>'
            + path(f"M{x + 30} {y + h - 40} L{x + w * 0.35} {y + 30}", sw=14, stroke=WHITE, op=0.3) + frame + rect(x, y, w, h, 18, sw=5))


def shelf(p, x, y, w):
    jars = ""
    for i, jx in enumerate(range(int(x) + 30, int(x + w) - 40, 70)):
        c = (p["accent"], p["counter"], "#8fbc3a", p["sky"])[i % 4]
        jars += rect(jx, y - 60 - (i % 2) * 14, 46, 60 + (i % 2) * 14, 10, fill=c, sw=5) + rect(jx + 8, y - 48, 8, 30, 4, fill=WHITE, op=0.4)
    return jars + rect(x, y, w, 18, 6, fill=p["wood"], sw=5) + rect(x + 20, y + 16, 14, 26, 4, fill=dark(p["wood"]), sw=4) \
        + rect(x + w - 34, y + 16, 14, 26, 4, fill=dark(p["wood"]), sw=4)


def restaurant(p, n):
    W, H = 1920, 620
    body = rect(0, 0, W, H, fill=p["wall"]) + "".join(rect(x, 0, 40, H, fill=p["stripe"]) for x in range(20, W, 120))
    # wainscot under the window line
    body += rect(0, 470, W, 150, fill=p["counter"] if n != 2 else p["trim"]) + rect(0, 470, W, 16, fill=dark(p["trim"], 0.2))
    body += "".join(rect(x, 500, 150, 90, 14, sw=5, stroke=dark(p["counter"] if n != 2 else p["trim"], 0.3)) for x in range(25, W, 190))
    body += window(p, 690, 130, 540, 300, n)
    body += shelf(p, 1450, 260, 360) + shelf(p, 1480, 420, 300)
    body += awning(p, W, n) + lamp(540, 120, p["accent"]) + lamp(1380, 120, p["accent"])
    return body + rect(0, H - 10, W, 10, fill=INK, op=0.35)


def counter(p, n):
    W, H = 1920, 300
    body = rect(0, 40, W, H - 40, fill=p["counter"])
    if n == 1:
        body += "".join(rect(0, y, W, 14, fill=p["metal"]) for y in (120, 250))
        body += "".join(rect(x, 140, 110, 100, 12, fill=dark(p["counter"], 0.12)) for x in range(30, W, 140))
    elif n == 2:
        body += "".join(rect(x, 40, 8, H, fill=dark(p["counter"], 0.25)) for x in range(0, W, 120))
        body += path(f"M0 200 {wavy(0, W, 200, 14, 24)}", sw=10, stroke=WHITE, op=0.6)
    else:
        body += "".join(rect(0, y, W, 6, fill=dark(p["counter"], 0.25)) for y in (110, 180, 250))
        body += "".join(circle(x, 145 + (x % 3) * 70 % 140, 6, fill=dark(p["counter"], 0.3)) for x in range(80, W, 230))
    body += rect(0, 0, W, 52, 0, fill=p["top"]) + rect(0, 0, W, 10, fill=WHITE, op=0.5) + rect(0, 46, W, 10, fill=dark(p["counter"], 0.35))
    return body + path(f"M0 2 H{W} M0 54 H{W}", sw=5)


def table_piece(p, n):
    c = {1: "#fff1dc", 2: "#fff8e6", 3: "#eef5df"}[n]
    return (rect(10, 16, 222, 88, 22, fill="#2a160c", op=0.22) + rect(6, 6, 228, 90, 22, fill=c, sw=6)
            + rect(22, 20, 196, 60, 14, fill=dark(c, 0.08)) + rect(30, 16, 120, 8, 4, fill=WHITE, op=0.6))


def leg(p, n):
    c = {1: p["metal"], 2: WHITE, 3: p["wood"]}[n]
    return (rect(12, 0, 36, 250, 14, fill=c, sw=6) + rect(20, 8, 8, 230, 4, fill=WHITE, op=0.45)
            + rect(4, 226, 52, 30, 10, fill=dark(c, 0.3), sw=6) + rect(6, 60, 48, 18, 8, fill=dark(c, 0.15), sw=5))


def tray(p, n):
    c = {1: p["counter"], 2: p["counter"], 3: p["wood"]}[n]
    return (rect(14, 40, 540, 96, 40, fill="#2a160c", op=0.2) + path("M8 30 H552 Q556 30 548 62 L520 120 Q514 132 500 132 H60 Q46 132 40 120 L12 62 Q4 30 8 30 Z", fill=c, sw=7)
            + path("M40 50 H520 L500 108 H60 Z", fill=light(c, 0.2)) + rect(24, 38, 40, 14, 7, fill=dark(c, 0.3)) + rect(496, 38, 40, 14, 7, fill=dark(c, 0.3))
            + path("M60 44 H300", sw=6, stroke=WHITE, op=0.35))


def plate(p, n):
    band = {1: p["counter"], 2: p["counter"], 3: p["trim"]}[n]
    return (ellipse(192, 44, 180, 22, fill="#2a160c", op=0.2) + ellipse(190, 34, 184, 30, fill=WHITE, sw=6)
            + ellipse(190, 32, 150, 20, fill="#eef2f4") + ellipse(190, 34, 168, 25, sw=4, stroke=band))


def poster(p, n):
    W, H = 260, 340
    paper = {1: "#fff3d6", 2: "#fffaf0", 3: "#f3ead2"}[n]
    body = rect(10, 14, 244, 322, 16, fill="#2a160c", op=0.22) + rect(4, 4, 244, 322, 16, fill=p["trim"], sw=6) + rect(22, 22, 208, 286, 8, fill=paper)
    body += poly(star_points(126, 150, 92, 74, 16), fill=p["accent"], op=0.6)
    # the house's own advert: a burger in the diner, the catch of the day by the sea, a mushroom in the forest
    if n == 1:
        body += path("M56 150 Q56 92 126 92 Q196 92 196 150 Z", fill="#e39a4b", sw=6) + "".join(
            ellipse(x, y, 6, 3, fill="#fff3d6") for x, y in ((96, 116), (126, 106), (156, 116), (112, 132), (142, 132)))
        body += path(f"M50 156 {wavy(50, 202, 156, 6, 8)} L202 168 L50 168 Z", fill="#7cc243", sw=5)
        body += rect(56, 166, 140, 24, 12, fill="#7a4328", sw=6) + path("M52 196 H200 L188 226 H64 Z", fill="#e0a458", sw=6)
    elif n == 2:
        body += path(f"M40 200 {wavy(40, 212, 200, 8, 6)}", sw=6, stroke="#1f78b4") + f'<g transform="translate(56 80) scale(1.4)">{food.t_fish("#f2b441", "#c98416")}</g>'
    else:
        body += f'<g transform="translate(56 76) scale(1.4)">{food.t_mushroom("#c0503b", "#efdcc0")}</g>'
    body += "".join(poly(star_points(x, 270, 16, 7), fill="#ffc83d", sw=4) for x in (86, 126, 166))
    return body + circle(126, 16, 8, fill=p["metal"], sw=4)


def button_bg(p, n):
    c = {1: "#fff3e0", 2: "#e3f4fb", 3: "#eef5df"}[n]
    edge = {1: p["counter"], 2: p["counter"], 3: p["wood"]}[n]
    return (rect(8, 12, 118, 116, 26, fill="#2a160c", op=0.25) + rect(5, 5, 120, 118, 26, fill=edge, sw=5)
            + rect(12, 10, 106, 100, 20, fill=c) + rect(20, 14, 60, 8, 4, fill=WHITE, op=0.7))


def write_all():
    for n, p in WORLDS.items():
        pics = {"bg": (1920, 1080, backdrop(p, n)), "bgblur": (1920, 1080, backdrop(p, n, soft=True)),
                "restaurant": (1920, 620, restaurant(p, n)), "tray": (560, 140, tray(p, n)), "plate": (380, 70, plate(p, n)),
                "leg": (60, 260, leg(p, n)), "table": (1920, 300, counter(p, n)), "poster": (260, 340, poster(p, n)),
                "buttonbg": (130, 130, button_bg(p, n)), "tablepiece": (240, 110, table_piece(p, n))}
        for key, (w, h, body) in pics.items():
            svg(f"burger_w{n}_{key}", w, h, body)
