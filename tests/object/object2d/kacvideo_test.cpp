// The video texture against Mesa under Xvfb: AVI files written by the test load through
// the video search path, their frames are stretched upright over the 512 x 512 texture,
// a frame that cannot be shown keeps the picture, and the video's own clock loops.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kaobjecttype.h"
#include "object/object2d/kacvideo.h"
#include "object/resource/kacresourcefixture.h"
#include "support/avifile.h"

using namespace kaavifixture;

namespace
{
// Named colours for the quadrant picture and the texel checks; RGB values are compared exactly.
const Colour Red{255, 0, 0};
const Colour Green{0, 255, 0};
const Colour Blue{0, 0, 255};
const Colour White{255, 255, 255};

// Red and green on top, blue and white below.
Picture Quadrants()
{
    Picture p;
    p.Width = 2;
    p.Height = 2;
    p.Pixels = {Red, Green, Blue, White};
    return p;
}

// Frame i all one colour of its own.
AviContent Frames(int Count, uint32_t Scale = 1, uint32_t Rate = 25)
{
    AviContent s;
    s.Scale = Scale;
    s.Rate = Rate;
    for (int i = 0; i < Count; ++i)
        s.Frames.push_back(Plain(4, 4, Colour{uint8_t(20 * i), uint8_t(255 - 20 * i), 7}));
    return s;
}

RGB ToRGB(const Colour &c)
{
    // Texture reads come back as RGB, so expected colours are converted before comparing.
    return {c.R, c.G, c.B};
}
}

class KaCVideoTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // Registers the search folder and the "avi" extension that bare names receive.
        Paths->AddObjectPath(Kalvadan::KAOBJECT_2D_VIDEO, "../Data/Base/Video/", "avi");
    }

    void WriteVideo(const std::string &Name, const std::string &Bytes) { Write("Data/Base/Video/" + Name, Bytes); }

    // The texel at (x, y) of the bound texture, y from the bottom.
    static RGB Texel(int x, int y) { return ReadTexture(GL_TEXTURE_2D)[y][x]; }

    static std::vector<RGB> QuadrantCentres()
    {
        const std::vector<std::vector<RGB>> Rows = ReadTexture(GL_TEXTURE_2D);
        // Rows count from the bottom, so row 384 is the upper half. The four centres come in the
        // same order as the quadrant picture's pixels: top-left, top-right, bottom-left,
        // bottom-right.
        return {Rows[384][128], Rows[384][384], Rows[128][128], Rows[128][384]};
    }
};

TEST_F(KaCVideoTest, DefaultsBeforeAnyFile)
{
    KaCVideo Video;
    EXPECT_EQ(Video.GetName(), "KaCVideo");
    EXPECT_EQ(Video.GetType(), Kalvadan::KAOBJECT_2D_VIDEO);
    EXPECT_EQ(Video.GetId(), -1);
    EXPECT_EQ(Video.GetLength(), 0);
    EXPECT_EQ(Video.GetMsPerFrame(), 1);
    // With no file there is no frame to show, so frame 0 answers false.
    EXPECT_FALSE(Video.GrabFrame(0));
    Video.Update();
    EXPECT_EQ(Video.GetCurrentFrame(), 0);
    EXPECT_TRUE(Video.SaveFile("anything.avi"));
    EXPECT_TRUE(Video.Reload());
}

