#include "manager/kacmanager.h"

#include <algorithm>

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
