// Where the content files of a kind are found: the object path manager's search paths.
#ifndef KACCONTENTFILE_H
#define KACCONTENTFILE_H

#include <string>

#include "common/kaobjecttype.h"

// The full path of FileName among the search paths of Kind, DefaultExtension appended
// first when the name holds no dot anywhere. KaCExpFileNotFound when no path holds it or
// no object path manager stands in its slot.
std::string FindContentFile(Kalvadan::KaObject Kind, std::string FileName, const char *DefaultExtension);

#endif
