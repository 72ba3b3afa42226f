// The 3D object base: its owned or shared position vector (and handing an owned one
// back), the previous position and moved flag, member-wise copies, and the axes drawn in
// the caller's space.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "math/kacvec3d.h"
#include "object/object3d/gizmo/kacgizmosphere.h"
#include "object/object3d/kacobject3d.h"
#include "object/object3d/kacglcontext.h"

namespace
{
// EXPECT_FLOAT_EQ allows four units in the last place per component; Label names which call
// failed.
void ExpectVec(const KaCVec3D &Actual, float x, float y, float z, const char *Label = "")
{
    EXPECT_FLOAT_EQ(Actual.x, x) << Label;
    EXPECT_FLOAT_EQ(Actual.y, y) << Label;
    EXPECT_FLOAT_EQ(Actual.z, z) << Label;
}
}

TEST(KaCObject3DTest, AFreshObjectHasNoPositionAndTheTableDefaults)
{
    // Matrix starts all zero, not as the identity, while Orientation starts at w 1, the identity
    // rotation.
    const KaCObject3D Object;
    EXPECT_EQ(Object.GetPosition(), nullptr);
    ExpectVec(Object.GetPreviousPosition(), 0, 0, 0);
    EXPECT_EQ(Object.AxisLength, 20.0f);
    EXPECT_FALSE(Object.IsMoved());
    EXPECT_EQ(Object.GetName(), "KaCObject3D");
    EXPECT_EQ(Object.GetType(), Kalvadan::KAOBJECT_3D);
    EXPECT_EQ(Object.GetId(), -1);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Object.Matrix[i], 0.0f) << i;
    EXPECT_EQ(Object.Orientation.w, 1.0f);
    for (const KaCVec3D &Axis : {Object.Up, Object.Target, Object.Strafe, Object.Forward, Object.Rotation,
                                 Object.RotationVelocity})
        ExpectVec(Axis, 0, 0, 0);
}

TEST(KaCObject3DTest, SetPositionAllocatesOnceThenWritesThroughThePointer)
{
    KaCObject3D Object;
    // The first SetPosition allocates the vector and sets the previous position to the same value,
    // since there is no earlier one.
    Object.SetPosition(KaCVec3D(1, 2, 3));
    KaCVec3D *const Owned = Object.GetPosition();
    ASSERT_NE(Owned, nullptr);
    ExpectVec(Object.GetPositionValue(), 1, 2, 3, "first");
    ExpectVec(Object.GetPreviousPosition(), 1, 2, 3, "first");
    EXPECT_TRUE(Object.IsMoved());

    // Moved is cleared so that the next check sees only the second SetPosition's flag.
    Object.SetMoved(false);
    // Later calls write through the same pointer and first copy the old value, (1, 2, 3), into the
    // previous position.
    Object.SetPosition(KaCVec3D(4, 5, 6));
    EXPECT_EQ(Object.GetPosition(), Owned);
    ExpectVec(Object.GetPositionValue(), 4, 5, 6, "second");
    ExpectVec(Object.GetPreviousPosition(), 1, 2, 3, "second");
    EXPECT_TRUE(Object.IsMoved());
}

TEST(KaCObject3DTest, AnAttachedObjectFollowsTheOwnerButKeepsItsOwnPreviousPosition)
{
    KaCObject3D Leader;
    KaCObject3D Follower;
    Leader.SetPosition(KaCVec3D(1, 1, 1));
    // Follower now holds Leader's pointer, not a copy of its value.
    Follower.AttachPosition(Leader.GetPosition());
    // Nothing was attached before: the previous position stays where it was.
    ExpectVec(Follower.GetPreviousPosition(), 0, 0, 0, "attach");
    EXPECT_TRUE(Follower.IsMoved());
    Follower.SetMoved(false);

    // Leader writes through the shared vector, so Follower sees (7, 8, 9); only the object calling
    // SetPosition updates its previous position and moved flag, so Follower's stay (0, 0, 0) and
    // false.
    Leader.SetPosition(KaCVec3D(7, 8, 9));
    ExpectVec(Follower.GetPositionValue(), 7, 8, 9, "follower");
    ExpectVec(Follower.GetPreviousPosition(), 0, 0, 0, "follower");
    ExpectVec(Leader.GetPreviousPosition(), 1, 1, 1, "leader");
    EXPECT_FALSE(Follower.IsMoved());
}

