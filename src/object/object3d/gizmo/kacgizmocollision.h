// Intersection tests between gizmos: TestGizmoCollision dispatches on the two object
// kinds, and one pair test exists for every ordered pair of the eleven shapes. A pair
// test either has logic of its own, calls its mirror with the operands swapped, or
// answers false. Free functions in single precision; they change no operand, build no
// gizmo and allocate nothing, since the physics may call them many times a frame.
#ifndef KACGIZMOCOLLISION_H
#define KACGIZMOCOLLISION_H

#include "object/object3d/gizmo/kacgizmo.h"
#include "object/object3d/gizmo/kacgizmobox.h"
#include "object/object3d/gizmo/kacgizmocylender.h"
#include "object/object3d/gizmo/kacgizmoelipsoide.h"
#include "object/object3d/gizmo/kacgizmoface3.h"
#include "object/object3d/gizmo/kacgizmoface4.h"
#include "object/object3d/gizmo/kacgizmoline.h"
#include "object/object3d/gizmo/kacgizmolinebezier.h"
#include "object/object3d/gizmo/kacgizmopatchbezier.h"
#include "object/object3d/gizmo/kacgizmoplane.h"
#include "object/object3d/gizmo/kacgizmopoint.h"
#include "object/object3d/gizmo/kacgizmosphere.h"

// Sphere/sphere, box/box, box/sphere, sphere/box, triangle/triangle, box/triangle and
// sphere/triangle reach their pair tests; every other pair of kinds answers false.
bool TestGizmoCollision(const KaCGizmo *First, const KaCGizmo *Second);

