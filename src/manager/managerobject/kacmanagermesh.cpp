/*
 * Turns a mesh file name into a registered mesh. The extension picks an entry of the tag table.
 * Model tags read the file and build a group of mesh data whose arrays are taken from the model
 * records. Effect tags read their file from the path the path manager finds. Placeholder tags
 * build from the name alone. A name already registered after cutting at its first dot is answered
 * before any table lookup. Each new mesh gets the GL extension pointers found at Init, so Init
 * must run before any Load.
 */
#include "manager/managerobject/kacmanagermesh.h"

#include <algorithm>
#include <cctype>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "loader/kacmodel.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "object/object3d/mesh/kacmeshanimation.h"
#include "object/object3d/mesh/kacmeshbillboardface.h"
#include "object/object3d/mesh/kacmeshdata.h"
#include "object/object3d/mesh/kacmeshgroup.h"
#include "object/object3d/mesh/kacmeshlod.h"
#include "object/object3d/mesh/kacmeshparticleengine.h"
#include "object/object3d/mesh/kacmeshsummoncylendereffect.h"
#include "object/object3d/mesh/kacmeshwaterdisqueeffect.h"
#include "platform/kacglproc.h"

using namespace Kalvadan;

namespace
{
// How BuildModel names the materials of a model's meshes and its group.
enum KaModelNaming
{
    // Tags with this value build through Make instead of BuildModel.
    NOT_A_MODEL,
    // Every mesh keeps its own material; the group keeps the default name.
    MODEL_3DS,
    // Every mesh takes the material "M" + the name; the group keeps the default name.
    MODEL_MD2,
    // Every mesh keeps its own material; the group takes the name.
    MODEL_ASE
};

// A mesh built from a name without reading any file.
typedef KaCMesh *(*KaMeshMaker)(const std::string &FileName);

// For tags with no folder: Build passes the bare file name, extension included, and no file is
// read here.
template <class Mesh>
KaCMesh *MakeFromName(const std::string &FileName)
{
    return new Mesh(FileName);
}

// An effect read from the full path of its file; its answer is not looked at.
template <class Mesh>
KaCMesh *MakeFromFile(const std::string &Path)
{
    // Held in a unique_ptr so the effect is freed when LoadFile throws; the throw then reaches
    // Build's catch blocks.
    std::unique_ptr<Mesh> Effect(new Mesh());
    Effect->LoadFile(Path);
    return Effect.release();
}

std::string LowerCase(std::string Text)
{
    // The cast to unsigned char keeps std::tolower away from negative char values; lowercasing
    // lets "MD2" and "md2" match the same table entry.
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Text;
}

std::string CutAtDot(const std::string &Name)
{
    // "tree.3ds" gives "tree", a name without a dot stays whole, and ".x" gives an empty name.
    return Name.substr(0, Name.find('.'));
}

// The text after the first "."; a name without one is its own extension.
std::string MeshExtension(const std::string &FileName)
{
    const std::string::size_type Dot = FileName.find('.');
    // A name that starts with "." gets an extension no tag matches, so Load logs it as an unknown
    // type. "a.b.3ds" gives "b.3ds", which also matches no tag.
    if (Dot == 0)
        return "BADEXTENSION";
    // A bare "mgrp" is its own extension and so builds the mgrp placeholder.
    if (Dot == std::string::npos)
        return FileName;
    return FileName.substr(Dot + 1);
}

void LogAndConsole(const std::string &Text)
{
    SharedData->FluxConsol << Text;
    SharedData->FluxConsol.Endl();
    SharedData->Log << Text << std::endl;
}
}

// One file tag: the line logged first (none when null), the folder searched under the
// kind's paths (no file at all when null), and what is built. "mlod" builds the
// animation placeholder and "mani" the level-of-detail one: files written for the engine
// use the tags this way round.
struct KaCManagerMesh::KaCMeshTag
{
    const char *Tag;
    const char *LogLine;
    const char *Folder;
    KaObject Kind;
    KaModelNaming Model;
    KaMeshMaker Make;
};

