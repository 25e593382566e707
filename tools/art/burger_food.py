"""Burger ingredients and side foods. Every food has two drawings: the order-board form (a side view of
the layer, 200 x 48, stacked bottom-up on the board and the plate) and the table form (an icon, 110 x 110,
on the table buttons and the unlock pop-up). Within a world no two foods share a silhouette, so the
table reads in greyscale too; the colours only help.
"""
from math import cos, pi, sin

from svgkit import (INK, WHITE, circle, dark, ellipse, f, group, light, path, poly, rect, star_points,
                    wavy)

SW_B = 3.5   # outline width of the board form (px at 200 x 48)
SW_T = 5     # outline width of the table form (units of its 100 x 100 box, drawn at 1.1x)


# ---- order-board forms: 200 x 48, the layer lies between x 8 and 192 -------------------------------

def b_bun_bottom(c, c2):
    return (path("M10 14 H190 Q192 40 168 42 H32 Q8 40 10 14 Z", fill=c, sw=SW_B)
            + rect(14, 14, 172, 6, 3, fill=c2))


def b_bun_top(c, c2):
    seeds = "".join(ellipse(x, y, 4, 2.2, fill=c2) for x, y in ((50, 18), (80, 11), (112, 12), (142, 19), (96, 24), (66, 27), (128, 28)))
    return (path("M10 42 Q10 4 100 4 Q190 4 190 42 Z", fill=c, sw=SW_B)
            + path("M30 16 Q60 8 90 8", sw=4, stroke=WHITE, op=0.45) + seeds)


def b_patty(c, c2):
    return (path(f"M12 14 {wavy(12, 188, 14, 3, 14)} Q194 27 188 40 {wavy(188, 12, 40, 3, 14)} Q6 27 12 14 Z", fill=c, sw=SW_B)
            + "".join(circle(x, 26 + (x % 3) * 3, 2.2, fill=c2) for x in range(30, 180, 19)))


def b_drip_slice(c, c2):
    return path("M6 14 H194 L190 24 H158 L150 40 L142 24 H96 L88 36 L80 24 H44 L36 42 L28 24 H10 Z", fill=c, sw=SW_B) \
        + rect(14, 16, 172, 3, 1.5, fill=WHITE, op=0.4)


def b_leaf(c, c2):
    return (path(f"M4 22 {wavy(4, 196, 22, 7, 12)} Q200 30 194 34 {wavy(194, 6, 34, 6, 12)} Q0 30 4 22 Z", fill=c, sw=SW_B)
            + path("M20 28 H180", sw=2, stroke=c2))


def b_discs(n, ry):
    def draw(c, c2):
        w = 184 / n
        return "".join(ellipse(8 + w * (i + 0.5), 27, w / 2 + 2, ry, fill=c, sw=SW_B)
                       + ellipse(8 + w * (i + 0.5), 27 - ry * 0.25, w / 2 - 6, ry * 0.45, fill=c2) for i in range(n))
    return draw


def b_rings(c, c2):
    return "".join(ellipse(30 + i * 35, 26 + (i % 2) * 3, 22, 11, sw=SW_B + 4) + ellipse(30 + i * 35, 26 + (i % 2) * 3, 22, 11, sw=5, stroke=c)
                   for i in range(5))


def b_strip(c, c2):
    top = wavy(8, 192, 18, 6, 6)
    return (path(f"M8 18 {top} L192 32 {wavy(192, 8, 32, -6, 6)} Z", fill=c, sw=SW_B)
            + path(f"M8 25 {wavy(8, 192, 25, 6, 6)}", sw=3, stroke=c2))


def b_egg(c, c2):
    return (path("M6 34 Q10 16 40 20 Q60 8 96 16 Q140 6 170 20 Q196 20 194 34 Q160 44 100 40 Q40 46 6 34 Z", fill=c, sw=SW_B)
            + path("M74 24 Q100 2 126 24 Z", fill=c2, sw=SW_B))


def b_caps(c, c2):
    return "".join(path(f"M{x - 26} 36 Q{x - 26} 10 {x} 10 Q{x + 26} 10 {x + 26} 36 Z", fill=c, sw=SW_B)
                   + rect(x - 8, 30, 16, 10, 3, fill=c2) for x in (36, 100, 164))


def b_sauce(c, c2):
    # a zigzag drizzle: sharp corners, unlike the leaf and strip waves
    d = "M12 30 " + " ".join(f"L{12 + i * 16} {18 if i % 2 else 32}" for i in range(1, 12))
    return path(d, sw=13, stroke=INK) + path(d, sw=7, stroke=c) + circle(184, 26, 6, fill=c, sw=3)


def b_small_rings(c, c2):
    return "".join(circle(x, 26, 15, fill=c, sw=SW_B) + circle(x, 26, 7, fill=c2, sw=2)
                   + circle(x - 3, 24, 1.6, fill=WHITE) for x in (28, 64, 100, 136, 172))


def b_crescents(c, c2):
    return "".join(path(f"M{x - 30} 20 Q{x} 52 {x + 30} 20 Q{x} 28 {x - 30} 20 Z", fill=c, sw=SW_B)
                   + path(f"M{x - 22} 25 Q{x} 42 {x + 22} 25", sw=3, stroke=c2) for x in (40, 100, 160))


