// Base of the engine's resources (fonts, textures, materials, shader programs): a file
// object of kind KAOBJECT_RESSOURCE that adds nothing; each resource sets its own name
// and kind in its constructor.
#ifndef KACRESOURCE_H
#define KACRESOURCE_H

#include "object/kacfileobject.h"

class KaCResource : public KaCFileObject
{
public:
    KaCResource();
    ~KaCResource() override {}
};

#endif
