// The font manager against Mesa under Xvfb: queued and immediate texts read back from
// the frame, the glyph each character picks, positions, sizes, the queue's life, the
// OpenGL stacks around the font step, also when it fails, and the glyph lists' pixels
// against quads given corner by corner.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "manager/managerobject/kacmanagerfont.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "object/resource/kacresourcefixture.h"

namespace
{
struct GLStacks
{
    GLint Modelview, Projection, Attributes, MatrixMode;
    bool operator==(const GLStacks &o) const
    {
        return Modelview == o.Modelview && Projection == o.Projection && Attributes == o.Attributes &&
               MatrixMode == o.MatrixMode;
    }
};

GLStacks ReadStacks()
{
    GLStacks s = {0, 0, 0, 0};
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.Modelview);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.Projection);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.Attributes);
    glGetIntegerv(GL_MATRIX_MODE, &s.MatrixMode);
    return s;
}

const KaCVec3D White(1.0f, 1.0f, 1.0f);

// Cell (column, row) of the test sheet, row 0 at the top, shows as this colour.
RGB CellColor(int Column, int Row)
{
    return {Column * 16 + 8, Row * 16 + 8, 0};
}

// The 256 glyph lists from Base on, each quad given corner by corner between glBegin and
// glEnd, then the 10-unit advance.
void CompileCornerByCornerGlyphs(GLuint Base)
{
    for (int Glyph = 0; Glyph < 256; ++Glyph)
    {
        const float Left = static_cast<float>(Glyph % 16) / 16.0f;
        const float Top = 1.0f - static_cast<float>(Glyph / 16) / 16.0f;
        const float Right = Left + 0.0625f, Bottom = Top - 0.0625f;
        glNewList(Base + Glyph, GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(Left, Bottom);
        glVertex2i(0, 0);
        glTexCoord2f(Right, Bottom);
        glVertex2i(12, 0);
        glTexCoord2f(Right, Top);
        glVertex2i(12, 12);
        glTexCoord2f(Left, Top);
        glVertex2i(0, 12);
        glEnd();
        glTranslated(10.0, 0.0, 0.0);
        glEndList();
    }
}

// The whole back buffer, RGBA rows from the bottom.
std::vector<uint8_t> ReadFrame(int Width, int Height)
{
    std::vector<uint8_t> Pixels(static_cast<size_t>(Width) * Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
    return Pixels;
}
}

class KaCManagerFontTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        AddTexturePath("../Data/Base/Texture/");
        WriteCodedSheet();
        Textures = KaCManagerTexture::CreateSingleton();
        ManagerTable[MANAGER_TEXTURE] = Textures;
        Textures->Init();
        Fonts = KaCManagerFont::CreateSingleton();
        ManagerTable[MANAGER_FONT] = Fonts;
    }

    void TearDown() override
    {
        delete Fonts;
        delete Textures;
        ResourceFixture::TearDown();
    }

    // A glyph sheet whose every cell is one colour that tells its column and row.
    void WriteCodedSheet() const
    {
        std::vector<uint8_t> Pixels;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
            {
                const RGB c = CellColor(x / 16, 15 - y / 16);
                Pixels.insert(Pixels.end(), {uint8_t(c.R), uint8_t(c.G), uint8_t(c.B)});
            }
        WriteTga("Data/Base/Texture/font.tga", 256, 256, 3, Pixels);
    }

    // The engine's own glyph sheet from the data pack.
    void UseShippedSheet() const
    {
        std::ifstream In(std::string(KALVADAN_SOURCE_DIR) + "/Data/Base/Texture/font.tga", std::ios::binary);
        Write("Data/Base/Texture/font.tga",
              std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()));
    }

    void Init()
    {
        Fonts->Init();
        ResetGL();
    }

    static void Queue(float x, float y, const std::string &Text, int Set = 0, float Size = 1.0f,
                      const KaCVec3D &Color = White)
    {
        KaCVec2D Position(x, y);
        KaCManagerFont::WriteOnScreen(Position, Text, Set, Size, "font", Color);
    }

    // The cell the pixel's colour names, as (column, row).
    static std::pair<int, int> CellAt(int x, int y)
    {
        const RGB c = ScreenPixel(x, y);
        return {c.R / 16, c.G / 16};
    }

    static bool Lit(int x, int y)
    {
        const RGB c = ScreenPixel(x, y);
        return c.R + c.G + c.B > 0;
    }

    KaCManagerTexture *Textures = nullptr;
    KaCManagerFont *Fonts = nullptr;
};

