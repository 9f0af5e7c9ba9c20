// A fluid program's start-up up to its first complete screen: making the
// fluid's rows (the model's start-up), then the one table shell painting its
// screens until it first polls the keyboard.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/FluidRows.h"
#include "fluids/Catalogue.h"
#include "screens/Programs.h"
#include "platform/MemoryScreen.h"
#include "platform/RecordingProgramChain.h"
#include "r12/Rows.h"
#include "r134a/Rows.h"
#include "screens/FluidTable.h"
#include "screens/TableProgram.h"

namespace {

// The shell's first screen: the empty key script answers the first poll
// with ScriptExhausted.
void firstScreen(benchmark::State& state, screens::FluidTable& table) {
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

template <std::unique_ptr<engine::FluidRows> (*makeRows)()>
void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    const std::unique_ptr<engine::FluidRows> rows = makeRows();
    screens::FluidTable table(*rows);
    firstScreen(state, table);
  }
}
BENCHMARK(BM_StartUp<r134a::makeRows>)->Name("startup/R134a")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp<r12::makeRows>)->Name("startup/R12")->Unit(benchmark::kMillisecond);

// The Fluids program: every member's rows on every reference state it
// takes (the data files read and built, the reference states solved, the
// transport correlations' reference isotherms prepared), then the shell's
// first screen.
void BM_StartUpFluids(benchmark::State& state) {
  for (auto _ : state) {
    screens::FamilyRows family = screens::familyRows(fluids::catalogue());
    screens::FluidTable table(std::move(family.choices));
    firstScreen(state, table);
  }
}
BENCHMARK(BM_StartUpFluids)->Name("startup/Fluids")->Unit(benchmark::kMillisecond);

}  // namespace
