#!/usr/bin/env python3
"""The README's cafe screenshots, made by the game itself through its automation driver: the cafe
menu, the career map, a career level in play and the same level won. The level is chosen on the map
and played with drags as a player plays it (read each waiting customer's order, lay it on the plate,
cook the egg, brew the coffee, drag the plate and the drinks over), so the pictures show real play.

  tools/cafe/readme_shots.py [--velmo build/app/velmo] [--out docs] [--lang en|zh] [--seed N]
"""
import argparse
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCES = {1: "Source-Toast", 2: "Source-Cheese", 3: "Source-Lettuce", 4: "Source-Tomato", 5: "Source-Ham",
           6: "Source-Egg"}
DRINKS = {0: "Drink-Coffee", 1: "Drink-Juice", 2: "Drink-Soda"}  # the customers' side-request order


class Driver:
    def __init__(self, velmo, data, lang, seed):
        # First scene the cafe menu: the hub's start screen would lie over the cafe's screens.
        self.p = subprocess.Popen([velmo, "--drive", "--data-dir", data, "--lang", lang, "--seed", str(seed),
                                   "--scene", "Menu-cafe"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def __call__(self, cmd):
        self.p.stdin.write(cmd + "\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{cmd}: {answer}")
        return answer

    def screen(self, path):
        r = self(f"screen {path}")
        return r["x"], r["y"]

    def field(self, path, member):
        return self(f"field {path} CustomerController.{member}")["value"]

    def drag(self, a, b, frames=12):
        self(f"pointer down {a[0]} {a[1]}")
        self("frames 2")
        for i in range(1, frames + 1):
            t = i / frames
            self(f"pointer move {a[0] + (b[0] - a[0]) * t} {a[1] + (b[1] - a[1]) * t}")
            self("frames 1")
        self("frames 2")
        self("pointer up")
        self("frames 2")

    def close(self):
        self("quit")
        self.p.wait(timeout=20)


def item_in(d, holder):
    """The item lying on the grill or standing in the coffee maker, or None."""
    for child in d(f"get {holder}")["children"]:
        if child not in ("Light", "Smoke", "Pour"):
            return f"{holder}/{child}"
    return None


def lay(d, recipe):
    plate = d.screen("Plate")
    for step in recipe:
        if step == 6:  # the egg cooks on the grill first
            d.drag(d.screen(SOURCES[6]), d.screen("Grill"))
            d("advance 3.2")
            d.drag(d.screen(item_in(d, "Grill")), plate)
        else:
            d.drag(d.screen(SOURCES[step]), plate)
        d("advance 1.05")  # the source's rest


def give_drink(d, customer, kind):
    if kind == 0:  # coffee: a raw cup through the maker (unless one is waiting there)
        if not item_in(d, "CoffeeMaker"):
            d.drag(d.screen(DRINKS[0]), d.screen("CoffeeMaker"))
        d("advance 5.2")
        d.drag(d.screen(item_in(d, "CoffeeMaker")), d.screen(customer))
    else:
        d.drag(d.screen(DRINKS[kind]), d.screen(customer))
    d("advance 0.3")


def waiting(d):
    out = []
    for c in d("tag customer")["paths"]:
        if d.field(c, "isOnSeat") and not d.field(c, "isLeaving"):
            out.append(c)
    return out


def serve_one(d, customer):
    if not d.field(customer, "mainOrderIsFulfilled"):
        lay(d, d.field(customer, "productIngredientsIDs"))
        d.drag(d.screen("Plate"), d.screen(customer))
        d("advance 0.3")
    side = d.field(customer, "customerSideReq")
    if side >= 0 and not d.field(customer, "sideRequestIsFulfilled"):
        give_drink(d, customer, side)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--velmo", default=str(ROOT / "build/app/velmo"))
    ap.add_argument("--out", default=str(ROOT / "docs"))
    ap.add_argument("--lang", default="en")
    ap.add_argument("--seed", type=int, default=11)
    ap.add_argument("--level", type=int, default=3)
    a = ap.parse_args()
    out = Path(a.out)
    data = tempfile.mkdtemp(prefix="velmo-shots-")
    d = Driver(a.velmo, data, a.lang, a.seed)
    try:
        # A player some way into the career: two levels won (three stars and two), coins to spend.
        for key, value in (("PlayerMoney", 1240), ("userLevelAdvance", a.level - 1)):
            d(f"set-int {key} {value}")
        for level, seconds in ((1, 50), (2, 80)):
            d(f"set-float Level-{level} {seconds}")
        d("load Menu-cafe")
        d("advance 2")
        d(f"screenshot {out / 'cafe-menu.png'}")
        d("load LevelSelection-cafe")
        d("advance 1.2")
        d(f"screenshot {out / 'cafe-map.png'}")
        # The map's next level, tapped as a player taps it; its loading screen leads to the level.
        d(f"tap MasterHolder/Level{a.level}")
        d("advance 4")
        if d("scene")["scene"] != "Game-cafe":
            raise RuntimeError("the map's level button did not lead to the level")
        # The picture of play: two customers waiting, the first one's plate half laid, a coffee brewing.
        for _ in range(60):
            if len(waiting(d)) >= 2:
                break
            d("advance 0.5")
        first = waiting(d)[0]
        recipe = d.field(first, "productIngredientsIDs")
        if not d.field(first, "mainOrderIsFulfilled") and recipe:
            lay(d, recipe[:max(1, len(recipe) - 1)])
        d.drag(d.screen(DRINKS[0]), d.screen("CoffeeMaker"))
        d("advance 1")
        d(f"screenshot {out / 'cafe-play.png'}")
        d("advance 4.5")
        # Whatever is in the maker now is finished: a coffee lover gets it, else it goes back in.
        drinker = next((c for c in waiting(d) if d.field(c, "customerSideReq") == 0), None)
        if drinker and item_in(d, "CoffeeMaker"):
            d.drag(d.screen(item_in(d, "CoffeeMaker")), d.screen(drinker))
        if recipe and not d.field(first, "mainOrderIsFulfilled"):
            lay(d, recipe[max(1, len(recipe) - 1):])
            d.drag(d.screen("Plate"), d.screen(first))
        # Then on to the end, one customer after another.
        while not d("static MainGameController.gameIsFinished")["value"]:
            queue = waiting(d)
            if queue:
                serve_one(d, queue[0])
            else:
                d("advance 0.5")
        d("advance 1.5")
        d(f"screenshot {out / 'cafe-win.png'}")
        won = d("static MainGameController.totalMoneyMade")["value"] >= d("static MainGameController.requiredBalance")["value"]
        print("won" if won else "lost", file=sys.stderr)
    finally:
        d.close()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
