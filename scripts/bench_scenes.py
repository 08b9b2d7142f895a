#!/usr/bin/env python3
"""Times the game's own scenes as a player sees them: each script of bench/scenes brings
the real game to a scene at its busiest, then the program draws N more frames in its
window (--benchmark-frames) and prints their mean and 99th percentile, the game's own work
in them, and the draw calls, triangles and uploads per frame. Mesa's software rasteriser
on LP_NUM_THREADS threads (2 unless set); SDL's off-screen driver, so no display is
needed. The scenes run in turns (each scene once, then again), so the machine's load falls
on all of them; the median run of each is kept. Then the race is timed at each screen size
of SIZES. The baseline is the warning screen before the target is found (the table and
the printed card): what every frame costs before the game draws anything of its own.
Writes JSON for bench_report.py.
Usage: bench_scenes.py PROGRAM SCENE_FOLDER FRAMES ROUNDS OUT.json [--sizes]"""

import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

# Each scene: its script in bench/scenes and what the table calls it.
SCENES = [
    ("baseline", "the warning screen, nothing tracked"),
    ("menu", "menu"),
    ("falling_rocks", "Falling Rocks, rocks and shots in flight"),
    ("velocy_run_race", "VelocyRun race"),
    ("velocy_run_endless", "VelocyRun endless chase"),
    ("ancient_painter_turn", "Ancient Painter painting turn"),
    ("museum", "Museum, walking dinosaur"),
    ("museum_camera", "Museum camera mode, walking dinosaur"),
]
# Screen sizes for the cost against resolution (a phone's 1080x2400 held upright last).
SIZES = ["1280x720", "1920x1080", "2560x1440", "1080x2400"]
SIZED_SCENE = "velocy_run_race"

FRAME = re.compile(r"frame:\s+mean ([0-9.]+) ms\s+p99 ([0-9.]+) ms")
GAME = re.compile(r"game work:\s+mean ([0-9.]+) ms\s+p99 ([0-9.]+) ms")
DRAWN = re.compile(r"drawn:\s+([0-9.]+) draws\s+([0-9.]+) triangles\s+([0-9.]+) uploads \(([0-9.]+) KB")


def run_scene(program, script, frames, size, data):
    env = dict(os.environ, WOOLISAURS_OFFSCREEN="1", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    env.setdefault("LP_NUM_THREADS", "2")
    done = subprocess.run([program, "--script", script, "--benchmark-frames", str(frames), "--screen", size,
                           "--data", data], capture_output=True, text=True, env=env, check=False, timeout=600)
    frame, game, drawn = FRAME.search(done.stdout), GAME.search(done.stdout), DRAWN.search(done.stdout)
    if done.returncode != 0 or not frame:
        tail = (done.stderr or done.stdout).strip().splitlines()[-3:]
        if "cannot open a window" in done.stderr:
            raise NoWindow(" / ".join(tail))
        raise RuntimeError(f"{os.path.basename(script)} at {size}: exit {done.returncode}: {' / '.join(tail)}")
    result = {"mean_ms": float(frame[1]), "p99_ms": float(frame[2])}
    if game:
        result.update(game_ms=float(game[1]), game_p99_ms=float(game[2]))
    if drawn:
        result.update(draws=float(drawn[1]), triangles=float(drawn[2]), uploads=float(drawn[3]),
                      upload_kb=float(drawn[4]))
    return result


def median_run(runs):
    """The run whose mean is the median of the runs' means (its p99 and counts with it)."""
    ordered = sorted(runs, key=lambda r: r["mean_ms"])
    return dict(ordered[(len(ordered) - 1) // 2], runs=len(runs),
                mean_spread_ms=[ordered[0]["mean_ms"], ordered[-1]["mean_ms"]])


def main(program, folder, frames, rounds, out, sizes):
    results = {name: [] for name, _ in SCENES}
    sized = {size: [] for size in SIZES} if sizes else {}
    with tempfile.TemporaryDirectory() as tmp:
        count = 0
        for _ in range(rounds):
            for name, _ in SCENES:
                count += 1  # a fresh player each run: first-time tutorials always the same
                results[name].append(run_scene(program, os.path.join(folder, name + ".script"), frames,
                                               SIZES[0], os.path.join(tmp, f"d{count}")))
            for size in sized:
                count += 1
                sized[size].append(run_scene(program, os.path.join(folder, SIZED_SCENE + ".script"), frames,
                                             size, os.path.join(tmp, f"d{count}")))
    scenes = [dict(median_run(results[name]), scene=name, label=label) for name, label in SCENES]
    by_size = []
    for size, runs in sized.items():
        w, h = (int(v) for v in size.split("x"))
        by_size.append(dict(median_run(runs), size=size, megapixels=w * h / 1e6))
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"frames": frames, "rounds": rounds, "threads": os.environ.get("LP_NUM_THREADS", "2"),
                   "screen": SIZES[0], "scenes": scenes, "sized_scene": SIZED_SCENE, "sizes": by_size}, f, indent=1)
    for s in scenes:
        print(f"  {s['label']}: {s['mean_ms']:.2f} ms, p99 {s['p99_ms']:.2f} ms, {s.get('draws', 0):.0f} draws, "
              f"{s.get('triangles', 0) / 1000:.1f}k triangles, {s.get('uploads', 0):.1f} uploads")
    for s in by_size:
        print(f"  {SIZED_SCENE} at {s['size']}: {s['mean_ms']:.2f} ms, p99 {s['p99_ms']:.2f} ms")


class NoWindow(Exception):
    pass


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if a != "--sizes"]
    if len(args) != 5:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    try:
        main(args[0], args[1], int(args[2]), int(args[3]), args[4], "--sizes" in sys.argv[1:])
    except NoWindow as e:
        # Like the render benchmark without a GL context: reported as not measured, not a
        # failure of the suite.
        print(f"  skipped: {e}")
