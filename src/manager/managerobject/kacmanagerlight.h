// The light manager (slot MANAGER_LIGHT): the registry of lights, with "LIGHT_0" created,
// switched on and made current by Init. Its Draw, a step of the render pass, places the
// current light; answers the kernel messages and MANAGER_LIGHT_TURN_OFF/ON/TOGGLE_ALL_LIGHT.
#ifndef KACMANAGERLIGHT_H
#define KACMANAGERLIGHT_H

#include <memory>
#include <vector>

#include "manager/managerobject/kacmanagerobject.h"
#include "object/object3d/kaclight.h"

class KaCManagerLight : public KaCManagerObject<KaCLight *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerLight *CreateSingleton(void);

    KaCManagerLight();

    void Init() override;
    // Lights and registry stay.
    void Reset() override {}
    void Reload() override {}
    void InputMessage(KaCMessage *MessagePtr) override;
    void Draw() override;

    void TurnOffAllLight(void);
    void TurnOnAllLight(void);
    bool GetAllLightOn() const { return AllLightOn; }

private:
    bool AllLightOn = true;
};

#endif
