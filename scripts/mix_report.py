#!/usr/bin/env python3
"""Measures a recording of the game's mixed sound (scripts/record_mix.py).

  scripts/mix_report.py OUT.raw [OUT.raw ...]

Each raw file is 44.1 kHz interleaved stereo signed 16-bit, with its events
beside it in OUT.raw.events.json: the pause and the resume (the script's
markers), the finish line, and every bank sound (1 coin, 2 diamond, 3 heart,
4 checkpoint or star, 5 the finish's own). It prints, per recording:

  pause_mix_dbfs      the whole mix behind the pause panel (the music plays on)
  pause_steady_dbfs   the part of it that holds still (a frozen engine's drone;
                      music moves): per bin, the least power over the window
  steady_from_150ms_dbfs, steady_from_300ms_dbfs
                      the same from 0.15 s and 0.3 s after the pause on: how
                      soon the engine fell silent once the clock stopped
  octave_music_over_engine_db
                      per octave 125 Hz..2 kHz: the music (heard behind the
                      pause with the steady part taken out) over the engine
                      (the mix while driving in the 4 s before it, less that
                      music; frames near a pickup left out), in dB; rough: the two stretches are different
                      bars of the track (null where the driving is no louder)
  pickups_peak_dbfs, pickups_full_scale
                      the loudest sample, and the full-scale samples, in the
                      200 ms after each pickup sound
  full_scale          full-scale samples in the whole recording
  after_finish_dbfs   the mix 2.3 s to 5.3 s past the line (the music has
                      stopped at 2 s), and the spread of its 100 ms levels:
                      the engine under the celebration
  finish_sting_db     the loudest 50 ms in the 1.5 s after the line over the
                      typical 50 ms in the 1.5 s before it (pickups left out)
  finish_sound_ms     when the finish's own sound started after the line
  quit_last_5ms_peak, quit_last_ms_peak, quit_last_sample
                      the loudest sample of the last 5 ms and of the last
                      1 ms before the output ends, and the last sample: a
                      fade ends near 0
  dc_lsb              the mean of each channel over the recording

Standard library only.
"""
import array
import cmath
import json
import math
import statistics
import sys

RATE = 44100
FULL = 32767


def load(path):
    data = array.array("h")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    left, right = data[0::2], data[1::2]
    mono = [(a + b) * 0.5 for a, b in zip(left, right)]
    with open(path + ".events.json") as f:
        events = json.load(f)
    return left, right, mono, events


_twiddles = {}