def b_cubes(c, c2):
    return "".join(rect(x, 16 + (i % 2) * 6, 22, 20, 5, fill=c, sw=SW_B) + rect(x + 4, 19 + (i % 2) * 6, 8, 4, 2, fill=c2)
                   for i, x in enumerate(range(12, 180, 28)))


def b_jagged(c, c2):
    pts = []
    for i in range(23):
        x = 8 + i * 8.4
        pts.append((x, 12 if i % 2 else 16))
    for i in range(23):
        x = 192 - i * 8.4
        pts.append((x, 40 if i % 2 else 36))
    return poly(pts, fill=c, sw=SW_B) + "".join(circle(x, 27, 2.4, fill=c2) for x in range(24, 180, 22))


def b_wedge_slice(c, c2):
    return poly([(8, 36), (100, 12), (192, 36)], fill=c, sw=SW_B) + rect(8, 34, 184, 6, 3, fill=c2, sw=SW_B)


def b_strands(c, c2):
    return "".join(path(f"M{10 + i * 4} {22 + i * 3} {wavy(10 + i * 4, 190 - i * 3, 22 + i * 3, 5, 9)}", sw=7, stroke=INK)
                   + path(f"M{10 + i * 4} {22 + i * 3} {wavy(10 + i * 4, 190 - i * 3, 22 + i * 3, 5, 9)}", sw=3.5,
                          stroke=c if i % 2 == 0 else c2) for i in range(4))


def b_oval_slice(c, c2):
    return ellipse(100, 27, 92, 13, fill=c2, sw=SW_B) + ellipse(100, 25, 84, 8, fill=c)


def b_crumbles(c, c2):
    pts = [(18, 30), (44, 26), (70, 32), (96, 24), (122, 31), (148, 26), (176, 30)]
    return "".join(poly([(x - 12, y + 8), (x - 10, y - 8), (x + 4, y - 11), (x + 13, y + 2), (x + 6, y + 11)], fill=c, sw=SW_B)
                   + path(f"M{x - 6} {y - 2} L{x + 4} {y + 4}", sw=2.5, stroke=c2) for x, y in pts)


def b_chips(c, c2):
    return "".join(path(f"M{x - 26} {30} Q{x - 14} {14} {x} {22} Q{x + 14} {12} {x + 26} {28} Q{x} {44} {x - 26} 30 Z",
                        fill=c, sw=SW_B) for x in (34, 82, 128, 168))


def b_berries(c, c2):
    return (path(f"M10 30 {wavy(10, 190, 30, 4, 8)} L190 36 Q100 44 10 36 Z", fill=c2, sw=SW_B)
            + "".join(circle(x, 24 + (i % 2) * 4, 9, fill=c, sw=SW_B) + circle(x - 3, 21 + (i % 2) * 4, 2.2, fill=WHITE)
                      for i, x in enumerate(range(24, 190, 24))))


def b_big_cap(c, c2):
    return (path("M12 38 Q14 10 100 8 Q186 10 188 38 Z", fill=c, sw=SW_B)
            + "".join(path(f"M{x} 38 L{100 + (x - 100) * 0.7} 28", sw=2, stroke=c2) for x in range(30, 180, 16)))


def b_knobs(c, c2):
    return "".join(ellipse(x, 28, 16, 9, fill=c, sw=SW_B) + "".join(circle(x - 6 + j * 6, 26 + (j % 2) * 3, 1.5, fill=c2) for j in range(3))
                   for x in (26, 62, 100, 138, 174))


def b_fillet(c, c2):
    return (path("M10 26 Q14 12 60 14 Q120 8 168 14 Q194 18 190 28 Q186 40 140 40 Q80 44 30 40 Q8 38 10 26 Z", fill=c, sw=SW_B)
            + "".join(circle(x, 22 + (x % 4) * 3, 2, fill=c2) for x in range(26, 184, 14)))


def b_spikes(c, c2):
    pts = [(6, 30)]
    for i in range(12):
        x = 6 + i * 16
        pts += [(x + 6, 10 + (i % 3) * 4), (x + 16, 28)]
    pts += [(194, 34), (6, 36)]
    return poly(pts, fill=c, sw=SW_B) + path("M10 32 H190", sw=2, stroke=c2)


def b_strips_pair(c, c2):
    return "".join(path(f"M{x} 34 Q{x + 4} 14 {x + 30} 18 Q{x + 40} 22 {x + 34} 30 Q{x + 20} 26 {x + 12} 38 Z",
                        fill=(c if i % 2 == 0 else c2), sw=SW_B) for i, x in enumerate(range(10, 170, 36)))


def b_sheet(c, c2):
    return (path(f"M6 18 {wavy(6, 194, 18, 3, 16)} L194 34 {wavy(194, 6, 34, 3, 16)} Z", fill=c, sw=SW_B)
            + "".join(path(f"M{x} 20 V32", sw=2, stroke=c2) for x in range(20, 190, 20)))


def b_grid_slice(c, c2):
    return (rect(12, 14, 176, 24, 12, fill=c, sw=SW_B)
            + "".join(path(f"M{x} 16 V36", sw=2, stroke=c2) for x in range(36, 180, 24)) + path("M14 26 H186", sw=2, stroke=c2))


