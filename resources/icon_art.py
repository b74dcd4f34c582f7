"""The application and tray icon: a white power symbol on a blue disc.

Blue and white stay legible on both light and dark taskbars; the navy rim keeps the disc from
melting into a pale background. Each size is laid out on its own pixel grid rather than scaled,
so the 16x16 strokes land on whole pixels.
"""

from raster import Canvas, Shapes

# Indexes into the VGA palette (winimage.VGA_PALETTE).
NAVY = 4
BLUE = 12
WHITE = 15

# Per size: disc radius, power-symbol ring radii and centre, half-angle of the gap at the top,
# and the bar as an inclusive pixel rectangle.
LAYOUTS = {
    32: dict(disc=15.8, ring=(5.8, 9.6), ring_centre=(16.0, 17.5), gap=36, bar=(14, 5, 17, 17)),
    16: dict(disc=7.8, ring=(2.9, 4.9), ring_centre=(8.0, 8.5), gap=55, bar=(7, 2, 8, 8)),
}


def draw_icon(size):
    """Rows of VGA palette indexes, None where the icon is transparent."""
    layout = LAYOUTS[size]
    shapes = Shapes(size, size)
    canvas = Canvas(size, size)
    centre = size / 2.0

    canvas.paint_outlined(shapes.disc(centre, centre, layout["disc"]), BLUE, NAVY)

    cx, cy = layout["ring_centre"]
    r_inner, r_outer = layout["ring"]
    gap = layout["gap"]
    bar = shapes.rect(*layout["bar"])
    # The bar must stand free of the ring's open ends, or the symbol reads as a blob at 16x16.
    ring = shapes.arc(cx, cy, r_inner, r_outer, gap, 360 - gap) - bar.grown()
    canvas.paint(ring | bar, WHITE)
    return canvas.rows()
