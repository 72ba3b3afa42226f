// The sky dome: the mesh its reader generates for a half and a whole sphere, its ".skyd"
// reader and writer, and the strips its draw sends, read back through feedback mode.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kaobjecttype.h"
#include "object/object3d/kacskydome.h"
#include "object/object3d/kacskyfixture.h"

namespace
{
// Pi is kept to eight digits, so the angle checks below carry tolerances rather than exact
// equality.
const float Pi = 3.14159265f;

// Converts degrees to radians, for example 30 to about 0.5236, so the test's angles can be written
// as in the mesh layout comment.
float Radians(float Degrees)
{
    return Degrees * Pi / 180.0f;
}

// Builds the six tagged keys in the order the reader takes them, with "Dome" at index 4, which the
// wrong-key test renames. In the cases below "1" selects the half dome and "0" the whole sphere,
// and Size is the radius, defaulting to 1000.
std::vector<std::pair<std::string, std::string>> DomeFile(const std::string &Dome, const std::string &Size = "1000")
{
    return {{"Object name", "sky"}, {"Object type", "334"}, {"Size", Size},
            {"Camera center", "1"}, {"Dome", Dome},          {"Material dome", "MDOME"}};
}

// A captured polygon of n corners is counted as n - 2 triangles, so each three-corner triangle
// from a strip adds 1.
size_t TriangleCount(const std::vector<SkyPolygon> &Polygons)
{
    size_t Count = 0;
    for (const SkyPolygon &Polygon : Polygons)
        Count += Polygon.size() - 2;
    return Count;
}
}

class KaCSkyDomeTest : public SkyFixture
{
};

TEST_F(KaCSkyDomeTest, TheEmptyConstructorGivesTheDefaultsAndNoMesh)
{
    KaCSkyDome Dome;
    EXPECT_EQ(Dome.GetName(), "KaCSkyDome");
    EXPECT_EQ(Dome.GetType(), Kalvadan::KAOBJECT_3D_SKY_DOME);
    EXPECT_EQ(Dome.GetSize(), 1000.0f);
    EXPECT_TRUE(Dome.GetCameraCenter());
    EXPECT_TRUE(Dome.GetDome());
    EXPECT_EQ(Dome.GetMaterialName(), "");
    const KaCVec4D Color = Dome.GetColor();
    // Only the sum of the four channels is checked, which is 4 when all four are 1.
    EXPECT_EQ(Color.x + Color.y + Color.z + Color.w, 4.0f);
    EXPECT_TRUE(Dome.GetVertices().empty());
    // With no mesh the draw sends no strip.
    EXPECT_TRUE(CaptureSkyPolygons(50.0f, [&] { Dome.Draw(); }).empty());
}

