// The sprite: defaults, its ".spr" reader and writer (keys in order, round trip, files
// cut at every line), and the rectangle its draw covers, turned or not.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kaobjecttype.h"
#include "object/object2d/kacoverlayfixture.h"
#include "object/object2d/kacsprite.h"

namespace
{
// Keeps the six keys in the order the reader takes them, so tests that edit one entry by index
// rely on it: index 2 is Position and index 3 is Size. Rotation arrives as text so that a case can
// write "12.5" or "90" exactly as the file should hold it.
TaggedLines Sight(const std::string &Rotation = "0")
{
    return {{"Object name", "sight"},         {"Object type", "203"},
            {"Position", "<X>100<#X><Y>100<#Y>"}, {"Size", "<X>50<#X><Y>50<#Y>"},
            {"Rotation", Rotation},           {"Material", "picture"}};
}

// The axis-aligned box around a set of corners, in window pixels with y growing downward.
struct Bounds
{
    float Left, Top, Right, Bottom;
};

Bounds Extent(const std::vector<OverlayCorner> &Corners)
{
    // Starts inverted, so the first corner sets all four sides; with no corners the inverted box
    // comes back as it is.
    Bounds b = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const OverlayCorner &c : Corners)
    {
        b.Left = std::min(b.Left, c.X);
        b.Top = std::min(b.Top, c.Y);
        b.Right = std::max(b.Right, c.X);
        b.Bottom = std::max(b.Bottom, c.Y);
    }
    return b;
}
}

class KaCSpriteTest : public OverlayFixture
{
};

TEST_F(KaCSpriteTest, TheEmptyConstructorGivesTheDefaults)
{
    KaCSprite Sprite;
    EXPECT_EQ(Sprite.GetName(), "KaCSprite");
    EXPECT_EQ(Sprite.GetType(), Kalvadan::KAOBJECT_2D_SPRITE);
    EXPECT_EQ(Sprite.GetId(), -1);
    EXPECT_TRUE(Sprite.GetVisible());
    EXPECT_EQ(Sprite.GetPosition().x, 100.0f);
    EXPECT_EQ(Sprite.GetPosition().y, 100.0f);
    EXPECT_EQ(Sprite.GetSize().x, 50.0f);
    EXPECT_EQ(Sprite.GetSize().y, 50.0f);
    EXPECT_EQ(Sprite.GetRotation(), 0.0f);
    // Without a file the sprite names the error material rather than a picture.
    EXPECT_EQ(Sprite.GetMaterialName(), "MATERIAL_ERROR");
}

TEST_F(KaCSpriteTest, LoadFileReadsTheSixKeysInOrderAndSaveFileWritesThemBack)
{
    TaggedLines Lines = Sight("12.5");
    // Position becomes (40, 60) and size (8, 16), so the check below can tell each value apart
    // from the defaults of 100 and 50.
    Lines[2].second = "<X>40<#X><Y>60<#Y>";
    Lines[3].second = "<X>8<#X><Y>16<#Y>";
    WriteContent("Sprite/sight.spr", Lines);
    KaCSprite Sprite("sight");
    EXPECT_EQ(Sprite.GetName(), "sight");
    EXPECT_TRUE(Sprite.GetVisible());
    EXPECT_EQ(Sprite.GetPosition().x, 40.0f);
    EXPECT_EQ(Sprite.GetPosition().y, 60.0f);
    EXPECT_EQ(Sprite.GetSize().x, 8.0f);
    EXPECT_EQ(Sprite.GetSize().y, 16.0f);
    EXPECT_EQ(Sprite.GetRotation(), 12.5f);
    EXPECT_EQ(Sprite.GetMaterialName(), "picture");
    ASSERT_TRUE(Sprite.SaveFile("copy"));
    // SaveFile adds ".spr" to the bare name and writes into the working folder. The text must
    // match byte for byte, so the writer keeps the reader's key order and writes "40" and "12.5"
    // as they were read.
    EXPECT_EQ(ReadBin("copy.spr"), TaggedText(Lines));
    // Moved into the sprite search path so that the constructor can find the copy by name.
    std::filesystem::rename("copy.spr", "../Data/Base/Sprite/copy.spr");
    KaCSprite Copy("copy");
    EXPECT_EQ(Copy.GetName(), Sprite.GetName());
    EXPECT_EQ(Copy.GetPosition().x, Sprite.GetPosition().x);
    EXPECT_EQ(Copy.GetSize().y, Sprite.GetSize().y);
    EXPECT_EQ(Copy.GetRotation(), Sprite.GetRotation());
    EXPECT_EQ(Copy.GetMaterialName(), Sprite.GetMaterialName());
    // Saving into a folder that does not exist answers false and logs the name it was given.
    EXPECT_FALSE(Sprite.SaveFile("no/such/folder/sight"));
    EXPECT_NE(Log().find("Error KaCSprite::SaveFile no/such/folder/sight"), std::string::npos);
}

