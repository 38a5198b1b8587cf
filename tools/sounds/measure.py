#!/usr/bin/env python3
"""Level and loop-seam measurements of sound clips (decoded with sox).

  measure.py --loud FILE    prints "PEAK_DB LOUD_DB RMS_DB GATED_DB" (used by generate.sh)
  measure.py FILE...        a table: length, peak, RMS, loudest 50 ms, gated loudness
                            (how loud the clip sounds while it sounds, see gated()), and for every
                            clip the seam score: the jump from the last sample back to the
                            first, against the 99th percentile of sample-to-sample steps
                            (under ~1.5 means a loop wraps without a click)
"""
import array
import math
import subprocess
import sys


def samples(path, *effects):
    raw = subprocess.run(["sox", "-V1", path, "-t", "s16", "-c", "1", "-", *effects],
                         capture_output=True, check=True).stdout
    a = array.array("h")
    a.frombytes(raw)
    if sys.byteorder == "big":
        a.byteswap()
    return [x / 32768.0 for x in a], rate(path)


def rate(path):
    out = subprocess.run(["soxi", "-r", path], capture_output=True, text=True, check=True)
    return int(out.stdout)


def db(x):
    return 20 * math.log10(x) if x > 0 else -120.0


def levels(x, sr):
    peak = max((abs(v) for v in x), default=0.0)
    sq = [v * v for v in x]
    rms = math.sqrt(sum(sq) / len(sq)) if sq else 0.0
    win, hop = max(1, int(0.05 * sr)), max(1, int(0.01 * sr))
    cum = [0.0]
    for v in sq:
        cum.append(cum[-1] + v)
    if len(x) <= win:
        loud = rms
    else:
        loud = max(math.sqrt((cum[i + win] - cum[i]) / win) for i in range(0, len(x) - win + 1, hop))
    return db(peak), db(loud), db(rms)


# Roughly how the ear weighs a clip: lows count less, presence a little more.
EAR = ("highpass", "60", "treble", "4", "1500")


def gated(x, sr, win=0.1, gate_db=15.0):
    """Energy mean of the 100 ms windows within gate_db of the loudest one, in dB.

    A short knock and a long hiss of the same gated level sound about as loud: the quiet
    tails and gaps, which RMS over the whole clip counts, are left out.
    """
    w, hop = max(1, int(win * sr)), max(1, int(0.025 * sr))
    sq = [v * v for v in x]
    if not sq:
        return -120.0
    if len(x) <= w:
        return db(math.sqrt(sum(sq) / len(sq)))
    cum = [0.0]
    for v in sq:
        cum.append(cum[-1] + v)
    energy = [(cum[i + w] - cum[i]) / w for i in range(0, len(x) - w + 1, hop)]
    floor = max(energy) * 10 ** (-gate_db / 10)
    kept = [e for e in energy if e >= floor]
    return db(math.sqrt(sum(kept) / len(kept)))


def seam(x):
    steps = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
    p99 = steps[int(0.99 * (len(steps) - 1))] if steps else 0.0
    jump = abs(x[0] - x[-1])
    return jump / p99 if p99 > 0 else 0.0


def main(argv):
    if argv and argv[0] == "--loud":
        x, sr = samples(argv[1])
        heard, _ = samples(argv[1], *EAR)
        print("%.2f %.2f %.2f %.2f" % (*levels(x, sr), gated(heard, sr)))
        return
    print(f"{'clip':<16}{'len s':>8}{'peak':>8}{'rms':>8}{'loud':>8}{'gated':>8}{'seam':>7}")
    for path in argv:
        x, sr = samples(path)
        heard, _ = samples(path, *EAR)
        pk, loud, rms = levels(x, sr)
        name = path.rsplit("/", 1)[-1].rsplit(".", 1)[0]
        print(f"{name:<16}{len(x) / sr:8.3f}{pk:8.2f}{rms:8.2f}{loud:8.2f}"
              f"{gated(heard, sr):8.2f}{seam(x):7.2f}")


if __name__ == "__main__":
    main(sys.argv[1:])
