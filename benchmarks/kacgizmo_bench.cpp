// Gizmo intersection tests: one call of every pair test with logic of its own (and of the
// dispatcher) on operands that meet and on operands that do not, and a frame's worth of
// 10,000 box-box tests in the three ways boxes end: rejected by their bounding spheres,
// met at once (centre inside), and missed only after the whole face stage.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "object/object3d/gizmo/kacgizmocollision.h"

namespace
{
// One volume of each gizmo kind; every pair test takes its first operand from one set and its
// second from another.
struct Volumes
{
    KaCGizmoBox Box;
    KaCGizmoSphere Sphere;
    KaCGizmoPoint Point;
    KaCGizmoFace3 Face3;
    KaCGizmoFace4 Face4;
    KaCGizmoLine Line;
};

// First and second operands that meet in every pair, or lie 1000 units apart.
void Place(Volumes &v, bool Second, float Shift)
{
    // Shift moves each second-set volume along x, so the Apart set (Shift 1000) matches the
    // Meeting set but 1000 units away.
    const KaCVec3D s(Shift, 0, 0);
    // The second box sits one unit along x from the first.
    v.Box.SetPosition(KaCVec3D(Second ? 1.0f : 0.0f, 0, 0) + s);
    v.Sphere.SetRadius(3);
    v.Sphere.SetPosition(KaCVec3D(0, 0, Second ? 0.5f : 0.0f) + s);
    v.Point.SetPosition(KaCVec3D(1, 1, 1) + s);
    // The first set's triangle and quad lie flat in z = 0 with the line at z = 2. The second set's
    // triangle stands in x = 0.5, its quad in y = 0.5, and its line runs along z at x = 1, y =
    // 1.5, so each crosses the first set's shapes when unshifted.
    if (!Second)
    {
        v.Face3.V0 = KaCVec3D(-20, -20, 0);
        v.Face3.V1 = KaCVec3D(20, -20, 0);
        v.Face3.V2 = KaCVec3D(0, 20, 0);
        v.Face4.SetPoints(KaCVec3D(-20, -20, 0), KaCVec3D(20, -20, 0), KaCVec3D(20, 20, 0), KaCVec3D(-20, 20, 0));
        v.Line.End[0] = KaCVec3D(-20, -10, 2);
        v.Line.End[1] = KaCVec3D(20, 12, 2);
    }
    else
    {
        v.Face3.V0 = KaCVec3D(0.5f, -20, -20) + s;
        v.Face3.V1 = KaCVec3D(0.5f, 20, -20) + s;
        v.Face3.V2 = KaCVec3D(0.5f, 0, 20) + s;
        v.Face4.SetPoints(KaCVec3D(-10, 0.5f, -10) + s, KaCVec3D(10, 0.5f, -10) + s, KaCVec3D(10, 0.5f, 10) + s,
                          KaCVec3D(-10, 0.5f, 10) + s);
        v.Line.End[0] = KaCVec3D(1, 1.5f, -20) + s;
        v.Line.End[1] = KaCVec3D(1, 1.5f, 20) + s;
    }
}

// Built once and then only read. Meeting and Apart differ only by the shift.
struct Scene
{
    Volumes First;
    Volumes Meeting;
    Volumes Apart;
    Scene()
    {
        Place(First, false, 0);
        Place(Meeting, true, 0);
        Place(Apart, true, 1000);
    }
};

// The function-local static builds the scene the first time a benchmark runs, not during
// registration.
Scene &TheScene()
{
    static Scene s;
    return s;
}

// Each row's lambda picks out of two Volumes the members its test takes, so one benchmark function
// serves every pair.
typedef std::function<bool(const Volumes &, const Volumes &)> PairCall;

struct PairRow
{
    const char *Name;
    PairCall Call;
};

// 19 rows. The two Dispatch rows time TestGizmoCollision on operands that other rows also test
// directly.
const PairRow PairRows[] = {
    {"BoxBox", [](const Volumes &a, const Volumes &b) { return TestCollisionBoxBox(&a.Box, &b.Box); }},
    {"BoxFace3", [](const Volumes &a, const Volumes &b) { return TestCollisionBoxFace3(&a.Box, &b.Face3); }},
    {"BoxFace4", [](const Volumes &a, const Volumes &b) { return TestCollisionBoxFace4(&a.Box, &b.Face4); }},
    {"BoxLine", [](const Volumes &a, const Volumes &b) { return TestCollisionBoxLine(&a.Box, &b.Line); }},
    {"BoxSphere", [](const Volumes &a, const Volumes &b) { return TestCollisionBoxSphere(&a.Box, &b.Sphere); }},
    {"Face3Face3", [](const Volumes &a, const Volumes &b) { return TestCollisionFace3Face3(&a.Face3, &b.Face3); }},
    {"Face3Line", [](const Volumes &a, const Volumes &b) { return TestCollisionFace3Line(&a.Face3, &b.Line); }},
    {"Face3Sphere",
     [](const Volumes &a, const Volumes &b) { return TestCollisionFace3Sphere(&a.Face3, &b.Sphere); }},
    {"Face4Face3", [](const Volumes &a, const Volumes &b) { return TestCollisionFace4Face3(&a.Face4, &b.Face3); }},
    {"Face4Face4", [](const Volumes &a, const Volumes &b) { return TestCollisionFace4Face4(&a.Face4, &b.Face4); }},
    {"Face4Line", [](const Volumes &a, const Volumes &b) { return TestCollisionFace4Line(&a.Face4, &b.Line); }},
    {"LineFace3", [](const Volumes &a, const Volumes &b) { return TestCollisionLineFace3(&a.Line, &b.Face3); }},
    {"PointBox", [](const Volumes &a, const Volumes &b) { return TestCollisionPointBox(&a.Point, &b.Box); }},
    {"PointSphere",
     [](const Volumes &a, const Volumes &b) { return TestCollisionPointSphere(&a.Point, &b.Sphere); }},
    {"SphereFace3",
     [](const Volumes &a, const Volumes &b) { return TestCollisionSphereFace3(&a.Sphere, &b.Face3); }},
    {"SphereFace4",
     [](const Volumes &a, const Volumes &b) { return TestCollisionSphereFace4(&a.Sphere, &b.Face4); }},
    {"SphereSphere",
     [](const Volumes &a, const Volumes &b) { return TestCollisionSphereSphere(&a.Sphere, &b.Sphere); }},
    {"Dispatch/BoxSphere", [](const Volumes &a, const Volumes &b) { return TestGizmoCollision(&a.Box, &b.Sphere); }},
    {"Dispatch/QuadLine", [](const Volumes &a, const Volumes &b) { return TestGizmoCollision(&a.Face4, &b.Line); }},
};

// Row points into PairRows, which lives for the whole program. Meeting chooses the second operand
// set.
void BM_GizmoPair(benchmark::State &state, const PairRow *Row, bool Meeting)
{
    const Scene &s = TheScene();
    const Volumes &Second = Meeting ? s.Meeting : s.Apart;
    for (auto _ : state)
        benchmark::DoNotOptimize(Row->Call(s.First, Second));
    // Stored outside the timed loop, this records whether the pair met (1) or not (0), so a run
    // shows that its placement gave the intended case.
    state.counters["meets"] = Row->Call(s.First, Second);
}

const int FrameTests = 10000;

// The first box stays at the origin; SecondCentre places the other box.
struct BoxFrame
{
    const char *Name;
    KaCVec3D SecondCentre;
};

// 11 apart: the bounding spheres meet, nothing is inside, all 36 face pairs are tried.
const BoxFrame BoxFrames[] = {
    {"SpheresApart", {20, 0, 0}},
    {"CentreInside", {3, 0, 0}},
    {"FaceStageMiss", {11, 0, 0}},
};

// The boxes are built fresh for each run, and only their positions are set.
void BM_GizmoBoxBoxFrame(benchmark::State &state, const BoxFrame *Frame)
{
    KaCGizmoBox a, b;
    a.SetPosition(KaCVec3D(0, 0, 0));
    b.SetPosition(Frame->SecondCentre);
    // Summing the results and passing the sum to DoNotOptimize keeps the compiler from dropping
    // the inner loop.
    int Hits = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < FrameTests; ++i)
            Hits += TestCollisionBoxBox(&a, &b);
        benchmark::DoNotOptimize(Hits);
    }
    state.counters["tests"] = FrameTests;
    // kIsRate divides the count by elapsed time, and kInvert flips the result into seconds per
    // test. For example, 10,000 tests × 50 iterations in 0.1 s reads as 2e-7 s a test.
    state.counters["s/test"] = benchmark::Counter(static_cast<double>(FrameTests) * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The lambda runs during static initialisation. It registers a Meet and an Apart case for each of
// the 19 rows (38 in all), plus three box frames. The int exists only so the lambda runs.
const int Registered = [] {
    for (const PairRow &Row : PairRows)
    {
        benchmark::RegisterBenchmark((std::string("BM_GizmoPair/") + Row.Name + "/Meet").c_str(), BM_GizmoPair, &Row, true);
        benchmark::RegisterBenchmark((std::string("BM_GizmoPair/") + Row.Name + "/Apart").c_str(), BM_GizmoPair, &Row,
                                     false);
    }
    // Each BoxFrame is registered by address, and BoxFrames outlives every run.
    for (const BoxFrame &Frame : BoxFrames)
        benchmark::RegisterBenchmark((std::string("BM_GizmoBoxBoxFrame/") + Frame.Name).c_str(), BM_GizmoBoxBoxFrame,
                                     &Frame)
            ->Unit(benchmark::kMicrosecond);
    // The value 0 is never read.
    return 0;
}();
}
