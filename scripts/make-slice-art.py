#!/usr/bin/env python3
"""Draws the default slice's pictures as small pixel-art PNGs (src/play/slice/images).

Run it again after changing a picture here; the PNGs are committed beside the content. Only the
standard library: a picture is a list of RGBA rows written with zlib.
"""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "play", "slice", "images")


class Picture:
    def __init__(self, width, height, colour=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.px = [[colour] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            if len(c) == 3 or c[3] == 255:
                self.px[y][x] = tuple(c[:3]) + (255,)
            else:
                a = c[3] / 255
                o = self.px[y][x]
                self.px[y][x] = tuple(int(o[i] * (1 - a) + c[i] * a) for i in range(3)) + (max(o[3], c[3]),)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.put(x, y, c)

    def vgradient(self, y0, y1, top, bottom):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
            self.rect(0, y, self.width, y + 1, c)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def trapezoid(self, cx, y0, y1, w0, w1, c):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0)
            w = w0 + (w1 - w0) * t
            self.rect(int(cx - w / 2), y, int(cx + w / 2), y + 1, c)

    def save(self, name):
        raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in self.px)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(png)


def waves(p, y0, y1, deep, light, period=16):
    p.vgradient(y0, y1, light, deep)
    for y in range(y0 + 2, y1, 5):
        for x in range(0, p.width):
            if (x + y * 3) % period < 3:
                p.put(x, y, (200, 230, 255, 90))


def harbour():
    p = Picture(256, 144)
    p.vgradient(0, 80, (255, 170, 110), (255, 220, 170))   # dusk sky
    p.disc(196, 70, 14, (255, 240, 190))                   # the sun on the sea
    waves(p, 80, 144, (20, 60, 110), (60, 120, 170))
    p.rect(0, 96, 150, 144, (120, 90, 60))                 # the quay
    for x in range(0, 150, 12):
        p.rect(x, 96, x + 1, 144, (90, 65, 45))
    p.rect(150, 96, 154, 144, (80, 55, 35))
    p.rect(20, 52, 110, 96, (170, 110, 80))                # the harbour office
    p.trapezoid(65, 36, 52, 70, 100, (110, 50, 40))
    for x in (32, 56, 80):
        p.rect(x, 62, x + 12, 74, (255, 230, 150))
    p.save("harbour")


