/*
 * Checks that the P6 loader reads width, height and maximum from headers spread over one to four
 * lines, with comments, blank lines and carriage returns. It also checks that the samples start
 * right after the header.
 */
#include <gtest/gtest.h>

#include "support/imagefile.h"
#include "support/tempdir.h"

using namespace kaimage;

namespace
{
struct HeaderCase
{
    const char *Label;
    const char *Header;
    int Width;
    int Height;
};

TEST(KaCImagePpm, HeaderLayouts)
{
    // The comment holding numbers must be skipped whole, or 9 9 9 would be read as the sizes.
    const HeaderCase cases[] = {
        {"four lines with a comment", "P6\n# made by hand\n640 480\n255\n", 640, 480},
        {"three lines", "P6\n640\n480 255\n", 640, 480},
        {"one line of numbers", "P6\n5 3 255\n", 5, 3},
        {"each number on its line", "P6\n5\n3\n255\n", 5, 3},
        {"blank line and carriage returns", "P6\r\n\n5 3\r\n255\n", 5, 3},
        {"comment holding numbers", "P6\n# 9 9 9\n2 7 100\n", 2, 7},
    };
    for (const HeaderCase &c : cases)
    {
        const Picture picture = MakePattern(c.Width, c.Height, 3);
        TempDir dir;
        dir.Write("image.ppm", MakePPM(c.Header, picture));
        const ImagePtr image = LoadImage("image.ppm");
        SCOPED_TRACE(c.Label);
        ASSERT_EQ(IMAGE_PPM, image->Status) << image->Message;
        EXPECT_EQ(c.Width, image->Width);
        EXPECT_EQ(c.Height, image->Height);
        EXPECT_EQ(picture.Data, image->Pixels);
    }
}

// The samples start right after the header's last line, even when they begin with
// bytes that look like text.
TEST(KaCImagePpm, PixelsFollowTheLastHeaderLine)
{
    // The samples are a newline, '#', digits and a space, which a reader still skipping header
    // text would consume.
    Picture picture{2, 1, 3, {'\n', '#', '7', ' ', '8', '\n'}};
    TempDir dir;
    dir.Write("text.ppm", MakePPM("P6\n2 1\n255\n", picture));
    const ImagePtr image = LoadImage("text.ppm");
    ASSERT_EQ(IMAGE_PPM, image->Status) << image->Message;
    EXPECT_EQ(picture.Data, image->Pixels);
}
} // namespace
