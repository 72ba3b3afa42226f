/*
 * Holds the gizmo registry as a singleton whose second creation throws. Init prepares the base
 * registry, sets its priority and writes its init line to the console only; Reset, Reload and Draw
 * change and draw nothing.
 */
#include "manager/managerobject/kacmanagergizmo.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"

KaCManagerGizmo *KaCManagerGizmo::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerGizmo>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerGizmo* KaCManagerGizmo::CreateSingleton(void)")
}

KaCManagerGizmo::KaCManagerGizmo()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerGizmo"))
KA_GUARD_END("KaCManagerGizmo::KaCManagerGizmo(void)")

// No message group: the kernel offers this manager nothing, kernel messages included.
void KaCManagerGizmo::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCGizmo *>::Init();
    SetPriority(2);
    WriteInitLine(KaInitLine::ConsoleOnly);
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
