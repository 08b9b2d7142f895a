#!/usr/bin/env python3
"""Times the program itself: a headless run to its first ticked frame (a script of one
short wait) against the bare start (--help), in alternating runs so that the machine's load
falls on both; and each activity's whole-game scenario run headless, the whole process
included, in game seconds (the trace's last "t") per wall second. Writes medians as JSON
for bench_report.py.
Usage: bench_startup.py PROGRAM SCENARIO_FOLDER RUNS OUT.json"""

import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def timed(args):
    start = time.perf_counter()
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000.0


# Each activity's whole game, as the scenario tests play it.
WHOLE_GAMES = ["falling_rocks_whole_game", "velocy_run_series", "ancient_painter_session", "museum_visit"]


def run_scenario(program, script, data):
    start = time.perf_counter()
    done = subprocess.run([program, "--headless", "--script", script, "--data", data], capture_output=True,
                          text=True, check=True)
    wall = time.perf_counter() - start
    times = re.findall(r'"t":([0-9.]+)', done.stdout)
    return float(times[-1]) if times else 0.0, wall


def main(program, scenarios, runs, out):
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "one_frame.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write("wait 0.02\n")
        bare, headless = [], []
        for i in range(runs):
            data = os.path.join(folder, f"data{i}")  # a fresh player each run
            bare.append(timed([program, "--help"]))
            headless.append(timed([program, "--headless", "--script", script, "--data", data]))
        games = []
        for name in WHOLE_GAMES:
            walls, game = [], 0.0
            for i in range(max(3, runs // 4)):
                game, wall = run_scenario(program, os.path.join(scenarios, name + ".script"),
                                          os.path.join(folder, f"{name}{i}"))
                walls.append(wall)
            games.append({"scenario": name, "game_s": game, "wall_ms": statistics.median(walls) * 1000.0})
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"runs": runs, "bare_ms": statistics.median(bare), "headless_ms": statistics.median(headless),
                   "runner": games}, f)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4])
