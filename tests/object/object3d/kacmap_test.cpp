// The grid map: the test grid LoadFile builds (cells, centres, faces, visible sets and
// their vertex ranges), the log lines of a load, a second load, and what a frame draws
// and says from a camera inside area 0, area 5, on a boundary or outside the grid, under
// the identity and under a real perspective view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "object/object3d/kacmap.h"
#include "object/object3d/kacmapfixture.h"
#include "support/loglines.h"

namespace
{
// Counts the lines whose first Start.size() characters equal Start; compare clips that length to
// the line, so a line shorter than Start never matches, and an empty Start matches every line.
int CountStartingWith(const std::vector<std::string> &Lines, const std::string &Start)
{
    int n = 0;
    for (const std::string &Line : Lines)
        n += Line.compare(0, Start.size(), Start) == 0 ? 1 : 0;
    return n;
}
}

// Each test starts with the grid already loaded; LinesBefore is taken just before that load, so
// LoadLog returns the load's own lines followed by anything written later.
class KaCMapTest : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        LinesBefore = LogLines().size();
        // ASSERT in SetUp ends the test before its body when the load fails, so no body runs on an
        // empty map.
        ASSERT_TRUE(Map.LoadFile("ignored"));
    }

    // The lines written since the test started.
    std::vector<std::string> LoadLog() const
    {
        const std::vector<std::string> All = LogLines();
        // Skips the LinesBefore lines written before the load; this needs the log never to shrink
        // between SetUp and the call.
        return std::vector<std::string>(All.begin() + static_cast<long>(LinesBefore), All.end());
    }

    KaCMap Map;
    size_t LinesBefore = 0;
};

// A map never loaded: 50-unit areas, but no areas or faces yet.
TEST(KaCMap, StartsAsAnEmptyEightByOneByEightGrid)
{
    KaCMap Map;
    EXPECT_EQ(Map.GetType(), Kalvadan::KAOBJECT_3D_MAP);
    EXPECT_EQ(Map.GetName(), "KaCMap");
    EXPECT_EQ(Map.GetId(), -1);
    EXPECT_EQ(Map.GetAreaSize(), 50.0f);
    EXPECT_EQ(Map.GetAreaCount(), 0);
    EXPECT_TRUE(Map.GetFaces().empty());
}

