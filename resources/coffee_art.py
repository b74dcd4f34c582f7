#!/usr/bin/env python3
"""Draws the coffee-break picture and writes it as OUTDIR/coffee.jpg.

A white cup of black coffee with a spoon in it, on a saucer, in front of a dark blue background:
220 x 124 pixels, a baseline JFIF 1.01 JPEG with three components at 71 dots per inch. The scene is
a few shapes in continuous coordinates, sampled 3 x 3 times per pixel for smooth edges. libjpeg,
through Pillow, encodes it: the same bytes on every run for the same library.
"""

import io
import math
import os
import sys

from PIL import Image

WIDTH, HEIGHT = 220, 124
DPI = 71
QUALITY = 95
SUBSAMPLES = 3

WHITE = (250, 250, 252)
SHADE = (196, 200, 212)
COFFEE = (22, 12, 8)
CREMA = (70, 40, 22)
SILVER = (214, 218, 226)
SILVER_DARK = (120, 126, 140)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def background(x, y):
    # Dark blue, lighter behind the cup, darker towards the corners.
    glow = math.exp(-(((x - 104) / 95) ** 2 + ((y - 52) / 70) ** 2))
    return mix((6, 12, 44), (28, 46, 120), glow)


def saucer(x, y):
    if not in_ellipse(x, y, 108, 101, 84, 17):
        return None
    if in_ellipse(x, y, 108, 99, 58, 10):
        return mix(WHITE, SHADE, 0.35 + (y - 95) / 30)  # the well the cup stands in
    # The rim: bright at the top edge, shaded towards the front.
    return mix(WHITE, SHADE, (y - 88) / 34 + (x - 108) / 300)


CUP_TOP, CUP_BOTTOM, CUP_X, CUP_RX = 42, 96, 100, 45


def cup_half_width(y):
    t = (y - CUP_TOP) / (CUP_BOTTOM - CUP_TOP)
    return CUP_RX - 15 * t * t


def cup_body(x, y):
    if CUP_TOP <= y <= CUP_BOTTOM and abs(x - CUP_X) <= cup_half_width(y):
        pass
    elif not in_ellipse(x, y, CUP_X, CUP_BOTTOM, cup_half_width(CUP_BOTTOM), 6):
        return None
    # Lit from the upper left: white on the left, grey-blue on the right.
    side = (x - CUP_X) / CUP_RX
    return mix(WHITE, SHADE, 0.15 + 0.75 * max(0.0, side) + 0.1 * (y - CUP_TOP) / 54)


def handle(x, y):
    d = math.hypot((x - 146) / 1.0, (y - 64) / 1.15)
    if x > 138 and 9 <= d <= 16:
        return mix(WHITE, SHADE, 0.55 + (x - 146) / 40)
    return None


def rim(x, y):
    if in_ellipse(x, y, CUP_X, CUP_TOP, CUP_RX, 10):
        if in_ellipse(x, y, CUP_X, CUP_TOP + 0.5, CUP_RX - 4, 7.5):
            # Black coffee with a faint brown sheen towards the back of the cup.
            return mix(CREMA, COFFEE, (y - (CUP_TOP - 7)) / 9)
        return mix(WHITE, SHADE, 0.1 + (x - CUP_X) / 120)
    return None


def on_segment(x, y, x0, y0, x1, y1, half_width):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= half_width, t


def spoon(x, y):
    # The handle rises out of the coffee towards the upper right; its end is a little wider.
    inside, t = on_segment(x, y, 116, 40, 168, 8, 2.6)
    if inside:
        return mix(SILVER, SILVER_DARK, 0.2 + 0.6 * t)
    if in_ellipse(x, y, 168, 8, 6, 4.5):
        return SILVER_DARK if in_ellipse(x, y, 169, 9, 6, 4.5) and not in_ellipse(x, y, 167, 7, 5, 3.5) \
            else SILVER
    return None


LAYERS = (saucer, cup_body, handle, rim, spoon)


def colour_at(x, y):
    colour = background(x, y)
    for layer in LAYERS:
        painted = layer(x, y)
        if painted is not None:
            colour = painted
    return colour


def draw_coffee():
    """Rows of (r, g, b), top row first."""
    rows = []
    step = 1.0 / SUBSAMPLES
    offsets = [step * (i + 0.5) for i in range(SUBSAMPLES)]
    for py in range(HEIGHT):
        row = []
        for px in range(WIDTH):
            total = [0.0, 0.0, 0.0]
            for oy in offsets:
                for ox in offsets:
                    c = colour_at(px + ox, py + oy)
                    total[0] += c[0]
                    total[1] += c[1]
                    total[2] += c[2]
            n = SUBSAMPLES * SUBSAMPLES
            row.append(tuple(int(round(v / n)) for v in total))
        rows.append(row)
    return rows


def coffee_jpeg():
    picture = Image.new("RGB", (WIDTH, HEIGHT))
    picture.putdata([pixel for row in draw_coffee() for pixel in row])
    out = io.BytesIO()
    # 4:2:0 chroma as most cameras write it; optimised Huffman tables cost nothing in quality.
    picture.save(out, "JPEG", quality=QUALITY, dpi=(DPI, DPI), subsampling=2, optimize=True)
    return out.getvalue()


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: coffee_art.py OUTDIR\n")
        return 2
    os.makedirs(argv[1], exist_ok=True)
    with open(os.path.join(argv[1], "coffee.jpg"), "wb") as out:
        out.write(coffee_jpeg())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
