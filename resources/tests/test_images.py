"""Checks the drawn icons and pictures as the files Windows will load, not as Python objects."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)
sys.path.insert(0, RESOURCES)

import icofile  # noqa: E402
import make_images  # noqa: E402
from icon_art import draw_icon  # noqa: E402
from menu_art import PICTURES, draw_picture  # noqa: E402

# What the system asks for, spelled out here rather than imported from the art: the tray's small icon at
# 100 % to 250 % and the window's large icon at 100 % to 200 %; menu pictures at 100 % to 200 %.
ICON_SIZES = [16, 20, 24, 32, 40, 48, 64]
PICTURE_SIZES = [16, 20, 24, 32]
# The menu icon's images hold the nine pictures three to a row, as Win32Pictures.cpp cuts them.
MENU_COLUMNS = 3
NAVY = (0, 0, 128)


def first_differences(actual, expected, width):
    """A short account of where two pixel lists differ; empty when they agree.

    Comparing the lists with assertEqual would hand thousands of pixels to difflib, which takes
    minutes to describe a picture that is wrong everywhere.
    """
    if len(actual) != len(expected):
        return "%d pixels where %d were expected" % (len(actual), len(expected))
    wrong = [(i % width, i // width, a, e) for i, (a, e) in enumerate(zip(actual, expected)) if a != e]
    if not wrong:
        return ""
    return "%d pixels differ, first at (x, y, got, wanted): %s" % (len(wrong), wrong[:4])


def flat(rows):
    return [v for row in rows for v in row]


def luma(pixel):
    r, g, b = pixel[:3]
    return 0.299 * r + 0.587 * g + 0.114 * b


def decoded(data):
    """{size: rows of (r, g, b, a)} of an icon file, checking each entry against its image."""
    images = {}
    for item in icofile.read_ico(data):
        entry = item["entry"]
        width, height, rows = icofile.read_png_rgba(item["data"])
        if (width, height) != (entry["width"], entry["height"]):
            raise icofile.FormatError("entry says %dx%d, image is %dx%d"
                                      % (entry["width"], entry["height"], width, height))
        images[width] = rows
    return images


class IconFileChecks:
    """What every icon file of the program must be: its sizes, each 32-bit PNG, the art pixel for pixel."""

    def check_icon_file(self, data, sizes, draw):
        """draw(size) gives the rows of the image that is size pixels square."""
        items = icofile.read_ico(data)
        self.assertEqual([i["entry"]["width"] for i in items], sizes)
        for item in items:
            entry = item["entry"]
            with self.subTest(size=entry["width"]):
                # Square, so that the system's choice of image by the size asked for finds it.
                self.assertEqual(entry["height"], entry["width"])
                # One plane of 32 bits: what the shell's choice between entries reads.
                self.assertEqual((entry["planes"], entry["bits"], entry["colours"]), (1, 32, 0))
                self.assertEqual(entry["size"], len(item["data"]))
                self.assertTrue(item["data"].startswith(icofile.PNG_SIGNATURE))
                # Text, gamma or time chunks would be bytes in the executable that no one reads.
                self.assertEqual({kind for kind, _ in icofile.png_chunks(item["data"])},
                                 {b"IHDR", b"IDAT", b"IEND"})
        for size, rows in decoded(data).items():
            self.assertEqual(first_differences(flat(rows), flat(draw(size)), size), "", "size %d" % size)


class IconTest(unittest.TestCase, IconFileChecks):
    @classmethod
    def setUpClass(cls):
        cls.data = make_images.icon_bytes()
        cls.images = decoded(cls.data)

    def test_every_size_the_shell_asks_for_is_the_art_drawn_at_that_size(self):
        self.check_icon_file(self.data, ICON_SIZES, draw_icon)

    def test_round_with_transparent_corners_and_an_opaque_centre(self):
        for size, rows in self.images.items():
            last = size - 1
            with self.subTest(size=size):
                for x, y in ((0, 0), (last, 0), (0, last), (last, last)):
                    self.assertEqual(rows[y][x][3], 0, (x, y))
                self.assertEqual(rows[size // 2][size // 2][3], 255)

    def test_symbol_stays_inside_a_dark_rim(self):
        # White must never touch the taskbar, and the outermost solid pixels must be dark so the disc
        # keeps its shape on a light taskbar.
        for size, rows in self.images.items():
            def solid(x, y):
                return 0 <= x < size and 0 <= y < size and rows[y][x][3] == 255

            rim = [rows[y][x] for y in range(size) for x in range(size) if solid(x, y)
                   and not all(solid(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
            with self.subTest(size=size):
                self.assertTrue(rim)
                self.assertLess(max(luma(p) for p in rim), 128)
                self.assertTrue(any(p[:3] == (255, 255, 255) for row in rows for p in row))

    def test_the_16_pixel_image_is_crisp_and_the_larger_ones_have_smooth_edges(self):
        for size, rows in self.images.items():
            partial = {p[3] for row in rows for p in row} - {0, 255}
            with self.subTest(size=size):
                if size == 16:
                    self.assertEqual(partial, set())
                else:
                    self.assertTrue(partial)

    def test_the_power_symbols_bar_stands_free_of_the_ring_at_every_size(self):
        # Down the middle column from the top: rim, blue, then the white bar, then blue between the bar's
        # foot and the ring's bottom, then the ring again. A bar fused with the ring reads as a blob.
        for size, rows in self.images.items():
            column = [rows[y][size // 2] for y in range(size)]
            runs = []
            for pixel in column:
                white = pixel[3] == 255 and min(pixel[:3]) > 200
                if not runs or runs[-1] != white:
                    runs.append(white)
            with self.subTest(size=size):
                self.assertEqual(runs.count(True), 2)


def menu_grid(side):
    """The art of the menu icon's image of side x side pixels: the pictures in rows of MENU_COLUMNS."""
    size = side // MENU_COLUMNS
    pictures = [draw_picture(index, size) for index in range(len(PICTURES))]
    rows = []
    for first in range(0, len(pictures), MENU_COLUMNS):
        row_pictures = pictures[first:first + MENU_COLUMNS]
        for y in range(size):
            rows.append([pixel for picture in row_pictures for pixel in picture[y]])
    return rows


