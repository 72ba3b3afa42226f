// The base of every object manager: a manager that files its objects under the ids the
// id manager gives them, finds them by id or name and keeps one current object that can
// be stepped through the registry. The registry walks in ascending id order.
#ifndef KACMANAGEROBJECT_H
#define KACMANAGEROBJECT_H

#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "common/kaobjecttype.h"
#include "manager/kacmanager.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"

// TypeA is a pointer to a class derived from KaCObject. The registry never owns its
// objects: Remove, Reset and the destructor only forget them.
template <class TypeA>
class KaCManagerObject : public KaCManager
{
public:
    typedef std::map<Kalvadan::KaId, TypeA> KaCObjectMap;

    KaCManagerObject();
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
    // One console line per object in registry order: Label, the name, " Object ID:" and
    // the id.
    void ListObjects(const std::string &Label);
    // Every object named exactly Name reads its file again under that name and says
    // "Reload:" with the name on the console.
    void ReloadObjectsNamed(const std::string &Name);

    KaCObjectMap ObjectMap;
    // -1 for none; derived managers may set an id no entry has.
    Kalvadan::KaId CurrentId = -1;

private:
    void ReportAddFailure(const std::string &Text);
};

template <class TypeA>
KaCManagerObject<TypeA>::KaCManagerObject()
KA_GUARD_BEGIN
KA_GUARD_END("KaCManagerObject<TypeA>::KaCManagerObject(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
template <class TypeA>
KaCManagerObject<TypeA>::~KaCManagerObject()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("KaCManagerObject<TypeA>::~KaCManagerObject(void)")
}
#pragma GCC diagnostic pop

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
void KaCManagerObject<TypeA>::ReportAddFailure(const std::string &Text)
{
    SharedData->FluxConsol << Text;
    SharedData->FluxConsol.Endl();
    SharedData->Log << Text << std::endl;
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
