// The AVI reader on files made by the test: every layout a writer may use decodes to
// the right pixels, and files cut short or whose sizes, counts or offsets lie fail to
// open with a text that says why.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "loader/kacavireader.h"
#include "support/avifile.h"
#include "support/tempdir.h"

using namespace kaavifixture;

namespace
{
// Wraps the bytes in an in-memory stream whose ownership passes to the reader, so a test can open
// a made-up file without touching the disk.
bool OpenBytes(KaCAviReader &Reader, const std::string &Bytes)
{
    return Reader.Open(std::unique_ptr<std::istream>(new std::istringstream(Bytes)));
}

// Three frames of 3 x 2 pixels: an odd width, so every row is padded.
std::vector<Picture> ThreeFrames()
{
    return {Pattern(3, 2, 0), Pattern(3, 2, 5), Pattern(3, 2, 9)};
}

// Fields not set here keep the initial values AviContent itself gives them; the cases below depend
// on those values, such as Length staying below 0 when it is not set.
AviContent Clip(int Bits, bool TopDown)
{
    AviContent s;
    s.Bits = Bits;
    s.TopDown = TopDown;
    s.Frames = ThreeFrames();
    return s;
}

// Takes the content by value, so Change edits a copy and the clip passed in is unchanged; this
// lets one table row adjust a base clip inline.
AviContent With(AviContent s, const std::function<void(AviContent &)> &Change)
{
    Change(s);
    return s;
}
}

TEST(KaCAviReaderTest, EveryLayoutDecodesToTheFramesPixels)
{
    struct Case
    {
        const char *Label;
        AviContent File;
    };
    // Every case keeps the same three 3 x 2 frames and changes only how the file lays them out:
    // depth, row order, extra chunks, LIST rec grouping, whether idx1 is present and how its
    // offsets count, audio, or the stream length.
    const Case Cases[] = {
        {"24 bits, bottom-up", Clip(24, false)},
        {"24 bits, top-down", Clip(24, true)},
        {"32 bits, bottom-up", Clip(32, false)},
        {"32 bits, top-down", Clip(32, true)},
        {"8 bits, bottom-up", Clip(8, false)},
        {"8 bits, top-down", Clip(8, true)},
        {"8 bits, colour count 0 for 256", With(Clip(8, false), [](AviContent &s) { s.PaletteCountZero = true; })},
        {"JUNK, odd chunks and a stream name", With(Clip(24, false), [](AviContent &s) { s.Extras = true; })},
        {"frames in LIST rec", With(Clip(24, false), [](AviContent &s) { s.RecordLists = true; })},
        {"LIST rec without idx1", With(Clip(32, true), [](AviContent &s) {
             s.RecordLists = true;
             s.Index = false;
         })},
        {"no idx1", With(Clip(24, false), [](AviContent &s) { s.Index = false; })},
        {"idx1 with file offsets", With(Clip(24, false), [](AviContent &s) { s.IndexAbsolute = true; })},
        {"audio stream first", With(Clip(24, false), [](AviContent &s) {
             s.Audio = true;
             s.Extras = true;
         })},
        {"audio, LIST rec, no idx1", With(Clip(8, true), [](AviContent &s) {
             s.Audio = true;
             s.RecordLists = true;
             s.Index = false;
         })},
        {"more frames than the stream's length", With(Clip(24, false), [](AviContent &s) { s.Length = 2; })},
    };
    for (const Case &c : Cases)
    {
        KaCAviReader Reader;
        ASSERT_TRUE(OpenBytes(Reader, MakeAvi(c.File))) << c.Label << ": " << Reader.GetError();
        // A Length below 0 means the case did not set one, so all three frames are expected. With
        // Length 2, GetLength reports 2 even though the file holds three frame chunks, so the
        // stream header's length wins over the chunk count.
        const int Frames = c.File.Length < 0 ? 3 : static_cast<int>(c.File.Length);
        EXPECT_EQ(Reader.GetLength(), Frames) << c.Label;
        EXPECT_EQ(Reader.GetWidth(), 3) << c.Label;
        EXPECT_EQ(Reader.GetHeight(), 2) << c.Label;
        EXPECT_EQ(Reader.GetBitCount(), c.File.Bits) << c.Label;
        for (int i = 0; i < Frames; ++i)
        {
            ASSERT_TRUE(Reader.DecodeFrame(i)) << c.Label << " frame " << i;
            // The expected buffer is the bottom-up BGR form of the source frame whatever the
            // file's depth and row order, so the reader turns top-down rows and 8 bit palette
            // indices into this one layout.
            EXPECT_EQ(Reader.GetPixels(), BottomUpBgr(c.File.Frames[i])) << c.Label << " frame " << i;
        }
    }
}

