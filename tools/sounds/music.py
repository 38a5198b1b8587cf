#!/usr/bin/env python3
"""The menu/kitchen tune as note lines for generate.sh: "voice samples midi[,midi...]".

Voices: m (melody), b (bass), p (pad chords), w (wood-block tick); midi 0 is a rest.
108 bpm, 16 bars of 4/4 in C major; every voice adds up to the same sample count,
so the tracks line up and the loop length is exact.
"""

SR = 44100
EIGHTH = SR * 60 // 108 // 2  # 12250 samples

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    if name == "R":
        return 0
    return 12 * (int(name[-1]) + 1) + NOTE[name[0]]


# (chord, melody as "NOTE EIGHTHS" pairs)
BARS = [
    ("C", "E5 1 E5 1 G5 2 E5 1 D5 1 C5 2"),
    ("G", "D5 1 D5 1 G5 2 B4 2 G4 2"),
    ("Am", "A4 1 C5 1 E5 2 A5 2 G5 2"),
    ("F", "F5 1 E5 1 D5 1 C5 1 A4 4"),
    ("C", "G4 1 C5 1 E5 1 G5 1 E5 2 C5 2"),
    ("F", "A4 1 C5 1 F5 2 E5 1 D5 1 C5 2"),
    ("G", "B4 1 D5 1 G5 2 F5 1 E5 1 D5 2"),
    ("C", "C5 4 R 2 G4 2"),
    ("F", "A4 2 C5 2 F5 3 E5 1"),
    ("C", "E5 2 G5 2 C5 4"),
    ("Dm", "D5 1 E5 1 F5 2 A5 2 F5 2"),
    ("G", "G5 2 D5 2 B4 2 D5 2"),
    ("Em", "E5 1 G5 1 B5 2 G5 2 E5 2"),
    ("Am", "A5 2 G5 1 E5 1 C5 4"),
    ("F", "F5 1 A5 1 G5 1 F5 1 E5 2 C5 2"),
    ("G", "D5 2 B4 1 C5 1 D5 2 G4 2"),  # leads back into bar 1 without a rest
]

CHORDS = {  # bass root, fifth; pad voicing
    "C": ("C3", "G2", "C4 E4 G4"),
    "G": ("G2", "D3", "B3 D4 G4"),
    "Am": ("A2", "E3", "A3 C4 E4"),
    "F": ("F2", "C3", "A3 C4 F4"),
    "Dm": ("D3", "A2", "A3 D4 F4"),
    "Em": ("E3", "B2", "B3 E4 G4"),
}


def main():
    lines = []
    for chord, mel in BARS:
        toks = mel.split()
        total = 0
        for name, n in zip(toks[::2], toks[1::2]):
            lines.append(f"m {int(n) * EIGHTH} {midi(name)}")
            total += int(n)
        assert total == 8, (chord, mel)
    for chord, _ in BARS:
        root, fifth, _ = CHORDS[chord]
        for name in (root, fifth, root, fifth):
            lines.append(f"b {2 * EIGHTH} {midi(name)}")
    for chord, _ in BARS:
        pad = ",".join(str(midi(x)) for x in CHORDS[chord][2].split())
        lines.append(f"p {8 * EIGHTH} {pad}")
    for _ in BARS:
        for hit in (0, 1, 0, 1):
            lines.append(f"w {2 * EIGHTH} {hit}")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
