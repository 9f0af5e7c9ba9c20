// Timing of the transport correlations of R-134a and carbon dioxide over
// liquid, vapour, near-critical and supercritical states: the viscosity
// alone, and the viscosity with the conductivity and what its critical
// enhancement asks of the equation of state (the state and the reference
// temperature at its density), beside the equation of state's own
// properties at the state for scale.
#include <benchmark/benchmark.h>

#include <string_view>
#include <utility>
#include <vector>

#include "fluids/DataFiles.h"
#include "helmholtz/Fluid.h"
#include "transport/Refrigerants.h"

namespace {

struct Case {
  helmholtz::Fluid fluid;
  std::vector<std::pair<double, double>> states;  // K, kg/m3
  bool co2;
};

helmholtz::Fluid fluidNamed(std::string_view name) {
  for (const fluids::DataFile& f : fluids::dataFiles()) {
    if (f.name != name) continue;
    if (auto built = helmholtz::Fluid::fromText(f.text); built.fluid) return *built.fluid;
  }
  return *helmholtz::Fluid::fromText(fluids::dataFiles().front().text).fluid;
}

const Case& r134a() {
  static const Case c{fluidNamed("R134a"),
                      {{250, 1370}, {250, 5}, {300, 1200}, {300, 30}, {370, 600}, {380, 500}, {450, 100}},
                      false};
  return c;
}
const Case& carbonDioxide() {
  static const Case c{fluidNamed("CO2"),
                      {{220, 1160}, {220, 10}, {280, 880}, {290, 150}, {305, 467.6}, {310, 300}, {500, 100}},
                      true};
  return c;
}

double viscosity(const Case& c, double T, double rho, double p) {
  return c.co2 ? transport::co2Viscosity({T, rho, p}).value : transport::r134aViscosity({T, rho, p}).value;
}

void BM_TransportViscosity(benchmark::State& bench, const Case& c) {
  std::size_t i = 0;
  for (auto _ : bench) {
    const auto& [T, rho] = c.states[i];
    benchmark::DoNotOptimize(viscosity(c, T, rho, 1e6));
    if (++i == c.states.size()) i = 0;
  }
}

void BM_TransportBoth(benchmark::State& bench, const Case& c) {
  const double Tref = c.co2 ? transport::kCo2Crossover.Tref : transport::kR134aCrossover.Tref;
  std::size_t i = 0;
  for (auto _ : bench) {
    const auto& [T, rho] = c.states[i];
    const helmholtz::Properties p = c.fluid.at(T, rho), ref = c.fluid.at(Tref, rho);
    const double mu = viscosity(c, T, rho, p.p);
    const transport::CriticalEnhancementState crossover{T, rho, p.cp, p.cv, 1 / p.dpdrho, 1 / ref.dpdrho, mu * 1e-6};
    const transport::RefrigerantState state{T, rho, p.p};
    benchmark::DoNotOptimize(c.co2 ? transport::co2Conductivity(state, crossover)
                                   : transport::r134aConductivity(state, crossover));
    if (++i == c.states.size()) i = 0;
  }
}

void BM_TransportEquationOfStateAt(benchmark::State& bench, const Case& c) {
  std::size_t i = 0;
  for (auto _ : bench) {
    const auto& [T, rho] = c.states[i];
    benchmark::DoNotOptimize(c.fluid.at(T, rho));
    if (++i == c.states.size()) i = 0;
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_TransportViscosity, R134a, r134a());
BENCHMARK_CAPTURE(BM_TransportViscosity, CO2, carbonDioxide());
BENCHMARK_CAPTURE(BM_TransportBoth, R134a, r134a());
BENCHMARK_CAPTURE(BM_TransportBoth, CO2, carbonDioxide());
BENCHMARK_CAPTURE(BM_TransportEquationOfStateAt, R134a, r134a());
BENCHMARK_CAPTURE(BM_TransportEquationOfStateAt, CO2, carbonDioxide());
