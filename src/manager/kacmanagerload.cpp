#include "manager/kacmanagerload.h"

#include <algorithm>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanageractionarea.h"
#include "manager/managerobject/kacmanageranimation.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "manager/managerobject/kacmanagerinterface.h"
#include "manager/managerobject/kacmanagerloadingscreen.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "manager/managerobject/kacmanagerparticleengine.h"
#include "manager/managerobject/kacmanagersky.h"
#include "manager/managerobject/kacmanagersprite.h"
#include "manager/managerobject/kacmanagertime.h"
#include "manager/managerobject/kacmanagervideo.h"

using namespace Kalvadan;

namespace
{
const char *const ObjectVersionFile = "../Config/ObjectVersion.cfg";
// Far beyond what a real data set nests, and far below what the stack holds.
const size_t MaxSetFileDepth = 64;

// Hands a file name to the manager in the route's slot and gives back its id.
typedef KaId (*KaLoadCall)(KaCManager *Receiver, const std::string &FileName);

// The kinds whose files go to another manager. A row without a call, or whose slot is
// empty, has no manager in this engine to take the file.
struct KaCLoadRoute
{
    KaObject Kind;
    KaManagerSlot Slot;
    KaLoadCall Call;
};

// The three sky kinds share one entry: the sky manager tells them apart by extension.
KaId LoadSky(KaCManager *Manager, const std::string &FileName)
{
    return static_cast<KaCManagerSky *>(Manager)->LoadAndSetCurrent(FileName);
}

// The animation manager gives no id back.
KaId LoadAnimation(KaCManager *Manager, const std::string &FileName)
{
    static_cast<KaCManagerAnimation *>(Manager)->Load(FileName);
    return -1;
}

const KaCLoadRoute LoadRoutes[] = {
    {KAOBJECT_TIMER, MANAGER_TIME,
     [](KaCManager *m, const std::string &f) { return static_cast<KaCManagerTime *>(m)->Load(f); }},
    {KAOBJECT_ANIMATION, MANAGER_ANIMATION, LoadAnimation},
    {KAOBJECT_RESSOURCE_MATERIAL, MANAGER_MATERIAL,
     [](KaCManager *m, const std::string &f) { return static_cast<KaCManagerMaterial *>(m)->Load(f); }},
    {KAOBJECT_2D_INTERFACE, MANAGER_INTERFACE,
     [](KaCManager *m, const std::string &f) { return static_cast<KaCManagerInterface *>(m)->LoadAndSetCurrent(f); }},
    {KAOBJECT_2D_LOADING_SCREEN, MANAGER_LOADING_SCREEN,
     [](KaCManager *m, const std::string &f) {
         return static_cast<KaCManagerLoadingScreen *>(m)->LoadAndSetCurrent(f);
     }},
    {KAOBJECT_2D_SPRITE, MANAGER_SPRITE,
     [](KaCManager *m, const std::string &f) { return static_cast<KaCManagerSprite *>(m)->Load(f); }},
    {KAOBJECT_2D_VIDEO, MANAGER_VIDEO,
     [](KaCManager *m, const std::string &f) { return static_cast<KaCManagerVideo *>(m)->LoadAndSetCurrent(f); }},
    {KAOBJECT_3D_ENTITY, MANAGER_ENTITY,
     [](KaCManager *m, const std::string &f) { return static_cast<KaCManagerEntity *>(m)->Load(f); }},
    {KAOBJECT_3D_PARTICLE_ENGINE, MANAGER_PARTICULEENGINE,
     [](KaCManager *m, const std::string &f) { return static_cast<KaCManagerPatricleEngine *>(m)->Load(f); }},
    {KAOBJECT_3D_SKY_BOX, MANAGER_SKY, LoadSky},
    {KAOBJECT_3D_SKY_PLANE, MANAGER_SKY, LoadSky},
    {KAOBJECT_3D_SKY_DOME, MANAGER_SKY, LoadSky},
    {KAOBJECT_3D_ACTION_AREA, MANAGER_ACTION_AREA,
     [](KaCManager *m, const std::string &f) { return static_cast<KaCManagerActionArea *>(m)->Load(f); }},
};

const KaCLoadRoute *FindRoute(KaObject Kind)
{
    for (const KaCLoadRoute &Route : LoadRoutes)
        if (Route.Kind == Kind)
            return &Route;
    return nullptr;
}

// The kinds of the version file, each range in ascending order; 1000 and 1001 are not read.
struct KaCKindRange
{
    int First;
    int Last;
};

const KaCKindRange VersionKinds[] = {{0, 5}, {100, 107}, {200, 214}, {300, 339}};

KaCManagerObjectPath *ObjectPathManager()
{
    return GET_MANAGER_OBJECTPATH;
}

void RefuseSetFile(const std::string &Text)
{
    SharedData->Log << Text << std::endl;
    throw KaCExpFileReadError(Text);
}

// Keeps a set file on the list of those being read for as long as it is read, so that a
// file naming itself, directly or through others, is refused instead of read forever,
// and a chain nested too deep is refused before it exhausts the stack.
class KaCSetFileScope
{
public:
    KaCSetFileScope(std::vector<std::string> &OpenFiles, const std::string &Path)
        : OpenFiles(OpenFiles)
    {
        const std::string Identity = KaCLoadChain::Identity(Path);
        if (std::find(OpenFiles.begin(), OpenFiles.end(), Identity) != OpenFiles.end())
            RefuseSetFile("KaCManagerLoad::Set file includes itself :" + Path);
        if (OpenFiles.size() >= MaxSetFileDepth)
            RefuseSetFile("KaCManagerLoad::Set files nested too deep :" + Path);
        OpenFiles.push_back(Identity);
    }
    ~KaCSetFileScope() { OpenFiles.pop_back(); }
    KaCSetFileScope(const KaCSetFileScope &) = delete;
    KaCSetFileScope &operator=(const KaCSetFileScope &) = delete;

private:
    std::vector<std::string> &OpenFiles;
};
}

