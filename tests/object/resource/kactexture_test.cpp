// The texture resource against Mesa under Xvfb: 2D uploads read back texel by texel
// (odd widths included), search paths, missing files, cube maps, the normalisation cube
// map, DDS levels and binding by kind.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "loader/kacimageloader.h"
#include "math/kacvec3d.h"
#include "object/resource/kacresourcefixture.h"
#include "object/resource/kactexture.h"
#include "support/loglines.h"

namespace
{
// These are pure primaries and white, so rows and faces can be told apart by which channels are
// high, even after compression dims them.
const RGB Red = {255, 0, 0};
const RGB Blue = {0, 0, 255};
const RGB Yellow = {255, 255, 0};
const RGB White = {255, 255, 255};

// A DDS file: "DDS ", the 124-byte header with the fields the loader reads, then Data.
std::string DDSFile(int W, int H, int LinearSize, int MipMaps, const char *FourCC, size_t DataBytes)
{
    std::string File = "DDS ";
    std::string Header(124, '\0');
    // Writes Value little-endian into the four header bytes that start at Offset.
    auto Put = [&](size_t Offset, uint32_t Value) {
        for (int i = 0; i < 4; ++i)
            Header[Offset + i] = static_cast<char>((Value >> (8 * i)) & 255);
    };
    // The header opens with its own size. Height goes at 8, width at 12, linear size at 16, level
    // count at 24 and the four-character code at 80; every other header byte stays zero.
    Put(0, 124);
    Put(8, static_cast<uint32_t>(H));
    Put(12, static_cast<uint32_t>(W));
    Put(16, static_cast<uint32_t>(LinearSize));
    Put(24, static_cast<uint32_t>(MipMaps));
    Header.replace(80, 4, FourCC);
    File += Header;
    // The data is zero bytes. The DDS tests read back sizes, never texels, so only its length
    // matters.
    File += std::string(DataBytes, '\0');
    return File;
}
}

// Each test starts with the base texture path. Paths a test adds come after it, so the base folder
// is searched first.
class KaCTextureTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        AddTexturePath("../Data/Base/Texture/");
    }

    // Hands back the texture even when LoadFile fails, so a test can inspect a failed object. The
    // result is kept in Loaded.
    std::unique_ptr<KaCTexture> Load(const std::string &Name)
    {
        std::unique_ptr<KaCTexture> Texture(new KaCTexture());
        Loaded = Texture->LoadFile(Name);
        return Texture;
    }

    bool Loaded = false;
};

// Image rows are packed; a row of 3-byte pixels whose length is no multiple of 4 only
// uploads right with an unpack alignment of 1. Rows alternate red and blue, so every row
// read back (after any rescale to powers of two along the row, and the driver's
// compression, which may dim a colour) must be one colour, of its own hue.
TEST_F(KaCTextureTest, RowsOfAnyWidthUploadUnskewed)
{
    struct Case
    {
        int W, H;
    };
    // None of these widths gives a row length that is a multiple of 4 bytes: 9, 3, 6, 15, 21 and
    // 18. A wrong unpack alignment would therefore skew every case.
    const Case Cases[] = {{3, 4}, {1, 4}, {2, 2}, {5, 2}, {7, 4}, {6, 8}};
    for (const Case &c : Cases)
    {
        const std::string Label = std::to_string(c.W) + "x" + std::to_string(c.H);
        WriteTga("Data/Base/Texture/rows.tga", c.W, c.H, 3, StripedRows(c.W, c.H, {Red, Blue}));
        // The caller's alignment is set to 4 before each load. The loader must switch to 1 for the
        // upload and then restore 4, which the next expectation checks.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        std::unique_ptr<KaCTexture> Texture = Load("rows.tga");
        ASSERT_TRUE(Loaded) << Label;
        EXPECT_EQ(Integer(GL_UNPACK_ALIGNMENT), 4) << Label << ": the caller's pixel-store state comes back";
        glBindTexture(GL_TEXTURE_2D, Texture->GetTextureName());
        const std::vector<std::vector<RGB>> Rows = ReadTexture(GL_TEXTURE_2D);
        ASSERT_EQ(static_cast<int>(Rows.size()), c.H) << Label;
        for (int y = 0; y < c.H; ++y)
            for (const RGB &Texel : Rows[y])
            {
                // Each texel is compared with its row's first texel rather than the file colour,
                // because compression may shift both alike.
                ASSERT_TRUE(Near(Texel, Rows[y][0], 8)) << Label << " row " << y << " is not one colour";
                // Even rows must read back red and odd rows blue: file row 0 is read back as row
                // 0.
                const bool RedRow = Texel.R > 200 && Texel.G < 40 && Texel.B < 40;
                const bool BlueRow = Texel.B > 100 && Texel.R < 40 && Texel.G < 40;
                ASSERT_TRUE(y % 2 == 0 ? RedRow : BlueRow) << Label << " row " << y << " texel " << Texel;
            }
    }
}

