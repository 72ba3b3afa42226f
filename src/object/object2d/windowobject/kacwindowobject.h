// Base of the window widgets: a rectangle placed relative to its parent (a container or
// a combo box), drawn as a quad with a material and an optional border, that may react
// to engine messages. A plain KaCWindowObject serves as a coloured panel.
#ifndef KACWINDOWOBJECT_H
#define KACWINDOWOBJECT_H

#include <string>

#include "math/kacvec2d.h"
#include "math/kacvec4d.h"
#include "object/object2d/kacobject2d.h"

class KaCMessage;

class KaCWindowObject : public KaCObject2D
{
public:
    // Size (0, 0), border shown in (0, 0, 0, 0), no material, no parent; name
    // "KaCWindowObject", kind KAOBJECT_2D_WINDOWOBJECT_WINDOW (the window's value).
    KaCWindowObject();
    ~KaCWindowObject() override;

    // The caller has entered the container's y-down 2D view and pushed the matrix: the
    // matrix is left translated to the widget's corner, the colour at the border's.
    void Draw() override;
    virtual void InputMessage(KaCMessage *MessagePtr) {}
    virtual void SetSize(KaCVec2D NewSize) { Size = NewSize; }

    KaCVec2D GetSize() const { return Size; }
    // Records the position it leaves as the previous one.
    void SetPosition(KaCVec2D NewPosition);
    KaCVec2D GetPreviousPosition() const { return PreviousPosition; }
    void SetPreviousPosition(KaCVec2D Position) { PreviousPosition = Position; }
    void SetBorderColor(KaCVec4D Color) { BorderColor = Color; }
    KaCVec4D GetBorderColor() const { return BorderColor; }
    void SetShowBorder(bool Show) { ShowBorder = Show; }
    bool GetShowBorder() const { return ShowBorder; }
    void SetMaterial(std::string Name) { MaterialName = Name; }
    std::string GetMaterial() const { return MaterialName; }
    void SetParent(KaCWindowObject *NewParent) { Parent = NewParent; }
    KaCWindowObject *GetParent() const { return Parent; }
    void SetGetAllInput(bool All) { GetAllInput = All; }
    bool GetGetAllInput() const { return GetAllInput; }

    // Strictly inside: the edges do not count. Point is in the parent's frame.
    bool PointInObject(KaCVec2D Point) const;

    // The mouse in drawing-area pixels; (0, 0) before the input manager has started.
    static KaCVec2D GetMousePosition(void);

protected:
    // The parent's position, or (0, 0) for a widget that no container holds yet.
    KaCVec2D GetParentPosition(void) const;

    KaCVec2D Size;
    KaCVec2D PreviousPosition;
    KaCVec4D BorderColor;
    bool ShowBorder = true;
    std::string MaterialName;
    // Not owned: the holder outlives what it holds while it draws and feeds it.
    KaCWindowObject *Parent = nullptr;
    bool GetAllInput = false;
};

#endif
