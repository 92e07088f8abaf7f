#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs every side-by-side benchmark of a Release build and prints one table: each figure of the
game beside its baseline measured in the same run, their ratio, and the goal.

    python3 bench/run_all.py [--build build/rel] [--cores 0,1] [--quick]

--cores pins every program to those cores (taskset); --quick runs fewer frames and rounds. Windowed
rows need a display: without one the script starts Xvfb through xvfb-run. Timings on a machine
shared with other work are noisy: run it twice, or pin it, before reading much into a few percent.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys


def run(cmd, cores, display=False, env=None):
    if cores:
        cmd = ["taskset", "-c", cores] + cmd
    if display and not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        if not shutil.which("xvfb-run"):
            return None
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24"] + cmd
    done = subprocess.run(cmd, capture_output=True, text=True, env=env)
    if done.returncode != 0:
        sys.stderr.write(f"{' '.join(cmd)} failed ({done.returncode}):\n{done.stdout}\n{done.stderr}\n")
        return None
    return done.stdout


def gbench(build, program, filt, cores, extra=()):
    out = run([os.path.join(build, "bench", program), f"--benchmark_filter={filt}",
               "--benchmark_format=json", *extra], cores)
    if out is None:
        return {}
    return {b["name"]: b for b in json.loads(out)["benchmarks"]}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build/rel")
    ap.add_argument("--cores", default="")
    ap.add_argument("--quick", action="store_true")
    args = ap.parse_args()
    rows = []  # (what, figure, baseline, ratio, goal)

    def ratio_row(what, figure, baseline, unit, goal, fmt="{:.1f}"):
        r = figure / baseline if baseline else 0
        rows.append((what, (fmt + " {}").format(figure, unit), (fmt + " {}").format(baseline, unit),
                     f"{r:.2f}x", goal))

    # Headless frame of a driving level beside a bare Bullet step of the same world.
    driving = gbench(args.build, "headless_frame", "drivingFrameVsBullet", args.cores)
    for name, b in sorted(driving.items()):
        level = name.split("level:")[-1].split("/")[0]
        ratio_row(f"headless frame, driving level {level} / bare stepSimulation", b["frame_us"], b["bullet_us"],
                  "us", "<= 1.2x")
        rows.append((f"  allocations per frame, level {level} (bare step)", f"{b['allocs']:.1f}",
                     f"{b['bullet_allocs']:.1f}", "", b.get("label", "")[:60]))

    # Rendered frames at the window's true resolution beside a bare lit, textured pass.
    frames = "120" if args.quick else "300"
    out = run([os.path.join(args.build, "bench", "render_frame"), frames], args.cores, display=True)
    for line in (out or "").splitlines():
        m = re.match(r"\s*(.+?) at (\d+x\d+) scale ([\d.]+) +median ([\d.]+) p99 ([\d.]+) ms +"
                     r"bare median ([\d.]+) p99 ([\d.]+) ms", line)
        if m:
            what, size, scale, med, p99, bmed, bp99 = m.groups()
            rows.append((f"rendered frame, {what}, {size} (scene at {scale})", f"{med} / {p99} ms",
                         f"{bmed} / {bp99} ms", f"{float(p99) / float(bp99):.2f}x" if float(bp99) else "",
                         "p99 <= 16.7 ms"))

    # Start-up and peak memory beside a bare SDL2 + GL window.
    out = run([os.path.join(args.build, "bench", "startup_memory"), "3" if args.quick else "5"], args.cores,
              display=True)
    for line in (out or "").splitlines():
        m = re.match(r"(start to first presented frame.*?|peak memory.*?)\s{2,}([\d.]+ \S+)\s+([\d.]+ \S+)\s+([\d.]+x)",
                     line)
        if m:
            goal = "<= 2x" if m.group(1).startswith("start") else "<= 1.5x"
            rows.append((m.group(1), m.group(2), m.group(3), m.group(4), goal))

    # The store: syncs and latency of a durable write beside the old rollback journal.
    store = gbench(args.build, "store_write", ".", args.cores)
    old, new = store.get("BM_RollbackJournalExtra/iterations:300"), store.get("BM_StoreSetInt/iterations:300")
    if old and new:
        rows.append(("fsyncs per durable unlock write", f"{new['fsyncs']:.2f}", f"{old['fsyncs']:.2f} (journal)",
                     f"{new['fsyncs'] / old['fsyncs']:.2f}x" if old["fsyncs"] else "", "<= 2, still durable"))
        rows.append(("  unlock write p50 / p99", f"{new['p50_us']:.0f} / {new['p99_us']:.0f} us",
                     f"{old['p50_us']:.0f} / {old['p99_us']:.0f} us", "", ""))

    widths = [max(len(str(r[i])) for r in rows + [("what", "game", "baseline", "ratio", "goal")]) for i in range(5)]
    header = ("what", "game", "baseline", "ratio", "goal")
    print("  ".join(h.ljust(w) for h, w in zip(header, widths)))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)))
    cores = args.cores or f"all {os.cpu_count()}"
    load = os.getloadavg()
    print(f"(cores: {cores}; load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} on {os.cpu_count()} cores)")
    return 0 if rows else 1


if __name__ == "__main__":
    sys.exit(main())