def b_ring_slice(c, c2):
    return "".join(ellipse(x, 27, 28, 12, fill=c, sw=SW_B) + ellipse(x, 27, 10, 4, fill=c2, sw=2) for x in (36, 100, 164))


def b_curls(c, c2):
    return "".join(path(f"M{x - 24} 22 Q{x - 20} 42 {x} 40 Q{x + 22} 38 {x + 24} 22 Q{x + 10} 30 {x} 30 Q{x - 12} 30 {x - 24} 22 Z",
                        fill=c, sw=SW_B) + path(f"M{x - 10} 33 V38 M{x + 6} 32 V38", sw=2, stroke=c2) for x in (40, 100, 160))


# ---- table forms: drawn in a 100 x 100 box -------------------------------------------------------

def t_bun_bottom(c, c2):
    return (path("M6 44 H94 Q96 84 70 86 H30 Q4 84 6 44 Z", fill=c, sw=SW_T)
            + ellipse(50, 44, 44, 12, fill=c2, sw=SW_T) + ellipse(50, 42, 34, 6, fill=light(c2, 0.3)))


def t_bun_top(c, c2):
    seeds = "".join(ellipse(x, y, 4.5, 2.5, fill=c2) for x, y in ((30, 46), (44, 34), (58, 32), (70, 44), (50, 52), (38, 58), (64, 58)))
    return (path("M6 74 Q6 20 50 20 Q94 20 94 74 Q94 82 84 82 H16 Q6 82 6 74 Z", fill=c, sw=SW_T)
            + path("M20 42 Q28 30 42 26", sw=5, stroke=WHITE, op=0.45) + seeds)


def t_patty(c, c2):
    pts = star_points(50, 50, 44, 40, 14)
    return (poly(pts, fill=c, sw=SW_T) + "".join(path(f"M{24 + i * 14} 28 L{12 + i * 14} 72", sw=5, stroke=c2) for i in range(4)))


def t_cheese(c, c2):
    return group(rect(-34, -34, 68, 68, 8, fill=c, sw=SW_T) + circle(-12, -10, 7, fill=c2) + circle(14, 12, 9, fill=c2)
                 + circle(16, -18, 4, fill=c2) + circle(-16, 18, 4, fill=c2), 50, 50, rot=12)


def t_leaf(c, c2):
    # a single ruffled leaf, pointed at the top: not a round shape like the patty and the tomato
    left = [(50, 6)] + [(50 - 40 * sin(t * pi / 10) - (5 if i % 2 else 0), 6 + t * 8.4) for i, t in enumerate(range(1, 11))]
    right = [(100 - x, y) for x, y in reversed(left[1:])]
    return (poly(left + [(50, 92)] + right, fill=c, sw=SW_T)
            + path("M50 14 V92 M50 34 L32 24 M50 34 L68 24 M50 56 L26 44 M50 56 L74 44 M50 76 L32 68 M50 76 L68 68", sw=3, stroke=c2))


def t_sliced_round(c, c2, seeds=6):
    body = circle(50, 50, 42, fill=c, sw=SW_T) + circle(50, 50, 33, fill=light(c, 0.25))
    for i in range(seeds):
        a = i * 2 * pi / seeds
        body += ellipse(50 + 19 * cos(a), 50 + 19 * sin(a), 8, 5, fill=c2, extra=f' transform="rotate({f(a * 180 / pi)} {f(50 + 19 * cos(a))} {f(50 + 19 * sin(a))})"')
    return body + circle(50, 50, 6, fill=c)


def t_rings(c, c2):
    return "".join(circle(50, 50, r, sw=SW_T + 6) + circle(50, 50, r, sw=6, stroke=c if i % 2 == 0 else c2)
                   for i, r in enumerate((40, 27, 14)))


def t_pickles(c, c2):
    return "".join(circle(x, y, 20, fill=c, sw=SW_T) + circle(x, y, 12, fill=c2)
                   + "".join(circle(x + dx, y + dy, 2, fill=dark(c, 0.3)) for dx, dy in ((-5, -4), (5, -3), (0, 5)))
                   for x, y in ((32, 34), (68, 38), (48, 70)))


def t_bacon(c, c2):
    return "".join(path(f"M10 {y} {wavy(10, 90, y, 7, 4)} L90 {y + 16} {wavy(90, 10, y + 16, -7, 4)} Z", fill=c, sw=SW_T)
                   + path(f"M10 {y + 8} {wavy(10, 90, y + 8, 7, 4)}", sw=4, stroke=c2) for y in (22, 58))


def t_egg(c, c2):
    return (path("M14 50 Q8 20 40 18 Q56 6 76 20 Q96 30 90 56 Q94 84 62 86 Q40 94 24 80 Q6 70 14 50 Z", fill=c, sw=SW_T)
            + circle(52, 50, 17, fill=c2, sw=SW_T) + circle(46, 44, 5, fill=WHITE, op=0.7))


def t_mushroom(c, c2):
    return (path("M36 56 H64 L68 88 Q50 94 32 88 Z", fill=c2, sw=SW_T)
            + path("M8 58 Q8 14 50 14 Q92 14 92 58 Q50 66 8 58 Z", fill=c, sw=SW_T)
            + circle(32, 34, 5, fill=light(c, 0.4)) + circle(60, 28, 4, fill=light(c, 0.4)))


