/*
 * Gives the base manager its shared behaviour. Kernel messages reach AnswerKernelMessage through
 * InputMessage only for GROUP_KERNEL members, and the ShutDown and INIT lines start with the name
 * given at construction.
 */
#include "manager/kacmanager.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "common/kacmessage.h"
#include "common/kacmessagevocabulary.h"
#include "common/kacshareddata.h"

KaCManager::~KaCManager()
{
    // Null unless CreateInstance made this object; calling it frees the class for a later
    // instance.
    if (ForgetInstance != nullptr)
        ForgetInstance();
}

void KaCManager::InputMessage(KaCMessage *MessagePtr)
{
    if (HasGroup(GROUP_KERNEL))
        AnswerKernelMessage(MessagePtr->GetId());
}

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

bool KaCManager::AnswerKernelMessage(int Id)
{
    if (Id == KERNEL_QUIT)
        ShutDown();
    else if (Id == KERNEL_RESET)
        KernelReset();
    else if (Id == KERNEL_RELOAD)
        KernelReload();
    else
        return false;
    // True tells an overriding InputMessage that the id is handled.
    return true;
}

void KaCManager::ShutDown()
{
    SharedData->Log << LineName << "::ShutDown" << std::endl;
}

void KaCManager::WriteInitLine(KaInitLine Streams)
{
    const std::string Line = std::string(LineName) + "::INIT SUCESS";
    // The console always gets the line, the log only with LogAndConsole; Endl ends the console
    // line.
    if (Streams == KaInitLine::LogAndConsole)
        SharedData->Log << Line << std::endl;
    SharedData->FluxConsol << Line;
    SharedData->FluxConsol.Endl();
}
