// Fuzz target for one content reader, chosen by KALVADAN_FUZZ_READER: the process makes a
// runtime tree once, in TMPDIR (Config/DataPack.cfg naming the one pack "Fuzz", whose
// ObjectPath.cfg gives the reader's kind its folder, and the entities a particle system
// needs), and sets up the shared data, the message names and the id and object path
// managers as the kernel does. Each input is then written into the pack where the search
// for the reader's kind finds it, and loaded through the reader from the tree's bin/; the
// working folder is given back after each load, since libFuzzer reads its corpus files by
// the paths it was given.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "common/kaccallstack.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "gameengine/kacgamedialogue.h"
#include "kacfuzzinput.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "object/object2d/kacinterface.h"
#include "object/object2d/kacloadingscreen.h"
#include "object/object2d/kacsprite.h"
#include "object/object3d/kacactionarea.h"
#include "object/object3d/kacanimation.h"
#include "object/object3d/kacentity.h"
#include "object/object3d/kacparticleengine.h"
#include "object/object3d/mesh/kacmeshbillboardface.h"
#include "object/object3d/mesh/kacmeshsummoncylendereffect.h"
#include "object/object3d/mesh/kacmeshwaterdisqueeffect.h"
#include "support/particlefile.h"

#define KA_STRINGIFY_VALUE(x) #x
#define KA_STRINGIFY(x) KA_STRINGIFY_VALUE(x)

using namespace Kalvadan;