def t_bottle(c, c2):
    return (path("M44 4 H56 L58 18 H42 Z", fill=c2, sw=SW_T) + rect(34, 18, 32, 10, 4, fill=c2, sw=SW_T)
            + path("M30 28 H70 Q76 32 76 44 V86 Q76 94 66 94 H34 Q24 94 24 86 V44 Q24 32 30 28 Z", fill=c, sw=SW_T)
            + rect(30, 52, 40, 22, 4, fill=WHITE) + path("M34 40 V84", sw=5, stroke=WHITE, op=0.4))


def t_chili(c, c2):
    return (path("M20 30 Q10 60 40 84 Q60 96 86 88 Q90 82 78 78 Q52 70 42 34 Z", fill=c, sw=SW_T)
            + path("M30 32 Q24 16 36 8", sw=SW_T + 2) + path("M30 32 Q24 16 36 8", sw=3, stroke=c2)
            + path("M32 50 Q40 70 60 80", sw=4, stroke=WHITE, op=0.4))


def t_avocado(c, c2):
    return (path("M50 6 Q72 6 76 36 Q96 62 80 84 Q64 98 50 96 Q36 98 20 84 Q4 62 24 36 Q28 6 50 6 Z", fill=dark(c, 0.35), sw=SW_T)
            + path("M50 14 Q66 14 68 38 Q86 62 74 80 Q62 90 50 88 Q38 90 26 80 Q14 62 32 38 Q34 14 50 14 Z", fill=light(c, 0.4))
            + circle(50, 62, 16, fill=c2, sw=SW_T))


def t_fish(c, c2):
    return (path("M8 50 Q30 20 64 30 L90 14 Q84 50 90 86 L64 70 Q30 80 8 50 Z", fill=c, sw=SW_T)
            + circle(24, 46, 4, fill=INK) + "".join(circle(x, y, 2.2, fill=c2) for x, y in ((38, 42), (48, 56), (56, 44), (40, 60))))


def t_wedge(c, c2):
    return (poly([(8, 76), (88, 30), (92, 76)], fill=c, sw=SW_T) + poly([(8, 76), (92, 76), (92, 88), (8, 88)], fill=dark(c, 0.15), sw=SW_T)
            + circle(62, 60, 6, fill=c2) + circle(80, 52, 4, fill=c2))


def t_head_lettuce(c, c2):
    return (circle(50, 52, 42, fill=c, sw=SW_T) + path("M50 12 Q26 40 34 90 M50 12 Q74 40 66 90 M14 44 Q50 56 86 44", sw=3.5, stroke=c2)
            + path("M22 30 Q30 20 42 16", sw=4, stroke=WHITE, op=0.4))


def t_shrimp(c, c2):
    return (path("M70 16 Q96 30 88 60 Q78 92 42 88 Q18 84 14 62 L30 60 Q36 74 50 72 Q68 68 68 48 Q66 34 56 30 Z", fill=c, sw=SW_T)
            + path("M76 26 Q70 40 78 50 M82 58 Q70 62 72 74 M62 78 Q56 70 46 74", sw=3, stroke=c2)
            + path("M14 62 L4 52 M14 62 L8 76", sw=SW_T) + circle(66, 26, 3, fill=INK))


def t_pineapple(c, c2):
    pts = star_points(50, 50, 44, 39, 16)
    return poly(pts, fill=dark(c, 0.2), sw=SW_T) + circle(50, 50, 36, fill=c) + circle(50, 50, 13, fill=c2, sw=SW_T) + \
        "".join(path(f"M{f(50 + 16 * cos(a * pi / 8))} {f(50 + 16 * sin(a * pi / 8))} "
                     f"L{f(50 + 33 * cos(a * pi / 8))} {f(50 + 33 * sin(a * pi / 8))}",
                     sw=2.5, stroke=dark(c, 0.15)) for a in range(16))


def t_half_onion(c, c2):
    return (path("M6 70 Q6 12 50 10 Q94 12 94 70 Z", fill=c, sw=SW_T)
            + "".join(path(f"M{50 - r} 70 Q{50 - r} {70 - r * 1.2} 50 {70 - r * 1.25} Q{50 + r} {70 - r * 1.2} {50 + r} 70", sw=3, stroke=c2)
                      for r in (34, 24, 14)) + rect(6, 68, 88, 10, 4, fill=light(c, 0.5), sw=SW_T))


def t_bowl(c, c2):
    return (path("M10 48 Q50 40 90 48 Q86 90 50 90 Q14 90 10 48 Z", fill="#f2f2f2", sw=SW_T)
            + path(f"M14 48 Q30 26 50 30 Q70 22 86 48 Q50 56 14 48 Z", fill=c, sw=SW_T)
            + "".join(circle(x, y, 2.5, fill=c2) for x, y in ((36, 40), (52, 36), (62, 44), (44, 46))) + path("M26 64 Q30 78 44 82", sw=4, stroke="#c8c8c8"))


