#!/usr/bin/env python3
"""Makes the materials and textures the window GUI draws with:

  the demonstration window's set (built by the window GUI manager's CreateDemoWindow):
    MATERIAL_BLACK       the bar, the content, the labels: flat black
    MATERIAL_BUTTCLOSE   a red cross          (texture window_close.tga)
    MATERIAL_BUTTMIN     a bar at the bottom  (texture window_min.tga)
    MATERIAL_BUTTMAX     a framed square      (texture window_max.tga)
    MATERIAL_BUTTBAR     a bar at the top     (texture window_bar.tga)
  the prebuilt windows' set (file window, message box, SDK window, combo box button):
    PALE_GREY, DARK_GREY, WHITE, BLACK   flat colours of content, bar and items
    BUTTCLOSE, BUTTMIN, BUTTBAR          the same pictures as the demonstration buttons
    TESTMATERIAL                         a blue and white checker (window_test.tga)
    BACK                                 the console's dark blue background (back2.tga)
    LOAD_WINDOW_BUTTON                   a green arrow on grey (window_load.tga)

Every material is unlit and drawn on both sides; the textures are 32 x 32 uncompressed
24-bit TGAs written by make_textures.py's writer (back2.tga comes from that script).

    python3 scripts/make_windows.py [runtime data folder, default Data/Base]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky import material, write_text  # noqa: E402
from make_textures import rgb_rows, write_tga  # noqa: E402

SIDE = 32
GREY = (150, 150, 150)
FACE = (60, 60, 70)


def close_icon(x, y):
    on_cross = abs(x - y) < 3 or abs(x + y - (SIDE - 1)) < 3
    inside = 5 <= x < SIDE - 5 and 5 <= y < SIDE - 5
    return (220, 40, 40) if on_cross and inside else FACE


def min_icon(x, y):
    return (230, 230, 230) if 6 <= x < SIDE - 6 and SIDE - 10 <= y < SIDE - 6 else FACE


def max_icon(x, y):
    frame = 6 <= x < SIDE - 6 and 6 <= y < SIDE - 6
    hollow = 9 <= x < SIDE - 9 and 12 <= y < SIDE - 9
    return (230, 230, 230) if frame and not hollow else FACE


def bar_icon(x, y):
    return (230, 230, 230) if 6 <= x < SIDE - 6 and 6 <= y < 11 else FACE


def test_checker(x, y):
    return (40, 80, 220) if (x // 8 + y // 8) % 2 == 0 else (235, 235, 235)


def load_icon(x, y):
    shaft = 13 <= x < SIDE - 13 and 6 <= y < 18
    head = 18 <= y < 27 and abs(x - SIDE / 2 + 0.5) < 27 - y
    return (40, 200, 60) if shaft or head else GREY


# Picture name, colour function: top row first, as the widgets show it upright.
PICTURES = (
    ("window_close.tga", close_icon), ("window_min.tga", min_icon), ("window_max.tga", max_icon),
    ("window_bar.tga", bar_icon), ("window_test.tga", test_checker), ("window_load.tga", load_icon),
)

WHITE = (1, 1, 1, 1)
# Material name, texture ("NONE" for a flat colour), colour.
MATERIALS = (
    ("MATERIAL_BLACK", "NONE", (0, 0, 0, 1)),
    ("MATERIAL_BUTTCLOSE", "window_close.tga", WHITE),
    ("MATERIAL_BUTTMIN", "window_min.tga", WHITE),
    ("MATERIAL_BUTTMAX", "window_max.tga", WHITE),
    ("MATERIAL_BUTTBAR", "window_bar.tga", WHITE),
    ("PALE_GREY", "NONE", (0.75, 0.75, 0.75, 1)),
    ("DARK_GREY", "NONE", (0.3, 0.3, 0.35, 1)),
    ("WHITE", "NONE", WHITE),
    ("BLACK", "NONE", (0, 0, 0, 1)),
    ("BUTTCLOSE", "window_close.tga", WHITE),
    ("BUTTMIN", "window_min.tga", WHITE),
    ("BUTTBAR", "window_bar.tga", WHITE),
    ("TESTMATERIAL", "window_test.tga", WHITE),
    ("BACK", "back2.tga", WHITE),
    ("LOAD_WINDOW_BUTTON", "window_load.tga", WHITE),
)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    base = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Data", "Base")
    textures = os.path.join(base, "Texture")
    materials = os.path.join(base, "Material")
    for folder in (textures, materials):
        os.makedirs(folder, exist_ok=True)
    for name, colour in PICTURES:
        write_tga(os.path.join(textures, name), SIDE, SIDE, rgb_rows(SIDE, SIDE, colour))
    for name, texture, colour in MATERIALS:
        write_text(os.path.join(materials, name + ".KaMa"), material(name, texture, colour))


if __name__ == "__main__":
    main()
