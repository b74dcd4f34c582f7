"""Encoders for the two Windows picture formats the executable embeds: .ico and 24-bit .bmp.

Only the plain, uncompressed variants are written, because those load everywhere, from the
oldest shell to the resource compiler, without any codec.
"""

import struct

# The 16 colours every Windows display has had since VGA; a 4-bit icon is drawn with these.
VGA_PALETTE = (
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
)

BITMAPINFOHEADER_SIZE = 40
BITMAPFILEHEADER_SIZE = 14


def _stride(width, bits_per_pixel):
    """Bytes in one DIB row: rows are padded to whole 32-bit words."""
    return (width * bits_per_pixel + 31) // 32 * 4


def _info_header(width, height, bits_per_pixel, image_size):
    return struct.pack("<IiiHHIIiiII", BITMAPINFOHEADER_SIZE, width, height, 1, bits_per_pixel,
                       0, image_size, 0, 0, 0, 0)


def _check_rectangular(rows):
    if not rows or any(len(row) != len(rows[0]) for row in rows):
        raise ValueError("an image needs at least one row and rows of equal length")
    return len(rows[0]), len(rows)


def _pack_bits(values, bits, width):
    """Packs small integers most significant first into a padded DIB row."""
    per_byte = 8 // bits
    row = bytearray(_stride(width, bits))
    for i, value in enumerate(values):
        row[i // per_byte] |= value << (8 - bits - (i % per_byte) * bits)
    return bytes(row)


def _icon_dib(rows):
    """One icon image: header, palette, colour (XOR) bitmap and AND mask, rows bottom-up.

    Transparent pixels get colour 0 under a set mask bit: with any other colour Windows would
    XOR it onto the screen and the icon would shimmer in inverted colours.
    """
    width, height = _check_rectangular(rows)
    for row in rows:
        for index in row:
            if index is not None and not 0 <= index < len(VGA_PALETTE):
                raise ValueError("palette index out of range: %r" % (index,))
    colour_rows = [_pack_bits([0 if i is None else i for i in row], 4, width) for row in reversed(rows)]
    mask_rows = [_pack_bits([1 if i is None else 0 for i in row], 1, width) for row in reversed(rows)]
    pixels = b"".join(colour_rows) + b"".join(mask_rows)
    # The header describes colour and mask stacked, hence twice the height.
    header = _info_header(width, height * 2, 4, len(pixels))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in VGA_PALETTE)
    return header + palette + pixels


def encode_ico(images):
    """An .ico file from images given as rows of VGA palette indexes, None for transparent."""
    dibs = [_icon_dib(rows) for rows in images]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for rows, dib in zip(images, dibs):
        width, height = len(rows[0]), len(rows)
        if width > 256 or height > 256:
            raise ValueError("icon images are at most 256 pixels on a side")
        # A stored 0 means 256; colour count 16 because every image here is 4 bits per pixel.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 16, 0, 1, 4, len(dib), offset)
        offset += len(dib)
    return directory + entries + b"".join(dibs)


def encode_bmp24(rows):
    """A 24-bit .bmp file from rows of (r, g, b), top row first."""
    width, height = _check_rectangular(rows)
    padding = bytes(_stride(width, 24) - width * 3)
    pixels = b"".join(b"".join(struct.pack("<BBB", b, g, r) for r, g, b in row) + padding
                      for row in reversed(rows))
    header_size = BITMAPFILEHEADER_SIZE + BITMAPINFOHEADER_SIZE
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    return file_header + _info_header(width, height, 24, len(pixels)) + pixels
