/*
 * Builds, at start-up, a table of search prefixes for each object kind from the data packs, then
 * answers two kinds of lookup: the full path or folder of a named file for a kind, and the kind
 * that owns an extension. Load reads the pack list, LoadPack reads each pack's records, and
 * AddObjectPath either adds a prefix to the existing record for that kind or creates a new one.
 * GetObjectFilePath and GetFilePath share one search: GetObjectPathList gives the prefixes and
 * FindPrefix tries them in order. The static FindObjectFile and FindObjectFolder reach the manager
 * through its slot, so loaders need no pointer to it.
 */
#include "manager/managerobject/kacmanagerobjectpath.h"

#include <filesystem>
#include <fstream>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"

using namespace Kalvadan;

namespace
{
// A relative path; the pack paths that LoadPack builds are relative in the same way.
const char *const DataPackFile = "../Config/DataPack.cfg";

char LowerAscii(char Letter)
{
    // Only the ASCII letters A to Z are lowered: 'P' becomes 'p', and every other byte passes
    // through unchanged, so it must match exactly.
    return (Letter >= 'A' && Letter <= 'Z') ? static_cast<char>(Letter - 'A' + 'a') : Letter;
}

bool EqualIgnoringCase(const std::string &Left, const std::string &Right)
{
    // Texts of different lengths never match, so "tga" against "tga2" fails here; "tga" against
    // "TGA" passes every byte below.
    if (Left.size() != Right.size())
        return false;
    for (std::string::size_type i = 0; i < Left.size(); ++i)
        if (LowerAscii(Left[i]) != LowerAscii(Right[i]))
            return false;
    return true;
}

// A folder opens as a stream here, yet no file can be read from it.
bool OpensForReading(const std::string &Candidate)
{
    // With an error_code, is_directory answers false on a missing path instead of throwing, and
    // the open below then decides.
    std::error_code Ignored;
    if (std::filesystem::is_directory(Candidate, Ignored))
        return false;
    std::ifstream File(Candidate);
    return File.is_open();
}
}

KaCManagerObjectPath *KaCManagerObjectPath::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerObjectPath>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerObjectPath* KaCManagerObjectPath::CreateSingleton(void)")
}

KaCManagerObjectPath::KaCManagerObjectPath()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerObjectPath"))
KA_GUARD_END("KaCManagerObjectPath::KaCManagerObjectPath(void)")

void KaCManagerObjectPath::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCObjectPath *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_OBJECTPATH);
    // The search paths are read here, once, before the init line is written.
    Load();
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerObjectPath::Init(void)")
}

void KaCManagerObjectPath::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    AnswerKernelMessage(MessagePtr->GetId());
    KA_GUARD_END("void KaCManagerObjectPath::InputMessage(KaCMessage *MessagePtr)")
}

// The counts decide how many lines are read, but a count larger than the file holds
// stops at its end instead of repeating the last value read.
void KaCManagerObjectPath::Load()
{
    KaCFileIn Packs(DataPackFile);
    // Starts at 0, so if ReadInt stores no count the loop below runs no time.
    int NumberPack = 0;
    Packs.ReadInt("Number Pack", &NumberPack);
    std::string PackName;
    // For example, "Number Pack" 3 with only two "Data Pack" lines loads two packs; the third read
    // fails and ends the loop.
    for (int i = 0; i < NumberPack && Packs.ReadString("Data Pack", &PackName); ++i)
        LoadPack(PackName);
    Packs.Close();
}

void KaCManagerObjectPath::LoadPack(const std::string &PackName)
{
    // Pack "Base" gives "../Data/Base/ObjectPath.cfg".
    const std::string PackFile = "../Data/" + PackName + "/ObjectPath.cfg";
    SharedData->Log << "KaCManagerObjectPath:: final path:" << PackFile << std::endl;
    KaCFileIn File(PackFile);
    int NumberObjectPath = 0;
    File.ReadInt("NumberObjectPath", &NumberObjectPath);
    int ObjectType = 0;
    std::string Path;
    std::string Extension;
    for (int j = 0; j < NumberObjectPath; ++j)
    {
        // Each record is three reads in this order; a failed read in any of them ends the loop, so
        // a partial last record is never added.
        if (!File.ReadInt("Object Type", &ObjectType) || !File.ReadString("Path", &Path) ||
            !File.ReadString("Extension", &Extension))
            break;
        // The integer is cast to the kind as it stands, with no range check.
        AddObjectPath(static_cast<KaObject>(ObjectType), Path, Extension);
    }
    File.Close();
}

