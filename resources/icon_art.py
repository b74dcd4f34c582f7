"""The application and tray icon: a white power symbol on a blue disc.

Blue and white stay legible on both light and dark taskbars; the navy rim keeps the disc from
melting into a pale background. The 16-pixel image has a layout of its own with every stroke on
whole pixels and no soft edges, so the most used tray size stays crisp; the other sizes draw the
32-pixel layout at their own size with smooth edges.
"""

from raster import render

NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
WHITE = (255, 255, 255)

# Every size the icon carries: the tray's small icon at 100 % to 250 % and the large icon up to 200 %.
SIZES = (16, 20, 24, 32, 40, 48, 64)
# Samples per pixel along each axis where the edges are smoothed.
SUPERSAMPLE = 4

# Per layout: disc radius, power-symbol ring radii and centre, half-angle of the gap at the top,
# and the bar as an inclusive rectangle of design pixels.
LAYOUTS = {
    32: dict(disc=15.8, ring=(5.8, 9.6), ring_centre=(16.0, 17.5), gap=36, bar=(14, 5, 17, 17)),
    16: dict(disc=7.8, ring=(2.9, 4.9), ring_centre=(8.0, 8.5), gap=55, bar=(7, 2, 8, 8)),
}


def _drawing(layout, design_size):
    def draw(shapes, canvas):
        centre = design_size / 2.0
        canvas.paint_outlined(shapes.disc(centre, centre, layout["disc"]), BLUE, NAVY)
        cx, cy = layout["ring_centre"]
        r_inner, r_outer = layout["ring"]
        gap = layout["gap"]
        bar = shapes.rect(*layout["bar"])
        # The bar must stand free of the ring's open ends, or the symbol reads as a blob at 16x16.
        ring = shapes.arc(cx, cy, r_inner, r_outer, gap, 360 - gap) - bar.grown()
        canvas.paint(ring | bar, WHITE)
    return draw


def draw_icon(size):
    """Rows of (r, g, b, a), top row first; alpha 0 where the taskbar shows through."""
    if size in LAYOUTS and size <= 16:
        return render(size, size, _drawing(LAYOUTS[size], size))
    return render(size, 32, _drawing(LAYOUTS[32], 32), SUPERSAMPLE)
