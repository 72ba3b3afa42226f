// The base of every object manager: a manager that files its objects under the ids the
// id manager gives them, finds them by id or name and keeps one current object that can
// be stepped through the registry. The registry walks in ascending id order. The objects
// a manager creates itself are filed through AddOwned and freed with the manager.
#ifndef KACMANAGEROBJECT_H
#define KACMANAGEROBJECT_H

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "common/kaobjecttype.h"
#include "manager/kacmanager.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"

// TypeA is a pointer to a class derived from KaCObject. The registry never owns its
// objects: Remove, Reset and Init only forget them. What the manager made itself lives in
// its owned store until the manager is destroyed (or DeleteOwned takes it out and frees
// it), so a forgotten object keeps its record and its name with the id manager; what
// another owner filed (a gizmo) stays its owner's.
template <class TypeA>
class KaCManagerObject : public KaCManager
{
public:
    typedef std::map<Kalvadan::KaId, TypeA> KaCObjectMap;

    // Name: what the manager's INIT and ShutDown lines begin with.
    explicit KaCManagerObject(const char *Name = "");
    ~KaCManagerObject() override;

    void Init() override;
    void Reset() override;
    void Reload() override;
    virtual void Draw() {}

    void List();
    // The new id, or -1 when recording failed or the object is null.
    Kalvadan::KaId Add(TypeA object);
    bool Remove(Kalvadan::KaId id);
    TypeA GetObject(Kalvadan::KaId id);
    // Null also when the object bearing the name belongs to another manager.
    TypeA GetObject(std::string Name);
    // The id manager's answer, whichever manager holds the object.
    Kalvadan::KaId GetObjectId(std::string Name);
    TypeA GetCurrentObject();
    TypeA GetFirstObject();
    bool SetCurrentObject(Kalvadan::KaId id);
    bool SetCurrentObject(std::string Name);
    // Both wrap at the ends and start from the first (next) or the last (previous)
    // entry when the current id is no entry's.
    Kalvadan::KaId NextObject();
    Kalvadan::KaId PreviousObject();
    size_t GetNumberObject() const { return ObjectMap.size(); }
    KaCObjectMap *GetObjectMap() { return &ObjectMap; }

protected:
    typedef typename std::remove_pointer<TypeA>::type KaCObjectType;

    // Files an object this manager made and keeps it alive until the manager is
    // destroyed. -1 when recording fails; the object is then freed at once.
    Kalvadan::KaId AddOwned(std::unique_ptr<KaCObjectType> Object);
    // The id of the object of this registry filed under Name, else LoadObject(Name) filed
    // through AddOwned. A name whose load failed (null or a throw) answers -1 without
    // reading files again until ForgetFailedNames, unless RememberFailures is off.
    Kalvadan::KaId FindOrLoad(const std::string &Name);
    // The object of this registry that bears Name, or the one an earlier load under that
    // text gave when the file named its object otherwise; -1 when none.
    Kalvadan::KaId FindFiled(const std::string &Name);
    // LoadObject(Name) filed through AddOwned, whatever was filed or failed before; a
    // failure is remembered for FindOrLoad.
    Kalvadan::KaId LoadOwned(const std::string &Name);
    bool HasFailed(const std::string &Name) const { return FailedNames.count(Name) != 0; }
    // The manager's loader for FindOrLoad: a new object read from Name, or null.
    virtual std::unique_ptr<KaCObjectType> LoadObject(const std::string &Name);
    // Names whose load failed are tried again; KERNEL_RESET and KERNEL_RELOAD call it.
    virtual void ForgetFailedNames();
    // The one way an owned object goes before the end of the run: it leaves the registry,
    // then the id manager, and is freed only when both succeeded. False, with nothing
    // freed, when this manager does not own an object under id or a removal fails.
    bool DeleteOwned(Kalvadan::KaId id);

    // One console line per object in registry order: Label, the name, " Object ID:" and
    // the id.
    void ListObjects(const std::string &Label);
    // One finished console line: Label, the current object's name, " Object ID:" and its
    // id; an empty line when no object is current.
    void ListCurrentObject(const std::string &Label);
    // Every object named exactly Name reads its file again under that name and says
    // "Reload:" with the name on the console.
    void ReloadObjectsNamed(const std::string &Name);

