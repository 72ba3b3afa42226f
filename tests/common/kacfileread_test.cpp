#include "common/kacfileread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tempdir.h"

namespace
{
// Both reads see the same files: the bytes and the text of a read hold exactly what the
// file holds, and a failed read leaves nothing behind from an earlier one.
TEST(KaCFileRead, WholeFileAsBytesAndText)
{
    TempDir dir;
    const std::string binary("\x01\x00\x02\xff\r\n\x1a\r", 8);
    dir.Write("a.bin", binary);
    dir.Write("empty.txt", "");
    dir.Write("lines.txt", "one\r\ntwo\nthree");
    dir.Write("big.bin", std::string(100000, '\x7f'));
    std::filesystem::create_directory("folder.3ds");

    struct Case
    {
        const char *File;
        KaFileRead Result;
        std::string Contents;
    };
    const Case Cases[] = {
        {"a.bin", FILE_READ, binary},
        {"empty.txt", FILE_READ, ""},
        {"lines.txt", FILE_READ, "one\r\ntwo\nthree"},
        {"big.bin", FILE_READ, std::string(100000, '\x7f')},
        {"missing.bin", FILE_NOT_OPENED, ""},
        // A folder opens, yet no byte can be read from it.
        {"folder.3ds", FILE_READ_ERROR, ""},
    };
    for (const Case &Each : Cases)
    {
        SCOPED_TRACE(Each.File);
        KaByteBuffer bytes{9, 9};
        std::string text = "left over";
        EXPECT_EQ(ReadFileBytes(Each.File, bytes), Each.Result);
        EXPECT_EQ(ReadFileText(Each.File, text), Each.Result);
        EXPECT_EQ(bytes, KaByteBuffer(Each.Contents.begin(), Each.Contents.end()));
        EXPECT_EQ(text, Each.Contents);
        // No spare capacity, so the sanitizer build catches a reader running past the end.
        if (Each.Result == FILE_READ)
        {
            EXPECT_EQ(bytes.capacity(), bytes.size());
        }
    }
}
}