// Either row order, any depth: the picture's top is the texture's top.
TEST_F(KaCVideoTest, AFrameFillsTheTextureUpright)
{
    struct Case
    {
        const char *Label;
        int Bits;
        bool TopDown;
    };
    // The cases cover both row orders and depths of 8, 24 and 32 bits.
    const Case Cases[] = {{"24 bits, bottom-up", 24, false}, {"24 bits, top-down", 24, true},
                          {"32 bits, bottom-up", 32, false}, {"8 bits, top-down", 8, true}};
    int n = 0;
    for (const Case &c : Cases)
    {
        AviContent s;
        s.Bits = c.Bits;
        s.TopDown = c.TopDown;
        s.Frames = {Quadrants(), Quadrants()};
        // Each case writes its own file name, so no case reads a clip written by an earlier one.
        const std::string Name = "clip" + std::to_string(n++) + ".avi";
        WriteVideo(Name, MakeAvi(s));
        KaCVideo Video(Name);
        EXPECT_EQ(Video.GetSourceWidth(), 2) << c.Label;
        EXPECT_EQ(Video.GetSourceHeight(), 2) << c.Label;
        EXPECT_TRUE(Video.GrabFrame(0)) << c.Label;
        // The texture is 512 x 512 whatever the source size; here the source is 2 x 2.
        EXPECT_EQ(LevelValue(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 512) << c.Label;
        EXPECT_EQ(LevelValue(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 512) << c.Label;
        EXPECT_EQ(QuadrantCentres(), (std::vector<RGB>{ToRGB(Red), ToRGB(Green), ToRGB(Blue), ToRGB(White)}))
            << c.Label;
    }
}

TEST_F(KaCVideoTest, TheWholeFrameIsStretchedOverTheTexture)
{
    AviContent s;
    // A 3 x 5 picture, so neither side divides 512 evenly.
    s.Frames = {Pattern(3, 5, 1)};
    WriteVideo("odd.avi", MakeAvi(s));
    KaCVideo Video("odd.avi");
    Video.GrabFrame(0);
    const std::vector<std::vector<RGB>> Rows = ReadTexture(GL_TEXTURE_2D);
    ASSERT_EQ(Rows.size(), 512u);
    for (int y = 0; y < 512; y += 7)
        for (int x = 0; x < 512; x += 5)
        {
            // Texture row y shows picture row (from the bottom) y * 5 / 512.
            const Colour &c = s.Frames[0].At(x * 3 / 512, 4 - y * 5 / 512);
            // At x = 500, column 500 * 3 / 512 = 2, the last one. At y = 511, 511 * 5 / 512 = 4
            // gives At row 0, the top of the picture.
            ASSERT_EQ(Rows[y][x], ToRGB(c)) << x << ", " << y;
        }
}

TEST_F(KaCVideoTest, GrabFrameLeavesTheTextureBoundWithNearestFilters)
{
    WriteVideo("intro.avi", MakeAvi(Frames(3)));
    KaCVideo Video("intro");
    // Unbinding and disabling texturing first proves that GrabFrame binds and enables the texture
    // itself.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    Video.GrabFrame(1);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(Video.GetTextureName()));
    GLint Filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &Filter);
    EXPECT_EQ(Filter, GL_NEAREST);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &Filter);
    EXPECT_EQ(Filter, GL_NEAREST);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The last frame answers false; past it, or on a frame that cannot be decoded, the
// picture stays.
TEST_F(KaCVideoTest, GrabFrameAnswersAndKeepsThePictureItCannotReplace)
{
    AviContent s = Frames(4);
    // Frame 1 is written empty, so it cannot be decoded.
    s.EmptyFrames = {1};
    WriteVideo("intro.avi", MakeAvi(s));
    KaCVideo Video("intro");
    const RGB First = ToRGB(s.Frames[0].At(0, 0));
    const RGB Third = ToRGB(s.Frames[2].At(0, 0));
    struct Step
    {
        int Frame;
        bool Answer;
        RGB Shown;
    };
    // Frame 3, the last, is still shown but answers false. Frames 4 and 100 lie past the end and
    // keep it. A frame of -1 answers true and leaves the picture as it was.
    const Step Steps[] = {{0, true, First}, {1, true, First}, {2, true, Third},
                          {3, false, ToRGB(s.Frames[3].At(0, 0))}, {4, false, ToRGB(s.Frames[3].At(0, 0))},
                          {100, false, ToRGB(s.Frames[3].At(0, 0))}, {-1, true, ToRGB(s.Frames[3].At(0, 0))}};
    for (const Step &Step : Steps)
    {
        EXPECT_EQ(Video.GrabFrame(Step.Frame), Step.Answer) << Step.Frame;
        // Every frame is one colour, so any single texel stands for the whole picture.
        EXPECT_EQ(Texel(300, 300), Step.Shown) << Step.Frame;
    }
}

TEST_F(KaCVideoTest, TheVideosOwnClockLoopsPastTheLastFrame)
{
    WriteVideo("intro.avi", MakeAvi(Frames(10)));
    KaCVideo Video("intro");
    // 1000 * Scale / Rate = 1000 * 1 / 25 = 40 ms.
    EXPECT_EQ(Video.GetMsPerFrame(), 40);
    // Each Update moves the clock on by 20 ms, so the frame is 20 k / 40 = k / 2; at k = 19 that
    // is 380 ms and frame 9, the last.
    for (int k = 1; k < 20; ++k)
    {
        Video.Update();
        EXPECT_EQ(Video.GetElapsedTime(), 20 * k);
        EXPECT_EQ(Video.GetCurrentFrame(), k / 2) << k;
    }
    // The twentieth update reaches 400 ms, ten whole frames, so both the clock and the frame go
    // back to 0.
    Video.Update();
    EXPECT_EQ(Video.GetCurrentFrame(), 0);
    EXPECT_EQ(Video.GetElapsedTime(), 0);

    for (int k = 0; k < 5; ++k)
        Video.Update();
    EXPECT_EQ(Video.GetCurrentFrame(), 2);
    EXPECT_TRUE(Video.GrabCurrentFrame());
    EXPECT_EQ(Texel(10, 10), ToRGB(Frames(10).Frames[2].At(0, 0)));
}

// Frames of half a millisecond: counted as 1 ms, so the clock divides by 1.
TEST_F(KaCVideoTest, FramesShorterThanAMillisecondCountOne)
{
    // At rate 2000 and scale 1 a frame lasts half a millisecond, which counts as 1 ms.
    WriteVideo("fast.avi", MakeAvi(Frames(30, 1, 2000)));
    KaCVideo Video("fast");
    EXPECT_EQ(Video.GetMsPerFrame(), 1);
    Video.Update();
    // 20 ms at 1 ms per frame gives frame 20; the next update reaches frame 40, past the 30
    // frames, and wraps.
    EXPECT_EQ(Video.GetCurrentFrame(), 20);
    Video.Update();
    EXPECT_EQ(Video.GetCurrentFrame(), 0);
    EXPECT_EQ(Video.GetElapsedTime(), 0);
}

TEST_F(KaCVideoTest, NamesWithoutADotGetTheAviExtension)
{
    WriteVideo("intro.avi", MakeAvi(Frames(2)));
    WriteVideo("clip.v1", MakeAvi(Frames(3)));
    WriteVideo("other.v2.avi", MakeAvi(Frames(2)));
    struct Case
    {
        const char *Name;
        int Length; // 0: not found
    };
    // A name that holds a dot is used as it is, so "other.v2" is not found even though
    // "other.v2.avi" exists.
    const Case Cases[] = {{"intro", 2}, {"intro.avi", 2}, {"clip.v1", 3}, {"other.v2", 0}, {"absent", 0}};
    for (const Case &c : Cases)
    {
        if (c.Length == 0)
        {
            EXPECT_THROW(KaCVideo Video(c.Name), KaCExpFileNotFound) << c.Name;
            continue;
        }
        KaCVideo Video(c.Name);
        EXPECT_EQ(Video.GetLength(), c.Length) << c.Name;
        // Loading a file does not rename the object.
        EXPECT_EQ(Video.GetName(), "KaCVideo") << c.Name;
    }
}

TEST_F(KaCVideoTest, AFileThatIsNoVideoFailsWithTheReadersText)
{
    std::string Lying = MakeAvi(Frames(3));
    // The stream's length field now claims 9 frames while the file holds 3.
    PatchLe32(Lying, Locate(Lying).Length(), 9);
    WriteVideo("lying.avi", Lying);
    WriteVideo("empty.avi", "");
    for (const char *Name : {"lying.avi", "empty.avi"})
    {
        try
        {
            KaCVideo Video(Name);
            ADD_FAILURE() << Name << " loaded";
        }
        catch (const KaCExpFileReadError &Failure)
        {
            EXPECT_FALSE(Failure.Text.empty()) << Name;
            // The log line puts the full searched path and the exception's own text together.
            EXPECT_TRUE(LogHas("KaCVideo::LoadFile ERROR ../Data/Base/Video/" + std::string(Name) + " : " + Failure.Text))
                << Log();
        }
    }
    EXPECT_TRUE(LogHas("KaCVideo::LoadFile ERROR ../Data/Base/Video/lying.avi : stream length 9 but the file holds 3 frames"))
        << Log();
}

// A second file that fails leaves the first one playing.
TEST_F(KaCVideoTest, AFailedLoadKeepsTheVideoItHad)
{
    WriteVideo("intro.avi", MakeAvi(Frames(3)));
    // Only the first four bytes of a header.
    WriteVideo("bad.avi", "RIFF");
    KaCVideo Video("intro");
    EXPECT_THROW(Video.LoadFile("bad"), KaCExpFileReadError);
    // Length and frames still come from "intro".
    EXPECT_EQ(Video.GetLength(), 3);
    EXPECT_TRUE(Video.GrabFrame(1));
    EXPECT_EQ(Texel(0, 0), ToRGB(Frames(3).Frames[1].At(0, 0)));
}

TEST_F(KaCVideoTest, WithoutTheObjectPathManagerNoFileIsFound)
{
    WriteVideo("intro.avi", MakeAvi(Frames(3)));
    // With the path manager's slot empty, no name resolves to a file; the slot is filled again
    // afterwards.
    ManagerTable[MANAGER_OBJECTPATH] = nullptr;
    EXPECT_THROW(KaCVideo Video("intro"), KaCExpFileNotFound);
    ManagerTable[MANAGER_OBJECTPATH] = Paths.get();
}
