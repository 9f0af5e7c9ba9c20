// Benchmarks of what a user of the table waits for: one row of each fluid
// and region through the fluid's compiled rows, as every face computes it,
// and the model kernels the resolution spends its time in.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FluidRows.h"
#include "r12/Rows.h"
#include "r12/Session.h"
#include "r134a/Rows.h"
#include "r134a/Session.h"

namespace {

using engine::Property;
using engine::UnitSystem;

// A pair as a user types it.
struct TypedPair {
  Property known;
  std::string knownText;
  Property second;
  std::string secondText;
};

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string typed(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

// The regions a row can land in.
enum class Region { Vapour, Liquid, Mixture };

// States spread over a region of the fluid (SI), each shown as the table
// shows it, each at a temperature of its own (so that no state repeats the
// saturation state of the one before): superheated vapour at 30, 60 and
// 90 % of the saturation pressure, compressed liquid above it, mixtures of
// quality 0.2 to 0.8, at temperatures from -30 to 96 C.
std::vector<engine::FluidRow> regionStates(const engine::FluidRows& rows, Region region) {
  std::vector<engine::FluidRow> out;
  const std::vector<double> vapourFractions{0.3, 0.6, 0.9}, liquidFactors{1.5, 3};
  const std::vector<const char*> qualities{"0.2", "0.5", "0.8"};
  for (int i = 0; i < 13; ++i) {
    const std::size_t variants = region == Region::Liquid ? liquidFactors.size() : vapourFractions.size();
    for (std::size_t j = 0; j < variants; ++j) {
      const std::string Ttext = typed(-30 + 10 * i + 3.0 * static_cast<double>(j));
      if (region == Region::Mixture) {
        out.push_back(rows.row(UnitSystem::SI, {Property::T, Ttext, Property::x, qualities[j]}));
        continue;
      }
      const engine::FluidRow sat = rows.row(UnitSystem::SI, {Property::T, Ttext, Property::x, "1"});
      const double Psat = std::stod(trimmed(sat.texts[1]));
      const double P = region == Region::Vapour ? vapourFractions[j] * Psat : std::min(7.5, liquidFactors[j] * Psat + 0.5);
      out.push_back(rows.row(UnitSystem::SI, {Property::T, Ttext, Property::P, typed(P)}));
    }
  }
  return out;
}

// The pairs of one type typed from the shown states of a region.
std::vector<TypedPair> pairsOf(const engine::FluidRows& rows, Region region, Property known, Property second) {
  std::vector<TypedPair> pairs;
  for (const engine::FluidRow& row : regionStates(rows, region)) {
    if (!row.valid) continue;
    const auto text = [&](Property p) { return trimmed(row.texts[static_cast<std::size_t>(engine::columnOf(p) - 1)]); };
    pairs.push_back({known, text(known), second, text(second)});
  }
  return pairs;
}

struct PairCase {
  const char* name;
  Region region;
  Property known, second;
};
const PairCase kPairCases[] = {
    {"T,P vapour", Region::Vapour, Property::T, Property::P},   {"T,P liquid", Region::Liquid, Property::T, Property::P},
    {"T,x", Region::Mixture, Property::T, Property::x},         {"P,x", Region::Mixture, Property::P, Property::x},
    {"P,h vapour", Region::Vapour, Property::P, Property::h},   {"P,h liquid", Region::Liquid, Property::P, Property::h},
    {"P,h mixture", Region::Mixture, Property::P, Property::h}, {"P,s vapour", Region::Vapour, Property::P, Property::s},
    {"P,s liquid", Region::Liquid, Property::P, Property::s},   {"P,s mixture", Region::Mixture, Property::P, Property::s},
    {"T,v vapour", Region::Vapour, Property::T, Property::v},   {"P,v vapour", Region::Vapour, Property::P, Property::v},
    {"P,v liquid", Region::Liquid, Property::P, Property::v},   {"T,h vapour", Region::Vapour, Property::T, Property::h},
    {"T,s vapour", Region::Vapour, Property::T, Property::s},   {"T,u vapour", Region::Vapour, Property::T, Property::u},
    {"P,u vapour", Region::Vapour, Property::P, Property::u},
};

// One row through the fluid's rows per iteration, the states of the pair
// type taken in turn, so that no cache of a repeated state flatters the
// figure.
template <std::unique_ptr<engine::FluidRows> (*makeRows)()>
void BM_Row(benchmark::State& state) {
  const PairCase& c = kPairCases[state.range(0)];
  state.SetLabel(c.name);
  const std::unique_ptr<const engine::FluidRows> rows = makeRows();
  const std::vector<TypedPair> pairs = pairsOf(*rows, c.region, c.known, c.second);
  for (const TypedPair& p : pairs) {
    const engine::FluidRow row = rows->row(UnitSystem::SI, {p.known, p.knownText, p.second, p.secondText});
    if (!row.valid) {
      state.SkipWithError(("a benchmark row is invalid: " + p.knownText + ", " + p.secondText).c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const TypedPair& p = pairs[i];
    i = i + 1 == pairs.size() ? 0 : i + 1;
    engine::FluidRow row = rows->row(UnitSystem::SI, {p.known, p.knownText, p.second, p.secondText});
    benchmark::DoNotOptimize(row);
  }
}
BENCHMARK(BM_Row<r134a::makeRows>)->Name("row/R134a")->DenseRange(0, std::size(kPairCases) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Row<r12::makeRows>)->Name("row/R12")->DenseRange(0, std::size(kPairCases) - 1)->Unit(benchmark::kMicrosecond);

// --- R134a kernels: vapour state at 20 C, 0.5 MPa; liquid near 0 C.

// pressureFromTD at one temperature (its temperature functions cached) or
// alternating between two (recomputed every call).
void BM_R134aPressureFromTD(benchmark::State& state) {
  r134a::Session m;
  const bool alternate = state.range(0) != 0;
  double T = 293.15;
  for (auto _ : state) {
    if (alternate) T = T == 293.15 ? 293.16 : 293.15;
    benchmark::DoNotOptimize(m.pressureFromTD(0.22, T));
  }
}
BENCHMARK(BM_R134aPressureFromTD)->Name("kernel/R134a/pressureFromTD")->Arg(0)->Arg(1);

void BM_R134aDensityFromTP(benchmark::State& state) {
  r134a::Session m;
  const double P = state.range(0) == 0 ? 5.0 : 20.0;  // bar: vapour at 20 C, liquid at 0 C
  const double T = state.range(0) == 0 ? 293.15 : 273.15;
  for (auto _ : state) benchmark::DoNotOptimize(m.densityFromTP(P, T));
}
BENCHMARK(BM_R134aDensityFromTP)->Name("kernel/R134a/densityFromTP")->Arg(0)->Arg(1);

void BM_R134aSaturationAtT(benchmark::State& state) {
  r134a::Session m;
  const double T = 273.15;
  const double P0 = m.estimateSaturationPressure(T);
  const double rhoL = m.estimateLiquidDensity(T), rhoV = m.estimateVaporDensity(T, P0);
  for (auto _ : state) benchmark::DoNotOptimize(m.solveSaturationAtT(T, rhoL, rhoV));
}
BENCHMARK(BM_R134aSaturationAtT)->Name("kernel/R134a/solveSaturationAtT");

void BM_R134aSaturationAtP(benchmark::State& state) {
  r134a::Session m;
  const double P = 500.0;  // kPa
  const double T0 = m.estimateSaturationTemperature(P);
  const double rhoL = m.estimateLiquidDensity(T0), rhoV = m.estimateVaporDensity(T0, P);
  for (auto _ : state) benchmark::DoNotOptimize(m.solveSaturationAtP(P / 100, T0, rhoL, rhoV));
}
BENCHMARK(BM_R134aSaturationAtP)->Name("kernel/R134a/solveSaturationAtP");

// The whole saturation record at a temperature, as every classification and
// every step of the liquid-line search computes it.
void BM_R134aClassifyAtT(benchmark::State& state) {
  r134a::Session m;
  for (auto _ : state) benchmark::DoNotOptimize(m.classifyState(273.15, "t", "h", 0.0));
}
BENCHMARK(BM_R134aClassifyAtT)->Name("kernel/R134a/classifyState_t");

// --- R12 kernels: vapour at 0 C on the saturation line, 50 C and 0.5 MPa.

void BM_R12PressureFromTD(benchmark::State& state) {
  r12::Session m;
  for (auto _ : state) benchmark::DoNotOptimize(m.pressureFromTD(0.8394597f, 0.04367f));
}
BENCHMARK(BM_R12PressureFromTD)->Name("kernel/R12/pressureFromTD");

void BM_R12DensityFromTP(benchmark::State& state) {
  r12::Session m;
  for (auto _ : state) benchmark::DoNotOptimize(m.densityFromTP(0.8394597f, 0.1212121f));
}
BENCHMARK(BM_R12DensityFromTP)->Name("kernel/R12/densityFromTP");

void BM_R12SaturationPressure(benchmark::State& state) {
  r12::Session m;
  for (auto _ : state) benchmark::DoNotOptimize(m.saturationPressure(0.7095727f));
}
BENCHMARK(BM_R12SaturationPressure)->Name("kernel/R12/saturationPressure");

void BM_R12SaturationTemperature(benchmark::State& state) {
  r12::Session m;
  for (auto _ : state) benchmark::DoNotOptimize(m.saturationTemperature(0.1212121f));
}
BENCHMARK(BM_R12SaturationTemperature)->Name("kernel/R12/saturationTemperature");

void BM_R12ClassifyAtT(benchmark::State& state) {
  r12::Session m;
  for (auto _ : state) benchmark::DoNotOptimize(m.classifyState(0.7095727f, "t", "h", 0.0f));
}
BENCHMARK(BM_R12ClassifyAtT)->Name("kernel/R12/classifyState_t");

}  // namespace

BENCHMARK_MAIN();
