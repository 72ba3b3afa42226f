// What the gizmos draw, read back through OpenGL's feedback mode in a real window on a
// private X server: the lines of each shape in world coordinates, the matrix stack left
// as found, the colour and line width in force, and the Bezier curve's 102 vertices.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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
#include "support/glwindow.h"

namespace
{
// World units map one to one onto a 2000 x 2000 viewport centred on the origin, so the
// feedback's window coordinates give back world coordinates.
const float Extent = 1000.0f;

// The test program's window, small: the draws are read back through feedback mode.
bool GizmoWindowReady()
{
    // TestGLWindow gives back null when it cannot make the window; SetUp asserts on this and
    // prints SDL's error, so every draw test stops before touching GL without a context.
    return TestGLWindow(64, 64) != nullptr;
}

// One line primitive from the feedback buffer, with both ends already turned back into world
// coordinates by FromWindow.
struct Segment
{
    KaCVec3D From;
    KaCVec3D To;
};

KaCVec3D FromWindow(const GLfloat *v)
{
    // Inverts the fixture's viewport and ortho projection. For x and y the window coordinate is
    // the world coordinate plus 1000. For depth, world z 30 gives an NDC z of -0.03 and a window z
    // of 0.485, and (1 - 2 * 0.485) * 1000 gives back 30.
    return KaCVec3D(v[0] - Extent, v[1] - Extent, (1.0f - 2.0f * v[2]) * Extent);
}

// The line segments that Draw sends down the pipeline, in world coordinates.
std::vector<Segment> Capture(const std::function<void()> &Draw)
{
    // About a million floats, enough for the largest draw here. If a draw overflowed it,
    // glRenderMode would return a negative count, the loop would not run, and the capture would
    // come back empty.
    std::vector<GLfloat> Buffer(1 << 20);
    // The buffer must be given before entering feedback mode, since GL refuses a new feedback
    // buffer while in that mode.
    glFeedbackBuffer(static_cast<GLsizei>(Buffer.size()), GL_3D, Buffer.data());
    glRenderMode(GL_FEEDBACK);
    Draw();
    // Leaving feedback mode returns how many floats were written. That count bounds the parse, not
    // the buffer's size.
    const GLint Count = glRenderMode(GL_RENDER);
    std::vector<Segment> Lines;
    for (GLint i = 0; i < Count;)
    {
        // Feedback stores its tokens as floats, so each one is cast back before comparing.
        const GLint Token = static_cast<GLint>(Buffer[i++]);
        // Only line tokens are kept. Point, bitmap and pixel tokens are followed by one
        // three-float vertex, a polygon token by a count n and then n vertices, and any other
        // token by one value, so each is stepped over by that much.
        if (Token == GL_LINE_TOKEN || Token == GL_LINE_RESET_TOKEN)
        {
            // In GL_3D mode a line token is followed by two vertices of three floats each. A reset
            // token only marks the first segment of a new strip, so both kinds count as one
            // segment.
            Lines.push_back({FromWindow(&Buffer[i]), FromWindow(&Buffer[i + 3])});
            i += 6;
        }
        else if (Token == GL_POINT_TOKEN || Token == GL_BITMAP_TOKEN || Token == GL_DRAW_PIXEL_TOKEN ||
                 Token == GL_COPY_PIXEL_TOKEN)
            i += 3;
        else if (Token == GL_POLYGON_TOKEN)
            i += 1 + 3 * static_cast<GLint>(Buffer[i]);
        else
            i += 1;
    }
    return Lines;
}

// Positions pass through projection and back in floats, so they are compared to within 0.01 rather
// than exactly.
void ExpectNear(const KaCVec3D &Actual, const KaCVec3D &Expected, const char *What)
{
    EXPECT_NEAR(Actual.x, Expected.x, 0.01f) << What;
    EXPECT_NEAR(Actual.y, Expected.y, 0.01f) << What;
    EXPECT_NEAR(Actual.z, Expected.z, 0.01f) << What;
}

class KaCGizmoDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GizmoWindowReady()) << SDL_GetError();
        // The viewport is far larger than the 64 x 64 window. Feedback happens before
        // rasterisation, so only the mapping counts, and it makes one world unit one window unit.
        glViewport(0, 0, 2 * static_cast<GLsizei>(Extent), 2 * static_cast<GLsizei>(Extent));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Near and far at -1000 and +1000 keep every shape here inside the clip volume along z,
        // and FromWindow's depth formula relies on these values.
        glOrtho(-Extent, Extent, -Extent, Extent, -Extent, Extent);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The width test leaves the width at 3 or 2, so each test starts again from 1.
        glLineWidth(1.0f);
        // glGetError returns one queued error per call; draining them all lets later checks see
        // only errors raised by the draw under test.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    static GLint StackDepth()
    {
        GLint Depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &Depth);
        return Depth;
    }
};
}

