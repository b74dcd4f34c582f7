#!/usr/bin/env python3
"""Draws the executable's pictures into OUTDIR: hinomado.ico, menu_images.bmp and play.bmp.

The pictures are generated rather than checked in so they can be reviewed as code; the output
is the same bytes on every run, so rebuilding never changes the executable by accident.
"""

import os
import sys

from icon_art import draw_icon
from raster import Canvas, Shapes
from menu_art import PICTURES, SIZE, draw_picture
from winimage import encode_bmp24, encode_ico

ICON_SIZES = (32, 16)
# The menu code loads the strip with this colour as the transparent key.
KEY_COLOUR = (255, 0, 255)


def icon_bytes():
    return encode_ico([draw_icon(size) for size in ICON_SIZES])


def menu_strip_rows():
    """The pictures side by side, key colour wherever a picture left a pixel unpainted."""
    rows = [[] for _ in range(SIZE)]
    for index in range(len(PICTURES)):
        for y, row in enumerate(draw_picture(index)):
            for colour in row:
                if colour == KEY_COLOUR:
                    raise ValueError("picture %d paints the transparent key colour" % index)
                rows[y].append(KEY_COLOUR if colour is None else colour)
    return rows


def menu_bytes():
    return encode_bmp24(menu_strip_rows())


NAVY = (0, 0, 128)
PLAY_SIZE = 16


def play_rows():
    """The sound-test button's picture: a navy triangle pointing right, on the key colour."""
    shapes, canvas = Shapes(PLAY_SIZE, PLAY_SIZE), Canvas(PLAY_SIZE, PLAY_SIZE)
    canvas.paint(shapes.polygon([(4.5, 2.5), (12.5, 8.0), (4.5, 13.5)]), NAVY)
    return [[KEY_COLOUR if c is None else c for c in row] for row in canvas.rows()]


def play_bytes():
    return encode_bmp24(play_rows())


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_images.py OUTDIR\n")
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    write(os.path.join(outdir, "hinomado.ico"), icon_bytes())
    write(os.path.join(outdir, "menu_images.bmp"), menu_bytes())
    write(os.path.join(outdir, "play.bmp"), play_bytes())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