TEST(KaCAviReaderTest, ReadsAFileFromDisk)
{
    TempDir Folder;
    Folder.Write("clip.avi", MakeAvi(Clip(24, false)));
    KaCAviReader Reader;
    ASSERT_TRUE(Reader.Open((Folder.GetPath() / "clip.avi").string())) << Reader.GetError();
    ASSERT_TRUE(Reader.DecodeFrame(2));
    EXPECT_EQ(Reader.GetPixels(), BottomUpBgr(Pattern(3, 2, 9)));

    // The same reader opens a missing file after a good one; the failure must clear the earlier
    // clip, which the length of 0 and the failed decode show.
    EXPECT_FALSE(Reader.Open((Folder.GetPath() / "absent.avi").string()));
    EXPECT_NE(Reader.GetError().find("cannot open"), std::string::npos) << Reader.GetError();
    EXPECT_EQ(Reader.GetLength(), 0);
    EXPECT_FALSE(Reader.DecodeFrame(0));
}

// A frame that cannot be shown leaves the last decoded picture in place.
TEST(KaCAviReaderTest, AFrameThatCannotBeDecodedKeepsThePreviousPicture)
{
    // Frame 1 is listed in EmptyFrames, so its chunk cannot give a picture, while frames 0 and 2
    // stay whole.
    AviContent s = Clip(24, false);
    s.EmptyFrames = {1};
    KaCAviReader Reader;
    ASSERT_TRUE(OpenBytes(Reader, MakeAvi(s))) << Reader.GetError();
    // Before any decode the buffer is already black at 3 x 2 pixels x 3 bytes = 18 bytes, with no
    // row padding.
    EXPECT_EQ(Reader.GetPixels(), std::vector<uint8_t>(3 * 2 * 3, 0)) << "black before the first frame";
    ASSERT_TRUE(Reader.DecodeFrame(0));
    const std::vector<uint8_t> First = BottomUpBgr(s.Frames[0]);
    // Index 1 is the empty frame, 3 and 100 lie past the three frames and -1 lies before them;
    // each must fail and leave frame 0's pixels in place.
    for (const int Index : {1, 3, 100, -1})
    {
        EXPECT_FALSE(Reader.DecodeFrame(Index)) << Index;
        EXPECT_EQ(Reader.GetPixels(), First) << Index;
    }
    // A failed decode does not stop later frames from decoding.
    EXPECT_TRUE(Reader.DecodeFrame(2));
}

// A frame chunk shorter than a picture, reached through a consistent index.
TEST(KaCAviReaderTest, AFrameChunkTooShortForAPictureDoesNotDecode)
{
    AviContent s = Clip(24, false);
    std::string File = MakeAvi(s);
    const AviLayout At = Locate(File);
    // Frame 0 says it holds 4 bytes; its index entry says the same.
    const size_t FirstFrame = File.find("00db", At.Movi);
    PatchLe32(File, FirstFrame + 4, 4);
    // An idx1 entry is 16 bytes: id, flags, offset, then size at +12, so the index and the chunk
    // now agree on 4 bytes.
    PatchLe32(File, At.IndexEntry(0) + 12, 4);
    // The rest of its bytes now read as chunks of their own: the scan must not be used.
    KaCAviReader Reader;
    // Open must still succeed, since the index is consistent. A scan of movi would treat the
    // leftover pixel bytes as chunks, so success also shows the index is used.
    ASSERT_TRUE(OpenBytes(Reader, File)) << Reader.GetError();
    // A 3 x 2 picture at 24 bits needs rows of 9 bytes padded to 12, 24 bytes in all, far more
    // than the 4 the chunk now declares.
    EXPECT_FALSE(Reader.DecodeFrame(0));
    EXPECT_TRUE(Reader.DecodeFrame(1));
    EXPECT_EQ(Reader.GetPixels(), BottomUpBgr(s.Frames[1]));
}