TEST_F(KaCSpriteTest, AFileCutAtEveryLineFailsAndChangesNothing)
{
    const TaggedLines Full = Sight();
    KaCSprite Held;
    // Kept runs from 0 to 5, so every file written here lacks at least the last key, and the
    // complete file is never tried.
    for (size_t Kept = 0; Kept < Full.size(); ++Kept)
    {
        WriteContent("Sprite/cut.spr", TaggedLines(Full.begin(), Full.begin() + Kept));
        EXPECT_THROW(KaCSprite("cut"), KaCExpFileReadError) << Kept << " lines";
        EXPECT_THROW(Held.LoadFile("cut"), KaCExpFileReadError) << Kept << " lines";
        // A load that fails leaves the held sprite with its defaults, not with the keys read
        // before the cut.
        EXPECT_EQ(Held.GetName(), "KaCSprite") << Kept << " lines";
        EXPECT_EQ(Held.GetMaterialName(), "MATERIAL_ERROR") << Kept << " lines";
    }
    // A missing file throws a different exception from a short one.
    EXPECT_THROW(KaCSprite("absent"), KaCExpFileNotFound);
}

// At (100, 100) with size 50 the quad spans (75, 75) to (125, 125); turned 90 degrees its
// first corner, the picture's top-left, goes to the top-right: clockwise on screen.
TEST_F(KaCSpriteTest, DrawCoversItsRectangleAndTurnsClockwise)
{
    struct Case
    {
        const char *Rotation;
        float FirstX, FirstY;
    };
    // Both cases share the same bounds, because a square turned 90 degrees about its centre covers
    // the same square.
    const Case Cases[] = {{"0", 75, 75}, {"90", 125, 75}};
    for (const Case &c : Cases)
    {
        WriteContent("Sprite/sight.spr", Sight(c.Rotation));
        KaCSprite Sprite("sight");
        // The depth is noted so the check after the draw proves that every matrix pushed is
        // popped.
        const GLint Depth = MatrixDepth(GL_MODELVIEW_STACK_DEPTH);
        const std::vector<OverlayPrimitive> Sent = Capture([&] { Sprite.Draw(); });
        EXPECT_EQ(MatrixDepth(GL_MODELVIEW_STACK_DEPTH), Depth);
        // One quad in all, however many polygons the driver splits it into.
        EXPECT_EQ(Sent.size(), PolygonsPerQuad()) << c.Rotation;
        const std::vector<OverlayCorner> Corners = PolygonCorners(Sent);
        const Bounds b = Extent(Corners);
        EXPECT_NEAR(b.Left, 75.0f, 0.01f) << c.Rotation;
        EXPECT_NEAR(b.Top, 75.0f, 0.01f) << c.Rotation;
        EXPECT_NEAR(b.Right, 125.0f, 0.01f) << c.Rotation;
        EXPECT_NEAR(b.Bottom, 125.0f, 0.01f) << c.Rotation;
        // The picture's top-left corner.
        bool Found = false;
        // T of 1 marks the picture's top row. Split polygons can repeat the corner, and each copy
        // is checked.
        for (const OverlayCorner &Corner : Corners)
            if (Corner.S == 0.0f && Corner.T == 1.0f)
            {
                Found = true;
                EXPECT_NEAR(Corner.X, c.FirstX, 0.01f) << c.Rotation;
                EXPECT_NEAR(Corner.Y, c.FirstY, 0.01f) << c.Rotation;
            }
        EXPECT_TRUE(Found) << c.Rotation;
        EXPECT_EQ(AppliedMaterial(), "picture");
        Sprite.SetVisible(false);
        // A hidden sprite sends nothing at all.
        EXPECT_TRUE(Capture([&] { Sprite.Draw(); }).empty());
    }
}