// Load takes the first exact match. No two tags are equal, so the order of the entries does not
// change the result.
const KaCManagerMesh::KaCMeshTag KaCManagerMesh::MeshTags[] = {
    {"3ds", nullptr, "3ds/", KAOBJECT_3D_MESH, MODEL_3DS, nullptr},
    {"md2", "md2 FILE:", "md2/", KAOBJECT_3D_MESH, MODEL_MD2, nullptr},
    {"ase", "ase FILE:", "ase/", KAOBJECT_3D_MESH, MODEL_ASE, nullptr},
    {"sucy", "SUCY FILE:", "Effect/", KAOBJECT_3D_MESH_SUMMON_CYLENDER_EFFECT, NOT_A_MODEL,
     MakeFromFile<KaCMeshSummonCylenderEffect>},
    {"wadi", "WADI FILE:", "Effect/", KAOBJECT_3D_MESH_WATER_DISQUE_EFFECT, NOT_A_MODEL,
     MakeFromFile<KaCMeshWaterDisqueEffect>},
    {"bbf", "BBF FILE:", "Effect/", KaCMeshBillboardFace::BillboardKind, NOT_A_MODEL,
     MakeFromFile<KaCMeshBillboardFace>},
    {"mpre", nullptr, nullptr, KAOBJECT_3D_MESH, NOT_A_MODEL, MakeFromName<KaCMeshParticleEngine>},
    {"mdat", nullptr, nullptr, KAOBJECT_3D_MESH, NOT_A_MODEL, MakeFromName<KaCMeshData>},
    {"mgrp", nullptr, nullptr, KAOBJECT_3D_MESH, NOT_A_MODEL, MakeFromName<KaCMeshGroup>},
    {"mlod", nullptr, nullptr, KAOBJECT_3D_MESH, NOT_A_MODEL, MakeFromName<KaCMeshAnimation>},
    {"mani", nullptr, nullptr, KAOBJECT_3D_MESH, NOT_A_MODEL, MakeFromName<KaCMeshLOD>},
};

KaCManagerMesh *KaCManagerMesh::CreateSingleton(void)
{
    // A second call throws instead of returning the existing manager.
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerMesh>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerMesh* KaCManagerMesh::CreateSingleton(void)")
}

KaCManagerMesh::KaCManagerMesh()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerMesh"))
KA_GUARD_END("KaCManagerMesh::KaCManagerMesh(void)")

KaCManagerMesh::~KaCManagerMesh() = default;

void KaCManagerMesh::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCMesh *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_MESH);
    // Must come before any Load: HandExtensions passes pointers only when these flags are set.
    ProbeExtensions();
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerMesh::Init(void)")
}

void KaCManagerMesh::ProbeExtensions(void)
{
    KA_GUARD_BEGIN
    const std::string Extensions = KaGetExtensionString();
    // Each flag is set only when the extension's name appears in the string; otherwise the
    // pointers stay null and meshes are not given them.
    if (Extensions.find("GL_EXT_compiled_vertex_array") != std::string::npos)
    {
        LockArrays = reinterpret_cast<PFNGLLOCKARRAYSEXTPROC>(KaGetProcAddress("glLockArraysEXT"));
        UnlockArrays = reinterpret_cast<PFNGLUNLOCKARRAYSEXTPROC>(KaGetProcAddress("glUnlockArraysEXT"));
        CompiledVertexArray = true;
        LogAndConsole("KaCManagerMesh::GL_EXT_compiled_vertex_array enable.");
    }
    if (Extensions.find("GL_ARB_vertex_buffer_object") != std::string::npos)
    {
        GenBuffers = reinterpret_cast<PFNGLGENBUFFERSARBPROC>(KaGetProcAddress("glGenBuffersARB"));
        BindBuffer = reinterpret_cast<PFNGLBINDBUFFERARBPROC>(KaGetProcAddress("glBindBufferARB"));
        BufferData = reinterpret_cast<PFNGLBUFFERDATAARBPROC>(KaGetProcAddress("glBufferDataARB"));
        DeleteBuffers = reinterpret_cast<PFNGLDELETEBUFFERSARBPROC>(KaGetProcAddress("glDeleteBuffersARB"));
        VertexBufferObject = true;
        LogAndConsole("KaCManagerMesh::GL_ARB_vertex_buffer_object enable.");
    }
    KA_GUARD_END("void KaCManagerMesh::ProbeExtensions(void)")
}

void KaCManagerMesh::Reload()
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        Entry.second->Reload();
    KA_GUARD_END("void KaCManagerMesh::Reload(void)")
}

