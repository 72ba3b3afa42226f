// What every engine benchmark of the program starts from, made once whichever runs first:
// the shared data with its log sent to /dev/null, and the message table.
#ifndef BENCHMARKS_KACBENCHENGINE_H
#define BENCHMARKS_KACBENCHENGINE_H

#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"

inline void PrepareSharedData()
{
    if (SharedData == nullptr)
        SharedData = KaCSharedData::CreateSingleton();
    if (!SharedData->Log.is_open())
        SharedData->Log.open("/dev/null");
    if (MessageTable == nullptr)
    {
        MessageTable = new KaCMessageTable();
        MessageTable->Fill();
    }
}

#endif
