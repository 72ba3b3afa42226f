#include "object/kactimer.h"

#include <cstdint>

#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerload.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "manager/managerobject/kacmanagertime.h"

using namespace Kalvadan;

namespace
{
const char *const TimerExtension = ".Tim";

// A float time from a file, truncated toward zero; a value no int holds fails the read
// instead of making an undefined conversion.
int TruncateToClock(const std::string &Key, float Value)
{
    if (!(Value >= -2147483648.0f && Value < 2147483648.0f))
        throw KaCExpFileReadError("KaCTimer::Value out of range:" + Key);
    return static_cast<int>(Value);
}

// A file may hold no more float keys: the field then becomes 0.
int ReadClockFloat(KaCFileIn &File, const std::string &Key)
{
    float Value = 0.0f;
    File.ReadFloat(Key, &Value);
    return TruncateToClock(Key, Value);
}

// Clock values wrap like the unsigned counter they come from.
int AddClock(int Time, int Offset)
{
    return static_cast<int>(static_cast<uint32_t>(Time) + static_cast<uint32_t>(Offset));
}
}

KaCTimer::KaCTimer() : CreationTime(KaCManagerTime::GetTime())
{
    SetName("KaCTimer");
    SetType(KAOBJECT_TIMER);
    SetId(-1);
}

bool KaCTimer::Load(std::string Name, int Start)
{
    StartTime = Start;
    try
    {
        if (Name.find('.') == std::string::npos)
            Name += TimerExtension;
        KaCFileIn File(KaCManagerObjectPath::FindObjectFile(KAOBJECT_TIMER, Name));
        if (!KaCManagerLoad::AdmitFile(File.FileName, &Chain))
            return false;
        FileName = File.FileName;
        ReadIdentity(File);
        float Ignored = 0.0f;
        File.ReadFloat("Start Time", &Ignored);
        NextExecution = ReadClockFloat(File, "First Execution");
        File.ReadInt("Number Execution", &NumberExecution);
        Delay = ReadClockFloat(File, "Delay Between Execution");
        ReadMessage(File);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

bool KaCTimer::Reload()
{
    KaCFileIn File;
    File.Open(FileName);
    ReadIdentity(File);
    int Ignored = 0;
    File.ReadInt("Start Time", &Ignored);
    File.ReadInt("First Execution", &NextExecution);
    File.ReadInt("Number Execution", &Ignored);
    File.ReadInt("Delay Between Execution", &Delay);
    ReadMessage(File);
    return true;
}

// The reader appends parameters to those the message holds, so a read again (Reload)
// starts from an empty message rather than doubling the list.
void KaCTimer::ReadMessage(KaCFileIn &File)
{
    KaCMessage Read(0);
    if (File.ReadMessage("Message", &Read))
        Message = Read;
}

void KaCTimer::Tick(unsigned int Time)
{
    if (Time < static_cast<unsigned int>(NextExecution))
        return;
    if (NumberExecution > 0)
        --NumberExecution;
    else if (NumberExecution != -1)
        return;
    SharedData->FluxMessage.Push(Message, Chain);
    NextExecution = AddClock(NextExecution, Delay);
}
