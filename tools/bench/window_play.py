#!/usr/bin/env python3
"""Plays one playtest script in the game's window with the timing library loaded and prints
one line of figures: worst frame around a scene change, p99 and worst frame overall, peak RSS.

usage: window_play.py KIT GAME SCRIPT WIDTH HEIGHT
KIT is the folder build.sh of the measuring kit filled (present-shim.so); framestats.py is
read from the kit's source folder given in TC_PERF_SRC. Needs DISPLAY."""
import os, subprocess, sys, tempfile, time

kit, game, script, width, height = sys.argv[1:6]
game, script = os.path.abspath(game), os.path.abspath(script)
sys.path.insert(0, os.environ["TC_PERF_SRC"])
import framestats  # noqa: E402  (the kit's own reader of present logs)

work = tempfile.mkdtemp(prefix="tc-window-")
log, events = os.path.join(work, "presents.log"), os.path.join(work, "events.txt")
t0 = time.monotonic_ns()
env = dict(os.environ, LD_PRELOAD=os.path.join(kit, "present-shim.so"), SHIM_EXIT_AFTER="0",
           SHIM_LOG=log, SHIM_EVENTS=events, SHIM_T0_NS=str(t0), SHIM_W=width, SHIM_H=height)
# Line-buffered, so each "scene" line is stamped when the step that loaded it ran.
p = subprocess.Popen(["stdbuf", "-oL", game, "--play", script, "--data-dir", work], env=env,
                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, cwd=work)
changes = []
for line in p.stdout:
    if line.strip().startswith("| scene "):
        changes.append((time.monotonic_ns() - t0) / 1e6)
rc = p.wait()
rows = framestats.load(log)
iv = [(rows[i]["e"], rows[i]["e"] - rows[i - 1]["e"]) for i in range(1, len(rows))]
# The frames from just before a change is stamped to half a second after it.
near = [d for t, d in iv for c in changes if c - 300 <= t <= c + 500]
stats = framestats.stats(rows, 1)
peak = 0.0
for line in open(events):
    if line.startswith("VmHWM:"):
        peak = int(line.split()[1]) / 1024.0
name = os.path.basename(script)
print(f"{name:22s} rc {rc}  scene changes {len(changes):2d}  worst at a change "
      f"{max(near, default=0):6.1f} ms  p99 {stats['interval'][1]:5.1f} ms  "
      f"worst {stats['interval'][2]:6.1f} ms  peak {peak:6.1f} MiB")
sys.exit(rc)
