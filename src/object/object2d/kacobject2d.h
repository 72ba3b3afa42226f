// Base of every object drawn in screen space (interfaces, sprites, loading screens,
// widgets, dialogues, the video texture): a file object with a screen position in
// pixels and a visible flag that each derived class sets and reads as it needs.
#ifndef KACOBJECT2D_H
#define KACOBJECT2D_H

#include "math/kacvec2d.h"
#include "object/kacfileobject.h"

class KaCObject2D : public KaCFileObject
{
public:
    // Position (0, 0), name "KaCObject2D", kind KAOBJECT_2D; not visible until the
    // derived class says so.
    KaCObject2D();
    ~KaCObject2D() override;

    void SetVisible(bool visible) { Visible = visible; }
    bool GetVisible() const { return Visible; }
    KaCVec2D GetPosition() const { return Position; }

protected:
    KaCVec2D Position;
    bool Visible = false;
};

#endif