def grid_cell(rows, index, size):
    """Picture index, size pixels square, of a menu icon image."""
    left, top = index % MENU_COLUMNS * size, index // MENU_COLUMNS * size
    return [row[left:left + size] for row in rows[top:top + size]]


class MenuPictureTest(unittest.TestCase, IconFileChecks):
    @classmethod
    def setUpClass(cls):
        cls.data = make_images.menu_icon_bytes()
        grids = decoded(cls.data)
        # [picture index][size]: rows of the cell the program cuts out.
        cls.images = [{side // MENU_COLUMNS: grid_cell(rows, index, side // MENU_COLUMNS)
                       for side, rows in grids.items()} for index in range(len(PICTURES))]

    def test_each_picture_at_each_size_a_screen_asks_for(self):
        self.assertEqual(len(PICTURES), MENU_COLUMNS * MENU_COLUMNS)
        self.check_icon_file(self.data, [MENU_COLUMNS * size for size in PICTURE_SIZES], menu_grid)

    def test_each_picture_is_distinct_and_leaves_the_menu_showing(self):
        for size in PICTURE_SIZES:
            cells = [tuple(flat(images[size])) for images in self.images]
            with self.subTest(size=size):
                self.assertEqual(len(set(cells)), len(cells))
                for index, cell in enumerate(cells):
                    transparent = sum(1 for p in cell if p[3] == 0)
                    solid = sum(1 for p in cell if p[3] == 255)
                    self.assertGreater(transparent, 0, PICTURES[index].__name__)
                    self.assertGreater(solid, size * size // 8, PICTURES[index].__name__)

    def test_the_16_pixel_pictures_are_crisp(self):
        for index, images in enumerate(self.images):
            self.assertEqual({p[3] for p in flat(images[16])}, {0, 255}, PICTURES[index].__name__)

    def test_larger_pictures_keep_the_shape_of_the_16_pixel_one(self):
        # Seen at 16 pixels (the mean opacity of the area each design pixel covers), a larger picture is
        # solid where the design is and clear where it is not, bar pixels along curved edges (the teeth of
        # the gear, sampled at their centres at 16 pixels, come out a little slimmer or fuller).
        for index, images in enumerate(self.images):
            design = images[16]
            for size in PICTURE_SIZES[1:]:
                rows = images[size]
                offsets = [(i + 0.5) / 4 for i in range(4)]

                def opacity(x, y):
                    return sum(rows[int((y + oy) * size / 16)][int((x + ox) * size / 16)][3]
                               for oy in offsets for ox in offsets) / 16

                wrong = [(x, y) for y in range(16) for x in range(16)
                         if (design[y][x][3] > 0) != (opacity(x, y) >= 128)]
                with self.subTest(picture=PICTURES[index].__name__, size=size):
                    self.assertLess(len(wrong), 32, wrong)


class PlayPictureTest(unittest.TestCase, IconFileChecks):
    @classmethod
    def setUpClass(cls):
        cls.data = make_images.play_icon_bytes()
        cls.images = decoded(cls.data)

    def test_is_the_art_at_each_size(self):
        self.check_icon_file(self.data, PICTURE_SIZES, make_images.play_rows)

    def test_a_navy_triangle_pointing_right(self):
        for size, rows in self.images.items():
            solid = [[p[3] == 255 for p in row] for row in rows]
            widths = [sum(row) for row in solid]
            middle = size // 2 - 1
            with self.subTest(size=size):
                self.assertEqual({p[:3] for row in rows for p in row if p[3] == 255}, {NAVY})
                # Widest at the middle rows and narrowing above and below, its left edge straight.
                self.assertEqual(max(widths), max(widths[middle], widths[middle + 1]))
                self.assertGreater(widths[middle], widths[size // 4])
                self.assertGreater(widths[middle], widths[size - 1 - size // 4])
                lefts = {row.index(True) for row in solid if sum(row) > 1}
                self.assertLessEqual(max(lefts) - min(lefts), 1)


class ScriptTest(unittest.TestCase):
    NAMES = ["hinomado.ico", "menu.ico", "play.ico"]

    def run_script(self, outdir, hash_seed):
        env = dict(os.environ, PYTHONHASHSEED=str(hash_seed))
        return subprocess.run([sys.executable, "-B", os.path.join(RESOURCES, "make_images.py"), outdir],
                              env=env, capture_output=True)

    def test_same_bytes_on_every_run(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            # Different hash seeds shake out any dependence on set or dict iteration order.
            self.assertEqual(self.run_script(a, 1).returncode, 0)
            self.assertEqual(self.run_script(os.path.join(b, "new", "dir"), 2).returncode, 0)
            for name in self.NAMES:
                with open(os.path.join(a, name), "rb") as first, \
                        open(os.path.join(b, "new", "dir", name), "rb") as second:
                    self.assertEqual(first.read(), second.read(), name)
            self.assertEqual(sorted(os.listdir(a)), sorted(self.NAMES))

    def test_refuses_to_run_without_an_output_directory(self):
        result = subprocess.run([sys.executable, "-B", os.path.join(RESOURCES, "make_images.py")],
                                capture_output=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"usage", result.stderr)


if __name__ == "__main__":
    unittest.main()
