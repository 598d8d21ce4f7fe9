#!/usr/bin/env python3
"""Synthesises the trade and reward sounds and draws the demo avatars.

Writes assets/sound/trade.mp3 (the trade-success sound),
assets/sound/cashSound.mp3 (the reward pop-up's coin sound) and the
avatars the local back end serves: assets/images/avatars/manAvatar.png
(the default avatar) and assets/images/avatars/demo_avatar_<n>.png.
Needs python3 and, for the MP3s, the `lame` encoder (authoring time only:
the build uses the committed files).
Run from the checkout: python3 scripts/generate_reward_assets.py
"""

import os

from generate_start_assets import ROOT, mix_notes, write_mp3, write_png

RATE = 44100
AVATAR = 96  # pixels
SAMPLES = 4  # samples per pixel edge


def tones(notes, length, partials, rate=RATE):
    """Mixes notes (start s, frequency Hz, gain) of decaying partials
    (ratio, level, decay per s) into 16-bit samples with a short fade."""
    out = mix_notes(notes, partials, length, 0.003, rate)
    count = len(out)
    peak = max(abs(v) for v in out) or 1.0
    fade = int(0.08 * rate)
    return [int(32767 * 0.7 * v / peak * min((count - i) / fade, 1.0)) for i, v in enumerate(out)]


def trade_samples():
    # A bright rising major third (G5 to B5): the order went through.
    notes = [(0.00, 783.99, 0.8), (0.09, 987.77, 1.0)]
    partials = [(1.0, 1.0, 9.0), (2.0, 0.3, 14.0), (3.0, 0.1, 20.0)]
    return RATE, tones(notes, 0.55, partials)


def cash_samples():
    # Two quick metallic pings (coins) and a high sparkle.
    notes = [(0.00, 2093.0, 0.9), (0.07, 2637.0, 0.8), (0.14, 3136.0, 0.5)]
    partials = [(1.0, 1.0, 12.0), (2.76, 0.4, 18.0), (5.4, 0.15, 30.0)]
    return RATE, tones(notes, 0.6, partials)


def avatar(background, skin, shirt):
    """A round badge with a head and shoulders, anti-aliased, RGBA rows."""
    rows = []
    c = AVATAR / 2
    for py in range(AVATAR):
        row = bytearray()
        for px in range(AVATAR):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    if (x - c) ** 2 + (y - c) ** 2 > c * c:
                        continue
                    colour = background
                    if ((x - c) / 30) ** 2 + ((y - 96) / 30) ** 2 <= 1.0:
                        colour = shirt
                    if (x - c) ** 2 + (y - 38) ** 2 <= 17 ** 2:
                        colour = skin
                    for k in range(3):
                        acc[k] += colour[k]
                    acc[3] += 1
            n = SAMPLES * SAMPLES
            if acc[3] == 0:
                row += bytes((0, 0, 0, 0))
            else:
                row += bytes((*(round(acc[k] / acc[3]) for k in range(3)), round(255 * acc[3] / n)))
        rows.append(bytes(row))
    return AVATAR, AVATAR, rows


AVATARS = {
    "manAvatar.png": ((0x5B, 0x6B, 0x80), (0xE6, 0xEA, 0xF0), (0xC2, 0xCA, 0xD6)),
    "demo_avatar_1.png": ((0x1F, 0x8A, 0x70), (0xF2, 0xC9, 0xA0), (0x0E, 0x4D, 0x64)),
    "demo_avatar_2.png": ((0xD3, 0xA9, 0x4B), (0xC6, 0x8B, 0x62), (0x5A, 0x2E, 0x7A)),
    "demo_avatar_3.png": ((0x3B, 0x5B, 0xDB), (0xF7, 0xD8, 0xBA), (0xE0, 0x4F, 0x5F)),
}


def main():
    sound = os.path.join(ROOT, "assets", "sound")
    avatars = os.path.join(ROOT, "assets", "images", "avatars")
    os.makedirs(sound, exist_ok=True)
    os.makedirs(avatars, exist_ok=True)
    write_mp3(os.path.join(sound, "trade.mp3"), *trade_samples())
    write_mp3(os.path.join(sound, "cashSound.mp3"), *cash_samples())
    for name, colours in AVATARS.items():
        write_png(os.path.join(avatars, name), *avatar(*colours))


if __name__ == "__main__":
    main()