// Each expected time equals Sample x Scale x 1000 / Rate, rounded down once. For 1001/30000 and
// sample 3 that is 3003000 / 30000 = 100.1, giving 100, while rounding each frame to 33 ms would
// give 99. For 1/2000 it is 1.5, giving 1. For scale 0xFFFFFFFF the product far exceeds an int,
// and the result must stop at 2147483647.
TEST(KaCAviReaderTest, SampleToTimeFollowsScaleAndRate)
{
    struct Case
    {
        uint32_t Scale, Rate;
        int Sample, Milliseconds;
    };
    const Case Cases[] = {
        {1, 25, 3, 120},       // 40 ms a frame
        {1001, 30000, 3, 100}, // 33.4 ms a frame, rounded down at the end only
        {1, 2000, 3, 1},       // frames of half a millisecond
        {1, 25, 0, 0},
        {0xFFFFFFFF, 1, 3, 2147483647}, // clamped, not wrapped
    };
    for (const Case &c : Cases)
    {
        AviContent s = Clip(24, false);
        s.Scale = c.Scale;
        s.Rate = c.Rate;
        KaCAviReader Reader;
        ASSERT_TRUE(OpenBytes(Reader, MakeAvi(s))) << Reader.GetError();
        EXPECT_EQ(Reader.SampleToTime(c.Sample), c.Milliseconds) << c.Scale << "/" << c.Rate;
    }
}

