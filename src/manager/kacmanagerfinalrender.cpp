/*
 * Creates the final-render manager using the Return singleton form. Its Init only sets priority 2
 * and writes the init line; it joins no message group.
 */
#include "manager/kacmanagerfinalrender.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"

KaCManagerFinalRender *KaCManagerFinalRender::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerFinalRender>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerFinalRender* KaCManagerFinalRender::CreateSingleton(void)")
}

KaCManagerFinalRender::KaCManagerFinalRender()
KA_GUARD_BEGIN_WITH(KaCManager("KaCManagerFinalRender"))
KA_GUARD_END("KaCManagerFinalRender::KaCManagerFinalRender(void)")

void KaCManagerFinalRender::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    WriteInitLine();
    KA_GUARD_END("void KaCManagerFinalRender::Init(void)")
}
