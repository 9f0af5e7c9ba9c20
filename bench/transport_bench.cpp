// Timing of water's transport properties: the viscosity and the thermal
// conductivity with their critical enhancements from a state already known
// (what they add to a row whose equation of state has been evaluated), and
// with that state found from IAPWS-95 first (two evaluations of the
// equation, at T and at the enhancement's reference temperature), over the
// states of the equation-of-state benchmark (compressed liquid, vapour,
// near-critical and supercritical fluid); and the surface tension of water
// and of a refrigerant.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "fluids/DataFiles.h"
#include "helmholtz/Fluid.h"
#include "transport/SurfaceTension.h"
#include "transport/Water.h"

namespace {

namespace waterTransport = transport::water;

const helmholtz::Fluid& iapws95() {
  static const helmholtz::Fluid fluid = [] {
    for (const fluids::DataFile& f : fluids::dataFiles()) {
      if (f.name == "Water") return *helmholtz::Fluid::fromText(f.text).fluid;
    }
    return *helmholtz::Fluid::fromText(fluids::dataFiles().front().text).fluid;
  }();
  return fluid;
}

const std::vector<std::pair<double, double>> kStates = {
    {300, 996.5}, {300, 0.02}, {450, 890}, {450, 4.8}, {640, 500}, {650, 322}, {700, 150}, {1000, 900}, {1200, 50}};

std::vector<waterTransport::State> knownStates() {
  std::vector<waterTransport::State> states;
  for (const auto& [T, rho] : kStates) states.push_back(waterTransport::stateOf(iapws95(), T, rho));
  return states;
}

void BM_WaterTransportFromState(benchmark::State& bench) {
  const std::vector<waterTransport::State> states = knownStates();
  std::size_t i = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(waterTransport::transport(states[i]));
    if (++i == states.size()) i = 0;
  }
}
BENCHMARK(BM_WaterTransportFromState);

void BM_WaterTransportOnIapws95(benchmark::State& bench) {
  const helmholtz::Fluid& fluid = iapws95();
  std::size_t i = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(waterTransport::transport(waterTransport::stateOf(fluid, kStates[i].first, kStates[i].second)));
    if (++i == kStates.size()) i = 0;
  }
}
BENCHMARK(BM_WaterTransportOnIapws95);

void BM_SurfaceTension(benchmark::State& bench, transport::surface::Fluid f, double T) {
  for (auto _ : bench) benchmark::DoNotOptimize(transport::surface::surfaceTension(f, T));
}
BENCHMARK_CAPTURE(BM_SurfaceTension, Water, transport::surface::Fluid::Water, 350.0);
BENCHMARK_CAPTURE(BM_SurfaceTension, R1234zeE, transport::surface::Fluid::R1234zeE, 300.0);

}  // namespace
