"""Readers for .ico and .bmp files, written straight from the file layout for the tests.

They deliberately share no code with winimage.py, so a mistake in the writer is not mirrored
by the reader.
"""

import struct


class FormatError(Exception):
    pass


def _row_bytes(width, bits):
    return ((width * bits + 31) // 32) * 4


def _bits_at(row, index, bits):
    """Value of pixel `index` in a packed row, most significant bits first."""
    bit = index * bits
    byte = row[bit // 8]
    shift = 8 - bits - (bit % 8)
    return (byte >> shift) & ((1 << bits) - 1)


def read_info_header(data):
    (size, width, height, planes, bits, compression, image_size,
     _, _, colours_used, _) = struct.unpack_from("<IiiHHIIiiII", data, 0)
    if size != 40:
        raise FormatError("expected a 40-byte BITMAPINFOHEADER, got %d" % size)
    return dict(width=width, height=height, planes=planes, bits=bits, compression=compression,
                image_size=image_size, colours_used=colours_used)


def read_icon_image(dib):
    """One image of an icon: header fields, palette, index rows and mask rows, top row first."""
    header = read_info_header(dib)
    width, height = header["width"], header["height"] // 2
    bits = header["bits"]
    palette_size = header["colours_used"] or (1 << bits)
    palette_at = 40
    palette = [tuple(reversed(dib[palette_at + 4 * i:palette_at + 4 * i + 3])) for i in range(palette_size)]
    colour_at = palette_at + 4 * palette_size
    colour_stride = _row_bytes(width, bits)
    mask_at = colour_at + colour_stride * height
    mask_stride = _row_bytes(width, 1)
    end = mask_at + mask_stride * height
    if end != len(dib):
        raise FormatError("icon image is %d bytes, its header describes %d" % (len(dib), end))
    indexes, mask = [], []
    for y in range(height):
        source = height - 1 - y  # DIB rows are stored bottom-up
        row = dib[colour_at + source * colour_stride:colour_at + (source + 1) * colour_stride]
        indexes.append([_bits_at(row, x, bits) for x in range(width)])
        row = dib[mask_at + source * mask_stride:mask_at + (source + 1) * mask_stride]
        mask.append([_bits_at(row, x, 1) for x in range(width)])
    return dict(header=header, width=width, height=height, palette=palette, indexes=indexes, mask=mask)


def read_ico(data):
    """Directory entries and their decoded images, in file order."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        raise FormatError("not an icon file")
    images = []
    for i in range(count):
        width, height, colours, zero, planes, bits, size, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        if offset + size > len(data):
            raise FormatError("image %d runs past the end of the file" % i)
        entry = dict(width=width or 256, height=height or 256, colours=colours, reserved=zero,
                     planes=planes, bits=bits, size=size, offset=offset)
        dib = data[offset:offset + size]
        images.append(dict(entry=entry, dib=dib, image=read_icon_image(dib)))
    return images


def read_bmp24(data):
    """Header fields and rows of (r, g, b), top row first, of an uncompressed 24-bit .bmp."""
    magic, file_size, _, _, pixels_at = struct.unpack_from("<2sIHHI", data, 0)
    if magic != b"BM":
        raise FormatError("not a bitmap file")
    if file_size != len(data):
        raise FormatError("file header says %d bytes, file has %d" % (file_size, len(data)))
    header = read_info_header(data[14:])
    if header["bits"] != 24 or header["compression"] != 0:
        raise FormatError("only uncompressed 24-bit bitmaps are read here")
    width, height = header["width"], abs(header["height"])
    stride = _row_bytes(width, 24)
    if pixels_at + stride * height != len(data):
        raise FormatError("pixel array does not fill the file exactly")
    rows = []
    for y in range(height):
        source = height - 1 - y if header["height"] > 0 else y
        row = data[pixels_at + source * stride:pixels_at + source * stride + width * 3]
        rows.append([(row[3 * x + 2], row[3 * x + 1], row[3 * x]) for x in range(width)])
    return dict(header=header, width=width, height=height, rows=rows)