TEST(KaCObject3DTest, AttachingOverAnOwnVectorKeepsThatVectorForItsOtherHolders)
{
    KaCObject3D Object;
    // A second move, so that the previous position is not already the current one.
    Object.SetPosition(KaCVec3D(1, 1, 1));
    Object.SetPosition(KaCVec3D(2, 4, 6));
    // Copy shares Object's vector pointer before Object switches away from it.
    const KaCObject3D Copy(Object);
    KaCVec3D Elsewhere(10, 20, 30);
    Object.AttachPosition(&Elsewhere);
    // AttachPosition saves the value held just before the switch, (2, 4, 6), not the earlier (1,
    // 1, 1).
    ExpectVec(Object.GetPreviousPosition(), 2, 4, 6, "previous");
    EXPECT_EQ(Object.GetPosition(), &Elsewhere);
    // The copy still designates the first vector, alive and unchanged.
    ExpectVec(Copy.GetPositionValue(), 2, 4, 6, "copy");
}

TEST(KaCObject3DTest, CopiesShareThePositionAndCopyEverythingElse)
{
    KaCObject3D Source;
    Source.SetPosition(KaCVec3D(1, 2, 3));
    Source.SetName("Source");
    Source.Up = KaCVec3D(0, 1, 0);
    Source.AxisLength = 5.0f;
    Source.Matrix[12] = 7.0f;
    Source.Orientation = KaCQuaternion(0, 1, 0, 0);

    // Copy construction and assignment both share the pointer and copy every other member, as the
    // loop checks for each.
    KaCObject3D Copied(Source);
    KaCObject3D Assigned;
    Assigned = Source;
    for (KaCObject3D *Copy : {&Copied, &Assigned})
    {
        EXPECT_EQ(Copy->GetPosition(), Source.GetPosition());
        EXPECT_EQ(Copy->GetName(), "Source");
        ExpectVec(Copy->Up, 0, 1, 0);
        EXPECT_EQ(Copy->AxisLength, 5.0f);
        EXPECT_EQ(Copy->Matrix[12], 7.0f);
        EXPECT_EQ(Copy->Orientation.y, 1.0f);
        EXPECT_TRUE(Copy->IsMoved());
    }
    // Copied writes through the shared vector, so Source's value changes, while the previous
    // position it updates is Copied's alone.
    Copied.SetPosition(KaCVec3D(9, 9, 9));
    ExpectVec(Source.GetPositionValue(), 9, 9, 9, "source moved by its copy");
    ExpectVec(Source.GetPreviousPosition(), 1, 2, 3, "source's own previous position");
}

TEST(KaCObject3DTest, AGizmoAttachedToADestroyedObjectsVectorStillReadsIt)
{
    KaCGizmoSphere Marker;
    {
        KaCObject3D Owner;
        Owner.SetPosition(KaCVec3D(3, 2, 1));
        // Marker holds a pointer to Owner's vector; after Owner's destruction at the closing
        // brace, that vector is still read.
        Marker.AttachPosition(Owner.GetPosition());
    }
    ExpectVec(Marker.GetPositionValue(), 3, 2, 1);
}

