#!/usr/bin/env python3
"""The app icon, and the house style applied to the menu_* and hub_* pictures the scene owners drew as
simple placeholders: each is redrawn at its own size from what its name says it is (a background, a
panel, a button, a bar, an icon ...). Names the style does not know are left as they are.

  tools/art/app_art.py            writes assets/art/app_icon.svg and restyles menu_*.svg / hub_*.svg
  tools/art/app_art.py --icon     only the icon
"""
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True   # no __pycache__ beside the sources
sys.path.insert(0, str(Path(__file__).resolve().parent))
from burger_ui import GOLD, badge, button, check, coin, cover, cross, lock, panel, sparkle, star  # noqa: E402
import burger_scenery as scenery  # noqa: E402
from svgkit import ART, INK, WHITE, circle, dark, ellipse, light, path, rect, svg, wavy  # noqa: E402


def burger(cx, cy, s):
    """The house burger: the icon's and the title pictures' emblem (s = its width)."""
    k = s / 200
    def P(d):
        return re.sub(r"-?\d+(\.\d+)?", lambda m: f"{float(m[0]) * k:.1f}".rstrip("0").rstrip("."), d)
    x0, y0 = cx - 100 * k, cy - 100 * k
    g = (path(P("M10 96 Q10 12 100 12 Q190 12 190 96 Z"), fill="#f0a04b", sw=8 * k)
         + "".join(ellipse(x * k, y * k, 7 * k, 3.5 * k, fill="#fff3d6") for x, y in ((60, 50), (100, 36), (140, 50), (80, 72), (120, 72)))
         + path(P(f"M4 104 {wavy(4, 196, 104, 9, 8)} L196 120 L4 120 Z"), fill="#7cc243", sw=8 * k)
         + rect(8 * k, 112 * k, 184 * k, 34 * k, 17 * k, fill="#7a4328", sw=8 * k)
         + path(P("M4 146 H196 L186 160 H14 Z"), fill="#ffcc33", sw=6 * k)
         + path(P("M10 160 H190 Q190 192 160 192 H40 Q10 192 10 160 Z"), fill="#e0a458", sw=8 * k))
    return f'<g transform="translate({x0:.1f} {y0:.1f})">{g}</g>'


def icon(s=512):
    return (rect(8, 16, s - 16, s - 20, 110, fill="#2a160c", op=0.3) + rect(8, 8, s - 16, s - 20, 110, fill="#e5533d", sw=12)
            + rect(8, s * 0.55, s - 16, s * 0.43, 100, fill="#c8432b") + circle(s / 2, s / 2, s * 0.36, fill="#fff4df")
            + rect(60, 30, s * 0.5, 22, 11, fill=WHITE, op=0.35) + burger(s / 2, s / 2 + 6, s * 0.56))


def size_of(p):
    m = re.search(r'<svg[^>]*\bwidth="([\d.]+)"[^>]*\bheight="([\d.]+)"', p.read_text(encoding="utf-8"))
    return (round(float(m[1])), round(float(m[2]))) if m else None


