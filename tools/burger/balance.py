#!/usr/bin/env python3
"""Level goals for the burger game, and the numbers behind them.

Models one career level of LEVEL_SECONDS on the level clock for two players:
  steady - every order right at TAP seconds a tap;
  sloppy - a wrong tap on every other order (the order restarts from the bottom).
Each order costs the 1 s pause after serving plus the next customer's walk-in before the first tap,
then one tap per item; the served customer's tip is tapped inside that pause. The order mix (burger
layers, side foods, customer kinds) follows the level tables the game uses; it is sampled with a fixed
seed so the table is reproducible.

The goal G of a level is the largest multiple of 5 with
  sloppy's 10th-percentile points >= G               (1 star: S >= G), and
  steady's 10th-percentile points >  G + G*30//100   (3 stars),
then the lowest of its band (levels with the same setup-table values), and never above a later level's.

  tools/burger/balance.py            prints the per-level table (markdown)
  tools/burger/balance.py --bands    prints one row per band of levels (the table of BALANCE.md)
  tools/burger/balance.py --write    also rewrites the goals in assets/resources/Levels/*.xml
"""
import random
import re
import statistics
import sys
from pathlib import Path

LEVEL_SECONDS = 90.0   # scene value of LevelTimer.counterTime
TAP = 0.35             # seconds per tap
PAUSE = 1.0            # served order -> next order
WALK_IN = 0.5          # next customer walks in and the player reads the order
PATIENCE = 12.0        # seconds a customer waits (13 with happy time; not assumed)
PATIENCE_DELAY = 0.7   # patience starts this long after the previous serve
RUNS = 400
TIPS = [2, 3, 5, 8, 12, 16, 22]   # maxTip per customer kind 0..6 (Characters.xml)
# The first levels are set for a first-time player, measured by the game's own bot at a newcomer's
# pace (`velmo --autoplay 3 --pace newcomer`, BALANCE.md), not by this model: they stay as given.
NEWCOMER_GOALS = {1: 80, 2: 90, 3: 95}


def band(level, table):
    for top, value in table:
        if level <= top:
            return value
    return table[-1][1]


def max_ingredients(level):
    return band(level, [(9, 5), (19, 6), (29, 7), (39, 8), (49, 9), (10**9, 10)])


def kinds(level):
    return band(level, [(4, 2), (14, 3), (24, 4), (34, 5), (44, 6), (10**9, 7)])


def side_foods(level):
    return band(level, [(5, 0), (45, 1), (49, 2), (53, 3), (10**9, 4)])


def orders(level, rng):
    """Endless stream of (items, tip) for a level, drawn like the game draws its orders."""
    first, last_burger, last_kind = True, -1, 99
    max_ing, max_side, n_kinds = max_ingredients(level), side_foods(level), kinds(level)
    while True:
        kind = rng.randint(0, n_kinds - 1)
        while kind == last_kind:
            kind = rng.randint(0, n_kinds - 1)
        last_kind = kind
        sides = rng.randint(0, max_side)
        if first:
            burger, sides, first = 1, 0, False
        elif sides == 0:
            burger = 1
        else:
            burger = rng.randint(0, 1)
        if burger == 0 and last_burger == 0:
            burger = 1
        last_burger = burger
        layers = rng.randint(3, max_ing) if burger else 0
        yield layers + sides, TIPS[kind]


def play(level, sloppy, rng):
    clock, points, served, tips = 0.0, 0, 0, 0
    for n, (items, tip) in enumerate(orders(level, rng)):
        taps = items
        if sloppy and n % 2 == 1:
            taps += rng.randint(1, items)  # the wrong tap comes after 0..items-1 right ones
        wait = (0.0 if n == 0 else WALK_IN) + taps * TAP
        if wait > PATIENCE - (0 if n == 0 else PAUSE - PATIENCE_DELAY):
            raise SystemExit(f"level {level}: an order of {items} items outlasts the patience")
        clock += wait
        if clock > LEVEL_SECONDS:
            break
        points += items + tip
        tips += tip
        served += 1
        clock += PAUSE
    return points, served, tips


