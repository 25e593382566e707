"""The burger customers: 21 looks, three per customer kind (student, office worker, grandma, builder,
tourist, food critic, rock star), each a set of 25 part pictures drawn from one parametric figure: skin,
hair, clothes colours, a hair style or hat (the head's top accessory) and something at the waist (the
lower accessory). Part sizes and where the parts sit are the play scene's; the drawings line up with it
(eyes at the head's centre +-30 px, mouth 48 px below, hat 85 px above).
"""
from svgkit import WHITE, circle, dark, ellipse, light, path, poly, rect, star_points, svg, wavy

SKINS = ["#f6d2b0", "#e9b48a", "#c68642", "#8d5524", "#5c3a21"]

# kind, skin, hair colour, hair style, shirt, second shirt colour, trousers, eye colour, waist accessory
LOOKS = [
    (0, 0, "#6b4226", "messy", "#3d8bd9", "#ffffff", "#34495e", "#5d4037", "pocket"),
    (0, 2, "#1b1b1b", "cap", "#f39c12", "#2c3e50", "#2c3e50", "#3e2723", "pocket"),
    (0, 1, "#d35400", "ponytail", "#1abc9c", "#ffffff", "#5d6d7e", "#2e7d32", "pocket"),
    (1, 1, "#3e2723", "side", "#ffffff", "#c0392b", "#455a64", "#4e342e", "belt"),
    (1, 3, "#111111", "bun", "#dfe6e9", "#2d3436", "#2d3436", "#3e2723", "belt"),
    (1, 0, "#c49a6c", "bob", "#a3c4f3", "#1e3799", "#57606f", "#1565c0", "belt"),
    (2, 0, "#d7d7d7", "granbun", "#d98cb3", "#ffffff", "#7f6a93", "#1565c0", "apron"),
    (2, 2, "#eeeeee", "curls", "#9b59b6", "#f7dc6f", "#6d4c41", "#4e342e", "apron"),
    (2, 1, "#bdbdbd", "scarf", "#e67e22", "#fdebd0", "#5d4037", "#2e7d32", "apron"),
    (3, 1, "#5d4037", "hardhat", "#ff7f11", "#f1f227", "#3b5b92", "#4e342e", "tools"),
    (3, 3, "#1b1b1b", "hardhat", "#ffb300", "#ffffff", "#37474f", "#3e2723", "tools"),
    (3, 0, "#e0b070", "beanie", "#e74c3c", "#f1f227", "#3b5b92", "#1565c0", "tools"),
    (4, 0, "#f4d03f", "sunhat", "#48c9b0", "#f9e79f", "#d4ac0d", "#1565c0", "pack"),
    (4, 2, "#2b1d14", "straw", "#ec7063", "#fad7a0", "#f0f3f4", "#3e2723", "pack"),
    (4, 4, "#111111", "visor", "#5dade2", "#fdfefe", "#e59866", "#3e2723", "pack"),
    (5, 1, "#4a4a4a", "beret", "#2c3e50", "#ecf0f1", "#2c3e50", "#4e342e", "sash"),
    (5, 0, "#8e8e8e", "slick", "#6c3483", "#f5eef8", "#1b2631", "#1565c0", "sash"),
    (5, 3, "#1b1b1b", "tophat", "#17202a", "#c0392b", "#17202a", "#3e2723", "sash"),
    (6, 0, "#e91e63", "mohawk", "#212121", "#9e9e9e", "#263238", "#2e7d32", "studs"),
    (6, 2, "#1b1b1b", "long", "#4a235a", "#f5b041", "#1c2833", "#3e2723", "studs"),
    (6, 4, "#f1c40f", "spiky", "#b03a2e", "#212121", "#212121", "#3e2723", "studs"),
]
LONG_SLEEVES = {1, 2, 5, 6}   # kinds whose lower arms wear the sleeve, not skin


def head(skin, hair, style):
    back = ""
    if style in ("long", "bob", "ponytail", "curls"):
        back = path("M14 80 Q10 150 40 156 H110 Q140 150 136 80 Z", fill=hair, sw=5)
    if style == "ponytail":
        back += path("M124 60 Q150 70 146 120 Q132 110 126 96 Z", fill=hair, sw=5)
    ears = circle(14, 92, 13, fill=skin, sw=5) + circle(136, 92, 13, fill=skin, sw=5) + circle(14, 92, 5, fill=dark(skin, 0.15)) + circle(136, 92, 5, fill=dark(skin, 0.15))
    face = ellipse(75, 86, 62, 70, fill=skin, sw=5)
    cheeks = ellipse(36, 112, 10, 6, fill="#ff8a80", op=0.35) + ellipse(114, 112, 10, 6, fill="#ff8a80", op=0.35)
    return back + ears + face + cheeks


