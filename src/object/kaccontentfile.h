// Content files named with or without their extension.
#ifndef KACCONTENTFILE_H
#define KACCONTENTFILE_H

#include <string>

#include "common/kaobjecttype.h"

// KaCManagerObjectPath::FindObjectFile of FileName, DefaultExtension appended first when the
// name holds no dot anywhere.
std::string FindContentFile(Kalvadan::KaObject Kind, std::string FileName, const char *DefaultExtension);

#endif
