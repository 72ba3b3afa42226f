#include "object/object2d/windowobject/kaccombobox.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kacglscope.h"
#include "common/kacmessage.h"

using namespace Kalvadan;

KaCComboBox::KaCComboBox()
KA_GUARD_BEGIN
    SetName("KaCComboBox");
    SetType(KAOBJECT_2D_WINDOWOBJECT_COMBOBOX);
    SetId(-1);
    DropButton.reset(new KaCButton());
    DropButton->SetBorderColor(KaCVec4D(1.0f, 1.0f, 1.0f, 1.0f));
    DropButton->SetMaterial("BUTTBAR");
KA_GUARD_END("KaCComboBox::KaCComboBox(void)")

KaCComboBox::~KaCComboBox()
{
}

void KaCComboBox::SetSize(KaCVec2D NewSize)
{
    KA_GUARD_BEGIN
    Size = NewSize;
    DropButton->SetSize(KaCVec2D(NewSize.GetY(), NewSize.GetY()));
    KA_GUARD_END("void KaCComboBox::SetSize(KaCVec2D NewSize)")
}

void KaCComboBox::AddItem(KaCWindowObject *Item)
{
    KA_GUARD_BEGIN
    if (Selected == -1)
        Selected = 0;
    Item->SetParent(this);
    Item->SetSize(KaCVec2D(Size.GetX() - DropButton->GetSize().GetX() - 3.0f, Size.GetY() - 2.0f));
    Items.push_back(Item);
    KA_GUARD_END("void KaCComboBox::AddItem(KaCWindowObject *Item)")
}

// The matrix pushed here is popped also when an item's draw fails.
void KaCComboBox::Draw()
{
    KA_GUARD_BEGIN
    KaCWindowObject::Draw();
    const KaCMatrixScope Matrix;
    DropButton->Draw();
    DrawItems();
    KA_GUARD_END("void KaCComboBox::Draw(void)")
}

// Each open row lies one box height below the one before, starting one height below
// the selected item.
void KaCComboBox::DrawItems(void)
{
    if (Items.empty())
        return;
    glTranslatef(DropButton->GetSize().GetX() + 2.0f, 1.0f, 0.0f);
    Items[Selected]->Draw();
    if (!Expanded)
        return;
    for (KaCWindowObject *Item : Items)
    {
        glTranslatef(0.0f, Size.GetY(), 0.0f);
        Item->Draw();
    }
}

void KaCComboBox::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    const KaCVec2D Origin = GetParentPosition() + Position;
    const KaCVec2D Mouse = GetMousePosition();
    const bool LeftPress = MessagePtr->GetId() == MOUSE_BUTTON_0_DOWN;
    if (Expanded && LeftPress)
        PickItem(Origin, Mouse);
    // A press on the button of an open list closes it above and opens it again here.
    if (LeftPress && DropButton->PointInObject(Origin + DropButton->GetSize() - Mouse))
    {
        Expanded = !Expanded;
        GetAllInput = Expanded;
    }
    KA_GUARD_END("void KaCComboBox::InputMessage(KaCMessage *MessagePtr)")
}

// Any left press closes the open list; the mouse is measured back from the far corner
// of each row, as the items' own test wants.
void KaCComboBox::PickItem(const KaCVec2D &Origin, const KaCVec2D &Mouse)
{
    const float Height = Size.GetY();
    for (size_t i = 0; i < Items.size(); ++i)
    {
        const KaCVec2D Corner = Origin + KaCVec2D(Size.GetX(), static_cast<float>(i + 2) * Height);
        if (Items[i]->PointInObject(Corner - Mouse))
        {
            Selected = static_cast<int>(i);
            break;
        }
    }
    Expanded = false;
    GetAllInput = false;
}
