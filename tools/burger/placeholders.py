#!/usr/bin/env python3
"""Placeholder pictures for the burger play scene: flat shapes of the right size, one colour family per
world, each labelled so a screenshot shows what sits where. The art pass replaces them file by file
(same names, same sizes).

  tools/burger/placeholders.py     writes assets/art/burger_*.svg (existing files are overwritten)
"""
from pathlib import Path
from xml.sax.saxutils import escape

ART = Path(__file__).resolve().parents[2] / "assets/art"

# world folder number -> (dark, mid, light, accent); world 1 warm red, world 2 sea blue, world 3 forest green
WORLDS = {1: ("#7a1f12", "#c8432b", "#f4a582", "#ffd166"),
          2: ("#0b3d5c", "#1f78b4", "#a6cee3", "#f9f871"),
          3: ("#1d3b1a", "#33a02c", "#b2df8a", "#e0a458")}

# the ten pictures each world dresses the scene with, in the order LevelGenerator takes them
WORLD_PICTURES = [("bg", 1920, 1080), ("bgblur", 1920, 1080), ("restaurant", 1920, 620), ("tray", 560, 140),
                  ("plate", 380, 70), ("leg", 60, 260), ("table", 1920, 300), ("poster", 260, 340),
                  ("buttonbg", 130, 130), ("tablepiece", 240, 110)]
INGREDIENTS = {1: ["bottom bun", "top bun", "patty", "cheese", "lettuce", "tomato", "onion", "pickles", "bacon",
                   "egg", "mushroom", "ketchup", "jalapeno", "avocado"],
               2: ["bottom bun", "top bun", "fish", "cheddar", "iceberg", "shrimp", "pineapple", "red onion",
                   "tartar", "crab cake", "mango", "cucumber", "seaweed", "lemon"],
               3: ["bottom bun", "top bun", "chicken", "gouda", "rocket", "peppers", "caramel onion", "bbq sauce",
                   "ham", "blue cheese", "crisps", "cranberry", "portobello", "truffle"]}
SIDES = {1: ["fries", "cola", "onion rings", "shake"], 2: ["sweet fries", "lemonade", "calamari", "coconut"],
         3: ["wedges", "cocoa", "corn", "apple pie"]}
# a spread of flat food colours for ingredient n (1-based)
FOOD = ["#d9a05b", "#e0b070", "#6b3e26", "#ffcc33", "#5cb85c", "#e8412c", "#c9a0dc", "#8fbc3a", "#b5523b",
        "#fff4c2", "#8b6b4a", "#c0392b", "#2e8b57", "#7fb069"]

LOOK_PARTS = [("head", 150, 160), ("body", 190, 210), ("upperArm", 50, 100), ("lowerArm", 44, 90), ("neck", 50, 40),
              ("fist1", 50, 50), ("fist2", 50, 50), ("leg", 62, 150), ("eyeOutlineNormal", 40, 40),
              ("eyeWhiteNormal", 36, 36), ("eyeOutlineMad", 40, 40), ("eyeWhiteMad", 36, 36), ("eyeLidOpen", 40, 18),
              ("eyeLidClosed", 40, 18), ("mouthSad", 60, 28), ("mouthNormal", 60, 28), ("mouthMad", 60, 28),
              ("mouthHappy", 60, 28), ("eyeBall", 16, 16), ("eyeBag", 40, 12), ("eyeBrown", 44, 12), ("nose", 30, 30),
              ("whiteCircle", 200, 40), ("downAccessory", 180, 70), ("upAccessory", 170, 80)]
KIND_CLOTHES = ["#3366cc", "#444444", "#b05ca8", "#f0a202", "#2a9d8f", "#6d2e46", "#111111"]
SKIN = ["#f1c27d", "#c68642", "#8d5524"]


