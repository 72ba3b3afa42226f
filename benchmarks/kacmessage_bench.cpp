/*
 * Times three message table lookups (id by name, group by id, name by group and id) and one
 * push-then-pop of a message with a string parameter through a flux queue. Every benchmark shares
 * one table, filled on first use; the queue benchmark points the global MessageTable at it for its
 * run and restores the previous pointer afterwards.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "flux/kacfluxmessage.h"

namespace
{
KaCMessageTable &FilledTable()
{
    static KaCMessageTable table;
    // The comma expression runs Fill exactly once, inside the one-time initialisation of a
    // function-local static; filled exists only for that.
    static const bool filled = (table.Fill(), true);
    (void)filled;
    return table;
}

void BM_MessageTableGetIdByName(benchmark::State &state)
{
    const KaCMessageTable &table = FilledTable();
    const std::string name = "MANAGER_OBEJCTPATH_RESET";
    for (auto _ : state)
        benchmark::DoNotOptimize(table.GetId(name));
}
BENCHMARK(BM_MessageTableGetIdByName);

void BM_MessageTableGetGroup(benchmark::State &state)
{
    const KaCMessageTable &table = FilledTable();
    int id = MANAGER_OBEJCTPATH_RESET;
    for (auto _ : state)
    {
        // Passing id through DoNotOptimize each iteration stops the compiler from treating it as a
        // constant and folding the lookup away.
        benchmark::DoNotOptimize(id);
        benchmark::DoNotOptimize(table.GetGroup(id));
    }
}
BENCHMARK(BM_MessageTableGetGroup);

void BM_MessageTableGetName(benchmark::State &state)
{
    const KaCMessageTable &table = FilledTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(table.GetName(GROUP_MOUSE, MOUSE_MOTION));
}
BENCHMARK(BM_MessageTableGetName);

void BM_FluxMessagePushPopOneStringParameter(benchmark::State &state)
{
    KaCMessageTable *previous = MessageTable;
    MessageTable = &FilledTable();
    KaCFluxMessage queue;
    KaCMessage message(MANAGER_LOAD_LOAD, MESSAGE_ORIGIN_CONSOLE);
    message.AddParameter(std::string("ship.ent"));
    for (auto _ : state)
    {
        queue.Push(message);
        benchmark::DoNotOptimize(queue.Pop());
    }
    MessageTable = previous;
}
BENCHMARK(BM_FluxMessagePushPopOneStringParameter);
}
