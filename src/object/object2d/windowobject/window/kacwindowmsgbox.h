// The prebuilt message box: a black (200, 200) window at (200, 300) without widgets.
#ifndef KACWINDOWMSGBOX_H
#define KACWINDOWMSGBOX_H

#include "object/object2d/windowobject/kacwindow.h"

class KaCWindowMsgBox : public KaCWindow
{
public:
    KaCWindowMsgBox();
    ~KaCWindowMsgBox() override;

    void Init(void);
    void Draw() override;
};

#endif
