// The final render manager (slot MANAGER_FINALRENDER): the final-render step of the render
// pass, between the particle systems and the interface. The step draws nothing and
// changes no OpenGL state; the manager listens to no message group.
#ifndef KACMANAGERFINALRENDER_H
#define KACMANAGERFINALRENDER_H

#include "manager/kacmanager.h"

class KaCManagerFinalRender : public KaCManager
{
public:
    // A later call says so on standard output and returns the manager made first.
    static KaCManagerFinalRender *CreateSingleton(void);

    KaCManagerFinalRender();

    void Init() override;

    // The render pass's step; cannot fail.
    void Draw(void) {}
};

#endif