TEST_F(KaCMapTest, TheTestGridHasItsCellsCentresFacesAndVisibleSets)
{
    // 64 cells = 8 along X × 1 along Y × 8 along Z.
    ASSERT_EQ(Map.GetAreaCount(), 64);
    ASSERT_EQ(Map.GetAreas().size(), 64u);
    struct Case
    {
        int Area;
        int X, Y, Z;
        KaCVec3D Centre;
    };
    // Index is X × 8 + Z and each centre coordinate is cell × 50 + 25: area 8 is X 1, giving x 75;
    // area 63 is 7 × 8 + 7, giving (375, 25, 375).
    const Case Cases[] = {
        {0, 0, 0, 0, KaCVec3D(25, 25, 25)},
        {1, 0, 0, 1, KaCVec3D(25, 25, 75)},
        {8, 1, 0, 0, KaCVec3D(75, 25, 25)},
        {63, 7, 0, 7, KaCVec3D(375, 25, 375)},
    };
    for (const Case &c : Cases)
    {
        const KaCMapArea &Area = Map.GetAreas()[c.Area];
        EXPECT_EQ(Area.Index, c.Area);
        EXPECT_EQ(Area.X, c.X) << c.Area;
        EXPECT_EQ(Area.Y, c.Y) << c.Area;
        EXPECT_EQ(Area.Z, c.Z) << c.Area;
        const KaCVec3D Centre = Area.Bounds.GetPositionValue();
        EXPECT_EQ(Centre.ToString(), c.Centre.ToString()) << c.Area;
        EXPECT_FALSE(Area.Bounds.DrawSphere) << c.Area;
        // 43.30127 is 25 × √3, half the diagonal of a 50-unit cube, so the sphere encloses the
        // whole cell.
        EXPECT_NEAR(Area.Bounds.BoundingSphere.GetRadius(), 43.30127f, 1e-3) << c.Area;
        EXPECT_EQ(Map.GetVisibleSets()[c.Area].Index, c.Area);
    }
    // Face 1's corner (10, 35, 80) has z between 50 and 100, which is why face 1 lies in area 1
    // and face 0 in area 0.
    ASSERT_EQ(Map.GetFaces().size(), 2u);
    EXPECT_EQ(Map.GetFaces()[1].Corner[2].ToString(), KaCVec3D(10, 35, 80).ToString());
    EXPECT_EQ(Map.GetAreas()[0].Faces, std::vector<int>{0});
    EXPECT_EQ(Map.GetAreas()[1].Faces, std::vector<int>{1});

    const KaCMapVisibleSet &First = Map.GetVisibleSets()[0];
    EXPECT_EQ(First.FaceCount, 2);
    EXPECT_EQ(First.SubAreaCount, 64);
    // Indices count vertices: sub-area 1 runs from 3 to 6, three vertices or one triangle, right
    // after sub-area 0's three.
    EXPECT_EQ(First.SubAreas[0].StartIndice, 0);
    EXPECT_EQ(First.SubAreas[0].NumberIndice, 1);
    EXPECT_EQ(First.SubAreas[1].StartIndice, 3);
    EXPECT_EQ(First.SubAreas[1].EndIndice, 6);
    EXPECT_EQ(First.SubAreas[1].NumberIndice, 1);
    EXPECT_EQ(First.SubAreas[2].StartIndice, 6) << "empty sub-areas start where the last ended";
    // 18 floats = 2 triangles × 3 corners × xyz, face 0's corners first and face 1's after, ending
    // at (10, 35, 80).
    const std::vector<float> Packed = {10, 10, 35, 10, 25, 35, 10, 35, 10, 10, 10, 85, 10, 25, 85, 10, 35, 80};
    EXPECT_EQ(First.Vertices, Packed);
    for (int Set = 1; Set < 64; ++Set)
        EXPECT_EQ(Map.GetVisibleSets()[Set].FaceCount, 0) << Set;
}

TEST_F(KaCMapTest, ALoadWritesThreeLinesPerSubAreaAndOnePerSetAndASecondOneRebuilds)
{
    std::vector<std::string> Log = LoadLog();
    // 12352 = 64 sets × (64 sub-areas × 3 lines + 1 summary line) = 64 × 193.
    EXPECT_EQ(Log.size(), 12352u);
    EXPECT_EQ(CountStartingWith(Log, "Number face visible :"), 64);
    EXPECT_TRUE(InOrder(Log, {"Area :0 SubArea:1 Start Indice:3", "Area :0 SubArea:1 End Indice:6",
                              "Area :0 SubArea:1 Number Indice:1", "Number face visible :2 When in area :0",
                              "Area :1 SubArea:0 Start Indice:0", "Number face visible :0 When in area :1"}));
    EXPECT_TRUE(Contains(Log, "Number face visible :0 When in area :63"));

    ASSERT_TRUE(Map.LoadFile("again"));
    // A second load writes the same 12352 lines again and rebuilds faces, area lists and vertices
    // instead of adding to them.
    EXPECT_EQ(LoadLog().size(), 2 * 12352u);
    EXPECT_EQ(Map.GetFaces().size(), 2u) << "faces are not appended";
    EXPECT_EQ(Map.GetAreas()[0].Faces.size(), 1u);
    EXPECT_EQ(Map.GetVisibleSets()[0].Vertices.size(), 18u);
    EXPECT_EQ(Map.GetVisibleSets()[0].SubAreas[1].StartIndice, 3);
}

