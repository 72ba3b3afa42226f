// The intersection tests: every ordered pair of the shape table, the boundary values of
// each test with logic of its own, the dispatcher's one-sided answers, and that a call
// neither changes its operands nor allocates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "math/kacgeometry.h"
#include "object/object3d/gizmo/kacgizmocollision.h"
#include "support/allocationcount.h"

namespace
{
// Every shape is built on the heap and returned owned, so shapes can sit in case tables and in
// ShapeSet.
typedef std::unique_ptr<KaCGizmoBox> BoxPtr;
typedef std::unique_ptr<KaCGizmoSphere> SpherePtr;
typedef std::unique_ptr<KaCGizmoPoint> PointPtr;
typedef std::unique_ptr<KaCGizmoFace3> Face3Ptr;
typedef std::unique_ptr<KaCGizmoFace4> Face4Ptr;
typedef std::unique_ptr<KaCGizmoLine> LinePtr;

BoxPtr Box(const KaCVec3D &Centre, const KaCVec3D &Size = KaCVec3D(10, 10, 10))
{
    BoxPtr b(new KaCGizmoBox());
    // The size is set before the position. The default size of 10 gives half sizes of 5 and a
    // bounding radius of sqrt(75).
    b->SetSize(Size);
    b->SetPosition(Centre);
    return b;
}

SpherePtr Sphere(const KaCVec3D &Centre, float Radius)
{
    SpherePtr s(new KaCGizmoSphere());
    s->SetRadius(Radius);
    s->SetPosition(Centre);
    return s;
}

PointPtr Point(const KaCVec3D &Where)
{
    PointPtr p(new KaCGizmoPoint());
    p->SetPosition(Where);
    return p;
}

Face3Ptr Triangle(const KaCVec3D &a, const KaCVec3D &b, const KaCVec3D &c)
{
    Face3Ptr t(new KaCGizmoFace3());
    t->V0 = a;
    t->V1 = b;
    t->V2 = c;
    // ComputePlane runs after all three vertices are assigned, so the plane it derives matches
    // them.
    t->ComputePlane();
    return t;
}

Face4Ptr Quad(const KaCVec3D &a, const KaCVec3D &b, const KaCVec3D &c, const KaCVec3D &d)
{
    Face4Ptr q(new KaCGizmoFace4());
    // SetPoints splits the quad into (a, b, c) and (a, c, d). For Q1 this makes the first half the
    // part below the diagonal.
    q->SetPoints(a, b, c, d);
    return q;
}

LinePtr Segment(const KaCVec3D &a, const KaCVec3D &b)
{
    LinePtr l(new KaCGizmoLine());
    l->End[0] = a;
    l->End[1] = b;
    return l;
}

// T1 of the boundary cases: a right triangle in z = 0.
Face3Ptr T1() { return Triangle(KaCVec3D(0, 0, 0), KaCVec3D(10, 0, 0), KaCVec3D(0, 10, 0)); }

// The unit square scaled by 10 in z = 0: first half below the diagonal (y < x).
Face4Ptr Q1() { return Quad(KaCVec3D(0, 0, 0), KaCVec3D(10, 0, 0), KaCVec3D(10, 10, 0), KaCVec3D(0, 10, 0)); }
}

// Touching counts. Centres 2 apart with radii 1 and 1 give 4 against (1 + 1)² = 4, so they meet.
// At 2.001 the squared distance is about 4.004, so they do not. Each case is tried in both operand
// orders.
TEST(KaCGizmoCollisionTest, SpheresMeetUpToTouching)
{
    struct Case
    {
        KaCVec3D Centre1;
        float Radius1;
        KaCVec3D Centre2;
        float Radius2;
        bool Meet;
    };
    const Case Cases[] = {
        {{0, 0, 0}, 1, {2, 0, 0}, 1, true},        // 4 >= 4
        {{0, 0, 0}, 1, {2.001f, 0, 0}, 1, false},
        {{0, 0, 0}, 1, {0, 0, -2}, 1, true},
        {{5, 5, 5}, 0.5f, {5, 5, 5}, 0.5f, true},
        {{0, 0, 0}, 3, {0, 4, 0}, 0.999f, false},
    };
    for (const Case &c : Cases)
    {
        const SpherePtr a = Sphere(c.Centre1, c.Radius1);
        const SpherePtr b = Sphere(c.Centre2, c.Radius2);
        EXPECT_EQ(TestCollisionSphereSphere(a.get(), b.get()), c.Meet) << c.Centre2;
        EXPECT_EQ(TestCollisionSphereSphere(b.get(), a.get()), c.Meet) << c.Centre2;
    }
}

