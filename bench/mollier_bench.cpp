// Timing of a props row from two properties without T or P: (h, s) and
// (u, v) for each fluid, cycling through states spread over vapour, wet
// and liquid regions (the values of (T, P) and (T, x) rows typed back).
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/RowReasons.h"
#include "props/Substances.h"

namespace {

using props::Pair;
using props::Row;
using props::Substance;
using props::UnitSystem;

// The two values' texts of each valid state in the fluid's spread.
std::vector<std::pair<std::string, std::string>> typedValues(const Substance& s, const props::Solver& solver,
                                                             const char* a, const char* b) {
  const bool steam = std::string(s.name()) == "Steam";
  const std::vector<double> temperatures = steam ? std::vector<double>{20.3, 120.3, 250.7, 370.3, 480.1, 900.3}
                                                 : std::vector<double>{-60.3, -20.3, 10.7, 45.1, 90.3, 150.7};
  const std::vector<double> pressures = steam ? std::vector<double>{0.01, 0.5, 5, 30} : std::vector<double>{0.05, 0.3, 1.5, 5};
  std::vector<std::pair<std::string, std::string>> out;
  auto add = [&](const char* second, double T, double value) {
    const std::string Tt = engine::shortestText(T), vt = engine::shortestText(value);
    const Row r = solver.solve(UnitSystem::SI, Pair{props::columnNamed(s, "T"), Tt, props::columnNamed(s, second), vt});
    if (!r.valid) return;
    const std::size_t ia = props::columnNamed(s, a), ib = props::columnNamed(s, b);
    const Row back = solver.solve(UnitSystem::SI, Pair{ia, engine::shortestText(r.values[ia]), ib,
                                                       engine::shortestText(r.values[ib])});
    if (back.valid) out.emplace_back(engine::shortestText(r.values[ia]), engine::shortestText(r.values[ib]));
  };
  for (double T : temperatures) {
    for (double P : pressures) add("P", T, P);
    for (double x : {0.2, 0.8}) add("x", T, x);
  }
  return out;
}

void runPair(benchmark::State& bench, const char* fluid, const char* a, const char* b) {
  const Substance& s = *props::findSubstance(fluid);
  auto solver = s.makeSolver();
  const auto values = typedValues(s, *solver, a, b);
  const std::size_t ia = props::columnNamed(s, a), ib = props::columnNamed(s, b);
  std::size_t i = 0;
  for (auto _ : bench) {
    const Row r = solver->solve(UnitSystem::SI, Pair{ia, values[i].first, ib, values[i].second});
    benchmark::DoNotOptimize(r.valid);
    if (++i == values.size()) i = 0;
  }
  bench.counters["states"] = static_cast<double>(values.size());
}

void BM_PropsR134aHS(benchmark::State& b) { runPair(b, "R134a", "h", "s"); }
void BM_PropsR134aUV(benchmark::State& b) { runPair(b, "R134a", "u", "v"); }
void BM_PropsR12HS(benchmark::State& b) { runPair(b, "R12", "h", "s"); }
void BM_PropsR12UV(benchmark::State& b) { runPair(b, "R12", "u", "v"); }
void BM_PropsSteamHS(benchmark::State& b) { runPair(b, "Steam", "h", "s"); }
void BM_PropsSteamUV(benchmark::State& b) { runPair(b, "Steam", "u", "v"); }

BENCHMARK(BM_PropsR134aHS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropsR134aUV)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropsR12HS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropsR12UV)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropsSteamHS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropsSteamUV)->Unit(benchmark::kMicrosecond);

}  // namespace
