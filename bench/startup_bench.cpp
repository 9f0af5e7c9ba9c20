// A fluid program's start-up up to its first complete screen. The program
// shell still takes the fluid's resolver itself, so this file compiles the
// resolution; the rows and kernels in Bench.cpp do not.

#include <benchmark/benchmark.h>

#include "engine/StateResolver.h"
#include "platform/MemoryScreen.h"
#include "platform/RecordingProgramChain.h"
#include "r12/Profile.h"
#include "r134a/Profile.h"
#include "screens/FluidProgram.h"

namespace {

// --- Start-up to the first screen: the model's start-up (constructing the
// resolver), then the program paints its screens until it first polls the
// keyboard, which the empty key script answers with ScriptExhausted.

template <class Profile>
void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    engine::StateResolver<Profile> resolver;
    screens::FluidProgram<Profile, engine::StateResolver<Profile>> program(resolver);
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
BENCHMARK(BM_StartUp<r134a::Profile>)->Name("startup/R134a")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp<r12::Profile>)->Name("startup/R12")->Unit(benchmark::kMillisecond);

}  // namespace
