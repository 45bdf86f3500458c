#!/usr/bin/env python3
"""Quick preview of card picture source: python3 preview_cards.py cards.pic out.png"""
import sys
import piclib

pics = dict(piclib.read_source(sys.argv[1]))
order = [n for n, _ in piclib.read_source(sys.argv[1])]
faces = [n for n in order if n not in ("card_outline", "card_back")]
cv = piclib.Canvas(14 * 96 + 10, 4 * 106 + 10, piclib.PALETTE[2])
for i, n in enumerate(faces + ["card_back"]):
    col, row = i % 13, i // 13
    if n == "card_back":
        col, row = 13, 0
    x, y = 6 + col * 96, 6 + row * 106
    cv.draw(pics["card_outline"], x, y)
    if n == "card_back":
        cv.draw(pics[n], x, y)
    else:
        cv.draw(pics[n], x + 1, y + 1)
# the cut card: a face drawn at the outline's corner
cv.draw(pics["card_outline"], 6 + 13 * 96, 6 + 106)
cv.draw(pics[faces[0]], 6 + 13 * 96, 6 + 106)
cv.draw(pics["card_outline"], 6 + 13 * 96, 6 + 2 * 106)
cv.draw(pics[faces[13 + 12]], 6 + 13 * 96, 6 + 2 * 106)
cv.write_png(sys.argv[2])
cv.scaled(3, 4).write_png(sys.argv[2].replace(".png", "_big.png"))