def town(w, h, sky="#74c6ec", night=False):
    """The hub's backdrop: a sky, soft hills and a row of little shops along a red-and-cream street."""
    b = rect(0, 0, w, h, fill=sky) + rect(0, 0, w, h * 0.35, fill=light(sky, 0.25))
    b += circle(w * 0.82, h * 0.2, h * 0.09, fill="#fff59d" if not night else "#fffde7", op=0.95)
    b += "".join(ellipse(x, h * 0.62, w * 0.22, h * 0.2, fill="#8bc34a" if i % 2 else "#7cb342") for i, x in enumerate((w * 0.1, w * 0.4, w * 0.7, w * 1.0)))
    for i in range(7):
        x, bw, bh = w * (0.02 + i * 0.14), w * 0.11, h * (0.2 + 0.05 * (i % 3))
        c = ("#ffb74d", "#e57373", "#64b5f6", "#fff176", "#a1887f", "#81c784", "#ba68c8")[i]
        y = h * 0.74 - bh
        b += (rect(x, y, bw, bh, 10, fill=c, sw=6) + path(f"M{x - 8} {y} L{x + bw / 2} {y - h * 0.06} L{x + bw + 8} {y} Z", fill=dark(c, 0.25), sw=6)
              + rect(x + bw * 0.15, y + bh * 0.2, bw * 0.3, bh * 0.25, 6, fill="#fff8e1", sw=4) + rect(x + bw * 0.6, y + bh * 0.5, bw * 0.25, bh * 0.5, 6, fill=dark(c, 0.35), sw=4))
    # the pavement, a red kerb and the street
    # brick, not cream: the loading captions and bars drawn over it are white
    b += rect(0, h * 0.74, w, h * 0.1, fill="#b5523b") + "".join(rect(x, h * 0.74, 3, h * 0.1, fill=dark("#b5523b", 0.25)) for x in [i * w * 0.05 for i in range(1, 20)])
    b += rect(0, h * 0.84, w, h * 0.03, fill="#fbeed3") + rect(0, h * 0.87, w, h * 0.13, fill="#8d8d8d")
    b += "".join(rect(x, h * 0.93, w * 0.06, h * 0.014, h * 0.007, fill=WHITE, op=0.8) for x in [i * w * 0.12 + w * 0.03 for i in range(9)])
    b += rect(0, h * 0.735, w, h * 0.012, fill=INK, op=0.6)
    if night:
        b += rect(0, 0, w, h, fill="#1a237e", op=0.35) + "".join(circle(w * x, h * y, 4, fill=WHITE) for x, y in ((0.1, 0.1), (0.3, 0.2), (0.5, 0.08), (0.65, 0.25), (0.9, 0.4)))
    return b


def capsule(w, h, c, sw=None):
    sw = sw if sw is not None else max(2.5, h / 10)
    return rect(sw / 2 + 1, sw / 2 + 1, w - sw - 2, h - sw - 2, (h - sw - 2) / 2, fill=c, sw=sw) + rect(h * 0.4, h * 0.22, w * 0.5, h * 0.14, h * 0.07, fill=WHITE, op=0.5)


def fill_bar(w, h, c):
    # the fill of a progress bar: no outline (the bar behind it has one), a top shine
    return rect(1, 1, w - 2, h - 2, (h - 2) / 2, fill=c) + rect(1, (h - 2) * 0.55, w - 2, (h - 2) * 0.45, (h - 2) * 0.22, fill=dark(c, 0.15)) \
        + rect(h * 0.4, h * 0.15, w * 0.6, h * 0.16, h * 0.08, fill=WHITE, op=0.55)


def round_base(w, h, c, inner=""):
    r = min(w, h) / 2 - max(4, min(w, h) / 16)
    return badge(r, c, w / 2, h / 2 - r * 0.03, sw=max(4, r / 9)) + inner


def close_btn(w, h):
    return round_base(w, h, "#e5533d", cross(w / 2, h / 2, w * 0.17, w * 0.09))


def play_tri(cx, cy, r, left=False):
    k = -1 if left else 1
    return path(f"M{cx - r * 0.5 * k} {cy - r * 0.75} L{cx + r * 0.75 * k} {cy} L{cx - r * 0.5 * k} {cy + r * 0.75} Z", fill=WHITE, sw=max(3, r / 6))


def gear(cx, cy, r, c):
    teeth = "".join(rect(cx - r * 0.16, cy - r, r * 0.32, r * 0.4, r * 0.08, fill=c, sw=max(3, r / 9), extra=f' transform="rotate({i * 45} {cx} {cy})"') for i in range(8))
    return teeth + circle(cx, cy, r * 0.75, fill=c, sw=max(3, r / 9)) + circle(cx, cy, r * 0.3, fill="#fff4df", sw=max(3, r / 9))


