// The output manager (slot MANAGER_OUTPUT): the per-frame render pass that the kernel
// runs after the physics step (clear, the drawing managers in their fixed order, grid,
// FPS line, warning level, swap), and the OpenGL defaults set at start-up. Answers
// KERNEL_QUIT and the grid and FPS messages.
#ifndef KACMANAGEROUTPUT_H
#define KACMANAGEROUTPUT_H

#include <cstddef>
#include <string>

#include "manager/kacmanager.h"
#include "manager/kacmanagertable.h"
#include "math/kacvec3d.h"

// One guarded step of the pass: the manager in Slot draws through Call. A failure that
// arrives as KaCExpDraw writes WarningLine (when there is one), with the failure's own
// text after it when WithFailureText is set, and raises the frame's warning level.
struct KaCRenderStep
{
    KaManagerSlot Slot;
    void (*Call)(KaCManager *Manager);
    const char *WarningLine;
    bool WithFailureText;
};

class KaCManagerOutput : public KaCManager
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerOutput *CreateSingleton(void);

    KaCManagerOutput();

    void Init() override;
    void InputMessage(KaCMessage *MessagePtr) override;

    void Render(void);
    // Counts the frame and queues the FPS line with the platform clock.
    void DrawFPS(void);
    void DrawGrid(int Extent);

    // The FPS bookkeeping of DrawFPS at the time Now, in seconds.
    void CountFrame(float Now);
    // Runs each step whose call exists and whose slot is filled, in order.
    void RunSteps(const KaCRenderStep *Steps, size_t Count);

    bool GetFPSDisplay() const { return FPSDisplay; }
    bool GetGridDisplay() const { return GridDisplay; }
    bool GetEnabled() const { return Enabled; }
    int GetWarningLevel() const { return WarningLevel; }
    const std::string &GetFPSText() const { return FPSText; }
    const KaCVec3D &GetFPSColor() const { return FPSColor; }

protected:
    // Rendering stops with the ShutDown line: the last frame swaps no buffers.
    void ShutDown() override;

private:
    void SetOpenGLDefaults(void);
    void UpdateFrustum(void);
    void DrawWarningLevel(void);
    void SwapBuffers(void);

    bool FPSDisplay = true;
    bool GridDisplay = false;
    bool Enabled = true;
    int WarningLevel = 0;
    float FrameCount = 0.0f;
    float LastFPSUpdate = 0.0f;
    std::string FPSText;
    KaCVec3D FPSColor;
};

#endif
