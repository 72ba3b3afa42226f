/*
 * Base behaviour of the widgets: their geometry, a hit test in the parent's frame, the mouse
 * position read from the input state, and a quad drawn with a material and an optional border.
 * Draw translates the current matrix to the widget's corner, so anything drawn after it under the
 * same push is placed relative to that corner.
 */
#include "object/object2d/windowobject/kacwindowobject.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerinputcommand.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagermaterial.h"

using namespace Kalvadan;

KaCWindowObject::KaCWindowObject()
KA_GUARD_BEGIN
    SetName("KaCWindowObject");
    SetType(KAOBJECT_2D_WINDOWOBJECT_WINDOW);
    SetId(-1);
KA_GUARD_END("KaCWindowObject::KaCWindowObject(void)")

KaCWindowObject::~KaCWindowObject()
{
}

void KaCWindowObject::SetPosition(KaCVec2D NewPosition)
{
    SetPreviousPosition(Position);
    Position = NewPosition;
}

bool KaCWindowObject::PointInObject(KaCVec2D Point) const
{
    // For example, at position (10, 10) with size (20, 20), the point (10, 15) lies on the edge
    // and is outside, while (11, 15) is inside.
    return Position.GetX() < Point.GetX() && Point.GetX() < Position.GetX() + Size.GetX() &&
           Position.GetY() < Point.GetY() && Point.GetY() < Position.GetY() + Size.GetY();
}

KaCVec2D KaCWindowObject::GetMousePosition(void)
{
    const KaCMouseState *const Mouse = SharedData->InputInfo.GetMouseState();
    if (Mouse == nullptr)
        return KaCVec2D(0.0f, 0.0f);
    return KaCVec2D(static_cast<float>(Mouse->WindowX), static_cast<float>(Mouse->WindowY));
}

KaCVec2D KaCWindowObject::GetParentPosition(void) const
{
    return Parent != nullptr ? Parent->GetPosition() : KaCVec2D(0.0f, 0.0f);
}

void KaCWindowObject::Draw()
{
    KA_GUARD_BEGIN
    glTranslatef(Position.GetX(), Position.GetY(), 0.0f);
    KaCManagerMaterial *const Materials = GET_MANAGER_MATERIAL;
    // Without a material manager, the quad is drawn with whatever material was current before.
    if (Materials != nullptr)
        Materials->SetCurrentObject(MaterialName);
    const float Width = Size.GetX();
    const float Height = Size.GetY();
    DrawPictureQuad(0.0f, 0.0f, Width, Height);
    if (!ShowBorder)
        return;
    glColor3f(BorderColor.GetX(), BorderColor.GetY(), BorderColor.GetZ());
    // The outline is closed because the fifth vertex goes back to the first corner.
    glBegin(GL_LINE_STRIP);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(0.0f, Height);
    glVertex2f(Width, Height);
    glVertex2f(Width, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glEnd();
    KA_GUARD_END("void KaCWindowObject::Draw(void)")
}
