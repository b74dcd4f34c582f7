"""Readers for .ico files and the PNG images inside them, written straight from the file layouts for
the tests.

They share no code with the writer (Pillow), so a mistake there is not mirrored here.
"""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class FormatError(Exception):
    pass


def read_ico(data):
    """Directory entries and their image bytes, in file order."""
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
        images.append(dict(entry=entry, data=data[offset:offset + size]))
    return images


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def png_chunks(data):
    """(kind, body) of each chunk of a PNG up to IEND, checking every CRC."""
    if data[:8] != PNG_SIGNATURE:
        raise FormatError("not a PNG image")
    chunks, at = [], 8
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack_from(">I", data, at + 8 + length)[0]:
            raise FormatError("bad CRC in %r" % kind)
        chunks.append((kind, body))
        if kind == b"IEND":
            break
        at += 12 + length
    return chunks


def read_png_rgba(data):
    """Width, height and rows of (r, g, b, a) of a non-interlaced 8-bit RGBA PNG."""
    header, compressed = None, b""
    for kind, body in png_chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 6, 0):
        raise FormatError("only 8-bit RGBA without interlacing is read here, got %r" % (header,))
    raw = zlib.decompress(compressed)
    stride = width * 4
    rows, previous = [], bytes(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            upper_left = previous[i - 4] if i >= 4 else 0
            predictor = (0, left, up, (left + up) // 2, _paeth(left, up, upper_left))[kind]
            line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = line
    return width, height, rows
