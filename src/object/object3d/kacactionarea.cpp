#include "object/object3d/kacactionarea.h"

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerload.h"
#include "object/kaccontentfile.h"
#include "object/object3d/gizmo/kacgizmocollision.h"

using namespace Kalvadan;

namespace
{
// A message key read afresh: reading into a message appends its parameters to those it
// held, so a reread into the old value would double them. A key the file lacks keeps Old.
KaCMessage ReadMessageOr(KaCFileIn &File, const std::string &Key, const KaCMessage &Old)
{
    KaCMessage Read;
    return File.ReadMessage(Key, &Read) ? Read : Old;
}
}

KaCActionArea::KaCActionArea()
KA_GUARD_BEGIN
    Inside = false;
    SetName("KaCActionArea");
    SetType(KAOBJECT_3D_ACTION_AREA);
    SetId(-1);
KA_GUARD_END("KaCActionArea::KaCActionArea(void)")

bool KaCActionArea::LoadFile(std::string FileName)
{
    KaCFileIn File(FindContentFile(GetType(), FileName, ".AcAr"));
    KaCLoadChain Loaded;
    if (!KaCManagerLoad::AdmitFile(File.FileName, &Loaded))
        return false;
    ReadKeys(File);
    this->FileName = File.FileName;
    Chain = Loaded;
    return true;
}

bool KaCActionArea::Reload()
{
    KaCFileIn File;
    File.Open(FileName);
    ReadKeys(File);
    return true;
}

// Every key is read before any field changes, so a line that fails to read leaves the
// area as it was.
void KaCActionArea::ReadKeys(KaCFileIn &File)
{
    std::string Name = GetName();
    int Kind = GetType();
    KaCVec3D Place = Position != nullptr ? *Position : KaCVec3D();
    float Size = Zone.GetRadius();
    File.ReadString("Object name", &Name);
    File.ReadInt("Object type", &Kind);
    File.ReadVec3D("Position", &Place);
    File.ReadFloat("Size", &Size);
    const KaCMessage Enter = ReadMessageOr(File, "Enter Area Message", EnterMessage);
    const KaCMessage In = ReadMessageOr(File, "Inside Area Message", InsideMessage);
    const KaCMessage Leave = ReadMessageOr(File, "Leave Area Message", LeaveMessage);
    SetName(Name);
    SetType(static_cast<KaObject>(Kind));
    SetPosition(Place);
    Zone.SetPosition(Place);
    Zone.SetRadius(Size);
    EnterMessage = Enter;
    InsideMessage = In;
    LeaveMessage = Leave;
}

void KaCActionArea::Send(const KaCMessage &Message) const
{
    if (Message.GetId() != NO_MESSAGE)
        SharedData->FluxMessage.Push(Message, Chain);
}

void KaCActionArea::Draw()
{
    KA_GUARD_BEGIN
    CameraPoint.AttachPosition(SharedData->CameraPosition);
    const bool In = TestCollisionPointSphere(&CameraPoint, &Zone);
    if (In)
    {
        if (!Inside)
            Send(EnterMessage);
        Inside = true;
        Send(InsideMessage);
    }
    else if (Inside)
    {
        Send(LeaveMessage);
        Inside = false;
    }
    KA_GUARD_END("void KaCActionArea::Draw(void)")
}
