/*
 * Hands out ids and unique names to objects and keeps three indexes in step: IdMap from id to
 * object, IdsByName from folded name to ids, and IdsByObject from object to its ids. RecordObject
 * picks a free name through GetAviableName and NextCandidate, then fills every index. ForgetObject
 * and the observer callbacks take entries out again. NameProgress remembers where each base name's
 * numbered search stopped. Init registers the manager as the objects' observer and clears every
 * record.
 */
#include "manager/kacmanagerid.h"

#include <algorithm>
#include <utility>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"

using Kalvadan::KaId;
using Kalvadan::KaObject;

namespace
{
// Names are compared ignoring the case of A to Z only, whatever the locale.
std::string FoldName(const std::string &Name)
{
    // Only ASCII capitals change: "Box" and "BOX" both fold to "box", and every other byte stays
    // as it is.
    std::string folded = Name;
    for (char &c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded;
}
}

KaCManagerId *KaCManagerId::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerId>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerId* KaCManagerId::CreateSingleton(void)")
}

KaCManagerId::KaCManagerId()
KA_GUARD_BEGIN_WITH(KaCManager("KaCManagerId"))
    NextId = 0;
KA_GUARD_END("KaCManagerId::KaCManagerId()")

KaCManagerId::~KaCManagerId()
{
    KA_DESTRUCTOR_GUARD_BEGIN
    if (KaCObject::GetObserver() == this)
        KaCObject::SetObserver(nullptr);
    KA_DESTRUCTOR_GUARD_END("KaCManagerId::~KaCManagerId()")
}

void KaCManagerId::Init()
{
    KA_GUARD_BEGIN
    Forget();
    KaCObject::SetObserver(this);
    SetPriority(2);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("KaCManagerId::Init(void)")
}

void KaCManagerId::Reset()
{
    KA_GUARD_BEGIN
    // The objects themselves stay alive; only the records go.
    Forget();
    // Ids restart at 1 here, while the constructor starts them at 0; Init then forgets once more
    // and registers the observer again.
    NextId = 1;
    Init();
    KA_GUARD_END("KaCManagerId::Reset(void)")
}

void KaCManagerId::Forget(void)
{
    IdMap.clear();
    WalkPosition = IdMap.end();
    IdsByName.clear();
    IdsByObject.clear();
    NameProgress.clear();
}

KaId KaCManagerId::RecordObject(KaCObject *object)
{
    KA_GUARD_BEGIN
    const KaId id = NextId++;
    object->SetId(id);
    // The name is chosen before the object is indexed, so the object never collides with itself;
    // one already recorded under its current name gets a numbered name.
    object->SetName(GetAviableName(object->GetName(), object->GetType(), 0));
    IdMap.insert(std::make_pair(id, object));
    IdsByObject.emplace(object, id);
    IndexName(object->GetName(), id);
    SharedData->Log << "KaCManagerId:: New Id :" << id << "  For name:" << object->GetName()
                    << " Type:" << Kalvadan::GetObjectTypeName(object->GetType()) << std::endl;
    return object->GetId();
    KA_GUARD_END("Kalvadan::KaId KaCManagerId::RecordObject(KaCObject *object)")
}

std::string KaCManagerId::GetAviableName(std::string Name, KaObject Type, int occu)
{
    KA_GUARD_BEGIN
    if (GetObjectId(Name, Type) == -1)
        return Name;
    // A search from the start resumes where the last one for this base name stopped,
    // so recording many objects under one name stays linear.
    const bool fromStart = occu == 0;
    const std::string base = fromStart ? FoldName(Name) : std::string();
    std::string candidate = Name;
    if (fromStart)
    {
        const auto progress = NameProgress.find(base);
        if (progress != NameProgress.end())
        {
            candidate = Name + progress->second.Suffix;
            // Example: the first clash on "Box" tries "Box0" and stores suffix "0" with Occu 0.
            // The next call starts at "Box0" with occu 1, finds it taken, and NextCandidate swaps
            // the digit of 0 for "Box1".
            occu = progress->second.Occu + 1;
        }
    }
    while (GetObjectId(candidate, Type) != -1)
        candidate = NextCandidate(candidate, occu++);
    if (fromStart)
        NameProgress[base] = KaCNameProgress{candidate.substr(Name.size()), occu - 1};
    return candidate;
    KA_GUARD_END("std::string KaCManagerId::GetAviableName(std::string Name,Kalvadan::KaObject Type,int occu)")
}