    KaCObjectMap ObjectMap;
    // -1 for none; derived managers may set an id no entry has.
    Kalvadan::KaId CurrentId = -1;
    // The id that was current before the last SetCurrentObject.
    Kalvadan::KaId PreviousCurrentId = -1;
    // Off where a failed load is to be read again on every lookup.
    bool RememberFailures = true;

private:
    void ReportAddFailure(const std::string &Text);

    std::vector<std::unique_ptr<KaCObjectType>> OwnedObjects;
    std::set<std::string> FailedNames;
    // Texts under which a load filed an object of another name ("toon.glsl" gives toon).
    std::map<std::string, Kalvadan::KaId> LoadedUnder;
};

template <class TypeA>
KaCManagerObject<TypeA>::KaCManagerObject(const char *Name)
KA_GUARD_BEGIN_WITH(KaCManager(Name))
KA_GUARD_END("KaCManagerObject<TypeA>::KaCManagerObject(void)")

template <class TypeA>
KaCManagerObject<TypeA>::~KaCManagerObject()
{
    KA_DESTRUCTOR_GUARD_BEGIN
    KA_DESTRUCTOR_GUARD_END("KaCManagerObject<TypeA>::~KaCManagerObject(void)")
}

template <class TypeA>
void KaCManagerObject<TypeA>::Init()
{
    KA_GUARD_BEGIN
    CurrentId = -1;
    ObjectMap.clear();
    KA_GUARD_END("void KaCManagerObject<TypeA>::Init(void)")
}

template <class TypeA>
void KaCManagerObject<TypeA>::Reset()
{
    KA_GUARD_BEGIN
    CurrentId = -1;
    ObjectMap.clear();
    KA_GUARD_END("void KaCManagerObject<TypeA>::Reset(void)")
}

template <class TypeA>
void KaCManagerObject<TypeA>::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerObject<TypeA>::Reload(void)")
}

template <class TypeA>
void KaCManagerObject<TypeA>::List()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerObject<TypeA>::List(void)")
}

template <class TypeA>
void KaCManagerObject<TypeA>::ListObjects(const std::string &Label)
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
    {
        SharedData->FluxConsol << Label << Entry.second->GetName() << std::string(" Object ID:")
                               << static_cast<int>(Entry.first);
        SharedData->FluxConsol.Endl();
    }
    KA_GUARD_END("void KaCManagerObject<TypeA>::ListObjects(const std::string &Label)")
}

template <class TypeA>
void KaCManagerObject<TypeA>::ListCurrentObject(const std::string &Label)
{
    KA_GUARD_BEGIN
    const TypeA Current = GetCurrentObject();
    if (Current != nullptr)
        SharedData->FluxConsol << Label << Current->GetName() << std::string(" Object ID:")
                               << static_cast<int>(CurrentId);
    SharedData->FluxConsol.Endl();
    KA_GUARD_END("void KaCManagerObject<TypeA>::ListCurrentObject(const std::string &Label)")
}

template <class TypeA>
void KaCManagerObject<TypeA>::ReloadObjectsNamed(const std::string &Name)
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
    {
        if (Entry.second->GetName() != Name)
            continue;
        Entry.second->LoadFile(Entry.second->GetName());
        SharedData->FluxConsol << std::string("Reload:") << Name;
        SharedData->FluxConsol.Endl();
    }
    KA_GUARD_END("void KaCManagerObject<TypeA>::ReloadObjectsNamed(const std::string &Name)")
}

template <class TypeA>
Kalvadan::KaId KaCManagerObject<TypeA>::Add(TypeA object)
{
    KA_GUARD_BEGIN
    if (object == nullptr)
        return -1;
    try
    {
        const Kalvadan::KaId id = GET_MANAGER_ID->RecordObject(object);
        ObjectMap.insert(std::make_pair(id, object));
        return object->GetId();
    }
    catch (const KaCExpRecordObject &)
    {
        ReportAddFailure("KaCManagerObject:: Exception record object");
        return -1;
    }
    catch (...)
    {
        ReportAddFailure("KaCManagerObject:: Exception add object");
        SharedData->Log << "Object Name:" << object->GetName() << std::endl;
        SharedData->Log << "Object ID:" << object->GetId() << std::endl;
        return -1;
    }
    KA_GUARD_END("Kalvadan::KaId KaCManagerObject<TypeA>::Add(TypeA object)")
}

