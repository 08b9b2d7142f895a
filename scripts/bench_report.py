#!/usr/bin/env python3
"""Reads the benchmark suite's JSON output (one file per benchmark program, from
scripts/bench.sh) and prints one table: each budget, its figure, the baseline measured in
the same run, their ratio and the verdict. Exits 1 when a heap-allocation budget is missed;
times are reported only (the machine is shared, so they move from run to run)."""

import json
import os
import sys

FRAME_MS = 1000.0 / 60.0


class Results:
    def __init__(self, folder):
        self.runs = {}
        self.cpus = None
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".json"):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                data = json.load(f)
            self.cpus = self.cpus or data.get("context", {}).get("num_cpus")
            self.runs[name[:-5]] = data.get("benchmarks", [])

    def get(self, program, name):
        """The run of `program` named `name` (ignoring the suffixes Google Benchmark adds,
        like /iterations:3600 or /real_time), or None when it did not run or failed."""
        for b in self.runs.get(program, []):
            full = b.get("name", "")
            if (full == name or full.startswith(name + "/")) and not b.get("error_occurred"):
                return b
        return None


def ms(b):
    """A run's time per iteration in milliseconds."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


def fmt_ms(v):
    if v < 0.001:
        return f"{v * 1e6:.0f} ns"
    return f"{v * 1000:.1f} us" if v < 1 else f"{v:.2f} ms"


rows = []  # (budget, figure, baseline, ratio, verdict)
missed_allocs = []


def row(budget, figure, baseline="", ratio=None, ok=None, kind="time"):
    if ok is None:
        verdict = "info"
    elif ok:
        verdict = "pass"
    else:
        verdict = "MISS" if kind == "alloc" else "miss"
        if kind == "alloc":
            missed_allocs.append(budget)
    rows.append((budget, figure, baseline, "" if ratio is None else f"{ratio:.2f}x", verdict))


def missing(budget, kind="time"):
    row(budget, "not measured (benchmark failed or skipped)", ok=False if kind == "alloc" else None, kind=kind)


# A pool (the projectiles', the sequences' shared blocks) may still reach a new size in a
# frame that creates something: at most one allocation in this many such frames. An
# allocation made by every shot or tap is far above it.
POOL_GROWTH = 0.01


def alloc_row(budget, value, baseline="", event=False):
    """A steady frame must make no allocation. A frame that creates something (a projectile,
    a picture, a sequence) passes while its pools still grow now and then, and is marked
    "growth" when it did."""
    figure = f"{value:.4g} allocs/frame" if value else "0"
    if event and 0 < value <= POOL_GROWTH:
        row(budget, figure + " (pool growth)", baseline, ok=True, kind="alloc")
        rows[-1] = rows[-1][:4] + ("growth",)
    else:
        row(budget, figure, baseline, ok=value <= (POOL_GROWTH if event else 0), kind="alloc")


def scene_rows(folder):
    """The game's own scenes timed in its window (scripts/bench_scenes.py): each against
    the 60 fps budget, with the warning screen's frame of the same run as the baseline; the
    cost per megapixel; and the race against the screen size."""
    path = os.path.join(folder, "scenes.json")
    if not os.path.exists(path):
        missing("render: the game's scenes")
        return
    with open(path, encoding="utf-8") as f:
        sc = json.load(f)
    scenes = {s["scene"]: s for s in sc["scenes"]}
    base = scenes.get("baseline")
    base_text = f"warning screen: {base['mean_ms']:.1f} ms" if base else ""
    for s in sc["scenes"]:
        if s["scene"] == "baseline":
            continue
        figure = (f"{1000 / s['mean_ms']:.0f} fps ({s['mean_ms']:.1f} ms, p99 {s['p99_ms']:.1f}; "
                  f"{s.get('draws', 0):.0f} draws, {s.get('triangles', 0) / 1000:.1f}k tris, "
                  f"{s.get('uploads', 0):.0f} uploads)")
        row(f"render: {s['label']} {sc['screen']}, >= 60 fps, p99 <= 16.7 ms", figure, base_text,
            s["mean_ms"] / base["mean_ms"] if base else None, s["mean_ms"] <= FRAME_MS and s["p99_ms"] <= FRAME_MS)
    drawn = [s for s in sc["scenes"] if s["scene"] != "baseline"]
    if drawn:
        worst = max(drawn, key=lambda s: s["mean_ms"])
        w, h = (int(v) for v in sc["screen"].split("x"))
        per_mp = worst["mean_ms"] / (w * h / 1e6)
        row(f"render: the slowest scene per megapixel at {sc['screen']} <= 7.3 ms ({worst['label']})",
            f"{per_mp:.1f} ms/MP",
            "before: 14.6 ms/MP (an earlier run)", per_mp / 14.6, per_mp <= 7.3)
    sizes = sc.get("sizes", [])
    first = sizes[0] if sizes else None
    for s in sizes:
        row(f"render: {sc['sized_scene']} at {s['size']} ({s['megapixels']:.2f} MP, reported)",
            f"{s['mean_ms']:.1f} ms (p99 {s['p99_ms']:.1f}; {s['mean_ms'] / s['megapixels']:.1f} ms/MP)",
            f"{first['size']}: {first['mean_ms']:.1f} ms", s["mean_ms"] / first["mean_ms"], None)
    largest = max(sizes, key=lambda s: s["megapixels"]) if sizes else None
    if largest and largest is not first:
        # What each further megapixel costs, the frame's fixed share (game, UI, swap) left out.
        added = (largest["mean_ms"] - first["mean_ms"]) / (largest["megapixels"] - first["megapixels"])
        row(f"render: {sc['sized_scene']}, each megapixel beyond {first['size']} (reported)", f"{added:.1f} ms/MP",
            f"{first['size']}: {first['mean_ms'] / first['megapixels']:.1f} ms/MP",
            added / (first["mean_ms"] / first["megapixels"]), None)


def main(folder):
    r = Results(folder)

    # Engine over bare Bullet, the same bodies and steps.
    for parents, where in ((0, "at the root"), (3, "under three parents")):
        budget = f"physics: engine / bare Bullet {where} <= 1.05"
        b = r.get("engine_bench", f"BM_PhysicsFrameEngineOverBare/parents:{parents}")
        if not b:
            missing(budget)
            continue
        row(budget, f"{b['engine_us/frame']:.1f} us/frame", f"bare {b['bare_us/frame']:.1f} us/frame",
            b["ratio"], b["ratio"] <= 1.05)

    # Game frames at each activity's heaviest measured moment.
    game_frames = [
        ("Falling Rocks busy frame", "falling_rocks_bench", "BM_FallingRocksBusyFrame", None),
        ("VelocyRun race frame", "velocy_run_bench", "BM_VelocyRunRaceFrame", None),
        ("Ancient Painter stroke frame", "ancient_painter_bench", "BM_AncientPainterStrokeFrame",
         ("ancient_painter_bench", "BM_AncientPainterIdleFrame", "no finger")),
    ]
    for label, program, name, base in game_frames:
        b = r.get(program, name)
        if not b:
            missing(f"game frame: {label}")
            continue
        mean, p99 = b["mean/frame"] * FRAME_MS, b["p99/frame"] * FRAME_MS
        baseline, ratio = "", None
        if base:
            bb = r.get(base[0], base[1])
            if bb:
                baseline = f"{base[2]}: {fmt_ms(bb['mean/frame'] * FRAME_MS)}"
                ratio = mean / (bb["mean/frame"] * FRAME_MS)
        row(f"game frame: {label}, mean <= 0.1 ms", fmt_ms(mean), baseline, ratio, mean <= 0.1)
        row(f"game frame: {label}, p99 <= 0.2 ms", fmt_ms(p99), "", None, p99 <= 0.2)
    # How the Falling Rocks frame grows with the rocks in flight (no shots), against 10.
    few = r.get("falling_rocks_bench", "BM_FallingRocksFrameByRocksInFlight/10")
    for rocks in (10, 50, 200):
        b = r.get("falling_rocks_bench", f"BM_FallingRocksFrameByRocksInFlight/{rocks}")
        if not b:
            continue
        mean, p99 = b["mean/frame"] * FRAME_MS, b["p99/frame"] * FRAME_MS
        base = few["mean/frame"] * FRAME_MS if few else None
        row(f"game frame: Falling Rocks, {rocks} rocks in flight (reported)",
            f"{fmt_ms(mean)} (p99 {fmt_ms(p99)}; {b['rocks in flight']:.0f} flying)",
            f"10 rocks: {fmt_ms(base)}" if base else "", mean / base if base else None, None)
    exhibits = [b for b in r.runs.get("museum_exhibit_bench", [])
                if b.get("name", "").startswith("BM_AnimatedDinosaurFrame/") and not b.get("error_occurred")]
    still = r.get("museum_exhibit_bench", "BM_StillDinosaurFrame")
    if exhibits:
        worst = max(exhibits, key=ms)
        baseline = f"standing still: {fmt_ms(ms(still))}" if still else ""
        row("game frame: Museum animated dinosaur (slowest), mean <= 0.1 ms", fmt_ms(ms(worst)), baseline,
            ms(worst) / ms(still) if still else None, ms(worst) <= 0.1)
    else:
        missing("game frame: Museum animated dinosaur")

    # Heap allocations per frame.
    engine_paths = ["BM_EventRaise/1", "BM_EventRaise/10", "BM_ListenerReEnable", "BM_SceneFrameIdleComponents",
                    "BM_SequencesResumingEachFrame"]
    found = [r.get("engine_bench", n) for n in engine_paths]
    if all(found):
        alloc_row("allocs: engine core (events, listeners, idle scene, sequences)",
                  max(b["allocs/iter"] for b in found))
    else:
        missing("allocs: engine core", "alloc")
    bare = r.get("engine_bench", "BM_PhysicsFrameBareBullet")
    for parents in (0, 3):
        b = r.get("engine_bench", f"BM_PhysicsFrameEngine/parents:{parents}")
        if b:
            alloc_row(f"allocs: physics frame, bodies under {parents} parents", b["allocs/frame"],
                      f"bare Bullet: {bare['allocs/frame']:g}" if bare else "")
        else:
            missing(f"allocs: physics frame, {parents} parents", "alloc")
    b = r.get("falling_rocks_bench", "BM_FallingRocksBusyFrame")
    if b:
        alloc_row("allocs: Falling Rocks frame without a shot (mean)", b["allocs/other frame"],
                  f"most in one frame: {b['max allocs/other frame']:g}")
        alloc_row("allocs: Falling Rocks frame with a shot (projectile)", b["allocs/shot"], event=True)
    else:
        missing("allocs: Falling Rocks", "alloc")
    b = r.get("velocy_run_bench", "BM_VelocyRunRaceFrame")
    if b:
        alloc_row("allocs: VelocyRun race frame without a tap or path point", b["allocs/other frame"])
        alloc_row("allocs: VelocyRun race frame with a tap or a path point (sequences start)",
                  b["allocs/event frame"], event=True)
    else:
        missing("allocs: VelocyRun", "alloc")
    for label, name in (("no finger", "BM_AncientPainterIdleFrame"), ("painting a stroke", "BM_AncientPainterStrokeFrame")):
        b = r.get("ancient_painter_bench", name)
        if b:
            alloc_row(f"allocs: Ancient Painter frame, {label} (mean)", b["allocs/frame"],
                      f"most in one frame: {b['max allocs/frame']:g}")
        else:
            missing(f"allocs: Ancient Painter, {label}", "alloc")
    ex = [b for b in r.runs.get("museum_exhibit_bench", []) if not b.get("error_occurred")]
    if ex:
        alloc_row("allocs: Museum dinosaur frame (walking, still, switching clips; most)",
                  max(b["allocs/frame"] for b in ex))
    else:
        missing("allocs: Museum dinosaur", "alloc")

    # The screenshot of a 1080x2400 screen.
    # Args: from memory, into a new picture, bytes a pixel (4: the shutter's RGBA read-back).
    turn, copy = r.get("museum_bench", "BM_RotateScreen/1/1/4"), r.get("museum_bench", "BM_CopyScreen/1/1/4")
    if turn and copy:
        ratio = ms(turn) / ms(copy)
        row("screenshot: quarter turn within 2x of a memcpy", fmt_ms(ms(turn)), f"memcpy: {fmt_ms(ms(copy))}",
            ratio, ratio <= 2.0)
    else:
        missing("screenshot: quarter turn")
    for label, args in (("into a picture already made", "1/0/4"), ("RGB, 3 bytes a pixel as before", "1/1/3")):
        t, c = r.get("museum_bench", f"BM_RotateScreen/{args}"), r.get("museum_bench", f"BM_CopyScreen/{args}")
        if t and c:
            row(f"screenshot: quarter turn, {label} (reported)", fmt_ms(ms(t)), f"memcpy: {fmt_ms(ms(c))}",
                ms(t) / ms(c), None)
    pngs = [b for b in r.runs.get("museum_bench", []) if b.get("name", "").startswith("BM_EncodePng/")
            and not b.get("error_occurred")]
    shipped = next((b for b in pngs if b.get("shipped") == 1), None)
    default = next((b for b in pngs if b["name"].startswith("BM_EncodePng/-1")), None)
    if shipped:
        row("screenshot: PNG encode (reported)", f"{shipped['MP/s']:.1f} MP/s",
            f"zlib default: {default['MP/s']:.1f} MP/s" if default else "",
            shipped["MP/s"] / default["MP/s"] if default else None, None)
    saving = r.get("museum_bench", "BM_FramesWhileSaving/1/4")
    if saving:
        longest = saving["longest/frame"] * FRAME_MS
        row("screenshot: longest frame while saving < 16.7 ms", fmt_ms(longest),
            f"no picture: {fmt_ms(saving['idle longest/frame'] * FRAME_MS)}",
            saving["longest/frame"] / saving["idle longest/frame"] if saving["idle longest/frame"] else None,
            longest < FRAME_MS)
        before = r.get("museum_bench", "BM_FramesWhileSaving/1/3")
        if before:
            # The first picture of the process falls in the first run (the RGBA one): the
            # comparison leaves every run's first picture out.
            row("screenshot: longest frame after the first picture, RGB read-back as before (reported)",
                fmt_ms(before["later longest/frame"] * FRAME_MS),
                f"RGBA: {fmt_ms(saving['later longest/frame'] * FRAME_MS)}",
                before["later longest/frame"] / saving["later longest/frame"], None)
    else:
        missing("screenshot: frames while saving")

    # Rendering: the synthetic diorama at 1280x720 on two llvmpipe threads.
    knit, plain = r.get("render_bench", "BM_DesktopFrame/200/1"), r.get("render_bench", "BM_DesktopFrame/200/0")
    if knit:
        frame = ms(knit)
        figure = f"{1000 / frame:.0f} fps ({frame:.1f} ms; {knit['meshDraws']:.0f} draws, {knit['triangles'] / 1000:.1f}k tris)"
        row("render: 200-mesh diorama 1280x720, 2 threads, >= 60 fps", figure,
            f"knit off: {1000 / ms(plain):.0f} fps" if plain else "", frame / ms(plain) if plain else None,
            frame <= FRAME_MS)
        per_mp = frame / (1280 * 720 / 1e6)
        row("render: cost per megapixel <= 7.3 ms", f"{per_mp:.1f} ms/MP", "before: 14.6 ms/MP (earlier run)", per_mp / 14.6,
            per_mp <= 7.3)
    else:
        missing("render: diorama (no GL context?)")
    big = r.get("render_bench", "BM_DesktopFrame/1000/1")
    if big:
        row("render: 1000-mesh diorama (reported)", f"{1000 / ms(big):.0f} fps ({ms(big):.1f} ms)",
            f"200 meshes: {ms(knit):.1f} ms" if knit else "", ms(big) / ms(knit) if knit else None, None)

    scene_rows(folder)

    # Start-up: the headless program to its first ticked frame, against its bare start; the
    # window to its first drawn frame; each whole game headless. With a baseline build
    # measured in the same run (bench_startup.py's BASELINE), its figures stand beside.
    path = os.path.join(folder, "startup.json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            st = json.load(f)
        base = st.get("baseline")
        ratio = st["headless_ms"] / st["bare_ms"]
        row("start-up: headless to the first ticked frame <= 3x the bare start", f"{st['headless_ms']:.1f} ms",
            f"--help: {st['bare_ms']:.1f} ms (medians of {st['runs']})", ratio, ratio <= 3.0)
        if base:
            row("start-up: bare start (--help), against the baseline build", f"{st['bare_ms']:.1f} ms",
                f"baseline: {base['bare_ms']:.1f} ms", st["bare_ms"] / base["bare_ms"], None)
        if st.get("window_ms"):
            against = (f"baseline, whole run: {base['window_process_ms']:.0f} ms" if base and base.get("window_process_ms")
                       else f"bare start: {st['bare_ms']:.1f} ms")
            row("start-up: desktop to the first drawn frame < 100 ms (Xvfb, 2 llvmpipe threads)",
                f"{st['window_ms']:.1f} ms (whole run {st['window_process_ms']:.0f} ms)", against,
                st["window_process_ms"] / base["window_process_ms"] if base and base.get("window_process_ms")
                else st["window_ms"] / st["bare_ms"], st["window_ms"] < 100.0)
        else:
            missing("start-up: desktop first frame (no display, no Xvfb?)")
        base_games = {g["scenario"]: g for g in base.get("runner", [])} if base else {}
        for g in st.get("runner", []):
            speed = g["game_s"] / (g["wall_ms"] / 1000.0)
            b = base_games.get(g["scenario"])
            row(f"headless runner: {g['scenario']} >= 2000 game s per wall s", f"{speed:.0f}x "
                f"({g['game_s']:.0f} game s in {g['wall_ms']:.0f} ms)",
                f"baseline: {b['wall_ms']:.0f} ms" if b else f"bare start: {st['bare_ms']:.1f} ms",
                g["wall_ms"] / (b["wall_ms"] if b else st["bare_ms"]), speed >= 2000)
    else:
        missing("start-up")

    # The camera tracker at 640x480 on one core (no budget here; reported).
    follow, orb = r.get("ar_bench", "BM_FollowFrame"), r.get("ar_bench", "BM_OrbOnly")
    if follow:
        row("tracker: following the target, 640x480 (reported)", f"{follow['fps']:.0f} fps",
            f"ORB alone: {orb['fps']:.0f} fps" if orb else "", ms(follow) / ms(orb) if orb else None, None)

    headers = ("budget", "figure", "baseline (same run)", "ratio", "result")
    widths = [max(len(h), *(len(str(x[i])) for x in rows)) for i, h in enumerate(headers)]
    print()
    print(f"Benchmarks on {r.cpus or '?'} cores (rendering: LP_NUM_THREADS=2)")
    print("| " + " | ".join(h.ljust(w) for h, w in zip(headers, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for x in rows:
        print("| " + " | ".join(str(v).ljust(w) for v, w in zip(x, widths)) + " |")
    print()
    if missed_allocs:
        print("bench: heap-allocation budget missed:", "; ".join(missed_allocs), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: bench_report.py RESULTS_FOLDER", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