def shop_card(w, h, c, roof, kind):
    """A world or entrance card: a framed shop front in its world's colours."""
    b = rect(10, 16, w - 16, h - 20, 36, fill="#2a160c", op=0.25) + rect(6, 6, w - 16, h - 20, 36, fill=light(c, 0.8), sw=8)
    sx, sy, sw_, sh = w * 0.14, h * 0.3, w * 0.72, h * 0.5
    b += rect(sx, sy, sw_, sh, 14, fill=c, sw=7) + rect(sx + sw_ * 0.08, sy + sh * 0.3, sw_ * 0.3, sh * 0.7, 8, fill=dark(c, 0.35), sw=6)
    b += rect(sx + sw_ * 0.48, sy + sh * 0.3, sw_ * 0.44, sh * 0.36, 10, fill="#bfe8f7", sw=6)
    step = sw_ * 1.1 / 6
    for i in range(6):
        x = sx - sw_ * 0.05 + i * step
        b += rect(x, sy - h * 0.1, step, h * 0.08, 0, fill=roof if i % 2 == 0 else WHITE) + path(f"M{x} {sy - h * 0.02} Q{x + step / 2} {sy + h * 0.04} {x + step} {sy - h * 0.02} Z", fill=roof if i % 2 == 0 else WHITE, sw=5)
    b += rect(sx - sw_ * 0.05, sy - h * 0.1, sw_ * 1.1, h * 0.08, 6, sw=6)
    b += kind
    return b