def up_accessory(hair, style, c2):
    """Hair on top of the head or a hat, in the 170 x 80 picture that sits 85 px above the head's centre.
    The head's outline meets this picture's bottom edge at about y 60."""
    top = "M17 78 Q14 20 85 14 Q156 20 153 78"                          # a cap of hair over the forehead
    fringe = f"{top} {wavy(153, 17, 74, 6, 6)} Z"
    if style in ("messy", "side", "bob", "long", "ponytail", "curls", "slick"):
        body = path(fringe, fill=hair, sw=5)
        if style == "messy":
            body += poly([(40, 24), (48, 2), (60, 20), (74, 0), (86, 16), (102, 2), (110, 22)], fill=hair, sw=5)
        if style == "side":
            body += path("M60 18 Q90 40 150 56", sw=4, stroke=light(hair, 0.2))
        if style == "curls":
            body += "".join(circle(x, 22 + (i % 2) * 10, 16, fill=hair, sw=5) for i, x in enumerate(range(34, 150, 20)))
        if style == "slick":
            body += path("M30 46 Q80 20 140 40", sw=4, stroke=light(hair, 0.3))
        return body + path("M40 30 Q60 18 84 18", sw=5, stroke=WHITE, op=0.3)
    if style == "bun":
        return circle(85, 14, 16, fill=hair, sw=5) + path(fringe, fill=hair, sw=5)
    if style == "granbun":
        return circle(85, 14, 20, fill=hair, sw=5) + path(fringe, fill=hair, sw=5) + path("M70 14 Q85 4 100 14", sw=3, stroke=dark(hair, 0.2))
    if style == "mohawk":
        return poly([(60, 66), (66, 4), (78, 30), (86, 0), (96, 30), (106, 4), (112, 66)], fill=hair, sw=5)
    if style == "spiky":
        return poly([(16, 76), (14, 40), (30, 46), (34, 8), (56, 32), (70, 0), (86, 26), (104, 0), (116, 30), (138, 8), (140, 44), (156, 40), (154, 76)], fill=hair, sw=5)
    if style == "cap":      # a cap, peak to the side
        return (path("M20 70 Q18 16 85 14 Q152 16 150 70 Z", fill=c2, sw=5) + path("M130 64 Q168 60 168 74 H112 Z", fill=c2, sw=5)
                + circle(85, 14, 7, fill=c2, sw=4) + path("M52 40 Q85 24 118 40", sw=4, stroke=WHITE, op=0.3))
    if style == "hardhat":
        return (path("M24 66 Q22 8 85 6 Q148 8 146 66 Z", fill="#ffd600", sw=5) + rect(6, 60, 158, 16, 8, fill="#ffca00", sw=5)
                + rect(74, 8, 22, 54, 8, fill="#ffea00", sw=4))
    if style == "beanie":
        return (path("M20 72 Q18 14 85 12 Q152 14 150 72 Z", fill=c2, sw=5) + rect(14, 56, 142, 22, 10, fill=dark(c2, 0.15), sw=5)
                + circle(85, 10, 12, fill=WHITE, sw=4))
    if style in ("sunhat", "straw"):
        c = "#f5d76e" if style == "straw" else c2
        return (ellipse(85, 66, 84, 13, fill=c, sw=5) + path("M36 64 Q36 10 85 10 Q134 10 134 64 Z", fill=c, sw=5)
                + rect(38, 46, 94, 14, 4, fill="#e74c3c" if style == "straw" else "#48c9b0", sw=4))
    if style == "visor":
        return (path(fringe, fill=hair, sw=5) + rect(18, 44, 134, 18, 9, fill=WHITE, sw=5) + path("M100 58 Q150 56 166 72 H96 Z", fill="#5dade2", sw=5))
    if style == "beret":
        return ellipse(90, 44, 74, 26, fill="#922b21", sw=5) + rect(84, 10, 8, 14, 3, fill="#922b21", sw=4) + path(f"M20 74 {wavy(20, 150, 74, 4, 6)}", sw=5, stroke=hair)
    if style == "tophat":
        return (rect(4, 62, 162, 16, 8, fill="#17202a", sw=5) + rect(36, 2, 98, 64, 8, fill="#17202a", sw=5)
                + rect(36, 46, 98, 12, 0, fill="#c0392b", sw=4))
    if style == "scarf":     # a headscarf tied under a grey fringe
        return (path("M14 78 Q10 10 85 8 Q160 10 156 78 Q120 52 85 52 Q50 52 14 78 Z", fill="#e67e22", sw=5)
                + "".join(circle(x, y, 5, fill=WHITE) for x, y in ((50, 30), (85, 22), (120, 30), (68, 42), (104, 42))))
    return path(fringe, fill=hair, sw=5)


