/*
 * Free helpers that the prebuilt windows call from their Init, each after KaCWindow::Init has run.
 * A style sets a container's border colour, material and border flag in one call. KaLayWindow
 * sizes the bar and then the window. Buttons and labels are made through the window's NewObject,
 * configured, and then returned or added to a container.
 */
#include "object/object2d/windowobject/window/kacwindowbuilder.h"

namespace
{
// Border colour shared by every button and label made here.
const KaCVec4D White(1.0f, 1.0f, 1.0f, 1.0f);
// Every bar button gets this size, so a KaCBarButton row carries only its position, material and
// message.
const KaCVec2D BarButtonSize(20.0f, 20.0f);
}

void KaStyleContainer(KaCWindowContainer &Container, const KaCContainerStyle &Style)
{
    Container.SetBorderColor(Style.BorderColor);
    Container.SetMaterial(Style.Material);
    Container.SetShowBorder(Style.ShowBorder);
}

void KaLayWindow(KaCWindow &Window, KaCVec2D BarSize, KaCVec2D WindowSize, KaCVec2D WindowPosition)
{
    Window.WindowBar.SetSize(BarSize);
    Window.SetWindowSize(WindowSize);
    Window.SetWindowPosition(WindowPosition);
}

KaCButton *KaMakeButton(KaCWindow &Window, KaCVec2D Size, KaCVec2D Position, const char *Material,
                        const KaCMessage &Output)
{
    KaCButton *const Button = Window.NewObject<KaCButton>();
    Button->SetSize(Size);
    Button->SetPosition(Position);
    Button->SetBorderColor(White);
    Button->SetMaterial(Material);
    // Pairs the left-button-down message with Output, the message the button sends back when
    // pressed.
    Button->AddMessage(KaCMessage(MOUSE_BUTTON_0_DOWN), Output);
    return Button;
}

void KaAddBarButtons(KaCWindow &Window, KaCWindowContainer &Container, const KaCBarButton *Rows, size_t Count)
{
    // A Count of zero adds nothing, and Rows must hold at least Count entries.
    for (size_t i = 0; i < Count; ++i)
        Container.AddObject(
            KaMakeButton(Window, BarButtonSize, Rows[i].Position, Rows[i].Material, KaCMessage(Rows[i].Output)));
}

KaCLabel *KaMakeLabel(KaCWindow &Window, const KaCLabelStyle &Style)
{
    KaCLabel *const Label = Window.NewObject<KaCLabel>();
    Label->SetSize(Style.Size);
    Label->SetPosition(Style.Position);
    Label->SetBorderColor(White);
    Label->SetShowBorder(Style.ShowBorder);
    Label->SetMaterial(Style.Material);
    Label->SetText(Style.Text);
    return Label;
}
