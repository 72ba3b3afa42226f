// A region of the scene set aside for sounds: a 3D object of kind KAOBJECT_3D_SOUND_AREA
// with nothing of its own. It draws nothing and has no file format; its file operations
// are the file object's, which do nothing and report success.
#ifndef KACSOUNDAREA_H
#define KACSOUNDAREA_H

#include "object/object3d/kacobject3d.h"

class KaCSoundArea : public KaCObject3D
{
public:
    KaCSoundArea();
    ~KaCSoundArea() override {}

    void Draw() override;
};

#endif
