// Root of every engine object: the id, kind and name on which every registry rests.
// The id manager gives the id and the final, unique name when an object is recorded.
#ifndef KACOBJECT_H
#define KACOBJECT_H

#include <string>
#include <vector>

#include "common/kaobjecttype.h"

class KaCKernel;

class KaCObject
{
public:
    KaCObject();
    // Gives the defaults; the argument is not used as the name.
    explicit KaCObject(std::string Unused);
    virtual ~KaCObject() {}

    Kalvadan::KaId GetId() const { return Id; }
    void SetId(Kalvadan::KaId id) { Id = id; }
    std::string GetName() const { return Name; }
    void SetName(std::string name) { Name = name; }
    Kalvadan::KaObject GetType() const { return Type; }
    void SetType(Kalvadan::KaObject type) { Type = type; }
    void SetIdentity(Kalvadan::KaId id, std::string name);

protected:
    Kalvadan::KaId Id;
    Kalvadan::KaObject Type;
    std::string Name;
    // Set on managers only by the kernel at start-up.
    KaCKernel *Kernel = nullptr;
    std::vector<int32_t> IntegerList;
};

#endif
