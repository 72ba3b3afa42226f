// The whole-file read every binary reader starts from.
#ifndef KACFILEBYTES_H
#define KACFILEBYTES_H

#include <cstdint>
#include <string>
#include <vector>

enum KaFileBytesRead
{
    FILE_BYTES_READ,
    FILE_BYTES_NOT_OPENED,
    FILE_BYTES_READ_ERROR
};

// Reads the whole file into Bytes (left empty unless the read succeeds), with no spare
// capacity, so that the sanitizer build catches any read past the file.
KaFileBytesRead ReadFileBytes(const std::string &FileName, std::vector<uint8_t> &Bytes);

#endif
