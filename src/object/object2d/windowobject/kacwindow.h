// A movable window: a bar container (the title bar) at the window's corner and a content
// container one pixel below it. It draws the bar, then the content while it is shown,
// and hands a message to the container under the mouse. The window GUI manager moves,
// folds, minimises and closes it.
//
// Containers free none of their children. The widgets a window's builder makes with
// NewObject are owned by the window and freed with it, whichever containers list them
// and however often.
#ifndef KACWINDOW_H
#define KACWINDOW_H

#include <memory>
#include <utility>
#include <vector>

#include "object/object2d/windowobject/kacwindowcontainer.h"

class KaCWindow : public KaCWindowObject
{
public:
    // Shown as soon as it is built; Init says so again.
    KaCWindow();
    ~KaCWindow() override;

    // Shows the window and its content and gives both containers the window as parent
    // and "MATERIAL_BLACK".
    void Init(void);
    void Draw() override;
    // One container at most receives a message: the bar and the content do not overlap.
    void InputMessage(KaCMessage *MessagePtr) override;

    // The bar keeps its height; the content takes the rest. Size the bar first.
    void SetWindowSize(KaCVec2D WindowSize);
    void SetWindowBarSize(KaCVec2D WindowBarSize);
    // The content's top lies one pixel below the bar's bottom edge.
    void SetWindowPosition(KaCVec2D WindowPosition);
    KaCVec2D GetWindowPosition() const { return Position; }

    bool PointInBar(KaCVec2D Point) const { return WindowBar.PointInObject(Point); }
    // Counts while the content is hidden too.
    bool PointInContent(KaCVec2D Point) const { return WindowContent.PointInObject(Point); }
    bool PointInObject(KaCVec2D Point) const { return PointInBar(Point) || PointInContent(Point); }

    void Clear(void);
    void ClearWindowBar(void) { WindowBar.Clear(); }
    void ClearWindowContent(void) { WindowContent.Clear(); }

    void SetShowContent(bool Show) { ShowContent = Show; }
    bool GetShowContent() const { return ShowContent; }
    void SetMinimized(bool Minimized) { this->Minimized = Minimized; }
    bool GetMinimized() const { return Minimized; }
    bool GetShowWindow() const { return ShowWindow; }

    // A widget built for this window, freed with it.
    template <class Widget>
    Widget *NewObject()
    {
        std::unique_ptr<Widget> Made(new Widget());
        Widget *const Raw = Made.get();
        OwnedObjects.push_back(std::move(Made));
        return Raw;
    }
    size_t GetNumberOwnedObject() const { return OwnedObjects.size(); }

    KaCWindowContainer WindowContent;
    KaCWindowContainer WindowBar;

private:
    bool ShowContent = true;
    bool ShowWindow = true;
    bool Minimized = false;
    std::vector<std::unique_ptr<KaCWindowObject>> OwnedObjects;
};

#endif
