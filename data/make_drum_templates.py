#!/usr/bin/env python3
"""Builds the starting drum templates, DrumMod.dat, from their text source.

Usage: make_drum_templates.py SOURCE OUTPUT

Each template becomes one 103-byte pattern record: version, GBK name (32
bytes), row mask, eight volumes, eight sounds (note - 13), track, time
signature, speed, the rows' steps (four bytes a row, step 0 in the top bit),
eight pans, bars, the song flag, bar length, bar start (-1: no word) and two
spare bytes.
"""
import struct
import sys

METERS = ["1/4", "2/4", "3/4", "4/4", "5/4", "3/8", "6/8", "7/8", "9/8", "12/8"]
STEPS = [4, 8, 12, 16, 20, 6, 12, 14, 18, 24]
ROWS = 8
NOTE_OFFSET = 13


def fail(line_no, text):
    sys.exit(f"line {line_no}: {text}")


def record(t):
    rows = t["rows"] + [(35, 100, 64, "")] * (ROWS - len(t["rows"]))
    mask = 0
    steps = bytearray(32)
    for r, (note, volume, pan, beats) in enumerate(rows):
        if r < len(t["rows"]):
            mask |= 0x80 >> r
        for x, c in enumerate(beats):
            if c == "x":
                steps[4 * r + x // 8] |= 0x80 >> (x % 8)
    name = t["name"].encode("gbk")
    if len(name) > 32:
        fail(t["line"], "name longer than 32 bytes")
    data = struct.pack(
        "<B32sB8B8BBBB32s8BBBihh",
        1, name.ljust(32, b"\0"), mask,
        *[r[1] for r in rows], *[r[0] - NOTE_OFFSET for r in rows],
        0, t["meter"], t["speed"], bytes(steps), *[r[2] for r in rows],
        0, 1, 0, -1, 0)
    assert len(data) == 103
    return data


def parse(text):
    templates = []
    for n, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            templates.append({"name": line[1:-1], "line": n, "meter": 3, "speed": 120, "rows": []})
            continue
        if not templates or "=" not in line:
            fail(n, "expected [name] or key = value")
        key, value = (s.strip() for s in line.split("=", 1))
        t = templates[-1]
        if key == "meter":
            if value not in METERS:
                fail(n, f"unknown meter {value}")
            t["meter"] = METERS.index(value)
        elif key == "speed":
            t["speed"] = int(value)
            if not 30 <= t["speed"] <= 255:
                fail(n, "speed outside 30-255")
        elif key == "row":
            note, volume, pan, *beats = value.split()
            beats = "".join(beats)
            row = (int(note), int(volume), int(pan), beats)
            if not NOTE_OFFSET <= row[0] < NOTE_OFFSET + 75 or not 0 <= row[1] <= 127 or not 0 <= row[2] <= 127:
                fail(n, "note, volume or pan out of range")
            if len(beats) != STEPS[t["meter"]] or set(beats) - set("x-"):
                fail(n, f"a {METERS[t['meter']]} row has {STEPS[t['meter']]} steps of x or -")
            if len(t["rows"]) == ROWS:
                fail(n, "more than 8 rows")
            t["rows"].append(row)
        else:
            fail(n, f"unknown key {key}")
    return templates


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        templates = parse(f.read())
    with open(sys.argv[2], "wb") as f:
        for t in templates:
            f.write(record(t))


if __name__ == "__main__":
    main()