def t_crab_cake(c, c2):
    # a thick round cake seen from above at an angle, with a claw on top
    return (path("M8 48 V66 Q8 90 50 90 Q92 90 92 66 V48 Z", fill=dark(c, 0.2), sw=SW_T) + ellipse(50, 48, 42, 22, fill=c, sw=SW_T)
            + "".join(circle(x, y, 3, fill=c2) for x, y in ((30, 46), (46, 40), (62, 50), (44, 56), (70, 42)))
            + path("M60 8 Q90 6 88 34 L76 30 L80 18 Z", fill="#ff7043", sw=4) + path("M74 30 Q62 32 58 20 Z", fill="#ff7043", sw=4))


def t_mango(c, c2):
    return (path("M50 6 Q90 10 90 56 Q88 94 50 94 Q12 94 10 56 Q10 10 50 6 Z", fill=c, sw=SW_T)
            + "".join(path(f"M{x} 14 L{x - 14} 88", sw=3, stroke=c2) for x in (36, 52, 68, 84))
            + "".join(path(f"M14 {y} L86 {y - 12}", sw=3, stroke=c2) for y in (36, 56, 76)))


def t_cucumber(c, c2):
    return (group(rect(-14, -44, 28, 88, 14, fill=c, sw=SW_T) + path("M-4 -34 V30", sw=4, stroke=light(c, 0.4)), 34, 50, rot=-30)
            + circle(66, 62, 26, fill=c, sw=SW_T) + circle(66, 62, 19, fill=c2)
            + "".join(circle(66 + 9 * cos(a), 62 + 9 * sin(a), 2.2, fill=dark(c, 0.1)) for a in (0, 1.26, 2.51, 3.77, 5.03)))


def t_kelp(c, c2):
    return "".join(path(f"M{x} 94 Q{x - 14} 70 {x} 50 Q{x + 14} 30 {x} 8 Q{x + 18} 30 {x + 10} 52 Q{x - 2} 72 {x + 10} 94 Z",
                        fill=(c if i != 1 else c2), sw=SW_T) for i, x in enumerate((18, 44, 70)))


def t_lemon_wedge(c, c2):
    return (path("M6 40 Q50 100 94 40 Z", fill=c, sw=SW_T) + path("M14 44 Q50 88 86 44 Z", fill=c2)
            + "".join(path(f"M50 44 L{x} {y}", sw=3, stroke=c) for x, y in ((24, 56), (38, 70), (62, 70), (76, 56)))
            + rect(6, 36, 88, 8, 4, fill=c, sw=SW_T))


def t_drumstick(c, c2):
    return (path("M48 8 Q86 8 88 44 Q88 70 58 70 L48 76 Q40 70 30 58 Q14 30 48 8 Z", fill=c, sw=SW_T)
            + path("M46 72 L24 90", sw=14) + path("M46 72 L24 90", sw=7, stroke="#f7efe0")
            + circle(20, 88, 8, fill="#f7efe0", sw=4) + circle(28, 94, 7, fill="#f7efe0", sw=4)
            + "".join(circle(x, y, 2.6, fill=c2) for x, y in ((50, 24), (66, 34), (58, 50), (72, 52), (42, 40))))


def t_wheel(c, c2):
    return (path("M50 50 L92 38 A44 44 0 1 0 82 80 Z", fill=c, sw=SW_T)
            + path("M92 38 A44 44 0 1 0 82 80", sw=8, stroke=c2) + path("M92 38 A44 44 0 1 0 82 80", sw=2, stroke=INK)
            + circle(34, 40, 5, fill=dark(c, 0.12)) + circle(40, 66, 4, fill=dark(c, 0.12)))


def t_rocket(c, c2):
    leaf = "M0 0 L-8 -14 L-3 -16 L-12 -30 L-4 -30 L-8 -46 L0 -58 L8 -46 L4 -30 L12 -30 L3 -16 L8 -14 Z"
    return "".join(group(path(leaf, fill=c, sw=4) + path("M0 0 V-52", sw=2, stroke=c2), 50, 92, s=1.4, rot=r) for r in (-34, 0, 34))


def t_bell_pepper(c, c2):
    return (path("M50 22 Q70 12 84 28 Q96 54 80 82 Q66 96 50 88 Q34 96 20 82 Q4 54 16 28 Q30 12 50 22 Z", fill=c, sw=SW_T)
            + path("M50 26 Q46 12 56 4", sw=SW_T + 4) + path("M50 26 Q46 12 56 4", sw=4, stroke=c2)
            + path("M50 30 V80", sw=3, stroke=dark(c, 0.2)) + path("M26 40 Q22 60 30 76", sw=4, stroke=WHITE, op=0.4))


def t_swirl(c, c2):
    d = "M50 50 m0 -6 a6 6 0 1 1 -6 6 a12 12 0 1 1 12 12 a20 20 0 1 1 -20 -20 a28 28 0 1 1 28 28 a36 36 0 1 1 -38 -36"
    body = path(d, sw=13) + path(d, sw=7, stroke=c) + path("M30 56 Q40 66 52 64", sw=2.5, stroke=c2)
    return group(group(body, -50, -50), 50, 50, s=0.78)


