// A fluid program's start-up up to its first complete screen: making the
// fluid's rows (the model's start-up), then the one table shell painting its
// screens until it first polls the keyboard.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/FluidRows.h"
#include "fluids/Catalogue.h"
#include "fluids/Rows.h"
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

// The Fluids program: every member's rows on every reference state it
// takes (the data files read and built, the reference states solved, the
// transport correlations' reference isotherms prepared), then the shell's
// first screen.
void BM_StartUpFluids(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::unique_ptr<engine::FluidRows>> owned;
    std::vector<std::vector<const engine::FluidRows*>> choices;
    for (const fluids::CatalogueEntry& m : fluids::catalogue()) {
      std::vector<const engine::FluidRows*> references;
      for (fluids::RowsMade& made : fluids::makeRows(m, fluids::referencesOf(m))) {
        if (!made.rows) continue;
        references.push_back(made.rows.get());
        owned.push_back(std::move(made.rows));
      }
      if (!references.empty()) choices.push_back(std::move(references));
    }
    screens::FluidTable table(std::move(choices));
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
BENCHMARK(BM_StartUpFluids)->Name("startup/Fluids")->Unit(benchmark::kMillisecond);

}  // namespace
