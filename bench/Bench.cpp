// Benchmarks of what a user of the table waits for: resolving one row of
// each fluid and region through the table's own row resolution, the model
// kernels the resolution spends its time in, and a fluid program's start-up
// up to its first complete screen.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "frontend/Conversions.h"
#include "frontend/FluidProgram.h"
#include "frontend/StateResolver.h"
#include "frontend/StateTableScreen.h"
#include "platform/MemoryScreen.h"
#include "platform/RecordingProgramChain.h"
#include "r12/Model.h"
#include "r134a/Model.h"

namespace {

using frontend::PropertySet;

// A screen that discards everything: the row timings are those of the
// computation and the formatting, not of a terminal.
class NullScreen final : public platform::TextScreen {
 public:
  void clear() override {}
  void selectColourTextMode() override {}
  void setColour(int, int) override {}
  void placeCursor(int, int, platform::CursorShape) override {}
  void write(std::string_view) override {}
  void writeLine(std::string_view) override {}
  platform::KeyCode pollKey() override { return {}; }
  void flush() override {}
};

std::string typed(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

// Saturated values at a display temperature (kind 't') or pressure ('p'), SI.
template <class M>
struct SiSaturation {
  double T, P, vf, vg, uf, ug, hf, hg, sf, sg;
};
template <class M>
SiSaturation<M> saturationSi(char kind, double value) {
  using Real = frontend::ModelReal<M>;
  M m;
  PropertySet<Real> d{};
  (kind == 't' ? d.T : d.P) = static_cast<Real>(value);
  const PropertySet<Real> i = frontend::siToInternal(m, d);
  m.classifyState(kind == 't' ? i.T : i.P, kind == 't' ? "t" : "p", "x", Real(0.5));
  const auto& r = m.saturationRecord();
  const PropertySet<Real> f = frontend::internalToSi(m, {r.Tsat, r.Psat, r.vf, r.uf, r.hf, r.sf});
  const PropertySet<Real> g = frontend::internalToSi(m, {r.Tsat, r.Psat, r.vg, r.ug, r.hg, r.sg});
  return {f.T, f.P, f.v, g.v, f.u, g.u, f.h, g.h, f.s, g.s};
}

struct TypedRow {
  int knownKind;  // 1 T, 2 P
  std::string known;
  char letter;
  std::string second;
  int phase;  // the region the row must land in
};

// The benchmark rows, SI, chosen from the fluid's own saturation state.
template <class M>
TypedRow typedRow(int which) {
  switch (which) {
    case 0: {  // superheated by T and h
      const auto s = saturationSi<M>('t', 20);
      return {1, "20", 'h', typed(s.hg + 5), 1};
    }
    case 1: {  // superheated by P and h
      const auto s = saturationSi<M>('p', 0.5);
      return {2, "0.5", 'h', typed(s.hg + 30), 1};
    }
    case 2: {  // superheated by P and s
      const auto s = saturationSi<M>('p', 0.5);
      return {2, "0.5", 's', typed(s.sg + 0.08), 1};
    }
    case 3: {  // superheated by P and v
      const auto s = saturationSi<M>('p', 0.5);
      return {2, "0.5", 'v', typed(s.vg * 1.3), 1};
    }
    case 4:  // mixture by T and x
      return {1, "0", 'x', "0.5", 2};
    default: {  // compressed liquid by P and h, 100 K below saturation
      const auto s = saturationSi<M>('t', -60);
      return {2, "1", 'h', typed(s.hf), 0};
    }
  }
}

const char* kRowNames[] = {"superheated_T_h", "superheated_P_h", "superheated_P_s",
                           "superheated_P_v", "mixture_T_x",     "liquid_P_h_far_below"};

int screenColumnOf(char letter) {
  for (const auto& c : frontend::kColumns) {
    if (c.letter[0] == letter) return c.screenColumn;
  }
  return 1;
}

template <class M>
void BM_Row(benchmark::State& state) {
  constexpr frontend::Fluid F = frontend::kFluidOf<M>;
  const TypedRow row = typedRow<M>(static_cast<int>(state.range(0)));
  const std::string label = std::string(kRowNames[state.range(0)]) + " " + (row.knownKind == 1 ? "T=" : "P=") +
                            row.known + " " + row.letter + "=" + row.second;
  state.SetLabel(label);
  frontend::StateResolver<M> resolver;
  frontend::TableSettings settings;
  settings.unitSystem = "SI";
  NullScreen screen;
  frontend::TableState<F> table;
  auto setUp = [&] {
    table.cursor.row = frontend::kFirstStateScreenRow;
    table.cursor.column = static_cast<std::int16_t>(screenColumnOf(row.letter));
    table.pair.firstText = row.known;
    table.pair.firstColumn = static_cast<std::int16_t>(row.knownKind);
    table.pair.secondText = row.second;
  };
  setUp();
  frontend::resolveRow<F>(screen, settings, table, resolver);
  if (resolver.outcome() != frontend::ResolutionOutcome::Resolved || resolver.phase() != row.phase) {
    state.SkipWithError(("the row does not land in its region: outcome " +
                         std::to_string(static_cast<int>(resolver.outcome())) + ", phase " +
                         std::to_string(resolver.phase()) + ", " + label).c_str());
    return;
  }
  for (auto _ : state) {
    setUp();
    frontend::resolveRow<F>(screen, settings, table, resolver);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Row<r134a::Model>)->Name("row/R134a")->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Row<r12::Model>)->Name("row/R12")->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// --- R134a kernels: vapour state at 20 C, 0.5 MPa; liquid near 0 C.

// pressureFromTD at one temperature (its temperature functions cached) or
// alternating between two (recomputed every call).
void BM_R134aPressureFromTD(benchmark::State& state) {
  r134a::Model m;
  const bool alternate = state.range(0) != 0;
  double T = 293.15;
  for (auto _ : state) {
    if (alternate) T = T == 293.15 ? 293.16 : 293.15;
    benchmark::DoNotOptimize(m.pressureFromTD(0.22, T));
  }
}
BENCHMARK(BM_R134aPressureFromTD)->Name("kernel/R134a/pressureFromTD")->Arg(0)->Arg(1);

void BM_R134aDensityFromTP(benchmark::State& state) {
  r134a::Model m;
  const double P = state.range(0) == 0 ? 5.0 : 20.0;  // bar: vapour at 20 C, liquid at 0 C
  const double T = state.range(0) == 0 ? 293.15 : 273.15;
  for (auto _ : state) benchmark::DoNotOptimize(m.densityFromTP(P, T));
}
BENCHMARK(BM_R134aDensityFromTP)->Name("kernel/R134a/densityFromTP")->Arg(0)->Arg(1);

void BM_R134aSaturationAtT(benchmark::State& state) {
  r134a::Model m;
  const double T = 273.15;
  const double P0 = m.estimateSaturationPressure(T);
  const double rhoL = m.estimateLiquidDensity(T), rhoV = m.estimateVaporDensity(T, P0);
  for (auto _ : state) benchmark::DoNotOptimize(m.solveSaturationAtT(T, rhoL, rhoV));
}
BENCHMARK(BM_R134aSaturationAtT)->Name("kernel/R134a/solveSaturationAtT");

void BM_R134aSaturationAtP(benchmark::State& state) {
  r134a::Model m;
  const double P = 500.0;  // kPa
  const double T0 = m.estimateSaturationTemperature(P);
  const double rhoL = m.estimateLiquidDensity(T0), rhoV = m.estimateVaporDensity(T0, P);
  for (auto _ : state) benchmark::DoNotOptimize(m.solveSaturationAtP(P / 100, T0, rhoL, rhoV));
}
BENCHMARK(BM_R134aSaturationAtP)->Name("kernel/R134a/solveSaturationAtP");

// The whole saturation record at a temperature, as every classification and
// every step of the liquid-line search computes it.
void BM_R134aClassifyAtT(benchmark::State& state) {
  r134a::Model m;
  for (auto _ : state) benchmark::DoNotOptimize(m.classifyState(273.15, "t", "h", 0.0));
}
BENCHMARK(BM_R134aClassifyAtT)->Name("kernel/R134a/classifyState_t");

// --- R12 kernels: vapour at 0 C on the saturation line, 50 C and 0.5 MPa.

void BM_R12PressureFromTD(benchmark::State& state) {
  r12::Model m;
  for (auto _ : state) benchmark::DoNotOptimize(m.pressureFromTD(0.8394597f, 0.04367f));
}
BENCHMARK(BM_R12PressureFromTD)->Name("kernel/R12/pressureFromTD");

void BM_R12DensityFromTP(benchmark::State& state) {
  r12::Model m;
  for (auto _ : state) benchmark::DoNotOptimize(m.densityFromTP(0.8394597f, 0.1212121f));
}
BENCHMARK(BM_R12DensityFromTP)->Name("kernel/R12/densityFromTP");

void BM_R12SaturationPressure(benchmark::State& state) {
  r12::Model m;
  for (auto _ : state) benchmark::DoNotOptimize(m.saturationPressure(0.7095727f));
}
BENCHMARK(BM_R12SaturationPressure)->Name("kernel/R12/saturationPressure");

void BM_R12SaturationTemperature(benchmark::State& state) {
  r12::Model m;
  for (auto _ : state) benchmark::DoNotOptimize(m.saturationTemperature(0.1212121f));
}
BENCHMARK(BM_R12SaturationTemperature)->Name("kernel/R12/saturationTemperature");

void BM_R12ClassifyAtT(benchmark::State& state) {
  r12::Model m;
  for (auto _ : state) benchmark::DoNotOptimize(m.classifyState(0.7095727f, "t", "h", 0.0f));
}
BENCHMARK(BM_R12ClassifyAtT)->Name("kernel/R12/classifyState_t");

// --- Start-up to the first screen: the model's start-up (constructing the
// resolver), then the program paints its screens until it first polls the
// keyboard, which the empty key script answers with ScriptExhausted.

template <class M>
void BM_StartUp(benchmark::State& state) {
  constexpr frontend::Fluid F = frontend::kFluidOf<M>;
  for (auto _ : state) {
    frontend::StateResolver<M> resolver;
    frontend::FluidProgram<F, frontend::StateResolver<M>> program(resolver);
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
BENCHMARK(BM_StartUp<r134a::Model>)->Name("startup/R134a")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp<r12::Model>)->Name("startup/R12")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
