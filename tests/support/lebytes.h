// Little-endian fields written into, patched in and read from the bytes of a file being
// built: the one byte order of every binary format the file builders make.
#ifndef TESTS_SUPPORT_LEBYTES_H
#define TESTS_SUPPORT_LEBYTES_H

#include <cstdint>
#include <cstring>
#include <string>

namespace kabytes
{
inline void PutLe16(std::string &Out, uint16_t Value)
{
    Out += static_cast<char>(Value & 0xFF);
    Out += static_cast<char>(Value >> 8);
}

inline void PutLe32(std::string &Out, uint32_t Value)
{
    for (int shift = 0; shift < 32; shift += 8)
        Out += static_cast<char>((Value >> shift) & 0xFF);
}

inline void PutF32(std::string &Out, float Value)
{
    uint32_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    PutLe32(Out, bits);
}

// Overwrite the field at Offset, for a file that lies about a size or a count.
inline void PatchLe16(std::string &Bytes, size_t Offset, uint16_t Value)
{
    std::string field;
    PutLe16(field, Value);
    Bytes.replace(Offset, 2, field);
}

inline void PatchLe32(std::string &Bytes, size_t Offset, uint32_t Value)
{
    std::string field;
    PutLe32(field, Value);
    Bytes.replace(Offset, 4, field);
}

inline uint32_t ReadLe32(const std::string &Bytes, size_t Offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(Bytes[Offset + i]);
    return value;
}
} // namespace kabytes

#endif
