// A float that stays constant, takes a random value between its limits at each update,
// or steps by a fixed amount at a fixed interval and restarts or turns back at its
// limits. The caller passes the clock (the engine's 10 ms units) to Update.
#ifndef KACANIMATEDVALUE_H
#define KACANIMATEDVALUE_H

#include <cstdint>

class KaCAnimatedValue
{
public:
    KaCAnimatedValue();

    // Flags are tested in the order Constant, Random, Progress; at most one step is
    // taken per call, and the value is never clamped to its limits.
    void Update(unsigned int Time);

    float Init;
    float Current;
    float Max;
    float Min;
    bool Constant;
    bool Random;
    bool Progress;
    float ProgressValue;
    // Compared unsigned: a negative interval read from a file never elapses.
    int32_t ProgressTime;
    uint32_t LastTime;
    bool RestartOnMax;
    bool RestartOnMin;
};

#endif
