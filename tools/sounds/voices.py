#!/usr/bin/env python3
"""How the praise voices move: a coarse pitch contour of each clip and a spectrogram beside it.

  voices.py [OUTDIR]    for each voice clip in content/sounds: the fundamental every 20 ms
                        (normalised autocorrelation over 30 ms, "." where unvoiced), its range
                        in semitones, and OUTDIR/NAME.png, sox's spectrogram (default /tmp)

A lively voice for a small child swoops: a range of a dozen semitones or more, up on the
stressed syllable and down at the end, not a flat line that only falls at the last moment.
"""
import array
import math
import pathlib
import subprocess
import sys

VOICES = ["yummy", "goodJob", "amezing", "fantastic", "nicelydone", "nice"]
RATE = 11025


def samples(path):
    raw = subprocess.run(["sox", "-V1", str(path), "-t", "s16", "-r", str(RATE), "-c", "1", "-"],
                         capture_output=True, check=True).stdout
    a = array.array("h")
    a.frombytes(raw)
    return a


def contour(x):
    n, hop, lo, hi = int(0.03 * RATE), int(0.02 * RATE), RATE // 700, RATE // 90
    peak = max(1, max(abs(v) for v in x))
    out = []
    for s in range(0, len(x) - n - hi, hop):
        fr = x[s:s + n + hi]
        e0 = sum(v * v for v in fr[:n])
        if math.sqrt(e0 / n) < 0.06 * peak:
            out.append(0)
            continue
        r = {}
        for lag in range(lo, hi):
            c = sum(fr[i] * fr[i + lag] for i in range(n))
            e1 = sum(fr[i + lag] ** 2 for i in range(n))
            r[lag] = c / math.sqrt(e0 * e1 + 1)
        best = max(r.values())
        # the shortest lag that nearly matches the best one: the fundamental, not a subharmonic
        f0 = 0
        if best >= 0.5:
            for lag in range(lo + 1, hi - 1):
                if r[lag] >= 0.88 * best and r[lag] >= r[lag - 1] and r[lag] >= r[lag + 1]:
                    f0 = round(RATE / lag)
                    break
        out.append(f0)
    return out


def main():
    root = pathlib.Path(__file__).resolve().parents[2] / "content" / "sounds"
    outdir = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/tmp")
    for name in VOICES:
        clip = root / (name + ".ogg")
        f0 = contour(samples(clip))
        voiced = [f for f in f0 if f]
        print("%-11s %s" % (name, " ".join(str(f) if f else "." for f in f0)))
        if voiced:
            print("%11s %d to %d Hz, median %d, %.1f semitones" % (
                "", min(voiced), max(voiced), sorted(voiced)[len(voiced) // 2],
                12 * math.log2(max(voiced) / min(voiced))))
        subprocess.run(["sox", "-V1", str(clip), "-n", "spectrogram", "-x", "600", "-y", "300",
                        "-z", "80", "-t", name, "-o", str(outdir / (name + ".png"))], check=True)


if __name__ == "__main__":
    main()