TEST_F(KaCTextureTest, AThirtyTwoBitFileKeepsItsAlphaAndTheOthersHaveNone)
{
    struct Case
    {
        int Components;
        bool Alpha;
    };
    // A 32-bit file of alpha 0 must gain an alpha channel and keep alpha 0. A 24-bit file of the
    // same white pixels must have no alpha size.
    for (const Case &c : {Case{4, true}, Case{3, false}})
    {
        std::vector<uint8_t> Pixels;
        for (int i = 0; i < 16; ++i)
        {
            Pixels.insert(Pixels.end(), {255, 255, 255});
            if (c.Components == 4)
                Pixels.push_back(0);
        }
        WriteTga("Data/Base/Texture/alpha.tga", 4, 4, c.Components, Pixels);
        // The bare name is enough, because the search path was added with the tga extension.
        std::unique_ptr<KaCTexture> Texture = Load("alpha");
        ASSERT_TRUE(Loaded);
        glBindTexture(GL_TEXTURE_2D, Texture->GetTextureName());
        EXPECT_EQ(LevelValue(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE) > 0, c.Alpha) << c.Components;
        // Filled with 1 so that a readback that writes nothing fails both cases. Byte 3 is the
        // first texel's alpha, which is 255 when the texture has none.
        std::vector<uint8_t> Texels(4 * 4 * 4, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, Texels.data());
        EXPECT_EQ(Texels[3], c.Alpha ? 0 : 255) << c.Components;
    }
}

TEST_F(KaCTextureTest, TheNameIsCutAtTheFirstDotAndTheSecondPathServesWhatTheFirstLacks)
{
    // stone.tga is written only under this second path, so the load must fall through from the
    // base path.
    AddTexturePath("../Data/Extra/Texture/");
    WriteTga("Data/Extra/Texture/stone.tga", 2, 2, 3, StripedRows(2, 2, {Yellow}));
    std::unique_ptr<KaCTexture> Texture = Load("stone.tga");
    EXPECT_TRUE(Loaded);
    EXPECT_EQ(Texture->GetName(), "stone");
    ASSERT_NE(Texture->GetImage(), nullptr);
    EXPECT_EQ(Texture->GetImage()->FileName, "../Data/Extra/Texture/stone.tga");
    EXPECT_TRUE(Texture->GetImage()->Pixels.empty()) << "the pixels are released after the upload";
    EXPECT_NE(Texture->GetTextureName(), 0u);
    EXPECT_TRUE(LogHas("PATH GIVE 1:../Data/Base/Texture/"));
    glBindTexture(GL_TEXTURE_2D, Texture->GetTextureName());
    // Row 1, column 1 is the last texel of the 2 x 2 picture.
    EXPECT_TRUE(Near(ReadTexture(GL_TEXTURE_2D)[1][1], Yellow, 8));
}

