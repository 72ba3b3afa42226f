#!/usr/bin/env python3
"""Makes the textures the engine loads by fixed name into Data/Base/Texture/:

  font.tga                  the glyph sheet: 16 x 16 cells of 16 pixels, white on black.
                            Cell i holds character code i + 32 (codes 32..159); the
                            lower half (cells 128..255) holds the same codes again in
                            bold, the second character set. Row 0 of the grid is the top
                            of the picture.
  back2.tga                 the console background: a dark blue gradient with a faint grid.
  errortexturenotfound.tga  the error texture: a magenta and black checkerboard.

The glyphs are rendered from DejaVu Sans Mono with ImageMagick's convert; the other two
are computed here. Every file is an uncompressed 24-bit TGA stored bottom row first,
which the engine's image loader uploads row by row in file order.

    python3 scripts/make_textures.py [output folder]
"""

import os
import subprocess
import sys

CELL = 16
GRID = 16
SHEET = CELL * GRID
FONTS = ("DejaVu-Sans-Mono-Bold", "DejaVu-Sans-Mono")
POINT_SIZE = 15
# Pen position of a glyph inside its cell: glyph quads are 12 units wide with an advance
# of 10, so the ink keeps to the left part of the cell.
PEN_X = 1
PEN_Y = 12


def write_tga(path, width, height, rows):
    """rows: top row first, each a bytes object of width * 3 (red, green, blue) or, for a
    32-bit TGA with alpha, width * 4 (red, green, blue, alpha)."""
    size = len(rows[0]) // width
    header = bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                    width & 255, width >> 8, height & 255, height >> 8, size * 8, 8 if size == 4 else 0])
    with open(path, "wb") as out:
        out.write(header)
        for row in reversed(rows):
            bgr = bytearray(row)
            bgr[0::size], bgr[2::size] = row[2::size], row[0::size]
            out.write(bgr)


def annotate_text(code):
    """The character as ImageMagick's -annotate reads it, or None for no glyph."""
    if code < 33 or code > 126:
        return None
    text = chr(code)
    if text == "%":
        return "%%"
    if text == "\\":
        return "\\\\"
    if text == "@":
        return "\\@"
    return text


def drawn_text(width, height, drawing):
    """Grey levels (0..255, top row first, each row a bytes object) of a black picture on
    which ImageMagick's convert runs the drawing options in white (-font, -pointsize,
    -gravity, -annotate ...)."""
    command = ["convert", "-size", "%dx%d" % (width, height), "xc:black", "-fill", "white"]
    command += drawing + ["-depth", "8", "gray:-"]
    grey = subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout
    if len(grey) != width * height:
        raise SystemExit("convert gave %d bytes for a %d x %d picture" % (len(grey), width, height))
    return [grey[y * width:(y + 1) * width] for y in range(height)]


def glyph_sheet():
    """The sheet as grey levels, top row first."""
    drawing = ["-pointsize", str(POINT_SIZE)]
    for half, font in enumerate(FONTS):
        drawing += ["-font", font]
        for slot in range(128):
            text = annotate_text(slot + 32)
            if text is None:
                continue
            cell = half * 128 + slot
            x = (cell % GRID) * CELL + PEN_X
            y = (cell // GRID) * CELL + PEN_Y
            drawing += ["-annotate", "+%d+%d" % (x, y), text]
    return [bytes(v for v in row for _ in range(3)) for row in drawn_text(SHEET, SHEET, drawing)]


def rgb_rows(width, height, colour):
    return [bytes(c for x in range(width) for c in colour(x, y)) for y in range(height)]


def console_background(x, y):
    shade = 1.0 - y / 255.0
    line = (x % 32 == 0) or (y % 32 == 0)
    base = (8 + 10 * shade, 16 + 24 * shade, 40 + 60 * shade)
    return tuple(int(c + (18 if line else 0)) for c in base)


def error_checker(x, y):
    return (255, 0, 255) if (x // 8 + y // 8) % 2 == 0 else (0, 0, 0)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Data", "Base", "Texture")
    os.makedirs(folder, exist_ok=True)
    write_tga(os.path.join(folder, "font.tga"), SHEET, SHEET, glyph_sheet())
    write_tga(os.path.join(folder, "back2.tga"), 256, 256, rgb_rows(256, 256, console_background))
    write_tga(os.path.join(folder, "errortexturenotfound.tga"), 64, 64, rgb_rows(64, 64, error_checker))


if __name__ == "__main__":
    main()
