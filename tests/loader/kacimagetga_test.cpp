/*
 * Checks the TGA loader on raw and run-length files of 24 and 32 bits, 16-bit words, packet
 * headers at their limits, a skipped image id and colour map, and bytes after the image. Pixels
 * come back in file row order, red first, with as many components as the picture has channels.
 */
#include <gtest/gtest.h>

#include "support/imagefile.h"
#include "support/tempdir.h"

using namespace kaimage;

namespace
{
struct TgaCase
{
    const char *Label;
    Picture Image;
    bool RunLength;
    // Descriptor fills the header byte holding the origin and alpha bits: 0x20 sets the top-left
    // origin, and 0x28 adds 8 alpha bits.
    int Descriptor;
};

// The decoder keeps the file's row order whatever the origin bits say.
TEST(KaCImageTga, DecodesRawAndRunLengthInFileOrder)
{
    const TgaCase cases[] = {
        {"raw 24 odd width", MakePattern(3, 2, 3), false, 0},
        {"raw 32 odd width", MakePattern(5, 3, 4), false, 0},
        {"raw 24 top-left origin", MakePattern(3, 4, 3), false, 0x20},
        {"run-length 24 bands", MakeBands(7, 9, 3, 2), true, 0},
        {"run-length 32 bands", MakeBands(5, 6, 4, 3), true, 0x28},
        {"run-length 24 no runs", MakePattern(3, 3, 3), true, 0},
        {"run-length 32 across rows", MakeBands(3, 200, 4, 50), true, 0},
    };
    for (const TgaCase &c : cases)
    {
        TempDir dir;
        dir.Write("image.tga", MakeTGA(c.Image, c.RunLength, c.Descriptor));
        const ImagePtr image = LoadImage("image.tga");
        SCOPED_TRACE(c.Label);
        ASSERT_EQ(IMAGE_TGA, image->Status) << image->Message;
        EXPECT_EQ(c.Image.Width, image->Width);
        EXPECT_EQ(c.Image.Height, image->Height);
        EXPECT_EQ(c.Image.Channels, image->Components);
        EXPECT_EQ(c.Image.Data, image->Pixels);
    }
}

TEST(KaCImageTga, SixteenBitWordsBecomeThreeBytes)
{
    struct Case
    {
        uint16_t Word;
        uint8_t Rgb[3];
    };
    // Each 5-bit field is shifted left by 3, so 31 gives 248 and 16 gives 128, and the top bit
    // 0x8000 is ignored. 0x7C00 is red, 0x03E0 green and 0x001F blue.
    const Case cases[] = {
        {0x7FFF, {248, 248, 248}}, {0x001F, {0, 0, 248}}, {0x8000, {0, 0, 0}},
        {0x7C00, {248, 0, 0}},     {0x03E0, {0, 248, 0}}, {0x4210, {128, 128, 128}},
    };
    std::vector<uint16_t> words;
    for (const Case &c : cases)
        words.push_back(c.Word);
    TempDir dir;
    dir.Write("words.tga", MakeTGA16(3, 2, words));
    const ImagePtr image = LoadImage("words.tga");
    ASSERT_EQ(IMAGE_TGA, image->Status) << image->Message;
    EXPECT_EQ(3, image->Components);
    ASSERT_EQ(18u, image->Pixels.size());
    for (size_t i = 0; i < 6; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(cases[i].Rgb[c], image->Pixels[i * 3 + c]) << "word " << std::hex << cases[i].Word;
}

// Header bytes 0x00 raw 1, 0x80 run 1, 0xFF run 128, 0x7F raw 128.
TEST(KaCImageTga, PacketHeadersAtTheirLimits)
{
    const Picture tail = MakePattern(128, 1, 3);
    TgaHeader header;
    header.ImageType = 10;
    header.Width = 2;
    // 2 x 129 = 258 pixels, filled as 1 + 1 + 128 + 128 by the four packets.
    header.Height = 129;
    std::string file = MakeTgaHeader(header);
    // Pixel bytes are written blue, green, red, so 03 02 01 comes back as 1, 2, 3.
    file += std::string("\x00", 1) + "\x03\x02\x01";
    file += "\x80\x06\x05\x04";
    file += "\xFF\x09\x08\x07";
    file += "\x7F" + TgaPixels(tail);
    TempDir dir;
    dir.Write("packets.tga", file);
    const ImagePtr image = LoadImage("packets.tga");
    ASSERT_EQ(IMAGE_TGA, image->Status) << image->Message;
    std::vector<uint8_t> expected = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 128; ++i)
        expected.insert(expected.end(), {7, 8, 9});
    expected.insert(expected.end(), tail.Data.begin(), tail.Data.end());
    EXPECT_EQ(expected, image->Pixels);
}

TEST(KaCImageTga, ImageIdAndColourMapAreSkipped)
{
    const Picture picture = MakePattern(3, 2, 3);
    TgaHeader header;
    header.Width = 3;
    header.Height = 2;
    // An id of 5 bytes and a map of 4 entries of 24 bits (12 bytes) sit ahead of the pixels and
    // must be passed over.
    header.IdLength = 5;
    header.ColourMapType = 1;
    header.MapLength = 4;
    header.MapEntryBits = 24;
    TempDir dir;
    dir.Write("mapped.tga", MakeTgaHeader(header) + TgaPixels(picture));
    const ImagePtr image = LoadImage("mapped.tga");
    ASSERT_EQ(IMAGE_TGA, image->Status) << image->Message;
    EXPECT_EQ(picture.Data, image->Pixels);
}

TEST(KaCImageTga, BytesAfterTheImageAreIgnored)
{
    const Picture picture = MakeBands(4, 4, 4, 2);
    TempDir dir;
    // Twenty-six bytes, the size of a TGA 2.0 footer, follow the run-length data.
    dir.Write("footer.tga", MakeTGA(picture, true) + std::string(26, 'F'));
    const ImagePtr image = LoadImage("footer.tga");
    ASSERT_EQ(IMAGE_TGA, image->Status) << image->Message;
    EXPECT_EQ(picture.Data, image->Pixels);
}
} // namespace