// For each gizmo, checks that Draw restores the modelview stack depth and matrix exactly, then
// checks the number of lines it emits and its first segment.
TEST_F(KaCGizmoDrawTest, EachShapeDrawsItsLinesAndLeavesTheMatrixStackAsFound)
{
    KaCGizmoFace3 Triangle;
    // Offsets the default triangle (20,0,0), (0,0,30), (20,0,30) by (1,2,3), so its first edge
    // runs from (21,2,3) to (1,2,33).
    Triangle.SetPosition(KaCVec3D(1, 2, 3));
    KaCGizmoLine Line;
    // The end points are taken relative to the position: (10,0,0) placed at (5,5,5) gives the
    // segment (5,5,5) to (15,5,5).
    Line.End[1] = KaCVec3D(10, 0, 0);
    Line.SetPosition(KaCVec3D(5, 5, 5));
    KaCGizmoPlane Plane;
    KaCGizmoFace4 Quad;
    Quad.SetPoints(KaCVec3D(0, 0, 0), KaCVec3D(10, 0, 0), KaCVec3D(10, 10, 0), KaCVec3D(0, 10, 0));
    // Six lines, three for each of the quad's two triangles, all lifted to z 100.
    Quad.SetPosition(KaCVec3D(0, 0, 100));
    KaCGizmoBox Box;
    // Without the sphere the box gives only its 36 face lines, each end 5 from the centre
    // (100,0,0) on every axis.
    Box.DrawSphere = false;
    Box.SetPosition(KaCVec3D(100, 0, 0));
    KaCGizmoLineBezier Hidden;
    Hidden.SetShow(false);
    KaCGizmoPoint Point;
    Point.SetPosition(KaCVec3D(1, 1, 1));
    KaCGizmoCylender Cylender;
    KaCGizmoElipsoide Elipsoide;
    KaCGizmoPatchBezier Patch;

    struct Case
    {
        const char *Name;
        KaCGizmo *Gizmo;
        size_t Lines;
        KaCVec3D FirstFrom, FirstTo;
    };
    // A count of 0 means no line tokens were emitted; points or polygons that a gizmo might emit
    // are not counted by Capture.
    const Case Cases[] = {
        {"triangle", &Triangle, 3, {21, 2, 3}, {1, 2, 33}},
        {"segment", &Line, 1, {5, 5, 5}, {15, 5, 5}},
        {"plane", &Plane, 6, {20, 0, 0}, {0, 0, 30}},
        {"quad", &Quad, 6, {0, 0, 100}, {10, 0, 100}},
        {"box without its sphere", &Box, 36, {105, 5, 5}, {95, 5, 5}},
        {"hidden curve", &Hidden, 0, {}, {}},
        {"point", &Point, 0, {}, {}},
        {"cylinder", &Cylender, 0, {}, {}},
        {"ellipsoid", &Elipsoide, 0, {}, {}},
        {"Bezier patch", &Patch, 0, {}, {}},
    };
    glTranslatef(0, 0, 0);
    GLfloat Before[16], After[16];
    // Taken once and compared exactly after every case, so any case that leaves a stray transform
    // fails from then on.
    glGetFloatv(GL_MODELVIEW_MATRIX, Before);
    for (const Case &c : Cases)
    {
        const GLint Depth = StackDepth();
        const std::vector<Segment> Lines = Capture([&]() { c.Gizmo->Draw(); });
        EXPECT_EQ(StackDepth(), Depth) << c.Name;
        glGetFloatv(GL_MODELVIEW_MATRIX, After);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(After[i], Before[i]) << c.Name;
        // ASSERT rather than EXPECT, so the first wrong count ends the test and Lines[0] is never
        // read from a short vector.
        ASSERT_EQ(Lines.size(), c.Lines) << c.Name;
        if (!Lines.empty())
        {
            ExpectNear(Lines[0].From, c.FirstFrom, c.Name);
            ExpectNear(Lines[0].To, c.FirstTo, c.Name);
        }
    }
}

