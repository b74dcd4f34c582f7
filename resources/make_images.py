#!/usr/bin/env python3
"""Draws the executable's pictures into OUTDIR as icon files: the program's icon, the nine menu
pictures and the sound-test button's picture.

hinomado.ico holds the icon at every size in icon_art.SIZES; menu.ico holds the nine menu pictures,
three rows of three in one square image, and play.ico the sound-test button's picture, both at every
size in menu_art.SIZES. Every image is 32-bit with alpha, PNG-compressed:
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
MENU_COLUMNS = 3
PLAY_SIZE = 16


def image(rows):
    """A Pillow RGBA image from rows of (r, g, b, a)."""
    picture = Image.new("RGBA", (len(rows[0]), len(rows)))
    picture.putdata([pixel for row in rows for pixel in row])
    return picture


def png_bytes(picture):
    """The smallest PNG Pillow makes of a picture. The writer adds no ancillary chunks to an image
    without metadata, and which zlib strategy packs best varies from picture to picture."""
    def encoded(strategy):
        out = io.BytesIO()
        picture.save(out, "PNG", compress_level=9, compress_type=strategy)
        return out.getvalue()
    return min((encoded(strategy) for strategy in range(5)), key=len)


def ico_bytes(images):
    """An icon file with the images, smallest first.

    Written here rather than by Pillow's icon writer, which compresses its PNGs with neither the
    highest level nor a choice of strategy; and the colour planes must be 1 (Pillow writes 0), which
    is what the shell's choice between entries expects.
    """
    pngs = [png_bytes(picture) for picture in images]
    header = struct.pack("<HHH", 0, 1, len(pngs))
    offset = len(header) + 16 * len(pngs)
    for picture, data in zip(images, pngs):
        width, height = picture.size
        header += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + b"".join(pngs)


def icon_bytes():
    return ico_bytes([image(icon_art.draw_icon(size)) for size in icon_art.SIZES])


def menu_grid(size):
    """The menu pictures at one size, MENU_COLUMNS to a row, in rows from the top."""
    count = len(menu_art.PICTURES)
    grid = Image.new("RGBA", (MENU_COLUMNS * size, -(-count // MENU_COLUMNS) * size))
    for index in range(count):
        grid.paste(image(menu_art.draw_picture(index, size)),
                   (index % MENU_COLUMNS * size, index // MENU_COLUMNS * size))
    return grid


def menu_icon_bytes():
    return ico_bytes([menu_grid(size) for size in menu_art.SIZES])


def draw_play(shapes, canvas):
    canvas.paint(shapes.polygon([(4.5, 2.5), (12.5, 8.0), (4.5, 13.5)]), NAVY)


def play_rows(size):
    """The sound-test button's picture: a navy triangle pointing right."""
    return render(size, PLAY_SIZE, draw_play, 1 if size == PLAY_SIZE else menu_art.SUPERSAMPLE)


def play_icon_bytes():
    return ico_bytes([image(play_rows(size)) for size in menu_art.SIZES])


def outputs():
    """{file name: bytes} of everything this script writes."""
    return {"hinomado.ico": icon_bytes(), "menu.ico": menu_icon_bytes(), "play.ico": play_icon_bytes()}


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
