// A text label: its quad and border, then its text written at once with the font
// manager's current font, 20 pixels below the label's top-left corner.
#ifndef KACLABEL_H
#define KACLABEL_H

#include <string>

#include "math/kacvec3d.h"
#include "object/object2d/windowobject/kacwindowobject.h"

class KaCLabel : public KaCWindowObject
{
public:
    // No text, font "font", white, size 1.
    KaCLabel();
    ~KaCLabel() override;

    // The text is written in a view of its own; its attributes and matrices are put
    // back also when the write fails.
    void Draw() override;

    void SetText(std::string NewText) { Text = NewText; }
    std::string GetText() const { return Text; }
    void SetColor(KaCVec3D NewColor) { Color = NewColor; }
    KaCVec3D GetColor() const { return Color; }
    void SetTextSize(float NewSize) { TextSize = NewSize; }
    // Bottom-left-origin pixels of the text on a screen Height pixels high. It reads the
    // parent's position only, not the matrix the quad was drawn under.
    KaCVec2D GetTextAnchor(int Height) const;

protected:
    std::string Text;
    std::string FontType = "font";
    KaCVec3D Color = KaCVec3D(1.0f, 1.0f, 1.0f);
    float TextSize = 1.0f;
};

#endif
