// The animation manager (slot MANAGER_ANIMATION): loads path animations (the load
// manager's kind KAOBJECT_ANIMATION, MANAGER_ANIMATION_LOAD), owns them, and steps each
// once a frame in the render pass right after the frustum update (Proceed). Answers the
// kernel messages and the MANAGER_ANIMATION_* messages; resets forget nothing.
#ifndef KACMANAGERANIMATION_H
#define KACMANAGERANIMATION_H

#include <string>

#include "manager/managerobject/kacmanagerobject.h"
#include "object/object3d/kacanimation.h"

class KaCManagerAnimation : public KaCManagerObject<KaCAnimation *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerAnimation *CreateSingleton(void);

    KaCManagerAnimation();

    void Init() override;
    // Animations stay registered and keep their place.
    void Reset() override;
    // Every animation reads its file again and starts over; a failure goes on to the caller.
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;

    // One step of every animation, in registry order.
    void Proceed(void);
    // A new animation from FileName, registered; what reading the file throws goes on,
    // and then nothing is registered.
    void Load(std::string FileName);
};

#endif