TEST_F(KaCManagerFontTest, InitInstallsBothWritersAndBuildsTheCurrentFont)
{
    Fonts->Init();
    EXPECT_TRUE(Contains(ConsoleLines(), "KaCManagerFont::INIT SUCESS"));
    EXPECT_EQ(SharedData->WriteOnScreen, &KaCManagerFont::WriteOnScreen);
    EXPECT_EQ(SharedData->WriteDirectOnScreen, &KaCManagerFont::WriteDirectOnScreen);
    ASSERT_NE(Fonts->GetCurrentObject(), nullptr);
    EXPECT_EQ(Fonts->GetCurrentObject()->GetType(), Kalvadan::KAOBJECT_RESSOURCE_FONT);
    const GLuint Base = Fonts->GetCurrentObject()->GetListBase();
    EXPECT_TRUE(glIsList(Base));
    EXPECT_TRUE(glIsList(Base + 255));
    EXPECT_THROW(KaCManagerFont::CreateSingleton(), KaCExpSingletonCreation);
}

// Glyph i is the cell in column i mod 16, row i div 16; code c is glyph c - 32 in the
// first set and c + 96 in the second, which only a set above 1 selects.
TEST_F(KaCManagerFontTest, EachCharacterDrawsItsOwnGlyph)
{
    struct Case
    {
        std::string Text;
        int Set;
        int Column, Row;
    };
    const Case Cases[] = {
        {"A", 0, 1, 2}, {"A", 1, 1, 2}, {"A", 2, 1, 10}, {" ", 0, 0, 0}, {"~", 0, 14, 5}, {"0", 5, 0, 9},
    };
    Init();
    for (const Case &c : Cases)
    {
        ResetGL();
        Queue(20, 20, c.Text, c.Set);
        Fonts->Draw();
        EXPECT_EQ(CellAt(26, 26), std::make_pair(c.Column, c.Row)) << c.Text << " set " << c.Set;
    }
}

// The quad of a glyph covers 12 x 12 units times the size from the truncated position;
// glyphs follow each other 10 units apart.
TEST_F(KaCManagerFontTest, TextsLandAtTheirTruncatedPositionAndSize)
{
    struct Case
    {
        float X, Y;
        std::string Text;
        float Size;
        std::vector<std::pair<int, int>> LitPixels;
        std::vector<std::pair<int, int>> DarkPixels;
    };
    const Case Cases[] = {
        {10.7f, 20.2f, "A", 1.0f, {{10, 20}, {21, 31}}, {{9, 25}, {22, 25}, {15, 19}, {15, 32}}},
        {-0.5f, 40.0f, "A", 1.0f, {{0, 40}, {11, 51}}, {{12, 45}}},
        {30.0f, 30.0f, "A", 2.0f, {{30, 30}, {53, 53}}, {{54, 40}, {40, 54}}},
        {30.0f, 30.0f, "A", 0.0f, {}, {{30, 30}, {31, 31}}},
        {30.0f, 30.0f, "AB", 1.0f, {{30, 30}, {51, 41}}, {{52, 35}}},
        {30.0f, 30.0f, std::string("AB\0CD", 5), 1.0f, {{51, 35}}, {{53, 35}, {70, 35}}},
    };
    Init();
    for (const Case &c : Cases)
    {
        ResetGL();
        Queue(c.X, c.Y, c.Text, 0, c.Size);
        Fonts->Draw();
        for (const auto &p : c.LitPixels)
            EXPECT_TRUE(Lit(p.first, p.second)) << c.X << "," << c.Y << " size " << c.Size << " at " << p.first
                                                << "," << p.second;
        for (const auto &p : c.DarkPixels)
            EXPECT_FALSE(Lit(p.first, p.second)) << c.X << "," << c.Y << " size " << c.Size << " at " << p.first
                                                 << "," << p.second;
    }
}