// 25 columns of 13 rows: rows step 7 degrees (dome) or 15 (sphere), columns 15.
TEST_F(KaCSkyDomeTest, TheMeshHasTwentyFiveColumnsOfThirteenRows)
{
    struct Case
    {
        const char *Dome;
        int RowStep;
        float LastRing;
    };
    // The last ring sits at 12 row steps: 12 × 7 = 84 degrees for the dome and 12 × 15 = 180 for
    // the sphere.
    const Case Cases[] = {{"1", 7, 84.0f}, {"0", 15, 180.0f}};
    for (const Case &c : Cases)
    {
        WriteSky("sky.skyd", DomeFile(c.Dome));
        KaCSkyDome Dome("sky");
        const std::vector<KaCVec3D> &V = Dome.GetVertices();
        const std::vector<KaCVec3D> &UV = Dome.GetTextureCoords();
        // 25 columns × 13 rows = 325 vertices, stored column by column, so vertex (Column, Row) is
        // at index Column × 13 + Row.
        ASSERT_EQ(V.size(), 325u) << c.Dome;
        ASSERT_EQ(UV.size(), 325u) << c.Dome;
        EXPECT_EQ(Dome.GetRows(), 12);
        EXPECT_EQ(Dome.GetColumns(), 24);
        for (int Column = 0; Column < 25; ++Column)
        {
            // Row 0 of every column is the zenith at (0, Size, 0) with v = 0.
            const KaCVec3D &Zenith = V[Column * 13];
            EXPECT_NEAR(Zenith.x, 0.0f, 1e-3f);
            EXPECT_FLOAT_EQ(Zenith.y, 1000.0f);
            EXPECT_NEAR(Zenith.z, 0.0f, 1e-3f);
            EXPECT_FLOAT_EQ(UV[Column * 13].y, 0.0f);
        }
        for (int Row = 0; Row < 13; ++Row)
        {
            // The row's polar angle, for example dome row 3 at 21 degrees or sphere row 3 at 45
            // degrees.
            const float Phi = Radians(static_cast<float>(Row * c.RowStep));
            // Column 2 stands at 30 degrees.
            const KaCVec3D &P = V[2 * 13 + Row];
            // A point lies at radius × (sin phi cos theta, cos phi, sin phi sin theta), where
            // theta is the column angle.
            EXPECT_NEAR(P.x, 1000.0f * std::sin(Phi) * std::cos(Radians(30)), 0.01f) << c.Dome << " row " << Row;
            EXPECT_NEAR(P.y, 1000.0f * std::cos(Phi), 0.01f) << c.Dome << " row " << Row;
            EXPECT_NEAR(P.z, 1000.0f * std::sin(Phi) * std::sin(Radians(30)), 0.01f) << c.Dome << " row " << Row;
            // v falls linearly with the polar angle, from 0 at the zenith to -0.9333 at the dome's
            // last ring or -2 at the sphere's bottom.
            EXPECT_NEAR(UV[2 * 13 + Row].y, -2.0f * Phi / Pi, 1e-5f);
        }
        // V[12] is column 0's last row: 1000 × cos 84 degrees, about 104.5, for the dome, and
        // -1000 for the sphere.
        EXPECT_NEAR(V[12].y, 1000.0f * std::cos(Radians(c.LastRing)), 0.01f) << c.Dome;
        // u grows with the column's angle: 0 at the first, 2 pi^2 / 19.7 at the last.
        EXPECT_FLOAT_EQ(UV[0].x, 0.0f);
        // u is theta × pi / 19.7, so column 1 at 15 degrees gives 0.2618 × 3.1416 / 19.7, about
        // 0.0418.
        EXPECT_NEAR(UV[13].x, Radians(15) * Pi / 19.7f, 1e-6f);
        // Column 24 closes the circle at 360 degrees, giving 2 pi^2 / 19.7, about 1.002, on every
        // row of that column.
        EXPECT_NEAR(UV[24 * 13 + 5].x, 2.0f * Pi * Pi / 19.7f, 1e-5f);
        EXPECT_NEAR(UV[24 * 13 + 5].x, 1.002f, 1e-3f);
        EXPECT_FLOAT_EQ(UV[24 * 13 + 5].z, 0.0f);
    }
    EXPECT_NEAR(-2.0f * Radians(84) / Pi, -0.9333f, 1e-4f);
}

// A second read replaces the first mesh, a size-10 dome, rather than adding to it. The count stays
// 325, and the sphere's bottom lies at -500.
TEST_F(KaCSkyDomeTest, ReadingAgainReplacesTheMesh)
{
    WriteSky("sky.skyd", DomeFile("1", "10"));
    KaCSkyDome Dome("sky");
    WriteSky("big.skyd", DomeFile("0", "500"));
    Dome.LoadFile("big");
    ASSERT_EQ(Dome.GetVertices().size(), 325u);
    EXPECT_FLOAT_EQ(Dome.GetVertices()[0].y, 500.0f);
    EXPECT_NEAR(Dome.GetVertices()[12].y, -500.0f, 0.01f);
}

