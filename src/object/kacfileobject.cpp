#include "object/kacfileobject.h"

KaCFileObject::KaCFileObject()
{
    Id = -1;
    Type = Kalvadan::KAOBJECT_BASIC;
    Name = "KACOBJECT";
}

KaCFileObject::KaCFileObject(std::string FileName) : KaCFileObject()
{
    KaCFileObject::LoadFile(FileName);
}
