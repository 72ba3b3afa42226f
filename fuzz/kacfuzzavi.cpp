// Fuzz target for the AVI reader: each input is opened from memory and, when it opens,
// its first frames are decoded.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "loader/kacavireader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    std::unique_ptr<std::istream> Stream(
        new std::istringstream(std::string(reinterpret_cast<const char *>(Data), Size)));
    KaCAviReader Reader;
    if (!Reader.Open(std::move(Stream)))
        return 0;
    for (int Frame = 0; Frame < Reader.GetLength() && Frame < 16; ++Frame)
        Reader.DecodeFrame(Frame);
    Reader.SampleToTime(Reader.GetLength());
    return 0;
}
