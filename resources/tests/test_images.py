"""Checks the drawn icon and menu strip as files Windows will load, not as Python objects."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)
sys.path.insert(0, RESOURCES)

import dib  # noqa: E402
import make_images  # noqa: E402
from icon_art import draw_icon  # noqa: E402
from menu_art import PICTURES, SIZE, draw_picture  # noqa: E402
from winimage import encode_bmp24, encode_ico  # noqa: E402

# The standard 16-colour palette, spelled out here rather than imported from the writer.
STANDARD_VGA = [tuple(bytes.fromhex(c)) for c in (
    "000000", "800000", "008000", "808000", "000080", "800080", "008080", "c0c0c0",
    "808080", "ff0000", "00ff00", "ffff00", "0000ff", "ff00ff", "00ffff", "ffffff")]
MAGENTA = (255, 0, 255)
HAVE_MAGICK = shutil.which("convert") is not None


def magick_rgba(data, suffix, frame=None):
    """The pixels as ImageMagick decodes the file: a reader we did not write."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "image" + suffix)
        with open(path, "wb") as out:
            out.write(data)
        source = path if frame is None else "%s[%d]" % (path, frame)
        raw = subprocess.run(["convert", source, "-depth", "8", "rgba:-"],
                             check=True, capture_output=True).stdout
    return [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]


def expected_rgba(rows, colour_of):
    return [(0, 0, 0, 0) if v is None else colour_of(v) + (255,) for row in rows for v in row]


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


def neighbours(x, y):
    return ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))


class IconFileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data = make_images.icon_bytes()
        cls.images = dib.read_ico(cls.data)

    def test_holds_a_32_and_a_16_pixel_image_in_16_standard_colours(self):
        self.assertEqual([(i["entry"]["width"], i["entry"]["height"]) for i in self.images],
                         [(32, 32), (16, 16)])
        for item in self.images:
            entry, image = item["entry"], item["image"]
            with self.subTest(size=entry["width"]):
                self.assertEqual((entry["colours"], entry["planes"], entry["bits"]), (16, 1, 4))
                self.assertEqual(entry["size"], len(item["dib"]))
                header = image["header"]
                self.assertEqual((header["width"], header["height"]),
                                 (entry["width"], 2 * entry["height"]))
                self.assertEqual((header["bits"], header["compression"]), (4, 0))
                self.assertEqual(image["palette"], STANDARD_VGA)

    def test_decodes_to_the_drawing_with_masked_pixels_transparent(self):
        for item in self.images:
            image = item["image"]
            drawing = draw_icon(image["width"])
            decoded = [None if m else i for i, m in zip(flat(image["indexes"]), flat(image["mask"]))]
            self.assertEqual(first_differences(decoded, flat(drawing), image["width"]), "",
                             "size %d" % image["width"])

    def test_masked_pixels_carry_colour_zero_so_nothing_is_xored_onto_the_taskbar(self):
        for item in self.images:
            image = item["image"]
            stray = [(x, y) for y, row in enumerate(image["mask"]) for x, m in enumerate(row)
                     if m and image["indexes"][y][x] != 0]
            self.assertEqual(stray, [], "size %d" % image["width"])

    def test_round_with_transparent_corners_and_an_opaque_centre(self):
        for item in self.images:
            image = item["image"]
            last = image["width"] - 1
            with self.subTest(size=image["width"]):
                for x, y in ((0, 0), (last, 0), (0, last), (last, last)):
                    self.assertEqual(image["mask"][y][x], 1, (x, y))
                centre = image["width"] // 2
                self.assertEqual(image["mask"][centre][centre], 0)

    def test_symbol_stays_inside_a_dark_rim(self):
        # White must never touch the taskbar, and the outermost opaque pixels must be dark so the
        # disc keeps its shape on a light taskbar.
        for size in (32, 16):
            rows = draw_icon(size)

            def at(x, y):
                return rows[y][x] if 0 <= x < size and 0 <= y < size else None

            rim = {at(x, y) for y in range(size) for x in range(size)
                   if at(x, y) is not None and any(at(*n) is None for n in neighbours(x, y))}
            with self.subTest(size=size):
                self.assertTrue(rim)
                for index in rim:
                    r, g, b = STANDARD_VGA[index]
                    self.assertLess(0.299 * r + 0.587 * g + 0.114 * b, 128, "rim colour %d" % index)
                white = STANDARD_VGA.index((255, 255, 255))
                self.assertTrue(any(white in row for row in rows))

    @unittest.skipUnless(HAVE_MAGICK, "ImageMagick is not installed")
    def test_imagemagick_reads_the_same_pixels(self):
        for frame, item in enumerate(self.images):
            width = item["image"]["width"]
            expected = expected_rgba(draw_icon(width), lambda i: STANDARD_VGA[i])
            self.assertEqual(first_differences(magick_rgba(self.data, ".ico", frame), expected, width), "",
                             "frame %d" % frame)


class MenuStripTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data = make_images.menu_bytes()
        cls.bitmap = dib.read_bmp24(cls.data)
        cls.cells = [[row[i * SIZE:(i + 1) * SIZE] for row in cls.bitmap["rows"]]
                     for i in range(len(PICTURES))]

    def test_is_one_row_of_nine_16_pixel_cells_in_24_bits(self):
        header = self.bitmap["header"]
        self.assertEqual((self.bitmap["width"], self.bitmap["height"]), (9 * 16, 16))
        self.assertEqual((header["bits"], header["compression"], header["planes"]), (24, 0, 1))

    def test_each_cell_is_its_picture_on_the_key_colour(self):
        for index, cell in enumerate(self.cells):
            expected = [MAGENTA if c is None else c for c in flat(draw_picture(index))]
            self.assertEqual(first_differences(flat(cell), expected, SIZE), "", PICTURES[index].__name__)

    def test_each_picture_is_distinct_and_leaves_background_showing(self):
        for index, cell in enumerate(self.cells):
            pixels = [c for row in cell for c in row]
            with self.subTest(picture=PICTURES[index].__name__):
                self.assertIn(MAGENTA, pixels)
                self.assertGreater(len([c for c in pixels if c != MAGENTA]), SIZE * SIZE // 8)
        flattened = [tuple(c for row in cell for c in row) for cell in self.cells]
        self.assertEqual(len(set(flattened)), len(flattened))

    def test_no_colour_is_close_enough_to_the_key_to_show_as_a_pink_speck(self):
        near = {(x, y, c) for y, row in enumerate(self.bitmap["rows"]) for x, c in enumerate(row)
                if c != MAGENTA and sum(abs(a - b) for a, b in zip(c, MAGENTA)) < 96}
        self.assertEqual(near, set())

    @unittest.skipUnless(HAVE_MAGICK, "ImageMagick is not installed")
    def test_imagemagick_reads_the_same_pixels(self):
        expected = [c + (255,) for c in flat(self.bitmap["rows"])]
        self.assertEqual(first_differences(magick_rgba(self.data, ".bmp"), expected, self.bitmap["width"]), "")


class EncoderTest(unittest.TestCase):
    """Odd sizes exercise the row padding that the 32- and 144-pixel images never need."""

    @staticmethod
    def pattern(width, height, transparent_every=0):
        return [[None if transparent_every and (x + y) % transparent_every == 0 else (x * 7 + y * 3) % 16
                 for x in range(width)] for y in range(height)]

    @unittest.skipUnless(HAVE_MAGICK, "ImageMagick is not installed")
    def test_icons_of_awkward_widths_decode_elsewhere(self):
        for width, height, every in ((1, 1, 0), (3, 2, 2), (9, 3, 4), (33, 2, 5)):
            with self.subTest(width=width, height=height):
                rows = self.pattern(width, height, every)
                expected = expected_rgba(rows, lambda i: STANDARD_VGA[i])
                self.assertEqual(first_differences(magick_rgba(encode_ico([rows]), ".ico", 0), expected, width), "")

    @unittest.skipUnless(HAVE_MAGICK, "ImageMagick is not installed")
    def test_bitmaps_of_every_row_padding_decode_elsewhere(self):
        for width in (1, 2, 3, 4, 5):
            with self.subTest(width=width):
                rows = [[(x * 40 % 256, y * 90 % 256, (x + y) * 25 % 256) for x in range(width)]
                        for y in range(3)]
                expected = [c + (255,) for c in flat(rows)]
                self.assertEqual(first_differences(magick_rgba(encode_bmp24(rows), ".bmp"), expected, width), "")

    def test_rejects_what_it_cannot_encode(self):
        cases = (
            ("index past the palette", lambda: encode_ico([[[16]]])),
            ("negative index", lambda: encode_ico([[[-1]]])),
            ("ragged icon rows", lambda: encode_ico([[[0, 1], [0]]])),
            ("empty icon", lambda: encode_ico([[]])),
            ("icon over 256 pixels", lambda: encode_ico([[[0] * 257]])),
            ("ragged bitmap rows", lambda: encode_bmp24([[(0, 0, 0)], []])),
        )
        for name, call in cases:
            with self.subTest(name):
                self.assertRaises(ValueError, call)


class PlayPictureTest(unittest.TestCase):
    def test_navy_triangle_pointing_right_on_the_key_colour(self):
        bitmap = dib.read_bmp24(make_images.play_bytes())
        self.assertEqual((bitmap["width"], bitmap["height"]), (16, 16))
        rows = bitmap["rows"]
        self.assertEqual({c for row in rows for c in row}, {make_images.NAVY, MAGENTA})
        widths = [sum(1 for c in row if c == make_images.NAVY) for row in rows]
        # Widest at the middle rows and narrowing above and below, its left edge straight.
        self.assertEqual(max(widths), widths[7])
        self.assertGreater(widths[7], widths[3])
        self.assertGreater(widths[7], widths[12])
        lefts = {row.index(make_images.NAVY) for row in rows if make_images.NAVY in row}
        self.assertEqual(len(lefts), 1)


class ScriptTest(unittest.TestCase):
    def run_script(self, outdir, hash_seed):
        env = dict(os.environ, PYTHONHASHSEED=str(hash_seed))
        return subprocess.run([sys.executable, "-B", os.path.join(RESOURCES, "make_images.py"), outdir],
                              env=env, capture_output=True)

    def test_same_bytes_on_every_run(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            # Different hash seeds shake out any dependence on set or dict iteration order.
            self.assertEqual(self.run_script(a, 1).returncode, 0)
            self.assertEqual(self.run_script(os.path.join(b, "new", "dir"), 2).returncode, 0)
            for name in ("hinomado.ico", "menu_images.bmp", "play.bmp"):
                with open(os.path.join(a, name), "rb") as first, \
                        open(os.path.join(b, "new", "dir", name), "rb") as second:
                    self.assertEqual(first.read(), second.read(), name)
            self.assertEqual(sorted(os.listdir(a)), ["hinomado.ico", "menu_images.bmp", "play.bmp"])

    def test_refuses_to_run_without_an_output_directory(self):
        result = subprocess.run([sys.executable, "-B", os.path.join(RESOURCES, "make_images.py")],
                                capture_output=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"usage", result.stderr)


if __name__ == "__main__":
    unittest.main()
