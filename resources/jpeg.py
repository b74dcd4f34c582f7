"""A baseline JPEG encoder: JFIF, three components, 4:2:0, the example tables of the standard.

Small and slow on purpose: it only ever encodes one 220 x 124 picture at build time, and writing
it out keeps the picture's bytes a product of the repository rather than of whatever image tool
a machine happens to have. The output is the same bytes on every run.
"""

import math
import struct

# The example quantisation tables of the standard (ITU T.81, Annex K.1), in natural order.
LUMA_QUANT = (
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99)
CHROMA_QUANT = (
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99) + (99,) * 32

# The example Huffman tables (Annex K.3): code counts per length 1..16, then the symbols.
DC_LUMA = ((0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0), tuple(range(12)))
DC_CHROMA = ((0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0), tuple(range(12)))
AC_LUMA = ((0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D), bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728"
    "292a3435363738393a434445464748494a535455565758595a636465666768696a737475767778797a83848586878889"
    "8a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2"
    "e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHROMA = ((0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77), bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a26"
    "2728292a35363738393a434445464748494a535455565758595a636465666768696a737475767778797a828384858687"
    "88898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9da"
    "e2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa"))

# Position in natural (row-major) order of each coefficient in zig-zag order.
ZIGZAG = (
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27,
    20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58,
    59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63)

_COS = [[(math.sqrt(0.5) if u == 0 else 1.0) * math.cos((2 * x + 1) * u * math.pi / 16) / 2
         for x in range(8)] for u in range(8)]


def scaled_table(base, quality):
    """The table for a quality of 1..100, scaled the way the IJG library scales it."""
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return tuple(min(255, max(1, (q * scale + 50) // 100)) for q in base)


def _huffman_codes(table):
    counts, symbols = table
    codes = {}
    code = 0
    k = 0
    for length, count in enumerate(counts, start=1):
        for _ in range(count):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class _BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.bits = 0

    def write(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.bits += length
        while self.bits >= 8:
            self.bits -= 8
            byte = (self.acc >> self.bits) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)  # a data byte 0xFF is followed by 0 so it is never read as a marker
        self.acc &= (1 << self.bits) - 1

    def flush(self):
        if self.bits:
            self.write((1 << (8 - self.bits)) - 1, 8 - self.bits)  # padded with one bits


def _fdct(block):
    rows = [[sum(_COS[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [sum(_COS[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def _magnitude(value):
    """The size category of a coefficient and the bits that follow its code."""
    size = abs(value).bit_length()
    return size, value if value >= 0 else value + (1 << size) - 1


def _encode_block(writer, block, quant, dc_codes, ac_codes, previous_dc):
    coefficients = _fdct([v - 128 for v in block])
    quantised = [int(round(coefficients[ZIGZAG[i]] / quant[ZIGZAG[i]])) for i in range(64)]
    diff = quantised[0] - previous_dc
    size, bits = _magnitude(diff)
    writer.write(*dc_codes[size])
    if size:
        writer.write(bits, size)
    run = 0
    for value in quantised[1:]:
        if value == 0:
            run += 1
            continue
        while run > 15:
            writer.write(*ac_codes[0xF0])
            run -= 16
        size, bits = _magnitude(value)
        writer.write(*ac_codes[(run << 4) | size])
        writer.write(bits, size)
        run = 0
    if run:
        writer.write(*ac_codes[0x00])
    return quantised[0]


def _planes(rows):
    """Y, Cb and Cr planes (JFIF conversion), each a list of rows of floats."""
    y_plane, cb_plane, cr_plane = [], [], []
    for row in rows:
        y_plane.append([0.299 * r + 0.587 * g + 0.114 * b for r, g, b in row])
        cb_plane.append([128 - 0.168736 * r - 0.331264 * g + 0.5 * b for r, g, b in row])
        cr_plane.append([128 + 0.5 * r - 0.418688 * g - 0.081312 * b for r, g, b in row])
    return y_plane, cb_plane, cr_plane


def _sample(plane, x, y):
    """A pixel of the plane, the edge repeated beyond it."""
    return plane[min(y, len(plane) - 1)][min(x, len(plane[0]) - 1)]


def _segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def _dht(table_class, table_id, table):
    counts, symbols = table
    return _segment(0xC4, bytes([(table_class << 4) | table_id]) + bytes(counts) + bytes(symbols))


def encode_jpeg(rows, quality=75, dpi=72):
    """rows: top row first, each a list of (r, g, b). Returns the bytes of a baseline JFIF 1.01 file."""
    height, width = len(rows), len(rows[0])
    luma_q = scaled_table(LUMA_QUANT, quality)
    chroma_q = scaled_table(CHROMA_QUANT, quality)
    y_plane, cb_plane, cr_plane = _planes(rows)

    out = bytearray(b"\xff\xd8")
    out += _segment(0xE0, b"JFIF\x00" + struct.pack(">BBBHHBB", 1, 1, 1, dpi, dpi, 0, 0))
    out += _segment(0xDB, bytes([0]) + bytes(luma_q[i] for i in ZIGZAG) +
                    bytes([1]) + bytes(chroma_q[i] for i in ZIGZAG))
    out += _segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) +
                    bytes([1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1]))
    out += _dht(0, 0, DC_LUMA) + _dht(1, 0, AC_LUMA) + _dht(0, 1, DC_CHROMA) + _dht(1, 1, AC_CHROMA)
    out += _segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))

    dc_luma, ac_luma = _huffman_codes(DC_LUMA), _huffman_codes(AC_LUMA)
    dc_chroma, ac_chroma = _huffman_codes(DC_CHROMA), _huffman_codes(AC_CHROMA)
    writer = _BitWriter()
    previous = [0, 0, 0]
    for my in range(0, height, 16):
        for mx in range(0, width, 16):
            for by, bx in ((0, 0), (0, 8), (8, 0), (8, 8)):
                block = [_sample(y_plane, mx + bx + x, my + by + y) for y in range(8) for x in range(8)]
                previous[0] = _encode_block(writer, block, luma_q, dc_luma, ac_luma, previous[0])
            for index, plane in ((1, cb_plane), (2, cr_plane)):
                # Each chroma sample is the mean of the 2 x 2 pixels it stands for.
                block = [sum(_sample(plane, mx + 2 * x + dx, my + 2 * y + dy)
                             for dx in (0, 1) for dy in (0, 1)) / 4 for y in range(8) for x in range(8)]
                previous[index] = _encode_block(writer, block, chroma_q, dc_chroma, ac_chroma,
                                                previous[index])
    writer.flush()
    out += writer.out
    out += b"\xff\xd9"
    return bytes(out)
