#!/usr/bin/env python3
"""Draws the start screen's logo pieces and synthesises its start chime.

Writes assets/images/boot_logo_*.png (two pixels per unit of the logo's
351 x 405 grid) and assets/sound/start2.mp3. Needs only python3 and, for
the MP3, the `lame` encoder (authoring time only: the build uses the
committed files). Run from the checkout: python3 scripts/generate_start_assets.py
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCALE = 2  # pixels per grid unit
SUBROWS = 4  # vertical samples per pixel; horizontal coverage is exact

WHITE = (255, 255, 255)
SLATE = (0x3F, 0x5F, 0x78)


def rounded_rect(x0, y0, x1, y1, r, steps=12):
    points = []
    corners = [(x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)]
    for cx, cy, start in corners:
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def row_spans(polygon, y):
    """Even-odd spans of the polygon on the horizontal line at y."""
    xs = []
    n = len(polygon)
    for i in range(n):
        (ax, ay), (bx, by) = polygon[i], polygon[(i + 1) % n]
        if (ay <= y < by) or (by <= y < ay):
            xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
    xs.sort()
    return list(zip(xs[0::2], xs[1::2]))


def rasterise(width, height, polygon, colour):
    """RGBA rows of the polygon (grid units) drawn anti-aliased in colour."""
    w, h = width * SCALE, height * SCALE
    scaled = [(x * SCALE, y * SCALE) for x, y in polygon]
    rows = []
    for py in range(h):
        coverage = [0.0] * w
        for sub in range(SUBROWS):
            y = py + (sub + 0.5) / SUBROWS
            for a, b in row_spans(scaled, y):
                a, b = max(a, 0.0), min(b, float(w))
                if b <= a:
                    continue
                first, last = int(a), min(int(math.ceil(b)), w)
                for px in range(first, last):
                    coverage[px] += (min(b, px + 1) - max(a, px)) / SUBROWS
        row = bytearray()
        for c in coverage:
            row += bytes((*colour, round(255 * min(max(c, 0.0), 1.0))))
        rows.append(bytes(row))
    return w, h, rows


def write_png(path, w, h, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def logo_pieces():
    # A bold exchange mark: two white bars meeting at the top left, a white
    # arrow to the right through the middle and a slate arrow to the left
    # laid over both, as if cut out of them.
    return {
        "boot_logo_vertical_bar.png": (106, 404, rounded_rect(0, 0, 106, 404, 16), WHITE),
        "boot_logo_horizontal_bar.png": (347, 110, rounded_rect(0, 0, 347, 110, 16), WHITE),
        "boot_logo_arrow_right_white.png": (
            345, 153,
            [(0, 45), (238, 45), (238, 0), (345, 76.5), (238, 153), (238, 108), (0, 108)],
            WHITE),
        "boot_logo_arrow_left_cutout.png": (
            224, 153,
            [(0, 76.5), (96, 0), (96, 45), (224, 45), (224, 108), (96, 108), (96, 153)],
            SLATE),
    }


def mix_notes(notes, partials, length, attack_s, rate):
    """Float samples of notes (start s, frequency Hz, gain), each a sum of
    partials (ratio, level, decay per s) that die away, with a linear attack."""
    count = int(rate * length)
    out = [0.0] * count
    for start, freq, gain in notes:
        first = int(start * rate)
        for i in range(first, count):
            t = (i - first) / rate
            attack = min(t / attack_s, 1.0)
            value = 0.0
            for ratio, level, decay in partials:
                value += level * math.exp(-decay * t) * math.sin(2 * math.pi * freq * ratio * t)
            out[i] += gain * attack * value
    return out


def chime_samples(rate=44100):
    # Three bell-like notes rising (E5, B5, E6), each with a few inharmonic
    # partials that die away, and a soft tail.
    notes = [(0.00, 659.25, 0.55), (0.16, 987.77, 0.50), (0.32, 1318.51, 0.45)]
    partials = [(1.0, 1.0, 2.4), (2.0, 0.35, 3.6), (3.01, 0.12, 5.0), (4.2, 0.05, 7.0)]
    out = mix_notes(notes, partials, 1.9, 0.006, rate)
    count = len(out)
    peak = max(abs(v) for v in out) or 1.0
    fade = int(0.25 * rate)
    samples = []
    for i, v in enumerate(out):
        tail = min((count - i) / fade, 1.0)
        samples.append(int(32767 * 0.7 * v / peak * tail))
    return rate, samples


def write_mp3(path, rate, samples):
    """Encodes 16-bit mono samples as an MP3 at path."""
    lame = shutil.which("lame")
    if not lame:
        sys.exit("the lame encoder is needed for the MP3 (apt-get install lame)")
    with tempfile.TemporaryDirectory() as scratch:
        wav_path = os.path.join(scratch, "sound.wav")
        with wave.open(wav_path, "wb") as wav:
            wav.setnchannels(1)
            wav.setsampwidth(2)
            wav.setframerate(rate)
            wav.writeframes(struct.pack("<%dh" % len(samples), *samples))
        subprocess.run([lame, "--quiet", "-b", "96", "--noreplaygain", wav_path, path], check=True)


def main():
    images = os.path.join(ROOT, "assets", "images")
    sound = os.path.join(ROOT, "assets", "sound")
    os.makedirs(images, exist_ok=True)
    os.makedirs(sound, exist_ok=True)
    for name, (width, height, polygon, colour) in logo_pieces().items():
        write_png(os.path.join(images, name), *rasterise(width, height, polygon, colour))
    write_mp3(os.path.join(sound, "start2.mp3"), *chime_samples())


if __name__ == "__main__":
    main()