// A character with no glyph in its set would run a display list that is not the font's.
TEST_F(KaCManagerFontTest, CharactersWithoutAGlyphAreSkipped)
{
    Init();
    Queue(30, 30, "\x01\x1f", 0);
    Queue(30, 60, "\xc8\xff", 2);
    Queue(30, 90, "\x01" "A", 0);
    Fonts->Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(LitPixels(25, 25, 30, 20), 0);
    EXPECT_EQ(LitPixels(25, 55, 30, 20), 0);
    EXPECT_EQ(CellAt(36, 96), std::make_pair(1, 2)) << "the A after the skipped character";
}

TEST_F(KaCManagerFontTest, TheStepDrawsEveryQueuedTextOnceAndEmptiesTheQueue)
{
    Init();
    Queue(10, 10, "A", 0, 1.0f, KaCVec3D(1, 0, 0));
    Queue(40, 10, "A", 0, 1.0f, KaCVec3D(0, 1, 0));
    Queue(70, 10, "A", 2, 1.0f, White);
    EXPECT_EQ(Fonts->GetQueue().size(), 3u);
    const GLStacks Before = ReadStacks();
    Fonts->Draw();
    EXPECT_EQ(ReadStacks(), Before);
    EXPECT_TRUE(Fonts->GetQueue().empty());
    const RGB Red = ScreenPixel(16, 16), Green = ScreenPixel(46, 16), Second = ScreenPixel(76, 16);
    EXPECT_TRUE(Near(Red, {CellColor(1, 2).R, 0, 0}, 6)) << Red;
    EXPECT_TRUE(Near(Green, {0, CellColor(1, 2).G, 0}, 6)) << Green;
    EXPECT_TRUE(Near(Second, CellColor(1, 10), 6)) << Second;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the step's own state is popped";

    ResetGL();
    Fonts->Draw();
    EXPECT_EQ(LitPixels(5, 5, 90, 20), 0) << "nothing is drawn twice";
}

