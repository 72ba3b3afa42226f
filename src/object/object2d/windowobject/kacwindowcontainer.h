// A widget that holds widgets: it draws itself as a panel in a y-down pixel view and its
// children over it, relative to its own absolute position, and hands each message to the
// children that get all input or lie under the mouse. It never frees its children.
#ifndef KACWINDOWCONTAINER_H
#define KACWINDOWCONTAINER_H

#include <vector>

#include "object/object2d/windowobject/kacwindowobject.h"

class KaCWindowContainer : public KaCWindowObject
{
public:
    KaCWindowContainer();
    ~KaCWindowContainer() override;

    // Material "MATERIAL_BLACK".
    void Init(void);
    // Each child under its own push, so its translation does not reach the next one.
    // What the container pushed is put back also when a child's draw fails.
    void Draw() override;
    // KERNEL_QUIT writes "KaCWindowContainer::ShutDown" and still reaches the children.
    void InputMessage(KaCMessage *MessagePtr) override;

    // No test for duplicates: a widget added twice is drawn and fed twice.
    void AddObject(KaCWindowObject *WindowObject);
    // Forgets the children; they stay alive with their parent pointer.
    void Clear(void);
    const std::vector<KaCWindowObject *> &GetObjects() const { return Children; }

private:
    std::vector<KaCWindowObject *> Children;
};

#endif