def restyled(name, w, h):
    """The drawing for a menu_* / hub_* picture at its size, or None for a name not known here."""
    m = min(w, h)
    t = {
        # hub
        "hub_bg_main": lambda: town(w, h), "hub_bg_start": lambda: town(w, h) + burger(w / 2, h * 0.3, w * 0.16),
        "hub_bg_load": lambda: town(w, h, sky="#ffcc80"), "hub_bg_timer": lambda: town(w, h, sky="#5c6bc0", night=True),
        "hub_fdy_sky": lambda: town(w, h, sky="#ffe0b2"),
        "hub_bar_back": lambda: capsule(w, h, "#6d4c41"), "hub_bar_fill": lambda: fill_bar(w, h, "#ffc83d"),
        "hub_fd_bar": lambda: capsule(w, h, "#6d4c41"), "hub_fd_barfill": lambda: fill_bar(w, h, "#ffc83d"),
        "hub_button_blue": lambda: button("#3d8bd9", w, h), "hub_button_green": lambda: button("#5cbf4a", w, h),
        "hub_button_red": lambda: button("#e5533d", w, h), "hub_fd_button": lambda: button("#ff9800", w, h),
        "hub_button_close": lambda: close_btn(w, h), "hub_fd_close": lambda: close_btn(w, h),
        "hub_panel_card": lambda: panel(w, h), "hub_fd_card": lambda: panel(w, h),
        "hub_fd_ribbon": lambda: (path(f"M4 {h * 0.3} H{w * 0.12} V{h * 0.9} H4 L{w * 0.06} {h * 0.6} Z", fill=dark("#d8432f", 0.3), sw=5)
         + path(f"M{w - 4} {h * 0.3} H{w * 0.88} V{h * 0.9} H{w - 4} L{w * 0.94} {h * 0.6} Z", fill=dark("#d8432f", 0.3), sw=5)
         + rect(w * 0.08, 6, w * 0.84, h * 0.72, h * 0.2, fill="#d8432f", sw=6) + rect(w * 0.12, h * 0.14, w * 0.5, h * 0.1, h * 0.05, fill=WHITE, op=0.4)),
        "hub_entrance_burger": lambda: shop_card(w, h, "#e5533d", "#d8432f", burger(w * 0.644, h * 0.53, w * 0.2)),
        "hub_entrance_cafe": lambda: shop_card(w, h, "#2a9d8f", "#e76f51", food_icon("s_mug", w * 0.644, h * 0.51, w * 0.2, "#ffffff", "#a1887f")),
        "hub_icon_brawn": lambda: round_base(w, h, "#ffd54f", path(f"M{w * 0.56} {h * 0.18} L{w * 0.3} {h * 0.55} H{w * 0.48} L{w * 0.42} {h * 0.82} L{w * 0.7} {h * 0.42} H{w * 0.52} Z", fill="#ff7043", sw=m / 30)),
        "hub_icon_coin": lambda: coin(w / 2, h / 2, m / 2 - 8, sw=m / 30),
        "hub_icon_exit": lambda: round_base(w, h, "#ffab91", rect(w * 0.3, h * 0.26, w * 0.26, h * 0.48, 8, fill="#8d6e63", sw=m / 30)
                                            + path(f"M{w * 0.5} {h / 2} H{w * 0.74} M{w * 0.64} {h * 0.4} L{w * 0.75} {h / 2} L{w * 0.64} {h * 0.6}", sw=m / 14)
                                            + path(f"M{w * 0.5} {h / 2} H{w * 0.74} M{w * 0.64} {h * 0.4} L{w * 0.75} {h / 2} L{w * 0.64} {h * 0.6}", sw=m / 30, stroke=WHITE)),
        "hub_icon_logout": lambda: round_base(w, h, "#90caf9", circle(w / 2, h * 0.4, m * 0.13, fill=WHITE, sw=m / 30)
                                              + path(f"M{w * 0.27} {h * 0.74} Q{w * 0.27} {h * 0.54} {w / 2} {h * 0.54} Q{w * 0.73} {h * 0.54} {w * 0.73} {h * 0.74} Z", fill=WHITE, sw=m / 30)),
        "hub_icon_more": lambda: round_base(w, h, "#ffa726", "".join(rect(w * x, h * y, w * 0.17, h * 0.17, m * 0.04, fill=WHITE, sw=m / 35) for x in (0.31, 0.52) for y in (0.31, 0.52))),
        "hub_icon_privacy": lambda: round_base(w, h, "#5cbf4a", path(f"M{w / 2} {h * 0.22} L{w * 0.74} {h * 0.32} Q{w * 0.74} {h * 0.66} {w / 2} {h * 0.8} Q{w * 0.26} {h * 0.66} {w * 0.26} {h * 0.32} Z", fill=WHITE, sw=m / 30)
                                               + check(w / 2, h * 0.5, m * 0.11, m / 24)),
        "hub_icon_setting": lambda: round_base(w, h, "#78909c", gear(w / 2, h / 2, m * 0.26, WHITE)),
        "hub_icon_skin": lambda: round_base(w, h, "#fff4df", path(f"M{w * 0.3} {h * 0.3} L{w * 0.42} {h * 0.24} Q{w / 2} {h * 0.32} {w * 0.58} {h * 0.24} L{w * 0.7} {h * 0.3} L{w * 0.78} {h * 0.44} L{w * 0.68} {h * 0.48} V{h * 0.76} H{w * 0.32} V{h * 0.48} L{w * 0.22} {h * 0.44} Z", fill="#ff7043", sw=m / 30)),
        "hub_pill": lambda: (rect(6, 12, w - 12, h - 16, (h - 16) / 2, fill="#2a160c", op=0.25) + rect(4, 4, w - 8, h - 16, (h - 16) / 2, fill="#fff4df", sw=m / 16)
                             + rect(h * 0.45, h * 0.16, w * 0.45, h * 0.1, h * 0.05, fill=WHITE, op=0.8)),
        "hub_button_plus": lambda: round_base(w, h, "#5cbf4a", plus(w / 2, h / 2, m * 0.2, m * 0.09)),
        "hub_icon_ad": lambda: round_base(w, h, "#ab47bc", gift(w * 0.5, h * 0.54, m * 0.5)),
        "hub_skin_1": lambda: skin(w, h, "#e5533d", "toque"), "hub_skin_2": lambda: skin(w, h, "#3d8bd9", "cap"),
        "hub_skin_3": lambda: skin(w, h, "#5cbf4a", "toque"), "hub_skin_4": lambda: skin(w, h, "#ab47bc", "bandana"),
        "hub_level": lambda: (round_base(w, h, "#3d8bd9", circle(w / 2, h / 2, m * 0.3, fill="#fff4df", sw=m / 40))
                              + f'<g transform="translate({w / 2 - m * 0.22} {h / 2 - m * 0.23})">{star(m * 0.44)}</g>'),
        "hub_fd_balloon": lambda: (path(f"M{w / 2} {h * 0.78} Q{w * 0.44} {h * 0.88} {w * 0.52} {h * 0.98}", sw=5)
                                   + path(f"M{w / 2} {h * 0.06} Q{w * 0.8} {h * 0.06} {w * 0.8} {h * 0.38} Q{w * 0.8} {h * 0.66} {w / 2} {h * 0.76} Q{w * 0.2} {h * 0.66} {w * 0.2} {h * 0.38} Q{w * 0.2} {h * 0.06} {w / 2} {h * 0.06} Z", fill="#4fc3f7", sw=8)
                                   + path(f"M{w * 0.46} {h * 0.76} L{w * 0.54} {h * 0.76} L{w * 0.56} {h * 0.8} H{w * 0.44} Z", fill="#0288d1", sw=5)
                                   + ellipse(w * 0.36, h * 0.24, w * 0.05, h * 0.09, fill=WHITE, op=0.6)
                                   + f'<g transform="translate({w * 0.38} {h * 0.26})">{star(w * 0.24)}</g>'),
        "hub_fd_giftbox": lambda: (rect(w * 0.16, h * 0.42, w * 0.68, h * 0.46, 16, fill="#ab47bc", sw=8) + rect(w * 0.1, h * 0.3, w * 0.8, h * 0.16, 12, fill="#ba68c8", sw=8)
                                   + rect(w * 0.44, h * 0.3, w * 0.12, h * 0.58, 0, fill="#ffca28", sw=6)
                                   + path(f"M{w / 2} {h * 0.3} Q{w * 0.3} {h * 0.08} {w * 0.3} {h * 0.22} Q{w * 0.3} {h * 0.3} {w / 2} {h * 0.3} Q{w * 0.7} {h * 0.3} {w * 0.7} {h * 0.22} Q{w * 0.7} {h * 0.08} {w / 2} {h * 0.3} Z", fill="#ffca28", sw=6)
                                   + ellipse(w / 2, h * 0.92, w * 0.34, h * 0.04, fill="#2a160c", op=0.2)),
        "hub_fd_luckybag": lambda: lucky_bag(w, h), "hub_fdy_bag": lambda: lucky_bag(w, h),
        "hub_fd_shake": lambda: (rect(w * 0.32, h * 0.14, w * 0.36, h * 0.7, 24, fill="#5cbf4a", sw=8) + rect(w * 0.37, h * 0.22, w * 0.26, h * 0.5, 10, fill="#dcedc8", sw=5)
                                 + f'<g transform="translate({w * 0.4} {h * 0.36})">{star(w * 0.2)}</g>' + circle(w / 2, h * 0.78, w * 0.025, fill=INK)
                                 + path(f"M{w * 0.22} {h * 0.36} Q{w * 0.16} {h * 0.48} {w * 0.22} {h * 0.6} M{w * 0.78} {h * 0.36} Q{w * 0.84} {h * 0.48} {w * 0.78} {h * 0.6}", sw=8, stroke="#ffb300")),
        # burger menus, splash and loading
        # the burger menu stands in the diner of the first world
        "menu_bg": lambda: scenery.backdrop(scenery.WORLDS[1], 1) + scenery.restaurant(scenery.WORLDS[1], 1) if (w, h) == (1920, 1080) else town(w, h), "menu_splash_bg": lambda: town(w, h, sky="#ffe0b2"),
        "menu_loadinggame_bg": lambda: cover(w, h),
        # the title plaque: the scene writes the title on it, so only stars at its ends
        "menu_logo": lambda: (rect(10, 16, w - 20, h - 24, h * 0.3, fill="#2a160c", op=0.25) + rect(10, 8, w - 20, h - 24, h * 0.3, fill="#e5533d", sw=10)
                              + rect(34, 30, w - 68, h - 70, h * 0.24, sw=5, stroke="#ffb199") + rect(40, 24, w * 0.5, 16, 8, fill=WHITE, op=0.35)
                              + "".join(f'<g transform="translate({x} {h / 2 - 44})">{star(80)}</g>' for x in (40, w - 120))),
        "menu_splash_logo": lambda: circle(w / 2, h / 2, h * 0.46, fill="#fff4df", sw=10) + burger(w / 2, h / 2 + 6, h * 0.62),
        "menu_splash_barbg": lambda: capsule(w, h, "#6d4c41"), "menu_splash_barfill": lambda: fill_bar(w, h, "#5cbf4a"),
        "menu_arrow": lambda: round_base(w, h, "#ffa726", play_tri(w / 2, h / 2, m * 0.28, left=True)),
        "menu_back": lambda: round_base(w, h, "#e5533d", play_tri(w / 2, h / 2, m * 0.26, left=True)),
        "menu_home": lambda: round_base(w, h, "#5cbf4a", path(f"M{w * 0.26} {h * 0.52} L{w / 2} {h * 0.28} L{w * 0.74} {h * 0.52} H{w * 0.66} V{h * 0.74} H{w * 0.34} V{h * 0.52} Z", fill=WHITE, sw=m / 26)),
        "menu_rate": lambda: round_base(w, h, "#ffc83d", f'<g transform="translate({w * 0.24} {h * 0.22})">{star(w * 0.52)}</g>'),
        "menu_round": lambda: round_base(w, h, "#fff4df"),
        "menu_settings": lambda: round_base(w, h, "#78909c", gear(w / 2, h / 2, m * 0.26, WHITE)),
        "menu_shop": lambda: round_base(w, h, "#ff9800", path(f"M{w * 0.3} {h * 0.4} H{w * 0.7} L{w * 0.66} {h * 0.76} H{w * 0.34} Z", fill=WHITE, sw=m / 28)
                                        + path(f"M{w * 0.4} {h * 0.42} V{h * 0.34} Q{w / 2} {h * 0.2} {w * 0.6} {h * 0.34} V{h * 0.42}", sw=m / 28)),
        "menu_video": lambda: rect(8, 14, w - 14, h - 18, 24, fill="#2a160c", op=0.25) + rect(6, 6, w - 12, h - 16, 24, fill="#e5533d", sw=6) + play_tri(w / 2, h / 2 - 4, m * 0.3),
        "menu_star": lambda: star(m), "menu_star_empty": lambda: star(m).replace(GOLD, "#cfc4b4").replace("#ffe082", "#e4dccf"),
        "menu_lock": lambda: f'<g transform="translate({(w - m) / 2} {(h - m) / 2})">{lock(m)}</g>',
        "menu_level": lambda: button("#ffa726", w, h), "menu_level_locked": lambda: button("#b0a89c", w, h),
        "menu_mode_levels": lambda: mode(w, h, "#fff4df", "levels"), "menu_mode_time": lambda: mode(w, h, "#fff4df", "time"),
        "menu_mode_chef": lambda: mode(w, h, "#fff4df", "chef"), "menu_mode_selected": lambda: mode(w, h, "#ffd54f"),
        "menu_sparkle": lambda: sparkle(m),
        "menu_world1": lambda: shop_card(w, h, "#e5533d", "#d8432f", burger(w * 0.644, h * 0.53, w * 0.2)),
        "menu_world2": lambda: shop_card(w, h, "#3d8bd9", "#1f78b4", burger(w * 0.644, h * 0.53, w * 0.2)),
        "menu_world3": lambda: shop_card(w, h, "#6d9b3a", "#8a5a32", burger(w * 0.644, h * 0.53, w * 0.2)),
    }.get(name)
    if t:
        return t()
    # pictures added after this table was written: the plain kinds by their name, the rest kept
    for word, draw in (("close", lambda: close_btn(w, h)), ("panel", lambda: panel(w, h)), ("card", lambda: panel(w, h)),
                       ("button", lambda: button("#5cbf4a", w, h) if w > h * 1.5 else None), ("bg", lambda: town(w, h))):
        if word in name.split("_"):
            return draw()
    return None


