#!/usr/bin/env python3
"""Records the real game's mixed sound while a QA script drives it.

The window game runs under Xvfb with SDL's disk audio driver, which writes
every buffer the game mixes to a raw file (44.1 kHz, stereo, signed 16-bit,
the format the game opens its device in) at the pace a sound card would take
it. While it runs, this watches the file grow and times the game's debug log
lines (--verbose) and the script's screenshots, and writes, next to the raw
file, a JSON list of those events placed at the sample frame they fall on:
scripts/mix_report.py reads both.

  scripts/record_mix.py GAME LEVEL SCRIPT OUT.raw [--marker NAME=PNG ...]

A marker is a screenshot the script takes just before an action (the pause,
the resume): the moment its file appears is the moment of the action.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

FRAME_BYTES = 4  # stereo, 16-bit


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    game, level, script, out = argv[1], argv[2], argv[3], argv[4]
    markers = {}
    rest = argv[5:]
    while rest:
        if rest[0] != "--marker" or len(rest) < 2 or "=" not in rest[1]:
            print("expected --marker NAME=PNG, found " + repr(rest[0]), file=sys.stderr)
            return 2
        name, png = rest[1].split("=", 1)
        markers[name] = png
        rest = rest[2:]
    for png in markers.values():
        if os.path.exists(png):
            os.remove(png)
    if os.path.exists(out):
        os.remove(out)
    save = tempfile.mkdtemp(prefix="record_mix_")
    env = dict(os.environ)
    env.update({"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": out, "LIBGL_ALWAYS_SOFTWARE": "1",
                "ASAN_OPTIONS": "detect_leaks=0"})
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", game, "--data-dir", save, "--level", str(level),
           "--size", "854x480", "--script", script, "--verbose"]
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                            errors="replace")
    lines = []  # (wall time, line)

    def read_log():
        for line in proc.stderr:
            lines.append((time.monotonic(), line.rstrip("\n")))

    reader = threading.Thread(target=read_log, daemon=True)
    reader.start()
    growth = []  # (wall time, frames written)
    seen = {}
    while proc.poll() is None:
        now = time.monotonic()
        try:
            size = os.path.getsize(out)
        except OSError:
            size = 0
        if not growth or growth[-1][1] != size // FRAME_BYTES:
            growth.append((now, size // FRAME_BYTES))
        for name, png in markers.items():
            if name not in seen and os.path.exists(png):
                seen[name] = now
        time.sleep(0.002)
    reader.join(timeout=5)
    shutil.rmtree(save, ignore_errors=True)

    def frame_at(t):
        # The frame the file had reached at wall time t: interpolated between
        # the polls around it (the file grows a buffer at a time).
        if not growth:
            return 0
        if t <= growth[0][0]:
            return growth[0][1]
        for (t0, f0), (t1, f1) in zip(growth, growth[1:]):
            if t0 <= t <= t1:
                return int(f0 + (f1 - f0) * (t - t0) / max(t1 - t0, 1e-9))
        return growth[-1][1]

    events = []
    for t, line in lines:
        if "measure: " in line:
            events.append({"event": line.split("measure: ", 1)[1], "frame": frame_at(t)})
    for name, t in seen.items():
        events.append({"event": name, "frame": frame_at(t)})
    events.sort(key=lambda e: e["frame"])
    with open(out + ".events.json", "w") as f:
        json.dump({"level": int(level), "exit": proc.returncode, "events": events}, f, indent=1)
    print("%s: %d frames, exit %d, %d events" % (out, growth[-1][1] if growth else 0, proc.returncode, len(events)))
    return 0 if proc.returncode == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