// The point is inside when each coordinate offset is at most the radius. (1, 1, 1) sits on the
// cube's corner and counts; 1.0001 on any one axis falls out.
TEST(KaCGizmoCollisionTest, PointInSphereIsACubeOfHalfSideRadius)
{
    struct Case
    {
        KaCVec3D Where;
        bool Inside;
    };
    // (1, 1, 1) is sqrt(3) away and still inside.
    const Case Cases[] = {
        {{1, 1, 1}, true},       {{-1, -1, -1}, true},     {{1.0001f, 0, 0}, false},
        {{0, 1.0001f, 0}, false}, {{0, 0, -1.0001f}, false}, {{0, 0, 0}, true},
    };
    const SpherePtr s = Sphere(KaCVec3D(0, 0, 0), 1);
    for (const Case &c : Cases)
    {
        const PointPtr p = Point(c.Where);
        EXPECT_EQ(TestCollisionPointSphere(p.get(), s.get()), c.Inside) << c.Where;
        EXPECT_EQ(TestCollisionSpherePoint(s.get(), p.get()), c.Inside) << c.Where;
    }
}

// Each offset must be strictly below the half size. On the 10-cube, 4.999 is inside and 5 is not.
// The (2, 4, 6) box at (100, 0, 0) has halves 1, 2, 3. Offsets (0.9, 1.9, 2.9) are inside, but
// (0.5, 2, 0) has y equal to its half and is outside.
TEST(KaCGizmoCollisionTest, PointInBoxIsStrictlyInsideAndNeedsBothPositions)
{
    struct Case
    {
        KaCVec3D Centre;
        KaCVec3D Size;
        KaCVec3D Where;
        bool Inside;
    };
    const KaCVec3D Ten(10, 10, 10);
    const Case Cases[] = {
        {{0, 0, 0}, Ten, {4.999f, 0, 0}, true},   {{0, 0, 0}, Ten, {5, 0, 0}, false},
        {{0, 0, 0}, Ten, {-4.999f, 0, 0}, true},  {{0, 0, 0}, Ten, {-5, 0, 0}, false},
        {{0, 0, 0}, Ten, {0, 4.999f, 0}, true},   {{0, 0, 0}, Ten, {0, 5, 0}, false},
        {{0, 0, 0}, Ten, {0, -5, 0}, false},      {{0, 0, 0}, Ten, {0, 0, 4.999f}, true},
        {{0, 0, 0}, Ten, {0, 0, 5}, false},       {{0, 0, 0}, Ten, {0, 0, -5}, false},
        {{100, 0, 0}, {2, 4, 6}, {100.9f, 1.9f, 2.9f}, true},
        {{100, 0, 0}, {2, 4, 6}, {100.5f, 2, 0}, false},
    };
    for (const Case &c : Cases)
    {
        const BoxPtr b = Box(c.Centre, c.Size);
        const PointPtr p = Point(c.Where);
        EXPECT_EQ(TestCollisionPointBox(p.get(), b.get()), c.Inside) << c.Where;
        EXPECT_EQ(TestCollisionBoxPoint(b.get(), p.get()), c.Inside) << c.Where;
    }

    // Both positions are needed: a box or a point with no position gives false, even when the
    // other operand sits at the centre.
    KaCGizmoBox Unplaced;
    KaCGizmoPoint Nowhere;
    const BoxPtr Placed = Box(KaCVec3D(0, 0, 0));
    const PointPtr AtCentre = Point(KaCVec3D(0, 0, 0));
    EXPECT_FALSE(TestCollisionPointBox(AtCentre.get(), &Unplaced));
    EXPECT_FALSE(TestCollisionPointBox(&Nowhere, Placed.get()));
}

// Each case is decided by a different stage. Centres 20 apart compare 400 against (2 × 8.66)² =
// 300, so the bounding spheres reject them first. Centres 11 apart pass the sphere stage (121 <
// 300), but the boxes leave a gap of 1. At 10 apart the faces are coplanar and corners lie on
// faces, not inside, so the answer is false.
TEST(KaCGizmoCollisionTest, BoxesMeetThroughEachStageAndNotWhenOnlyTouching)
{
    struct Case
    {
        const char *Why;
        KaCVec3D CentreA, SizeA, CentreB, SizeB;
        bool Meet;
    };
    const KaCVec3D Ten(10, 10, 10);
    const Case Cases[] = {
        // 17.32 squared is 300, less than 400.
        {"bounding spheres apart", {0, 0, 0}, Ten, {20, 0, 0}, Ten, false},
        {"centre inside", {0, 0, 0}, Ten, {3, 0, 0}, Ten, true},
        {"a corner inside", {0, 0, 0}, Ten, {9, 9, 9}, Ten, true},
        {"crossing faces, no corner inside", {0, 0, 0}, {30, 2, 2}, {5, 5, 0}, {2, 30, 4}, true},
        {"spheres meet, boxes apart", {0, 0, 0}, Ten, {11, 0, 0}, Ten, false},
        {"faces touching", {0, 0, 0}, Ten, {10, 0, 0}, Ten, false},
        {"moved with their centres", {100, 50, 0}, Ten, {109, 59, 9}, Ten, true},
    };
    for (const Case &c : Cases)
    {
        const BoxPtr a = Box(c.CentreA, c.SizeA);
        const BoxPtr b = Box(c.CentreB, c.SizeB);
        EXPECT_EQ(TestCollisionBoxBox(a.get(), b.get()), c.Meet) << c.Why;
        EXPECT_EQ(TestCollisionBoxBox(b.get(), a.get()), c.Meet) << c.Why;
    }
}