def t_jar(c, c2):
    return (rect(28, 8, 44, 14, 4, fill=c2, sw=SW_T) + path("M24 24 H76 Q86 30 86 44 V84 Q86 94 74 94 H26 Q14 94 14 84 V44 Q14 30 24 24 Z",
                                                             fill=c, sw=SW_T)
            + rect(22, 48, 56, 26, 6, fill="#f3e3c3") + path("M36 60 Q50 52 64 60", sw=4, stroke=c)
            + path("M70 24 Q72 36 66 40", sw=SW_T, stroke=INK) + path("M70 24 Q72 36 66 40", sw=3, stroke=c))


def t_ham(c, c2):
    return (path("M14 40 Q16 10 52 12 Q90 14 90 48 Q92 86 52 88 Q10 86 14 40 Z", fill=c2, sw=SW_T)
            + path("M22 42 Q24 20 52 20 Q82 22 82 48 Q82 78 52 80 Q18 78 22 42 Z", fill=c)
            + path("M34 40 Q44 52 40 64 M58 34 Q66 44 62 58", sw=3, stroke=light(c, 0.4)) + circle(60, 66, 5, fill=c2))


def t_blue_block(c, c2):
    return (poly([(12, 34), (50, 16), (88, 34), (88, 74), (50, 92), (12, 74)], fill=c, sw=SW_T)
            + poly([(12, 34), (50, 52), (88, 34)], close=False, sw=4) + path("M50 52 V92", sw=4)
            + path("M20 50 Q30 58 26 68 M60 64 Q70 58 78 66 M34 30 Q46 28 56 34", sw=3.5, stroke=c2))


def t_chips(c, c2):
    chip = "M-26 0 Q-18 -22 0 -16 Q20 -26 28 -2 Q22 22 0 18 Q-22 24 -26 0 Z"
    return "".join(group(path(chip, fill=c, sw=4) + path("M-12 -4 Q0 -10 10 -2", sw=2.5, stroke=c2), x, y, rot=r)
                   for x, y, r in ((34, 34, -20), (66, 44, 25), (44, 70, 5)))


def t_berries(c, c2):
    return (path("M30 18 Q44 6 56 16 L50 26 Z", fill=c2, sw=4) + path("M56 16 Q70 8 78 20 L60 26 Z", fill=c2, sw=4)
            + "".join(circle(x, y, 15, fill=c, sw=SW_T) + circle(x - 5, y - 5, 3.5, fill=WHITE, op=0.8)
                      for x, y in ((34, 44), (64, 40), (26, 72), (52, 68), (76, 70))))


def t_portobello(c, c2):
    gills = "".join(path(f"M{f(50 + 10 * cos(i * pi / 12))} {f(50 + 10 * sin(i * pi / 12))} L{f(50 + 38 * cos(i * pi / 12))} {f(50 + 38 * sin(i * pi / 12))}",
                         sw=2.5, stroke=c2) for i in range(24))
    return circle(50, 50, 44, fill=c, sw=SW_T) + circle(50, 50, 38, fill=light(c, 0.25)) + gills + circle(50, 50, 10, fill=c, sw=4)


def t_truffle(c, c2):
    pts = star_points(46, 48, 36, 31, 11, rot=10)
    return (poly(pts, fill=c, sw=SW_T) + "".join(circle(x, y, 2.5, fill=c2) for x, y in ((36, 38), (52, 32), (58, 52), (40, 58), (48, 46)))
            + ellipse(80, 82, 14, 8, fill=light(c, 0.55), sw=4) + ellipse(62, 90, 11, 6, fill=light(c, 0.55), sw=4))


# ---- side foods (110 x 110 box as 100 units) -------------------------------------------------------

def s_fries(c, c2):
    sticks = "".join(rect(x, 10 + (i % 3) * 6, 9, 50, 3, fill=c2, sw=3.5) for i, x in enumerate(range(24, 72, 8)))
    return sticks + path("M18 40 H82 L74 94 H26 Z", fill=c, sw=SW_T) + path("M30 58 Q50 70 70 58", sw=5, stroke=WHITE, op=0.8)


def s_cup(c, c2):
    return (path("M58 2 L52 22", sw=SW_T + 3) + path("M58 2 L52 22", sw=4, stroke=c2)
            + rect(20, 18, 60, 12, 5, fill=WHITE, sw=SW_T) + path("M24 30 H76 L68 94 H32 Z", fill=c, sw=SW_T)
            + path("M28 52 H72 L70 68 H30 Z", fill=WHITE, op=0.85) + circle(50, 60, 5, fill=c))


def s_onion_rings(c, c2):
    return "".join(ellipse(50, y, 34, 13, sw=SW_T + 8) + ellipse(50, y, 34, 13, sw=9, stroke=c)
                   + path(f"M30 {y - 8} Q40 {y - 12} 50 {y - 12}", sw=2.5, stroke=c2) for y in (76, 52, 28))


def s_shake(c, c2):
    return (circle(58, 12, 7, fill="#e53935", sw=4) + path("M58 6 Q62 0 68 2", sw=3)
            + path("M22 34 Q20 16 36 18 Q44 8 56 16 Q74 12 78 34 Z", fill=WHITE, sw=SW_T)
            + path("M22 34 H78 L70 94 H30 Z", fill=c, sw=SW_T) + path("M32 44 L36 86", sw=5, stroke=WHITE, op=0.5)
            + path("M66 2 L60 30", sw=5, stroke=c2))


