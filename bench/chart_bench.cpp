// What F2 costs: the first chart of a run (its curves computed, the chart
// laid out and rasterised into the table's cells), and a chart again once
// the curves are kept.

#include <benchmark/benchmark.h>

#include "charts/FluidCharts.h"
#include "charts/PsychCharts.h"
#include "charts/Render.h"
#include "engine/StateResolver.h"
#include "r12/Profile.h"
#include "r134a/Profile.h"
#include "steam/Resolver.h"

namespace {

template <class Profile>
void BM_FirstFluidChart(benchmark::State& state) {
  for (auto _ : state) {
    typename engine::ResolverFor<Profile>::type resolver;
    const charts::FluidCurves c = charts::fluidCurves<Profile>(resolver, engine::UnitSystem::SI);
    benchmark::DoNotOptimize(
        charts::render(charts::pressureEnthalpyChart(c, Profile::name, {}), 79, 17, charts::Dots::Braille));
  }
}
BENCHMARK(BM_FirstFluidChart<r134a::Profile>)->Name("chart/first/R134a")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFluidChart<r12::Profile>)->Name("chart/first/R12")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFluidChart<steam::Profile>)->Name("chart/first/Steam")->Unit(benchmark::kMillisecond);

void BM_ChartAgain(benchmark::State& state) {
  engine::ResolverFor<r134a::Profile>::type resolver;
  const charts::FluidCurves c = charts::fluidCurves<r134a::Profile>(resolver, engine::UnitSystem::SI);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        charts::render(charts::temperatureEntropyChart(c, "R134a", {}), 79, 17, charts::Dots::Braille));
  }
}
BENCHMARK(BM_ChartAgain)->Name("chart/again/R134a")->Unit(benchmark::kMillisecond);

void BM_PsychChart(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(charts::render(charts::psychrometricChart(engine::UnitSystem::SI, 101.325, {}), 79, 17,
                                            charts::Dots::Braille));
  }
}
BENCHMARK(BM_PsychChart)->Name("chart/Psych")->Unit(benchmark::kMillisecond);

}  // namespace
