#!/usr/bin/env python3
"""Draws the twelve month pictures of the example picture calendar: a landscape per
month (sky, sun or moon, hills, a lake), sharp enough for the print. The pictures fill
the large picture box of the monthly calendar (180 x 120 mm at three by two) at 300 dots
per inch; the two BMP files, which are stored uncompressed, at 150.

The months show the kinds of picture the program reads: JPEG photos (May as a phone
stores a picture taken upright: on its side, with an orientation tag that turns it
back), PNG pictures with 64 colours and BMP files with 216 and with 16 colours, all drawn
without loss. Run it in this folder; it needs nothing but Python 3 (it takes a few
minutes)."""
import math
import struct
import zlib

WIDTH, HEIGHT = 2126, 1417          # 180 x 120 mm at 300 dots per inch
BMP_WIDTH, BMP_HEIGHT = 1063, 709   # at 150

# Sky top, sky bottom, hills, sun colour per month.
SEASONS = [
    ((40, 60, 120), (190, 210, 235), (235, 240, 245), (250, 250, 230)),
    ((50, 70, 130), (200, 215, 235), (225, 232, 240), (250, 245, 220)),
    ((60, 110, 180), (200, 225, 240), (120, 170, 90), (255, 240, 170)),
    ((70, 130, 200), (210, 230, 245), (110, 180, 80), (255, 235, 150)),
    ((60, 140, 220), (220, 235, 250), (80, 170, 60), (255, 230, 120)),
    ((40, 120, 220), (230, 240, 250), (70, 160, 50), (255, 220, 90)),
    ((30, 110, 210), (240, 230, 200), (90, 150, 40), (255, 210, 60)),
    ((50, 100, 190), (250, 210, 160), (150, 150, 50), (255, 190, 60)),
    ((70, 90, 160), (240, 190, 140), (170, 120, 40), (255, 170, 60)),
    ((60, 70, 130), (230, 160, 110), (160, 90, 30), (250, 150, 50)),
    ((40, 50, 90), (170, 160, 170), (110, 90, 70), (230, 220, 200)),
    ((20, 25, 60), (90, 100, 150), (240, 240, 250), (245, 245, 210)),
]


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def landscape(month, width, height):
    """The picture's pixel function for a picture of width by height: (x, y) -> (r, g, b).
    The scene is laid out on 240 by 160 units, whatever the size."""
    top, bottom, hills, sun = SEASONS[month - 1]
    unit = 240.0 / width
    sx, sy = 60 + month * 10, 30 + abs(month - 6.5) * 6

    def pixel(x, y):
        u, v = x * unit, y * unit
        hill = 100 + 18 * math.sin(u / 23.0 + month) + 9 * math.sin(u / 7.0) + math.sin(u * 1.7)
        if v > 135 and 40 < u < 200:  # the lake, with ripples
            return mix((40, 80, 140), top, 0.3 + 0.1 * math.sin(u * 2 + v * 3))
        if v > hill:  # grass or snow, darker further down, with fine stripes
            shade = (v - hill) / 120.0 + 0.04 * math.sin(u * 9 + v * 4)
            return mix(hills, (30, 40, 30), shade)
        if (u - sx) ** 2 + (v - sy) ** 2 < 225:
            return sun
        return mix(top, bottom, v / hill)

    return pixel


def pixels(month, width, height):
    pixel = landscape(month, width, height)
    return [[pixel(x, y) for x in range(width)] for y in range(height)]


# ---- BMP with a colour table of 6 x 6 x 6 colours

def bmp_header(width, height, size, bits, colours, table=b""):
    offset = 14 + 40 + len(table)
    file_header = b"BM" + struct.pack("<IHHI", offset + size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, size, 5906, 5906, colours, 0)
    return file_header + info + table


def nearest_of_216(r, g, b):
    return round(r / 51) * 36 + round(g / 51) * 6 + round(b / 51)


def bmp8(rows):
    width, height = len(rows[0]), len(rows)
    palette = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    row_bytes = (width + 3) // 4 * 4
    data = bytearray()
    for line in reversed(rows):
        packed = bytearray(row_bytes)
        for x, (r, g, b) in enumerate(line):
            packed[x] = nearest_of_216(r, g, b)
        data += packed
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return bmp_header(width, height, len(data), 8, len(palette), table) + bytes(data)


# ---- Pictures with few colours, like a poster: the picture drawn in its most used colours

