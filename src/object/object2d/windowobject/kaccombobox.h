// The drop-down list: a box showing its selected item beside a square drop button; a
// left press on the button opens the list below the box, and a left press while it is
// open closes it, choosing the item under the mouse if there is one. It passes no
// message to its button or its items.
#ifndef KACCOMBOBOX_H
#define KACCOMBOBOX_H

#include <memory>
#include <vector>

#include "object/object2d/windowobject/kacbutton.h"

class KaCComboBox : public KaCWindowObject
{
public:
    // Nothing selected, closed; the drop button shows "BUTTBAR" in a white border.
    KaCComboBox();
    ~KaCComboBox() override;

    void Draw() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    // The drop button becomes a square as high as the box.
    void SetSize(KaCVec2D NewSize) override;

    // Sizes the item to fit beside the drop button from the sizes at this moment, and
    // selects the first item added. Not owned.
    void AddItem(KaCWindowObject *Item);

    KaCButton *GetDropButton() const { return DropButton.get(); }
    const std::vector<KaCWindowObject *> &GetItems() const { return Items; }
    int GetSelected() const { return Selected; }
    bool GetExpanded() const { return Expanded; }

private:
    void PickItem(const KaCVec2D &Origin, const KaCVec2D &Mouse);
    void DrawItems(void);

    std::unique_ptr<KaCButton> DropButton;
    std::vector<KaCWindowObject *> Items;
    int Selected = -1;
    bool Expanded = false;
};

#endif