TEST(KaCGizmoCollisionTest, BoxAndSphereMeetThroughCentresFacesAndEdges)
{
    struct Case
    {
        const char *Why;
        KaCVec3D Centre;
        float Radius;
        bool Meet;
        // The default member initializer gives the usual 10-cube to every case that lists no size.
        float BoxSize = 10;
    };
    // The ball at z = 7 with radius 3 reaches down to z = 4, past the face at 5. At z = 8 it
    // reaches exactly 5, and touching does not count. The sphere's cube contains the box centre
    // when each offset is at most the radius: 2 ≤ 2.5 is inside, 2 > 1.9 is not.
    const Case Cases[] = {
        {"face z = +5 cut", {0, 0, 7}, 3, true},
        {"face z = +5 only touched", {0, 0, 8}, 3, false},
        {"sphere centre inside", {0, 0, 0}, 3, true},
        {"box centre in the sphere's cube", {50, 0, 0}, 100, true},
        // Neither the sphere's centre nor its ball reaches the small box: only the box's
        // centre, inside the sphere's cube, decides.
        {"only the box centre in the sphere's cube", {2, 2, 2}, 2.5f, true, 0.1f},
        {"the box centre outside the sphere's cube", {2, 2, 2}, 1.9f, false, 0.1f},
        {"an edge closer than the radius", {5.5f, 5.5f, 0}, 1, true},
        {"an edge farther than the radius", {5.8f, 5.8f, 0}, 1, false},
    };
    for (const Case &c : Cases)
    {
        const BoxPtr b = Box(KaCVec3D(0, 0, 0), KaCVec3D(c.BoxSize, c.BoxSize, c.BoxSize));
        const SpherePtr s = Sphere(c.Centre, c.Radius);
        EXPECT_EQ(TestCollisionBoxSphere(b.get(), s.get()), c.Meet) << c.Why;
        EXPECT_EQ(TestCollisionSphereBox(s.get(), b.get()), c.Meet) << c.Why;
    }
}

TEST(KaCGizmoCollisionTest, BoxMeetsTrianglesQuadsAndSegmentsOnlyThroughItsFaces)
{
    const BoxPtr AtOrigin = Box(KaCVec3D(0, 0, 0));
    const BoxPtr Far = Box(KaCVec3D(0, 0, 100));
    struct Case
    {
        const char *Why;
        const KaCGizmoBox *Box;
        Face3Ptr Triangle;
        bool Meet;
    };
    // A shape wholly inside the box crosses none of its faces and gives false. The Far cases check
    // that the box's position moves its faces: the shape passes through z = 100, not the origin.
    Case Triangles[] = {
        {"crossing", AtOrigin.get(), Triangle({-20, -20, 0}, {20, -20, 0}, {0, 20, 0}), true},
        {"wholly inside", AtOrigin.get(), Triangle({-1, -1, 0}, {1, -1, 0}, {0, 1, 0}), false},
        {"far away", AtOrigin.get(), Triangle({-20, -20, 50}, {20, -20, 50}, {0, 20, 50}), false},
        {"at the box's centre", Far.get(), Triangle({-20, -20, 100}, {20, -20, 100}, {0, 20, 100}), true},
    };
    for (const Case &c : Triangles)
    {
        EXPECT_EQ(TestCollisionBoxFace3(c.Box, c.Triangle.get()), c.Meet) << c.Why;
        EXPECT_EQ(TestCollisionFace3Box(c.Triangle.get(), c.Box), c.Meet) << c.Why;
    }

    const Face4Ptr Crossing = Quad({0, -20, -20}, {0, 20, -20}, {0, 20, 20}, {0, -20, 20});
    const Face4Ptr Inside = Quad({0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1});
    EXPECT_TRUE(TestCollisionBoxFace4(AtOrigin.get(), Crossing.get()));
    EXPECT_TRUE(TestCollisionFace4Box(Crossing.get(), AtOrigin.get()));
    EXPECT_FALSE(TestCollisionBoxFace4(AtOrigin.get(), Inside.get()));
    EXPECT_FALSE(TestCollisionBoxFace4(Far.get(), Crossing.get()));

    struct SegmentCase
    {
        const char *Why;
        const KaCGizmoBox *Box;
        KaCVec3D From, To;
        bool Meet;
    };
    // A segment ending exactly on the face z = 5 does not cross it, while 5.01 does.
    const SegmentCase Segments[] = {
        {"through", AtOrigin.get(), {0, 0, -20}, {0, 0, 20}, true},
        {"ending on a face", AtOrigin.get(), {0, 0, 0}, {0, 0, 5}, false},
        {"just past a face", AtOrigin.get(), {0, 0, 0}, {0, 0, 5.01f}, true},
        {"wholly inside", AtOrigin.get(), {0, 0, -1}, {0, 0, 1}, false},
        {"at the box's centre", Far.get(), {1, 2, 90}, {1, 2, 110}, true},
    };
    for (const SegmentCase &c : Segments)
    {
        const LinePtr l = Segment(c.From, c.To);
        EXPECT_EQ(TestCollisionBoxLine(c.Box, l.get()), c.Meet) << c.Why;
        EXPECT_EQ(TestCollisionLineBox(l.get(), c.Box), c.Meet) << c.Why;
    }
}

