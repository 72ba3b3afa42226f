// One frame of the kernel's loop: poll, drain and dispatch to a full table of managers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>

#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "kackernel.h"
#include "manager/kacmanager.h"
#include "manager/kacmanagertable.h"

namespace
{
class ListeningManager : public KaCManager
{
public:
    ListeningManager(int level)
    {
        SetPriority(level);
        AddGroup(GROUP_KERNEL);
        AddGroup(GROUP_KEYBOARD_DOWN);
        AddGroup(GROUP_MANAGER_LOAD);
    }
    void InputMessage(KaCMessage *MessagePtr) override { benchmark::DoNotOptimize(MessagePtr->GetId()); }
};

void SetUpEngine()
{
    if (!SharedData)
        SharedData = KaCSharedData::CreateSingleton();
    if (!MessageTable)
    {
        MessageTable = new KaCMessageTable();
        MessageTable->Fill();
    }
    // Slots with per-frame calls stay empty: those calls need their real managers.
    static const int FrameSlots[] = {MANAGER_INPUTCOMMAND, MANAGER_OUTPUT, MANAGER_NETWORK, MANAGER_TIME,
                                     MANAGER_PHYSICS};
    for (int slot = 0; slot < MANAGER_COUNT; ++slot)
    {
        const bool perFrame = std::find(std::begin(FrameSlots), std::end(FrameSlots), slot) != std::end(FrameSlots);
        ManagerTable[slot] = perFrame ? nullptr : new ListeningManager(slot == MANAGER_CONSOL ? 0 : 2);
    }
}

// A frame that pops `state.range(0)` key messages, then KERNEL_QUIT, which ends the loop.
void BM_KernelFrame(benchmark::State &state)
{
    SetUpEngine();
    KaCKernel kernel;
    const int messages = int(state.range(0));
    for (auto _ : state)
    {
        for (int i = 0; i < messages; ++i)
            SharedData->FluxMessage.Push(KaCMessage(KEYBOARD_DOWN_A));
        SharedData->FluxMessage.Push(KaCMessage(KERNEL_QUIT));
        benchmark::DoNotOptimize(kernel.Run());
    }
}
BENCHMARK(BM_KernelFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);
}
