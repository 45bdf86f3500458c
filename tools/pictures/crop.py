#!/usr/bin/env python3
"""crop.py in.png out.png x y w h sx sy: an enlarged piece of a PNG (preview helper)."""
import sys, zlib, struct
import piclib

def read_png(path):
    data = open(path, 'rb').read()
    pos = 8; idat = b''; w = h = 0
    while pos < len(data):
        ln, = struct.unpack('>I', data[pos:pos+4]); tag = data[pos+4:pos+8]
        body = data[pos+8:pos+8+ln]; pos += 12 + ln
        if tag == b'IHDR': w, h = struct.unpack('>II', body[:8])
        elif tag == b'IDAT': idat += body
    raw = zlib.decompress(idat)
    cv = piclib.Canvas(w, h)
    stride = w * 3 + 1
    prev = bytearray(w * 3)
    for y in range(h):
        ft = raw[y*stride]
        row = bytearray(raw[y*stride+1:(y+1)*stride])
        for i in range(len(row)):
            a = row[i-3] if i >= 3 else 0
            b = prev[i]
            c = prev[i-3] if i >= 3 else 0
            if ft == 1: row[i] = (row[i] + a) & 255
            elif ft == 2: row[i] = (row[i] + b) & 255
            elif ft == 3: row[i] = (row[i] + (a + b) // 2) & 255
            elif ft == 4:
                p_ = a + b - c; pa, pb, pc = abs(p_-a), abs(p_-b), abs(p_-c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + pr) & 255
        prev = row
        cv.px[y] = [tuple(row[i*3:i*3+3]) for i in range(w)]
    return cv

src = read_png(sys.argv[1])
x, y, w, h, sx, sy = map(int, sys.argv[3:9])
out = piclib.Canvas(w, h)
for j in range(h):
    out.px[j] = src.px[y+j][x:x+w]
out.scaled(sx, sy).write_png(sys.argv[2])
