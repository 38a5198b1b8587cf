#!/usr/bin/env python3
"""Random event lists for the generator: one line per event, "gap dur amp freq".

gap and dur are in samples; events never run past the total length, so a stream
built from them is exactly LEN samples long (the caller pads the remainder).
Seeded, so every run gives the same list.

usage: events.py SEED LEN RATE DMIN DMAX FMIN FMAX AMIN [SR]
  LEN in samples, RATE events per second, DMIN/DMAX event length in seconds,
  FMIN/FMAX frequency range (log-uniform), AMIN lowest amplitude (0..1).
"""
import math
import random
import sys


def main(argv):
    seed, length, rate = int(argv[0]), int(argv[1]), float(argv[2])
    dmin, dmax, fmin, fmax, amin = (float(x) for x in argv[3:8])
    sr = int(argv[8]) if len(argv) > 8 else 44100
    rng = random.Random(seed)
    t = 0
    out = []
    while True:
        gap = int(rng.expovariate(rate) * sr)
        dur = max(8, int(rng.uniform(dmin, dmax) * sr))
        if t + gap + dur > length:
            break
        freq = math.exp(rng.uniform(math.log(fmin), math.log(fmax)))
        amp = rng.uniform(amin, 1.0)
        out.append(f"{gap} {dur} {amp:.3f} {freq:.1f}")
        t += gap + dur
    print("\n".join(out))
    print(f"END {length - t}")


if __name__ == "__main__":
    main(sys.argv[1:])
