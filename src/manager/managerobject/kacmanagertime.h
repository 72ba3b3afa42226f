// The time manager (slot MANAGER_TIME): the engine clock in 10 ms units and the
// registry of timers. The kernel calls CheckMessage once a frame before the drain, so
// due timers' messages are handled in the same frame. Answers the kernel messages and
// MANAGER_TIME_RESET, _RELOAD, _LIST, _ADD_SIMPLE_TIMER and _LOAD.
#ifndef KACMANAGERTIME_H
#define KACMANAGERTIME_H

#include <memory>
#include <string>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/kactimer.h"

class KaCManagerTime : public KaCManagerObject<KaCTimer *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerTime *CreateSingleton(void);

    KaCManagerTime();

    void Init() override;
    void Reset() override;
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    void Draw() override;

    // The platform's millisecond counter of the render mode, in 10 ms units; wraps
    // with the 32-bit counter.
    static int GetTime(void);
    int GetTimeSinceStart(void) const;
    // 0 when no timer has that id.
    int GetTimerAge(Kalvadan::KaId id);
    void CheckMessage(void);
    // The new timer's id, or -1; never lets a failure out.
    Kalvadan::KaId Load(std::string FileName);

private:
    void AddSimpleTimer(const KaCMessage &Request);
    void ListTimers(void);

    int StartTime = 0;
};

#endif
