"""Tiny pixel-art toolkit: shapes are sets of pixels, sampled at pixel centres.

At 16x16 every pixel is a design decision, so there is no anti-aliasing: a pixel is in a shape
or it is not, which keeps strokes crisp and lets a drawing be reasoned about pixel by pixel.

A drawing is laid out in design units (the pixels of the size it was designed at). The same
drawing can be sampled on a finer grid, several pixels to the unit, and averaged back down to
the size wanted: render() does that, so the larger sizes get smooth edges from the same art.
"""

import math


class Mask:
    """A set of pixels inside a width x height grid, combined with | & - like sets."""

    def __init__(self, width, height, pixels=(), unit=1):
        self.width = width
        self.height = height
        # Pixels to one design unit: outlines and halos are one unit wide whatever the grid.
        self.unit = unit
        self.pixels = frozenset((x, y) for x, y in pixels if 0 <= x < width and 0 <= y < height)

    @classmethod
    def where(cls, width, height, inside, unit=1):
        """The pixels whose centre (x + 0.5, y + 0.5) satisfies inside(px, py)."""
        return cls(width, height,
                   ((x, y) for y in range(height) for x in range(width) if inside(x + 0.5, y + 0.5)), unit)

    def _like(self, pixels):
        """A mask on the same grid from pixels already inside it."""
        mask = Mask(self.width, self.height, (), self.unit)
        mask.pixels = frozenset(pixels)
        return mask

    def __or__(self, other):
        return self._like(self.pixels | other.pixels)

    def __and__(self, other):
        return self._like(self.pixels & other.pixels)

    def __sub__(self, other):
        return self._like(self.pixels - other.pixels)

    def edge(self):
        """Pixels of the mask within one unit (4-neighbourhood steps) of the outside or the grid border."""
        steps = ((1, 0), (-1, 0), (0, 1), (0, -1))
        frontier = {(x, y) for x, y in self.pixels
                    if any((x + dx, y + dy) not in self.pixels for dx, dy in steps)}
        edge = set(frontier)
        for _ in range(self.unit - 1):
            frontier = {(x + dx, y + dy) for x, y in frontier for dx, dy in steps} & self.pixels - edge
            edge |= frontier
        return self._like(edge)

    def grown(self):
        """The mask plus one unit all round, diagonals included: room for a halo that keeps shapes apart."""
        reach = range(-self.unit, self.unit + 1)
        wide = {(x + d, y) for x, y in self.pixels for d in reach}
        return Mask(self.width, self.height, ((x, y + d) for x, y in wide for d in reach), self.unit)


class Shapes:
    """Shape constructors for one grid; coordinates in design units, `scale` pixels to the unit.

    Angles are degrees clockwise from twelve o'clock.
    """

    def __init__(self, width, height, scale=1):
        self.width = width
        self.height = height
        self.scale = scale
        self.unit = max(1, int(round(scale)))

    def _where(self, inside):
        s = self.scale
        return Mask.where(self.width, self.height, lambda px, py: inside(px / s, py / s), self.unit)

    def points(self, pixels):
        """Whole design pixels."""
        if self.scale == 1:
            return Mask(self.width, self.height, pixels)
        cells = {(int(px), int(py)) for px, py in pixels}
        return self._where(lambda x, y: (int(x), int(y)) in cells)

    def rect(self, x0, y0, x1, y1):
        """Inclusive design-pixel coordinates, so rect(2, 2, 2, 2) is one design pixel."""
        return self._where(lambda x, y: x0 <= x < x1 + 1 and y0 <= y < y1 + 1)

    def disc(self, cx, cy, r):
        return self._where(lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r)

    def ring(self, cx, cy, r_inner, r_outer):
        return self.disc(cx, cy, r_outer) - self.disc(cx, cy, r_inner)

    def wedge(self, cx, cy, start, end):
        """Everything seen from (cx, cy) between the two bearings, going clockwise from start."""
        span = (end - start) % 360

        def inside(px, py):
            bearing = math.degrees(math.atan2(px - cx, cy - py)) % 360
            return (bearing - start) % 360 <= span
        return self._where(inside)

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
        return self._where(inside)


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

    def averaged(self, factor):
        """Rows of (r, g, b, a), each pixel the mean of a factor x factor block; a is the painted share.

        The colour is the mean of the painted samples only, so an edge fades out rather than darkens.
        """
        out = []
        for by in range(self.height // factor):
            row = []
            for bx in range(self.width // factor):
                samples = [self.cells[by * factor + y][bx * factor + x]
                           for y in range(factor) for x in range(factor)]
                painted = [c for c in samples if c is not None]
                if not painted:
                    row.append((0, 0, 0, 0))
                    continue
                mean = [int(round(sum(c[i] for c in painted) / len(painted))) for i in range(3)]
                row.append(tuple(mean) + (int(round(255 * len(painted) / len(samples))),))
            out.append(row)
        return out


def render(size, design_size, draw, supersample=1):
    """A drawing made for design_size pixels, drawn at size: rows of (r, g, b, a), top row first.

    draw(shapes, canvas) lays the picture out in design units. With supersample 1 a pixel is painted
    or not (alpha 255 or 0); with more, each pixel averages supersample x supersample samples.
    """
    grid = size * supersample
    canvas = Canvas(grid, grid)
    draw(Shapes(grid, grid, grid / design_size), canvas)
    return canvas.averaged(supersample)