TEST(KaCGizmoCollisionTest, TrianglesMeetWhenEitherOnesEdgePiercesTheOther)
{
    const Face3Ptr t1 = T1();
    // Its first edge pierces T1; no edge of T1 pierces it.
    const Face3Ptr t2 = Triangle({2, 1, -5}, {2, 1, 5}, {2, 8, 5});
    const Face3Ptr Away = Triangle({22, 1, -5}, {22, 1, 5}, {22, 8, 5});
    const Face3Ptr Coplanar = Triangle({1, 1, 0}, {5, 1, 0}, {1, 5, 0});
    struct Case
    {
        const char *Why;
        const KaCGizmoFace3 *Other;
        bool Meet;
    };
    const Case Cases[] = {
        {"piercing", t2.get(), true},
        {"beside", Away.get(), false},
        {"coplanar and overlapping: no edge crosses the plane", Coplanar.get(), false},
    };
    for (const Case &c : Cases)
    {
        // Each case is checked in both operand orders, since the test must try the edges of either
        // triangle.
        EXPECT_EQ(TestCollisionFace3Face3(t1.get(), c.Other), c.Meet) << c.Why;
        EXPECT_EQ(TestCollisionFace3Face3(c.Other, t1.get()), c.Meet) << c.Why;
    }
}

TEST(KaCGizmoCollisionTest, SegmentsCrossTrianglesAndQuadsStrictly)
{
    const Face3Ptr t1 = T1();
    const Face4Ptr q1 = Q1();
    struct Case
    {
        const char *Why;
        KaCVec3D From, To;
        bool HitsT1, HitsQ1;
    };
    // (2, 8.5) has x + y = 10.5 > 10, so it misses T1. Because y > x, it lies in Q1's second half.
    const Case Cases[] = {
        {"through both", {2, 1, -1}, {2, 1, 1}, true, true},
        {"one end on the plane", {2, 1, 0}, {2, 1, 1}, false, false},
        {"short of the plane", {2, 1, -1}, {2, 1, -0.5f}, false, false},
        {"through the quad's second half", {2, 8.5f, -1}, {2, 8.5f, 1}, false, true},
        {"beside both", {20, 20, -1}, {20, 20, 1}, false, false},
    };
    for (const Case &c : Cases)
    {
        const LinePtr l = Segment(c.From, c.To);
        EXPECT_EQ(TestCollisionFace3Line(t1.get(), l.get()), c.HitsT1) << c.Why;
        EXPECT_EQ(TestCollisionLineFace3(l.get(), t1.get()), c.HitsT1) << c.Why;
        EXPECT_EQ(TestCollisionFace4Line(q1.get(), l.get()), c.HitsQ1) << c.Why;
        EXPECT_EQ(TestCollisionLineFace4(l.get(), q1.get()), c.HitsQ1) << c.Why;
    }
}

TEST(KaCGizmoCollisionTest, SpheresCutTrianglesAndQuadsStrictly)
{
    const Face3Ptr t1 = T1();
    const Face4Ptr q1 = Q1();
    struct Case
    {
        const char *Why;
        KaCVec3D Centre;
        bool HitsT1, HitsQ1;
    };
    // The radius is 1 in every case. A centre at distance 0.5 from the plane, inside the triangle,
    // cuts it. A distance of exactly 1 only touches and gives false.
    const Case Cases[] = {
        {"cutting the plane inside", {2, 1, 0.5f}, true, true},
        {"touching the plane", {2, 1, 1}, false, false},
        // The closest point of the edge (0, 10, 0)-(0, 0, 0) is 0.5 away.
        {"through an edge", {-0.5f, 2, 0}, true, true},
        {"an edge exactly one radius away", {-1, 2, 0}, false, false},
        {"over the quad's second half", {6, 8, 0.5f}, false, true},
        {"beside both", {20, 20, 0}, false, false},
    };
    for (const Case &c : Cases)
    {
        const SpherePtr s = Sphere(c.Centre, 1);
        EXPECT_EQ(TestCollisionFace3Sphere(t1.get(), s.get()), c.HitsT1) << c.Why;
        EXPECT_EQ(TestCollisionSphereFace3(s.get(), t1.get()), c.HitsT1) << c.Why;
        EXPECT_EQ(TestCollisionSphereFace4(s.get(), q1.get()), c.HitsQ1) << c.Why;
        EXPECT_EQ(TestCollisionFace4Sphere(q1.get(), s.get()), c.HitsQ1) << c.Why;
    }
}

