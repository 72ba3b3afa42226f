#!/usr/bin/env python3
"""Makes the 2D content the demo game loads by name, and its sample dialogue:

  Data/Base/LoadingScreen/def.lscr      six frames (gameload0.tga ... gameload5.tga), one
                                        plain colour each with a white bar that grows from
                                        frame to frame: frames 1 to 5 show the five loading
                                        steps, the last one stays until a key is pressed and
                                        says so ("Press any key to start").
  Data/Base/Interface/Iship.int         the cockpit: a grey frame around the view
                                        (ishipframe.tga, MATERIAL_ISHIP) over its mask
                                        (ishipmask.tga, MATERIAL_ISHIP_MASK), and one zone,
                                        the "COMM" panel at the top-left (pixels 20..180 by
                                        20..80), that opens Briefing.dlg on a left press;
                                        the panel and its label are painted in the frame.
  Data/Base/Sprite/viseurspaceL.spr     the two sights, 32 x 32 either side of the middle of
  Data/Base/Sprite/viseurspaceR.spr     a 1024 x 768 screen: a ring and a cross, green on
                                        the left, orange on the right (sightleft.tga,
                                        sightright.tga), the rest of the square transparent.
  Data/Base/Dialogue/Briefing.dlg       two sub-dialogues; answer 1 of each moves to the
                                        other one, and every answer carries a whole message.
  Data/Base/Material/MATERIAL_TRANS.KaMa     draws nothing: the dialogue's labels show
                                             their text only.
  Data/Base/Material/MATERIAL_DIALOGUE.KaMa  the dialogue window's dark blue.
  Data/Base/Material/MATERIAL_PORTRAIT.KaMa  the speaker's portrait (portrait.tga).

Every name is distinct from every other object's name whatever the letter case, since the
id manager tells objects apart that way. The textures are TGAs written by
make_textures.py's writer, 24-bit but for the sights' 32-bit ones with alpha; the
materials are make_sky.py's unlit two-sided ones, the sights' blended by their alpha. The
pictures drawn over the whole screen that carry text (the cockpit and the last loading
frame) are half the screen's size, 512 x 384, so that their letters keep their shape;
the text is drawn with make_textures.py's ImageMagick helper.

    python3 scripts/make_game.py [runtime data folder, default Data/Base]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky import material, tagged, write_text  # noqa: E402
from make_textures import drawn_text, rgb_rows, write_tga  # noqa: E402

WHITE = "<X>1<#X><Y>1<#Y><Z>1<#Z><W>1<#W>"
DIALOGUE_BLUE = "<X>0.05<#X><Y>0.1<#Y><Z>0.35<#Z><W>1<#W>"

# One colour a loading frame, each far from the others in every channel that matters.
LOADING_COLOURS = ((200, 30, 30), (30, 200, 30), (30, 30, 200), (200, 200, 30), (200, 30, 200), (30, 200, 200))
LOADING_SIDE = 64
# Half a 1024 x 768 screen: a texel is two by two screen pixels.
TEXT_PICTURE = (512, 384)
LABEL_FONT = "DejaVu-Sans-Bold"
WAITING_TEXT = "Press any key to start"
WAITING_INK = (10, 30, 60)
COCKPIT_FRAME = (48, 36)
COCKPIT_GREY = (110, 110, 120)
SIGHT_SIDE = 32
SIGHT_COLOURS = {"L": (40, 255, 40), "R": (255, 150, 20)}
# Screen pixels of the two sights' middles (a sprite's position is its middle) on a
# 1024 x 768 screen.
SIGHT_POSITIONS = {"L": (448, 384), "R": (576, 384)}
COMM_ZONE = ((20, 20), (160, 60))
# The painted panel reaches 4 pixels beyond the zone, whose outline is drawn over it.
COMM_PANEL_MARGIN = 4
COMM_PANEL = (20, 45, 60)
COMM_INK = (255, 190, 40)
DIALOGUE = "Briefing.dlg"


def vec2(x, y):
    return "<X>%d<#X><Y>%d<#Y>" % (x, y)


def message(name, parameters=()):
    text = "<IDMessage>%s<#IDMessage><Number Param>%d<#Number Param>" % (name, len(parameters))
    for index, value in enumerate(parameters):
        text += "<Param:%d>%s<#Param:%d>" % (index, value, index)
    return text


def mix(background, ink, level):
    """The ink over the background at a grey level of 0 (none) to 255 (all ink)."""
    return tuple((b * (255 - level) + i * level) // 255 for b, i in zip(background, ink))


def label(size, text, point_size, centre):
    """Grey levels of the text centred on the pixel centre of a picture of that size."""
    width, height = size
    offset = (centre[0] - width // 2, centre[1] - height // 2)
    drawing = ["-font", LABEL_FONT, "-pointsize", str(point_size), "-gravity", "center",
               "-annotate", "%+d%+d" % offset, text]
    return drawn_text(width, height, drawing)


def loading_frame(number, size=(LOADING_SIDE, LOADING_SIDE), text=None):
    """The frame's colour with its bar across the lower part (rows 48..55 of 64) and the
    text, given as grey levels, in WAITING_INK."""
    colour = LOADING_COLOURS[number]
    width, height = size
    bar_end = width * number // (len(LOADING_COLOURS) - 1)

    def pixel(x, y):
        if 48 * height <= 64 * y < 56 * height and x < bar_end:
            return (255, 255, 255)
        return mix(colour, WAITING_INK, text[y][x]) if text else colour
    return pixel


def in_cockpit_frame(x, y):
    (width, height), (side, top) = TEXT_PICTURE, COCKPIT_FRAME
    return min(x, width - 1 - x) < side or min(y, height - 1 - y) < top


def comm_panel():
    """The panel's texels: the zone's screen pixels and the margin, halved."""
    (x, y), (w, h) = COMM_ZONE
    m = COMM_PANEL_MARGIN
    return ((x - m) // 2, (y - m) // 2, (x + w + m) // 2, (y + h + m) // 2)


def in_comm_panel(x, y):
    left, top, right, bottom = comm_panel()
    return left <= x < right and top <= y < bottom


def cockpit(text):
    def pixel(x, y):
        if in_comm_panel(x, y):
            return mix(COMM_PANEL, COMM_INK, text[y][x])
        return COCKPIT_GREY if in_cockpit_frame(x, y) else (0, 0, 0)
    return pixel


def cockpit_mask(x, y):
    return (0, 0, 0) if in_cockpit_frame(x, y) or in_comm_panel(x, y) else (255, 255, 255)


def sight(colour):
    """The ring and the cross opaque, the rest of the square transparent."""
    middle = SIGHT_SIDE // 2

    def pixel(x, y):
        ring = abs((x - middle) ** 2 + (y - middle) ** 2 - 12 ** 2) < 30
        cross = abs(x - middle) < 2 or abs(y - middle) < 2
        return colour + (255,) if ring or cross else (0, 0, 0, 0)
    return pixel


def portrait(x, y):
    face = (x - 32) ** 2 + (y - 28) ** 2 < 18 ** 2
    return (230, 190, 150) if face else (60, 60, 90)


def coloured_material(name, texture, colour):
    return material(name, texture).replace(tagged("Color", WHITE), tagged("Color", colour))


def blended_material(name, texture, source, destination):
    text = material(name, texture)
    text = text.replace(tagged("Blending", "0"), tagged("Blending", "1"))
    text = text.replace(tagged("Blending Source", "GL_ONE"), tagged("Blending Source", source))
    return text.replace(tagged("Blending Destination", "GL_ZERO"), tagged("Blending Destination", destination))


def sub_dialogue(number, lines, answers):
    """answers: six (player line, message) pairs."""
    text = tagged("SubDiaID", str(number)) + tagged("Portrait", "MATERIAL_PORTRAIT") + tagged("Sound", "NONE")
    for index in range(6):
        text += tagged("PNJ Line %d" % (index + 1), lines[index] if index < len(lines) else "")
    for index, (line, action) in enumerate(answers):
        text += tagged("Condition", "0") + tagged("PJ Line %d" % (index + 1), line) + tagged("Action", action)
    return text


def briefing():
    stay = [message("GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS", ["0"])] * 6
    back = [message("GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS", ["1"])] * 6
    first = sub_dialogue(0, ["Pilot, the meteors are coming for the earth.",
                             "Clear them before they strike."],
                         [("Tell me more.", message("GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS", ["1"])),
                          ("Understood.", stay[1])] + [("", action) for action in stay[2:]])
    second = sub_dialogue(1, ["Steer with s, f, c, x, d and e.",
                              "Fire with space, y and h change your speed."],
                          [("Back to the briefing.", message("GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS", ["0"])),
                           ("Thanks.", back[1])] + [("", action) for action in back[2:]])
    header = (tagged("Object name", "Briefing") + tagged("Object type", "1001") + tagged("Number sub dialog", "2") +
              tagged("Start sub dialog", "0") + tagged("Background Material", "MATERIAL_DIALOGUE"))
    return header + first + second


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    base = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Data", "Base")
    folders = {name: os.path.join(base, name)
               for name in ("Texture", "Material", "Interface", "Sprite", "LoadingScreen", "Dialogue")}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)

    def write_texture(name, size, colour):
        width, height = size
        write_tga(os.path.join(folders["Texture"], name), width, height, rgb_rows(width, height, colour))

    def write_material(name, text):
        write_text(os.path.join(folders["Material"], name + ".KaMa"), text)

    screen = tagged("Object name", "def") + tagged("Object type", "202")
    screen += tagged("Number Frame", str(len(LOADING_COLOURS)))
    last = len(LOADING_COLOURS) - 1
    for number in range(last):
        name = "gameload%d.tga" % number
        write_texture(name, (LOADING_SIDE, LOADING_SIDE), loading_frame(number))
        screen += tagged("Frame", name)
    # The waiting frame's text stands in the middle of the screen, above the bar.
    waiting = label(TEXT_PICTURE, WAITING_TEXT, 32, (TEXT_PICTURE[0] // 2, 225))
    write_texture("gameload%d.tga" % last, TEXT_PICTURE, loading_frame(last, TEXT_PICTURE, waiting))
    screen += tagged("Frame", "gameload%d.tga" % last)
    write_text(os.path.join(folders["LoadingScreen"], "def.lscr"), screen)

    left, top, right, bottom = comm_panel()
    comm = label(TEXT_PICTURE, "COMM", 16, ((left + right) // 2, (top + bottom) // 2))
    write_texture("ishipframe.tga", TEXT_PICTURE, cockpit(comm))
    write_texture("ishipmask.tga", TEXT_PICTURE, cockpit_mask)
    write_material("MATERIAL_ISHIP", material("MATERIAL_ISHIP", "ishipframe.tga"))
    write_material("MATERIAL_ISHIP_MASK", material("MATERIAL_ISHIP_MASK", "ishipmask.tga"))
    (zx, zy), (zw, zh) = COMM_ZONE
    zone = (tagged("Zone Position", vec2(zx, zy)) + tagged("Zone Size", vec2(zw, zh)) +
            tagged("Zone Action", "MOUSE_BUTTON_0_DOWN") +
            tagged("Zone Message", message("GAME_MANAGER_DIALOGUE_LOAD", [DIALOGUE])))
    interface = tagged("Object name", "Iship") + tagged("Object type", "201")
    interface += tagged("Material", "MATERIAL_ISHIP") + tagged("Mask", "MATERIAL_ISHIP_MASK")
    interface += tagged("Show Zone", "1") + tagged("Number Action Zone", "1") + zone
    write_text(os.path.join(folders["Interface"], "Iship.int"), interface)

    for side, word in (("L", "left"), ("R", "right")):
        texture = "sight%s.tga" % word
        write_texture(texture, (SIGHT_SIDE, SIGHT_SIDE), sight(SIGHT_COLOURS[side]))
        material_name = "MATERIAL_SIGHT_%s" % word.upper()
        write_material(material_name,
                       blended_material(material_name, texture, "GL_SRC_ALPHA", "GL_ONE_MINUS_SRC_ALPHA"))
        sprite = tagged("Object name", "viseurspace" + side) + tagged("Object type", "203")
        sprite += tagged("Position", vec2(*SIGHT_POSITIONS[side])) + tagged("Size", vec2(SIGHT_SIDE, SIGHT_SIDE))
        sprite += tagged("Rotation", "0") + tagged("Material", material_name)
        write_text(os.path.join(folders["Sprite"], "viseurspace%s.spr" % side), sprite)

    write_texture("portrait.tga", (64, 64), portrait)
    write_material("MATERIAL_PORTRAIT", material("MATERIAL_PORTRAIT", "portrait.tga"))
    write_material("MATERIAL_DIALOGUE", coloured_material("MATERIAL_DIALOGUE", "NONE", DIALOGUE_BLUE))
    write_material("MATERIAL_TRANS", blended_material("MATERIAL_TRANS", "NONE", "GL_ZERO", "GL_ONE"))
    write_text(os.path.join(folders["Dialogue"], DIALOGUE), briefing())


if __name__ == "__main__":
    main()