TEST(KaCAviReaderTest, FilesThatAreCutShortOrLieFailToOpen)
{
    // The 8 bit file carries a palette, so its offsets differ from the 24 bit file's and need a
    // Locate of their own.
    const std::string Good = MakeAvi(Clip(24, false));
    const std::string Palettized = MakeAvi(Clip(8, false));
    const AviLayout At = Locate(Good);
    const AviLayout At8 = Locate(Palettized);
    // Three more variants: no idx1, so movi must be scanned; frames in LIST rec without idx1; and
    // an audio stream beside the video.
    const std::string Scanned = MakeAvi(With(Clip(24, false), [](AviContent &s) { s.Index = false; }));
    const std::string Records = MakeAvi(With(Clip(24, false), [](AviContent &s) {
        s.Index = false;
        s.RecordLists = true;
    }));
    const std::string Audio = MakeAvi(With(Clip(24, false), [](AviContent &s) { s.Audio = true; }));

    struct Case
    {
        const char *Label;
        std::function<std::string()> Make;
        const char *Error;
    };
    // These helpers take the file by value and return the changed copy, so Good and the other base
    // files stay unchanged for later cases.
    const auto Patch32 = [](std::string File, size_t Offset, uint32_t Value) {
        PatchLe32(File, Offset, Value);
        return File;
    };
    const auto Patch16 = [](std::string File, size_t Offset, uint16_t Value) {
        PatchLe16(File, Offset, Value);
        return File;
    };
    // Overwrites Text.size() bytes at Offset, so the file keeps its length and only an id changes.
    const auto Replace = [](std::string File, size_t Offset, const std::string &Text) {
        return File.replace(Offset, Text.size(), Text);
    };
    // idx1 made 4 bytes shorter, with the file and the RIFF size following it.
    const auto ShortIndex = [&]() {
        // The file's last 4 bytes belong to idx1 here. Shrinking both idx1's size and the RIFF
        // size by 4 keeps every size consistent with the file, so the only fault left is an index
        // that is no longer a whole number of 16 byte entries.
        std::string File = Good.substr(0, Good.size() - 4);
        PatchLe32(File, At.Index + 4, ReadLe32(Good, At.Index + 4) - 4);
        PatchLe32(File, 4, ReadLe32(Good, 4) - 4);
        return File;
    };
    // Offsets: RIFF's size lies at 4 and its form type at 8, hdrl's LIST size at 16, and avih's
    // size at 28. 0x7FFFFFFF appears in the text as 2147483647, and 16000 x 16000 x 3 bytes a
    // frame is 768 million, more than the file holds.
    const Case Cases[] = {
        {"empty file", [] { return std::string(); }, "too short"},
        {"eleven bytes", [&] { return Good.substr(0, 11); }, "too short"},
        {"not RIFF", [&] { return Replace(Good, 0, "RIFX"); }, "not a RIFF AVI"},
        {"a WAVE file", [&] { return Replace(Good, 8, "WAVE"); }, "not a RIFF AVI"},
        {"cut short", [&] { return Good.substr(0, Good.size() - 20); }, "runs past the end of the file"},
        {"cut inside the headers", [&] { return Good.substr(0, 100); }, "runs past the end of the file"},
        {"RIFF size too large", [&] { return Patch32(Good, 4, 0xFFFFFFF0); }, "runs past the end of the file"},
        {"hdrl larger than the file", [&] { return Patch32(Good, 16, 0x7FFFFFFF); }, "holds 2147483647 bytes"},
        {"LIST too short for its type", [&] { return Patch32(Good, 16, 2); }, "too short for its type"},
        {"strh larger than its stream list", [&] { return Patch32(Good, At.StreamHeader - 4, 5000); },
         "runs past the end of its stream list"},
        {"avih larger than the header list", [&] { return Patch32(Good, 28, 5000); },
         "runs past the end of the header list"},
        {"no video stream", [&] { return Replace(Good, At.StreamHeader, "txts"); }, "no video stream"},
        {"video stream without a format", [&] { return Replace(Good, At.Format - 8, "strg"); }, "no format"},
        {"no movi list", [&] { return Replace(Good, At.Movi + 8, "mova"); }, "no movi list"},
        {"stream longer than its frames", [&] { return Patch32(Good, At.Length(), 4); },
         "stream length 4 but the file holds 3 frames"},
        {"huge stream length", [&] { return Patch32(Good, At.Length(), 0xFFFFFFFF); }, "stream length"},
        {"stream of no frames", [&] { return Patch32(Good, At.Length(), 0); }, "no frames"},
        {"rate 0", [&] { return Patch32(Good, At.Rate(), 0); }, "rate is 0"},
        {"bitmap header larger than strf", [&] { return Patch32(Good, At.BitmapSize(), 1000); },
         "bitmap header size 1000"},
        {"bitmap header smaller than 40", [&] { return Patch32(Good, At.BitmapSize(), 12); }, "bitmap header size 12"},
        {"width 0", [&] { return Patch32(Good, At.Width(), 0); }, "frame size 0 x 2"},
        {"negative width", [&] { return Patch32(Good, At.Width(), static_cast<uint32_t>(-3)); }, "frame size"},
        {"height 0", [&] { return Patch32(Good, At.Height(), 0); }, "frame size 3 x 0"},
        {"height of -2^31", [&] { return Patch32(Good, At.Height(), 0x80000000u); }, "frame size"},
        {"width 100000", [&] { return Patch32(Good, At.Width(), 100000); }, "frame size"},
        {"frames larger than the file", [&] { return Patch32(Patch32(Good, At.Width(), 16000), At.Height(), 16000); },
         "more than the file holds"},
        {"16 bits a pixel", [&] { return Patch16(Good, At.BitCount(), 16); }, "16 bits a pixel"},
        {"compressed frames", [&] { return Replace(Good, At.Compression(), "MJPG"); }, "compression 'MJPG'"},
        {"palette of 300 colours", [&] { return Patch32(Palettized, At8.ColoursUsed(), 300); }, "palette of 300"},
        {"palette past its strf", [&] { return Patch32(Palettized, At8.ColoursUsed(), 200); }, "palette of 200"},
        {"8 bits without a palette", [&] { return Patch16(Good, At.BitCount(), 8); }, "palette of 256"},
        {"idx1 not whole entries", ShortIndex, "not a whole number of entries"},
        {"idx1 larger than the file", [&] { return Patch32(Good, At.Index + 4, 1000); }, "holds 1000 bytes"},
        {"idx1 offset outside movi", [&] { return Patch32(Good, At.IndexEntry(0) + 8, 0x10000000); },
         "idx1 entry 0"},
        {"idx1 offset before movi", [&] { return Patch32(Good, At.IndexEntry(1) + 8, 0); }, "idx1 entry 1"},
        {"idx1 offset into a frame's pixels", [&] { return Patch32(Good, At.IndexEntry(2) + 8, ReadLe32(Good, At.IndexEntry(2) + 8) + 2); },
         "idx1 entry 2"},
        {"idx1 size unlike its chunk", [&] { return Patch32(Good, At.IndexEntry(1) + 12, 200); }, "idx1 entry 1"},
        {"idx1 entry on the audio chunk", [&] {
             // Entry 1's offset is replaced by the audio chunk's, so frame 0's entry points at a
             // chunk of the wrong stream and the error names entry 1.
             const AviLayout A = Locate(Audio);
             // Entry 1 is frame 0; entry 0 is the audio chunk ahead of it.
             return Patch32(Audio, A.IndexEntry(1) + 8, ReadLe32(Audio, A.IndexEntry(0) + 8));
         },
         "idx1 entry 1"},
        {"frame chunk past movi (no idx1)", [&] {
             // Without idx1 the scan meets the first frame chunk, whose size of 0x1000 (4096) now
             // runs past the end of movi.
             return Patch32(Scanned, Scanned.find("00db", Locate(Scanned).Movi) + 4, 0x1000);
         },
         "holds 4096 bytes but its list ends"},
        {"movi larger than the file", [&] { return Patch32(Scanned, Locate(Scanned).Movi + 4, 0x100000); },
         "holds 1048576 bytes"},
        {"frame chunk past its LIST rec", [&] {
             // Here the first frame chunk sits inside a LIST rec, and a size of 500 runs past that
             // record.
             return Patch32(Records, Records.find("00db", Locate(Records).Movi) + 4, 500);
         },
         "holds 500 bytes"},
    };
    // Every failure must also leave no partial state: the length is 0 and frame 0 cannot be
    // decoded.
    for (const Case &c : Cases)
    {
        KaCAviReader Reader;
        const std::string File = c.Make();
        EXPECT_FALSE(OpenBytes(Reader, File)) << c.Label;
        EXPECT_NE(Reader.GetError().find(c.Error), std::string::npos) << c.Label << ": " << Reader.GetError();
        EXPECT_EQ(Reader.GetLength(), 0) << c.Label;
        EXPECT_FALSE(Reader.DecodeFrame(0)) << c.Label;
    }
}

// A failed open forgets the file opened before.
TEST(KaCAviReaderTest, AFailedOpenLeavesNothingOfTheFileBefore)
{
    KaCAviReader Reader;
    ASSERT_TRUE(OpenBytes(Reader, MakeAvi(Clip(24, false))));
    // Four bytes cannot hold a RIFF header, so this open fails after a good one.
    EXPECT_FALSE(OpenBytes(Reader, "RIFF"));
    EXPECT_EQ(Reader.GetLength(), 0);
    EXPECT_EQ(Reader.GetWidth(), 0);
    EXPECT_FALSE(Reader.DecodeFrame(0));
    // Unlike a fresh reader, which shows a black buffer, a failed open leaves the pixel buffer
    // empty.
    EXPECT_TRUE(Reader.GetPixels().empty());
}
