#!/usr/bin/env python3
"""Makes the mesh content that shows each kind the mesh manager builds:

  Data/Base/Mesh/3ds/crate.3ds     a cube of 12 triangles (one object), material MCRATE.
  Data/Base/Mesh/md2/pyramid.md2   a four-sided pyramid of 6 triangles in 6 identical
                                   frames (the reader shows frame 5); an MD2's material
                                   is "M" + its name: Mpyramid.
  Data/Base/Mesh/ase/prism.ase     a triangular prism of 8 triangles, material MPRISM.
  Data/Base/Mesh/Effect/fire.bbf   a billboard over a 4 x 2 sheet (MFIRE), a cell every
                                   10 ticks.
  Data/Base/Mesh/Effect/summon.sucy  the cylinder effect over the "wave" texture.
  Data/Base/Mesh/Effect/water.wadi   the disc effect over the "wave" texture.
  Data/Base/Texture/crate.tga, pyramid.tga, prism.tga   plain coloured 16 x 16 pictures.
  Data/Base/Texture/fire.tga       the 4 x 2 sheet: 8 cells of 16 x 16 pixels, each its own
                                   colour, cell (0, 0) at the bottom left.
  Data/Base/Texture/wave.tga       soft blue stripes for the effects.
  Data/Base/Material/MCRATE, Mpyramid, MPRISM, MFIRE, MATERIAL_TEST (.KaMa)
                                   white, unlit, unit 1 the texture; MATERIAL_TEST (the
                                   base mesh's and the flag's) has crate on unit 1 and
                                   prism on unit 2.

Models are written as the formats lay them out: 3DS chunks, MD2 header and frames,
ASE text.

    python3 scripts/make_meshes.py [runtime data folder, default Data/Base]
"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky import material, tagged, write_text  # noqa: E402
from make_textures import rgb_rows, write_tga  # noqa: E402

CUBE_CORNERS = [(x, y, z) for z in (-1, 1) for y in (-1, 1) for x in (-1, 1)]
# Two triangles a side, counter-clockwise seen from outside.
CUBE_FACES = [(0, 2, 3), (0, 3, 1), (4, 5, 7), (4, 7, 6), (0, 1, 5), (0, 5, 4),
              (2, 6, 7), (2, 7, 3), (0, 4, 6), (0, 6, 2), (1, 3, 7), (1, 7, 5)]


def chunk(ident, body):
    return struct.pack("<HI", ident, 6 + len(body)) + body


def cstring(text):
    return text.encode("ascii") + b"\0"


def crate_3ds(scale=10.0):
    vertices = struct.pack("<H", len(CUBE_CORNERS))
    for x, y, z in CUBE_CORNERS:
        vertices += struct.pack("<3f", x * scale, y * scale, z * scale)
    faces = struct.pack("<H", len(CUBE_FACES))
    for a, b, c in CUBE_FACES:
        faces += struct.pack("<4H", a, b, c, 7)
    group = cstring("MCRATE") + struct.pack("<H", len(CUBE_FACES))
    group += b"".join(struct.pack("<H", i) for i in range(len(CUBE_FACES)))
    faces = chunk(0x4120, faces + chunk(0x4130, group))
    coords = struct.pack("<H", len(CUBE_CORNERS))
    for x, y, z in CUBE_CORNERS:
        coords += struct.pack("<2f", (x + 1) / 2.0, (y + 1) / 2.0)
    mesh = chunk(0x4100, chunk(0x4110, vertices) + faces + chunk(0x4140, coords) + chunk(0x4160, bytes(48)))
    edit = chunk(0x3D3E, struct.pack("<I", 3))
    edit += chunk(0xAFFF, chunk(0xA000, cstring("MCRATE")))
    edit += chunk(0x0100, struct.pack("<f", 1.0))
    edit += chunk(0x4000, cstring("Crate") + mesh)
    return chunk(0x4D4D, chunk(0x3D3D, edit))


def pyramid_md2(frames=6):
    # Apex, then the four base corners, in byte units scaled by 0.1 and moved by -12.8.
    points = [(128, 128, 255), (0, 0, 0), (255, 0, 0), (255, 255, 0), (0, 255, 0)]
    triangles = [(0, 1, 2), (0, 2, 3), (0, 3, 4), (0, 4, 1), (1, 4, 3), (1, 3, 2)]
    st = [(32, 0), (0, 64), (64, 64)]
    skin = 64
    frame_size = 40 + 4 * len(points)
    offsets = [68]
    offsets.append(offsets[0] + 64)                   # texture coordinates
    offsets.append(offsets[1] + 4 * len(st))          # triangles
    offsets.append(offsets[2] + 12 * len(triangles))  # frames
    end = offsets[3] + frame_size * frames
    header = struct.pack("<17i", 0x32504449, 8, skin, skin, frame_size, 1, len(points), len(st),
                         len(triangles), 0, frames, offsets[0], offsets[1], offsets[2], offsets[3], end, end)
    body = b"pyramid.pcx".ljust(64, b"\0")
    body += b"".join(struct.pack("<2h", s, t) for s, t in st)
    body += b"".join(struct.pack("<6h", a, b, c, 0, 1, 2) for a, b, c in triangles)
    for _ in range(frames):
        body += struct.pack("<6f", 0.1, 0.1, 0.1, -12.8, -12.8, -12.8) + b"frame".ljust(16, b"\0")
        body += b"".join(struct.pack("<4B", x, y, z, 0) for x, y, z in points)
    return header + body


def prism_ase(size=10.0):
    ring = [(0.0, 1.0), (-0.87, -0.5), (0.87, -0.5)]
    vertices = [(x * size, y * size, z * size) for z in (-1.0, 1.0) for x, y in ring]
    faces = [(0, 2, 1), (3, 4, 5), (0, 1, 4), (0, 4, 3), (1, 2, 5), (1, 5, 4), (2, 0, 3), (2, 3, 5)]
    tverts = [(0.0, 0.0), (1.0, 0.0), (0.5, 1.0)]
    out = ["*3DSMAX_ASCIIEXPORT\t200", "*MATERIAL_LIST {", "\t*MATERIAL_COUNT 1", "\t*MATERIAL 0 {",
           '\t\t*MATERIAL_NAME "MPRISM"', "\t\t*MATERIAL_DIFFUSE 0.5000\t0.5000\t0.5000", "\t\t*MAP_DIFFUSE {",
           '\t\t\t*BITMAP "prism.tga"', "\t\t\t*UVW_U_TILING 1.0000", "\t\t\t*UVW_V_TILING 1.0000", "\t\t}",
           "\t}", "}", "*GEOMOBJECT {", '\t*NODE_NAME "Prism"', "\t*MESH {", "\t\t*TIMEVALUE 0",
           "\t\t*MESH_NUMVERTEX %d" % len(vertices), "\t\t*MESH_NUMFACES %d" % len(faces),
           "\t\t*MESH_VERTEX_LIST {"]
    out += ["\t\t\t*MESH_VERTEX %5d\t%.4f\t%.4f\t%.4f" % ((i,) + v) for i, v in enumerate(vertices)]
    out += ["\t\t}", "\t\t*MESH_FACE_LIST {"]
    out += ["\t\t\t*MESH_FACE %5d:    A: %5d B: %5d C: %5d AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING 1 "
            "\t*MESH_MTLID 0" % ((i,) + f) for i, f in enumerate(faces)]
    out += ["\t\t}", "\t\t*MESH_NUMTVERTEX %d" % len(tverts), "\t\t*MESH_TVERTLIST {"]
    out += ["\t\t\t*MESH_TVERT %5d\t%.4f\t%.4f\t0.0000" % ((i,) + t) for i, t in enumerate(tverts)]
    out += ["\t\t}", "\t\t*MESH_NUMTVFACES %d" % len(faces), "\t\t*MESH_TFACELIST {"]
    out += ["\t\t\t*MESH_TFACE %5d\t0\t1\t2" % i for i in range(len(faces))]
    out += ["\t\t}", "\t}", "\t*MATERIAL_REF 0", "}"]
    return "\n".join(out) + "\n"


def plain(colour):
    return lambda x, y: colour


SHEET_COLOURS = [(255, 40, 40), (255, 140, 0), (255, 230, 0), (60, 220, 60),
                 (0, 200, 220), (40, 80, 255), (160, 60, 255), (255, 80, 200)]


def fire_sheet(x, y):
    # Rows are given top first; cell row 0 is the bottom of the picture.
    column, row = x // 16, 1 - y // 16
    return SHEET_COLOURS[row * 4 + column]


def wave(x, y):
    level = 0.5 + 0.5 * ((y % 16) / 15.0)
    return (int(40 * level), int(120 * level), int(255 * level))


def vector(*values):
    return "".join("<%s>%s<#%s>" % (tag, value, tag) for tag, value in zip("XYZW", values))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    base = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Data", "Base")
    folders = {name: os.path.join(base, *name.split("/"))
               for name in ("Texture", "Material", "Mesh/3ds", "Mesh/md2", "Mesh/ase", "Mesh/Effect")}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)

    with open(os.path.join(folders["Mesh/3ds"], "crate.3ds"), "wb") as out:
        out.write(crate_3ds())
    with open(os.path.join(folders["Mesh/md2"], "pyramid.md2"), "wb") as out:
        out.write(pyramid_md2())
    write_text(os.path.join(folders["Mesh/ase"], "prism.ase"), prism_ase())

    pictures = {"crate": (200, 140, 60), "pyramid": (60, 200, 90), "prism": (70, 110, 230)}
    for name, colour in pictures.items():
        write_tga(os.path.join(folders["Texture"], name + ".tga"), 16, 16, rgb_rows(16, 16, plain(colour)))
    write_tga(os.path.join(folders["Texture"], "fire.tga"), 64, 32, rgb_rows(64, 32, fire_sheet))
    write_tga(os.path.join(folders["Texture"], "wave.tga"), 32, 32, rgb_rows(32, 32, wave))

    for name, texture in (("MCRATE", "crate.tga"), ("Mpyramid", "pyramid.tga"), ("MPRISM", "prism.tga"),
                          ("MFIRE", "fire.tga")):
        write_text(os.path.join(folders["Material"], name + ".KaMa"), material(name, texture))
    test = material("MATERIAL_TEST", "crate.tga").replace(
        "<Texture Unit2>NONE<#Texture Unit2>", "<Texture Unit2>prism.tga<#Texture Unit2>")
    write_text(os.path.join(folders["Material"], "MATERIAL_TEST.KaMa"), test)

    billboard = [("Object name", "fire"), ("Object type", "339"), ("Material", "MFIRE"),
                 ("Number Frame X", "4"), ("Number Frame Y", "2"), ("Size", "8"), ("Change time", "10")]
    cylinder = [("Object name", "summon"), ("Object type", "336"), ("NumberFace", "12"), ("Rayon", "10"),
                ("Height", "60"), ("NumberCircle", "4"), ("SizeBetwenCircle", "2"), ("Texture", "wave"),
                ("TextureMouving", vector(0, -0.001)), ("TextureNextMouving", vector(0, 0.0005)),
                ("StartBlending", "0.2"), ("BlendingStep", "0.2"), ("Color", vector(0.3, 0.4, 1))]
    disc = [("Object name", "water"), ("Object type", "337"), ("Number Face", "16"), ("Number Layer", "3"),
            ("Rayon", "40"), ("Size Betwen Layer", "0.5"), ("Texture", "wave"),
            ("TextureMouving", vector(0, -0.0004)), ("TextureNextMouving", vector(0, -0.0001)),
            ("Color", vector(1, 1, 1))]
    for name, keys in (("fire.bbf", billboard), ("summon.sucy", cylinder), ("water.wadi", disc)):
        write_text(os.path.join(folders["Mesh/Effect"], name), "".join(tagged(k, v) for k, v in keys))


if __name__ == "__main__":
    main()
