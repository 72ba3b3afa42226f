// The mesh group and the placeholder meshes: draws reach every child with the key frame,
// the tangent-space switch logs one line a child, the joined face list is a new list of
// the children's gizmos, and the placeholders read and draw nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "object/object3d/gizmo/kacgizmoface3.h"
#include "object/object3d/mesh/kacmeshanimation.h"
#include "object/object3d/mesh/kacmeshdata.h"
#include "object/object3d/mesh/kacmeshgroup.h"
#include "object/object3d/mesh/kacmeshlod.h"
#include "support/enginetree.h"

namespace
{
// Records every key frame it is drawn with; the overload with no key frame records -1, so the
// group test can tell which overload the group called.
class KaCRecordingMesh : public KaCMesh
{
public:
    void Draw() override { Frames.push_back(-1); }
    void Draw(int KeyFrame) override { Frames.push_back(KeyFrame); }
    std::vector<int> Frames;
};

// The exact log line each child writes when the switch is turned on; the disable line below is its
// counterpart.
const char *const EnableLine = "tbnnnnnnnnnnnnnnn     KaCMeshGroup  Enable";
const char *const DisableLine = "tbnnnnnnnnnnnnnnn     KaCMeshGroup  Disable";
}

class KaCMeshGroupTest : public EngineTreeFixture
{
};

TEST_F(KaCMeshGroupTest, DrawsEveryChildInOrderWithTheKeyFrame)
{
    KaCMeshGroup Group("ship.mgrp");
    EXPECT_EQ(Group.GetName(), "KaCMeshGroup");
    EXPECT_EQ(Group.GetType(), Kalvadan::KAOBJECT_3D_MESH_GROUP);
    KaCRecordingMesh First, Second;
    Group.AddMesh(&First);
    Group.AddMesh(&Second);
    // The no-argument group draw reaches each child as Draw(0), not as Draw(), which is why the
    // first recorded frame is 0 rather than -1.
    Group.Draw();
    Group.Draw(3);
    EXPECT_EQ(First.Frames, (std::vector<int>{0, 3}));
    EXPECT_EQ(Second.Frames, (std::vector<int>{0, 3}));
}

TEST_F(KaCMeshGroupTest, TheSwitchLogsOneLineAChildAndReachesEveryChild)
{
    // A group with no children still keeps the switch value but writes no log line, since the
    // lines come from the children.
    KaCMeshGroup Empty;
    Empty.SetShowTBN(true);
    EXPECT_TRUE(Empty.GetShowTBN());
    EXPECT_TRUE(LogLines().empty());

    KaCMeshGroup Group;
    KaCMeshData Children[3];
    for (KaCMeshData &Child : Children)
        Group.AddMesh(&Child);
    Group.SetShowTBN(true);
    EXPECT_EQ(LogLines(), std::vector<std::string>(3, EnableLine));
    for (const KaCMeshData &Child : Children)
        EXPECT_TRUE(Child.GetShowTBN());
    Group.SetShowTBN(false);
    // The log keeps the three enable lines, so the three disable lines bring it to six.
    EXPECT_EQ(LogLines().size(), 6u);
    EXPECT_EQ(LogLines().back(), DisableLine);
    for (const KaCMeshData &Child : Children)
        EXPECT_FALSE(Child.GetShowTBN());
}

// The caller owns the joined list; the gizmos stay the children's.
TEST_F(KaCMeshGroupTest, TheJoinedFaceListIsANewListOfTheChildrensGizmos)
{
    // Eighteen floats are six vertices of three coordinates, enough for the two faces set below.
    std::vector<float> Vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1};
    KaCMeshData Built, Unbuilt;
    Built.Vertices = Vertices.data();
    Built.FaceCount = 2;
    Built.BuildFaceGizmoList();
    KaCMeshGroup Group;
    // The unbuilt child is added first and contributes nothing, so the joined list equals the
    // built child's list alone.
    Group.AddMesh(&Unbuilt);
    Group.AddMesh(&Built);
    // Each call returns a new list, so both are freed here while the gizmos they point to stay
    // owned by the built child.
    std::unique_ptr<std::vector<KaCGizmo *>> First(Group.GetFaceGizmoList());
    std::unique_ptr<std::vector<KaCGizmo *>> Second(Group.GetFaceGizmoList());
    ASSERT_NE(First, nullptr);
    EXPECT_NE(First.get(), Second.get());
    EXPECT_EQ(*First, *Built.GetFaceGizmoList());
    EXPECT_EQ(*Second, *First);

    KaCMeshGroup Empty;
    // With no children the result is an empty list, not null.
    std::unique_ptr<std::vector<KaCGizmo *>> None(Empty.GetFaceGizmoList());
    ASSERT_NE(None, nullptr);
    EXPECT_TRUE(None->empty());
}

TEST_F(KaCMeshGroupTest, ThePlaceholdersReadAndDrawNothing)
{
    KaCMeshAnimation Animation("x.mlod");
    KaCMeshLOD Lod("x.mani");
    EXPECT_EQ(Animation.GetName(), "KaCMeshAnimation");
    EXPECT_EQ(Animation.GetType(), Kalvadan::KAOBJECT_3D_MESH_ANIMATION);
    EXPECT_EQ(Lod.GetName(), "KaCMeshLOD");
    EXPECT_EQ(Lod.GetType(), Kalvadan::KAOBJECT_3D_MESH_LOD);
    Animation.Draw();
    Lod.Draw(2);
    // Unlike the group, the placeholder returns null for its face list.
    EXPECT_EQ(Animation.GetFaceGizmoList(), nullptr);
    EXPECT_TRUE(LogLines().empty());
}
