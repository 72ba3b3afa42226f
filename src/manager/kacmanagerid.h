// The id manager (slot MANAGER_ID): gives every recorded object its id and a name no
// other recorded object bears, keeps the id-to-object map of everything recorded and
// answers name lookups. It listens to no message group.
#ifndef KACMANAGERID_H
#define KACMANAGERID_H

#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "common/kaobjecttype.h"
#include "manager/kacmanager.h"
#include "object/kacobject.h"

class KaCManagerId : public KaCManager, public KaCObjectObserver
{
public:
    typedef std::map<Kalvadan::KaId, KaCObject *> KaCIdMap;

    static KaCManagerId *CreateSingleton(void);

    KaCManagerId();
    ~KaCManagerId() override;

    void Init() override;
    void Reset() override;

    Kalvadan::KaId RecordObject(KaCObject *object);
    std::string GetAviableName(std::string Name, Kalvadan::KaObject Type, int occu);
    // Type takes no part: names are unique across every kind.
    Kalvadan::KaId GetObjectId(std::string Name, Kalvadan::KaObject Type);
    // "ErrorName" when nothing is recorded under id.
    std::string GetObjectName(Kalvadan::KaId id);
    // -1 when nothing is recorded under id.
    Kalvadan::KaObject GetObjectType(Kalvadan::KaId id);
    // Walks the map and writes nothing.
    void List(void);
    // Takes the object recorded under id out of the map and the name index, so that its
    // name is free again; false when nothing is recorded under id.
    bool ForgetObject(Kalvadan::KaId id);

    // Keep the name index in step with the recorded objects; a destroyed object is
    // forgotten under every id it was recorded with.
    void ObjectRenamed(const KaCObject *Object, const std::string &OldName) override;
    void ObjectDestroyed(const KaCObject *Object) noexcept override;

private:
    // Where the search for a free "Name<n>" resumes: the suffix last handed out and the
    // number that produced it. Every earlier candidate was taken when it was stored.
    struct KaCNameProgress
    {
        std::string Suffix;
        int Occu;
    };

    void Forget(void);
    void IndexName(const std::string &Name, Kalvadan::KaId id);
    void UnindexName(const std::string &Name, Kalvadan::KaId id) noexcept;
    std::string NextCandidate(const std::string &Candidate, int occu) const;

    Kalvadan::KaId NextId;
    KaCIdMap IdMap;
    KaCIdMap::const_iterator WalkPosition;
    // Lowered name (A-Z only) to the ids whose object bears it, lowest first.
    std::unordered_map<std::string, std::set<Kalvadan::KaId>> IdsByName;
    // An object recorded twice stands under two ids.
    std::unordered_multimap<const KaCObject *, Kalvadan::KaId> IdsByObject;
    // Keyed by the lowered base name; cleared whenever a name becomes free again.
    std::unordered_map<std::string, KaCNameProgress> NameProgress;
};

#endif