TEST(KaCGizmoCollisionTest, QuadsMeetTrianglesAndQuadsThroughEitherHalf)
{
    const Face4Ptr q1 = Q1();
    struct Case
    {
        const char *Why;
        Face3Ptr Triangle;
        bool Meet;
    };
    Case Cases[] = {
        {"piercing the first half", Triangle({2, 1, -5}, {2, 1, 5}, {2, 8, 5}), true},
        {"piercing the second half", Triangle({1, 8, -5}, {1, 8, 5}, {1, 9, 5}), true},
        {"beside", Triangle({12, 1, -5}, {12, 1, 5}, {12, 8, 5}), false},
    };
    for (const Case &c : Cases)
    {
        EXPECT_EQ(TestCollisionFace4Face3(q1.get(), c.Triangle.get()), c.Meet) << c.Why;
        EXPECT_EQ(TestCollisionFace3Face4(c.Triangle.get(), q1.get()), c.Meet) << c.Why;
    }

    const Face4Ptr Crossing = Quad({2, 1, -5}, {2, 1, 5}, {2, 8, 5}, {2, 8, -5});
    const Face4Ptr Beside = Quad({12, 1, -5}, {12, 1, 5}, {12, 8, 5}, {12, 8, -5});
    EXPECT_TRUE(TestCollisionFace4Face4(q1.get(), Crossing.get()));
    EXPECT_TRUE(TestCollisionFace4Face4(Crossing.get(), q1.get()));
    EXPECT_FALSE(TestCollisionFace4Face4(q1.get(), Beside.get()));
}

namespace
{
// One of each shape, every pair of "first" and "second" overlapping, so that a pair test
// with logic of its own (or its mirror) answers true and every other one could have.
struct ShapeSet
{
    // Shapes that have no helper here are default-constructed. The two set builders fill only the
    // six shapes with their own logic.
    BoxPtr Box;
    std::unique_ptr<KaCGizmoCylender> Cylender{new KaCGizmoCylender()};
    Face3Ptr Face3;
    Face4Ptr Face4;
    LinePtr Line;
    std::unique_ptr<KaCGizmoLineBezier> LineBezier{new KaCGizmoLineBezier()};
    std::unique_ptr<KaCGizmoPatchBezier> PatchBezier{new KaCGizmoPatchBezier()};
    std::unique_ptr<KaCGizmoPlane> Plane{new KaCGizmoPlane()};
    PointPtr Point;
    SpherePtr Sphere;
    std::unique_ptr<KaCGizmoElipsoide> Elipsoide{new KaCGizmoElipsoide()};

    // In the order of the shape words.
    std::vector<KaCGizmo *> All() const
    {
        return {Box.get(),   Cylender.get(), Face3.get(), Face4.get(),  Line.get(),     LineBezier.get(),
                PatchBezier.get(), Plane.get(), Point.get(), Sphere.get(), Elipsoide.get()};
    }
};

// Box, triangle, quad, segment, point and sphere are all placed around the origin. Each overlaps
// its counterpart in SecondSet, so every own or mirror pair is expected to answer true.
ShapeSet FirstSet()
{
    ShapeSet s;
    s.Box = Box({0, 0, 0});
    s.Face3 = Triangle({-20, -20, 0}, {20, -20, 0}, {0, 20, 0});
    s.Face4 = Quad({-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0});
    s.Line = Segment({-20, -10, 2}, {20, 12, 2});
    s.Point = Point({1, 1, 1});
    s.Sphere = Sphere({0, 0, 0}, 3);
    return s;
}

ShapeSet SecondSet()
{
    ShapeSet s;
    s.Box = Box({1, 0, 0});
    s.Face3 = Triangle({0.5f, -20, -20}, {0.5f, 20, -20}, {0.5f, 0, 20});
    s.Face4 = Quad({-10, 0.5f, -10}, {10, 0.5f, -10}, {10, 0.5f, 10}, {-10, 0.5f, 10});
    s.Line = Segment({1, 1.5f, -20}, {1, 1.5f, 20});
    s.Point = Point({1, 1, 1});
    s.Sphere = Sphere({0, 0, 0.5f}, 3);
    return s;
}

// One common signature lets all 121 typed tests share a single array.
typedef bool (*PairTest)(const KaCGizmo *, const KaCGizmo *);

// The lambda captures nothing, so it converts to a PairTest. The static_cast back to the concrete
// types is right only because slot i of All() holds shape Words[i]. The trailing comma lets pairs
// and rows chain into one initializer list.
#define KA_TEST_PAIR(A, B)                                                                        \
    [](const KaCGizmo *a, const KaCGizmo *b) {                                                    \
        return TestCollision##A##B(static_cast<const KaCGizmo##A *>(a), static_cast<const KaCGizmo##B *>(b)); \
    },
#define KA_TEST_ROW(A)                                                                            \
    KA_TEST_PAIR(A, Box) KA_TEST_PAIR(A, Cylender) KA_TEST_PAIR(A, Face3) KA_TEST_PAIR(A, Face4)  \
    KA_TEST_PAIR(A, Line) KA_TEST_PAIR(A, LineBezier) KA_TEST_PAIR(A, PatchBezier)                \
    KA_TEST_PAIR(A, Plane) KA_TEST_PAIR(A, Point) KA_TEST_PAIR(A, Sphere) KA_TEST_PAIR(A, Elipsoide)
// Row-major, eleven by eleven: the test of Words[i] against Words[j] sits at i * ShapeCount + j.
const PairTest Pairs[] = {
    KA_TEST_ROW(Box) KA_TEST_ROW(Cylender) KA_TEST_ROW(Face3) KA_TEST_ROW(Face4) KA_TEST_ROW(Line)
    KA_TEST_ROW(LineBezier) KA_TEST_ROW(PatchBezier) KA_TEST_ROW(Plane) KA_TEST_ROW(Point)
    KA_TEST_ROW(Sphere) KA_TEST_ROW(Elipsoide)
};
#undef KA_TEST_ROW
#undef KA_TEST_PAIR

const int ShapeCount = 11;
// The words give the failure messages their function names and pick out the dispatched kinds by
// substring.
const char *const Words[ShapeCount] = {"Box",         "Cylender", "Face3", "Face4", "Line",     "LineBezier",
                                       "PatchBezier", "Plane",    "Point", "Sphere", "Elipsoide"};
// o: own logic, m: mirror, -: false. Rows first operand, columns second, in word order.
const char *const Table[ShapeCount] = {
    "o-ooo---mo-", "-----------", "m-omo----o-", "m-ooo----m-", "m-om-------", "-----------",
    "-----------", "-----------", "o--------o-", "m-oo----mo-", "-----------",
};
}

