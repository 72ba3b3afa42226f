// What the code that fills a window repeats: styling a container, a row of square bar
// buttons pressed with the left button, a text label. Every widget made here belongs to
// the window it is built for (KaCWindow::NewObject).
#ifndef KACWINDOWBUILDER_H
#define KACWINDOWBUILDER_H

#include <cstddef>
#include <string>

#include "common/kacmessage.h"
#include "math/kacvec2d.h"
#include "math/kacvec4d.h"
#include "object/object2d/windowobject/kacbutton.h"
#include "object/object2d/windowobject/kaclabel.h"
#include "object/object2d/windowobject/kacwindow.h"

struct KaCContainerStyle
{
    KaCVec4D BorderColor;
    const char *Material;
    bool ShowBorder;
};

// A (20, 20) button with a white border whose left press pushes Output.
struct KaCBarButton
{
    KaCVec2D Position;
    const char *Material;
    IDMessage Output;
};

struct KaCLabelStyle
{
    KaCVec2D Size;
    KaCVec2D Position;
    const char *Material;
    bool ShowBorder;
    const char *Text;
};

void KaStyleContainer(KaCWindowContainer &Container, const KaCContainerStyle &Style);
// Bar container's size first, then the window's size and place.
void KaLayWindow(KaCWindow &Window, KaCVec2D BarSize, KaCVec2D WindowSize, KaCVec2D WindowPosition);
KaCButton *KaMakeButton(KaCWindow &Window, KaCVec2D Size, KaCVec2D Position, const char *Material,
                        const KaCMessage &Output);
// Builds the buttons in row order and adds them to Container.
void KaAddBarButtons(KaCWindow &Window, KaCWindowContainer &Container, const KaCBarButton *Rows, size_t Count);
// A label with a white border (shown or not) and its text.
KaCLabel *KaMakeLabel(KaCWindow &Window, const KaCLabelStyle &Style);

template <size_t Count>
void KaAddBarButtons(KaCWindow &Window, KaCWindowContainer &Container, const KaCBarButton (&Rows)[Count])
{
    KaAddBarButtons(Window, Container, Rows, Count);
}

#endif
