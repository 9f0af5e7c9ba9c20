// A fluid program's start-up up to its first complete screen: making the
// fluid's rows (the model's start-up), then the one table shell painting its
// screens until it first polls the keyboard.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/FluidRows.h"
#include "platform/MemoryScreen.h"
#include "platform/RecordingProgramChain.h"
#include "r12/Rows.h"
#include "r134a/Rows.h"
#include "screens/FluidTable.h"
#include "screens/TableProgram.h"

namespace {

// The empty key script answers the first poll with ScriptExhausted.
template <std::unique_ptr<engine::FluidRows> (*makeRows)()>
void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    const std::unique_ptr<engine::FluidRows> rows = makeRows();
    screens::FluidTable table(*rows);
    screens::TableProgram program(table);
    platform::MemoryScreen screen;
    platform::RecordingProgramChain chain;
    try {
      program.run(screen, chain);
      state.SkipWithError("the program ended without polling the keyboard");
    } catch (const platform::ScriptExhausted&) {
    }
    benchmark::DoNotOptimize(screen.cell(2, 1));
  }
}
BENCHMARK(BM_StartUp<r134a::makeRows>)->Name("startup/R134a")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp<r12::makeRows>)->Name("startup/R12")->Unit(benchmark::kMillisecond);

}  // namespace