TEST(KaCGizmoCollisionTest, EveryPairOfTheTableOwnMirrorOrFalse)
{
    // The size check catches a row or pair dropped from the macros, which would shift every later
    // index.
    ASSERT_EQ(sizeof(Pairs) / sizeof(Pairs[0]), static_cast<size_t>(ShapeCount * ShapeCount));
    const ShapeSet First = FirstSet();
    const ShapeSet Second = SecondSet();
    const std::vector<KaCGizmo *> a = First.All();
    const std::vector<KaCGizmo *> b = Second.All();
    int Own = 0, Mirror = 0, None = 0;
    for (int i = 0; i < ShapeCount; ++i)
        for (int j = 0; j < ShapeCount; ++j)
        {
            const char How = Table[i][j];
            const std::string Name = std::string("TestCollision") + Words[i] + Words[j];
            const bool Result = Pairs[i * ShapeCount + j](a[i], b[j]);
            // Any 'o' or 'm' entry must answer true on the overlapping sets, and any '-' entry
            // must answer false.
            EXPECT_EQ(Result, How != '-') << Name;
            if (How == 'm')
            {
                // A mirror is run with the second set's shape first, so both orders see the same
                // pair of shapes.
                EXPECT_EQ(Pairs[j * ShapeCount + i](b[j], a[i]), Result) << Name << " and its mirror";
            }
            Own += How == 'o';
            Mirror += How == 'm';
            None += How == '-';
        }
    // 17 own, 9 mirror and 95 false make up all 121 pairs. Together with the counts of each
    // character, this pins the table's contents.
    EXPECT_EQ(Own, 17);
    EXPECT_EQ(Mirror, 9);
    EXPECT_EQ(None, 95);
}

// The dispatcher reports only seven ordered pairs among boxes, triangles and spheres. Triangle
// against box gives false although box against triangle gives true, and a null operand on either
// side gives false.
TEST(KaCGizmoCollisionTest, DispatcherTestsSevenPairsOfKindsAndOnlyInTheirOrder)
{
    const BoxPtr b = Box({0, 0, 0});
    const SpherePtr s = Sphere({0, 0, 0}, 3);
    const SpherePtr s2 = Sphere({0, 0, 1}, 3);
    const BoxPtr b2 = Box({1, 0, 0});
    const Face3Ptr t1 = Triangle({-20, -20, 0}, {20, -20, 0}, {0, 20, 0});
    const Face3Ptr t2 = Triangle({0.5f, -20, -20}, {0.5f, 20, -20}, {0.5f, 0, 20});
    const Face4Ptr q = Quad({-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0});
    const LinePtr l = Segment({1, 1.5f, -20}, {1, 1.5f, 20});
    const PointPtr p = Point({1, 1, 1});
    struct Case
    {
        const char *Why;
        const KaCGizmo *First;
        const KaCGizmo *Second;
        bool Meet;
    };
    const Case Cases[] = {
        {"sphere, sphere", s.get(), s2.get(), true},
        {"box, box", b.get(), b2.get(), true},
        {"box, sphere", b.get(), s.get(), true},
        {"sphere, box", s.get(), b.get(), true},
        {"triangle, triangle", t1.get(), t2.get(), true},
        {"box, triangle", b.get(), t1.get(), true},
        {"sphere, triangle", s.get(), t1.get(), true},
        {"triangle, box: the box's test would say true", t1.get(), b.get(), false},
        {"triangle, sphere: the sphere's test would say true", t1.get(), s.get(), false},
        {"quad, segment", q.get(), l.get(), false},
        {"segment, triangle", l.get(), t1.get(), false},
        {"point, sphere", p.get(), s.get(), false},
        {"box, point", b.get(), p.get(), false},
        {"a missing gizmo", b.get(), nullptr, false},
        {"a missing first gizmo", nullptr, b.get(), false},
    };
    // These asserts prove the shapes really meet. A false from the dispatcher for the reversed or
    // undispatched order then comes from its choice of pairs, not from the geometry.
    ASSERT_TRUE(TestCollisionBoxFace3(b.get(), t1.get()));
    ASSERT_TRUE(TestCollisionFace4Line(q.get(), l.get()));
    for (const Case &c : Cases)
        EXPECT_EQ(TestGizmoCollision(c.First, c.Second), c.Meet) << c.Why;
}

