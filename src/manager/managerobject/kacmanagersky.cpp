/*
 * Builds skies whose kind is chosen from the file extension, registers them, and draws only the
 * current one. CreateSky lowers the extension and walks the SkyKinds table, whose makers construct
 * the matching sky class from the file name. Load registers what CreateSky builds, and
 * LoadAndSetCurrent then makes that id current. Draw leaves early while no sky is current.
 */
#include "manager/managerobject/kacmanagersky.h"

#include <algorithm>
#include <cctype>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "object/object3d/kacskybox.h"
#include "object/object3d/kacskydome.h"
#include "object/object3d/kacskyplane.h"

using namespace Kalvadan;

namespace
{
// Each maker builds a sky straight from its file name, so reading happens in the sky's
// constructor.
typedef KaCSky *(*KaSkyMaker)(const std::string &FileName);

template <class Sky>
KaCSky *MakeSky(const std::string &FileName)
{
    return new Sky(FileName);
}

// Extensions in lower case, with the kind each one builds.
struct KaCSkyKind
{
    const char *Extension;
    KaSkyMaker Make;
};

// Entries are compared in this order, and the first match builds the sky.
const KaCSkyKind SkyKinds[] = {
    {"skyd", MakeSky<KaCSkyDome>},
    {"skyb", MakeSky<KaCSkyBox>},
    {"skyp", MakeSky<KaCSkyPlane>},
};

std::string LowerCase(std::string Text)
{
    // tolower gets the byte as unsigned char, because a negative char value is outside the range
    // it accepts.
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Text;
}
}

KaCManagerSky *KaCManagerSky::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerSky>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerSky* KaCManagerSky::CreateSingleton(void)")
}

KaCManagerSky::KaCManagerSky()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerSky"))
KA_GUARD_END("KaCManagerSky::KaCManagerSky(void)")

void KaCManagerSky::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCSky *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_SKY);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerSky::Init(void)")
}

void KaCManagerSky::Reset()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCSky *>::Reset();
    KA_GUARD_END("void KaCManagerSky::Reset(void)")
}

void KaCManagerSky::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerSky::Reload(void)")
}

void KaCManagerSky::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    AnswerKernelMessage(MessagePtr->GetId());
    KA_GUARD_END("void KaCManagerSky::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerSky::Draw()
{
    KA_GUARD_BEGIN
    if (CurrentId == -1)
        return;
    KaCSky *Current = GetCurrentObject();
    if (Current != nullptr)
        Current->Draw();
    KA_GUARD_END("void KaCManagerSky::Draw(void)")
}

std::unique_ptr<KaCSky> KaCManagerSky::CreateSky(const std::string &FileName)
{
    // A file whose extension reads "SKYB" is lowered to "skyb" and matches the second entry,
    // building a KaCSkyBox.
    const std::string Extension = LowerCase(GetFileExtension(FileName));
    for (const KaCSkyKind &Kind : SkyKinds)
        if (Extension == Kind.Extension)
            return std::unique_ptr<KaCSky>(Kind.Make(FileName));
    return nullptr;
}

KaId KaCManagerSky::Load(std::string FileName)
{
    std::unique_ptr<KaCSky> Sky = CreateSky(FileName);
    // An unmatched extension builds nothing, registers nothing and gives -1.
    if (!Sky)
        return -1;
    return AddOwned(std::move(Sky));
}

KaId KaCManagerSky::LoadAndSetCurrent(std::string FileName)
{
    const KaId Id = Load(FileName);
    // The id goes to SetCurrentObject as it is, including -1.
    SetCurrentObject(Id);
    return Id;
}