void KaCManagerMesh::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    switch (MessagePtr->GetId())
    {
    case MANAGER_MESH_RESET:
        Reset();
        break;
    case MANAGER_MESH_RELOAD:
        Reload();
        break;
    case MANAGER_MESH_LOAD:
        // Parameter 0 is the file name; the id Load returns is dropped.
        Load(MessagePtr->GetParameterNumberAsString(0));
        break;
    case MANAGER_MESH_LIST:
        ListObjects("Mesh name:");
        break;
    case MANAGER_MESH_SWITCH_TBN_FACE_VIEW:
        SwitchTangentSpaceView();
        break;
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerMesh::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerMesh::SwitchTangentSpaceView(void)
{
    KA_GUARD_BEGIN
    ShowTBN = !ShowTBN;
    for (const auto &Entry : ObjectMap)
        Entry.second->SetShowTBN(ShowTBN);
    KA_GUARD_END("void KaCManagerMesh::SwitchTangentSpaceView(void)")
}

KaId KaCManagerMesh::FindLoaded(const std::string &FileName) const
{
    // The comparison is exact and ignores the kind, so once "tree.3ds" is loaded, "tree.md2"
    // returns the same mesh.
    const std::string Name = CutAtDot(FileName);
    for (const auto &Entry : ObjectMap)
        if (Entry.second->GetName() == Name)
            return Entry.first;
    return -1;
}

KaId KaCManagerMesh::Load(std::string FileName)
{
    KA_GUARD_BEGIN
    const KaId Loaded = FindLoaded(FileName);
    if (Loaded != -1)
        return Loaded;
    const std::string Extension = MeshExtension(FileName);
    // Only the lookup is lowercased; the log line shows the extension as written.
    const std::string Tag = LowerCase(Extension);
    for (const KaCMeshTag &Entry : MeshTags)
        if (Tag == Entry.Tag)
            return Build(Entry, FileName);
    SharedData->Log << "KaCManagerMesh::UNKNOW FILE TYPE:->" << Extension << std::endl;
    return -1;
    KA_GUARD_END("Kalvadan::KaId KaCManagerMesh::Load(std::string FileName)")
}

KaId KaCManagerMesh::Build(const KaCMeshTag &Tag, std::string FileName)
{
    std::unique_ptr<KaCMesh> Mesh;
    try
    {
        if (Tag.LogLine != nullptr)
            SharedData->Log << Tag.LogLine << FileName << std::endl;
        if (Tag.Folder == nullptr)
            Mesh.reset(Tag.Make(FileName));
        else
        {
            // Only a bare tag reaches here without a dot. Load("md2") gives tag md2, so the file
            // searched is "md2/md2.md2".
            if (FileName.find('.') == std::string::npos)
                FileName += std::string(".") + Tag.Tag;
            // The folder prefixes the name, for example "md2/" + "knight.md2", searched under the
            // tag's kind.
            const std::string Path = KaCManagerObjectPath::FindObjectFile(Tag.Kind, Tag.Folder + FileName);
            Mesh = Tag.Model != NOT_A_MODEL ? BuildModel(Tag, FileName, Path) : std::unique_ptr<KaCMesh>(Tag.Make(Path));
        }
    }
    catch (const KaCExpFileNotFound &Failure)
    {
        // Every catch leaves Mesh to free whatever was built, so a failure registers nothing.
        SharedData->Log << "KaCManagerMesh::KaCExpFileNotFound->" << Failure.Text << std::endl;
        return -1;
    }
    catch (const KaCException &Failure)
    {
        SharedData->Log << "KaCManagerMesh::KaCException->" << Failure.Text << std::endl;
        return -1;
    }
    catch (...)
    {
        SharedData->Log << "KaCManagerMesh KaCeption loading Mesh" << std::endl;
        return -1;
    }
    // Mesh is set on every path that gets here, because each Make and BuildModel returns an object
    // or throws.
    HandExtensions(*Mesh);
    // On a failed record AddOwned frees the mesh and the answer is -1.
    return AddOwned(std::move(Mesh));
}

void KaCManagerMesh::HandExtensions(KaCMesh &Mesh) const
{
    if (CompiledVertexArray)
        Mesh.SetCompiledVertexArray(LockArrays, UnlockArrays);
    if (VertexBufferObject)
        Mesh.SetVertexBufferObject(GenBuffers, BindBuffer, BufferData, DeleteBuffers);
}

// A file that is found but cannot be read gives the meshes its reader finished, often
// none: that is no failure here.
std::unique_ptr<KaCMesh> KaCManagerMesh::BuildModel(const KaCMeshTag &Tag, const std::string &FileName,
                                                    const std::string &Path)
{
    KA_GUARD_BEGIN
    KaCModel *const Model = LoadModel(Path);
    // The group first bears the full file name; only ASE renames it to the name cut at the dot.
    std::unique_ptr<KaCMeshGroup> Group(new KaCMeshGroup(FileName));
    const std::string Name = CutAtDot(FileName);
    try
    {
        for (KaCModelMesh *Record : Model->Meshes)
            Group->AddMesh(TakeModelMesh(*Record, Tag.Model == MODEL_MD2 ? "M" + Name : Record->MaterialName));
    }
    catch (...)
    {
        // Frees the records before the throw goes on to Build's catch blocks. Parts already taken
        // stay in ModelParts with their arrays.
        ReleaseModel(Model);
        throw;
    }
    ReleaseModel(Model);
    if (Tag.Model == MODEL_ASE)
        Group->SetName(Name);
    return std::unique_ptr<KaCMesh>(Group.release());
    KA_GUARD_END("std::unique_ptr<KaCMesh> KaCManagerMesh::BuildModel(const KaCMeshTag &Tag, const std::string "
                 "&FileName, const std::string &Path)")
}

// The arrays pass over without a copy; a negative face count reads as none.
KaCMeshData *KaCManagerMesh::TakeModelMesh(KaCModelMesh &Record, const std::string &MaterialName)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCMeshData> Data(new KaCMeshData());
    Data->Vertices = Record.Vertices;
    Data->TexCoords = Record.TexCoords;
    Data->Normals = Record.Normals;
    Data->Tangents = Record.Tangents;
    Data->Binormals = Record.Binormals;
    // A negative count would wrap when cast to uint32_t, so it is clamped to 0 first.
    Data->FaceCount = Record.FaceCount > 0 ? static_cast<uint32_t>(Record.FaceCount) : 0;
    // The arrays are registered as kept before the record fields are nulled, so ReleaseModel
    // neither frees them nor frees them twice.
    for (float *Array : {Record.Vertices, Record.TexCoords, Record.Normals, Record.Tangents, Record.Binormals})
        KeepArray(Array);
    Record.Vertices = Record.TexCoords = Record.Normals = Record.Tangents = Record.Binormals = nullptr;
    Data->MaterialName = MaterialName;
    // Without a material manager the material id keeps the value KaCMeshData starts with.
    KaCManagerMaterial *const Materials = GET_MANAGER_MATERIAL;
    if (Materials != nullptr)
        Data->MaterialId = Materials->Load(MaterialName);
    KaCMeshData *const Part = Data.get();
    // The group got a raw pointer; ModelParts owns the data until the manager is destroyed.
    ModelParts.push_back(std::move(Data));
    return Part;
    KA_GUARD_END("KaCMeshData* KaCManagerMesh::TakeModelMesh(KaCModelMesh &Record, const std::string &MaterialName)")
}