// The two lines name every path the file was looked for at, through each data pack, with
// the extension the image loader found where a file of that name is there but unreadable.
TEST_F(KaCTextureTest, AFileNoPathHoldsFailsWithItsTwoLinesAndNoTextureObject)
{
    struct Case
    {
        const char *Name;
        std::string Line;
    };
    // broken.tga sits only in the second path and is not an image, so the "broken" case finds a
    // file there but cannot read it.
    AddTexturePath("../Data/Extra/Texture/");
    Folder.Write("Data/Extra/Texture/broken.tga", "not an image");
    // For nowhere.tga both paths carry the extension the caller gave. For the bare name the base
    // path has none, and the second shows the .tga the loader found.
    const Case Cases[] = {
        {"nowhere.tga", "KaCTexture Exception::unable to load file ../Data/Base/Texture/nowhere.tga or "
                        "../Data/Extra/Texture/nowhere.tga"},
        {"broken", "KaCTexture Exception::unable to load file ../Data/Base/Texture/broken or "
                   "../Data/Extra/Texture/broken.tga"},
    };
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(c.Name);
        ConsoleLines();
        std::unique_ptr<KaCTexture> Texture = Load(c.Name);
        EXPECT_FALSE(Loaded);
        // A failed load leaves the object with no GL name and no image.
        EXPECT_EQ(Texture->GetTextureName(), 0u);
        EXPECT_EQ(Texture->GetImage(), nullptr);
        // Each failed load prints exactly one console line, and the log holds that same line.
        EXPECT_EQ(ConsoleLines(), std::vector<std::string>{c.Line});
        EXPECT_TRUE(LogHas(c.Line)) << Log();
    }
}

TEST_F(KaCTextureTest, WithoutAnySearchPathTheLoadLeavesByOutOfRange)
{
    // With every path removed, the lookup throws std::out_of_range. LoadFile lets it through after
    // writing its own signature to bin/callstack.log.
    Paths->Reset();
    KaCTexture Texture;
    EXPECT_THROW(Texture.LoadFile("stone.tga"), std::out_of_range);
    EXPECT_NE(Folder.Read("bin/callstack.log").find("bool KaCTexture::LoadFile(std::string FileName)"),
              std::string::npos);
    // LoadCubeMap, on the same empty path list, returns false instead of throwing.
    EXPECT_FALSE(Texture.LoadCubeMap("sky"));
}

// An 8-bit PCX of W x H pixels of palette index 1, which is Color.
std::string PCXFile(int W, int H, const RGB &Color)
{
    // The header is 128 bytes, and only the bytes set below are non-zero.
    std::string File(128, '\0');
    File[0] = 10;
    File[1] = 5;
    File[2] = 1;
    File[3] = 8;
    // The last column and row indices, W - 1 and H - 1, are stored little-endian: 300 x 200 stores
    // 299 and 199.
    File[8] = static_cast<char>((W - 1) & 255);
    File[9] = static_cast<char>((W - 1) >> 8);
    File[10] = static_cast<char>((H - 1) & 255);
    File[11] = static_cast<char>((H - 1) >> 8);
    File[65] = 1;
    File[66] = static_cast<char>(W & 255);
    File[67] = static_cast<char>(W >> 8);
    // Every pixel byte is 1, so the whole picture is palette entry 1.
    File += std::string(static_cast<size_t>(W) * H, '\1');
    File += '\x0c';
    // The palette has 256 three-byte entries, so entry 1 starts at byte 3.
    std::string Palette(768, '\0');
    Palette[3] = static_cast<char>(Color.R);
    Palette[4] = static_cast<char>(Color.G);
    Palette[5] = static_cast<char>(Color.B);
    return File + Palette;
}

