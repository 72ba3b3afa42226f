/*
 * Draws a panel and its child widgets in a y-down 2D pixel view, and passes messages on to the
 * children. Children is a plain list of pointers: AddObject appends to it and makes the container
 * each child's parent, and Clear empties it.
 */
#include "object/object2d/windowobject/kacwindowcontainer.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kacglscope.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"

using namespace Kalvadan;

KaCWindowContainer::KaCWindowContainer()
KA_GUARD_BEGIN
    SetName("KaCWindowContainer");
    SetType(KAOBJECT_2D_WINDOWOBJECT_CONTAINER);
    SetId(-1);
KA_GUARD_END("KaCWindowContainer::KaCWindowContainer(void)")

KaCWindowContainer::~KaCWindowContainer()
{
}

void KaCWindowContainer::Init(void)
{
    MaterialName = "MATERIAL_BLACK";
}

void KaCWindowContainer::AddObject(KaCWindowObject *WindowObject)
{
    KA_GUARD_BEGIN
    WindowObject->SetParent(this);
    Children.push_back(WindowObject);
    KA_GUARD_END("void KaCWindowContainer::AddObject(KaCWindowObject *WindowObject)")
}

void KaCWindowContainer::Clear(void)
{
    Children.clear();
}

void KaCWindowContainer::Draw()
{
    KA_GUARD_BEGIN
    const KaC2DModeScope View(SharedData->RenderInfo.GetScreenWidth(), SharedData->RenderInfo.GetScreenHeight(), 0);
    const KaCAttribScope Attributes;
    // With lighting and the depth test off, the panel and its children are drawn flat, each over
    // the one before, in list order.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    const KaCMatrixScope Matrix;
    KaCWindowObject::Draw();
    for (KaCWindowObject *Child : Children)
    {
        const KaCMatrixScope ChildMatrix;
        Child->Draw();
    }
    KA_GUARD_END("void KaCWindowContainer::Draw(void)")
}

void KaCWindowContainer::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (MessagePtr->GetId() == KERNEL_QUIT)
        SharedData->Log << "KaCWindowContainer::ShutDown" << std::endl;
    for (KaCWindowObject *Child : Children)
    {
        if (Child->GetGetAllInput())
            Child->InputMessage(MessagePtr);
        else if (Child->PointInObject(GetMousePosition() - Position))
            Child->InputMessage(MessagePtr);
    }
    KA_GUARD_END("void KaCWindowContainer::InputMessage(KaCMessage *MessagePtr)")
}
