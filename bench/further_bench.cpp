// The properties beyond the seven columns: all of them for a single-phase
// state, beside the seven-column row of the same typed pair, per fluid and
// kind of state (the row is computed without them; they are computed only
// when asked, from the row). For the ideal gases and moist air, from a
// solved state, beside the model's solve of it (row/Gas and row/Psych time
// the table rows).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/FluidRows.h"
#include "fluids/Catalogue.h"
#include "fluids/Rows.h"
#include "gas/Further.h"
#include "gas/Model.h"
#include "gas/Transport.h"
#include "psych/Further.h"
#include "psych/Model.h"
#include "r12/Rows.h"
#include "r134a/Rows.h"
#include "steam/Rows.h"

// A named namespace: the benchmarks build as one unit.
namespace further_bench {

using engine::Property;
using engine::UnitSystem;

std::string typed(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

struct Pair {
  std::string T, P;
};

// (T in C, P in MPa) pairs of one kind of single-phase state of a fluid.
struct Kind {
  const char* name;
  std::vector<double> T, P;
};

std::vector<Pair> pairsOf(const Kind& k) {
  std::vector<Pair> out;
  for (double T : k.T) {
    for (double P : k.P) out.push_back({typed(T), typed(P)});
  }
  return out;
}

engine::FluidRow rowOf(const engine::FluidRows& rows, const Pair& p) {
  return rows.row(UnitSystem::SI, {Property::T, p.T, Property::P, p.P});
}

// Argument 0: the further properties of the rows; 1: the rows alone.
void runFluid(benchmark::State& state, const engine::FluidRows& rows, const Kind& kind) {
  const std::vector<Pair> pairs = pairsOf(kind);
  std::vector<engine::FluidRow> shown;
  for (const Pair& p : pairs) {
    shown.push_back(rowOf(rows, p));
    if (!shown.back().valid || !rows.further(UnitSystem::SI, shown.back())[engine::Further::Cp].present) {
      state.SkipWithError(("a benchmark state has no cp: " + p.T + ", " + p.P).c_str());
      return;
    }
  }
  const bool further = state.range(0) == 0;
  state.SetLabel(std::string(kind.name) + (further ? " further" : " row"));
  std::size_t i = 0;
  for (auto _ : state) {
    if (further) {
      benchmark::DoNotOptimize(rows.further(UnitSystem::SI, shown[i]));
    } else {
      benchmark::DoNotOptimize(rowOf(rows, pairs[i]));
    }
    i = i + 1 == pairs.size() ? 0 : i + 1;
  }
}

const Kind kR134a[] = {{"vapour", {0, 20, 50, 80}, {0.05, 0.1, 0.2}}, {"supercritical", {150, 175, 200}, {4.5, 6, 7.5}}};
const Kind kR12[] = {{"vapour", {0, 20, 50, 80}, {0.05, 0.1, 0.2}}, {"supercritical", {150, 175, 200}, {4.5, 5.5, 6.5}}};
const Kind kSteam[] = {{"liquid", {20, 100, 250}, {5, 10, 50}},
                       {"vapour", {150, 300, 500}, {0.01, 0.1, 0.4}},
                       {"supercritical", {380, 450, 600}, {25, 40, 90}},
                       {"region 5", {900, 1500, 1900}, {0.1, 5, 40}}};

template <std::unique_ptr<engine::FluidRows> (*makeRows)(), const auto& kinds>
void BM_Further(benchmark::State& state) {
  const std::unique_ptr<const engine::FluidRows> rows = makeRows();
  runFluid(state, *rows, kinds[state.range(1)]);
}
BENCHMARK(BM_Further<r134a::makeRows, kR134a>)
    ->Name("further/R134a")
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Further<r12::makeRows, kR12>)
    ->Name("further/R12")
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Further<steam::makeRows, kSteam>)
    ->Name("further/Steam")
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

// The reference-equation fluids: one without transport correlations
// and two with them, whose critical enhancements evaluate the equation on
// their reference isotherms (CO2, and water on IAPWS-95). Argument 1: the
// fluid.
const Kind kFluidStates[] = {{"vapour", {0, 30, 60}, {0.2, 0.5, 1}},
                             {"vapour", {0, 30, 60}, {0.2, 0.5, 1}},
                             {"vapour", {150, 300, 500}, {0.01, 0.1, 0.4}}};
constexpr const char* kFluidNames[] = {"R32", "CO2", "Water"};
void BM_FluidsFurther(benchmark::State& state) {
  const fluids::CatalogueEntry* entry = fluids::findFluid(kFluidNames[state.range(1)]);
  fluids::RowsMade made = entry ? fluids::makeRows(*entry) : fluids::RowsMade{};
  if (!made.rows) {
    state.SkipWithError("no fluid");
    return;
  }
  Kind kind = kFluidStates[state.range(1)];
  kind.name = kFluidNames[state.range(1)];
  runFluid(state, *made.rows, kind);
}
BENCHMARK(BM_FluidsFurther)->Name("further/Fluids")->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// Air and carbon dioxide at temperatures across the table, at 101.325 kPa.
// Argument 0: the further properties; 1: the solve of the row from T.
void BM_GasFurther(benchmark::State& state) {
  constexpr double kT[] = {250, 640, 1000, 1730, 2900};
  const bool further = state.range(0) == 0;
  const gas::Gas g = state.range(1) == 0 ? gas::Gas::Air : gas::Gas::CO2;
  state.SetLabel(further ? "further" : "row solve");
  std::size_t i = 0;
  for (auto _ : state) {
    const gas::Solved s = gas::stateFrom(g, gas::Quantity::T, kT[i], true);
    if (further) {
      engine::FurtherValues f = gas::furtherOf(g, s.molar, 101.325);
      gas::fillTransport(f, g, s.molar.T);
      benchmark::DoNotOptimize(f);
    } else {
      benchmark::DoNotOptimize(s);
    }
    i = (i + 1) % std::size(kT);
  }
}
BENCHMARK(BM_GasFurther)->Name("further/Gas")->ArgsProduct({{0, 1}, {0, 1}});

// A room, frost and hot air, solved from (Tdb, RH). Argument 0: the solve
// and the further properties; 1: the solve alone.
void BM_PsychFurther(benchmark::State& state) {
  constexpr double kTdb[] = {25, -20, 150}, kRH[] = {50, 60, 15};
  const bool further = state.range(0) == 0;
  state.SetLabel(further ? "solve and further" : "solve");
  std::size_t i = 0;
  for (auto _ : state) {
    const psych::Solved s = psych::stateFrom(psych::Units::SI, 101.325, psych::Quantity::DryBulb, kTdb[i],
                                             psych::Quantity::RelativeHumidity, kRH[i]);
    if (further) {
      benchmark::DoNotOptimize(psych::furtherOf(psych::Units::SI, s.state));
    } else {
      benchmark::DoNotOptimize(s);
    }
    i = (i + 1) % std::size(kTdb);
  }
}
BENCHMARK(BM_PsychFurther)->Name("further/Psych")->Arg(0)->Arg(1);

}  // namespace further_bench
