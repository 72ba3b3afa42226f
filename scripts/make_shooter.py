#!/usr/bin/env python3
"""Makes the 3D content of the demo space shooter: its five entities, their models,
materials and textures, and its sky box.

  Data/Base/Entity/ETORPILLE.ent    a laser bolt (TORPILLE): laserbolt.ase, sphere 4.
  Data/Base/Entity/EExplosion.ent   an explosion (FIREBALL): blastball.ase, sphere 1.
  Data/Base/Entity/EMeteor.ent      a meteor (METEOR): rock.ase, sphere 14.
  Data/Base/Entity/Eearth.ent       the earth (EARTH) at the origin: globe.ase, sphere 95.
  Data/Base/Entity/EShip.Ent        the player's ship (SHIP) at (200, 100, 390):
                                    fighter.ase, sphere 10.
  Data/Base/Mesh/ase/laserbolt.ase  a thin six-sided spindle 16 long along x (MLASERBOLT).
  Data/Base/Mesh/ase/blastball.ase  a ball of radius 12 (MBLASTBALL).
  Data/Base/Mesh/ase/rock.ase       a lumpy ball of radius about 14 (MROCK).
  Data/Base/Mesh/ase/globe.ase      a sphere of radius 95 centred on the origin (MGLOBE).
  Data/Base/Mesh/ase/fighter.ase    a small fighter 26 long, nose along +x, wings along z,
                                    fin along y (MFIGHTER).
  Data/Base/Texture/boltglow.tga, blastglow.tga, rockskin.tga, globemap.tga,
                    fighterskin.tga the pictures of these materials.
  Data/Base/Material/MLASERBOLT, MBLASTBALL (.KaMa)   additive (GL_ONE, GL_ONE), so the
                                    bolts and fireballs glow over what is behind them.
  Data/Base/Material/MROCK, MGLOBE, MFIGHTER (.KaMa)  opaque.
  Data/Base/Sky/spaceGame.skyb      the game's sky box, size 5000 around the camera (far
                                    enough that meteors spawned 1700 away stay in front
                                    of it), with MATERIAL_SPACEGAME_<FACE> over
                                    spacegame_<face>.tga.

Models are written in engine axes and stored in the file as ASE keeps them: the readers
turn a file point (x, y, z) into (x, z, -y), so an engine point (X, Y, Z) is written as
(X, -Z, Y). Triangles wind counter-clockwise seen from outside. Every ASE material has
tiling 1, since the reader scales texture coordinates by it.

Every object name is distinct from every other object's name whatever the letter case,
since the id manager tells objects apart that way. The entities are unlit (their look is
their texture), every value a file carries is one the game reads or its reader needs.

    python3 scripts/make_shooter.py [runtime data folder, default Data/Base]
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky import material, tagged, write_text  # noqa: E402
from make_textures import rgb_rows, write_tga  # noqa: E402

FACES = ("front", "back", "top", "bottom", "right", "left")
SKY_SIDE = 256
SKY_SIZE = 5000


def vec3(x, y, z):
    return "<X>%g<#X><Y>%g<#Y><Z>%g<#Z>" % (x, y, z)


# ---------------------------------------------------------------------------------------
# Geometry, in engine axes: lists of points, of (u, v) and of corner-index triangles that
# share one index for the point and its texture coordinate.

class Model:
    def __init__(self):
        self.points = []
        self.uvs = []
        self.triangles = []

    def add(self, point, uv):
        self.points.append(point)
        self.uvs.append(uv)
        return len(self.points) - 1

    def triangle(self, a, b, c):
        self.triangles.append((a, b, c))


def sphere(radius_of, stacks, slices):
    """A latitude-longitude ball; radius_of(direction) gives the radius that way. Point
    (stack, slice) sits at latitude -90 + 180 * stack / stacks and longitude
    360 * slice / slices, with u = slice / slices and v = stack / stacks (v = 0 south)."""
    model = Model()
    grid = []
    for stack in range(stacks + 1):
        latitude = math.pi * (stack / stacks - 0.5)
        row = []
        for piece in range(slices + 1):
            longitude = 2.0 * math.pi * piece / slices
            direction = (math.cos(latitude) * math.cos(longitude), math.sin(latitude),
                         -math.cos(latitude) * math.sin(longitude))
            r = radius_of(direction)
            row.append(model.add(tuple(r * d for d in direction), (piece / slices, stack / stacks)))
        grid.append(row)
    for stack in range(stacks):
        for piece in range(slices):
            a, b = grid[stack][piece], grid[stack][piece + 1]
            c, d = grid[stack + 1][piece + 1], grid[stack + 1][piece]
            # The pole rows collapse to a point: one triangle there, two elsewhere.
            if stack > 0:
                model.triangle(a, b, c)
            if stack < stacks - 1:
                model.triangle(a, c, d)
    return model


def lumps(seed, count, depth, radius):
    """A smooth bumpy radius field around radius: a sum of waves along random
    directions, the same for every copy of a seam point."""
    generator = random.Random(seed)
    waves = []
    for _ in range(count):
        axis = [generator.gauss(0.0, 1.0) for _ in range(3)]
        length = math.sqrt(sum(a * a for a in axis))
        waves.append(([a / length for a in axis], generator.uniform(2.0, 5.0), generator.uniform(0, 6.3)))

    def bump(direction):
        total = sum(math.sin(frequency * sum(a * d for a, d in zip(axis, direction)) + phase)
                    for axis, frequency, phase in waves)
        return radius * (1.0 + depth * total / count)
    return bump


def prism_hull(model, rings, sides):
    """A closed hull along x through rings (x, half height, half width), each an ellipse of
    `sides` points; a ring of size 0 is a tip. u follows x, v goes round."""
    start, end = rings[0][0], rings[-1][0]
    loops = []
    for x, height, width in rings:
        loop = []
        for side in range(sides + 1):
            angle = 2.0 * math.pi * side / sides
            point = (x, height * math.cos(angle), width * math.sin(angle))
            loop.append(model.add(point, ((x - start) / (end - start), side / sides)))
        loops.append(loop)
    for (near, far), (near_ring, far_ring) in zip(zip(loops, loops[1:]), zip(rings, rings[1:])):
        for side in range(sides):
            a, b, c, d = near[side], near[side + 1], far[side + 1], far[side]
            # Next to a tip one of the two triangles would have no area.
            if near_ring[1] > 0:
                model.triangle(a, b, c)
            if far_ring[1] > 0:
                model.triangle(a, c, d)


def slab(model, outline, thickness, y):
    """A flat plate in the x-z plane at height y: the convex outline (x, z points,
    counter-clockwise seen from above), thickness along y, texture from x and z."""
    def uv(x, z):
        return ((x + 13.0) / 26.0, (z + 13.0) / 26.0)
    top = [model.add((x, y + thickness / 2, z), uv(x, z)) for x, z in outline]
    bottom = [model.add((x, y - thickness / 2, z), uv(x, z)) for x, z in outline]
    for i in range(1, len(outline) - 1):
        model.triangle(top[0], top[i + 1], top[i])
        model.triangle(bottom[0], bottom[i], bottom[i + 1])
    count = len(outline)
    for i in range(count):
        j = (i + 1) % count
        model.triangle(top[i], top[j], bottom[j])
        model.triangle(top[i], bottom[j], bottom[i])


def fin(model, outline, thickness):
    """A flat plate in the x-y plane (outline of x, y points), thickness along z."""
    def uv(x, y):
        return ((x + 13.0) / 26.0, y / 12.0)
    near = [model.add((x, y, thickness / 2), uv(x, y)) for x, y in outline]
    far = [model.add((x, y, -thickness / 2), uv(x, y)) for x, y in outline]
    for i in range(1, len(outline) - 1):
        model.triangle(near[0], near[i], near[i + 1])
        model.triangle(far[0], far[i + 1], far[i])
    count = len(outline)
    for i in range(count):
        j = (i + 1) % count
        model.triangle(near[i], far[i], far[j])
        model.triangle(near[i], far[j], near[j])


def laser_model():
    model = Model()
    prism_hull(model, [(-8.0, 0.0, 0.0), (-5.0, 1.2, 1.2), (5.0, 1.2, 1.2), (8.0, 0.0, 0.0)], 6)
    return model


def fighter_model():
    model = Model()
    # Fuselage: tail at x = -11, cockpit bulge, nose at x = +15.
    prism_hull(model, [(-11.0, 0.0, 0.0), (-10.0, 2.2, 2.6), (2.0, 2.8, 2.8), (8.0, 1.8, 1.8),
                       (15.0, 0.0, 0.0)], 8)
    # Swept wings along z, a fin along y.
    slab(model, [(-8.0, -12.0), (-2.0, -12.0), (6.0, -2.0), (6.0, 2.0), (-2.0, 12.0), (-8.0, 12.0)], 0.8, -0.5)
    fin(model, [(-10.5, 0.0), (-3.0, 0.0), (-6.0, 7.0), (-10.0, 7.0)], 0.6)
    return model


def tidy(value):
    # No "-0.0000" for a value that rounds to zero.
    return round(value, 4) + 0.0


def ase_text(model, material_name, bitmap, node):
    """The model as an ASE export: one material, one object."""
    out = ["*3DSMAX_ASCIIEXPORT\t200", '*COMMENT "made by scripts/make_shooter.py"',
           "*MATERIAL_LIST {", "\t*MATERIAL_COUNT 1", "\t*MATERIAL 0 {",
           '\t\t*MATERIAL_NAME "%s"' % material_name, "\t\t*MATERIAL_DIFFUSE 1.0000\t1.0000\t1.0000",
           "\t\t*MAP_DIFFUSE {", '\t\t\t*BITMAP "%s"' % bitmap, "\t\t\t*UVW_U_TILING 1.0000",
           "\t\t\t*UVW_V_TILING 1.0000", "\t\t}", "\t}", "}",
           "*GEOMOBJECT {", '\t*NODE_NAME "%s"' % node, "\t*MESH {", "\t\t*TIMEVALUE 0",
           "\t\t*MESH_NUMVERTEX %d" % len(model.points), "\t\t*MESH_NUMFACES %d" % len(model.triangles),
           "\t\t*MESH_VERTEX_LIST {"]
    # Engine (X, Y, Z) is stored as (X, -Z, Y).
    out += ["\t\t\t*MESH_VERTEX %5d\t%.4f\t%.4f\t%.4f" % (i, tidy(x), tidy(-z), tidy(y))
            for i, (x, y, z) in enumerate(model.points)]
    out += ["\t\t}", "\t\t*MESH_FACE_LIST {"]
    out += ["\t\t\t*MESH_FACE %5d:    A: %5d B: %5d C: %5d AB:    1 BC:    1 CA:    1\t *MESH_SMOOTHING 1 "
            "\t*MESH_MTLID 0" % ((i,) + face) for i, face in enumerate(model.triangles)]
    out += ["\t\t}", "\t\t*MESH_NUMTVERTEX %d" % len(model.uvs), "\t\t*MESH_TVERTLIST {"]
    out += ["\t\t\t*MESH_TVERT %5d\t%.4f\t%.4f\t0.0000" % (i, u, v) for i, (u, v) in enumerate(model.uvs)]
    out += ["\t\t}", "\t\t*MESH_NUMTVFACES %d" % len(model.triangles), "\t\t*MESH_TFACELIST {"]
    out += ["\t\t\t*MESH_TFACE %5d\t%d\t%d\t%d" % ((i,) + face) for i, face in enumerate(model.triangles)]
    out += ["\t\t}", "\t}", "\t*MATERIAL_REF 0", "}"]
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------
# Pictures: functions of (x, y), y = 0 at the top of the picture, which the image loader
# puts at v = 1.

def clamp(value):
    return max(0, min(255, int(value)))


def bolt_glow(width, height):
    def colour(x, y):
        across = abs((y + 0.5) / height - 0.5) * 2.0
        along = abs((x + 0.5) / width - 0.5) * 2.0
        core = max(0.0, 1.0 - across) * (1.0 - 0.4 * along)
        return (clamp(255 * core), clamp(200 * core ** 3), clamp(120 * core ** 4))
    return colour


def blast_glow(width, height):
    generator = random.Random(77)
    flames = [(generator.uniform(0, 6.3), generator.uniform(3, 9)) for _ in range(5)]

    def colour(x, y):
        u, v = x / width, y / height
        heat = 0.6 + 0.4 * sum(math.sin(2 * math.pi * f * u + p) * math.cos(math.pi * f * v)
                               for p, f in flames) / len(flames)
        return (clamp(255 * heat + 40), clamp(170 * heat * heat), clamp(40 * heat ** 4))
    return colour


def rock_skin(width, height):
    generator = random.Random(5)
    craters = [(generator.randrange(width), generator.randrange(height), generator.uniform(2, 7))
               for _ in range(14)]

    def colour(x, y):
        shade = 0.75 + 0.12 * math.sin(x * 0.7) * math.cos(y * 0.9) + 0.08 * math.sin((x + y) * 0.31)
        for cx, cy, r in craters:
            dx = min(abs(x - cx), width - abs(x - cx))
            d = math.hypot(dx, y - cy)
            if d < r:
                shade -= 0.25 * (1.0 - d / r)
            elif d < r + 1.5:
                shade += 0.15
        return (clamp(150 * shade), clamp(125 * shade), clamp(100 * shade))
    return colour


def globe_map(width, height):
    generator = random.Random(2024)
    waves = [(generator.randrange(1, 5), generator.randrange(1, 4), generator.uniform(0, 6.3),
              generator.uniform(0, 6.3)) for _ in range(7)]

    def colour(x, y):
        longitude = 2.0 * math.pi * x / width
        latitude = math.pi * (0.5 - (y + 0.5) / height)
        if abs(latitude) > 1.25:
            return (235, 240, 250)
        land = sum(math.sin(a * longitude + p) * math.cos(b * latitude * 2 + q) for a, b, p, q in waves)
        if land > 0.9:
            green = 1.0 - min(1.0, (land - 0.9) / 4.0)
            return (clamp(60 + 90 * (1 - green)), clamp(150 * green + 70), clamp(50))
        depth = min(1.0, (0.9 - land) / 3.0)
        return (clamp(20), clamp(90 - 50 * depth), clamp(200 - 60 * depth))
    return colour


def fighter_skin(width, height):
    def colour(x, y):
        grey = 170 if (x // 16 + y // 16) % 2 == 0 else 150
        if height * 0.45 < y < height * 0.55:
            return (40, 90, 220)
        if x % 16 == 0 or y % 16 == 0:
            grey -= 50
        return (grey, grey, clamp(grey + 15))
    return colour


def sky_face(face):
    generator = random.Random(4000 + face)
    stars = {}
    for _ in range(120):
        stars[(generator.randrange(SKY_SIDE), generator.randrange(SKY_SIDE))] = generator.randrange(120, 256)
    for _ in range(6):
        x, y = generator.randrange(1, SKY_SIDE - 1), generator.randrange(1, SKY_SIDE - 1)
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            stars[(x + dx, y + dy)] = 255

    def colour(x, y):
        if (x, y) in stars:
            level = stars[(x, y)]
            return (level, clamp(level - 10), level)
        return (14, 4, 30)
    return colour


# ---------------------------------------------------------------------------------------

def additive(text):
    return text.replace("<Blending>0<#Blending>", "<Blending>1<#Blending>").replace(
        "<Blending Destination>GL_ZERO<#Blending Destination>",
        "<Blending Destination>GL_ONE<#Blending Destination>")


# name: (mesh file, model, material, texture file, picture size, picture, additive)
MODELS = (
    ("laserbolt", laser_model, "MLASERBOLT", "boltglow.tga", (32, 16), bolt_glow, True),
    ("blastball", lambda: sphere(lambda d: 12.0, 10, 16), "MBLASTBALL", "blastglow.tga", (64, 64),
     blast_glow, True),
    ("rock", lambda: sphere(lumps(11, 6, 0.45, 14.0), 10, 16), "MROCK", "rockskin.tga", (64, 64), rock_skin,
     False),
    ("globe", lambda: sphere(lambda d: 95.0, 24, 48), "MGLOBE", "globemap.tga", (256, 128), globe_map,
     False),
    ("fighter", fighter_model, "MFIGHTER", "fighterskin.tga", (64, 64), fighter_skin, False),
)

# file, object name, mesh file, gizmo radius, position, static
ENTITIES = (
    ("ETORPILLE.ent", "TORPILLE", "laserbolt.ase", 4, (0, 0, 0), 0),
    ("EExplosion.ent", "FIREBALL", "blastball.ase", 1, (0, 0, 0), 0),
    ("EMeteor.ent", "METEOR", "rock.ase", 14, (300, 0, 0), 0),
    ("Eearth.ent", "EARTH", "globe.ase", 95, (0, 0, 0), 1),
    ("EShip.Ent", "SHIP", "fighter.ase", 10, (200, 100, 390), 0),
)


def entity(name, mesh, radius, position, static):
    keys = (("Object name", name), ("Object type", "301"), ("Lighted", "0"), ("DrawAxis", "0"),
            ("Apply Gravity", "0"), ("Static", str(static)), ("Mass", "1"), ("Position", vec3(*position)),
            ("Max Velocity", vec3(200, 200, 200)), ("Max Acceleration", vec3(10, 10, 10)),
            ("Check Collision", "0"), ("Check Collision Main Gizmo", "0"),
            ("Check Collision Sub Gizmo", "0"), ("Check Collision Mesh", "0"), ("Mesh Name", mesh),
            ("HigestDistance", "%g" % radius), ("Show Gizmo", "0"), ("Gizmo Type", "SPHERE"),
            ("Radius", "%g" % radius), ("Theta", "12"), ("Phi", "12"))
    return "".join(tagged(k, v) for k, v in keys)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    base = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Data", "Base")
    folders = {name: os.path.join(base, *name.split("/"))
               for name in ("Texture", "Material", "Mesh/ase", "Entity", "Sky")}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)

    for name, build, material_name, texture, (width, height), picture, glows in MODELS:
        write_text(os.path.join(folders["Mesh/ase"], name + ".ase"),
                   ase_text(build(), material_name, texture, name.capitalize()))
        write_tga(os.path.join(folders["Texture"], texture), width, height,
                  rgb_rows(width, height, picture(width, height)))
        text = material(material_name, texture)
        write_text(os.path.join(folders["Material"], material_name + ".KaMa"),
                   additive(text) if glows else text)

    for file_name, name, mesh, radius, position, static in ENTITIES:
        write_text(os.path.join(folders["Entity"], file_name), entity(name, mesh, radius, position, static))

    box = tagged("Object name", "spaceGame") + tagged("Object type", "332")
    box += tagged("Size", str(SKY_SIZE)) + tagged("Camera center", "1")
    for face, name in enumerate(FACES):
        texture = "spacegame_%s.tga" % name
        write_tga(os.path.join(folders["Texture"], texture), SKY_SIDE, SKY_SIDE,
                  rgb_rows(SKY_SIDE, SKY_SIDE, sky_face(face)))
        material_name = "MATERIAL_SPACEGAME_%s" % name.upper()
        write_text(os.path.join(folders["Material"], material_name + ".KaMa"), material(material_name, texture))
        box += tagged("Material %s" % name.capitalize(), material_name)
    write_text(os.path.join(folders["Sky"], "spaceGame.skyb"), box)


if __name__ == "__main__":
    main()