def s_cone_fries(c, c2):
    sticks = "".join(group(rect(-4, -30, 9, 44, 3, fill=c2, sw=3.5), x, 40, rot=r) for x, r in ((34, -18), (44, -6), (54, 6), (64, 16), (49, 0)))
    return sticks + path("M14 34 H86 L50 96 Z", fill=c, sw=SW_T) + path("M26 46 H74", sw=4, stroke=WHITE, op=0.6)


def s_jar_glass(c, c2):
    return (path("M22 20 H78 V86 Q78 94 68 94 H32 Q22 94 22 86 Z", fill=light(c, 0.3), sw=SW_T) + rect(26, 34, 48, 54, 6, fill=c)
            + circle(72, 24, 14, fill=c2, sw=4) + circle(72, 24, 9, fill=light(c2, 0.4)) + path("M40 2 L46 40", sw=5, stroke="#e53935")
            + rect(34, 48, 12, 12, 3, fill=WHITE, op=0.7) + rect(52, 62, 10, 10, 3, fill=WHITE, op=0.7))


def s_calamari(c, c2):
    return (ellipse(50, 76, 44, 16, fill="#f4efe6", sw=SW_T)
            + "".join(circle(x, y, 16, sw=SW_T + 7) + circle(x, y, 16, sw=8, stroke=c) for x, y in ((32, 56), (64, 50), (48, 30)))
            + path("M80 30 Q92 40 86 54 Q76 44 80 30 Z", fill=c2, sw=4))


def s_coconut(c, c2):
    return (path("M62 4 L54 40", sw=SW_T + 3) + path("M62 4 L54 40", sw=4, stroke="#e53935")
            + path("M30 12 Q50 -2 74 10 Z", fill=c2, sw=4) + path("M52 8 V30", sw=3)
            + path("M10 44 H90 Q90 94 50 94 Q10 94 10 44 Z", fill=c, sw=SW_T) + ellipse(50, 44, 40, 10, fill=WHITE, sw=SW_T)
            + "".join(path(f"M{x} 60 Q{x + 4} 70 {x} 80", sw=3, stroke=dark(c, 0.3)) for x in (26, 48, 70)))


def s_wedges(c, c2):
    w = "M0 -24 Q20 -20 18 14 Q0 22 -18 14 Q-20 -20 0 -24 Z"
    return (path("M8 50 H92 L84 92 H16 Z", fill=c2, sw=SW_T) + path("M12 62 H88 M14 76 H86", sw=3, stroke=dark(c2, 0.25))
            + "".join(group(path(w, fill=c, sw=4) + path("M-10 8 Q0 14 10 8", sw=4, stroke=dark(c, 0.3)), x, 36, rot=r)
                      for x, r in ((30, -20), (52, 0), (72, 20))))


def s_mug(c, c2):
    return (path("M34 22 Q28 12 36 4 M52 22 Q46 12 54 4", sw=4, stroke=INK, op=0.5)
            + path("M76 44 Q96 44 94 62 Q92 78 74 76", sw=SW_T + 6) + path("M76 44 Q96 44 94 62 Q92 78 74 76", sw=6, stroke=c)
            + path("M14 30 H80 V80 Q80 94 64 94 H30 Q14 94 14 80 Z", fill=c, sw=SW_T) + ellipse(47, 32, 31, 7, fill=c2, sw=4)
            + circle(36, 32, 4, fill=WHITE) + circle(52, 30, 4, fill=WHITE))


def s_corn(c, c2):
    kern = "".join(ellipse(42 + (j % 2) * 9 - 4, 22 + j * 9, 4, 4, fill=light(c, 0.3)) + ellipse(52 + (j % 2) * 9 - 4, 22 + j * 9, 4, 4, fill=light(c, 0.3))
                   for j in range(7))
    return (path("M50 10 Q70 12 70 50 Q70 86 50 88 Q30 86 30 50 Q30 12 50 10 Z", fill=c, sw=SW_T) + kern
            + path("M50 96 Q22 80 14 44 Q34 60 46 82 Z", fill=c2, sw=4) + path("M50 96 Q80 80 86 44 Q66 60 54 82 Z", fill=c2, sw=4))


def s_pie(c, c2):
    return (path("M8 64 L80 20 Q96 40 92 64 Z", fill=c2, sw=SW_T) + path("M8 64 H92 V84 H8 Z", fill=c, sw=SW_T)
            + path("M14 72 H86", sw=4, stroke=dark(c2, 0.2)) + path("M40 46 L48 54 M60 36 L68 44 M70 52 L78 56", sw=4, stroke=dark(c, 0.25))
            + path("M80 20 Q96 40 92 64", sw=6, stroke=dark(c, 0.1)))