TEST(KaCGizmoCollisionTest, DispatcherAnswersFalseForAnyPairWithAnotherShape)
{
    const ShapeSet First = FirstSet();
    const ShapeSet Second = SecondSet();
    const std::vector<KaCGizmo *> a = First.All();
    const std::vector<KaCGizmo *> b = Second.All();
    // Pairs made only of these three kinds are skipped, since the previous test covers them by
    // order. Every pair involving any other kind must be false, even ones such as Face4 and Line
    // whose typed test says true.
    const std::string Dispatched = "Box Face3 Sphere";
    for (int i = 0; i < ShapeCount; ++i)
        for (int j = 0; j < ShapeCount; ++j)
        {
            if (Dispatched.find(Words[i]) != std::string::npos && Dispatched.find(Words[j]) != std::string::npos)
                continue;
            EXPECT_FALSE(TestGizmoCollision(a[i], b[j])) << Words[i] << ", " << Words[j];
        }
}

TEST(KaCGizmoCollisionTest, TestsChangeNoOperandAndAllocateNothing)
{
    const ShapeSet First = FirstSet();
    const ShapeSet Second = SecondSet();
    const std::vector<KaCGizmo *> a = First.All();
    const std::vector<KaCGizmo *> b = Second.All();
    // Boxes whose face stage runs to the end: bounding spheres meet, nothing is inside.
    const BoxPtr Apart1 = Box({0, 0, 0});
    const BoxPtr Apart2 = Box({11, 0, 0});
    // A face corner and a half vertex are sampled beforehand to catch any test that moves a box's
    // faces in place instead of on copies.
    const KaCVec3D CornerBefore = First.Box->Face[2].Corner[1];
    const KaCVec3D HalfBefore = First.Box->Face[2].SecondHalf.V2;

#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer, the test first asserts that the counting hook is installed, so a
    // count of zero means no allocations rather than no counting.
    ASSERT_EQ(AllocationHookInstalled, 1);
#endif
    const long Before = AllocationCount;
    int Hits = 0;
    for (int i = 0; i < ShapeCount; ++i)
        for (int j = 0; j < ShapeCount; ++j)
        {
            Hits += Pairs[i * ShapeCount + j](a[i], b[j]);
            Hits += TestGizmoCollision(a[i], b[j]);
        }
    Hits += TestGizmoCollision(Apart1.get(), Apart2.get());
    const long Allocations = AllocationCount - Before;

    EXPECT_EQ(Allocations, 0);
    // The typed pairs give 26 trues, one for each 'o' or 'm' in the table. The dispatcher gives 7,
    // one per dispatched pair, and the apart boxes add none.
    EXPECT_EQ(Hits, 26 + 7);
    EXPECT_EQ(First.Box->Face[2].Corner[1], CornerBefore);
    EXPECT_EQ(First.Box->Face[2].SecondHalf.V2, HalfBefore);
    EXPECT_EQ(First.Box->GetPositionValue(), KaCVec3D(0, 0, 0));
    EXPECT_EQ(Second.Face3->V0, KaCVec3D(0.5f, -20, -20));
}