def cellar():
    p = Picture(256, 144)
    p.vgradient(0, 144, (40, 36, 44), (22, 20, 26))
    for y in range(0, 110, 10):                            # stone courses
        off = 10 if (y // 10) % 2 else 0
        for x in range(-off, 256, 20):
            p.rect(x + 1, y + 1, x + 19, y + 9, (58, 52, 62))
    p.rect(0, 110, 256, 144, (50, 40, 34))                 # the floor
    for i in range(4):                                     # barrels
        x = 150 + i * 24
        p.rect(x, 84, x + 18, 110, (110, 70, 40))
        p.rect(x, 90, x + 18, 92, (60, 60, 60))
        p.rect(x, 102, x + 18, 104, (60, 60, 60))
    p.disc(128, 30, 5, (255, 200, 90))                     # a lamp, and its glow
    p.disc(128, 30, 18, (255, 200, 90, 40))
    p.save("cellar")


def lighthouse():
    # Wide: the drag camera pans along it.
    p = Picture(640, 144)
    p.vgradient(0, 84, (30, 40, 90), (120, 100, 150))      # night sky
    for i in range(60):
        x, y = (i * 97) % 640, (i * 37) % 70
        p.put(x, y, (255, 255, 230))
    waves(p, 84, 144, (10, 30, 60), (40, 70, 110), 22)
    p.trapezoid(150, 98, 144, 60, 200, (70, 70, 60))       # the rock
    p.trapezoid(150, 30, 100, 26, 40, (235, 235, 225))     # the tower
    for y in range(40, 100, 16):
        p.rect(130, y, 170, y + 6, (200, 40, 40))
    p.rect(138, 18, 162, 30, (255, 230, 120))              # the lamp room
    p.trapezoid(150, 8, 18, 6, 30, (60, 60, 70))
    p.disc(150, 24, 30, (255, 240, 160, 50))
    p.rect(360, 104, 640, 144, (100, 80, 60))              # the keeper's jetty
    for x in range(360, 640, 14):
        p.rect(x, 104, x + 1, 144, (70, 55, 40))
    p.rect(470, 64, 560, 104, (150, 120, 90))              # the keeper's hut
    p.trapezoid(515, 48, 64, 70, 104, (90, 50, 40))
    p.rect(500, 78, 514, 92, (255, 220, 140))
    p.save("lighthouse")


def door():
    p = Picture(16, 26)
    p.rect(0, 0, 16, 26, (70, 40, 25))
    p.rect(2, 2, 14, 26, (130, 80, 45))
    for y in (8, 17):
        p.rect(2, y, 14, y + 1, (90, 55, 30))
    p.disc(11, 14, 1.2, (230, 200, 90))
    p.save("door")


def stairs():
    p = Picture(24, 24)
    for i in range(6):
        p.rect(i * 4, 20 - i * 4, 24, 24 - i * 4, (110 + i * 10, 100 + i * 8, 90 + i * 6))
    p.save("stairs")


def hatch():
    p = Picture(20, 10)
    p.rect(0, 0, 20, 10, (60, 45, 30))
    p.rect(1, 1, 19, 9, (120, 90, 55))
    for x in (6, 13):
        p.rect(x, 1, x + 1, 9, (80, 60, 35))
    p.rect(8, 4, 12, 6, (200, 200, 210))
    p.save("hatch")


def parrot():
    p = Picture(12, 12)
    p.disc(6, 7, 4.5, (40, 170, 60))
    p.disc(7, 3.5, 2.8, (220, 40, 40))
    p.put(9, 3, (255, 200, 40))
    p.put(10, 4, (255, 200, 40))
    p.put(7, 3, (20, 20, 20))
    p.rect(4, 10, 6, 12, (40, 90, 200))
    p.save("parrot")


def crate():
    p = Picture(14, 14)
    p.rect(0, 0, 14, 14, (110, 75, 40))
    p.rect(1, 1, 13, 13, (170, 120, 65))
    for i in range(12):
        p.put(1 + i, 1 + i, (110, 75, 40))
        p.put(12 - i, 1 + i, (110, 75, 40))
    p.save("crate")


def keeper():
    p = Picture(16, 30)
    p.rect(3, 12, 13, 30, (40, 50, 90))                    # coat
    p.rect(1, 13, 3, 24, (40, 50, 90))
    p.rect(13, 13, 15, 24, (40, 50, 90))
    p.disc(8, 7, 5, (230, 190, 150))                       # head, without the jaw
    p.rect(3, 10, 13, 12, (0, 0, 0, 0))
    p.rect(2, 1, 14, 4, (30, 30, 40))                      # cap
    p.put(6, 6, (20, 20, 20))
    p.put(10, 6, (20, 20, 20))
    p.save("keeper")
    j = Picture(10, 4)
    j.rect(0, 0, 10, 4, (200, 160, 125))                   # the jaw, with its beard
    j.rect(0, 2, 10, 4, (210, 210, 215))
    j.save("keeper_jaw")


def bell():
    p = Picture(12, 16)
    p.rect(5, 0, 7, 3, (90, 70, 50))                       # its bracket
    p.trapezoid(6, 3, 13, 4, 11, (200, 160, 60))           # the bell
    p.rect(0, 13, 12, 14, (170, 130, 40))
    p.disc(6, 14.5, 1.4, (120, 90, 30))                    # the clapper
    p.save("bell")


def poster():
    p = Picture(14, 10)
    p.rect(0, 0, 14, 10, (60, 40, 30))                     # the store page's poster on the wall
    p.rect(1, 1, 13, 9, (235, 225, 200))
    p.rect(3, 3, 11, 4, (40, 90, 160))
    p.rect(3, 6, 9, 7, (120, 120, 120))
    p.save("poster")


def logbook():
    p = Picture(12, 8)
    p.rect(0, 0, 12, 8, (90, 30, 30))                      # the logbook, open
    p.rect(1, 1, 6, 7, (240, 235, 215))
    p.rect(6, 1, 11, 7, (230, 225, 205))
    for y in (2, 4):
        p.rect(2, y, 5, y + 1, (120, 120, 130))
        p.rect(7, y, 10, y + 1, (120, 120, 130))
    p.save("logbook")


def buoy():
    p = Picture(12, 12)
    p.disc(6, 6, 5.5, (220, 40, 40))                       # the buoy, banded
    p.rect(0, 5, 12, 7, (240, 240, 240))
    p.rect(5, 0, 7, 12, (240, 240, 240))
    p.disc(6, 6, 1.5, (220, 40, 40))
    p.save("buoy")


def lever():
    p = Picture(6, 14)
    p.rect(2, 3, 4, 14, (90, 90, 100))                     # the winch's lever
    p.disc(3, 2.5, 2.5, (200, 40, 40))
    p.save("lever")


def oar():
    p = Picture(24, 6)
    p.rect(0, 2, 16, 4, (150, 110, 60))                    # the oar's loom
    p.rect(15, 0, 24, 6, (170, 125, 70))                   # and its blade
    p.save("oar")


def chest():
    p = Picture(16, 11)
    p.rect(0, 0, 16, 11, (70, 45, 25))                     # the chest
    p.rect(1, 1, 15, 4, (140, 95, 50))
    p.rect(1, 5, 15, 10, (130, 85, 45))
    p.rect(7, 3, 9, 7, (220, 190, 80))
    p.save("chest")


def examine():
    p = Picture(16, 16)
    p.disc(7.5, 7.5, 7.5, (30, 40, 60, 220))               # the examine button's round frame
    p.disc(7.5, 7.5, 6.5, (60, 80, 110, 220))
    p.save("examine_button")
    e = Picture(12, 8)
    e.disc(5.5, 3.5, 5, (240, 240, 240))                   # the eye shown while it is ready
    e.rect(0, 0, 12, 1, (0, 0, 0, 0))
    e.rect(0, 7, 12, 8, (0, 0, 0, 0))
    e.disc(5.5, 3.5, 2.2, (40, 110, 200))
    e.disc(5.5, 3.5, 1, (10, 10, 10))
    e.save("eye")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for draw in (harbour, cellar, lighthouse, door, stairs, hatch, parrot, crate, keeper, examine, bell, poster,
                 logbook, buoy, lever, oar, chest):
        draw()
    print("pictures written to", os.path.normpath(OUT), file=sys.stderr)
