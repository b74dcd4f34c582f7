"""Tiny pixel-art toolkit: shapes are sets of pixels, sampled at pixel centres.

At 16x16 every pixel is a design decision, so there is no anti-aliasing: a pixel is in a shape
or it is not, which keeps strokes crisp and lets a drawing be reasoned about pixel by pixel.
"""

import math


class Mask:
    """A set of pixels inside a width x height grid, combined with | & - like sets."""

    def __init__(self, width, height, pixels=()):
        self.width = width
        self.height = height
        self.pixels = frozenset((x, y) for x, y in pixels if 0 <= x < width and 0 <= y < height)

    @classmethod
    def where(cls, width, height, inside):
        """The pixels whose centre (x + 0.5, y + 0.5) satisfies inside(px, py)."""
        return cls(width, height,
                   ((x, y) for y in range(height) for x in range(width) if inside(x + 0.5, y + 0.5)))

    def __or__(self, other):
        return Mask(self.width, self.height, self.pixels | other.pixels)

    def __and__(self, other):
        return Mask(self.width, self.height, self.pixels & other.pixels)

    def __sub__(self, other):
        return Mask(self.width, self.height, self.pixels - other.pixels)

    def edge(self):
        """Pixels of the mask touching (4-neighbourhood) a pixel outside it or the grid border."""
        def on_edge(x, y):
            return any((x + dx, y + dy) not in self.pixels
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        return Mask(self.width, self.height, (p for p in self.pixels if on_edge(*p)))

    def grown(self):
        """The mask plus its 8-neighbourhood: room for a halo that keeps shapes apart."""
        return Mask(self.width, self.height,
                    ((x + dx, y + dy) for x, y in self.pixels for dx in (-1, 0, 1) for dy in (-1, 0, 1)))


class Shapes:
    """Shape constructors for one grid size; angles are degrees clockwise from twelve o'clock."""

    def __init__(self, width, height):
        self.width = width
        self.height = height

    def points(self, pixels):
        return Mask(self.width, self.height, pixels)

    def rect(self, x0, y0, x1, y1):
        """Inclusive pixel coordinates, so rect(2, 2, 2, 2) is one pixel."""
        return Mask(self.width, self.height,
                    ((x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)))

    def disc(self, cx, cy, r):
        return Mask.where(self.width, self.height, lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r)

    def ring(self, cx, cy, r_inner, r_outer):
        return self.disc(cx, cy, r_outer) - self.disc(cx, cy, r_inner)

    def wedge(self, cx, cy, start, end):
        """Everything seen from (cx, cy) between the two bearings, going clockwise from start."""
        span = (end - start) % 360

        def inside(px, py):
            bearing = math.degrees(math.atan2(px - cx, cy - py)) % 360
            return (bearing - start) % 360 <= span
        return Mask.where(self.width, self.height, inside)

    def arc(self, cx, cy, r_inner, r_outer, start, end):
        return self.ring(cx, cy, r_inner, r_outer) & self.wedge(cx, cy, start, end)

    def polygon(self, points):
        """Even-odd fill of a closed polygon given in continuous coordinates."""
        edges = list(zip(points, points[1:] + points[:1]))

        def inside(px, py):
            crossings = 0
            for (xa, ya), (xb, yb) in edges:
                if (ya > py) != (yb > py) and px < xa + (py - ya) * (xb - xa) / (yb - ya):
                    crossings += 1
            return crossings % 2 == 1
        return Mask.where(self.width, self.height, inside)


class Canvas:
    """A grid of colours, None where nothing was painted; later paint covers earlier paint."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.cells = [[None] * width for _ in range(height)]

    def paint(self, mask, colour):
        for x, y in mask.pixels:
            self.cells[y][x] = colour

    def paint_outlined(self, mask, fill, outline):
        self.paint(mask, fill)
        self.paint(mask.edge(), outline)

    def rows(self):
        """Top row first, each a list of colours (None for untouched pixels)."""
        return [list(row) for row in self.cells]