namespace
{
// The tests in their plain form, on moved copies and LineHitsPolygon alone, to hold the
// faster forms against.
bool LiteralEdgesPierce(const KaCGizmoFace3 &Target, const KaCGizmoFace3 &Edges)
{
    // The target and edges are copied into arrays so that LineHitsPolygon sees three vertices and
    // one two-point segment at a time.
    const KaCVec3D t[3] = {Target.V0, Target.V1, Target.V2};
    const KaCVec3D e[3] = {Edges.V0, Edges.V1, Edges.V2};
    for (int i = 0; i < 3; ++i)
    {
        // Edge i runs from vertex i to vertex (i + 1) mod 3, which closes the triangle from V2
        // back to V0.
        const KaCVec3D Segment[2] = {e[i], e[(i + 1) % 3]};
        if (LineHitsPolygon(t, Segment, 3))
            return true;
    }
    return false;
}

bool LiteralFace3Face3(const KaCGizmoFace3 &t1, const KaCGizmoFace3 &t2)
{
    // The triangles meet if an edge of either one pierces the other.
    return LiteralEdgesPierce(t1, t2) || LiteralEdgesPierce(t2, t1);
}

bool LiteralFace4Face4(const KaCGizmoFace4 &q1, const KaCGizmoFace4 &q2)
{
    // Every half of one quad is tried against every half of the other: four triangle pairs.
    return LiteralFace3Face3(q1.FirstHalf, q2.FirstHalf) || LiteralFace3Face3(q1.FirstHalf, q2.SecondHalf) ||
           LiteralFace3Face3(q1.SecondHalf, q2.FirstHalf) || LiteralFace3Face3(q1.SecondHalf, q2.SecondHalf);
}

bool LiteralBoxBox(const KaCGizmoBox &a, const KaCGizmoBox &b)
{
    // The bounding spheres are copied and given the boxes' positions, so the sphere test measures
    // between the actual centres.
    KaCGizmoSphere Sa(a.BoundingSphere), Sb(b.BoundingSphere);
    Sa.SetPosition(a.GetPositionValue());
    Sb.SetPosition(b.GetPositionValue());
    if (!TestCollisionSphereSphere(&Sa, &Sb))
        return false;
    KaCGizmoPoint p;
    // This stage asks whether b's centre lies inside a.
    p.SetPosition(b.GetPositionValue());
    if (TestCollisionPointBox(&p, &a))
        return true;
    for (const KaCVec3D &c : a.Corner)
    {
        // Corners are stored relative to the box, so the box's position is added before the inside
        // test.
        p.SetPosition(a.GetPositionValue() + c);
        if (TestCollisionPointBox(&p, &b))
            return true;
    }
    for (const KaCVec3D &c : b.Corner)
    {
        p.SetPosition(b.GetPositionValue() + c);
        if (TestCollisionPointBox(&p, &a))
            return true;
    }
    for (const KaCGizmoFace4 &fa : a.Face)
    {
        // Faces are moved as copies, so the boxes themselves are never changed.
        KaCGizmoFace4 MovedA(fa);
        MovedA.Move(a.GetPositionValue());
        for (const KaCGizmoFace4 &fb : b.Face)
        {
            KaCGizmoFace4 MovedB(fb);
            MovedB.Move(b.GetPositionValue());
            if (LiteralFace4Face4(MovedA, MovedB))
                return true;
        }
    }
    return false;
}

// Small whole numbers half the time, so that ends on planes, shared edges and coplanar
// faces come up often; fractions otherwise.
float Coordinate(bool Whole, float Range)
{
    // r lies in [0, 1] and is mapped to [-Range, Range]. For example, r = 0.8 with Range 4 gives
    // 2.4, which rounds to 2 when Whole is set.
    const float r = std::rand() / static_cast<float>(RAND_MAX);
    return Whole ? std::round((r * 2.0f - 1.0f) * Range) : (r * 2.0f - 1.0f) * Range;
}

KaCVec3D RandomPoint(bool Whole, float Range)
{
    // x and y are drawn in separate statements. Argument evaluation order is unspecified, so this
    // keeps the same seed producing the same points on every compiler.
    const float x = Coordinate(Whole, Range);
    const float y = Coordinate(Whole, Range);
    return KaCVec3D(x, y, Coordinate(Whole, Range));
}
}

TEST(KaCGizmoCollisionTest, AgreesWithTheLiteralTestsOnRandomVolumes)
{
    // A fixed seed makes every run see the same 3000 trials.
    std::srand(7);
    KaCGizmoFace3 a, b;
    KaCGizmoLine l;
    KaCGizmoBox Box1, Box2;
    int Hits[3] = {0, 0, 0};
    for (int Trial = 0; Trial < 3000; ++Trial)
    {
        const bool Whole = Trial % 2 == 0;
        for (KaCGizmoFace3 *t : {&a, &b})
        {
            t->V0 = RandomPoint(Whole, 4);
            t->V1 = RandomPoint(Whole, 4);
            t->V2 = RandomPoint(Whole, 4);
        }
        l.End[0] = RandomPoint(Whole, 4);
        l.End[1] = RandomPoint(Whole, 4);
        const KaCVec3D Vertices[3] = {a.V0, a.V1, a.V2};

        const bool LineHit = LineHitsPolygon(Vertices, l.End, 3);
        EXPECT_EQ(TestCollisionFace3Line(&a, &l), LineHit) << Trial;
        const bool FaceHit = LiteralFace3Face3(a, b);
        EXPECT_EQ(TestCollisionFace3Face3(&a, &b), FaceHit) << Trial;

        // Taking the absolute value and adding 1 keeps every side at least 1. Whole sides on most
        // axes let faces of the two boxes line up exactly.
        Box1.SetSize(KaCVec3D(std::fabs(Coordinate(true, 5)) + 1, std::fabs(Coordinate(true, 5)) + 1,
                              std::fabs(Coordinate(Whole, 5)) + 1));
        Box2.SetSize(KaCVec3D(std::fabs(Coordinate(Whole, 5)) + 1, std::fabs(Coordinate(true, 5)) + 1,
                              std::fabs(Coordinate(true, 5)) + 1));
        Box1.SetPosition(RandomPoint(Whole, 5));
        Box2.SetPosition(RandomPoint(Whole, 5));
        const bool BoxHit = LiteralBoxBox(Box1, Box2);
        EXPECT_EQ(TestCollisionBoxBox(&Box1, &Box2), BoxHit) << Trial;
        Hits[0] += LineHit;
        Hits[1] += FaceHit;
        Hits[2] += BoxHit;
    }
    // Both answers come up often enough to mean something.
    for (int h : Hits)
    {
        // Each count must fall strictly between 100 and 2900 of the 3000 trials.
        EXPECT_GT(h, 100);
        EXPECT_LT(h, 2900);
    }
}
