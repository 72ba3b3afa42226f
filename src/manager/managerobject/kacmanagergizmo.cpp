#include "manager/managerobject/kacmanagergizmo.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "manager/kacsingleton.h"

KaCManagerGizmo *KaCManagerGizmo::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return KaCreateSingleton<KaCManagerGizmo>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerGizmo* KaCManagerGizmo::CreateSingleton(void)")
}

KaCManagerGizmo::KaCManagerGizmo()
KA_GUARD_BEGIN
KA_GUARD_END("KaCManagerGizmo::KaCManagerGizmo(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCManagerGizmo::~KaCManagerGizmo()
{
    KA_GUARD_BEGIN
    typedef KaCSingletonState<KaCManagerGizmo> State;
    if (State::Instance == this)
    {
        State::Created = false;
        State::Instance = nullptr;
    }
    KA_GUARD_END("KaCManagerGizmo::~KaCManagerGizmo(void)")
}
#pragma GCC diagnostic pop

// No message group: the kernel offers this manager nothing, kernel messages included.
void KaCManagerGizmo::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCGizmo *>::Init();
    SetPriority(2);
    SharedData->FluxConsol << std::string("KaCManagerGizmo::INIT SUCESS");
    SharedData->FluxConsol.Endl();
    KA_GUARD_END("void KaCManagerGizmo::Init(void)")
}

void KaCManagerGizmo::Reset()
{
}

void KaCManagerGizmo::Reload()
{
}

void KaCManagerGizmo::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerGizmo::Draw(void)")
}
