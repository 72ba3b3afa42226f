// The engine's AVI reader: finds the first video stream of a RIFF AVI file, checks its
// headers and its frame list (from idx1, or from the movi list, LIST rec included)
// against what the file holds, and decodes uncompressed DIB frames of 8 (palette),
// 24 and 32 bits, bottom-up or top-down, into BGR pixels with the bottom row first.
#ifndef KACAVIREADER_H
#define KACAVIREADER_H

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class KaCAviReader
{
public:
    // Reads the headers and the frame list; false, with GetError(), for a file that is
    // not an AVI this reader decodes, is cut short or whose sizes, counts or offsets lie.
    bool Open(const std::string &Path);
    bool Open(std::unique_ptr<std::istream> Stream);

    const std::string &GetError() const { return Error; }
    int GetWidth() const { return Width; }
    // Positive for either row order.
    int GetHeight() const { return Height; }
    int GetBitCount() const { return BitCount; }
    // The stream's length in frames.
    int GetLength() const { return Length; }
    // The time at which a frame starts, in milliseconds: Sample * scale * 1000 / rate.
    int SampleToTime(int Sample) const;

    // Decodes one frame into GetPixels(); false, leaving the pixels as they were, for an
    // index outside the stream, a frame chunk too short for a picture (an empty chunk
    // repeats the previous frame) or a read that fails.
    bool DecodeFrame(int Index);
    // Width x height x 3 bytes (blue, green, red), bottom row first, tightly packed.
    const std::vector<uint8_t> &GetPixels() const { return Pixels; }

private:
    struct KaCFrameChunk
    {
        uint64_t Position;
        uint32_t Size;
    };

    bool Fail(const std::string &Text);
    bool ReadAt(uint64_t Position, uint8_t *Destination, size_t Count);
    bool ReadChunkHeader(uint64_t Position, uint64_t End, uint32_t &Id, uint32_t &Size);
    bool ReadTopLevel(uint64_t RiffEnd);
    bool ReadHeaderList(uint64_t Position, uint32_t Size);
    bool ReadStreamList(const uint8_t *Data, uint32_t Size, int StreamNumber);
    bool ReadStreamHeader(const uint8_t *Data, uint32_t Size);
    bool ReadStreamFormat(const uint8_t *Data, uint32_t Size);
    bool CheckStream();
    bool IsFrameChunk(uint32_t Id) const;
    bool ReadIndex();
    bool FindIndexBase(uint32_t Offset, uint32_t Id, uint32_t Size, uint64_t &Base);
    bool IndexEntryFits(uint64_t Position, uint32_t Id, uint32_t Size);
    bool ScanMovi(uint64_t Begin, uint64_t End, int Depth);
    void DecodeRows(const uint8_t *Source);

    std::unique_ptr<std::istream> In;
    uint64_t FileSize = 0;
    std::string Error;

    bool HaveVideo = false;
    int StreamNumber = -1;
    uint32_t Scale = 0;
    uint32_t Rate = 0;
    uint32_t StreamLength = 0;
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    int BitCount = 0;
    uint8_t Palette[256][4] = {};
    uint32_t RowBytes = 0;
    uint64_t FrameBytes = 0;

    uint64_t MoviBegin = 0;
    uint64_t MoviEnd = 0;
    uint64_t IndexPosition = 0;
    uint32_t IndexSize = 0;
    bool HaveIndex = false;

    int Length = 0;
    std::vector<KaCFrameChunk> Frames;
    std::vector<uint8_t> Chunk;
    std::vector<uint8_t> Pixels;
};

#endif
