/*
 * Draws the label's panel and then its text. The label's y-down position is converted into the
 * bottom-left-origin pixels that the text writer takes, and the write happens inside scopes that
 * save the attributes and enter a 2D view.
 */
#include "object/object2d/windowobject/kaclabel.h"

#include "common/kaccallstack.h"
#include "common/kacglscope.h"
#include "common/kacshareddata.h"
#include "manager/managerobject/kacmanagerfont.h"

using namespace Kalvadan;

KaCLabel::KaCLabel()
KA_GUARD_BEGIN
    SetName("KaCLabel");
    SetType(KAOBJECT_2D_WINDOWOBJECT_LABEL);
    SetId(-1);
KA_GUARD_END("KaCLabel::KaCLabel(void)")

KaCLabel::~KaCLabel()
{
}

KaCVec2D KaCLabel::GetTextAnchor(int Height) const
{
    const KaCVec2D Parent = GetParentPosition();
    return KaCVec2D(Parent.GetX() + Position.GetX(),
                    static_cast<float>(Height) - Parent.GetY() - 20.0f - Position.GetY());
}

void KaCLabel::Draw()
{
    KA_GUARD_BEGIN
    KaCWindowObject::Draw();
    const int Width = SharedData->RenderInfo.GetScreenWidth();
    const int Height = SharedData->RenderInfo.GetScreenHeight();
    KaCVec2D Anchor = GetTextAnchor(Height);
    const KaCAttribScope Attributes;
    KaCManagerFont::SetTextState();
    const KaC2DModeScope View(Width, Height);
    if (SharedData->WriteDirectOnScreen != nullptr)
        SharedData->WriteDirectOnScreen(Anchor, Text, 0, TextSize, FontType, Color);
    KA_GUARD_END("void KaCLabel::Draw(void)")
}
