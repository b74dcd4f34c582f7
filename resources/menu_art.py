"""The 16x16 pictures beside the tray menu commands, one function per command.

Each picture is either outlined in a darker shade or drawn in a strong solid colour, so it holds
up on the light menu background as well as on a highlighted item. The larger sizes that screens at
125 % to 200 % want are the same drawings sampled finer, with smooth edges.
"""

import math

from raster import render

SIZE = 16
# The sizes a menu image is drawn at: 16 pixels at 96 dpi, and the sizes 120, 144 and 192 dpi ask for.
SIZES = (16, 20, 24, 32)
SUPERSAMPLE = 4

DARK = (48, 48, 48)
WHITE = (255, 255, 255)


def _arrow_head(cx, cy, radius, bearing, half_width, length):
    """A triangle at a point of a circle, pointing clockwise along it."""
    b = math.radians(bearing)
    px, py = cx + radius * math.sin(b), cy - radius * math.cos(b)
    out_x, out_y = math.sin(b), -math.cos(b)
    along_x, along_y = math.cos(b), math.sin(b)
    return [(px + out_x * half_width, py + out_y * half_width),
            (px + along_x * length, py + along_y * length),
            (px - out_x * half_width, py - out_y * half_width)]


def screen_saver(s, c):
    c.paint_outlined(s.rect(0, 1, 15, 11), (170, 170, 176), DARK)
    c.paint(s.rect(2, 3, 13, 9), (16, 40, 120))
    # A starfield: one big sparkle and a few far-away stars.
    c.paint(s.rect(6, 4, 6, 8) | s.rect(4, 6, 8, 6) | s.rect(5, 5, 7, 7), (255, 220, 0))
    c.paint(s.points([(11, 4), (10, 5), (11, 5), (12, 5), (11, 6)]), (255, 240, 150))
    c.paint(s.points([(3, 4), (10, 8), (12, 8)]), WHITE)
    c.paint(s.rect(6, 12, 9, 12), (110, 110, 116))
    c.paint_outlined(s.rect(3, 13, 12, 15), (170, 170, 176), DARK)


def log_off(s, c):
    c.paint_outlined(s.rect(0, 0, 8, 15), (150, 95, 40), (90, 50, 15))
    c.paint(s.rect(2, 2, 6, 15), (40, 30, 25))
    c.paint(s.disc(5.0, 4.5, 1.7), (240, 190, 140))
    c.paint(s.rect(3, 7, 6, 10), (40, 100, 210))
    c.paint(s.rect(3, 11, 4, 15) | s.rect(6, 11, 6, 15), (30, 60, 140))
    c.paint_outlined(s.rect(7, 8, 11, 10) | s.polygon([(11, 5), (16, 9.5), (11, 14)]),
                     (40, 190, 40), (0, 100, 0))


def lock(s, c):
    shackle = s.arc(8.0, 7.0, 2.4, 4.6, 270, 90) | s.rect(3, 7, 4, 8) | s.rect(11, 7, 12, 8)
    c.paint(shackle, (110, 110, 118))
    c.paint_outlined(s.rect(2, 8, 13, 15), (240, 190, 40), (150, 100, 0))
    c.paint(s.disc(8.0, 10.8, 1.3) | s.rect(7, 11, 8, 13), DARK)


def settings(s, c):
    gear = s.disc(8.0, 8.0, 5.4)
    for i in range(8):
        gear = gear | s.arc(8.0, 8.0, 5.0, 7.9, i * 45 - 13, i * 45 + 13)
    gear = gear - s.disc(8.0, 8.0, 2.1)
    c.paint_outlined(gear, (160, 160, 170), (70, 70, 80))


def restart(s, c):
    # Three quarters of a turn, the arrow at twelve o'clock heading on clockwise.
    cx, cy, r_in, r_out = 8.0, 9.0, 4.0, 6.4
    head = s.polygon(_arrow_head(cx, cy, (r_in + r_out) / 2, 0, 3.4, 4.0))
    c.paint(s.arc(cx, cy, r_in, r_out, 80, 0) | head, (20, 150, 20))


def _crescent(s, cx, cy, r, bite_dx, bite_dy, bite_r):
    return s.disc(cx, cy, r) - s.disc(cx + bite_dx, cy + bite_dy, bite_r)


def standby(s, c):
    c.paint_outlined(_crescent(s, 7.5, 8.5, 6.6, 3.6, -3.2, 5.2), (255, 215, 0), (170, 120, 0))


def shut_down(s, c):
    red = (220, 20, 20)
    bar = s.rect(7, 0, 8, 8)
    c.paint(s.arc(8.0, 8.5, 3.9, 6.4, 40, 320) - bar.grown(), red)
    c.paint(bar, red)


def _letter_z(s, left, top, size):
    """A Z with a one-pixel diagonal: size 5 reads as a capital, 4 as a small letter."""
    last = size - 1
    diagonal = [(left + last - 1 - i, top + 1 + i) for i in range(size - 2)]
    return s.rect(left, top, left + last, top) | s.rect(left, top + last, left + last, top + last) \
        | s.points(diagonal)


def hibernate(s, c):
    blue = (30, 60, 170)
    c.paint_outlined(_crescent(s, 6.0, 10.0, 5.5, 3.5, -3.5, 4.5), (140, 180, 255), blue)
    c.paint(_letter_z(s, 11, 0, 5) | _letter_z(s, 8, 6, 4), blue)


def eye(s, c):
    lens = s.disc(8.0, 4.0, 8.5) & s.disc(8.0, 12.0, 8.5)
    c.paint_outlined(lens, WHITE, DARK)
    c.paint(s.disc(8.0, 8.0, 3.0) - lens.edge(), (40, 110, 220))
    c.paint(s.disc(8.0, 8.0, 1.5), (0, 0, 0))
    c.paint(s.points([(9, 6)]), WHITE)


# Order is the strip's index order; the menu code refers to the images by these positions.
PICTURES = (screen_saver, log_off, lock, settings, restart, standby, shut_down, hibernate, eye)


def draw_picture(index, size=SIZE):
    """Rows of (r, g, b, a), top row first; alpha 0 where the menu background shows through.

    The design size is drawn pixel for pixel, with no soft edges.
    """
    return render(size, SIZE, PICTURES[index], 1 if size == SIZE else SUPERSAMPLE)