KaCManagerLoad *KaCManagerLoad::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerLoad>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerLoad* KaCManagerLoad::CreateSingleton(void)")
}

KaCManagerLoad::KaCManagerLoad()
KA_GUARD_BEGIN_WITH(KaCManager("KaCManagerLoad"))
KA_GUARD_END("KaCManagerLoad::KaCManagerLoad(void)")

void KaCManagerLoad::Init()
{
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_LOAD);
    ReadObjectVersion();
    WriteInitLine();
}

void KaCManagerLoad::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()) ||
        MessagePtr->GetId() != MANAGER_LOAD_LOAD)
        return;
    if (MessagePtr->GetNumberParameter() == 0)
    {
        SharedData->FluxConsol << std::string("Need one parameter");
        SharedData->FluxConsol.Endl();
        return;
    }
    LoadFile(MessagePtr->GetParameterNumberAsString(0));
    KA_GUARD_END("void KaCManagerLoad::InputMessage(KaCMessage *MessagePtr)")
}

KaId KaCManagerLoad::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    KaId Result = -1;
    try
    {
        const std::string Extension = GetFileExtension(FileName);
        KaCManagerObjectPath *Paths = ObjectPathManager();
        const KaObject Kind = Paths ? Paths->GetObjectTypeByExtension(Extension) : static_cast<KaObject>(-1);
        if (Kind != KAOBJECT_EXEC && RefusesAgain(Kind, FileName))
            return -1;
        SharedData->Log << "KaCManagerLoad Loading file :" << FileName << std::endl;
        Result = Dispatch(Kind, FileName);
    }
    catch (...)
    {
        ReportLine("Erreur Loading file :" + FileName);
        Result = -1;
    }
    return Result;
    KA_GUARD_END("Kalvadan::KaId KaCManagerLoad::LoadFile(std::string FileName)")
}

bool KaCManagerLoad::AdmitFile(const std::string &Path, KaCLoadChain *Chain)
{
    const std::string Identity = KaCLoadChain::Identity(Path);
    const KaCLoadChain &Handling = SharedData->FluxMessage.GetHandlingChain();
    if (!Handling.Holds(Identity))
    {
        *Chain = Handling.With(Identity);
        return true;
    }
    // Without a load manager nothing remembers the file: each refusal is logged.
    KaCManagerLoad *Manager = GET_MANAGER_LOAD;
    if (Manager == nullptr || Manager->RefusedFiles.insert(Identity).second)
        SharedData->Log << "KaCManagerLoad::File loaded again by its own messages, refused :" << Path << std::endl;
    return false;
}

// An object on a chain was read from one of its kind's search paths. The paths are
// only spelt out, not searched: a search writes its own line for every load.
bool KaCManagerLoad::RefusesAgain(KaObject Kind, const std::string &FileName)
{
    const KaCLoadChain &Handling = SharedData->FluxMessage.GetHandlingChain();
    KaCManagerObjectPath *Paths = ObjectPathManager();
    if (Handling.Empty() || Paths == nullptr)
        return false;
    KaCLoadChain Ignored;
    for (const std::string &Prefix : Paths->GetObjectPathList(Kind))
        if (Handling.Holds(KaCLoadChain::Identity(Prefix + FileName)))
            return !AdmitFile(Prefix + FileName, &Ignored);
    return false;
}

