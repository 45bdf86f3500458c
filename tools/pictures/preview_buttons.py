#!/usr/bin/env python3
"""Quick preview of button picture sources: preview_buttons.py out.png files..."""
import sys
import piclib
pics = []
for f in sys.argv[2:]:
    pics += piclib.read_source(f)
cv = piclib.Canvas(8 * 48 + 8, ((len(pics) + 7) // 8) * 64 + 8, (255, 255, 255))
for i, (n, g) in enumerate(pics):
    x, y = 6 + (i % 8) * 48, 6 + (i // 8) * 64
    cv.draw(g, x, y)
cv.write_png(sys.argv[1])
cv.scaled(3, 4).write_png(sys.argv[1].replace(".png", "_big.png"))