TEST_F(KaCGizmoDrawTest, PlaneDrawsItsTriangleThenANormalOfFiveAtEachPoint)
{
    KaCGizmoPlane Plane;
    const std::vector<Segment> Lines = Capture([&]() { Plane.Draw(); });
    // Three triangle edges come first, then one normal line from each point.
    ASSERT_EQ(Lines.size(), 6u);
    const KaCVec3D Points[] = {Plane.P0, Plane.P1, Plane.P2};
    for (int i = 0; i < 3; ++i)
    {
        ExpectNear(Lines[3 + i].From, Points[i], "normal start");
        // The default plane's normal is (0,1,0), so each normal line goes 5 units straight up in
        // y.
        ExpectNear(Lines[3 + i].To, Points[i] + KaCVec3D(0, 5, 0), "normal end");
    }
}

TEST_F(KaCGizmoDrawTest, BoxDrawsItsFacesAndSphereAroundWhereItsOwnerIsNow)
{
    KaCVec3D Owner(0, 0, 0);
    KaCGizmoBox Box;
    // The box keeps a pointer to Owner, so the value set next, after attaching, is the one the
    // draw must use.
    Box.AttachPosition(&Owner);
    Owner.SetValue(-200, 100, 50);

    KaCGizmoSphere Alone;
    Alone.SetRadius(Box.BoundingSphere.GetRadius());
    // A sphere of the box's bounding radius drawn alone gives the number of lines the box's own
    // sphere should add after its faces.
    const size_t SphereLines = Capture([&]() { Alone.Draw(); }).size();
    ASSERT_GT(SphereLines, 0u);

    const std::vector<Segment> Lines = Capture([&]() { Box.Draw(); });
    ASSERT_EQ(Lines.size(), 36 + SphereLines);
    for (size_t i = 0; i < 36; ++i)
        for (const KaCVec3D &End : {Lines[i].From, Lines[i].To})
        {
            // With Owner at (-200,100,50), every face corner lies at a distance of exactly 5 from
            // it along each axis.
            EXPECT_NEAR(std::fabs(End.x + 200), 5.0f, 0.01f);
            EXPECT_NEAR(std::fabs(End.y - 100), 5.0f, 0.01f);
            EXPECT_NEAR(std::fabs(End.z - 50), 5.0f, 0.01f);
        }
    for (size_t i = 36; i < Lines.size(); ++i)
        EXPECT_LE((Lines[i].From - Owner).Length(), Box.BoundingSphere.GetRadius() + 0.01f);
}

TEST_F(KaCGizmoDrawTest, SphereCutsThetaAndPhiTowardZero)
{
    auto LinesOf = [](float Theta, float Phi) {
        KaCGizmoSphere Sphere;
        Sphere.SetTheta(Theta);
        Sphere.SetPhi(Phi);
        return Capture([&]() { Sphere.Draw(); }).size();
    };
    // 15.9 draws like 15 while 16 differs, so fractional theta is truncated toward zero; the phi
    // check shows the same for 4.99 and 4.
    EXPECT_EQ(LinesOf(15.9f, 15.0f), LinesOf(15.0f, 15.0f));
    EXPECT_NE(LinesOf(16.0f, 15.0f), LinesOf(15.0f, 15.0f));
    EXPECT_EQ(LinesOf(15.0f, 4.99f), LinesOf(15.0f, 4.0f));

    KaCGizmoSphere Placed;
    Placed.SetPosition(KaCVec3D(0, 0, 50));
    for (const Segment &Line : Capture([&]() { Placed.Draw(); }))
        EXPECT_NEAR((Line.From - KaCVec3D(0, 0, 50)).Length(), 10.0f, 0.01f);
}