def plus(cx, cy, s, sw):
    d = f"M{cx - s} {cy} H{cx + s} M{cx} {cy - s} V{cy + s}"
    return path(d, sw=sw + 8) + path(d, sw=sw, stroke=WHITE)


def gift(cx, cy, s):
    """A small present (the ad icon): box, lid, ribbon and bow, s wide."""
    x0, y0 = cx - s / 2, cy - s * 0.3
    sw = max(3, s / 22)
    return (rect(x0 + s * 0.06, y0 + s * 0.22, s * 0.88, s * 0.56, s * 0.06, fill="#ffca28", sw=sw)
            + rect(x0, y0 + s * 0.06, s, s * 0.2, s * 0.05, fill="#ffe082", sw=sw)
            + rect(cx - s * 0.08, y0 + s * 0.06, s * 0.16, s * 0.72, 0, fill="#e5533d", sw=sw)
            + path(f"M{cx} {y0 + s * 0.06} Q{cx - s * 0.36} {y0 - s * 0.3} {cx - s * 0.3} {y0 - s * 0.02} Q{cx - s * 0.24} {y0 + s * 0.06} {cx} {y0 + s * 0.06} "
                   f"Q{cx + s * 0.24} {y0 + s * 0.06} {cx + s * 0.3} {y0 - s * 0.02} Q{cx + s * 0.36} {y0 - s * 0.3} {cx} {y0 + s * 0.06} Z", fill="#e5533d", sw=sw))


