#!/usr/bin/env python3
"""Makes the sky the engine loads at start-up, and the sea plane example:

  Data/Base/Texture/skybox_<face>.tga   the six faces of the space box, 256 x 256: a dark
                                        blue night with a few stars; the faces meet without
                                        a seam.
  Data/Base/Texture/water.tga           a dark blue-green ripple, tiled by the sea plane.
  Data/Base/Material/MATERIAL_SKYBOX_<FACE>.KaMa
                                        one material a face: white, unlit, both sides
                                        drawn filled (the box is seen from inside), unit 1
                                        the face's texture.
  Data/Base/Material/MWATER.KaMa        the water material the sky plane applies.
  Data/Base/Sky/space.skyb              the box: size 1000, around the camera.
  Data/Base/Sky/sea.skyp                a sky plane over the water, under the box's top.

Every texture is an uncompressed 24-bit TGA, written by make_textures.py's writer.

    python3 scripts/make_sky.py [runtime data folder, default Data/Base]
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_textures import rgb_rows, write_tga  # noqa: E402

SIDE = 256
FACES = ("front", "back", "top", "bottom", "right", "left")
STARS_PER_FACE = 80

# Material keys in file order; texture units 2 to 4 are off.
MATERIAL_HEAD = (
    ("Polygon Draw Front", "1"), ("Polygon Front Mode", "6914"),
    ("Polygon Draw Back", "1"), ("Polygon Back Mode", "6914"),
    ("Shininess", "0"),
)
ZERO4 = "<X>0<#X><Y>0<#Y><Z>0<#Z><W>0<#W>"
ZERO2 = "<X>0<#X><Y>0<#Y>"
MATERIAL_STATES = tuple(
    pair for name in ("Ambiant", "Diffuse", "Specular", "Emissive")
    for pair in ((name + " State", "0"), (name, ZERO4)))
MATERIAL_BLEND = (
    ("Blending", "0"), ("Blending Equation State", "0"), ("Blending Source", "GL_ONE"),
    ("Blending Destination", "GL_ZERO"), ("Blending Equation", "GL_FUNC_ADD"),
    ("Alpha", "0"), ("Alpha Function State", "0"), ("Alpha Function", "GL_ALWAYS"),
    ("Alpha Param", "0"), ("Video", "NONE"),
)


def tagged(key, value):
    return "<%s>%s<#%s>\n" % (key, value, key)


def texture_unit(number, texture):
    unit = "Texture Unit%d" % number
    keys = ((unit, texture), (unit + " Cube Map", "0"), (unit + " Position", ZERO2),
            (unit + " Position Speed", ZERO2), (unit + " Rotation", ZERO2),
            (unit + " Rotation Speed", ZERO2))
    return "".join(tagged(k, v) for k, v in keys)


def material(name, texture, colour=(1, 1, 1, 1)):
    """An unlit material drawn on both sides: the colour, times the texture of unit 1
    unless it is "NONE"."""
    text = tagged("Object name", name) + tagged("Object type", "105")
    vector = "".join("<%s>%g<#%s>" % (axis, value, axis) for axis, value in zip("XYZW", colour))
    for key, value in MATERIAL_HEAD + (("Color", vector),) + MATERIAL_STATES + MATERIAL_BLEND:
        text += tagged(key, value)
    text += texture_unit(1, texture)
    for number in (2, 3, 4):
        text += texture_unit(number, "NONE")
    return text + tagged("GlShader", "NONE")


# One night colour on every face: the faces meet without a seam whichever way each is
# turned on the box.
NIGHT = (6, 12, 40)


def face_picture(face):
    stars = {}
    generator = random.Random(1000 + face)
    for _ in range(STARS_PER_FACE):
        x, y = generator.randrange(SIDE), generator.randrange(SIDE)
        stars[(x, y)] = generator.randrange(150, 256)

    def colour(x, y):
        if (x, y) in stars:
            level = stars[(x, y)]
            return (level, level, min(255, level + 20))
        return NIGHT

    return rgb_rows(SIDE, SIDE, colour)


def water(x, y):
    ripple = 0.5 + 0.5 * math.sin(x * math.pi / 8.0) * math.cos(y * math.pi / 16.0)
    return (int(4 + 8 * ripple), int(30 + 25 * ripple), int(50 + 40 * ripple))


def write_text(path, text):
    with open(path, "w") as out:
        out.write(text)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    base = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Data", "Base")
    folders = {name: os.path.join(base, name) for name in ("Texture", "Material", "Sky")}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)

    box = tagged("Object name", "space") + tagged("Object type", "332")
    box += tagged("Size", "1000") + tagged("Camera center", "1")
    for face, name in enumerate(FACES):
        texture = "skybox_%s.tga" % name
        write_tga(os.path.join(folders["Texture"], texture), SIDE, SIDE, face_picture(face))
        material_name = "MATERIAL_SKYBOX_%s" % name.upper()
        write_text(os.path.join(folders["Material"], material_name + ".KaMa"), material(material_name, texture))
        box += tagged("Material %s" % name.capitalize(), material_name)
    write_text(os.path.join(folders["Sky"], "space.skyb"), box)

    write_tga(os.path.join(folders["Texture"], "water.tga"), 64, 64, rgb_rows(64, 64, water))
    write_text(os.path.join(folders["Material"], "MWATER.KaMa"), material("MWATER", "water.tga"))
    plane = tagged("Object name", "sea") + tagged("Object type", "333") + tagged("Size", "20000")
    plane += tagged("Height", "1800") + tagged("Camera center", "1") + tagged("Material", "MATERIAL_SKYBOX_TOP")
    write_text(os.path.join(folders["Sky"], "sea.skyp"), plane)


if __name__ == "__main__":
    main()
