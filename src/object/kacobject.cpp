#include "object/kacobject.h"

KaCObject::KaCObject() : Id(-1), Type(Kalvadan::KAOBJECT_BASIC), Name("KACOBJECT")
{
}

KaCObject::KaCObject(std::string) : KaCObject()
{
}

void KaCObject::SetIdentity(Kalvadan::KaId id, std::string name)
{
    Name = name;
    Id = id;
}