TEST_F(KaCMapTest, WhatAFrameDrawsFromWhereTheCameraStands)
{
    struct Case
    {
        const char *Label;
        KaCVec3D Camera;
        bool Real;
        std::vector<std::string> Said;
    };
    // Area 5 is X 0, Z 5, with centre z 5 × 50 + 25 = 275; area 9 is X 1, Z 1, with centre (75,
    // 25, 75).
    const Case Cases[] = {
        {"area 0, identity: area 0 alone in view", KaCVec3D(25, 25, 25), false,
         {"Number Area in view frustrum :1", "Current area:0", "Area Position X:0", "Area Position Y:0",
          "Area Position Z:0", "Number total draw face for map:1"}},
        {"area 0, looking along +z: areas 0 and 1 in view", KaCVec3D(25, 25, 25), true,
         {"Current area:0", "Number total draw face for map:2"}},
        {"area 5: an empty visible set", KaCVec3D(25, 25, 275), true,
         {"Current area:5", "Area Position Z:5", "Number total draw face for map:0"}},
        {"area 9", KaCVec3D(75, 25, 75), false, {"Current area:9", "Area Position X:1", "Area Position Z:1"}},
    };
    for (const Case &c : Cases)
    {
        // The fixture put Camera's address in the shared data, so assigning it moves the camera
        // the map reads.
        Camera = c.Camera;
        if (c.Real)
            RealView(c.Camera);
        else
            IdentityView();
        Texts().clear();
        // Depths are taken before Draw and compared after it, so each push Draw makes on either
        // stack must be popped.
        const int Matrices = StackDepth(GL_MODELVIEW_STACK_DEPTH);
        const int Attributes = StackDepth(GL_ATTRIB_STACK_DEPTH);
        Map.Draw();
        EXPECT_TRUE(InOrder(Texts(), c.Said)) << c.Label;
        // Six texts per frame wherever the camera stands: the frustum count, the current area, its
        // three coordinates and the face total.
        EXPECT_EQ(Texts().size(), 6u) << c.Label;
        EXPECT_EQ(StackDepth(GL_MODELVIEW_STACK_DEPTH), Matrices) << c.Label;
        EXPECT_EQ(StackDepth(GL_ATTRIB_STACK_DEPTH), Attributes) << c.Label;
    }
    // From area 0 looking along +z, areas 1 and 7 lie ahead in the column x 0..50, while area 56,
    // centred at x 375 and level with the eye, lies far to the side.
    Camera = KaCVec3D(25, 25, 25);
    RealView(Camera);
    Map.Draw();
    EXPECT_EQ(Map.GetInFrustum()[0], 1);
    EXPECT_EQ(Map.GetInFrustum()[1], 1);
    EXPECT_EQ(Map.GetAreas()[1].Bounds.GetColor().GetY(), 1.0f) << "white inside the frustum";
    EXPECT_EQ(Map.GetAreas()[7].Bounds.GetColor().GetY(), 1.0f) << "straight ahead";
    EXPECT_EQ(Map.GetInFrustum()[56], 0) << "to the side";
    EXPECT_EQ(Map.GetAreas()[56].Bounds.GetColor().GetY(), 0.0f);
    // The identity view marks area 1 out again: the frustum flags and colours are worked out anew
    // on each Draw.
    IdentityView();
    Map.Draw();
    EXPECT_EQ(Map.GetInFrustum()[1], 0);
    EXPECT_EQ(Map.GetAreas()[1].Bounds.GetColor().GetY(), 0.0f) << "red outside";
}

// Only a box that strictly holds the camera makes its area current.
TEST_F(KaCMapTest, ACameraOnABoundaryOrOutsideTheGridIsInNoArea)
{
    IdentityView();
    // x 50 is the face shared by areas 0 and 8, x -10 is before the grid and y 60 is above its
    // single layer, so no box strictly holds the camera and only the frustum line is said.
    for (const KaCVec3D &Where : {KaCVec3D(50, 25, 25), KaCVec3D(-10, 25, 25), KaCVec3D(25, 60, 25)})
    {
        Camera = Where;
        Texts().clear();
        Map.Draw();
        EXPECT_EQ(Texts(), std::vector<std::string>{"Number Area in view frustrum :1"}) << Where.ToString();
    }
    // With the camera pointer null, Draw says the same single line.
    SharedData->CameraPosition = nullptr;
    Texts().clear();
    Map.Draw();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Number Area in view frustrum :1"}) << "no camera position";
}

TEST(KaCMapUnloaded, DrawsNothingBeforeLoadFile)
{
    KaCMap Map;
    // Draw before LoadFile neither throws nor fills the frustum flags.
    EXPECT_NO_THROW(Map.Draw());
    EXPECT_TRUE(Map.GetInFrustum().empty());
}