def svg(name, w, h, fill, label="", shape="rect", text_color="#000000", extra=""):
    body = {"rect": f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{min(w, h) // 8}" fill="{fill}"/>',
            "ellipse": f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 1}" ry="{h / 2 - 1}" fill="{fill}"/>',
            "none": ""}[shape]
    txt = ""
    if label and min(w, h) >= 24:
        size = max(8, min(h // 3, int(w / max(4, len(label)) * 1.6), 64))
        txt = (f'<text x="{w / 2}" y="{h / 2}" font-family="sans-serif" font-size="{size}" fill="{text_color}" '
               f'text-anchor="middle" dominant-baseline="central">{escape(label)}</text>')
    (ART / f"{name}.svg").write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        f'{body}{extra}{txt}</svg>\n', encoding="utf-8")


def main():
    ART.mkdir(parents=True, exist_ok=True)
    for n, (dark, mid, light, accent) in WORLDS.items():
        for key, w, h in WORLD_PICTURES:
            fill = {"bg": mid, "bgblur": light, "restaurant": dark, "tray": light, "plate": "#f5f5f5", "leg": dark,
                    "table": accent, "poster": light, "buttonbg": light, "tablepiece": mid}[key]
            svg(f"burger_w{n}_{key}", w, h, fill, f"W{n} {key}", text_color="#ffffff" if fill in (dark, mid) else "#000000")
        for i, label in enumerate(INGREDIENTS[n], 1):
            # the order board and plate show a flat layer; the table button a square tile
            svg(f"burger_w{n}_ing{i}", 200, 48, FOOD[i - 1], f"{i} {label}", extra=
                f'<rect x="0" y="0" width="200" height="6" fill="{accent}"/>')
            svg(f"burger_w{n}_ingtable{i}", 110, 110, FOOD[i - 1], label, extra=
                f'<rect x="4" y="4" width="102" height="102" rx="14" fill="none" stroke="{dark}" stroke-width="6"/>')
        for i, label in enumerate(SIDES[n], 1):
            svg(f"burger_w{n}_side{i}", 110, 110, accent, label, shape="ellipse", extra=
                f'<rect x="0" y="0" width="110" height="10" fill="{dark}"/>')
    shared = [("burger_empty", 8, 8, "none", "", "none"), ("burger_correct", 140, 140, "#2ecc71", "OK", "ellipse"),
              ("burger_incorrect", 140, 140, "#e74c3c", "X", "ellipse"), ("burger_lock", 110, 110, "#555555", "lock", "rect"),
              ("burger_hint", 60, 60, "#ffeb3b", "!", "ellipse"), ("burger_arrow", 80, 120, "#ff9800", "v", "rect"),
              ("burger_clock", 200, 200, "#ffffff", "", "ellipse"), ("burger_bar", 220, 30, "#ffffff", "", "rect"),
              ("burger_ice", 260, 260, "#bfefff", "ice", "ellipse"), ("burger_star", 120, 120, "#ffd700", "*", "ellipse"),
              ("burger_panel", 900, 700, "#fff3e0", "", "rect"), ("burger_button", 300, 110, "#4caf50", "", "rect"),
              ("burger_button_red", 300, 110, "#e53935", "", "rect"), ("burger_coin", 80, 80, "#ffc107", "$", "ellipse"),
              ("burger_cover", 1920, 1080, "#3e2723", "Loading...", "rect"), ("burger_header", 1920, 140, "#263238", "", "rect"),
              ("burger_pause", 100, 100, "#90a4ae", "II", "rect"), ("burger_judges", 700, 300, "#5d4037", "Judges", "rect"),
              ("burger_place", 500, 520, "#fffde7", "", "rect"), ("burger_sparkle", 300, 300, "#fff59d", "", "ellipse"),
              ("burger_bought", 60, 60, "#43a047", "v", "ellipse"), ("burger_power_hints", 110, 110, "#ffeb3b", "Hints", "ellipse"),
              ("burger_power_tipmaster", 110, 110, "#ffb300", "Tips", "ellipse"),
              ("burger_power_happy", 110, 110, "#f48fb1", "Happy", "ellipse"),
              ("burger_power_freeze", 110, 110, "#81d4fa", "Freeze", "ellipse"),
              ("burger_power_addtime", 110, 110, "#a5d6a7", "+10", "ellipse")]
    for i, size in enumerate((60, 80, 100, 120), 1):
        shared.append((f"burger_tip_pile{i}", size, size * 3 // 4, "#ffca28", f"{i}", "ellipse"))
    for name, w, h, fill, label, shape in shared:
        svg(name, w, h, fill, label, shape)
    for look in range(21):
        kind, variant = divmod(look, 3)
        skin, cloth = SKIN[variant], KIND_CLOTHES[kind]
        for part, w, h in LOOK_PARTS:
            fill = {"body": cloth, "upperArm": cloth, "downAccessory": cloth, "upAccessory": cloth,
                    "leg": "#37474f", "eyeWhiteNormal": "#ffffff", "eyeWhiteMad": "#ffdede", "eyeBall": "#202020",
                    "whiteCircle": "#00000055", "mouthMad": "#8b0000", "mouthHappy": "#c2185b"}.get(part, skin)
            label = f"{look:02d}" if part in ("head", "body", "upAccessory", "downAccessory") else ""
            svg(f"burger_look{look:02d}_{part}", w, h, fill, label,
                "ellipse" if part in ("head", "eyeBall", "whiteCircle", "nose") else "rect",
                text_color="#ffffff" if part != "head" else "#000000")


if __name__ == "__main__":
    main()