def body(kind, shirt, c2):
    torso = "M22 12 Q95 0 168 12 Q186 16 184 40 L176 200 Q176 208 166 208 H24 Q14 208 14 200 L6 40 Q4 16 22 12 Z"
    b = path(torso, fill=shirt, sw=6)
    if kind == 0:    # hoodie strings and a zip
        b += path("M80 14 V60 M110 14 V60", sw=4, stroke=c2) + circle(80, 62, 4, fill=c2) + circle(110, 62, 4, fill=c2)
    elif kind == 1:  # collar and tie
        b += poly([(70, 8), (95, 34), (120, 8)], fill=WHITE, sw=5) + poly([(95, 30), (84, 44), (90, 120), (95, 130), (100, 120), (106, 44)], fill=c2, sw=4)
    elif kind == 2:  # a cardigan: front edges and buttons
        b += path("M95 10 V206", sw=5) + "".join(circle(104, y, 5, fill=c2, sw=3) for y in (50, 90, 130, 170))
    elif kind == 3:  # a high-visibility vest
        b += path("M30 14 L52 206 M160 14 L138 206", sw=26, stroke=c2) + path("M14 110 H176", sw=18, stroke=WHITE, op=0.8)
    elif kind == 4:  # a flowered holiday shirt
        for x, y in ((40, 50), (110, 40), (150, 100), (70, 120), (120, 160), (40, 170)):
            b += poly(star_points(x, y, 14, 6, 5), fill=c2) + circle(x, y, 4, fill="#e67e22")
        b += poly([(70, 8), (95, 40), (120, 8)], fill=light(shirt, 0.3), sw=4)
    elif kind == 5:  # a suit with lapels and a bow tie
        b += poly([(72, 8), (95, 100), (118, 8)], fill=WHITE) + poly([(60, 10), (95, 110), (78, 14)], fill=dark(shirt, 0.2), sw=4) \
            + poly([(130, 10), (95, 110), (112, 14)], fill=dark(shirt, 0.2), sw=4) + poly([(76, 22), (95, 32), (114, 22), (114, 44), (95, 34), (76, 44)], fill=c2, sw=4)
    else:            # a leather jacket with studs
        b += path("M60 12 L90 80 V206 M130 12 L100 80", sw=5) + "".join(circle(x, y, 4, fill=c2, sw=2) for x, y in ((40, 30), (150, 30), (30, 60), (160, 60)))
    return b + path("M30 30 Q36 20 60 18", sw=6, stroke=WHITE, op=0.3)


def down_accessory(kind_acc, c2, shirt):
    if kind_acc == "pocket":
        return path("M50 10 H130 L140 50 H40 Z", fill=dark(shirt, 0.15), sw=5)
    if kind_acc == "belt":
        return rect(14, 28, 152, 18, 4, fill="#3e2723", sw=4) + rect(80, 24, 24, 26, 5, fill="#ffd54f", sw=4)
    if kind_acc == "apron":
        return (path("M34 2 H146 L156 66 H24 Z", fill=WHITE, sw=5) + path("M24 62 Q40 54 56 62 Q72 70 90 62 Q108 54 124 62 Q140 70 156 62", sw=4, stroke="#e57373")
                + rect(70, 20, 40, 26, 8, fill="#fce4ec", sw=4))
    if kind_acc == "tools":
        return (rect(12, 10, 156, 20, 6, fill="#8d6e63", sw=4) + rect(24, 26, 34, 36, 6, fill="#a1887f", sw=4) + rect(122, 26, 34, 36, 6, fill="#a1887f", sw=4)
                + path("M40 26 V6 M34 6 H46", sw=5) + rect(128, 2, 8, 28, 3, fill="#ffd600", sw=3))
    if kind_acc == "pack":
        return (rect(14, 20, 152, 12, 6, fill="#6d4c41", sw=4) + rect(96, 14, 70, 44, 14, fill="#f39c12", sw=5)
                + path("M104 30 H158", sw=3) + circle(30, 40, 14, fill="#5d6d7e", sw=4) + circle(30, 40, 6, fill="#aed6f1", sw=3))
    if kind_acc == "sash":
        return path("M14 6 L166 40 L166 60 L14 26 Z", fill=c2, sw=5) + path("M14 16 L166 50", sw=3, stroke=WHITE, op=0.5)
    return rect(12, 26, 156, 20, 4, fill="#212121", sw=4) + "".join(circle(x, 36, 4, fill="#cfd8dc", sw=2) for x in range(28, 160, 18))


