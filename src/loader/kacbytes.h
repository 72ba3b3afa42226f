// Fixed-width little-endian reads from a byte buffer, whatever the host's byte order
// and alignment. Callers check that the bytes exist before reading them.
#ifndef KACBYTES_H
#define KACBYTES_H

#include <cstdint>
#include <cstring>

inline uint16_t KaReadU16(const uint8_t *p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline int16_t KaReadI16(const uint8_t *p)
{
    return static_cast<int16_t>(KaReadU16(p));
}

inline uint32_t KaReadU32(const uint8_t *p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline int32_t KaReadI32(const uint8_t *p)
{
    return static_cast<int32_t>(KaReadU32(p));
}

inline float KaReadF32(const uint8_t *p)
{
    const uint32_t bits = KaReadU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

#endif