# world -> 14 ingredients: (label, board drawing, table drawing, colour, second colour)
INGREDIENTS = {
    1: [("bottom bun", b_bun_bottom, t_bun_bottom, "#e0a458", "#f6d8a8"),
        ("top bun", b_bun_top, t_bun_top, "#e39a4b", "#fff3d6"),
        ("patty", b_patty, t_patty, "#7a4328", "#4e2a18"),
        ("cheese", b_drip_slice, t_cheese, "#ffcc33", "#f0a800"),
        ("lettuce", b_leaf, t_leaf, "#7cc243", "#4f9a26"),
        ("tomato", b_discs(2, 11), lambda c, c2: t_sliced_round(c, c2, 6), "#e8412c", "#ffd0b0"),
        ("onion", b_rings, t_rings, "#f0e6f6", "#c9a0dc"),
        ("pickles", b_discs(5, 8), t_pickles, "#8fbc3a", "#cfe68a"),
        ("bacon", b_strip, t_bacon, "#c0503b", "#f2c0a8"),
        ("egg", b_egg, t_egg, "#fffaf0", "#ffb81c"),
        ("mushroom", b_caps, t_mushroom, "#9b6a45", "#efdcc0"),
        ("ketchup", b_sauce, t_bottle, "#d62828", "#ffffff"),
        ("jalapeno", b_small_rings, t_chili, "#3f9b3a", "#e9f2b8"),
        ("avocado", b_crescents, t_avocado, "#9ccc65", "#7a5230")],
    2: [("bottom bun", b_bun_bottom, t_bun_bottom, "#e8b36a", "#f8e0b4"),
        ("top bun", b_bun_top, t_bun_top, "#eba45a", "#fff3d6"),
        ("fish", b_fillet, t_fish, "#f2b441", "#c98416"),
        ("cheddar", b_wedge_slice, t_wedge, "#ff9f1c", "#ffd08a"),
        ("iceberg", b_leaf, t_head_lettuce, "#b8e68c", "#6fae3e"),
        ("shrimp", b_curls, t_shrimp, "#ff8a65", "#ffd6c4"),
        ("pineapple", b_ring_slice, t_pineapple, "#ffd54f", "#fff3b8"),
        ("red onion", b_rings, t_half_onion, "#9c4f96", "#e3c2e0"),
        ("tartar", b_sauce, t_bowl, "#f4f1de", "#5f9e46"),
        ("crab cake", b_patty, t_crab_cake, "#e07a3f", "#a2471c"),
        ("mango", b_cubes, t_mango, "#ffb300", "#e07b00"),
        ("cucumber", b_discs(4, 9), t_cucumber, "#43a047", "#d7f0c2"),
        ("seaweed", b_sheet, t_kelp, "#1f6e4a", "#2f9e6a"),
        ("lemon", b_grid_slice, t_lemon_wedge, "#ffe135", "#fff6b0")],
    3: [("bottom bun", b_bun_bottom, t_bun_bottom, "#c98b4e", "#ecc99a"),
        ("top bun", b_bun_top, t_bun_top, "#b97a3c", "#f3e2c4"),
        ("chicken", b_jagged, t_drumstick, "#e0a040", "#a8661c"),
        ("gouda", b_wedge_slice, t_wheel, "#ffd54f", "#c62828"),
        ("rocket", b_spikes, t_rocket, "#4c8c2b", "#2f5e17"),
        ("peppers", b_strips_pair, t_bell_pepper, "#e53935", "#fbc02d"),
        ("caramel onion", b_strands, t_swirl, "#b5702a", "#e0a45a"),
        ("bbq sauce", b_sauce, t_jar, "#6d2e1a", "#3b3b3b"),
        ("ham", b_oval_slice, t_ham, "#f48fb1", "#fde4ec"),
        ("blue cheese", b_crumbles, t_blue_block, "#f3efe0", "#3f6fb5"),
        ("crisps", b_chips, t_chips, "#f6c445", "#d99a1a"),
        ("cranberry", b_berries, t_berries, "#b3173a", "#6a9b3a"),
        ("portobello", b_big_cap, t_portobello, "#7b5a44", "#4a3326"),
        ("truffle", b_knobs, t_truffle, "#4a3b35", "#2a201c")],
}
SIDES = {
    1: [("fries", s_fries, "#d62828", "#ffd54f"), ("cola", s_cup, "#c62828", "#2b2b2b"),
        ("onion rings", s_onion_rings, "#e0a040", "#fff3d6"), ("shake", s_shake, "#f8bbd0", "#4fc3f7")],
    2: [("sweet fries", s_cone_fries, "#1e88e5", "#ff9800"), ("lemonade", s_jar_glass, "#ffee58", "#ffd600"),
        ("calamari", s_calamari, "#f0c27a", "#ffe135"), ("coconut", s_coconut, "#8d5a3b", "#ff7043")],
    3: [("wedges", s_wedges, "#d9a441", "#a1887f"), ("cocoa", s_mug, "#6d4c41", "#a1887f"),
        ("corn", s_corn, "#fbc02d", "#7cb342"), ("apple pie", s_pie, "#d7a35c", "#f3d08c")],
}


def board(fn, c, c2):
    """The order-board form over a soft shadow."""
    return ellipse(100, 42, 90, 4, fill="#2a160c", op=0.16) + fn(c, c2)


def table(fn, c, c2):
    """The table form: a shadow ellipse under the icon, the icon at 1.1x so its 100 box fills 110 px."""
    return ellipse(55, 101, 38, 6, fill="#2a160c", op=0.22) + group(fn(c, c2), 0, 0, s=1.1)
