#!/usr/bin/env python3
"""The burger game's pictures: the three worlds' scenery, the foods, the customers, and the play scene's
badges, pop-ups and buttons, all in the house style of svgkit. Names and pixel sizes are the ones the
scenes and templates use, so a file can be regenerated without touching a scene.

  tools/art/burger_art.py     rewrites assets/art/burger_*.svg
"""
import sys
from pathlib import Path

sys.dont_write_bytecode = True   # no __pycache__ beside the sources
sys.path.insert(0, str(Path(__file__).resolve().parent))
import burger_food as food          # noqa: E402
import burger_people as people      # noqa: E402
import burger_scenery as scenery    # noqa: E402
import burger_ui as ui              # noqa: E402
from svgkit import svg              # noqa: E402


def write_foods():
    for world, items in food.INGREDIENTS.items():
        for n, (_label, bfn, tfn, c, c2) in enumerate(items, 1):
            svg(f"burger_w{world}_ing{n}", 200, 48, food.board(bfn, c, c2))
            svg(f"burger_w{world}_ingtable{n}", 110, 110, food.table(tfn, c, c2))
        for n, (_label, sfn, c, c2) in enumerate(food.SIDES[world], 1):
            svg(f"burger_w{world}_side{n}", 110, 110, food.table(sfn, c, c2))


def main():
    write_foods()
    scenery.write_all()
    ui.write_all()
    people.write_all()


if __name__ == "__main__":
    main()
