// The prebuilt demonstration window: close, minimise and fold buttons and the title
// "Window SDK" on its bar; a load button and a combo box of seven editable labels in its
// content. The load button pushes MANAGER_WINDOW_BUTTON_PRESSED with the window's id as
// Init saw it.
#ifndef KACWINDOWSDK_H
#define KACWINDOWSDK_H

#include "object/object2d/windowobject/kacwindow.h"

class KaCWindowSDK : public KaCWindow
{
public:
    KaCWindowSDK();
    ~KaCWindowSDK() override;

    void Init(void);
    void Draw() override;

private:
    void BuildContent(void);
};

#endif
