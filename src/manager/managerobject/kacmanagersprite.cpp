/*
 * Creates the sprite manager as a singleton that throws on a second creation and joins it to the
 * kernel and sprite message groups at priority 2. A LOAD message reaches Load, which builds a
 * KaCSprite from the file and hands ownership to the registry through AddOwned. Draw sets up the
 * 2D view and attribute state once, then DrawSprites walks ObjectMap, so sprites are drawn in the
 * map's iteration order.
 */
#include "manager/managerobject/kacmanagersprite.h"

#include <GL/gl.h>

#include <memory>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"

using namespace Kalvadan;

KaCManagerSprite *KaCManagerSprite::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerSprite>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerSprite* KaCManagerSprite::CreateSingleton(void)")
}

KaCManagerSprite::KaCManagerSprite()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerSprite"))
KA_GUARD_END("KaCManagerSprite::KaCManagerSprite(void)")

void KaCManagerSprite::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCSprite *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_SPRITE);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerSprite::Init(void)")
}

void KaCManagerSprite::Reset()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCSprite *>::Reset();
    KA_GUARD_END("void KaCManagerSprite::Reset(void)")
}

void KaCManagerSprite::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerSprite::Reload(void)")
}

// The other messages of the group (set current, save, set size, rotation, material,
// position) change nothing.
void KaCManagerSprite::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    switch (MessagePtr->GetId())
    {
    case MANAGER_SPRITE_RESET:
        Reset();
        break;
    case MANAGER_SPRITE_RELOAD:
        Reload();
        break;
    case MANAGER_SPRITE_LOAD:
        // Parameter 0 is taken as the file name, and the new id is discarded.
        Load(MessagePtr->GetParameterNumberAsString(0));
        break;
    case MANAGER_SPRITE_LIST:
        ListObjects("Sprite name:");
        ListCurrentObject("Current Sprite :");
        break;
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerSprite::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerSprite::Draw()
{
    KA_GUARD_BEGIN
    Enter2DModeRange(SharedData->RenderInfo.GetScreenWidth(), SharedData->RenderInfo.GetScreenHeight(), 0);
    // Attributes are pushed after entering 2D mode and popped before leaving it, so the two are
    // undone in the reverse order they were set up.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    try
    {
        DrawSprites();
    }
    catch (...)
    {
        // The same reverse-order undo as on success, then any failure is replaced by KaCExpDraw,
        // so the original exception type does not reach the caller.
        glPopAttrib();
        Leave2DMode();
        throw KaCExpDraw("KaCManagerSprite::Draw");
    }
    glPopAttrib();
    Leave2DMode();
    KA_GUARD_END("void KaCManagerSprite::Draw(void)")
}

// Later sprites cover earlier ones.
void KaCManagerSprite::DrawSprites(void)
{
    // These switches happen inside the attribute push, so the pop in Draw turns lighting and depth
    // testing back to what they were.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    for (const auto &Entry : ObjectMap)
        Entry.second->Draw();
}

KaId KaCManagerSprite::Load(std::string FileName)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCSprite> Sprite(new KaCSprite(FileName));
    SharedData->Log << "qarn" << std::endl;
    return AddOwned(std::move(Sprite));
    KA_GUARD_END("Kalvadan::KaId KaCManagerSprite::Load(std::string FileName)")
}
