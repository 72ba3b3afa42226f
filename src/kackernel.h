// The kernel: creates the shared data, the message name table and the managers, reads
// the start-up script, then runs the frame loop (poll, drain and dispatch by level and
// group, game and physics steps, render) until KERNEL_QUIT has gone through a frame.
#ifndef KACKERNEL_H
#define KACKERNEL_H

#include <chrono>

#include "object/kacobject.h"

class KaCMessage;
class KaCGameEngine;

class KaCKernel : public KaCObject
{
public:
    KaCKernel();

    void Init();
    void ManagerCreate();
    void ReadAutoExec();
    int Run();
    // One pass of Run's loop: poll, drain, game step, physics and render. False once
    // KERNEL_QUIT has gone through it. Lets a caller interleave its own steps between frames.
    bool RunFrame();
    // Destroys the game, then every manager, the id manager last, so that each frees
    // what it created while the managers its objects may call are still there.
    void DestroyManagers();
    void InputMessage(KaCMessage *MessagePtr);
    // Init's last step when "GameEngine" is set: creates the game, its Init and LoadData;
    // a failure is logged and the game is left out of the run.
    void StartGameEngine();
    // Runs Game in place of the one StartGameEngine makes; the kernel frees it.
    void SetGameEngine(KaCGameEngine *Game);

    bool GetGameEngineFlag() const { return GameEngineFlag; }

private:
    void InitManagers();
    void ReportNoWindow();
    void PollManagers();
    // The next message to handle: KERNEL_QUIT when a close request or a close of the
    // window waits, else the queue's.
    KaCMessage NextMessage();
    bool WindowCloseWaiting();
    void Drain(KaCMessage &Message);
    void Handle(KaCMessage &Message);
    void Dispatch(KaCMessage &Message);
    void StepFrame();

    bool GameEngineFlag = false;
    KaCGameEngine *GameEngine = nullptr;
    // When the drain under way looks at the window next.
    std::chrono::steady_clock::time_point NextWindowCheck;
};

#endif