def mouth(kind):
    if kind == "normal":
        return path("M14 10 Q30 22 46 10", sw=5)
    if kind == "happy":
        return path("M6 4 H54 Q52 26 30 26 Q8 26 6 4 Z", fill="#8e1b1b", sw=4) + path("M18 20 Q30 12 42 20 Q36 25 30 25 Q24 25 18 20 Z", fill="#ff8a80") + rect(12, 4, 36, 6, 2, fill=WHITE)
    if kind == "sad":
        return path("M14 22 Q30 8 46 22", sw=5)
    return rect(8, 6, 44, 18, 7, fill="#8e1b1b", sw=4) + rect(12, 9, 36, 5, 2, fill=WHITE) + rect(12, 16, 36, 5, 2, fill=WHITE)


def parts(look):
    kind, skin_i, hair, style, shirt, c2, pants, eye, acc = LOOKS[look]
    skin = SKINS[skin_i]
    sleeve = shirt if kind != 3 else "#5d6d7e"
    fore = sleeve if kind in LONG_SLEEVES else skin
    p = {
        "head": (150, 160, head(skin, hair, style)),
        "body": (190, 210, body(kind, shirt, c2)),
        "upperArm": (50, 100, rect(5, 3, 40, 94, 20, fill=sleeve, sw=5) + rect(13, 10, 7, 60, 3.5, fill=WHITE, op=0.25)),
        "lowerArm": (44, 90, rect(6, 3, 32, 84, 16, fill=fore, sw=5) + (rect(6, 64, 32, 14, 5, fill=dark(fore, 0.2), sw=4) if fore != skin else "")),
        "neck": (50, 40, rect(9, 0, 32, 38, 10, fill=skin, sw=5) + rect(11, 2, 28, 10, 5, fill=dark(skin, 0.12))),
        "fist1": (50, 50, circle(25, 25, 20, fill=skin, sw=5) + path("M12 20 Q25 14 38 20 M14 30 Q25 24 36 30", sw=3, stroke=dark(skin, 0.3))),
        "fist2": (50, 50, path("M10 44 L8 20 Q8 14 13 14 Q18 14 18 20 V8 Q18 3 23 3 Q28 3 28 8 V20 Q29 6 34 6 Q39 6 39 12 V26 Q41 20 45 22 Q48 24 46 32 L38 46 Z", fill=skin, sw=4)),
        "leg": (62, 150, rect(9, 0, 44, 124, 14, fill=pants, sw=5) + path("M31 10 V110", sw=3, stroke=dark(pants, 0.25))
                + path("M4 146 Q2 122 24 122 H42 Q60 124 58 146 Z", fill="#3e2723" if kind != 6 else "#b0bec5", sw=5)),
        "eyeOutlineNormal": (40, 40, circle(20, 20, 17.5, sw=4)),
        "eyeWhiteNormal": (36, 36, circle(18, 18, 16, fill=WHITE, sw=3)),
        "eyeOutlineMad": (40, 40, circle(20, 20, 17.5, sw=4)),
        "eyeWhiteMad": (36, 36, path("M2 14 L34 6 Q36 12 34 22 Q30 34 18 34 Q4 34 2 20 Z", fill="#fff3f0", sw=3)),
        "eyeLidOpen": (40, 18, path("M3 22 A18 18 0 0 1 37 22", sw=4) + path("M8 9 L4 4 M32 9 L36 4", sw=3)),
        "eyeLidClosed": (40, 40, circle(20, 20, 19, fill=skin) + path("M4 20 Q20 32 36 20", sw=4) + path("M8 25 L4 30 M32 25 L36 30", sw=3)),
        "mouthSad": (60, 28, mouth("sad")),
        "mouthNormal": (60, 28, mouth("normal")),
        "mouthMad": (60, 28, mouth("mad")),
        "mouthHappy": (60, 28, mouth("happy")),
        "eyeBall": (16, 16, circle(8, 8, 7, fill=eye) + circle(8, 8, 4, fill="#111111") + circle(5.5, 5.5, 2, fill=WHITE)),
        "eyeBag": (40, 12, path("M6 3 Q20 12 34 3", sw=3, stroke=dark(skin, 0.35))),
        "eyeBrown": (44, 12, rect(3, 2, 38, 9, 4.5, fill=hair if hair not in ("#d7d7d7", "#eeeeee", "#bdbdbd") else "#9e9e9e", sw=2.5)),
        "nose": (30, 30, path("M15 4 Q8 18 8 22 Q8 27 15 27 Q22 27 22 22 Q22 18 15 4 Z", fill=dark(skin, 0.12), sw=3.5)),
        "whiteCircle": (200, 40, ellipse(100, 20, 96, 17, fill="#000000", op=0.28)),
        "downAccessory": (180, 70, down_accessory(acc, c2, shirt)),
        "upAccessory": (170, 80, up_accessory(hair, style, c2)),
    }
    return p


def write_all():
    for look in range(len(LOOKS)):
        for name, (w, h, body_svg) in parts(look).items():
            svg(f"burger_look{look:02d}_{name}", w, h, body_svg)