def poster(rows, count):
    """The `count` most used colours of the picture and each pixel's index among them."""
    counts = {}
    for line in rows:
        for p in line:
            key = (p[0] >> 3, p[1] >> 3, p[2] >> 3)
            counts[key] = counts.get(key, 0) + 1
    keys = sorted(counts, key=counts.get, reverse=True)[:count]
    palette = [(k[0] << 3 | 4, k[1] << 3 | 4, k[2] << 3 | 4) for k in keys]
    nearest = {}

    def index(p):
        key = (p[0] >> 3, p[1] >> 3, p[2] >> 3)
        if key not in nearest:
            nearest[key] = min(range(len(palette)), key=lambda i: sum(
                (palette[i][c] - p[c]) ** 2 for c in range(3)))
        return nearest[key]

    return palette, [[index(p) for p in line] for line in rows]


def bmp4(rows):
    """A BMP with a table of 16 colours, two pixels a byte."""
    width, height = len(rows[0]), len(rows)
    palette, indices = poster(rows, 16)
    row_bytes = ((width + 1) // 2 + 3) // 4 * 4
    data = bytearray()
    for line in reversed(indices):
        packed = bytearray(row_bytes)
        for x, i in enumerate(line):
            packed[x // 2] |= i << (4 if x % 2 == 0 else 0)
        data += packed
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return bmp_header(width, height, len(data), 4, len(palette), table) + bytes(data)


def png_poster(rows):
    """A PNG with a table of 64 colours."""
    width, height = len(rows[0]), len(rows)
    palette, indices = poster(rows, 64)
    raw = bytearray()
    for line in indices:
        raw.append(0)
        raw += bytes(line)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in palette)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"PLTE", plte)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# ---- JPEG: baseline, 4:2:0, quality 90, with an orientation tag where asked

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34,
          27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37,
          44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63]

LUMA_QUANT = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40,
              57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35,
              55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112,
              100, 103, 99]
CHROMA_QUANT = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99,
                99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32

# Huffman tables as (code counts per length 1..16, symbols). Any prefix code that holds
# every symbol is valid, as the file carries its tables; these favour the frequent ones.
DC_TABLE = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))


def ac_table():
    # End of block and short runs of small values first, then by size and run.
    symbols = [0x01, 0x02, 0x00, 0x03, 0x11, 0x04, 0x21, 0x12, 0x05, 0x31, 0x41, 0x13, 0x22, 0x06,
               0x51, 0x61, 0x32, 0x71, 0x14, 0x81, 0x91, 0xA1, 0x07, 0x23, 0x42, 0xB1, 0xC1, 0x15,
               0x52, 0xD1, 0xF0]
    for size in range(1, 11):
        for run in range(16):
            s = run << 4 | size
            if s not in symbols:
                symbols.append(s)
    counts = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 125]
    assert sum(counts) == len(symbols) == 162
    return counts, symbols


AC_TABLE = ac_table()


def huffman_codes(table):
    counts, symbols = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


DC_CODES, AC_CODES = huffman_codes(DC_TABLE), huffman_codes(AC_TABLE)
COS = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1.0) / 2
        for x in range(8)] for u in range(8)]


class BitWriter:
    def __init__(self):
        self.out, self.acc, self.bits = bytearray(), 0, 0

    def put(self, value, length):
        self.acc = self.acc << length | (value & ((1 << length) - 1))
        self.bits += length
        while self.bits >= 8:
            self.bits -= 8
            byte = self.acc >> self.bits & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
        self.acc &= (1 << self.bits) - 1

    def flush(self):
        if self.bits:  # the last byte filled up with one bits
            pad = 8 - self.bits
            self.put((1 << pad) - 1, pad)


