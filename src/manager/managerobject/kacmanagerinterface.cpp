/*
 * Holds the interface overlays read by Load and draws the current one when enabled. InputMessage
 * lets the kernel handler answer first, then runs this manager's own commands, and afterwards,
 * whatever the id, may pass a mouse message to the current interface's zones. The InterfaceEnabled
 * flag gates both that zone check and Draw. DrawCurrent brackets the interface's own drawing with
 * the 2D view and the matrix push, and undoes both on the way out whether drawing succeeded or
 * threw.
 */
#include "manager/managerobject/kacmanagerinterface.h"

#include <GL/gl.h>

#include <memory>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"

using namespace Kalvadan;

KaCManagerInterface *KaCManagerInterface::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerInterface>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerInterface* KaCManagerInterface::CreateSingleton(void)")
}

KaCManagerInterface::KaCManagerInterface()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerInterface"))
KA_GUARD_END("KaCManagerInterface::KaCManagerInterface(void)")

void KaCManagerInterface::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCInterface *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_INTERFACE);
    // Joining the mouse group is what brings mouse messages here for the zone check in
    // InputMessage.
    AddGroup(GROUP_MOUSE);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerInterface::Init(void)")
}

void KaCManagerInterface::Reset()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCInterface *>::Reset();
    KA_GUARD_END("void KaCManagerInterface::Reset(void)")
}

void KaCManagerInterface::Reload()
{
    // Reload keeps every loaded interface as it is; nothing is read again.
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerInterface::Reload(void)")
}

// Messages the zones pushed themselves are not offered to the zones again.
void KaCManagerInterface::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    const int Id = MessagePtr->GetId();
    if (!AnswerKernelMessage(Id))
        switch (Id)
        {
        case MANAGER_INTERFACE_RESET:
            Reset();
            break;
        case MANAGER_INTERFACE_RELOAD:
            Reload();
            break;
        case MANAGER_INTERFACE_LOAD:
            Load(MessagePtr->GetParameterNumberAsString(0));
            break;
        case MANAGER_INTERFACE_LIST:
            List();
            break;
        case MANAGER_INTERFACE_ENABLE_INTERFACE:
            InterfaceEnabled = true;
            break;
        case MANAGER_INTERFACE_DISABLE_INTERFACE:
            InterfaceEnabled = false;
            break;
        case MANAGER_INTERFACE_TOGGLE_INTERFACE:
            InterfaceEnabled = !InterfaceEnabled;
            break;
        default:
            break;
        }
    KaCInterface *Current = GetCurrentObject();
    // This runs even after a kernel or command message, and the group lookup filters out every id
    // but mouse ones; with no message table, no zone is ever checked.
    if (Current != nullptr && InterfaceEnabled && MessageTable != nullptr && MessageTable->GetGroup(Id) == GROUP_MOUSE &&
        MessagePtr->GetOrigin() != MESSAGE_ORIGIN_INTERFACE)
        Current->CheckZones(Id);
    KA_GUARD_END("void KaCManagerInterface::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerInterface::List(void)
{
    ListObjects("Interface name:");
    ListCurrentObject("Current Interface :");
}

void KaCManagerInterface::Draw()
{
    KA_GUARD_BEGIN
    KaCInterface *Current = GetCurrentObject();
    if (Current == nullptr || !InterfaceEnabled)
        return;
    DrawCurrent(*Current);
    KA_GUARD_END("void KaCManagerInterface::Draw(void)")
}

void KaCManagerInterface::DrawCurrent(KaCInterface &Interface)
{
    glPushMatrix();
    Enter2DModeRange(SharedData->RenderInfo.GetScreenWidth(), SharedData->RenderInfo.GetScreenHeight(), 0);
    try
    {
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        Interface.Draw();
    }
    catch (...)
    {
        // Undoes the same steps as the normal exit below, in the same order, so the matrix stack
        // stays balanced before the failure is replaced by KaCExpDraw.
        glEnable(GL_DEPTH_TEST);
        Leave2DMode();
        glPopMatrix();
        throw KaCExpDraw("KaCManagerInterface::Draw");
    }
    glEnable(GL_DEPTH_TEST);
    Leave2DMode();
    glPopMatrix();
}

KaId KaCManagerInterface::Load(std::string FileName)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCInterface> Interface(new KaCInterface());
    // On a false answer the unique pointer frees the interface, so nothing is registered.
    if (!Interface->LoadFile(FileName))
        return -1;
    return AddOwned(std::move(Interface));
    KA_GUARD_END("Kalvadan::KaId KaCManagerInterface::Load(std::string FileName)")
}

KaId KaCManagerInterface::LoadAndSetCurrent(std::string FileName)
{
    KA_GUARD_BEGIN
    const KaId Id = Load(FileName);
    // The id is handed on unchanged, -1 included.
    SetCurrentObject(Id);
    return Id;
    KA_GUARD_END("Kalvadan::KaId KaCManagerInterface::LoadAndSetCurrent(std::string FileName)")
}
