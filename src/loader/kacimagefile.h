// What the image decoders share: the whole-file read and size arithmetic that cannot
// overflow, so that every size taken from a file is checked before it is used.
#ifndef KACIMAGEFILE_H
#define KACIMAGEFILE_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/kacnofillallocator.h"

// Reads the whole file into Bytes; false (Bytes empty) when it cannot be read.
bool KaReadImageFile(const std::string &FileName, KaByteBuffer &Bytes);

// A * B <= Limit, computed without overflow.
inline bool KaProductFits(uint64_t A, uint64_t B, uint64_t Limit)
{
    return A == 0 || B <= Limit / A;
}

// Bytes from Offset to the end of a buffer of Size bytes (0 past the end).
inline uint64_t KaBytesFrom(uint64_t Offset, uint64_t Size)
{
    return Offset < Size ? Size - Offset : 0;
}

#endif
