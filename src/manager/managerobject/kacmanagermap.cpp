/*
 * Draws the current registered map and wraps any failure from it in KaCExpDraw; Init only sets the
 * priority, runs the template's Init and writes the console line.
 */
#include "manager/managerobject/kacmanagermap.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"

KaCManagerMap *KaCManagerMap::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerMap>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerMap* KaCManagerMap::CreateSingleton(void)")
}

KaCManagerMap::KaCManagerMap()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerMap"))
KA_GUARD_END("KaCManagerMap::KaCManagerMap(void)")

void KaCManagerMap::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    KaCManagerObject<KaCMap *>::Init();
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerMap::Init(void)")
}

void KaCManagerMap::Draw()
{
    KA_GUARD_BEGIN
    if (CurrentId == -1)
        return;
    KaCMap *Current = GetCurrentObject();
    if (Current == nullptr)
        return;
    try
    {
        Current->Draw();
    }
    catch (...)
    {
        throw KaCExpDraw();
    }
    KA_GUARD_END("void KaCManagerMap::Draw(void)")
}
