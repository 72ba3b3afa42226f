// The loading-screen manager (slot MANAGER_LOADING_SCREEN): owns the loading screens read
// from ".lscr" files, draws the current one in the loading-screen step of the render pass
// (Draw) and steps it under the frame messages; stepping past either end leaves none
// current. Answers the kernel messages and the MANAGER_LOADINGSCREEN group.
#ifndef KACMANAGERLOADINGSCREEN_H
#define KACMANAGERLOADINGSCREEN_H

#include <string>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/object2d/kacloadingscreen.h"

class KaCManagerLoadingScreen : public KaCManagerObject<KaCLoadingScreen *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerLoadingScreen *CreateSingleton(void);

    KaCManagerLoadingScreen();

    void Init() override;
    // The template's: none current afterwards.
    void Reset() override;
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    // The current loading screen; a failure arrives as KaCExpDraw.
    void Draw() override;

    // A new loading screen read from the file; not made current. Throws what reading the
    // file throws, and then registers nothing.
    Kalvadan::KaId Load(std::string FileName);
    // Load, then the new loading screen becomes current.
    Kalvadan::KaId LoadAndSetCurrent(std::string FileName);

private:
    // Runs Step on the current loading screen, if any; a false answer ends the display.
    void StepCurrent(bool (KaCLoadingScreen::*Step)());
};

#endif