// An object gone before anything designated its position (a failed load) hands its
// vector back, and the next object to allocate one takes it; a copy allocated none and
// hands back nothing, so the vector it shares stays its source's.
TEST(KaCObject3DTest, OnlyTheObjectThatAllocatedItsVectorHandsItBack)
{
    KaCObject3D Source;
    Source.SetPosition(KaCVec3D(1, 2, 3));
    KaCVec3D *const Vector = Source.GetPosition();
    KaCObject3D Copy(Source);
    KaCObject3D Assigned;
    Assigned = Source;
    // The copies allocated nothing, so their release keeps their pointer and hands nothing back.
    Copy.ReleasePosition();
    Assigned.ReleasePosition();
    EXPECT_EQ(Copy.GetPosition(), Vector);
    KaCObject3D Probe;
    // Probe gets a new vector, because Vector has not been handed back.
    Probe.SetPosition(KaCVec3D(4, 5, 6));
    EXPECT_NE(Probe.GetPosition(), Vector);
    ExpectVec(*Vector, 1, 2, 3, "the source's vector untouched");

    // Source allocated Vector, so its release nulls its pointer and hands Vector back.
    Source.ReleasePosition();
    EXPECT_EQ(Source.GetPosition(), nullptr);
    // A second release, with the pointer already null, hands nothing back again, as Last shows.
    Source.ReleasePosition();
    KaCObject3D Next;
    Next.SetPosition(KaCVec3D(7, 8, 9));
    EXPECT_EQ(Next.GetPosition(), Vector) << "the vector handed back is given out again";
    KaCObject3D Last;
    Last.SetPosition(KaCVec3D(0, 0, 0));
    EXPECT_NE(Last.GetPosition(), Vector) << "handed back once, given out once";
}

TEST(KaCObject3DTest, DrawAxisDrawsTheThreeAxesScaledAndLeavesTheMatrixAsFound)
{
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    KaCObject3D Object;
    Object.Forward = KaCVec3D(1, 0, 0);
    Object.Up = KaCVec3D(0, 1, 0);
    Object.Strafe = KaCVec3D(0, 0, -1);
    // Target is set, but none of the three captured lines goes toward it.
    Object.Target = KaCVec3D(1, 1, 1);

    GLint DepthBefore = 0;
    GLint DepthAfter = 0;
    float Before[16];
    float After[16];
    std::vector<FeedbackLine> Lines = CaptureLines([&] {
        // The caller's translation of 5 moves the origin from window x 50 to 55, one window unit
        // per model unit in this view.
        glTranslatef(5.0f, 0.0f, 0.0f);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &DepthBefore);
        glGetFloatv(GL_MODELVIEW_MATRIX, Before);
        Object.DrawAxis();
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &DepthAfter);
        glGetFloatv(GL_MODELVIEW_MATRIX, After);
    });
    // DrawAxis restores the stack depth and the matrix exactly, so the caller's translation still
    // holds afterwards.
    EXPECT_EQ(DepthBefore, DepthAfter);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Before[i], After[i]) << i;

    struct Expected
    {
        float To[3];
        float Color[3];
    };
    // Window coordinates: the caller's translation puts the origin at x 55.
    const Expected Axes[] = {
        {{75, 50, 0.5f}, {1, 0, 0}},
        {{55, 70, 0.5f}, {0, 1, 0}},
        {{55, 50, 0.7f}, {0, 0, 1}},
    };
    // The three lines run in the order Forward in red, Up in green and Strafe in blue, each
    // AxisLength 20 long; Strafe (0, 0, -1) points into the screen, moving depth from 0.5 to 0.7.
    ASSERT_EQ(Lines.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            // Every line starts at the translated origin (55, 50, 0.5).
            EXPECT_NEAR(Lines[i].From[k], k == 0 ? 55.0f : (k == 1 ? 50.0f : 0.5f), 1e-3) << i;
            EXPECT_NEAR(Lines[i].To[k], Axes[i].To[k], 1e-3) << i << " " << k;
            EXPECT_NEAR(Lines[i].Color[k], Axes[i].Color[k], 1e-3) << i;
        }
    }
    // The drawing raised no GL error.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