def p10(values):
    return sorted(values)[len(values) // 10]


def goal_for(steady, sloppy):
    g = (p10(sloppy) // 5) * 5
    while g > 5 and not p10(steady) > g + g * 30 // 100:
        g -= 5
    return g


def stars(score, g):
    if score < g:
        return 0
    if score > g + g * 30 // 100:
        return 3
    if score > g + g * 10 // 100:
        return 2
    return 1


def print_bands(rows):
    """One row per run of levels with the same level parameters (the bands of the setup tables)."""
    bands = []
    for r in rows:
        key = (r["ing"], r["side"], r["kinds"], r["goal"])
        if bands and bands[-1][0] == key:
            bands[-1][1].append(r)
        else:
            bands.append((key, [r]))
    print("| levels | max layers | side foods | customer kinds | mean tip | orders served steady / sloppy "
          "| steady points mean (p10) | sloppy points mean (p10) | goal (1 star) | 2 stars above | 3 stars above "
          "| steady wins 3 stars | sloppy wins >= 1 star |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for (ing, side, kinds_, goal), rs in bands:
        lv = f"{rs[0]['level']}" if len(rs) == 1 else f"{rs[0]['level']}-{rs[-1]['level']}"
        rng = lambda k, f="{:.0f}": (f.format(min(x[k] for x in rs)) if len(rs) == 1 or
                                      f.format(min(x[k] for x in rs)) == f.format(max(x[k] for x in rs))
                                      else f.format(min(x[k] for x in rs)) + "-" + f.format(max(x[k] for x in rs)))
        tip = statistics.mean(TIPS[:kinds_])
        print(f"| {lv} | {ing} | {side} | {kinds_} | {tip:.1f} | {rng('orders', '{:.1f}')} / {rng('orders_sloppy', '{:.1f}')} "
              f"| {rng('steady')} ({rng('steady10')}) | {rng('sloppy')} ({rng('sloppy10')}) | {goal} "
              f"| {goal + goal * 10 // 100} | {goal + goal * 30 // 100} "
              f"| {min(x['three'] for x in rs):.0%} | {min(x['one'] for x in rs):.0%} |")


def main():
    rows = []
    for level in range(1, 61):
        rng = random.Random(1000 + level)
        steady = [play(level, False, rng) for _ in range(RUNS)]
        sloppy = [play(level, True, rng) for _ in range(RUNS)]
        sp, lp = [s[0] for s in steady], [s[0] for s in sloppy]
        g = goal_for(sp, lp)
        rows.append(dict(
            level=level, ing=max_ingredients(level), side=side_foods(level), kinds=kinds(level),
            orders=statistics.mean(s[1] for s in steady), orders_sloppy=statistics.mean(s[1] for s in sloppy),
            steady=statistics.mean(sp), steady10=p10(sp), sloppy=statistics.mean(lp), sloppy10=p10(lp),
            notips=statistics.mean(s[0] - s[2] for s in steady), goal=g,
            three_of=lambda g, sp=sp: sum(stars(v, g) == 3 for v in sp) / RUNS,
            one_of=lambda g, lp=lp: sum(stars(v, g) >= 1 for v in lp) / RUNS))
    # One goal per band of the setup tables (its hardest level's), so noise does not step it.
    band_goal = {}
    for r in rows:
        key = (r["ing"], r["side"], r["kinds"])
        band_goal[key] = min(band_goal.get(key, r["goal"]), r["goal"])
    for r in rows:
        r["goal"] = band_goal[(r["ing"], r["side"], r["kinds"])]
    # A later level never asks for less than an earlier one: lower the earlier goal (still reachable).
    for i in range(len(rows) - 2, -1, -1):
        if rows[i]["goal"] > rows[i + 1]["goal"]:
            rows[i]["goal"] = rows[i + 1]["goal"]
    for r in rows:
        r["goal"] = NEWCOMER_GOALS.get(r["level"], r["goal"])
    for r in rows:
        r["three"] = r["three_of"](r["goal"])
        r["one"] = r["one_of"](r["goal"])
    if "--write" in sys.argv:
        root = Path(__file__).resolve().parents[2] / "assets/resources/Levels"
        for name in ("Levels.xml", "LevelsCH.xml"):
            path = root / name
            text = path.read_text(encoding="utf-8")
            for r in rows:
                text = re.sub(rf'(<level number="{r["level"]}">\s*<goal>)\d+(</goal>)',
                              rf'\g<1>{r["goal"]}\g<2>', text)
            path.write_text(text, encoding="utf-8")

    if "--bands" in sys.argv:
        print_bands(rows)
        return
    print("| level | max layers | side foods | kinds | orders (steady/sloppy) | steady points mean (p10) "
          "| sloppy points mean (p10) | steady without tips | goal | 3-star line | steady 3 stars | sloppy >= 1 star |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        print(f"| {r['level']} | {r['ing']} | {r['side']} | {r['kinds']} | {r['orders']:.1f} / {r['orders_sloppy']:.1f} "
              f"| {r['steady']:.0f} ({r['steady10']}) | {r['sloppy']:.0f} ({r['sloppy10']}) | {r['notips']:.0f} "
              f"| {r['goal']} | > {r['goal'] + r['goal'] * 30 // 100} | {r['three']:.0%} | {r['one']:.0%} |")


if __name__ == "__main__":
    main()
