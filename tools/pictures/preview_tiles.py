#!/usr/bin/env python3
"""Quick preview of tile picture source: python3 preview_tiles.py tiles.pic out.png"""
import sys
import piclib

pics = dict(piclib.read_source(sys.argv[1]))
cv = piclib.Canvas(9 * 26 + 8, 5 * 28 + 8, (255, 255, 255))
for k in range(1, 43):
    col, row = (k - 1) % 9, (k - 1) // 9
    x, y = 4 + col * 26, 4 + row * 28
    cv.draw(pics["tile_blank"], x, y)
    cv.draw(pics["tile_%d" % k], x, y)
cv.write_png(sys.argv[2])
cv.scaled(4, 5).write_png(sys.argv[2].replace(".png", "_big.png"))
