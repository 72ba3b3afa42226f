// The sky box: its ".skyb" reader and writer (key order, defaults at the end of a file,
// a wrong key, an unwritable file) and the six faces its draw sends.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kaobjecttype.h"
#include "object/object3d/kacskybox.h"
#include "object/object3d/kacskyfixture.h"

namespace
{
// In face-index order, the same order SaveFile writes the material keys. They also label failures.
const char *const FaceKeys[] = {"Material Front", "Material Back",  "Material Top",
                                "Material Bottom", "Material Right", "Material Left"};

// A complete file in SaveFile's key order. Each test copies it and changes one entry.
std::vector<std::pair<std::string, std::string>> FullBox()
{
    return {{"Object name", "space"},  {"Object type", "332"},       {"Size", "250.5"},
            {"Camera center", "0"},    {"Material Front", "MF"},     {"Material Back", "MB"},
            {"Material Top", "MT"},    {"Material Bottom", "MBo"},   {"Material Right", "MR"},
            {"Material Left", "ML"}};
}
}

class KaCSkyBoxTest : public SkyFixture
{
};

// The defaults are a size of 1000, camera centre on and an empty material on every face. An index
// one past the last face throws std::out_of_range.
TEST_F(KaCSkyBoxTest, TheEmptyConstructorGivesTheDefaults)
{
    KaCSkyBox Box;
    EXPECT_EQ(Box.GetName(), "KaCSkyBox");
    EXPECT_EQ(Box.GetType(), Kalvadan::KAOBJECT_3D_SKY_BOX);
    EXPECT_EQ(Box.GetId(), -1);
    EXPECT_EQ(Box.GetSize(), 1000.0f);
    EXPECT_TRUE(Box.GetCameraCenter());
    for (int Face = 0; Face < KaCSkyBox::FACE_COUNT; ++Face)
        EXPECT_EQ(Box.GetMaterial(Face), "") << Face;
    EXPECT_THROW(Box.GetMaterial(KaCSkyBox::FACE_COUNT), std::out_of_range);
}

TEST_F(KaCSkyBoxTest, TheFileNameConstructorReadsEveryKeyAndAddsTheExtension)
{
    std::vector<std::pair<std::string, std::string>> Lines = FullBox();
    // The type is changed to 333 to show that the file's type overrides the sky box's own.
    Lines[1].second = "333";
    WriteSky("space.skyb", Lines);
    // "space" has no dot, so ".skyb" is added and the file WriteSky made is found.
    KaCSkyBox Box("space");
    EXPECT_EQ(Box.GetName(), "space");
    // The file's kind replaces the constructor's.
    EXPECT_EQ(Box.GetType(), Kalvadan::KAOBJECT_3D_SKY_PLANE);
    EXPECT_EQ(Box.GetSize(), 250.5f);
    EXPECT_FALSE(Box.GetCameraCenter());
    const char *const Expected[] = {"MF", "MB", "MT", "MBo", "MR", "ML"};
    for (int Face = 0; Face < KaCSkyBox::FACE_COUNT; ++Face)
        EXPECT_EQ(Box.GetMaterial(Face), Expected[Face]) << FaceKeys[Face];
}

TEST_F(KaCSkyBoxTest, SaveFileWritesTheKeysInOrderAndReadsBackTheSame)
{
    WriteSky("space.skyb", FullBox());
    KaCSkyBox Original("space.skyb");
    // Written through the relative path to the sky folder so that ReadSky and the name "copy" can
    // find it.
    ASSERT_TRUE(Original.SaveFile("../Data/Base/Sky/copy.skyb"));
    // One tagged line per key, "<Key>value<#Key>". The size is written back as 250.5 exactly.
    EXPECT_EQ(ReadSky("copy.skyb"), "<Object name>space<#Object name>\n"
                                    "<Object type>332<#Object type>\n"
                                    "<Size>250.5<#Size>\n"
                                    "<Camera center>0<#Camera center>\n"
                                    "<Material Front>MF<#Material Front>\n"
                                    "<Material Back>MB<#Material Back>\n"
                                    "<Material Top>MT<#Material Top>\n"
                                    "<Material Bottom>MBo<#Material Bottom>\n"
                                    "<Material Right>MR<#Material Right>\n"
                                    "<Material Left>ML<#Material Left>\n");
    // Reading the copy back must give the original's values field by field.
    KaCSkyBox Copy("copy");
    EXPECT_EQ(Copy.GetName(), Original.GetName());
    EXPECT_EQ(Copy.GetType(), Original.GetType());
    EXPECT_EQ(Copy.GetSize(), Original.GetSize());
    EXPECT_EQ(Copy.GetCameraCenter(), Original.GetCameraCenter());
    for (int Face = 0; Face < KaCSkyBox::FACE_COUNT; ++Face)
        EXPECT_EQ(Copy.GetMaterial(Face), Original.GetMaterial(Face)) << FaceKeys[Face];
}

// Written in the working folder, with no search path; a name holding a "." (a relative
// path too) is written exactly as given.
TEST_F(KaCSkyBoxTest, SaveFileAddsTheExtensionOnlyToANameWithoutADot)
{
    KaCSkyBox Box;
    ASSERT_TRUE(Box.SaveFile("plain"));
    EXPECT_TRUE(std::filesystem::exists("plain.skyb"));
    ASSERT_TRUE(Box.SaveFile("box.txt"));
    EXPECT_TRUE(std::filesystem::exists("box.txt"));
    // "../relative" has a dot, so it is written exactly as given, with no extension added.
    ASSERT_TRUE(Box.SaveFile("../relative"));
    EXPECT_TRUE(std::filesystem::exists("../relative"));
}