void KaCManagerObjectPath::AddObjectPath(KaObject ObjectType, std::string ObjectPath, std::string Extension)
{
    KA_GUARD_BEGIN
    const std::string KindName = GetObjectTypeName(ObjectType);
    bool Matched = false;
    // Every record of the kind gets the prefix, not just the first. Kind 3 read as
    // "../Data/A/Tex/" with "tga", then as "../Data/B/Tex/" with "png", leaves one record holding
    // both prefixes whose extension stays "tga".
    for (KaCObjectMap::value_type &Entry : ObjectMap)
    {
        if (Entry.second->GetObjectType() != ObjectType)
            continue;
        Entry.second->VecPath.push_back(ObjectPath);
        SharedData->Log << "Add Path:" << ObjectPath << " For Object type :" << KindName << std::endl;
        Matched = true;
    }
    if (Matched)
        return;
    std::unique_ptr<KaCObjectPath> Record(new KaCObjectPath());
    Record->ObjectType = ObjectType;
    Record->Extension = Extension;
    Record->VecPath.push_back(ObjectPath);
    // The manager takes ownership of the record; the id AddOwned returns is not kept.
    AddOwned(std::move(Record));
    SharedData->Log << "Create new object Path :" << KindName << std::endl;
    SharedData->Log << "Add Path:" << ObjectPath << " For Object type :" << KindName << std::endl;
    SharedData->Log << "Extension:" << Extension << std::endl;
    KA_GUARD_END("void KaCManagerObjectPath::AddObjectPath(Kalvadan::KaObject ObjectType,std::string ObjectPath,std::string Extension)")
}

std::vector<std::string> KaCManagerObjectPath::GetObjectPathList(KaObject ObjectType)
{
    // The first record of the kind answers, and its prefix list is returned by value as a copy.
    for (const KaCObjectMap::value_type &Entry : ObjectMap)
        if (Entry.second->GetObjectType() == ObjectType)
            return Entry.second->VecPath;
    return std::vector<std::string>();
}

int KaCManagerObjectPath::FindPrefix(const std::vector<std::string> &Prefixes, const std::string &FileName)
{
    // Prefixes are tried in the order they were added, which follows pack order. If "rock.tga"
    // opens only under the second of "../Data/A/Tex/" and "../Data/B/Tex/", the answer is 1.
    for (std::vector<std::string>::size_type i = 0; i < Prefixes.size(); ++i)
        if (OpensForReading(Prefixes[i] + FileName))
            return static_cast<int>(i);
    return -1;
}

std::string KaCManagerObjectPath::GetObjectFilePath(KaObject ObjectType, std::string FileName)
{
    // Prefix and name are joined with no separator, so each prefix needs its trailing slash:
    // "../Data/B/Tex" with "rock.tga" would try "../Data/B/Texrock.tga".
    const std::vector<std::string> Prefixes = GetObjectPathList(ObjectType);
    const int Found = FindPrefix(Prefixes, FileName);
    if (Found < 0)
        throw KaCExpFileNotFound("KaCManagerObjectPath::GetObjectFilePath:: File not found :" + FileName);
    // In the example above this is "../Data/B/Tex/rock.tga".
    const std::string Candidate = Prefixes[Found] + FileName;
    SharedData->Log << "FileName:" << FileName << "GetObjectFilePath Found Path :" << Candidate << std::endl;
    return Candidate;
}

std::string KaCManagerObjectPath::GetFilePath(KaObject ObjectType, std::string FileName)
{
    const std::vector<std::string> Prefixes = GetObjectPathList(ObjectType);
    const int Found = FindPrefix(Prefixes, FileName);
    // This message names no file.
    if (Found < 0)
        throw KaCExpFileNotFound("KaCManagerObjectPath::GetObjectFilePath:: File not found ");
    SharedData->Log << "FileName:" << FileName << "GetFilePath Found Path :" << Prefixes[Found] + FileName
                    << std::endl;
    // Only the prefix is returned, for example "../Data/B/Tex/", and not the joined path the log
    // line shows.
    return Prefixes[Found];
}

KaObject KaCManagerObjectPath::GetObjectTypeByExtension(std::string Extension)
{
    // The first record whose extension matches the whole text, letters compared without regard to
    // case, answers: "TGA" finds the record created with "tga".
    for (const KaCObjectMap::value_type &Entry : ObjectMap)
        if (EqualIgnoringCase(Entry.second->Extension, Extension))
            return Entry.second->GetObjectType();
    return static_cast<KaObject>(-1);
}

KaCManagerObjectPath &KaCManagerObjectPath::InSlot(const std::string &FileName)
{
    // Null when no manager sits in the slot.
    KaCManagerObjectPath *Paths = GET_MANAGER_OBJECTPATH;
    if (Paths == nullptr)
        throw KaCExpFileNotFound(FileName);
    return *Paths;
}

std::string KaCManagerObjectPath::FindObjectFile(KaObject ObjectType, const std::string &FileName)
{
    // Both static finders run the same search as the member functions, on whatever manager is in
    // the slot.
    return InSlot(FileName).GetObjectFilePath(ObjectType, FileName);
}

std::string KaCManagerObjectPath::FindObjectFolder(KaObject ObjectType, const std::string &FileName)
{
    return InSlot(FileName).GetFilePath(ObjectType, FileName);
}
