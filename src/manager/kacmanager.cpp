#include "manager/kacmanager.h"

#include <algorithm>
#include <ostream>

#include "common/kacmessagevocabulary.h"
#include "common/kacshareddata.h"

void KaCManager::RemoveGroup(int group)
{
    const auto found = std::find(Groups.begin(), Groups.end(), group);
    if (found != Groups.end())
        Groups.erase(found);
}

bool KaCManager::HasGroup(int group) const
{
    return std::find(Groups.begin(), Groups.end(), group) != Groups.end();
}

bool KaCManager::AnswerKernelMessage(int Id, const char *ShutDownLine)
{
    if (Id == KERNEL_QUIT)
        SharedData->Log << ShutDownLine << std::endl;
    else if (Id == KERNEL_RESET)
        Reset();
    else if (Id == KERNEL_RELOAD)
        Reload();
    else
        return false;
    return true;
}