TEST_F(KaCSkyBoxTest, AFileThatEndsEarlyLeavesTheRestAtTheDefaults)
{
    // The file stops after Size. Camera centre and the six materials keep their defaults, so
    // reading stops without error at the file's end.
    WriteSky("short.skyb", {{"Object name", "short"}, {"Object type", "332"}, {"Size", "5"}});
    KaCSkyBox Box("short");
    EXPECT_EQ(Box.GetName(), "short");
    EXPECT_EQ(Box.GetSize(), 5.0f);
    EXPECT_TRUE(Box.GetCameraCenter());
    for (int Face = 0; Face < KaCSkyBox::FACE_COUNT; ++Face)
        EXPECT_EQ(Box.GetMaterial(Face), "") << FaceKeys[Face];
}

TEST_F(KaCSkyBoxTest, ALineWithoutItsKeyThrowsFromTheConstructor)
{
    // Each line's key is replaced in turn, from the name to the last material. A wrong key at any
    // position throws KaCExpStringNotFound.
    for (size_t Line = 0; Line < FullBox().size(); ++Line)
    {
        std::vector<std::pair<std::string, std::string>> Lines = FullBox();
        Lines[Line].first = "Wrong key";
        WriteSky("bad.skyb", Lines);
        EXPECT_THROW(KaCSkyBox("bad"), KaCExpStringNotFound) << "line " << Line + 1;
    }
    // A name found under no search path throws KaCExpFileNotFound instead.
    EXPECT_THROW(KaCSkyBox("absent"), KaCExpFileNotFound);
}

TEST_F(KaCSkyBoxTest, SaveFileIntoAPathThatCannotBeWrittenReturnsFalse)
{
    KaCSkyBox Box;
    // A folder whose name has a dot is used as given and cannot be opened as a file. The path
    // through missing folders fails as well.
    std::filesystem::create_directories("folder.skyb");
    for (const char *Path : {"no/such/folder/box", "folder.skyb"})
    {
        bool Saved = true;
        // A write that cannot happen makes SaveFile return false rather than throw.
        EXPECT_NO_THROW(Saved = Box.SaveFile(Path)) << Path;
        EXPECT_FALSE(Saved) << Path;
    }
}

// Each face is one quad of the unit cube scaled by the size, its front side inwards.
TEST_F(KaCSkyBoxTest, DrawSendsTheSixFacesScaledBySize)
{
    // A corner's texture coordinates S and T, and its position on the unit cube.
    struct Corner
    {
        float S, T, X, Y, Z;
    };
    // Rows follow FaceKeys, with each face's four corners on the unit cube. Drawn at size 20,
    // every value doubles to 20 times.
    const Corner Expected[6][4] = {
        {{0, 1, -1, 1, 1}, {1, 1, 1, 1, 1}, {1, 0, 1, -1, 1}, {0, 0, -1, -1, 1}},
        {{0, 0, 1, -1, -1}, {0, 1, 1, 1, -1}, {1, 1, -1, 1, -1}, {1, 0, -1, -1, -1}},
        {{1, 1, 1, 1, -1}, {1, 0, 1, 1, 1}, {0, 0, -1, 1, 1}, {0, 1, -1, 1, -1}},
        {{1, 0, -1, -1, 1}, {0, 0, 1, -1, 1}, {0, 1, 1, -1, -1}, {1, 1, -1, -1, -1}},
        {{0, 0, 1, -1, 1}, {0, 1, 1, 1, 1}, {1, 1, 1, 1, -1}, {1, 0, 1, -1, -1}},
        {{0, 1, -1, 1, -1}, {1, 1, -1, 1, 1}, {1, 0, -1, -1, 1}, {0, 0, -1, -1, -1}},
    };
    // Size 20 and no further keys, so camera centre keeps its default.
    WriteSky("cube.skyb", {{"Object name", "cube"}, {"Object type", "332"}, {"Size", "20"}});
    KaCSkyBox Box("cube");
    const std::vector<SkyPolygon> Polygons = CaptureSkyPolygons(50.0f, [&] { Box.Draw(); });
    std::vector<SkyCorner> Sent;
    for (const SkyPolygon &Polygon : Polygons)
        Sent.insert(Sent.end(), Polygon.begin(), Polygon.end());
    ASSERT_FALSE(Sent.empty());
    for (int Face = 0; Face < 6; ++Face)
        for (const Corner &c : Expected[Face])
        {
            bool Found = false;
            // Each corner is searched among everything sent, so the order of faces and corners
            // does not matter. The texture coordinates must match exactly.
            for (const SkyCorner &s : Sent)
                Found = Found || (std::fabs(s.World.x - 20 * c.X) < 0.05f && std::fabs(s.World.y - 20 * c.Y) < 0.05f &&
                                  std::fabs(s.World.z - 20 * c.Z) < 0.05f && s.S == c.S && s.T == c.T);
            EXPECT_TRUE(Found) << FaceKeys[Face] << " corner " << c.X << "," << c.Y << "," << c.Z;
        }
    // Every corner sent is one of the table's: nothing else is drawn.
    for (const SkyCorner &s : Sent)
        EXPECT_NEAR(std::fabs(s.World.x) + std::fabs(s.World.y) + std::fabs(s.World.z), 60.0f, 0.1f);
}
