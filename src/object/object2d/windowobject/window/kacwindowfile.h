// The prebuilt file window: a (300, 150) window at (400, 400) with a close button and
// the title "Window File" on its bar. Its Init builds the widgets, which it owns.
#ifndef KACWINDOWFILE_H
#define KACWINDOWFILE_H

#include "object/object2d/windowobject/kacwindow.h"

class KaCWindowFile : public KaCWindow
{
public:
    KaCWindowFile();
    ~KaCWindowFile() override;

    // Each call adds another full set of widgets.
    void Init(void);
    void Draw() override;
};

#endif
