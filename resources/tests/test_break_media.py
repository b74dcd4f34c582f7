"""Checks the coffee picture and the chime as the files that go into the executable."""

import io
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)
sys.path.insert(0, RESOURCES)

import coffee_art  # noqa: E402
import make_sound  # noqa: E402

HAVE_MAGICK = shutil.which("convert") is not None


def jpeg_segments(data):
    """[(marker, payload)] up to the start of the scan, read marker by marker."""
    if data[:2] != b"\xff\xd8":
        raise ValueError("no start-of-image marker")
    segments = []
    at = 2
    while at < len(data):
        if data[at] != 0xFF:
            raise ValueError("no marker at %d" % at)
        marker = data[at + 1]
        length = struct.unpack_from(">H", data, at + 2)[0]
        segments.append((marker, data[at + 4:at + 2 + length]))
        at += 2 + length
        if marker == 0xDA:
            break
    return segments


class CoffeePictureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data = coffee_art.coffee_jpeg()
        cls.segments = jpeg_segments(cls.data)

    def segment(self, marker):
        found = [payload for m, payload in self.segments if m == marker]
        self.assertEqual(len(found), 1, "marker %02X" % marker)
        return found[0]

    def test_jfif_1_01_at_71_dots_per_inch(self):
        self.assertEqual(self.segments[0][0], 0xE0)
        identifier, major, minor, units, xdensity, ydensity = struct.unpack_from(">5sBBBHH", self.segment(0xE0))
        self.assertEqual((identifier, major, minor, units, xdensity, ydensity), (b"JFIF\0", 1, 1, 1, 71, 71))

    def test_baseline_220_by_124_with_three_components(self):
        frames = [m for m, _ in self.segments if 0xC0 <= m <= 0xCF and m not in (0xC4, 0xC8, 0xCC)]
        self.assertEqual(frames, [0xC0])
        precision, height, width, components = struct.unpack_from(">BHHB", self.segment(0xC0))
        self.assertEqual((precision, width, height, components), (8, 220, 124, 3))
        self.assertEqual(self.data[-2:], b"\xff\xd9")

    def test_about_seven_kilobytes_and_the_same_bytes_every_run(self):
        self.assertTrue(6500 <= len(self.data) <= 8500, len(self.data))
        self.assertEqual(coffee_art.coffee_jpeg(), self.data)

    def test_decodes_close_to_the_drawing(self):
        # Peak signal to noise of the decoded picture against the drawing; the encoder the project
        # used before gave 41.5 dB at this size, and below about 38 dB the cup's edges start to ring.
        from PIL import Image
        decoded = list(Image.open(io.BytesIO(self.data)).convert("RGB").getdata())
        drawn = [pixel for row in coffee_art.draw_coffee() for pixel in row]
        self.assertEqual(len(decoded), len(drawn))
        squared = sum((a - b) ** 2 for p, q in zip(decoded, drawn) for a, b in zip(p, q))
        psnr = 10 * math.log10(255 ** 2 / (squared / (3 * len(drawn))))
        self.assertGreater(psnr, 40.0)

    @unittest.skipUnless(HAVE_MAGICK, "ImageMagick's convert is not installed")
    def test_another_decoder_sees_the_cup_on_dark_blue(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "coffee.jpg")
            with open(path, "wb") as out:
                out.write(self.data)
            raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
        self.assertEqual(len(raw), 220 * 124 * 3)

        def pixel(x, y):
            return tuple(raw[(y * 220 + x) * 3:(y * 220 + x) * 3 + 3])

        for corner in ((2, 2), (217, 2), (2, 121), (217, 121), (20, 60)):
            r, g, b = pixel(*corner)
            self.assertTrue(b > r + 20 and b > g + 10 and b < 160, (corner, (r, g, b)))  # dark blue
        r, g, b = pixel(80, 70)  # the cup's body
        self.assertTrue(min(r, g, b) > 200, (r, g, b))
        r, g, b = pixel(90, 43)  # the coffee
        self.assertTrue(max(r, g, b) < 60, (r, g, b))


class ChimeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data = make_sound.wave_bytes()

    def test_pcm_mono_22050_hz_8_bit_with_51300_bytes_of_samples(self):
        riff, size, wave = struct.unpack_from("<4sI4s", self.data, 0)
        self.assertEqual((riff, wave, size), (b"RIFF", b"WAVE", len(self.data) - 8))
        chunks = {}
        at = 12
        while at < len(self.data):
            name, length = struct.unpack_from("<4sI", self.data, at)
            chunks[name] = self.data[at + 8:at + 8 + length]
            at += 8 + length + (length & 1)
        self.assertEqual(set(chunks), {b"fmt ", b"data"})
        self.assertEqual(struct.unpack("<HHIIHH", chunks[b"fmt "]), (1, 1, 22050, 22050, 1, 8))
        self.assertEqual(len(chunks[b"data"]), 51300)

    def test_a_sound_that_starts_and_ends_in_silence_without_clipping(self):
        samples = self.data[-51300:]
        self.assertEqual(samples[-200:], bytes([128]) * 200)
        self.assertTrue(all(abs(s - 128) <= 2 for s in samples[:3]))
        self.assertTrue(0 < min(samples) and max(samples) < 255)
        # Both notes are heard: loud near each start.
        for start in (0.0, 0.42):
            at = int((start + 0.02) * 22050)
            window = samples[at:at + 400]
            self.assertGreater(max(window) - min(window), 80, start)
        self.assertEqual(make_sound.wave_bytes(), self.data)


if __name__ == "__main__":
    unittest.main()