// The previous attempt appended occu - 1: exactly its digits give way to occu's, so a
// name grows only as its number gains digits.
std::string KaCManagerId::NextCandidate(const std::string &Candidate, int occu) const
{
    // Example: Candidate "Box9" with occu 10 cuts the one character of 9 and gives "Box10"; occu 0
    // cuts nothing, so "Box" becomes "Box0".
    const size_t appended = occu > 0 ? std::to_string(occu - 1).size() : 0;
    const size_t cut = std::min(appended, Candidate.size());
    return Candidate.substr(0, Candidate.size() - cut) + std::to_string(occu);
}

KaId KaCManagerId::GetObjectId(std::string Name, KaObject Type)
{
    KA_GUARD_BEGIN
    const auto found = IdsByName.find(FoldName(Name));
    if (found == IdsByName.end())
        return -1;
    // Where renames made two objects bear one name, the lower id wins.
    return *found->second.begin();
    KA_GUARD_END("Kalvadan::KaId KaCManagerId::GetObjectId(std::string Name,Kalvadan::KaObject Type)")
}

std::string KaCManagerId::GetObjectName(KaId id)
{
    KA_GUARD_BEGIN
    const auto found = IdMap.find(id);
    if (found == IdMap.end())
        return "ErrorName";
    return found->second->GetName();
    KA_GUARD_END("std::string KaCManagerId::GetObjectName(Kalvadan::KaId id)")
}

KaObject KaCManagerId::GetObjectType(KaId id)
{
    KA_GUARD_BEGIN
    const auto found = IdMap.find(id);
    if (found == IdMap.end())
        return KaObject(-1);
    return found->second->GetType();
    KA_GUARD_END("Kalvadan::KaObject KaCManagerId::GetObjectType(Kalvadan::KaId id)")
}

void KaCManagerId::List(void)
{
    KA_GUARD_BEGIN
    for (WalkPosition = IdMap.begin(); WalkPosition != IdMap.end(); ++WalkPosition)
    {
    }
    KA_GUARD_END("void KaCManagerId::List(void)")
}

void KaCManagerId::ObjectRenamed(const KaCObject *Object, const std::string &OldName)
{
    const auto range = IdsByObject.equal_range(Object);
    if (range.first == range.second)
        return;
    const std::string name = Object->GetName();
    // A rename that only changes case keeps the same folded key; going on would insert the id and
    // then erase it from that one key, losing it.
    if (FoldName(name) == FoldName(OldName))
        return;
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        // Every id of the object moves, with the new name indexed before the old one is unindexed.
        IndexName(name, entry->second);
        UnindexName(OldName, entry->second);
    }
}

void KaCManagerId::ObjectDestroyed(const KaCObject *Object) noexcept
{
    const auto range = IdsByObject.equal_range(Object);
    if (range.first == range.second)
        return;
    const std::string name = Object->GetName();
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        UnindexName(name, entry->second);
        // Each id leaves the name index and the id map; the object itself is not touched.
        IdMap.erase(entry->second);
    }
    IdsByObject.erase(range.first, range.second);
    // The walk position may have pointed at an erased entry.
    WalkPosition = IdMap.end();
}

bool KaCManagerId::ForgetObject(KaId id)
{
    KA_GUARD_BEGIN
    const auto found = IdMap.find(id);
    if (found == IdMap.end())
        return false;
    const KaCObject *const Object = found->second;
    UnindexName(Object->GetName(), id);
    const auto range = IdsByObject.equal_range(Object);
    // Only the entry for this id goes, so an object recorded twice stays known under its other id.
    for (auto entry = range.first; entry != range.second; ++entry)
        if (entry->second == id)
        {
            IdsByObject.erase(entry);
            break;
        }
    IdMap.erase(found);
    WalkPosition = IdMap.end();
    return true;
    KA_GUARD_END("bool KaCManagerId::ForgetObject(Kalvadan::KaId id)")
}

void KaCManagerId::IndexName(const std::string &Name, KaId id)
{
    IdsByName[FoldName(Name)].insert(id);
}

void KaCManagerId::UnindexName(const std::string &Name, KaId id) noexcept
{
    const auto found = IdsByName.find(FoldName(Name));
    if (found == IdsByName.end())
        return;
    // A folded name stays in the index only while some id still bears it.
    found->second.erase(id);
    if (!found->second.empty())
        return;
    IdsByName.erase(found);
    // A name became free again: an earlier number may be the smallest free one now.
    NameProgress.clear();
}