// Whatever fails inside the step reaches the render pass as KaCExpDraw, with every push
// popped and the queue emptied, so a step failing each frame piles nothing up.
TEST_F(KaCManagerFontTest, AFailedStepLeavesNoStateAndNoQueueBehind)
{
    Init();
    Fonts->Remove(Fonts->GetCurrentObject()->GetId());
    const GLStacks Before = ReadStacks();
    for (int Frame = 0; Frame < 3; ++Frame)
    {
        Queue(10, 10, "A");
        Queue(30, 10, "B");
        EXPECT_THROW(Fonts->Draw(), KaCExpDraw) << Frame;
        EXPECT_EQ(ReadStacks(), Before) << Frame;
        EXPECT_TRUE(Fonts->GetQueue().empty()) << Frame;
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(KaCManagerFontTest, TheDirectWriterDrawsAtOnceUnderTheCallersView)
{
    Init();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, Width, 0, Height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    KaCVec2D Position(40.9f, 20.0f);
    SharedData->WriteDirectOnScreen(Position, "A", 0, 1.0f, "font", KaCVec3D(1, 1, 1));
    EXPECT_TRUE(Fonts->GetQueue().empty());
    EXPECT_EQ(CellAt(46, 26), std::make_pair(1, 2));
    EXPECT_FALSE(Lit(39, 26));
    EXPECT_TRUE(Lit(40, 26));
}

TEST_F(KaCManagerFontTest, WithoutAFontManagerTheWritersDoNothing)
{
    delete Fonts;
    Fonts = nullptr;
    KaCVec2D Position(10, 10);
    KaCManagerFont::WriteOnScreen(Position, "A", 0, 1.0f, "font", White);
    KaCManagerFont::WriteDirectOnScreen(Position, "A", 0, 1.0f, "font", White);
    EXPECT_EQ(LitPixels(5, 5, 20, 20), 0);
    Fonts = KaCManagerFont::CreateSingleton();
    EXPECT_TRUE(Fonts->GetQueue().empty());
}

// The shipped sheet: a word shows glyph pixels inside its box and nothing around it,
// a row of blanks next to nothing.
TEST_F(KaCManagerFontTest, TheShippedGlyphSheetWritesVisibleText)
{
    UseShippedSheet();
    Init();
    Queue(20, 30, "Kalvadan");
    Queue(20, 60, "        ");
    Fonts->Draw();
    const int Inside = LitPixels(20, 30, 8 * 10 + 2, 12);
    EXPECT_GT(Inside, 60);
    EXPECT_LT(Inside, 82 * 12 / 2) << "glyphs, not filled boxes";
    EXPECT_EQ(LitPixels(20, 45, 82, 12), 0);
    EXPECT_EQ(LitPixels(0, 0, 18, 30), 0);
    // Blank cells catch no more than a trace of their neighbours at the quad edges.
    EXPECT_LT(LitPixels(20, 60, 82, 12), Inside / 4);
}

// The font's lists are built from vertex arrays; with the same lists given corner by
// corner in their place, the same texts give the same frame to the last bit: queued
// texts of every size, set, colour and position over a coloured background, and a direct
// text under a turned perspective view.
TEST_F(KaCManagerFontTest, GlyphListsDrawThePixelsOfQuadsGivenCornerByCorner)
{
    struct Case
    {
        float X, Y;
        std::string Text;
        int Set;
        float Size;
        KaCVec3D Color;
    };
    const Case Cases[] = {
        {4.0f, 220.0f, "Frames Per Second: 61 Face: 1204", 0, 1.0f, KaCVec3D(0.0f, 1.0f, 0.0f)},
        {10.7f, 190.2f, "]load fountain.part_", 0, 1.3f, KaCVec3D(0.7f, 0.2f, 0.0f)},
        {-3.5f, 150.0f, "SCORE 0042 LIFE 100", 2, 2.0f, White},
        {20.0f, 120.0f, "\x01skip\x7f\xc8 set~{|}", 0, 0.75f, KaCVec3D(0.4f, 0.4f, 1.0f)},
        {30.0f, 80.0f, "Warning level : 3", 1, 1.6f, KaCVec3D(1.0f, 0.5f, 0.25f)},
        {300.0f, 10.0f, "past the right edge", 0, 1.0f, White},
    };
    UseShippedSheet();
    Init();
    const auto DrawFrame = [&]() {
        ResetGL();
        glClearColor(0.1f, 0.2f, 0.3f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        for (const Case &c : Cases)
            Queue(c.X, c.Y, c.Text, c.Set, c.Size, c.Color);
        Fonts->Draw();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-1.0, 1.0, -0.75, 0.75, 1.0, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(-0.6f, -0.2f, -2.0f);
        glRotatef(30.0f, 0.2f, 1.0f, 0.1f);
        glScalef(0.01f, 0.01f, 0.01f);
        glEnable(GL_TEXTURE_2D);
        KaCVec2D Position(0.0f, 0.0f);
        SharedData->WriteDirectOnScreen(Position, "Kalvadan", 0, 1.5f, "font", KaCVec3D(1.0f, 1.0f, 0.5f));
        return ReadFrame(Width, Height);
    };
    const std::vector<uint8_t> FromArrays = DrawFrame();
    CompileCornerByCornerGlyphs(Fonts->GetCurrentObject()->GetListBase());
    const std::vector<uint8_t> CornerByCorner = DrawFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    size_t Text = 0, Differ = 0, First = FromArrays.size();
    for (size_t i = 0; i < FromArrays.size(); i += 4)
    {
        Text += FromArrays[i] + FromArrays[i + 1] > 120 ? 1 : 0;
        if (!std::equal(&FromArrays[i], &FromArrays[i] + 4, &CornerByCorner[i]))
        {
            First = std::min(First, i / 4);
            ++Differ;
        }
    }
    EXPECT_GT(Text, 1000u) << "the texts show";
    EXPECT_EQ(Differ, 0u) << "first at x " << First % Width << ", y " << First / Width;
}