def fft(x):
    n = len(x)
    if n not in _twiddles:
        _twiddles[n] = [cmath.exp(-2j * math.pi * k / n) for k in range(n // 2)]
    w = _twiddles[n]
    a = list(x)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j ^= bit
        if i < j:
            a[i], a[j] = a[j], a[i]
    size = 2
    while size <= n:
        half, step = size // 2, n // size
        for start in range(0, n, size):
            for k in range(half):
                u = a[start + k]
                v = a[start + k + half] * w[k * step]
                a[start + k] = u + v
                a[start + k + half] = u - v
        size *= 2
    return a


_hann = {}


def spectrum(mono, at, n):
    """Power per bin (n/2 bins) of n samples from `at`, Hann windowed, scaled
    so a full-scale sine's bins add up to 1/2."""
    if n not in _hann:
        h = [0.5 - 0.5 * math.cos(2 * math.pi * i / n) for i in range(n)]
        _hann[n] = (h, sum(v * v for v in h))
    h, hp = _hann[n]
    seg = mono[at:at + n]
    if len(seg) < n:
        return [0.0] * (n // 2)
    a = fft([s / FULL * h[i] for i, s in enumerate(seg)])
    return [2.0 * abs(a[k]) ** 2 / (hp * n) for k in range(n // 2)]


def db(power):
    return 10 * math.log10(max(power, 1e-15))


def rms_dbfs(mono, a, b):
    seg = mono[max(a, 0):max(b, 0)]
    if not seg:
        return float("nan")
    return db(sum(s * s for s in seg) / len(seg) / (FULL * FULL) * 2.0)  # 0 dBFS: a full-scale sine


def frames(mono, a, b, n, hop):
    return [spectrum(mono, t, n) for t in range(a, b - n, hop)]


def octave_power(spec, n, centre):
    lo, hi = centre / math.sqrt(2), centre * math.sqrt(2)
    return sum(p for k, p in enumerate(spec) if lo <= k * RATE / n < hi)


def mean_spec(specs):
    return [sum(col) / len(specs) for col in zip(*specs)] if specs else []


def min_spec(specs):
    return [min(col) for col in zip(*specs)] if specs else []


def event_frames(events, name):
    return [e["frame"] for e in events["events"] if e["event"] == name]


def pickup_frames(events):
    return [f for e in ("bank sound 1", "bank sound 2", "bank sound 3") for f in event_frames(events, e)]


def measure(path):
    left, right, mono, events = load(path)
    n_all = len(mono)
    out = {"file": path, "level": events.get("level"), "seconds": round(n_all / RATE, 1)}
    pause = (event_frames(events, "pause") or [None])[0]
    resume = (event_frames(events, "resume") or [None])[0]
    finish = (event_frames(events, "finish line") or [None])[0]
    s = lambda sec: int(sec * RATE)

    if pause is not None and resume is not None:
        a, b = pause + s(0.5), resume - s(0.1)
        out["pause_mix_dbfs"] = round(rms_dbfs(mono, a, b), 1)
        n = 4096
        behind = frames(mono, a, b, n, 1024)
        steady = min_spec(behind)
        out["pause_steady_dbfs"] = round(db(sum(steady)), 1)
        # How soon the drone went: the steady part of what follows the pause
        # from 0.15 s and from 0.3 s on (a drone still there holds still
        # through it; music alone does not).
        for at in (0.15, 0.3):
            key = "steady_from_%dms_dbfs" % int(at * 1000)
            out[key] = round(db(sum(min_spec(frames(mono, pause + s(at), b, n, 1024)))), 1)
        # Music alone: behind the pause, less what held still there.
        music = [max(p - q, 0.0) for p, q in zip(mean_spec(behind), steady)]
        # The pickups' own sounds are no engine: frames within 0.6 s after one are left out.
        clear = [t for t in range(pause - s(4.0), pause - s(0.1) - n, 1024)
                 if not any(-n <= t - f < s(0.6) for f in pickup_frames(events))]
        driving = mean_spec([spectrum(mono, t, n) for t in clear])
        out["driving_frames"] = len(clear)
        ratios = []
        for c in (125, 250, 500, 1000, 2000):
            mu, mix = octave_power(music, n, c), octave_power(driving, n, c)
            # A driving stretch no louder than the music behind the pause says
            # nothing of the engine in that octave.
            ratios.append(round(db(mu) - db(mix - mu), 1) if driving and mix > mu * 1.1 else None)
        out["octave_music_over_engine_db"] = ratios

    pickups = pickup_frames(events)
    peak, clipped = 0, 0
    for f in pickups:
        for ch in (left, right):
            seg = ch[f:f + s(0.2)]
            if seg:
                peak = max(peak, max(abs(v) for v in seg))
                clipped += sum(1 for v in seg if v >= FULL or v <= -FULL)
    out["pickups"] = len(pickups)
    out["pickups_peak_dbfs"] = round(20 * math.log10(max(peak, 1) / FULL), 2)
    out["pickups_full_scale"] = clipped
    out["full_scale"] = sum(1 for v in left if v >= FULL or v <= -FULL) + sum(
        1 for v in right if v >= FULL or v <= -FULL)

    if finish is not None:
        stars = [f for f in event_frames(events, "bank sound 4") if f > finish]
        end = min([finish + s(5.3)] + [f - s(0.05) for f in stars])
        a = finish + s(2.3)
        out["after_finish_dbfs"] = round(rms_dbfs(mono, a, end), 1)
        tenths = [rms_dbfs(mono, t, t + s(0.1)) for t in range(a, end - s(0.1), s(0.1))]
        out["after_finish_spread_db"] = round(max(tenths) - min(tenths), 1) if tenths else None
        # The line against the driving before it, each 50 ms stretch within
        # 300 ms after a pickup sound left out of both: coins often lie
        # right at the arch.
        near_pickup = lambda t: any(0 <= t - f < s(0.3) for f in pickups)
        before = [rms_dbfs(mono, t, t + s(0.05)) for t in range(finish - s(1.5), finish, s(0.05))
                  if not near_pickup(t)]
        after = [rms_dbfs(mono, t, t + s(0.05)) for t in range(finish, finish + s(1.5), s(0.05))
                 if not near_pickup(t)]
        out["finish_sting_db"] = round(max(after) - statistics.median(before), 1) if before and after else None
        own = [f for f in event_frames(events, "bank sound 5") if f >= finish]
        out["finish_sound_ms"] = (own[0] - finish) * 1000 // RATE if own else None
        out["first_star_after_finish_s"] = round((stars[0] - finish) / RATE, 2) if stars else None

    # The end: where the output last had sound (a device that played its
    # fade may go on writing silence before it stops).
    last = n_all - 1
    while last > 0 and left[last] == 0 and right[last] == 0:
        last -= 1
    tail = s(0.005)
    out["quit_last_5ms_peak"] = max(max(abs(v) for v in left[last - tail:last + 1]),
                                    max(abs(v) for v in right[last - tail:last + 1]))
    out["quit_last_ms_peak"] = max(max(abs(v) for v in left[last - s(0.001):last + 1]),
                                   max(abs(v) for v in right[last - s(0.001):last + 1]))
    out["quit_last_sample"] = max(abs(left[last]), abs(right[last]))
    out["quit_before_dbfs"] = round(rms_dbfs(mono, last - s(0.1), last - s(0.02)), 1)
    out["silence_at_end_ms"] = (n_all - 1 - last) * 1000 // RATE
    out["dc_lsb"] = [round(sum(left) / n_all, 2), round(sum(right) / n_all, 2)]
    return out


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    for path in argv[1:]:
        try:
            print(json.dumps(measure(path)))
        except (OSError, ValueError, KeyError) as e:
            print(json.dumps({"file": path, "error": str(e)}))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