def skin(w, h, shirt, hat):
    """A chef's look for the skin panel: head and shoulders in a round frame, shirt and hat by look."""
    m = min(w, h)
    sw = m / 40
    b = round_base(w, h, light(shirt, 0.7))
    cx = w / 2
    b += path(f"M{cx - m * 0.3} {h * 0.86} Q{cx - m * 0.3} {h * 0.6} {cx} {h * 0.6} Q{cx + m * 0.3} {h * 0.6} {cx + m * 0.3} {h * 0.86} Z", fill=shirt, sw=sw)
    b += path(f"M{cx - m * 0.08} {h * 0.61} L{cx} {h * 0.72} L{cx + m * 0.08} {h * 0.61} Z", fill=WHITE, sw=sw * 0.7)
    b += circle(cx, h * 0.47, m * 0.16, fill="#ffd7b0", sw=sw)
    b += circle(cx - m * 0.055, h * 0.46, m * 0.018, fill=INK) + circle(cx + m * 0.055, h * 0.46, m * 0.018, fill=INK)
    b += path(f"M{cx - m * 0.05} {h * 0.52} Q{cx} {h * 0.56} {cx + m * 0.05} {h * 0.52}", sw=sw * 0.8)
    if hat == "toque":
        b += (path(f"M{cx - m * 0.14} {h * 0.36} Q{cx - m * 0.26} {h * 0.2} {cx - m * 0.1} {h * 0.2} Q{cx} {h * 0.08} {cx + m * 0.1} {h * 0.2} "
                   f"Q{cx + m * 0.26} {h * 0.2} {cx + m * 0.14} {h * 0.36} Z", fill=WHITE, sw=sw)
              + rect(cx - m * 0.15, h * 0.33, m * 0.3, m * 0.07, m * 0.02, fill=WHITE, sw=sw))
    elif hat == "cap":
        b += (path(f"M{cx - m * 0.16} {h * 0.4} Q{cx - m * 0.16} {h * 0.24} {cx} {h * 0.24} Q{cx + m * 0.16} {h * 0.24} {cx + m * 0.16} {h * 0.4} Z", fill=shirt, sw=sw)
              + path(f"M{cx + m * 0.04} {h * 0.39} H{cx + m * 0.28} Q{cx + m * 0.26} {h * 0.43} {cx + m * 0.16} {h * 0.43} H{cx + m * 0.04} Z", fill=dark(shirt, 0.2), sw=sw))
    else:
        b += (path(f"M{cx - m * 0.17} {h * 0.42} Q{cx - m * 0.17} {h * 0.27} {cx} {h * 0.27} Q{cx + m * 0.17} {h * 0.27} {cx + m * 0.17} {h * 0.42} Z", fill=shirt, sw=sw)
              + "".join(circle(cx + dx * m, h * 0.34, m * 0.018, fill=WHITE) for dx in (-0.08, 0, 0.08))
              + path(f"M{cx + m * 0.15} {h * 0.4} L{cx + m * 0.27} {h * 0.46} L{cx + m * 0.2} {h * 0.36} Z", fill=shirt, sw=sw))
    return b


