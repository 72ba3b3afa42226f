/*
 * Constructs file-backed objects and reads the identity lines at the head of a content file.
 */
#include "object/kacfileobject.h"

#include "common/kacfilein.h"

KaCFileObject::KaCFileObject()
{
}

KaCFileObject::KaCFileObject(std::string FileName) : KaCFileObject()
{
    KaCFileObject::LoadFile(FileName);
}

void KaCFileObject::ReadIdentity(KaCFileIn &File)
{
    std::string Name;
    if (File.ReadString("Object name", &Name))
        SetName(Name);
    // Starting from the current kind means a failed read leaves it; a read integer is cast
    // straight to the enum.
    int Kind = GetType();
    if (File.ReadInt("Object type", &Kind))
        SetType(static_cast<Kalvadan::KaObject>(Kind));
}
