/*
 * Adds editing to a label whose drawing is left to KaCLabel. InputMessage switches an editing flag
 * on and off and changes Text according to keyboard messages.
 */
#include "object/object2d/windowobject/kaclabeledit.h"

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"

using namespace Kalvadan;

KaCLabelEdit::KaCLabelEdit()
KA_GUARD_BEGIN
    SetName("KaCLabelEdit");
    SetType(KAOBJECT_2D_WINDOWOBJECT_EDIT_LABEL);
    SetId(-1);
    GetAllInput = true;
KA_GUARD_END("KaCLabelEdit::KaCLabelEdit(void)")

KaCLabelEdit::~KaCLabelEdit()
{
}

void KaCLabelEdit::Draw()
{
    KA_GUARD_BEGIN
    KaCLabel::Draw();
    KA_GUARD_END("void KaCLabelEdit::Draw(void)")
}

void KaCLabelEdit::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    const int Id = MessagePtr->GetId();
    // Enter, Backspace and the left press count only while the mouse is over the label. The mouse
    // is measured in the parent's frame, which is the frame PointInObject expects.
    if (PointInObject(GetMousePosition() - GetParentPosition()))
    {
        if (Id == KEYBOARD_UP_ENTER)
            Editing = false;
        else if (Id == KEYBOARD_UP_BACKSPACE && Editing && !Text.empty())
            Text.pop_back();
        else if (Id == MOUSE_BUTTON_0_DOWN)
            Editing = !Editing;
    }
    // Key presses count wherever the mouse is, but only while the label is editing and a message
    // table exists.
    if (Editing && MessageTable != nullptr && MessageTable->GetGroup(Id) == GROUP_KEYBOARD_DOWN)
        Text += MessageTable->KeyToText(Id);
    KA_GUARD_END("void KaCLabelEdit::InputMessage(KaCMessage *MessagePtr)")
}
