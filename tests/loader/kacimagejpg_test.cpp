/*
 * Checks the JPEG loader against pictures coded by MakeJPEG: four colours in baseline and
 * progressive form, a grey file, sides that are not multiples of 8, and zero bytes after the
 * image. Pixels come back as three bytes each with the file's last line first, so comparisons read
 * buffer rows in reverse. Lossy coding is met with per-channel tolerances and by skipping pixels
 * near the colour edges.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/imagefile.h"
#include "support/tempdir.h"

using namespace kaimage;

namespace
{
const uint8_t Quarters[4][3] = {{220, 30, 30}, {30, 200, 40}, {20, 40, 210}, {128, 128, 128}};

// Four one-coloured quarters: red top left, green top right, blue bottom left, grey.
Picture MakeQuarters(int Size)
{
    Picture picture{Size, Size, 3, std::vector<uint8_t>(size_t(Size) * Size * 3)};
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
        {
            // The index is 2 for the lower half plus 1 for the right half: with Size 32, pixel
            // (20, 5) takes index 1, green.
            const uint8_t *colour = Quarters[(y >= Size / 2) * 2 + (x >= Size / 2)];
            std::copy(colour, colour + 3, &picture.Data[(size_t(y) * Size + x) * 3]);
        }
    return picture;
}

// Largest channel difference between the picture's row y and the buffer's row
// height - 1 - y, over pixels at least Margin away from the quarter edges.
int FlippedDifference(const Picture &Expected, const KaPixelBuffer &Pixels, int Margin)
{
    int worst = 0;
    const int half = Expected.Width / 2;
    for (int y = 0; y < Expected.Height; ++y)
        for (int x = 0; x < Expected.Width; ++x)
        {
            // Pixels within Margin of the middle row or column are skipped, since coding blurs one
            // quarter into the next. half comes from the width alone, so the picture is taken to
            // be square.
            if (std::abs(x - half) < Margin || std::abs(y - half) < Margin)
                continue;
            // Picture row y is buffer row Height - 1 - y: with height 32, the picture's first line
            // is read from buffer row 31.
            const uint8_t *got = &Pixels[(size_t(Expected.Height - 1 - y) * Expected.Width + x) * 3];
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(got[c] - Expected.Pixel(x, y)[c]));
        }
    return worst;
}

ImagePtr LoadJpeg(const std::string &Bytes)
{
    TempDir dir;
    dir.Write("image.jpg", Bytes);
    return LoadImage("image.jpg");
}

TEST(KaCImageJpg, ColourQuartersWithTheFirstLineLast)
{
    for (bool progressive : {false, true})
    {
        JpegOptions options;
        options.Progressive = progressive;
        const Picture picture = MakeQuarters(32);
        const ImagePtr image = LoadJpeg(MakeJPEG(picture, options));
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        ASSERT_EQ(IMAGE_JPG, image->Status) << image->Message;
        EXPECT_EQ(32, image->Width);
        EXPECT_EQ(32, image->Height);
        ASSERT_EQ(32u * 32 * 3, image->Pixels.size());
        // Margin 3 and a difference of at most 8 leave room for lossy coding in both forms.
        EXPECT_LE(FlippedDifference(picture, image->Pixels, 3), 8);
        // The buffer's first row is the file's last line: blue, then grey.
        EXPECT_GT(image->Pixels[2], 180);
        EXPECT_LT(image->Pixels[0], 60);
    }
}

TEST(KaCImageJpg, GreyFilesBecomeRgb)
{
    Picture grey{24, 16, 1, std::vector<uint8_t>(24 * 16)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            grey.Data[y * 24 + x] = static_cast<uint8_t>(40 + x * 6 + y);
    JpegOptions options;
    options.ColourSpace = JCS_GRAYSCALE;
    options.Quality = 100;
    const ImagePtr image = LoadJpeg(MakeJPEG(grey, options));
    ASSERT_EQ(IMAGE_JPG, image->Status) << image->Message;
    ASSERT_EQ(24u * 16 * 3, image->Pixels.size());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
        {
            // Each grey sample must come back equal on all three channels, with rows reversed as
            // before.
            const uint8_t *got = &image->Pixels[(size_t(15 - y) * 24 + x) * 3];
            EXPECT_EQ(got[0], got[1]);
            EXPECT_EQ(got[0], got[2]);
            EXPECT_NEAR(grey.Data[y * 24 + x], got[0], 3) << x << "," << y;
        }
}

TEST(KaCImageJpg, OddSizes)
{
    const uint8_t colour[3] = {90, 160, 210};
    Picture picture{13, 7, 3, {}};
    for (int i = 0; i < 13 * 7; ++i)
        picture.Data.insert(picture.Data.end(), colour, colour + 3);
    const ImagePtr image = LoadJpeg(MakeJPEG(picture));
    ASSERT_EQ(IMAGE_JPG, image->Status) << image->Message;
    EXPECT_EQ(13, image->Width);
    EXPECT_EQ(7, image->Height);
    ASSERT_EQ(13u * 7 * 3, image->Pixels.size());
    for (size_t i = 0; i < image->Pixels.size(); ++i)
        EXPECT_NEAR(colour[i % 3], image->Pixels[i], 4) << i;
}

TEST(KaCImageJpg, TrailingBytesAfterTheImageAreHarmless)
{
    const Picture picture = MakeQuarters(16);
    // Forty zero bytes follow the end of the JPEG data.
    const ImagePtr image = LoadJpeg(MakeJPEG(picture) + std::string(40, '\0'));
    ASSERT_EQ(IMAGE_JPG, image->Status) << image->Message;
    EXPECT_LE(FlippedDifference(picture, image->Pixels, 3), 8);
}
} // namespace