template <class TypeA>
bool KaCManagerObject<TypeA>::DeleteOwned(Kalvadan::KaId id)
{
    KA_GUARD_BEGIN
    const TypeA Object = GetObject(id);
    const auto Owned = std::find_if(OwnedObjects.begin(), OwnedObjects.end(),
                                    [Object](const std::unique_ptr<KaCObjectType> &Entry) {
                                        return Object != nullptr && Entry.get() == Object;
                                    });
    if (Owned == OwnedObjects.end() || !Remove(id))
        return false;
    KaCManagerId *const Ids = GET_MANAGER_ID;
    if (Ids == nullptr || !Ids->ForgetObject(id))
        return false;
    OwnedObjects.erase(Owned);
    return true;
    KA_GUARD_END("bool KaCManagerObject<TypeA>::DeleteOwned(Kalvadan::KaId id)")
}

template <class TypeA>
void KaCManagerObject<TypeA>::ReportAddFailure(const std::string &Text)
{
    SharedData->FluxConsol << Text;
    SharedData->FluxConsol.Endl();
    SharedData->Log << Text << std::endl;
}

template <class TypeA>
Kalvadan::KaId KaCManagerObject<TypeA>::AddOwned(std::unique_ptr<KaCObjectType> Object)
{
    KA_GUARD_BEGIN
    const Kalvadan::KaId id = KaCManagerObject<TypeA>::Add(Object.get());
    if (id != -1)
        OwnedObjects.push_back(std::move(Object));
    return id;
    KA_GUARD_END("Kalvadan::KaId KaCManagerObject<TypeA>::AddOwned(std::unique_ptr<KaCObjectType> Object)")
}

template <class TypeA>
Kalvadan::KaId KaCManagerObject<TypeA>::FindFiled(const std::string &Name)
{
    KA_GUARD_BEGIN
    const Kalvadan::KaId id = GetObjectId(Name);
    if (id != -1 && ObjectMap.count(id) != 0)
        return id;
    const auto Loaded = LoadedUnder.find(Name);
    if (Loaded != LoadedUnder.end() && ObjectMap.count(Loaded->second) != 0)
        return Loaded->second;
    return -1;
    KA_GUARD_END("Kalvadan::KaId KaCManagerObject<TypeA>::FindFiled(const std::string &Name)")
}

template <class TypeA>
Kalvadan::KaId KaCManagerObject<TypeA>::FindOrLoad(const std::string &Name)
{
    KA_GUARD_BEGIN
    const Kalvadan::KaId Filed = FindFiled(Name);
    if (Filed != -1)
        return Filed;
    if (RememberFailures && HasFailed(Name))
        return -1;
    return LoadOwned(Name);
    KA_GUARD_END("Kalvadan::KaId KaCManagerObject<TypeA>::FindOrLoad(const std::string &Name)")
}

// The loader has written its own lines and call-stack records before a throw ends here.
template <class TypeA>
Kalvadan::KaId KaCManagerObject<TypeA>::LoadOwned(const std::string &Name)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCObjectType> Object;
    try
    {
        Object = LoadObject(Name);
    }
    catch (...)
    {
        Object.reset();
    }
    const Kalvadan::KaId id = Object ? AddOwned(std::move(Object)) : -1;
    if (id == -1)
        FailedNames.insert(Name);
    else if (GetObject(id)->GetName() != Name)
        LoadedUnder[Name] = id;
    return id;
    KA_GUARD_END("Kalvadan::KaId KaCManagerObject<TypeA>::LoadOwned(const std::string &Name)")
}

template <class TypeA>
std::unique_ptr<typename KaCManagerObject<TypeA>::KaCObjectType>
KaCManagerObject<TypeA>::LoadObject(const std::string &Name)
{
    (void)Name;
    return nullptr;
}

template <class TypeA>
void KaCManagerObject<TypeA>::ForgetFailedNames()
{
    FailedNames.clear();
}

