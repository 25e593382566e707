#!/usr/bin/env python3
"""The cafe career's 24 levels: their definitions, the goals measured with the cafe bot, and the map
scene's level buttons written from them. BALANCE.md beside this file has the method and the figures.

  tools/cafe/balance.py --write            rewrites the level buttons of LevelSelection-cafe.scene
  tools/cafe/balance.py --measure [--runs N] [--velmo build/app/velmo]
                                           plays every level's definition with the bot at skills 0.8
                                           and 0.5 (the goal lifted), prints the money curves' figures
                                           and the goals they give; --write with it stores them
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCENE = ROOT / "assets/scenes/LevelSelection-cafe.scene"

# Products (1-based, the customers' catalogue): 1 cheese toast 60, 2 egg toast 70 (the egg cooks),
# 3 salad 50, 4 ham sandwich 100, 5 garden sandwich 130, 6 club sandwich 180 (six layers, an egg).
# level: (products, seconds, prize, candies allowed)
LEVELS = {
    1: ([1, 3], 120, 100, True), 2: ([1, 3], 120, 100, True), 3: ([1, 2, 3], 150, 120, True),
    4: ([1, 3], 150, 120, True), 5: ([1, 2, 3], 180, 140, True), 6: ([1, 2, 3, 4], 180, 150, True),
    7: ([1, 2, 3, 4], 180, 160, True), 8: ([1, 2, 3, 4], 210, 180, True),
    9: ([2, 3, 4], 210, 200, True), 10: ([1, 2, 4, 5], 210, 200, True), 11: ([1, 2, 3, 4, 5], 240, 220, True),
    12: ([1, 2, 4, 5], 240, 220, True), 13: ([2, 3, 4, 5], 240, 240, True), 14: ([2, 4, 5], 240, 240, True),
    15: ([1, 2, 3, 4, 5, 6], 270, 260, True), 16: ([3, 4, 5], 270, 280, True),
    17: ([2, 4, 5], 270, 300, False), 18: ([2, 4, 5, 6], 270, 300, True), 19: ([1, 4, 5, 6], 300, 320, True),
    20: ([2, 4, 5, 6], 300, 340, False), 21: ([2, 4, 5, 6], 300, 360, True), 22: ([4, 5, 6], 300, 380, False),
    23: ([4, 5, 6], 300, 400, False), 24: ([5, 6], 300, 500, False),
}
# Goals as measured (see BALANCE.md); --measure --write replaces them.
GOALS = {1: 550, 2: 580, 3: 800, 4: 770, 5: 1030, 6: 1140, 7: 1140, 8: 1400, 9: 1470, 10: 1670, 11: 1820,
         12: 2020, 13: 1980, 14: 2200, 15: 2400, 16: 2370, 17: 2560, 18: 2870, 19: 3220, 20: 3330, 21: 3350,
         22: 3720, 23: 3680, 24: 4150}

PAGE_X = 20.0  # one page of the holder, world units (CareerMapManager.transitionAmount)
COLS = [-5.4, -1.8, 1.8, 5.4]
ROWS = [1.5, -2.1]


def button(n, goal):
    products, seconds, prize, candy = LEVELS[n]
    page, k = divmod(n - 1, 8)
    x = page * PAGE_X + COLS[k % 4]
    y = ROWS[k // 4]
    fields = {"CareerLevelSetup.levelID": n, "CareerLevelSetup.levelPrize": prize,
              "CareerLevelSetup.careerGoalBallance": goal, "CareerLevelSetup.careerAvailableTime": seconds,
              "CareerLevelSetup.canUseCandy": candy, "CareerLevelSetup.availableProducts": products}
    return ('        { "template": "Cafe/Menu/LevelButton", "name": "Level%d", "position": [%s, %s, 0],\n'
            '          "overrides": { "": %s } }' % (n, fmt(x), fmt(y), json.dumps(fields, ensure_ascii=False)))


def fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".") if v != int(v) else str(int(v))


def write(goals):
    text = SCENE.read_text(encoding="utf-8")
    body = ",\n".join(button(n, goals[n]) for n in sorted(LEVELS))
    icons = ", ".join(f'"MasterHolder/Level{n}/AdIcon"' for n in sorted(LEVELS))
    text, k1 = re.subn(r"(// levels: written by tools/cafe/balance\.py\n).*?(\s*// end of levels)",
                       lambda m: m.group(1) + body + m.group(2), text, flags=re.S)
    text, k2 = re.subn(r'"Adicons": \[[^\]]*\]', '"Adicons": [ ' + icons + ' ]', text)
    if k1 != 1 or k2 != 1:
        sys.exit(f"{SCENE}: the level markers or the Adicons list are missing")
    SCENE.write_text(text, encoding="utf-8")


# ---- measuring ------------------------------------------------------------------------------------

def trace(velmo, level, skill, runs, seed):
    """Money at each whole second of `runs` plays of the level, the goal lifted: a list of lists."""
    with tempfile.TemporaryDirectory() as d:
        out = subprocess.run([velmo, "--autoplay", str(runs), "--game", "cafe", "--trace-level", str(level),
                              "--skill", str(skill), "--seed", str(seed), "--data-dir", d],
                             capture_output=True, text=True, check=True).stdout
    return [[int(v) for v in line.split(":", 1)[1].split()] for line in out.splitlines() if line.startswith("trace")]


def pct(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, max(0, int(p / 100 * len(v))))]


def at(curve, t):
    return curve[min(t, len(curve) - 1)]


def measure(velmo, runs):
    jobs = {}
    with ThreadPoolExecutor(max_workers=int(os.environ.get("JOBS", "4"))) as ex:
        for n in LEVELS:
            for skill in (0.8, 0.5):
                jobs[n, skill] = ex.submit(trace, velmo, n, skill, runs, 1000 * n + int(skill * 10))
    rows, goals = [], {}
    for n in sorted(LEVELS):
        steady, sloppy = jobs[n, 0.8].result(), jobs[n, 0.5].result()
        T = LEVELS[n][1]
        # 2 stars: the goal reached with more than 30 s left, at t <= T - 31 (whole seconds).
        # The share of steady plays that earn 2 stars or more falls from 9 in 10 (level 1) to 6 in 10
        # (level 24): the difficulty rises; nearly every steady play still wins.
        s2 = pct([at(c, T - 31) for c in steady], 10 + 30 * (n - 1) / 23)
        s1 = pct([at(c, T - 1) for c in steady], 3)
        cap = min(s2, s1)
        if n <= 8:
            cap = min(cap, pct([at(c, T - 1) for c in sloppy], 10))  # the sloppy player wins 9 in 10
        goal = cap // 10 * 10
        goals[n] = goal
        def share(curves, t):
            return sum(at(c, t) >= goal for c in curves) / len(curves)
        rows.append((n, LEVELS[n][0], T, goal,
                     pct([at(c, T - 1) for c in steady], 50), pct([at(c, T - 1) for c in sloppy], 50),
                     share(steady, T - 61), share(steady, T - 31), share(steady, T - 1),
                     share(sloppy, T - 31), share(sloppy, T - 1)))
    return goals, rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--write", action="store_true")
    ap.add_argument("--measure", action="store_true")
    ap.add_argument("--runs", type=int, default=40)
    ap.add_argument("--velmo", default=str(ROOT / "build/app/velmo"))
    a = ap.parse_args()
    goals = GOALS
    if a.measure:
        write(goals)  # the bot reads the definitions from the scene
        goals, rows = measure(a.velmo, a.runs)
        print("| level | products | seconds | goal | steady money at the end (median) | sloppy (median) "
              "| steady 3 stars | steady >= 2 stars | steady wins | sloppy >= 2 stars | sloppy wins |")
        print("|---|---|---|---|---|---|---|---|---|---|---|")
        for n, prods, T, goal, sm, lm, s3, s2, s1, l2, l1 in rows:
            print(f"| {n} | {prods} | {T} | {goal} | {sm} | {lm} | {s3:.0%} | {s2:.0%} | {s1:.0%} | {l2:.0%} | {l1:.0%} |")
        print("GOALS = " + repr(goals))
    if a.write:
        write(goals)


if __name__ == "__main__":
    main()
