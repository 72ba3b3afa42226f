#include "object/kaccontentfile.h"

#include "common/kacexception.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerobjectpath.h"

std::string FindContentFile(Kalvadan::KaObject Kind, std::string FileName, const char *DefaultExtension)
{
    if (FileName.find('.') == std::string::npos)
        FileName += DefaultExtension;
    KaCManagerObjectPath *Paths = GET_MANAGER_OBJECTPATH;
    if (Paths == nullptr)
        throw KaCExpFileNotFound(FileName);
    return Paths->GetObjectFilePath(Kind, FileName);
}
