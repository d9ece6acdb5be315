#!/usr/bin/env python3
"""Draws the twelve month pictures of the example picture calendar: a landscape per
month (sky, sun or moon, hills, a lake), written as 24-bit BMP, 8-bit BMP and PNG files
so that the example shows every kind of picture the program reads. Run it in this folder."""
import math
import struct
import zlib

WIDTH, HEIGHT = 240, 160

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
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def pixel(month, x, y):
    top, bottom, hills, sun = SEASONS[month - 1]
    hill = 100 + 18 * math.sin(x / 23.0 + month) + 9 * math.sin(x / 7.0)
    if y > 135 and 40 < x < 200:
        return mix((40, 80, 140), top, 0.3 + 0.1 * math.sin(x / 3.0 + y))  # the lake
    if y > hill:
        return mix(hills, (30, 40, 30), (y - hill) / 120.0)
    sx, sy = 60 + month * 10, 30 + abs(month - 6.5) * 6
    if (x - sx) ** 2 + (y - sy) ** 2 < 225:
        return sun
    return mix(top, bottom, y / hill)


def bmp24(month):
    row = (WIDTH * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(HEIGHT - 1, -1, -1):
        line = bytearray(row)
        for x in range(WIDTH):
            r, g, b = pixel(month, x, y)
            line[3 * x:3 * x + 3] = bytes((b, g, r))
        data += line
    return header(len(data), 24, 0) + bytes(data)


def bmp8(month):
    # A palette of 6 x 6 x 6 colours; each pixel takes the nearest.
    palette = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    row = (WIDTH + 3) // 4 * 4
    data = bytearray()
    for y in range(HEIGHT - 1, -1, -1):
        line = bytearray(row)
        for x in range(WIDTH):
            r, g, b = pixel(month, x, y)
            line[x] = round(r / 51) * 36 + round(g / 51) * 6 + round(b / 51)
        data += line
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header(len(data), 8, len(palette), table) + bytes(data)


def header(size, bits, colours, table=b""):
    offset = 14 + 40 + len(table)
    file_header = b"BM" + struct.pack("<IHHI", offset + size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, bits, 0, size, 2835, 2835, colours, 0)
    return file_header + info + table


def png(month):
    raw = bytearray()
    for y in range(HEIGHT):
        raw.append(0)
        for x in range(WIDTH):
            raw += bytes(pixel(month, x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ihdr = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


NAMES = ["januar.bmp", "Februar.BMP", "maerz.bmp", "april.bmp", "mai.bmp", "juni.bmp",
         "juli.bmp", "august.bmp", "september.png", "oktober.png", "november.png", "dezember.png"]

if __name__ == "__main__":
    for month, name in enumerate(NAMES, start=1):
        if name.endswith(".png"):
            content = png(month)
        elif month in (5, 6, 7, 8):
            content = bmp8(month)
        else:
            content = bmp24(month)
        with open(name, "wb") as out:
            out.write(content)