// Rows: first operand; columns: second. Own: logic of its own; Mirror: the swapped
// pair's test; None: false. A box, sphere or point without a position meets nothing.
#define KA_GIZMO_PAIR_TABLE(PAIR)                                                                   \
    PAIR(Box, Box, Own) PAIR(Box, Cylender, None) PAIR(Box, Face3, Own) PAIR(Box, Face4, Own)       \
    PAIR(Box, Line, Own) PAIR(Box, LineBezier, None) PAIR(Box, PatchBezier, None)                   \
    PAIR(Box, Plane, None) PAIR(Box, Point, Mirror) PAIR(Box, Sphere, Own) PAIR(Box, Elipsoide, None) \
    PAIR(Cylender, Box, None) PAIR(Cylender, Cylender, None) PAIR(Cylender, Face3, None)            \
    PAIR(Cylender, Face4, None) PAIR(Cylender, Line, None) PAIR(Cylender, LineBezier, None)         \
    PAIR(Cylender, PatchBezier, None) PAIR(Cylender, Plane, None) PAIR(Cylender, Point, None)       \
    PAIR(Cylender, Sphere, None) PAIR(Cylender, Elipsoide, None)                                    \
    PAIR(Face3, Box, Mirror) PAIR(Face3, Cylender, None) PAIR(Face3, Face3, Own)                    \
    PAIR(Face3, Face4, Mirror) PAIR(Face3, Line, Own) PAIR(Face3, LineBezier, None)                 \
    PAIR(Face3, PatchBezier, None) PAIR(Face3, Plane, None) PAIR(Face3, Point, None)                \
    PAIR(Face3, Sphere, Own) PAIR(Face3, Elipsoide, None)                                           \
    PAIR(Face4, Box, Mirror) PAIR(Face4, Cylender, None) PAIR(Face4, Face3, Own)                    \
    PAIR(Face4, Face4, Own) PAIR(Face4, Line, Own) PAIR(Face4, LineBezier, None)                    \
    PAIR(Face4, PatchBezier, None) PAIR(Face4, Plane, None) PAIR(Face4, Point, None)                \
    PAIR(Face4, Sphere, Mirror) PAIR(Face4, Elipsoide, None)                                        \
    PAIR(Line, Box, Mirror) PAIR(Line, Cylender, None) PAIR(Line, Face3, Own)                       \
    PAIR(Line, Face4, Mirror) PAIR(Line, Line, None) PAIR(Line, LineBezier, None)                   \
    PAIR(Line, PatchBezier, None) PAIR(Line, Plane, None) PAIR(Line, Point, None)                   \
    PAIR(Line, Sphere, None) PAIR(Line, Elipsoide, None)                                            \
    PAIR(LineBezier, Box, None) PAIR(LineBezier, Cylender, None) PAIR(LineBezier, Face3, None)      \
    PAIR(LineBezier, Face4, None) PAIR(LineBezier, Line, None) PAIR(LineBezier, LineBezier, None)   \
    PAIR(LineBezier, PatchBezier, None) PAIR(LineBezier, Plane, None)                               \
    PAIR(LineBezier, Point, None) PAIR(LineBezier, Sphere, None) PAIR(LineBezier, Elipsoide, None)  \
    PAIR(PatchBezier, Box, None) PAIR(PatchBezier, Cylender, None) PAIR(PatchBezier, Face3, None)   \
    PAIR(PatchBezier, Face4, None) PAIR(PatchBezier, Line, None)                                    \
    PAIR(PatchBezier, LineBezier, None) PAIR(PatchBezier, PatchBezier, None)                        \
    PAIR(PatchBezier, Plane, None) PAIR(PatchBezier, Point, None) PAIR(PatchBezier, Sphere, None)   \
    PAIR(PatchBezier, Elipsoide, None)                                                              \
    PAIR(Plane, Box, None) PAIR(Plane, Cylender, None) PAIR(Plane, Face3, None)                     \
    PAIR(Plane, Face4, None) PAIR(Plane, Line, None) PAIR(Plane, LineBezier, None)                  \
    PAIR(Plane, PatchBezier, None) PAIR(Plane, Plane, None) PAIR(Plane, Point, None)                \
    PAIR(Plane, Sphere, None) PAIR(Plane, Elipsoide, None)                                          \
    PAIR(Point, Box, Own) PAIR(Point, Cylender, None) PAIR(Point, Face3, None)                      \
    PAIR(Point, Face4, None) PAIR(Point, Line, None) PAIR(Point, LineBezier, None)                  \
    PAIR(Point, PatchBezier, None) PAIR(Point, Plane, None) PAIR(Point, Point, None)                \
    PAIR(Point, Sphere, Own) PAIR(Point, Elipsoide, None)                                           \
    PAIR(Sphere, Box, Mirror) PAIR(Sphere, Cylender, None) PAIR(Sphere, Face3, Own)                 \
    PAIR(Sphere, Face4, Own) PAIR(Sphere, Line, None) PAIR(Sphere, LineBezier, None)                \
    PAIR(Sphere, PatchBezier, None) PAIR(Sphere, Plane, None) PAIR(Sphere, Point, Mirror)           \
    PAIR(Sphere, Sphere, Own) PAIR(Sphere, Elipsoide, None)                                         \
    PAIR(Elipsoide, Box, None) PAIR(Elipsoide, Cylender, None) PAIR(Elipsoide, Face3, None)         \
    PAIR(Elipsoide, Face4, None) PAIR(Elipsoide, Line, None) PAIR(Elipsoide, LineBezier, None)      \
    PAIR(Elipsoide, PatchBezier, None) PAIR(Elipsoide, Plane, None) PAIR(Elipsoide, Point, None)    \
    PAIR(Elipsoide, Sphere, None) PAIR(Elipsoide, Elipsoide, None)

// bool TestCollisionBoxSphere(const KaCGizmoBox *, const KaCGizmoSphere *) and so on.
#define KA_DECLARE_GIZMO_PAIR(First, Second, How) \
    bool TestCollision##First##Second(const KaCGizmo##First *a, const KaCGizmo##Second *b);
KA_GIZMO_PAIR_TABLE(KA_DECLARE_GIZMO_PAIR)
#undef KA_DECLARE_GIZMO_PAIR

#endif