def mode(w, h, c, icon=None):
    """A game-mode tab: its mark on the left, the scene's caption beside it (the selected tab has none)."""
    b = rect(8, 14, w - 14, h - 18, h * 0.3, fill="#2a160c", op=0.25) + rect(6, 6, w - 12, h - 16, h * 0.3, fill=c, sw=7, stroke="#c8432b") \
        + rect(24, 16, w * 0.5, 10, 5, fill=WHITE, op=0.6)
    cx, cy, r = h * 0.4, h * 0.46, h * 0.22
    if icon == "levels":
        b += "".join(rect(cx - r + dx, cy - r + dy, r * 0.9, r * 0.9, 6, fill=col, sw=4)
                     for (dx, dy), col in zip(((0, 0), (r * 1.1, 0), (0, r * 1.1), (r * 1.1, r * 1.1)), ("#ffa726", "#ffa726", "#ffa726", "#bdbdbd")))
    elif icon == "time":
        b += circle(cx, cy, r, fill=WHITE, sw=5, stroke="#e5533d") + path(f"M{cx} {cy} V{cy - r * 0.6} M{cx} {cy} L{cx + r * 0.45} {cy + r * 0.25}", sw=5)
    elif icon == "chef":
        b += (rect(cx - r * 0.6, cy + r * 0.2, r * 1.2, r * 0.6, 5, fill=WHITE, sw=4)
              + path(f"M{cx - r * 0.6} {cy + r * 0.3} Q{cx - r * 1.1} {cy - r * 0.5} {cx - r * 0.4} {cy - r * 0.5} Q{cx} {cy - r * 1.2} {cx + r * 0.4} {cy - r * 0.5} "
                     f"Q{cx + r * 1.1} {cy - r * 0.5} {cx + r * 0.6} {cy + r * 0.3} Z", fill=WHITE, sw=4))
    return b


