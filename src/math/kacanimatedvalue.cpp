/*
 * With the defaults the value is a constant 0; if Progress were set instead, it would step by 0
 * every time unit and restart at Init at either limit.
 */
#include "math/kacanimatedvalue.h"

#include "math/kacgeometry.h"

KaCAnimatedValue::KaCAnimatedValue()
    : Init(0.0f), Current(0.0f), Max(0.0f), Min(0.0f), Constant(true), Random(false), Progress(false),
      ProgressValue(0.0f), ProgressTime(1), LastTime(0), RestartOnMax(true), RestartOnMin(true)
{
}

void KaCAnimatedValue::Update(unsigned int Time)
{
    if (Constant)
        return;
    if (Random)
    {
        Current = RandomFloat(Max, Min);
        return;
    }
    // Unsigned difference: a clock that wraps past 2^32 still steps.
    if (!Progress || static_cast<uint32_t>(Time - LastTime) < static_cast<uint32_t>(ProgressTime))
        return;
    LastTime = Time;
    Current += ProgressValue;
    // Both limits are checked in the same call. Init 0, limits ±1, step 0.5, no restarts: 0.5, 1.0
    // (turns back), 0.5, 0, -0.5, -1.0 (turns back again).
    if (Current >= Max)
    {
        if (RestartOnMax)
            Current = Init;
        else
            ProgressValue = -ProgressValue;
    }
    if (Current <= Min)
    {
        if (RestartOnMin)
            Current = Init;
        else
            ProgressValue = -ProgressValue;
    }
}
