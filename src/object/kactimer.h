// A timer: pushes its stored message on the message queue once the time since the time
// manager's start reaches its next execution, then again after each delay, a set
// number of times or for ever. Read from ".Tim" files; ticked by the time manager.
#ifndef KACTIMER_H
#define KACTIMER_H

#include <string>

#include "common/kacloadchain.h"
#include "common/kacmessage.h"
#include "object/kacfileobject.h"

class KaCFileIn;

class KaCTimer : public KaCFileObject
{
public:
    KaCTimer();
    ~KaCTimer() override {}

    void Draw() override {}
    // Reads the stored file again, without extension or path search; the executions
    // left keep their value. A missing file raises KaCExpFileNotFound.
    bool Reload() override;

    // Appends ".Tim" to a name without a dot and looks the file up in the timer search
    // paths. False on any failure, a file the load manager refuses (AdmitFile) included;
    // what was read before the failure stays.
    bool Load(std::string Name, int Start);
    // Time is the time since the time manager's start; fires at most once a call.
    void Tick(unsigned int Time);

    void SetStartTime(int Time) { StartTime = Time; }
    void SetNextExecution(int Time) { NextExecution = Time; }
    void SetNumberExecution(int Count) { NumberExecution = Count; }
    void SetDelay(int Time) { Delay = Time; }
    void SetMessage(KaCMessage Value) { Message = Value; }
    int GetCreationTime() const { return CreationTime; }
    int GetStartTime() const { return StartTime; }
    int GetNextExecution() const { return NextExecution; }
    int GetNumberExecution() const { return NumberExecution; }
    int GetDelay() const { return Delay; }
    const KaCMessage &GetMessage() const { return Message; }

private:
    void ReadMessage(KaCFileIn &File);

    int CreationTime;
    int StartTime = 0;
    // Compared as an unsigned number: a negative value is never reached.
    int NextExecution = 0;
    // -1 fires for ever; 0 and any other negative value never fire.
    int NumberExecution = 0;
    int Delay = 0;
    KaCMessage Message = KaCMessage(0);
    // The files whose objects led to this timer's load, its own last; its message carries it.
    KaCLoadChain Chain;
};

#endif
