#!/usr/bin/env python3
"""Draws the executable's pictures into OUTDIR as icon files: the program's icon, the nine menu
pictures and the sound-test button's picture.

hinomado.ico holds the icon at every size in icon_art.SIZES; menu_0.ico to menu_8.ico and play.ico
hold their picture at every size in menu_art.SIZES. Every image is 32-bit with alpha, PNG-compressed:
Windows reads that from Vista on, and it takes a fraction of a bitmap's bytes. An icon file is the
one container the system both decompresses and picks the right size from (LoadImage). The pictures
are generated rather than checked in so they can be reviewed as code; the output is the same bytes
on every run, so rebuilding never changes the executable by accident.
"""

import io
import os
import struct
import sys

from PIL import Image

import icon_art
import menu_art
from raster import render

NAVY = (0, 0, 128)
PLAY_SIZE = 16


def image(rows):
    """A Pillow RGBA image from rows of (r, g, b, a)."""
    picture = Image.new("RGBA", (len(rows[0]), len(rows)))
    picture.putdata([pixel for row in rows for pixel in row])
    return picture


def ico_bytes(images):
    """An icon file with the images, smallest first."""
    out = io.BytesIO()
    largest = images[-1]
    largest.save(out, "ICO", sizes=[im.size for im in images], append_images=images[:-1])
    data = bytearray(out.getvalue())
    # Pillow leaves the colour planes at 0; one plane is what the shell's icon choice expects.
    count = struct.unpack_from("<H", data, 4)[0]
    for entry in range(count):
        struct.pack_into("<H", data, 6 + 16 * entry + 4, 1)
    return bytes(data)


def icon_bytes():
    return ico_bytes([image(icon_art.draw_icon(size)) for size in icon_art.SIZES])


def menu_icon_bytes(index):
    return ico_bytes([image(menu_art.draw_picture(index, size)) for size in menu_art.SIZES])


def draw_play(shapes, canvas):
    canvas.paint(shapes.polygon([(4.5, 2.5), (12.5, 8.0), (4.5, 13.5)]), NAVY)


def play_rows(size):
    """The sound-test button's picture: a navy triangle pointing right."""
    return render(size, PLAY_SIZE, draw_play, 1 if size == PLAY_SIZE else menu_art.SUPERSAMPLE)


def play_icon_bytes():
    return ico_bytes([image(play_rows(size)) for size in menu_art.SIZES])


def outputs():
    """{file name: bytes} of everything this script writes."""
    files = {"hinomado.ico": icon_bytes(), "play.ico": play_icon_bytes()}
    for index in range(len(menu_art.PICTURES)):
        files["menu_%d.ico" % index] = menu_icon_bytes(index)
    return files


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_images.py OUTDIR\n")
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    for name, data in outputs().items():
        with open(os.path.join(outdir, name), "wb") as out:
            out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
