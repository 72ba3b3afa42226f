#include "manager/managerobject/kacmanagerlight.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacsingleton.h"

using namespace Kalvadan;

KaCManagerLight *KaCManagerLight::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return KaCreateSingleton<KaCManagerLight>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerLight* KaCManagerLight::CreateSingleton(void)")
}

KaCManagerLight::KaCManagerLight()
KA_GUARD_BEGIN
KA_GUARD_END("KaCManagerLight::KaCManagerLight(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCManagerLight::~KaCManagerLight()
{
    KA_GUARD_BEGIN
    typedef KaCSingletonState<KaCManagerLight> State;
    if (State::Instance == this)
    {
        State::Created = false;
        State::Instance = nullptr;
    }
    KA_GUARD_END("KaCManagerLight::~KaCManagerLight(void)")
}
#pragma GCC diagnostic pop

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
    SharedData->FluxConsol << std::string("KaCManagerLight::INIT SUCESS");
    SharedData->FluxConsol.Endl();
    KA_GUARD_END("void KaCManagerLight::Init(void)")
}

void KaCManagerLight::TurnOffAllLight(void)
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        Entry.second->TurnOff();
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
    switch (MessagePtr->GetId())
    {
    case KERNEL_QUIT:
        SharedData->Log << "KaCManagerLight::ShutDown" << std::endl;
        break;
    case MANAGER_LIGHT_TURN_OFF_ALL_LIGHT:
        TurnOffAllLight();
        break;
    case MANAGER_LIGHT_TURN_ON_ALL_LIGHT:
        TurnOnAllLight();
        break;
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
