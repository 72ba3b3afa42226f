#include "object/kacfileobject.h"

KaCFileObject::KaCFileObject()
{
}

KaCFileObject::KaCFileObject(std::string FileName) : KaCFileObject()
{
    KaCFileObject::LoadFile(FileName);
}
