#!/usr/bin/env python3
"""Times the program's start-up: a headless run to its first ticked frame (a script of one
short wait) against the bare start (--help), in alternating runs so that the machine's load
falls on both. Writes the medians, in milliseconds, as JSON for bench_report.py.
Usage: bench_startup.py PROGRAM RUNS OUT.json"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def timed(args):
    start = time.perf_counter()
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000.0


def main(program, runs, out):
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "one_frame.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write("wait 0.02\n")
        bare, headless = [], []
        for i in range(runs):
            data = os.path.join(folder, f"data{i}")  # a fresh player each run
            bare.append(timed([program, "--help"]))
            headless.append(timed([program, "--headless", "--script", script, "--data", data]))
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"runs": runs, "bare_ms": statistics.median(bare), "headless_ms": statistics.median(headless)}, f)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3])