def lucky_bag(w, h):
    m = min(w, h)
    return (ellipse(w / 2, h * 0.94, w * 0.34, h * 0.04, fill="#2a160c", op=0.2)
            + path(f"M{w * 0.36} {h * 0.26} Q{w * 0.1} {h * 0.5} {w * 0.14} {h * 0.74} Q{w * 0.2} {h * 0.94} {w / 2} {h * 0.94} Q{w * 0.8} {h * 0.94} {w * 0.86} {h * 0.74} Q{w * 0.9} {h * 0.5} {w * 0.64} {h * 0.26} Z", fill="#e5533d", sw=m / 40)
            + path(f"M{w * 0.36} {h * 0.26} L{w * 0.3} {h * 0.06} Q{w / 2} {h * 0.14} {w * 0.7} {h * 0.06} L{w * 0.64} {h * 0.26} Z", fill="#c62828", sw=m / 40)
            + rect(w * 0.32, h * 0.22, w * 0.36, h * 0.07, h * 0.03, fill="#ffca28", sw=m / 50)
            + coin(w / 2, h * 0.62, m * 0.16, sw=m / 50))


def food_icon(fn_name, cx, cy, s, c, c2):
    import burger_food
    return f'<g transform="translate({cx - s / 2} {cy - s / 2}) scale({s / 100})">{getattr(burger_food, fn_name)(c, c2)}</g>'


def main():
    svg("app_icon", 512, 512, icon())
    if "--icon" in sys.argv:
        return
    for p in sorted(list(ART.glob("menu_*.svg")) + list(ART.glob("hub_*.svg"))):
        size = size_of(p)
        body = restyled(p.stem, *size) if size else None
        if body is None:
            print("kept     " + p.name)
            continue
        if svg(p.stem, size[0], size[1], body):
            print("restyled " + p.name)


if __name__ == "__main__":
    main()
