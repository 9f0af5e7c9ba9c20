// What F2 costs: the first chart of a run (its curves computed, the chart
// laid out and rasterised into the table's cells), and a chart again once
// the curves are kept.

#include <benchmark/benchmark.h>

#include <memory>

#include "charts/FluidCharts.h"
#include "charts/PsychCharts.h"
#include "charts/Render.h"
#include "r12/Rows.h"
#include "r134a/Rows.h"
#include "steam/Rows.h"

namespace {

// The fluid's rows are made afresh for each chart, as a program starts.
template <std::unique_ptr<engine::FluidRows> (*makeRows)()>
void BM_FirstFluidChart(benchmark::State& state) {
  for (auto _ : state) {
    const std::unique_ptr<engine::FluidRows> rows = makeRows();
    const charts::FluidCurves c = charts::fluidCurves(*rows, engine::UnitSystem::SI);
    benchmark::DoNotOptimize(
        charts::render(charts::pressureEnthalpyChart(c, rows->facts().name, {}), 79, 17, charts::Dots::Braille));
  }
}
BENCHMARK(BM_FirstFluidChart<r134a::makeRows>)->Name("chart/first/R134a")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFluidChart<r12::makeRows>)->Name("chart/first/R12")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFluidChart<steam::makeRows>)->Name("chart/first/Steam")->Unit(benchmark::kMillisecond);

void BM_ChartAgain(benchmark::State& state) {
  const std::unique_ptr<engine::FluidRows> rows = r134a::makeRows();
  const charts::FluidCurves c = charts::fluidCurves(*rows, engine::UnitSystem::SI);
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
