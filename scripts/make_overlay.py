#!/usr/bin/env python3
"""Makes the 2D overlay content: the two plain materials every overlay relies on, and one
sample of each overlay kind.

  Data/Base/Material/MATERIAL_WHITE.KaMa   white, unlit, untextured: the interface applies
                                           it after drawing and outlines its zones with it.
  Data/Base/Material/MATERIAL_BLACK.KaMa   the same in black.
  Data/Base/Texture/cockpit.tga            the cockpit picture, 256 x 256: a blue frame
                                           around a black middle (added over the scene).
  Data/Base/Texture/cockpit_mask.tga       its mask: black under the frame, white in the
                                           middle (multiplied over the scene first).
  Data/Base/Material/MATERIAL_COCKPIT.KaMa, MATERIAL_COCKPIT_MASK.KaMa
  Data/Base/Interface/cockpit.int          the interface: one zone, a "quit" button at the
                                           top-left corner (pixels 20..140 by 20..80) that
                                           sends KERNEL_QUIT on a left press.
  Data/Base/Texture/sight.tga              a gun sight, 64 x 64: a bright green cross on
                                           dark green, every pixel lit.
  Data/Base/Material/MATERIAL_SIGHT.KaMa
  Data/Base/Sprite/sight.spr               the sight, 64 x 64 at (512, 384).
  Data/Base/Texture/loading1.tga ... loading3.tga
                                           three frames, 64 x 64: red, green and blue, each
                                           with a white bar that grows from frame to frame.
  Data/Base/LoadingScreen/loading.lscr     the three frames in order.

    python3 scripts/make_overlay.py [runtime data folder, default Data/Base]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky import material, tagged, write_text  # noqa: E402
from make_textures import rgb_rows, write_tga  # noqa: E402

WHITE_COLOUR = tagged("Color", "<X>1<#X><Y>1<#Y><Z>1<#Z><W>1<#W>")
BLACK_COLOUR = tagged("Color", "<X>0<#X><Y>0<#Y><Z>0<#Z><W>1<#W>")

COCKPIT_SIDE = 256
FRAME = 32
FRAME_COLOUR = (40, 90, 200)
SIGHT_SIDE = 64
FRAME_COLOURS = ((200, 30, 30), (30, 200, 30), (30, 30, 200))
LOADING_SIDE = 64


def in_frame(x, y):
    return min(x, y, COCKPIT_SIDE - 1 - x, COCKPIT_SIDE - 1 - y) < FRAME


def cockpit(x, y):
    return FRAME_COLOUR if in_frame(x, y) else (0, 0, 0)


def cockpit_mask(x, y):
    return (0, 0, 0) if in_frame(x, y) else (255, 255, 255)


def sight(x, y):
    middle = SIGHT_SIDE // 2
    return (60, 255, 60) if abs(x - middle) < 2 or abs(y - middle) < 2 else (0, 90, 0)


def loading_frame(number):
    colour = FRAME_COLOURS[number]
    bar_end = LOADING_SIDE * (number + 1) // len(FRAME_COLOURS)

    def pixel(x, y):
        if 48 <= y < 56 and x < bar_end:
            return (255, 255, 255)
        return colour
    return pixel


def zone():
    message = "<IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param>"
    return (tagged("Zone Position", "<X>20<#X><Y>20<#Y>") + tagged("Zone Size", "<X>120<#X><Y>60<#Y>") +
            tagged("Zone Action", "MOUSE_BUTTON_0_DOWN") + tagged("Zone Message", message))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    base = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Data", "Base")
    folders = {name: os.path.join(base, name)
               for name in ("Texture", "Material", "Interface", "Sprite", "LoadingScreen")}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)

    def write_material(name, texture, colour=WHITE_COLOUR):
        text = material(name, texture).replace(WHITE_COLOUR, colour)
        write_text(os.path.join(folders["Material"], name + ".KaMa"), text)

    def write_texture(name, side, colour):
        write_tga(os.path.join(folders["Texture"], name), side, side, rgb_rows(side, side, colour))

    write_material("MATERIAL_WHITE", "NONE")
    write_material("MATERIAL_BLACK", "NONE", BLACK_COLOUR)

    write_texture("cockpit.tga", COCKPIT_SIDE, cockpit)
    write_texture("cockpit_mask.tga", COCKPIT_SIDE, cockpit_mask)
    write_material("MATERIAL_COCKPIT", "cockpit.tga")
    write_material("MATERIAL_COCKPIT_MASK", "cockpit_mask.tga")
    interface = tagged("Object name", "cockpit") + tagged("Object type", "201")
    interface += tagged("Material", "MATERIAL_COCKPIT") + tagged("Mask", "MATERIAL_COCKPIT_MASK")
    interface += tagged("Show Zone", "1") + tagged("Number Action Zone", "1") + zone()
    write_text(os.path.join(folders["Interface"], "cockpit.int"), interface)

    write_texture("sight.tga", SIGHT_SIDE, sight)
    write_material("MATERIAL_SIGHT", "sight.tga")
    sprite = tagged("Object name", "sight") + tagged("Object type", "203")
    sprite += tagged("Position", "<X>512<#X><Y>384<#Y>") + tagged("Size", "<X>64<#X><Y>64<#Y>")
    sprite += tagged("Rotation", "0") + tagged("Material", "MATERIAL_SIGHT")
    write_text(os.path.join(folders["Sprite"], "sight.spr"), sprite)

    screen = tagged("Object name", "loading") + tagged("Object type", "202")
    screen += tagged("Number Frame", str(len(FRAME_COLOURS)))
    for number in range(len(FRAME_COLOURS)):
        name = "loading%d.tga" % (number + 1)
        write_texture(name, LOADING_SIDE, loading_frame(number))
        screen += tagged("Frame", name)
    write_text(os.path.join(folders["LoadingScreen"], "loading.lscr"), screen)


if __name__ == "__main__":
    main()