TEST_F(KaCGizmoDrawTest, ACopiedSphereDrawsWithItsOwnQuadricAfterTheOriginalIsGone)
{
    std::unique_ptr<KaCGizmoSphere> Original(new KaCGizmoSphere());
    const size_t Expected = Capture([&]() { Original->Draw(); }).size();
    KaCGizmoSphere Copy(*Original);
    KaCGizmoSphere Assigned;
    Assigned = *Original;
    // Destroying the original after copying shows that neither the copy nor the assigned sphere
    // depends on the original's quadric.
    Original.reset();
    EXPECT_EQ(Capture([&]() { Copy.Draw(); }).size(), Expected);
    EXPECT_EQ(Capture([&]() { Assigned.Draw(); }).size(), Expected);
    {
        KaCGizmoSphere Source;
        // Source is destroyed at the brace, so the next draw shows that Assigned kept a quadric of
        // its own and not Source's.
        Assigned = Source;
    }
    EXPECT_EQ(Capture([&]() { Assigned.Draw(); }).size(), Expected);
}

TEST_F(KaCGizmoDrawTest, BezierCurveEmits102VerticesReachingJustPastItsEnd)
{
    KaCGizmoLineBezier Curve;
    const std::vector<Segment> Lines = Capture([&]() { Curve.DrawCurve(); });
    // 101 segments make 102 vertices.
    ASSERT_EQ(Lines.size(), 101u);
    ExpectNear(Lines.front().From, KaCVec3D(0, 0, 0), "first vertex");
    // The strip ends at the curve's point for a parameter slightly over 1, past P3 =
    // (200,300,500); x above 200 confirms the overshoot.
    ExpectNear(Lines.back().To, Curve.GetPoint(1.0099994f), "last vertex");
    EXPECT_GT(Lines.back().To.x, 200.0f);
    // Each segment starting where the previous one ended shows a single connected strip.
    for (size_t i = 1; i < Lines.size(); ++i)
        ExpectNear(Lines[i].From, Lines[i - 1].To, "a strip");

    GLfloat Color[4];
    glGetFloatv(GL_CURRENT_COLOR, Color);
    // After DrawCurve the current colour is the curve's own default (0.5, 1, 0.5).
    EXPECT_FLOAT_EQ(Color[0], 0.5f);
    EXPECT_FLOAT_EQ(Color[1], 1.0f);
    EXPECT_FLOAT_EQ(Color[2], 0.5f);

    // The curve, then a small sphere on each control point.
    const std::vector<Segment> All = Capture([&]() { Curve.Draw(); });
    ASSERT_GT(All.size(), 101u);
    const KaCVec3D Points[] = {Curve.P0, Curve.P1, Curve.P2, Curve.P3};
    // Whatever follows the curve's 101 lines must split evenly over the four control-point
    // markers; the next assert checks that it does.
    const size_t PerMarker = (All.size() - 101) / 4;
    ASSERT_EQ(All.size(), 101 + 4 * PerMarker);
    // Each marker's lines start at distance 1 from its control point, so the markers are spheres
    // of radius 1 centred on P0 to P3.
    for (int m = 0; m < 4; ++m)
        for (size_t i = 0; i < PerMarker; ++i)
            EXPECT_NEAR((All[101 + m * PerMarker + i].From - Points[m]).Length(), 1.0f, 0.01f) << m;
}

TEST_F(KaCGizmoDrawTest, ColourIsSetAndAWidthOfZeroOrLessLeavesTheWidthInForce)
{
    struct Case
    {
        float Width;
        float InForce;
    };
    // Widths of 0 and -2 must leave the 3 set before them, while 2 must take effect.
    const Case Cases[] = {{0.0f, 3.0f}, {-2.0f, 3.0f}, {2.0f, 2.0f}};
    for (const Case &c : Cases)
    {
        // Set again for each case so that the 2 from an earlier case does not carry over.
        glLineWidth(3.0f);
        KaCGizmoLine Line;
        Line.SetColor(KaCVec4D(0.25f, 0.5f, 0.75f, 1.0f));
        Line.SetLineWidth(c.Width);
        Line.Draw();
        GLfloat Width = 0.0f;
        glGetFloatv(GL_LINE_WIDTH, &Width);
        EXPECT_EQ(Width, c.InForce) << c.Width;
        // GL raises GL_INVALID_VALUE for a width of zero or less, so no error here means such
        // widths never reached glLineWidth.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.Width;
        GLfloat Color[4];
        glGetFloatv(GL_CURRENT_COLOR, Color);
        EXPECT_FLOAT_EQ(Color[0], 0.25f);
        EXPECT_FLOAT_EQ(Color[1], 0.5f);
        EXPECT_FLOAT_EQ(Color[2], 0.75f);
        EXPECT_FLOAT_EQ(Color[3], 1.0f);
    }
}