template <class TypeA>
bool KaCManagerObject<TypeA>::Remove(Kalvadan::KaId id)
{
    KA_GUARD_BEGIN
    if (ObjectMap.erase(id) == 0)
        return false;
    if (CurrentId == id)
        CurrentId = -1;
    return true;
    KA_GUARD_END("bool KaCManagerObject<TypeA>::Remove(Kalvadan::KaId id)")
}

template <class TypeA>
TypeA KaCManagerObject<TypeA>::GetObject(Kalvadan::KaId id)
{
    KA_GUARD_BEGIN
    const auto found = ObjectMap.find(id);
    if (found == ObjectMap.end())
        return nullptr;
    return found->second;
    KA_GUARD_END("TypeA KaCManagerObject<TypeA>::GetObject(Kalvadan::KaId id)")
}

template <class TypeA>
TypeA KaCManagerObject<TypeA>::GetObject(std::string Name)
{
    KA_GUARD_BEGIN
    return GetObject(GetObjectId(Name));
    KA_GUARD_END("TypeA KaCManagerObject<TypeA>::GetObject(std::string Name)")
}

template <class TypeA>
Kalvadan::KaId KaCManagerObject<TypeA>::GetObjectId(std::string Name)
{
    KA_GUARD_BEGIN
    // The id manager does not use the kind; the first entry's is passed all the same.
    const Kalvadan::KaObject type =
        ObjectMap.empty() ? Kalvadan::KAOBJECT_BASIC : ObjectMap.begin()->second->GetType();
    return GET_MANAGER_ID->GetObjectId(Name, type);
    KA_GUARD_END("Kalvadan::KaId KaCManagerObject<TypeA>::GetObjectId(std::string Name)")
}

template <class TypeA>
TypeA KaCManagerObject<TypeA>::GetCurrentObject()
{
    KA_GUARD_BEGIN
    return GetObject(CurrentId);
    KA_GUARD_END("TypeA KaCManagerObject<TypeA>::GetCurrentObject(void)")
}

template <class TypeA>
TypeA KaCManagerObject<TypeA>::GetFirstObject()
{
    KA_GUARD_BEGIN
    if (ObjectMap.empty())
        return nullptr;
    return ObjectMap.begin()->second;
    KA_GUARD_END("TypeA KaCManagerObject<TypeA>::GetFirstObject(void)")
}

template <class TypeA>
bool KaCManagerObject<TypeA>::SetCurrentObject(Kalvadan::KaId id)
{
    KA_GUARD_BEGIN
    if (GetObject(id) == nullptr)
        return false;
    PreviousCurrentId = CurrentId;
    CurrentId = id;
    return true;
    KA_GUARD_END("bool KaCManagerObject<TypeA>::SetCurrentObject(Kalvadan::KaId id)")
}

template <class TypeA>
bool KaCManagerObject<TypeA>::SetCurrentObject(std::string Name)
{
    KA_GUARD_BEGIN
    return SetCurrentObject(GetObjectId(Name));
    KA_GUARD_END("bool KaCManagerObject<TypeA>::SetCurrentObject(std::string Name)")
}

template <class TypeA>
Kalvadan::KaId KaCManagerObject<TypeA>::NextObject()
{
    KA_GUARD_BEGIN
    if (ObjectMap.empty())
        return CurrentId;
    auto chosen = ObjectMap.begin();
    const auto current = ObjectMap.find(CurrentId);
    if (current != ObjectMap.end() && std::next(current) != ObjectMap.end())
        chosen = std::next(current);
    SetCurrentObject(chosen->first);
    return CurrentId;
    KA_GUARD_END("Kalvadan::KaId KaCManagerObject<TypeA>::NextObject(void)")
}

template <class TypeA>
Kalvadan::KaId KaCManagerObject<TypeA>::PreviousObject()
{
    KA_GUARD_BEGIN
    if (ObjectMap.empty())
        return CurrentId;
    auto chosen = std::prev(ObjectMap.end());
    const auto current = ObjectMap.find(CurrentId);
    if (current != ObjectMap.end() && current != ObjectMap.begin())
        chosen = std::prev(current);
    SetCurrentObject(chosen->first);
    return CurrentId;
    KA_GUARD_END("Kalvadan::KaId KaCManagerObject<TypeA>::PreviousObject(void)")
}

#endif
