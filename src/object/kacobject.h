// Root of every engine object: the id, kind and name on which every registry rests.
// The id manager gives the id and the final, unique name when an object is recorded.
#ifndef KACOBJECT_H
#define KACOBJECT_H

#include <string>
#include <vector>

#include "common/kaobjecttype.h"

class KaCKernel;
class KaCObject;

// Hears every change of an object's name and every object's end, so that the id
// manager's name index follows its recorded objects. It is told about copies and
// unrecorded objects too and must pick out the ones it recorded by their address.
class KaCObjectObserver
{
public:
    virtual ~KaCObjectObserver() {}
    virtual void ObjectRenamed(const KaCObject *Object, const std::string &OldName) = 0;
    virtual void ObjectDestroyed(const KaCObject *Object) noexcept = 0;
};

class KaCObject
{
public:
    KaCObject();
    // Gives the defaults; the argument is not used as the name.
    explicit KaCObject(std::string Unused);
    KaCObject(const KaCObject &other) = default;
    KaCObject &operator=(const KaCObject &other);
    virtual ~KaCObject();

    Kalvadan::KaId GetId() const { return Id; }
    void SetId(Kalvadan::KaId id) { Id = id; }
    std::string GetName() const { return Name; }
    void SetName(std::string name);
    Kalvadan::KaObject GetType() const { return Type; }
    void SetType(Kalvadan::KaObject type) { Type = type; }
    void SetIdentity(Kalvadan::KaId id, std::string name);

    // One observer for the process (the id manager); null for none. Derived classes
    // change the name through SetName only, or the observer does not hear of it.
    static void SetObserver(KaCObjectObserver *observer) { Observer = observer; }
    static KaCObjectObserver *GetObserver() { return Observer; }

protected:
    Kalvadan::KaId Id;
    Kalvadan::KaObject Type;
    // Set on managers only by the kernel at start-up.
    KaCKernel *Kernel = nullptr;
    std::vector<int32_t> IntegerList;

private:
    void ChangeName(std::string name);

    // Private so that every change goes through SetName and reaches the observer.
    std::string Name;

    static KaCObjectObserver *Observer;
};

#endif