namespace
{
// Name is what the pack's search finds, Path the file itself from bin/; each reader takes
// the one its loader is given.
typedef void (*KaFuzzLoad)(const std::string &Name, const std::string &Path);

template <class Reader>
void ByName(const std::string &Name, const std::string &)
{
    Reader Read;
    Read.LoadFile(Name);
}

// The mesh manager hands these readers the full path it found.
template <class Reader>
void ByPath(const std::string &, const std::string &Path)
{
    Reader Read;
    Read.LoadFile(Path);
}

int FixedClock(void)
{
    return 1000;
}

// A loaded system also makes its first burst: the rate, the pool and the emitter equations.
void LoadParticles(const std::string &Name, const std::string &)
{
    KaCParticleEngine System;
    System.SetClock(&FixedClock);
    System.LoadFile(Name);
    System.Draw();
}

// A loaded sheet also steps through its cells.
void LoadBillboard(const std::string &, const std::string &Path)
{
    KaCMeshBillboardFace Board;
    Board.LoadFile(Path);
    float Cell[4];
    for (uint32_t Now : {100u, 200u, 300u})
    {
        Board.StepCell(Now);
        Board.GetCellRect(Cell);
    }
}

struct KaFuzzReader
{
    const char *Name;
    KaObject Kind;
    // Of the pack, and of the input within it.
    const char *Folder;
    const char *Extension;
    KaFuzzLoad Load;
};

const KaFuzzReader Readers[] = {
    {"entity", KAOBJECT_3D_ENTITY, "Entity", "ent", ByName<KaCEntity>},
    {"particle", KAOBJECT_3D_PARTICLE_ENGINE, "Particle", "part", LoadParticles},
    {"interface", KAOBJECT_2D_INTERFACE, "Interface", "int", ByName<KaCInterface>},
    {"sprite", KAOBJECT_2D_SPRITE, "Sprite", "spr", ByName<KaCSprite>},
    {"loadingscreen", KAOBJECT_2D_LOADING_SCREEN, "LoadingScreen", "lscr", ByName<KaCLoadingScreen>},
    {"dialogue", KAGAMEOBJECT_DIALOG, "Dialogue", "dlg", ByName<KaCGameDialogue>},
    {"actionarea", KAOBJECT_3D_ACTION_AREA, "ActionArea", "AcAr", ByName<KaCActionArea>},
    {"animation", KAOBJECT_ANIMATION, "Animation", "anim", ByName<KaCAnimation>},
    {"billboard", KaCMeshBillboardFace::BillboardKind, "Mesh/Effect", "bbf", LoadBillboard},
    {"sucy", KAOBJECT_3D_MESH_SUMMON_CYLENDER_EFFECT, "Mesh/Effect", "sucy", ByPath<KaCMeshSummonCylenderEffect>},
    {"wadi", KAOBJECT_3D_MESH_WATER_DISQUE_EFFECT, "Mesh/Effect", "wadi", ByPath<KaCMeshWaterDisqueEffect>},
};

const KaFuzzReader &ChosenReader()
{
    for (const KaFuzzReader &Reader : Readers)
        if (std::strcmp(Reader.Name, KA_STRINGIFY(KALVADAN_FUZZ_READER)) == 0)
            return Reader;
    std::abort();
}

std::string Entry(KaObject Kind, const std::string &Folder, const std::string &Extension)
{
    return "<Object Type>" + std::to_string(Kind) + "<#Object Type>\n<Path>../Data/Fuzz/" + Folder +
           "/<#Path>\n<Extension>" + Extension + "<#Extension>\n";
}

std::filesystem::path &TreeRoot()
{
    static std::filesystem::path Root;
    return Root;
}

void RemoveTree()
{
    std::error_code Ignored;
    std::filesystem::remove_all(TreeRoot(), Ignored);
}

// The tree's bin/ is the working folder for the life of the object, as for the engine.
class KaCInTreeBin
{
public:
    KaCInTreeBin() : Previous(std::filesystem::current_path()) { std::filesystem::current_path(TreeRoot() / "bin"); }
    ~KaCInTreeBin() { std::filesystem::current_path(Previous); }
    KaCInTreeBin(const KaCInTreeBin &) = delete;
    KaCInTreeBin &operator=(const KaCInTreeBin &) = delete;

private:
    const std::filesystem::path Previous;
};

void WriteText(const std::filesystem::path &File, const std::string &Text)
{
    std::filesystem::create_directories(File.parent_path());
    std::ofstream(File, std::ios::binary) << Text;
}

// The tree, the engine's globals and the two managers; returns the input's path from bin/.
std::string MakeTree(const KaFuzzReader &Reader)
{
    std::string Pattern = FuzzTempFolder() + "/kalvadan-fuzz-content-XXXXXX";
    if (mkdtemp(&Pattern[0]) == nullptr)
        std::abort();
    TreeRoot() = Pattern;
    std::atexit(RemoveTree);
    const std::filesystem::path Pack = TreeRoot() / "Data" / "Fuzz";
    // A particle system's emitter (the sample's and the test files' names) and template.
    const std::string Origin = "<X>0<#X><Y>0<#Y><Z>0<#Z>";
    for (const char *Entity : {"particle", "emitter", "FountainEmitter"})
        WriteText(Pack / "Entity" / (std::string(Entity) + ".ent"), ParticleEntText(Entity, Origin));
    std::string Paths = Entry(KAOBJECT_3D_ENTITY, "Entity", "ent");
    if (Reader.Kind != KAOBJECT_3D_ENTITY)
        Paths += Entry(Reader.Kind, Reader.Folder, Reader.Extension);
    const int Count = Reader.Kind != KAOBJECT_3D_ENTITY ? 2 : 1;
    WriteText(Pack / "ObjectPath.cfg", "<NumberObjectPath>" + std::to_string(Count) + "<#NumberObjectPath>\n" + Paths);
    WriteText(TreeRoot() / "Config" / "DataPack.cfg", "<Number Pack>1<#Number Pack>\n<Data Pack>Fuzz<#Data Pack>\n");
    std::filesystem::create_directories(Pack / Reader.Folder);
    std::filesystem::create_directories(TreeRoot() / "bin");

    const KaCInTreeBin InBin;
    SharedData = KaCSharedData::CreateSingleton();
    SharedData->Log.open("/dev/null");
    MessageTable = new KaCMessageTable();
    MessageTable->Fill();
    ManagerTable[MANAGER_ID] = new KaCManagerId();
    ManagerTable[MANAGER_ID]->Init();
    ManagerTable[MANAGER_OBJECTPATH] = new KaCManagerObjectPath();
    ManagerTable[MANAGER_OBJECTPATH]->Init();
    return "../Data/Fuzz/" + std::string(Reader.Folder) + "/fuzz." + Reader.Extension;
}

// What a load leaves behind for the next input: console lines, messages, call-stack records.
void ClearEngineTraces()
{
    while (SharedData->FluxConsol.GetSize() > 0)
        SharedData->FluxConsol.Pop();
    while (SharedData->FluxMessage.GetSize() > 0)
        SharedData->FluxMessage.Pop();
    KaCCallStack::Start();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static const KaFuzzReader &Reader = ChosenReader();
    static const std::string Path = MakeTree(Reader);
    const KaCInTreeBin InBin;
    if (!WriteFuzzBytes(Path, Data, Size))
        return 0;
    try
    {
        Reader.Load("fuzz." + std::string(Reader.Extension), Path);
    }
    catch (const std::bad_alloc &)
    {
        // Memory sized by a number of the file that was never checked.
        std::abort();
    }
    catch (const std::length_error &)
    {
        std::abort();
    }
    catch (...)
    {
        // Every other failure is the reader's own way of refusing the file.
    }
    ClearEngineTraces();
    return 0;
}
