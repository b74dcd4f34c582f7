"""Checks the shape primitives where they are easy to get wrong: wrap-around angles, inclusive
rectangles, edges at the grid border and pixels that fall outside the grid."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from raster import Canvas, Mask, Shapes, render  # noqa: E402

S = Shapes(9, 9)
# Pixel (4, 4) holds the centre (4.5, 4.5); these pixels lie one step away in each direction.
ABOVE, RIGHT, BELOW, LEFT = (4, 1), (7, 4), (4, 7), (1, 4)
UPPER_RIGHT = (6, 2)


class MembershipTest(unittest.TestCase):
    def test_shapes_contain_exactly_the_expected_pixels(self):
        c = 4.5
        cases = (
            ("wedge across twelve o'clock", S.wedge(c, c, 315, 45), [ABOVE], [RIGHT, BELOW, LEFT]),
            ("wedge the long way round", S.wedge(c, c, 45, 315), [RIGHT, BELOW, LEFT], [ABOVE]),
            ("three-quarter arc ending at twelve", S.arc(c, c, 2.0, 4.0, 80, 0),
             [ABOVE, BELOW, LEFT], [UPPER_RIGHT, (4, 4)]),
            ("ring leaves its hole", S.ring(c, c, 1.5, 3.5), [ABOVE, RIGHT], [(4, 4), (0, 0)]),
            ("triangle", S.polygon([(0, 0), (9, 0), (0, 9)]), [(0, 0), (3, 4)], [(5, 5), (8, 8)]),
        )
        for name, mask, inside, outside in cases:
            with self.subTest(name):
                for pixel in inside:
                    self.assertIn(pixel, mask.pixels)
                for pixel in outside:
                    self.assertNotIn(pixel, mask.pixels)

    def test_rectangles_include_both_corners(self):
        self.assertEqual(S.rect(2, 3, 2, 3).pixels, {(2, 3)})
        self.assertEqual(len(S.rect(1, 1, 3, 2).pixels), 6)

    def test_pixels_outside_the_grid_are_dropped(self):
        self.assertEqual(Mask(3, 3, [(-1, 0), (0, 0), (3, 2), (2, 3)]).pixels, {(0, 0)})
        self.assertEqual(S.rect(7, 7, 12, 12).pixels, {(7, 7), (7, 8), (8, 7), (8, 8)})


class EdgeTest(unittest.TestCase):
    def test_edge_of_a_block_is_its_border_ring(self):
        block = S.rect(2, 2, 4, 4)
        self.assertEqual(block.edge().pixels, block.pixels - {(3, 3)})

    def test_the_grid_border_counts_as_outside(self):
        whole = S.rect(0, 0, 8, 8)
        edge = whole.edge().pixels
        self.assertIn((0, 4), edge)
        self.assertNotIn((4, 4), edge)
        self.assertEqual(len(edge), 4 * 8)

    def test_outline_paints_over_the_fill_only_at_the_edge(self):
        canvas = Canvas(9, 9)
        canvas.paint_outlined(S.rect(2, 2, 4, 4), "fill", "line")
        rows = canvas.rows()
        self.assertEqual((rows[3][3], rows[2][3], rows[0][0]), ("fill", "line", None))

    def test_grown_reaches_the_diagonal_neighbours(self):
        self.assertEqual(S.points([(4, 4)]).grown().pixels, S.rect(3, 3, 5, 5).pixels)


class DesignUnitTest(unittest.TestCase):
    """A drawing laid out in design pixels, sampled on a grid of several pixels to the unit."""

    S3 = Shapes(9, 9, 3)

    def test_a_design_pixel_covers_scale_by_scale_pixels(self):
        block = {(x, y) for x in range(3, 6) for y in range(3, 6)}
        self.assertEqual(self.S3.rect(1, 1, 1, 1).pixels, block)
        self.assertEqual(self.S3.points([(1, 1)]).pixels, block)

    def test_outlines_and_halos_are_one_design_pixel_wide(self):
        whole = self.S3.rect(0, 0, 2, 2)
        centre = self.S3.rect(1, 1, 1, 1)
        self.assertEqual(whole.edge().pixels, whole.pixels - centre.pixels)
        self.assertEqual(centre.grown().pixels, whole.pixels)

    def test_render_averages_samples_into_alpha_and_keeps_the_painted_colour(self):
        def half(shapes, canvas):
            canvas.paint(shapes.polygon([(0, 0), (2, 0), (0, 2)]), (200, 100, 0))
        crisp = render(2, 2, half)
        smooth = render(2, 2, half, 4)
        self.assertEqual([p[3] for row in crisp for p in row], [255, 0, 0, 0])
        self.assertEqual(smooth[0][0], (200, 100, 0, 255))
        self.assertEqual(smooth[1][1], (0, 0, 0, 0))
        # The diagonal halves the two off-diagonal pixels: opacity near half, colour unchanged.
        self.assertEqual(smooth[0][1][:3], (200, 100, 0))
        self.assertTrue(96 <= smooth[0][1][3] <= 160, smooth[0][1])


if __name__ == "__main__":
    unittest.main()
