// The one whole-file read: every reader that takes a file in one piece (models, images,
// program sources, tag lookups) starts from it, so a missing file and an unreadable one
// (a folder) are told apart the same way everywhere.
#ifndef KACFILEREAD_H
#define KACFILEREAD_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/kacnofillallocator.h"

enum KaFileRead
{
    FILE_READ,
    FILE_NOT_OPENED,
    FILE_READ_ERROR
};

// Reads the whole file into Bytes (left empty unless the read succeeds), with no spare
// capacity, so that the sanitizer build catches any read past the file. The buffer is
// sized without being zeroed first: the read writes every byte it keeps.
KaFileRead ReadFileBytes(const std::string &FileName, KaByteBuffer &Bytes);
// The same read as text: every byte kept as it stands, carriage returns and zeros included.
KaFileRead ReadFileText(const std::string &FileName, std::string &Text);

#endif
