#!/usr/bin/env python3
"""Makes the sample particle system and what it needs:

  Data/Base/Particle/fountain.part   300 particles born on a ring of radius 3 around the
                                     emitter (type 2, its angle stepped by a progressing
                                     parameter), rising at 10 units a second with a little
                                     random drift, living 1.5 s, three born every 20 ms,
                                     drawn as quads that shrink and turn, orange to yellow.
  Data/Base/Entity/FountainEmitter.ent  the emitter at the origin: no mesh, no gizmo.
  Data/Base/Entity/particle.ent      the template every particle is cloned from: no mesh
                                     and gizmo type NONE, so particles register no gizmos.
  Data/Base/Texture/spark.tga        a 32 x 32 soft white disc on black (additive blending
                                     adds nothing where it is black).

    python3 scripts/make_particles.py [runtime data folder, default Data/Base]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_meshes import vector  # noqa: E402
from make_sky import tagged, write_text  # noqa: E402
from make_textures import rgb_rows, write_tga  # noqa: E402


def animated(init, low=None, high=None, constant=True, random=False, progress=False, step=0.0, every=1,
             restart=False):
    """One animated value: constant at init, random in [low, high] or stepping by step
    every `every` ticks between low and high (back to init at either end when restart)."""
    low = init if low is None else low
    high = init if high is None else high
    fields = (("Init", init), ("Max", high), ("Min", low), ("Constant", int(constant)), ("Random", int(random)),
              ("Progress", int(progress)), ("Progress Value", step), ("Progress Time", every),
              ("Restart on Max", int(restart)), ("Restart on Min", int(restart)))
    return "".join("<%s>%s<#%s>" % (tag, value, tag) for tag, value in fields)


def entity(name, mesh="NONE"):
    keys = (("Object name", name), ("Object type", "301"), ("Lighted", "0"), ("DrawAxis", "0"),
            ("Apply Gravity", "0"), ("Static", "0"), ("Mass", "1"), ("Position", vector(0, 0, 0)),
            ("Max Velocity", vector(10, 10, 10)), ("Max Acceleration", vector(1, 1, 1)),
            ("Check Collision", "0"), ("Check Collision Main Gizmo", "0"), ("Check Collision Sub Gizmo", "0"),
            ("Check Collision Mesh", "0"), ("Mesh Name", mesh), ("HigestDistance", "0"), ("Show Gizmo", "0"),
            ("Gizmo Type", "NONE"))
    return "".join(tagged(k, v) for k, v in keys)


def fountain():
    # Type 2: a = cos(u) P0, b = P5, c = sin(u) P0 with u = |pi/100 (P1 - P2)| / P3 * P4;
    # P1 climbs by 7 a creation and starts again at 0 past 200, walking the ring.
    params = [animated(3), animated(0, 0, 200, constant=False, progress=True, step=7, every=0, restart=True),
              animated(0), animated(1), animated(1), animated(0), animated(0), animated(0)]
    keys = [("Object name", "Fountain"), ("Object type", "304"), ("Emitter Entity", "FountainEmitter"),
            ("Emitter Max Particle", "300"), ("Emitter Draw Mode", "0"), ("Emitter Type", "2"),
            ("Emitter Particle Rate", animated(3))]
    keys += [("Emitter Param_%d" % i, value) for i, value in enumerate(params)]
    keys += [("Particle texture", "spark"), ("Particle Size", animated(1.5)), ("Particle Life", animated(150)),
             ("Particle Color R", animated(1)),
             ("Particle Color G", animated(0.4, 0.4, 0.9, constant=False, random=True)),
             ("Particle Color B", animated(0.1)), ("Particle Color A", animated(1)),
             # The physics step moves an entity by minus its velocity: -10 on y rises.
             ("Particle Velocity X", animated(0, -2, 2, constant=False, random=True)),
             ("Particle Velocity Y", animated(-10)),
             ("Particle Velocity Z", animated(0, -2, 2, constant=False, random=True)),
             ("Emitter Creation Time", "1"), ("Emitter Equation X", "0"), ("Emitter Equation Y", "1"),
             ("Emitter Equation Z", "2"), ("Particle Apply Gravity", "0"), ("Particle Align Velocity", "0"),
             ("Particle Speed", animated(1)), ("Particle Rotation", animated(0)),
             ("Particle Rotation Progress", animated(180)), ("Particle Decrease on life>", "0"),
             ("Particle Size Progress", animated(0.3)), ("Flip X", "0"), ("Flip Y", "0"), ("Flip Z", "0")]
    return "".join(tagged(k, v) for k, v in keys)


def spark(x, y):
    distance = math.hypot(x - 15.5, y - 15.5) / 15.5
    level = max(0.0, 1.0 - distance) ** 1.5
    return (int(255 * level),) * 3


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    base = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Data", "Base")
    folders = {name: os.path.join(base, name) for name in ("Particle", "Entity", "Texture")}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)
    write_text(os.path.join(folders["Particle"], "fountain.part"), fountain())
    write_text(os.path.join(folders["Entity"], "FountainEmitter.ent"), entity("FountainEmitter"))
    write_text(os.path.join(folders["Entity"], "particle.ent"), entity("Particle"))
    write_tga(os.path.join(folders["Texture"], "spark.tga"), 32, 32, rgb_rows(32, 32, spark))


if __name__ == "__main__":
    main()
