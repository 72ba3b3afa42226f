/*
 * Turns messages into other messages. AddMessage stores trigger and output pairs, and InputMessage
 * pushes the output of each pair that matches onto the shared message queue.
 */
#include "object/object2d/windowobject/kacbutton.h"

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"

using namespace Kalvadan;

KaCButton::KaCButton()
KA_GUARD_BEGIN
    SetName("KaCButton");
    SetType(KAOBJECT_2D_WINDOWOBJECT_BUTTON);
    SetId(-1);
KA_GUARD_END("KaCButton::KaCButton(void)")

KaCButton::~KaCButton()
{
}

void KaCButton::Draw()
{
    KA_GUARD_BEGIN
    KaCWindowObject::Draw();
    KA_GUARD_END("void KaCButton::Draw(void)")
}

void KaCButton::AddMessage(KaCMessage Trigger, KaCMessage Output)
{
    KA_GUARD_BEGIN
    Messages.push_back(KaCInOutMessage{Trigger, Output});
    KA_GUARD_END("void KaCButton::AddMessage(KaCMessage Trigger, KaCMessage Output)")
}

void KaCButton::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    for (const KaCInOutMessage &Pair : Messages)
        if (Pair.Trigger.GetId() == MessagePtr->GetId())
            SharedData->FluxMessage.Push(Pair.Output);
    KA_GUARD_END("void KaCButton::InputMessage(KaCMessage *MessagePtr)")
}
