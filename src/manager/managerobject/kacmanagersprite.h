// The sprite manager (slot MANAGER_SPRITE): owns the sprites read from ".spr" files and
// draws every registered one, in registry order, in the sprites step of the render pass
// (Draw). Answers the kernel messages and MANAGER_SPRITE_RESET/RELOAD/LOAD/LIST.
#ifndef KACMANAGERSPRITE_H
#define KACMANAGERSPRITE_H

#include <string>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/object2d/kacsprite.h"

class KaCManagerSprite : public KaCManagerObject<KaCSprite *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerSprite *CreateSingleton(void);

    KaCManagerSprite();

    void Init() override;
    // The template's: the sprites are forgotten and no longer drawn.
    void Reset() override;
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    // Every sprite in a 2D view with its origin at the top-left corner, lighting and
    // depth testing off, inside one push of every attribute group. The attributes and
    // the view are restored whatever happens; a failure arrives as KaCExpDraw.
    void Draw() override;

    // A new sprite read from the file, after the log line "qarn"; not made current.
    // Throws what reading the file throws, and then registers nothing.
    Kalvadan::KaId Load(std::string FileName);

private:
    void DrawSprites(void);
};

#endif
