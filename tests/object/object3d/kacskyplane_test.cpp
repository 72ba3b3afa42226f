// The sky plane: its two heights by constructor, its ".skyp" reader and writer, and the
// sky and water quads its draw sends, whose texture offsets grow with every draw.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kaobjecttype.h"
#include "object/object3d/kacskyfixture.h"
#include "object/object3d/kacskyplane.h"

namespace
{
// Six keys in reader order; index 3 is "Height", which the throwing case renames.
std::vector<std::pair<std::string, std::string>> PlaneFile()
{
    return {{"Object name", "clouds"}, {"Object type", "333"},   {"Size", "10"},
            {"Height", "4"},           {"Camera center", "0"}, {"Material", "MCLOUDS"}};
}

// The corner sent at that place, which must exist.
const SkyCorner *CornerAt(const std::vector<SkyPolygon> &Polygons, float X, float Y, float Z)
{
    // Each axis is matched within 0.01 and the first hit is returned. It gives nullptr when
    // nothing matches, so callers assert before dereferencing.
    for (const SkyPolygon &Polygon : Polygons)
        for (const SkyCorner &Corner : Polygon)
            if (std::fabs(Corner.World.x - X) < 0.01f && std::fabs(Corner.World.y - Y) < 0.01f &&
                std::fabs(Corner.World.z - Z) < 0.01f)
                return &Corner;
    return nullptr;
}
}

class KaCSkyPlaneTest : public SkyFixture
{
};

TEST_F(KaCSkyPlaneTest, TheEmptyConstructorGivesTheDefaults)
{
    KaCSkyPlane Plane;
    EXPECT_EQ(Plane.GetName(), "KaCSkyPlane");
    EXPECT_EQ(Plane.GetType(), Kalvadan::KAOBJECT_3D_SKY_PLANE);
    // The empty constructor's height is 1500, unlike the 1800 of the file-name constructor tested
    // next.
    EXPECT_EQ(Plane.GetSize(), 20000.0f);
    EXPECT_EQ(Plane.GetHeight(), 1500.0f);
    EXPECT_TRUE(Plane.GetCameraCenter());
    EXPECT_EQ(Plane.GetMaterialName(), "MATERIAL_SKYBOX_TOP");
    EXPECT_EQ(Plane.GetOffsetU(), 0.0f);
    EXPECT_EQ(Plane.GetOffsetV(), 0.0f);
}

// A file that ends after its identity keeps the file-name constructor's height, 1800.
TEST_F(KaCSkyPlaneTest, AShortFileKeepsTheFileNameConstructorsDefaults)
{
    WriteSky("short.skyp", {{"Object name", "short"}, {"Object type", "333"}});
    KaCSkyPlane Plane("short");
    EXPECT_EQ(Plane.GetName(), "short");
    EXPECT_EQ(Plane.GetSize(), 20000.0f);
    EXPECT_EQ(Plane.GetHeight(), 1800.0f);
    EXPECT_TRUE(Plane.GetCameraCenter());
    EXPECT_EQ(Plane.GetMaterialName(), "MATERIAL_SKYBOX_TOP");
}

TEST_F(KaCSkyPlaneTest, SaveFileWritesTheKeysInOrderAndReadsBackTheSame)
{
    WriteSky("clouds.skyp", PlaneFile());
    KaCSkyPlane Original("clouds");
    // The path is relative to the bin/ working folder. The keys come back in the order they were
    // read, and the copy reloads to the same values.
    ASSERT_TRUE(Original.SaveFile("../Data/Base/Sky/copy.skyp"));
    EXPECT_EQ(ReadSky("copy.skyp"), "<Object name>clouds<#Object name>\n"
                                    "<Object type>333<#Object type>\n"
                                    "<Size>10<#Size>\n"
                                    "<Height>4<#Height>\n"
                                    "<Camera center>0<#Camera center>\n"
                                    "<Material>MCLOUDS<#Material>\n");
    KaCSkyPlane Copy("copy");
    EXPECT_EQ(Copy.GetName(), "clouds");
    EXPECT_EQ(Copy.GetType(), Kalvadan::KAOBJECT_3D_SKY_PLANE);
    EXPECT_EQ(Copy.GetSize(), 10.0f);
    EXPECT_EQ(Copy.GetHeight(), 4.0f);
    EXPECT_FALSE(Copy.GetCameraCenter());
    EXPECT_EQ(Copy.GetMaterialName(), "MCLOUDS");
    EXPECT_FALSE(Copy.SaveFile("no/such/folder/plane"));

    std::vector<std::pair<std::string, std::string>> Lines = PlaneFile();
    // This renames the "Height" key to "Size", so the reader finds a second "Size" where it
    // expects "Height" and throws.
    Lines[3].first = "Size";
    WriteSky("bad.skyp", Lines);
    EXPECT_THROW(KaCSkyPlane("bad"), KaCExpStringNotFound);
}

// Ten draws: both offsets 0.001; the sky quad's coordinates move by 0.001 and the
// water's first coordinate by 20 times that.
TEST_F(KaCSkyPlaneTest, TenDrawsShiftTheTexturesByTheirOffsets)
{
    WriteSky("clouds.skyp", PlaneFile());
    KaCSkyPlane Plane("clouds");
    // Each draw adds 0.0001 to both offsets, so ten draws give 0.001.
    for (int i = 0; i < 10; ++i)
        Plane.Draw();
    EXPECT_NEAR(Plane.GetOffsetU(), 0.001f, 1e-7f);
    EXPECT_NEAR(Plane.GetOffsetV(), 0.001f, 1e-7f);
    const float U = Plane.GetOffsetU();
    const float V = Plane.GetOffsetV();
    // The eleventh draw sends its coordinates with the offsets it started from, 0.001, and only
    // then adds to them. An extent of 50 covers the ±10 quads at heights 4 and -5.
    const std::vector<SkyPolygon> Polygons = CaptureSkyPolygons(50.0f, [&] { Plane.Draw(); });
    struct Expected
    {
        float X, Y, Z, S, T;
    };
    // The sky quad at height 4 maps 0..1 plus (U, V). The water quad at y = -5 repeats its texture
    // 100 times across, with s shifted by 20U and t unshifted.
    const Expected Corners[] = {
        {10, 4, -10, 1 + U, 1 + V},        {10, 4, 10, 1 + U, V},          {-10, 4, 10, U, V},
        {-10, 4, -10, U, 1 + V},           {-10, -5, -10, 20 * U, 100},    {-10, -5, 10, 20 * U, 0},
        {10, -5, 10, 20 * U + 100, 0},     {10, -5, -10, 20 * U + 100, 100},
    };
    for (const Expected &e : Corners)
    {
        const SkyCorner *Sent = CornerAt(Polygons, e.X, e.Y, e.Z);
        ASSERT_NE(Sent, nullptr) << e.X << "," << e.Y << "," << e.Z;
        EXPECT_NEAR(Sent->S, e.S, 1e-5f) << e.X << "," << e.Y << "," << e.Z;
        EXPECT_NEAR(Sent->T, e.T, 1e-5f) << e.X << "," << e.Y << "," << e.Z;
    }
    // 20 × 0.001 = 0.02 at the water's first corner.
    EXPECT_NEAR(CornerAt(Polygons, -10, -5, -10)->S, 0.02f, 1e-5f);
    // After eleven draws the offset is 0.001 + 0.0001.
    EXPECT_NEAR(Plane.GetOffsetU(), 0.0011f, 1e-7f);
}