// The save path is relative to the bin/ working folder. The copy is then read by its name with the
// extension, and a folder that does not exist makes SaveFile return false.
TEST_F(KaCSkyDomeTest, SaveFileWritesAllSixKeysAndReadsBackTheSame)
{
    WriteSky("sky.skyd", DomeFile("0", "750"));
    KaCSkyDome Original("sky");
    ASSERT_TRUE(Original.SaveFile("../Data/Base/Sky/copy.skyd"));
    EXPECT_EQ(ReadSky("copy.skyd"), "<Object name>sky<#Object name>\n"
                                    "<Object type>334<#Object type>\n"
                                    "<Size>750<#Size>\n"
                                    "<Camera center>1<#Camera center>\n"
                                    "<Dome>0<#Dome>\n"
                                    "<Material dome>MDOME<#Material dome>\n");
    KaCSkyDome Copy("copy.skyd");
    EXPECT_EQ(Copy.GetName(), "sky");
    EXPECT_EQ(Copy.GetType(), Kalvadan::KAOBJECT_3D_SKY_DOME);
    EXPECT_EQ(Copy.GetSize(), 750.0f);
    EXPECT_TRUE(Copy.GetCameraCenter());
    EXPECT_FALSE(Copy.GetDome());
    EXPECT_EQ(Copy.GetMaterialName(), "MDOME");
    EXPECT_FALSE(Copy.SaveFile("no/such/folder/dome"));
}

// Keys missing at the end of a file keep the defaults: a half dome with no material, still meshed
// at size 100, whose last ring is at 100 × cos 84 degrees, about 10.45. A key read out of place
// throws KaCExpStringNotFound instead.
TEST_F(KaCSkyDomeTest, AShortFileKeepsTheDefaultsAndAWrongKeyThrows)
{
    WriteSky("short.skyd", {{"Object name", "short"}, {"Object type", "334"}, {"Size", "100"}, {"Camera center", "0"}});
    KaCSkyDome Dome("short");
    EXPECT_FALSE(Dome.GetCameraCenter());
    EXPECT_TRUE(Dome.GetDome());
    EXPECT_EQ(Dome.GetMaterialName(), "");
    ASSERT_EQ(Dome.GetVertices().size(), 325u);
    EXPECT_NEAR(Dome.GetVertices()[12].y, 100.0f * std::cos(Radians(84)), 0.01f);

    std::vector<std::pair<std::string, std::string>> Lines = DomeFile("1");
    Lines[4].first = "Half";
    WriteSky("bad.skyd", Lines);
    EXPECT_THROW(KaCSkyDome("bad"), KaCExpStringNotFound);
}

// The dome draws 24 strips of a zenith and 12 pairs; the sphere skips every pair whose
// next-column vertex lies below y = -1, which leaves the rows down to 90 degrees.
TEST_F(KaCSkyDomeTest, DrawSendsTheStripsAndTheSphereNothingBelowTheHorizon)
{
    struct Case
    {
        const char *Dome;
        size_t Triangles;
        float LowestY;
    };
    // The dome has 24 strips of 25 vertices, giving 23 triangles each, 552 in all. Each sphere
    // strip keeps its zenith and the pairs for rows 1 to 6, down to 90 degrees: 13 vertices and 11
    // triangles. Row 7, at 105 degrees, is near y = -259.
    const Case Cases[] = {{"1", 24 * 23, 1000.0f * std::cos(Radians(84))}, {"0", 24 * 11, 0.0f}};
    for (const Case &c : Cases)
    {
        WriteSky("sky.skyd", DomeFile(c.Dome));
        KaCSkyDome Dome("sky");
        // An extent of 2000 keeps the whole 1000-radius mesh inside the orthographic box, so
        // feedback clips nothing.
        const std::vector<SkyPolygon> Polygons = CaptureSkyPolygons(2000.0f, [&] { Dome.Draw(); });
        EXPECT_EQ(TriangleCount(Polygons), c.Triangles) << c.Dome;
        float Lowest = 1e9f;
        for (const SkyPolygon &Polygon : Polygons)
            for (const SkyCorner &Corner : Polygon)
            {
                Lowest = std::min(Lowest, Corner.World.y);
                // t is never positive, because v = -2 phi / pi is non-positive for every angle
                // from 0 to 180 degrees.
                EXPECT_LE(Corner.T, 0.0f);
            }
        // The 0.5 tolerance absorbs the window-space round trip of the feedback capture.
        EXPECT_NEAR(Lowest, c.LowestY, 0.5f) << c.Dome;
        EXPECT_GE(Lowest, -1.0f) << c.Dome;
    }
}
