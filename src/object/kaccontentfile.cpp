/*
 * Resolves a content file name to a path, adding the default extension; a dot anywhere, even in
 * "dir.v2/tree", suppresses it.
 */
#include "object/kaccontentfile.h"

#include "manager/managerobject/kacmanagerobjectpath.h"

std::string FindContentFile(Kalvadan::KaObject Kind, std::string FileName, const char *DefaultExtension)
{
    if (FileName.find('.') == std::string::npos)
        FileName += DefaultExtension;
    return KaCManagerObjectPath::FindObjectFile(Kind, FileName);
}