KaId KaCManagerLoad::Dispatch(KaObject Kind, const std::string &FileName)
{
    if (Kind == KAOBJECT_SET_FILE)
    {
        LoadSetFile(FileName);
        return -1;
    }
    if (Kind == KAOBJECT_EXEC)
    {
        LoadExecFile(FileName);
        return -1;
    }
    const KaCLoadRoute *Route = FindRoute(Kind);
    if (Route == nullptr)
    {
        ReportLine("Erreur Loading file :" + FileName + " Unknow file type");
        return -1;
    }
    KaCManager *Receiver = ManagerTable[Route->Slot];
    if (Receiver == nullptr || Route->Call == nullptr)
    {
        ReportLine("KaCManagerLoad::No manager to load file :" + FileName + " Manager:" +
                   GetManagerName(Route->Slot));
        return -1;
    }
    return Route->Call(Receiver, FileName);
}

// One line to the console and the same line to the log.
void KaCManagerLoad::ReportLine(const std::string &Text)
{
    SharedData->FluxConsol << Text;
    SharedData->FluxConsol.Endl();
    SharedData->Log << Text << std::endl;
}

bool KaCManagerLoad::OpenInFirstPath(KaObject Kind, const std::string &FileName, KaCFileIn &File)
{
    KaCManagerObjectPath *Paths = ObjectPathManager();
    if (Paths == nullptr)
        return false;
    const std::vector<std::string> Prefixes = Paths->GetObjectPathList(Kind);
    if (Prefixes.empty())
        return false;
    File.Open(Prefixes.front() + FileName);
    return true;
}

void KaCManagerLoad::LoadSetFile(std::string FileName)
{
    KaCFileIn File;
    if (!OpenInFirstPath(KAOBJECT_SET_FILE, FileName, File))
        return;
    const KaCSetFileScope Scope(OpenSetFiles, File.FileName);
    File.SetSkipBlankLines(true);
    std::string Listed;
    while (File.ReadString("File", &Listed))
        LoadFile(Listed);
}

// An exec file asked for again by its own messages, directly or through other files,
// waits for the next frame: loaded at once it would queue them once more in the same
// drain, and the frame would never end. One deferred load a file is enough: a file that
// asks for itself twice would otherwise come back twice, then four times, and so on.
void KaCManagerLoad::LoadExecFile(std::string FileName)
{
    KaCFileIn File;
    if (!OpenInFirstPath(KAOBJECT_EXEC, FileName, File))
        return;
    const std::string Identity = KaCLoadChain::Identity(File.FileName);
    KaCFluxMessage &Queue = SharedData->FluxMessage;
    if (Queue.GetHandlingChain().Holds(Identity))
    {
        if (DeferredExecFiles.insert(Identity).second)
            DeferToNextFrame(FileName, File.FileName);
        return;
    }
    DeferredExecFiles.erase(Identity);
    const KaCLoadChain Chain = Queue.GetHandlingChain().WithExecFile(Identity);
    File.SetSkipBlankLines(true);
    KaCMessage Action;
    while (File.ReadMessage("Action", &Action))
    {
        Queue.Push(Action, Chain);
        Action.Reset();
    }
}

// A queued FLUX_EMPTY ends the drain that pops it, so the load queued behind it is
// handled in the next frame: a file that loads itself runs once a frame, and the frame
// loop goes on polling input, timers and the window. The load leaves the exec files off
// its chain, so that the file runs afresh; the objects stay on it and stay refused.
void KaCManagerLoad::DeferToNextFrame(const std::string &FileName, const std::string &Path)
{
    SharedData->Log << "KaCManagerLoad::Exec file loads itself again, deferred to the next frame :" << Path
                    << std::endl;
    KaCFluxMessage &Queue = SharedData->FluxMessage;
    const KaCLoadChain Handling = Queue.GetHandlingChain();
    Queue.SetHandlingChain(Handling.WithoutExecFiles());
    KaCMessage Load(MANAGER_LOAD_LOAD);
    Load.AddParameter(FileName);
    Queue.Push(KaCMessage(FLUX_EMPTY));
    Queue.Push(Load);
    Queue.SetHandlingChain(Handling);
}

void KaCManagerLoad::ReadObjectVersion()
{
    SharedData->Log << "KaCManagerLoad:: Start reading object version" << std::endl;
    KaCFileIn File(ObjectVersionFile);
    // Shared by every kind: a read that delivers nothing leaves the previous kind's number.
    int Version = 0;
    for (const KaCKindRange &Range : VersionKinds)
        for (int Kind = Range.First; Kind <= Range.Last; ++Kind)
            ReadVersion(File, static_cast<KaObject>(Kind), &Version);
}

void KaCManagerLoad::ReadVersion(KaCFileIn &File, KaObject Kind, int *Version)
{
    File.ReadInt(std::to_string(Kind), Version);
    Versions.insert(std::make_pair(Kind, *Version));
    SharedData->Log << "Object:" << GetObjectTypeName(Kind) << " Version:" << *Version << std::endl;
}
