// The billboard: its ".bbf" reader, the cell stepping by the clock on a 4 x 2 sheet, the
// square it draws facing the camera with the current cell's texture coordinates, and a
// sheet without columns or rows.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <utility>
#include <vector>

#include "common/kacexception.h"
#include "object/object3d/kacglcontext.h"
#include "object/object3d/mesh/kacmeshbillboardface.h"
#include "object/object3d/mesh/kacmeshfixture.h"

namespace
{
std::vector<std::pair<std::string, std::string>> Sheet(const std::string &Columns, const std::string &Rows,
                                                       const std::string &Size = "3")
{
    return {{"Object name", "fire"},    {"Object type", "339"},  {"Material", "Mstone"},
            {"Number Frame X", Columns}, {"Number Frame Y", Rows}, {"Size", Size},
            {"Change time", "5"}};
}
}

class KaCMeshBillboardFaceTest : public MeshFixture
{
protected:
    void SetUp() override
    {
        MeshFixture::SetUp();
        ResetGLState();
    }

    // The texture coordinates and eye positions of the one quad a draw sends.
    SkyPolygon DrawnQuad(KaCMeshBillboardFace &Board)
    {
        const std::vector<SkyPolygon> Polygons = CaptureSkyPolygons(10.0f, [&]() { Board.Draw(); });
        SkyPolygon All;
        for (const SkyPolygon &Polygon : Polygons)
            All.insert(All.end(), Polygon.begin(), Polygon.end());
        return All;
    }
};

TEST_F(KaCMeshBillboardFaceTest, ReadsTheSevenKeysAndStartsAtTheFirstCell)
{
    WriteTagged("Effect/fire.bbf", Sheet("4", "2"));
    KaCMeshBillboardFace Board;
    EXPECT_EQ(Board.GetName(), "KaCMeshBillboardFace");
    EXPECT_EQ(Board.GetType(), KaCMeshBillboardFace::BillboardKind);
    ASSERT_TRUE(Board.LoadFile(MeshPath("Effect/fire.bbf")));
    EXPECT_EQ(Board.GetName(), "fire");
    EXPECT_EQ(Board.GetMaterialId(), Materials->GetObjectId("Mstone"));
    EXPECT_EQ(Board.GetNumberFrameX(), 4);
    EXPECT_EQ(Board.GetNumberFrameY(), 2);
    EXPECT_EQ(Board.GetSize(), 3.0f);
    EXPECT_EQ(Board.GetChangeTime(), 5u);
    EXPECT_EQ(Board.GetLastChange(), 0u);
    EXPECT_THROW(Board.LoadFile(MeshPath("Effect/none.bbf")), KaCExpFileNotFound);
}

// Each step needs more than 5 ticks since the last one, and a long gap still gives one
// step; after the last cell of the last row the sheet starts again.
TEST_F(KaCMeshBillboardFaceTest, StepsThroughTheCellsRowByRowAtMostOnceADraw)
{
    WriteTagged("Effect/fire.bbf", Sheet("4", "2"));
    KaCMeshBillboardFace Board;
    Board.LoadFile(MeshPath("Effect/fire.bbf"));
    struct Step
    {
        uint32_t Now;
        float X, Y;
    };
    const Step Steps[] = {{100, 1, 0}, {103, 1, 0}, {105, 1, 0}, {106, 2, 0}, {112, 3, 0},  {118, 0, 1},
                          {124, 1, 1}, {130, 2, 1}, {136, 3, 1}, {142, 0, 0}, {5000, 1, 0}, {5001, 1, 0},
                          {5006, 2, 0}};
    for (const Step &s : Steps)
    {
        Board.StepCell(s.Now);
        EXPECT_EQ(Board.GetFrameX(), s.X) << s.Now;
        EXPECT_EQ(Board.GetFrameY(), s.Y) << s.Now;
    }
    // Reload: back to the first cell, with the file's new size.
    WriteTagged("Effect/fire.bbf", Sheet("4", "2", "7"));
    ASSERT_TRUE(Board.Reload());
    EXPECT_EQ(Board.GetFrameX(), 0.0f);
    EXPECT_EQ(Board.GetFrameY(), 0.0f);
    EXPECT_EQ(Board.GetLastChange(), 0u);
    EXPECT_EQ(Board.GetSize(), 7.0f);
}

// The square spans Size around the origin in the camera's plane whatever the turn of the
// modelview, shows the current cell and then steps (the clock is far past 0).
TEST_F(KaCMeshBillboardFaceTest, DrawsTheCurrentCellFacingTheCameraThenSteps)
{
    WriteTagged("Effect/fire.bbf", Sheet("4", "2"));
    KaCMeshBillboardFace Board;
    Board.LoadFile(MeshPath("Effect/fire.bbf"));
    glRotatef(70.0f, 0.3f, 1.0f, 0.2f);
    const SkyPolygon First = DrawnQuad(Board);
    ASSERT_FALSE(First.empty());
    float MinS = 1, MaxS = 0, MinT = 1, MaxT = 0;
    for (const SkyCorner &Corner : First)
    {
        EXPECT_NEAR(std::abs(Corner.World.x), 3.0f, 1e-3f);
        EXPECT_NEAR(std::abs(Corner.World.y), 3.0f, 1e-3f);
        EXPECT_NEAR(Corner.World.z, 0.0f, 1e-3f);
        MinS = std::min(MinS, Corner.S), MaxS = std::max(MaxS, Corner.S);
        MinT = std::min(MinT, Corner.T), MaxT = std::max(MaxT, Corner.T);
    }
    EXPECT_FLOAT_EQ(MinS, 0.0f);
    EXPECT_FLOAT_EQ(MaxS, 0.25f);
    EXPECT_FLOAT_EQ(MinT, 0.0f);
    EXPECT_FLOAT_EQ(MaxT, 0.5f);
    EXPECT_EQ(Board.GetFrameX(), 1.0f);
    EXPECT_EQ(Materials->GetCurrentObject()->GetName(), "Mstone");
    Board.Draw(7);
    EXPECT_EQ(Board.GetFrameX(), 1.0f);
}

// No columns or rows: one cell along that axis, no division by zero, no stepping away,
// down to the lowest count a file can hold (whose count less one would overflow).
TEST_F(KaCMeshBillboardFaceTest, ASheetWithoutColumnsOrRowsDrawsOneCell)
{
    const std::pair<const char *, const char *> Sheets[] = {{"0", "0"},
                                                            {"-2", "1"},
                                                            {"1", "0"},
                                                            {"-2147483648", "1"},
                                                            {"1", "-2147483648"},
                                                            {"-2147483648", "-2147483648"}};
    for (const auto &Counts : Sheets)
    {
        WriteTagged("Effect/flat.bbf", Sheet(Counts.first, Counts.second));
        KaCMeshBillboardFace Board;
        Board.LoadFile(MeshPath("Effect/flat.bbf"));
        float Cell[4];
        Board.GetCellRect(Cell);
        EXPECT_EQ(Cell[0], 0.0f);
        EXPECT_EQ(Cell[1], 0.0f);
        EXPECT_EQ(Cell[2], 1.0f) << Counts.first;
        EXPECT_EQ(Cell[3], 1.0f) << Counts.second;
        for (uint32_t Now : {100u, 200u})
        {
            Board.StepCell(Now);
            EXPECT_EQ(Board.GetFrameX(), 0.0f) << Counts.first << " " << Counts.second;
            EXPECT_EQ(Board.GetFrameY(), 0.0f) << Counts.first << " " << Counts.second;
        }
    }
}
