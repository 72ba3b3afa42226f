/*
 * Keeps the lights in the template's registry. Init builds a single light numbered 0 with grey
 * ambient light, white diffuse and specular light and a positional w of 1. It registers that light
 * as owned and makes it current by writing CurrentId directly. The bulk switches walk every
 * registered light and record the result in AllLightOn, which the toggle message reads to choose a
 * direction.
 */
#include "manager/managerobject/kacmanagerlight.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"

using namespace Kalvadan;

KaCManagerLight *KaCManagerLight::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerLight>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerLight* KaCManagerLight::CreateSingleton(void)")
}

KaCManagerLight::KaCManagerLight()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerLight"))
KA_GUARD_END("KaCManagerLight::KaCManagerLight(void)")

void KaCManagerLight::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCLight *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_LIGHT);
    std::unique_ptr<KaCLight> Light(new KaCLight());
    Light->SetLightNumber(0);
    Light->SetAmbient(KaCVec4D(0.8f, 0.8f, 0.8f, 1.0f));
    Light->SetDiffuse(KaCVec4D(1.0f, 1.0f, 1.0f, 1.0f));
    Light->SetSpecular(KaCVec4D(1.0f, 1.0f, 1.0f, 1.0f));
    Light->SetPosition(KaCVec4D(20.0f, 0.0f, 0.0f, 1.0f));
    Light->SetName("LIGHT_0");
    Light->TurnOn();
    CurrentId = AddOwned(std::move(Light));
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerLight::Init(void)")
}

void KaCManagerLight::TurnOffAllLight(void)
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        Entry.second->TurnOff();
    // The flag follows only the last bulk command; a light switched on its own does not change it.
    AllLightOn = false;
    KA_GUARD_END("void KaCManagerLight::TurnOffAllLight(void)")
}

void KaCManagerLight::TurnOnAllLight(void)
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        Entry.second->TurnOn();
    AllLightOn = true;
    KA_GUARD_END("void KaCManagerLight::TurnOnAllLight(void)")
}

// Sent again each frame under the camera's view, the position stays fixed in the world.
void KaCManagerLight::Draw()
{
    KA_GUARD_BEGIN
    KaCLight *Current = GetCurrentObject();
    if (Current != nullptr)
        Current->SetPosition(KaCVec3D(0.0f, 1.0f, 2.0f));
    KA_GUARD_END("void KaCManagerLight::Draw(void)")
}

void KaCManagerLight::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    switch (MessagePtr->GetId())
    {
    case MANAGER_LIGHT_TURN_OFF_ALL_LIGHT:
        TurnOffAllLight();
        break;
    case MANAGER_LIGHT_TURN_ON_ALL_LIGHT:
        TurnOnAllLight();
        break;
    // Example: after TURN_OFF_ALL_LIGHT the flag is false, so a toggle turns every light on.
    case MANAGER_LIGHT_TOGGLE_ALL_LIGHT:
        if (AllLightOn)
            TurnOffAllLight();
        else
            TurnOnAllLight();
        break;
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerLight::InputMessage(KaCMessage *MessagePtr)")
}