void KaCManagerMesh::KeepArray(float *Array)
{
    // An array shared by two records is wrapped once; a second unique_ptr would run delete[] on it
    // twice.
    if (Array == nullptr || !KeptArrays.insert(Array).second)
        return;
    ModelArrays.emplace_back(Array);
}

// Colours and the extra coordinate arrays are not taken; the extra ones may point at the
// unit 0 array the mesh took, or at one another.
void KaCManagerMesh::ReleaseModel(KaCModel *Model)
{
    for (KaCModelMesh *Record : Model->Meshes)
    {
        // Reset for each record, so fields that alias one another within that record are freed
        // once.
        std::set<const float *> Freed;
        for (float *Array : {Record->Vertices, Record->TexCoords, Record->Normals, Record->Tangents,
                             Record->Binormals, Record->Colors, Record->TexCoords1, Record->TexCoords2,
                             Record->TexCoords3})
        {
            if (Array == nullptr || KeptArrays.count(Array) != 0 || !Freed.insert(Array).second)
                continue;
            delete[] Array;
        }
        delete Record;
    }
    delete Model;
}

void KaCManagerMesh::DrawObject(KaId ObjectID)
{
    KA_GUARD_BEGIN
    KaCMesh *const Mesh = GetObject(ObjectID);
    if (Mesh != nullptr)
        Mesh->Draw();
    KA_GUARD_END("void KaCManagerMesh::DrawObject(Kalvadan::KaId ObjectID)")
}

void KaCManagerMesh::DrawObject(std::string Name)
{
    KA_GUARD_BEGIN
    if (Name.empty())
        return;
    // An id the id manager gives for another manager's object is kept as current; GetCurrentObject
    // then finds nothing and nothing is drawn.
    CurrentId = GetObjectId(Name);
    if (CurrentId == -1)
        CurrentId = Load(Name);
    if (CurrentId == -1)
        return;
    KaCMesh *const Mesh = GetCurrentObject();
    if (Mesh != nullptr)
        Mesh->Draw();
    KA_GUARD_END("void KaCManagerMesh::DrawObject(std::string Name)")
}

void KaCManagerMesh::DrawObject(std::string Name, int KeyFrame)
{
    KA_GUARD_BEGIN
    KaCMesh *const Mesh = GetObject(Name);
    if (Mesh != nullptr)
        Mesh->Draw(KeyFrame);
    KA_GUARD_END("void KaCManagerMesh::DrawObject(std::string Name, int KeyFrame)")
}
