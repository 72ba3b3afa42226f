/*
 * Implements KaCObject identity and reports renames and destruction to the single static Observer,
 * when one is set; every name change goes through ChangeName.
 */
#include "object/kacobject.h"

#include <utility>

KaCObjectObserver *KaCObject::Observer = nullptr;

KaCObject::KaCObject() : Id(-1), Type(Kalvadan::KAOBJECT_BASIC), Name("KACOBJECT")
{
}

KaCObject::KaCObject(std::string) : KaCObject()
{
}

KaCObject &KaCObject::operator=(const KaCObject &other)
{
    if (this == &other)
        return *this;
    Id = other.Id;
    Type = other.Type;
    Kernel = other.Kernel;
    IntegerList = other.IntegerList;
    ChangeName(other.Name);
    return *this;
}

KaCObject::~KaCObject()
{
    if (Observer != nullptr)
        Observer->ObjectDestroyed(this);
}

void KaCObject::SetName(std::string name)
{
    ChangeName(std::move(name));
}

void KaCObject::SetIdentity(Kalvadan::KaId id, std::string name)
{
    // The name changes first, so the observer is told while Id still holds its old value.
    ChangeName(std::move(name));
    Id = id;
}

void KaCObject::ChangeName(std::string name)
{
    // Moving the old name out first lets the observer see both the new Name and the previous one.
    std::string previous = std::move(Name);
    Name = std::move(name);
    if (Observer != nullptr)
        Observer->ObjectRenamed(this, previous);
}