def fdct(block):
    rows = [[sum(COS[u][x] * line[x] for x in range(8)) for u in range(8)] for line in block]
    return [sum(COS[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def magnitude(value):
    size = abs(value).bit_length()
    return size, value if value >= 0 else value + (1 << size) - 1


def encode_block(writer, block, quant, previous_dc):
    coefficients = fdct(block)
    q = [round(coefficients[ZIGZAG[i]] / quant[i]) for i in range(64)]
    size, bits = magnitude(q[0] - previous_dc)
    writer.put(*DC_CODES[size])
    writer.put(bits, size)
    run = 0
    for value in q[1:]:
        if value == 0:
            run += 1
            continue
        while run > 15:
            writer.put(*AC_CODES[0xF0])
            run -= 16
        size, bits = magnitude(value)
        writer.put(*AC_CODES[run << 4 | size])
        writer.put(bits, size)
        run = 0
    if run:
        writer.put(*AC_CODES[0x00])
    return q[0]


def scaled_quant(table, quality):
    scale = 5000 / quality if quality < 50 else 200 - 2 * quality
    return [min(max(int((v * scale + 50) / 100), 1), 255) for v in table]


def exif_orientation(orientation):
    ifd = struct.pack("<HHHIHH", 1, 0x0112, 3, 1, orientation, 0) + struct.pack("<I", 0)
    return b"Exif\0\0" + b"II*\0" + struct.pack("<I", 8) + ifd


def jpeg(rows, orientation=1, quality=90):
    width, height = len(rows[0]), len(rows)
    luma_q = scaled_quant(LUMA_QUANT, quality)
    chroma_q = scaled_quant(CHROMA_QUANT, quality)

    def ycc(x, y):
        r, g, b = rows[min(y, height - 1)][min(x, width - 1)]
        return (0.299 * r + 0.587 * g + 0.114 * b - 128,
                -0.168736 * r - 0.331264 * g + 0.5 * b,
                0.5 * r - 0.418688 * g - 0.081312 * b)

    writer, dc = BitWriter(), [0, 0, 0]
    for my in range(0, height, 16):
        for mx in range(0, width, 16):
            mcu = [[ycc(mx + x, my + y) for x in range(16)] for y in range(16)]
            for by in (0, 8):
                for bx in (0, 8):
                    block = [[mcu[by + y][bx + x][0] for x in range(8)] for y in range(8)]
                    dc[0] = encode_block(writer, block, luma_q, dc[0])
            for c in (1, 2):
                block = [[sum(mcu[2 * y + j][2 * x + i][c] for j in (0, 1) for i in (0, 1)) / 4
                          for x in range(8)] for y in range(8)]
                dc[c] = encode_block(writer, block, chroma_q, dc[c])
    writer.flush()

    def segment(marker, data):
        return struct.pack(">BBH", 0xFF, marker, len(data) + 2) + data

    def dht(kind, table):
        return bytes([kind]) + bytes(table[0]) + bytes(table[1])

    out = b"\xff\xd8" + segment(0xE0, b"JFIF\0\x01\x01\x01" + struct.pack(">HH", 300, 300) + b"\0\0")
    if orientation != 1:
        out += segment(0xE1, exif_orientation(orientation))
    out += segment(0xDB, bytes([0]) + bytes(luma_q) + bytes([1]) + bytes(chroma_q))
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3)
                   + bytes([1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1]))
    out += segment(0xC4, dht(0x00, DC_TABLE) + dht(0x10, AC_TABLE)
                   + dht(0x01, DC_TABLE) + dht(0x11, AC_TABLE))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    return out + bytes(writer.out) + b"\xff\xd9"


def sideways(rows):
    """The picture as a phone stores a portrait shot: turned a quarter to the left, to be
    turned right again by its orientation tag (6)."""
    width, height = len(rows[0]), len(rows)
    return [[rows[x][width - 1 - y] for x in range(height)] for y in range(width)]


PICTURES = [
    ("januar.jpg", "jpeg"), ("Februar.BMP", "bmp8"), ("maerz.jpg", "jpeg"),
    ("april.png", "poster"), ("mai.jpg", "phone"), ("juni.jpg", "jpeg"),
    ("juli.png", "poster"), ("august.bmp", "bmp4"), ("september.jpg", "jpeg"),
    ("oktober.png", "poster"), ("november.jpg", "jpeg"), ("dezember.png", "poster"),
]

if __name__ == "__main__":
    for month, (name, kind) in enumerate(PICTURES, start=1):
        if kind.startswith("bmp"):
            rows = pixels(month, BMP_WIDTH, BMP_HEIGHT)
            content = bmp8(rows) if kind == "bmp8" else bmp4(rows)
        else:
            rows = pixels(month, WIDTH, HEIGHT)
            if kind == "poster":
                content = png_poster(rows)
            elif kind == "phone":
                content = jpeg(sideways(rows), orientation=6)
            else:
                content = jpeg(rows)
        with open(name, "wb") as out:
            out.write(content)
        print(name, len(content), "bytes")
