// The editable label: a left press over it starts or stops editing, key presses append
// their character while it edits (wherever the mouse is, since it gets all input),
// Backspace over it removes the last character and Enter over it stops editing.
#ifndef KACLABELEDIT_H
#define KACLABELEDIT_H

#include "object/object2d/windowobject/kaclabel.h"

class KaCLabelEdit : public KaCLabel
{
public:
    // Not editing; gets all input.
    KaCLabelEdit();
    ~KaCLabelEdit() override;

    void Draw() override;
    void InputMessage(KaCMessage *MessagePtr) override;

    bool GetEditing() const { return Editing; }

private:
    bool Editing = false;
};

#endif
