#!/usr/bin/env python3
"""Times the program itself: a headless run to its first ticked frame (a script of one
short wait) and the window to its first drawn frame (started as a player starts it, under
Xvfb with two llvmpipe threads; the program says when the frame is drawn), and a window run
of the one-frame script from start to end, against the bare start
(--help), in alternating runs so that the machine's load falls on all of them; and each
activity's whole-game scenario run headless, the whole process included, in game seconds
(the trace's last "t") per wall second. With a BASELINE program (another build), every
figure is measured for it too, in the same alternation. Writes medians as JSON for
bench_report.py.
Usage: bench_startup.py PROGRAM SCENARIO_FOLDER RUNS OUT.json [BASELINE]"""

import json
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def timed(args, env=None):
    start = time.perf_counter()
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    wall = (time.perf_counter() - start) * 1000.0
    if done.returncode != 0:
        sys.exit(f"bench_startup: {' '.join(args)} ended with status {done.returncode}: "
                 f"{done.stderr.decode(errors='replace')[-500:]}")
    return wall


FIRST_FRAME = b"woolisaurs: first frame drawn"


def first_frame(args, env, wait_s=10.0):
    """Milliseconds from starting the program to its line saying the first frame is drawn;
    None when it does not say so within wait_s (a build from before the line, no window).
    The program is then ended: it would play on."""
    start = time.perf_counter()
    child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    at, pending = None, b""
    while at is None and time.perf_counter() - start < wait_s:
        ready, _, _ = select.select([child.stderr], [], [], 0.5)
        if not ready:
            continue
        chunk = os.read(child.stderr.fileno(), 65536)
        if not chunk:
            break  # it ended without a frame
        pending += chunk
        if FIRST_FRAME in pending:
            at = (time.perf_counter() - start) * 1000.0
    child.kill()
    child.wait()
    child.stderr.close()
    return at


class Display:
    """The X display the window runs on: $DISPLAY, or an Xvfb of its own for as long as
    this lasts; None without either."""

    def __init__(self):
        self.server = None
        self.name = os.environ.get("DISPLAY")
        if self.name or not shutil.which("Xvfb"):
            return
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24", "-nolisten",
                                        "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        self.name = ":" + number if number else None

    def close(self):
        if self.server:
            self.server.terminate()
            self.server.wait()


# Each activity's whole game, as the scenario tests play it.
WHOLE_GAMES = ["falling_rocks_whole_game", "velocy_run_series", "ancient_painter_session", "museum_visit"]


def run_scenario(program, script, data):
    start = time.perf_counter()
    done = subprocess.run([program, "--headless", "--script", script, "--data", data], capture_output=True,
                          text=True, check=True)
    wall = time.perf_counter() - start
    times = re.findall(r'"t":([0-9.]+)', done.stdout)
    return float(times[-1]) if times else 0.0, wall


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def main(program, scenarios, runs, out, baseline=None):
    programs = {"program": program}
    if baseline:
        programs["baseline"] = baseline
    display = Display()
    window_env = dict(os.environ, SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="2", WOOLISAURS_REPORT_FIRST_FRAME="1")
    # A real window on the display: not the off-screen driver bench.sh sets for the others.
    for name in ("SDL_VIDEODRIVER", "WOOLISAURS_OFFSCREEN"):
        window_env.pop(name, None)
    if display.name:
        window_env["DISPLAY"] = display.name
    figures = {key: {"bare": [], "headless": [], "window": [], "window_process": [], "runner": {}} for key in programs}
    try:
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "one_frame.script")
            with open(script, "w", encoding="utf-8") as f:
                f.write("wait 0.02\n")
            for i in range(runs):
                for key, path in programs.items():
                    data = os.path.join(folder, f"{key}{i}")  # a fresh player each run
                    fig = figures[key]
                    fig["bare"].append(timed([path, "--help"]))
                    fig["headless"].append(timed([path, "--headless", "--script", script, "--data", data + "h"]))
                    if display.name:
                        # As a player starts it (no script, so no frame is read back).
                        fig["window"].append(first_frame([path, "--data", data + "w"], window_env))
                        # A window run of one scripted frame, start to end: any build can.
                        fig["window_process"].append(
                            timed([path, "--script", script, "--data", data + "s"], window_env))
            for name in WHOLE_GAMES:
                for i in range(max(3, runs // 4)):
                    for key, path in programs.items():
                        game, wall = run_scenario(path, os.path.join(scenarios, name + ".script"),
                                                  os.path.join(folder, f"{key}{name}{i}"))
                        entry = figures[key]["runner"].setdefault(name, {"game_s": game, "walls": []})
                        entry["walls"].append(wall)
    finally:
        display.close()

    def summary(fig):
        return {"bare_ms": median(fig["bare"]), "headless_ms": median(fig["headless"]),
                "window_ms": median(fig["window"]), "window_process_ms": median(fig["window_process"]),
                "runner": [{"scenario": name, "game_s": e["game_s"], "wall_ms": median(e["walls"]) * 1000.0}
                           for name, e in fig["runner"].items()]}

    result = {"runs": runs, **summary(figures["program"])}
    if baseline:
        result["baseline"] = summary(figures["baseline"])
    with open(out, "w", encoding="utf-8") as f:
        json.dump(result, f)


if __name__ == "__main__":
    if len(sys.argv) not in (5, 6):
        print(__doc__.splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5] if len(sys.argv) == 6 else None)
