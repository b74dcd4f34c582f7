"""Checks the shape primitives where they are easy to get wrong: wrap-around angles, inclusive
rectangles, edges at the grid border and pixels that fall outside the grid."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from raster import Canvas, Mask, Shapes  # noqa: E402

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


if __name__ == "__main__":
    unittest.main()