TEST_F(KaCTextureTest, APCXImageUploadsAtItsScaledSize)
{
    Write("Data/Base/Texture/wall.pcx", PCXFile(300, 200, Yellow));
    std::unique_ptr<KaCTexture> Texture = Load("wall.pcx");
    ASSERT_TRUE(Loaded);
    glBindTexture(GL_TEXTURE_2D, Texture->GetTextureName());
    // The 300 x 200 file is uploaded as 256 x 128, and texel [64][128] is the middle of that.
    EXPECT_EQ(LevelValue(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 256);
    EXPECT_EQ(LevelValue(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 128);
    EXPECT_TRUE(Near(ReadTexture(GL_TEXTURE_2D)[64][128], Yellow, 8));
}

TEST_F(KaCTextureTest, AFileTypeWithoutDecoderGivesATextureObjectWithoutImage)
{
    Write("Data/Base/Texture/anim.gif", "GIF89a");
    std::unique_ptr<KaCTexture> Texture = Load("anim.gif");
    // The load still reports success and a GL name exists, but no level 0 was ever given, so width
    // reads 0.
    EXPECT_TRUE(Loaded);
    ASSERT_NE(Texture->GetTextureName(), 0u);
    glBindTexture(GL_TEXTURE_2D, Texture->GetTextureName());
    EXPECT_EQ(LevelValue(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 0);
}

// Sizes of each level: ((h + 3) / 4) * ((w + 3) / 4) * block, a side halved to 0 becoming 1.
TEST_F(KaCTextureTest, DDSLevelsFollowOneAnotherWithTheirBlockSizes)
{
    struct Case
    {
        const char *FourCC;
        int W, H, LinearSize, MipMaps;
        std::vector<int> Sizes;
        std::vector<int> Widths;
        std::vector<int> Heights;
    };
    // DXT1 blocks are 8 bytes and DXT5 blocks 16. For 256 x 256 DXT1, level 0 is 64 * 64 * 8 =
    // 32768, and level 7 (2 x 2) is 1 * 1 * 8 = 8, as is level 8. For 256 x 64, level 5 (8 x 2) is
    // 1 * 2 * 8 = 16.
    const Case Cases[] = {
        {"DXT1", 256, 256, 32768, 9, {32768, 8192, 2048, 512, 128, 32, 8, 8, 8}, {256, 128, 64, 32, 16, 8, 4, 2, 1},
         {256, 128, 64, 32, 16, 8, 4, 2, 1}},
        {"DXT5", 256, 256, 65536, 9, {65536, 16384, 4096, 1024, 256, 64, 16, 16, 16},
         {256, 128, 64, 32, 16, 8, 4, 2, 1}, {256, 128, 64, 32, 16, 8, 4, 2, 1}},
        {"DXT1", 256, 64, 8192, 9, {8192, 2048, 512, 128, 32, 16, 8, 8, 8}, {256, 128, 64, 32, 16, 8, 4, 2, 1},
         {64, 32, 16, 8, 4, 2, 1, 1, 1}},
    };
    for (const Case &c : Cases)
    {
        // The data is LinearSize times 2 for DXT1 or 4 for DXT5, which covers all levels. The
        // first DXT1 case needs 43704 bytes of 65536; the DXT5 case needs 87408 of 262144.
        const int Factor = std::string(c.FourCC) == "DXT1" ? 2 : 4;
        Write("Data/Base/Texture/packed.dds", DDSFile(c.W, c.H, c.LinearSize, c.MipMaps, c.FourCC,
                                                     static_cast<size_t>(c.LinearSize) * Factor));
        std::unique_ptr<KaCTexture> Texture = Load("packed.dds");
        ASSERT_TRUE(Loaded) << c.FourCC;
        EXPECT_FALSE(Texture->GetCompression()) << "a DDS upload clears the compression step";
        glBindTexture(GL_TEXTURE_2D, Texture->GetTextureName());
        for (size_t Level = 0; Level < c.Sizes.size(); ++Level)
        {
            const int l = static_cast<int>(Level);
            EXPECT_EQ(LevelValue(GL_TEXTURE_2D, l, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB), c.Sizes[Level])
                << c.FourCC << " " << c.W << "x" << c.H << " level " << Level;
            EXPECT_EQ(LevelValue(GL_TEXTURE_2D, l, GL_TEXTURE_WIDTH), c.Widths[Level]) << Level;
            EXPECT_EQ(LevelValue(GL_TEXTURE_2D, l, GL_TEXTURE_HEIGHT), c.Heights[Level]) << Level;
        }
    }
}

// A header that promises more levels than its data holds never has the driver read past
// the data: no level is uploaded.
TEST_F(KaCTextureTest, ADDSFileShorterThanItsLevelsUploadsNothing)
{
    // The header gives LinearSize 16 and the file holds 32 data bytes, while level 0 of a 256 x
    // 256 DXT1 image alone needs 32768.
    Write("Data/Base/Texture/short.dds", DDSFile(256, 256, 16, 9, "DXT1", 32));
    std::unique_ptr<KaCTexture> Texture = Load("short.dds");
    glBindTexture(GL_TEXTURE_2D, Texture->GetTextureName());
    EXPECT_EQ(LevelValue(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 0);
}

TEST_F(KaCTextureTest, ACubeMapTakesItsSixFacesAndAMissingFaceStaysEmpty)
{
    struct Face
    {
        const char *Suffix;
        GLenum Target;
        RGB Color;
    };
    // +Z and -Z reuse red and blue. -Z is the only face with no file on disk.
    const Face Faces[] = {
        {"_px", GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB, Red},  {"_nx", GL_TEXTURE_CUBE_MAP_NEGATIVE_X_ARB, Blue},
        {"_py", GL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB, Yellow}, {"_ny", GL_TEXTURE_CUBE_MAP_NEGATIVE_Y_ARB, White},
        {"_pz", GL_TEXTURE_CUBE_MAP_POSITIVE_Z_ARB, Red},  {"_nz", GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB, Blue},
    };
    for (const Face &f : Faces)
        if (std::string(f.Suffix) != "_nz")
            WriteTga(std::string("Data/Base/Texture/sky") + f.Suffix + ".tga", 4, 4, 3, StripedRows(4, 4, {f.Color}));
    KaCTexture Texture;
    EXPECT_TRUE(Texture.LoadCubeMap("sky"));
    EXPECT_TRUE(Texture.GetCubeMapLoaded());
    // Kind 1 is a cube map loaded from files; the normalisation map below reports kind 2.
    EXPECT_EQ(Texture.GetKind(), 1);
    EXPECT_EQ(Texture.GetName(), "sky");
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, Texture.GetTextureName());
    for (const Face &f : Faces)
    {
        const bool Missing = std::string(f.Suffix) == "_nz";
        // The missing face keeps width 0, yet the load as a whole still succeeds.
        EXPECT_EQ(LevelValue(f.Target, 0, GL_TEXTURE_WIDTH), Missing ? 0 : 4) << f.Suffix;
        if (!Missing)
        {
            EXPECT_TRUE(Near(ReadTexture(f.Target)[2][2], f.Color, 8)) << f.Suffix;
        }
    }
    // The log names the map, then each face by its path without extension, through to the missing
    // _nz.
    EXPECT_TRUE(InOrder(LogLines(), {"LOAD CUBE MAP:sky", "LOAD CUBE MAP:../Data/Base/Texture/sky_px",
                                     "LOAD CUBE MAP:../Data/Base/Texture/sky_nz"}));
}

TEST_F(KaCTextureTest, TheNormalisationCubeMapHoldsPackedDirections)
{
    struct Case
    {
        GLenum Target;
        int Row, Column;
        RGB Expected;
    };
    // Row 0, column 0 of +X is the direction (16, 15.5, 15.5), about (0.59, 0.57, 0.57) once
    // normalised. For -Z, row 31, column 31 gives (-15.5, -15.5, -16), about (-0.57, -0.57,
    // -0.59).
    const Case Cases[] = {
        {GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB, 0, 0, {202, 200, 200}},
        {GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB, 15, 15, {254, 131, 131}},
        {GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB, 31, 31, {54, 54, 52}},
    };
    KaCTexture Texture;
    ASSERT_TRUE(Texture.LoadNormalizeCubeMap());
    EXPECT_EQ(Texture.GetKind(), 2);
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, Texture.GetTextureName());
    for (const Case &c : Cases)
        EXPECT_EQ(ReadTexture(c.Target)[c.Row][c.Column], c.Expected) << c.Target << " " << c.Row << "," << c.Column;

    // Every texel of every face: the direction through it, with a = column + 0.5 - 16 and
    // b = row + 0.5 - 16, normalised and packed to colour bytes.
    struct Face
    {
        GLenum Target;
        KaCVec3D (*Direction)(float a, float b);
    };
    const Face Faces[] = {
        {GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB, [](float a, float b) { return KaCVec3D(16, -b, -a); }},
        {GL_TEXTURE_CUBE_MAP_NEGATIVE_X_ARB, [](float a, float b) { return KaCVec3D(-16, -b, a); }},
        {GL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB, [](float a, float b) { return KaCVec3D(a, 16, b); }},
        {GL_TEXTURE_CUBE_MAP_NEGATIVE_Y_ARB, [](float a, float b) { return KaCVec3D(a, -16, -b); }},
        {GL_TEXTURE_CUBE_MAP_POSITIVE_Z_ARB, [](float a, float b) { return KaCVec3D(a, -b, 16); }},
        {GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB, [](float a, float b) { return KaCVec3D(-a, -b, -16); }},
    };
    for (const Face &f : Faces)
    {
        const std::vector<std::vector<RGB>> Texels = ReadTexture(f.Target);
        // 32 rows, and the loop below reads 32 columns in each, so every face is taken as 32 x 32.
        ASSERT_EQ(Texels.size(), 32u) << f.Target;
        int Wrong = 0;
        for (int Row = 0; Row < 32; ++Row)
            for (int Column = 0; Column < 32; ++Column)
            {
                KaCVec3D v = f.Direction(Column + 0.5f - 16.0f, Row + 0.5f - 16.0f);
                v.Normalize();
                v.PackToColor();
                // Packed components are truncated to bytes by the casts, not rounded.
                const RGB Expected = {static_cast<uint8_t>(v.GetX() * 255.0f), static_cast<uint8_t>(v.GetY() * 255.0f),
                                      static_cast<uint8_t>(v.GetZ() * 255.0f)};
                // Only the first three mismatches of a face are reported, but Wrong counts every
                // one.
                if (!(Texels[Row][Column] == Expected) && Wrong++ < 3)
                    ADD_FAILURE() << "face " << f.Target << " row " << Row << " column " << Column;
            }
        EXPECT_EQ(Wrong, 0) << "face " << f.Target;
    }
}

TEST_F(KaCTextureTest, BindingFollowsTheKind)
{
    WriteTga("Data/Base/Texture/stone.tga", 2, 2, 3, StripedRows(2, 2, {Red}));
    WriteTga("Data/Base/Texture/sky_px.tga", 2, 2, 3, StripedRows(2, 2, {Red}));
    // Three kinds are loaded: a 2D file texture, a cube map with only its +X face on disk, and the
    // normalisation map.
    std::unique_ptr<KaCTexture> Flat = Load("stone");
    KaCTexture Cube;
    Cube.LoadCubeMap("sky");
    KaCTexture Normalize;
    Normalize.LoadNormalizeCubeMap();

    // Both targets are cleared first, so each binding read afterwards comes from the SetActive
    // just before it.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, 0);
    Flat->SetActive();
    EXPECT_EQ(static_cast<GLuint>(Integer(GL_TEXTURE_BINDING_2D)), Flat->GetTextureName());
    Normalize.SetActive();
    // The cube map binding is still the 0 set above, because the normalisation map's SetActive did
    // not bind.
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_CUBE_MAP_ARB), 0) << "the normalisation cube map binds nothing";
    // The expected line joins the map's name and its GL name with no separator.
    const std::string CubeLine = "KaCTexture Enable cube map:sky" + std::to_string(Cube.GetTextureName());
    Cube.SetActive();
    // Called twice, so the count below shows that every call logs, not only the first.
    Cube.SetActive();
    EXPECT_EQ(static_cast<GLuint>(Integer(GL_TEXTURE_BINDING_CUBE_MAP_ARB)), Cube.GetTextureName());
    const std::vector<std::string> Lines = LogLines();
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), CubeLine), 2) << "one line at every bind";
}
