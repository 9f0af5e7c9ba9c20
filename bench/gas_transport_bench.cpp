// Timing of the transport correlations of air and its constituents:
// nitrogen's viscosity and thermal conductivity (Lemmon & Jacobsen) over
// states spread across its range (dilute gas, vapour, compressed liquid,
// near-critical and supercritical fluid), with the equation of state's
// values for the critical enhancement computed beforehand; the same with
// the two equation-of-state evaluations the enhancement needs (at the state
// and on the reference isotherm) counted in; and a dilute gas by kinetic
// theory.
#include <benchmark/benchmark.h>

#include <string_view>
#include <utility>
#include <vector>

#include "fluids/DataFiles.h"
#include "helmholtz/Fluid.h"
#include "transport/Gases.h"

namespace {

using transport::gases::Fluid;

const helmholtz::Fluid& nitrogen() {
  static const helmholtz::Fluid fluid = [] {
    for (const fluids::DataFile& f : fluids::dataFiles()) {
      if (f.name == "Nitrogen") return *helmholtz::Fluid::fromText(f.text).fluid;
    }
    return *helmholtz::Fluid::fromText(fluids::dataFiles().front().text).fluid;
  }();
  return fluid;
}

// K, kg/m3.
const std::vector<std::pair<double, double>> kStates = {
    {300, 1.1}, {100, 700}, {200, 280}, {126.3, 313}, {130, 200}, {500, 50}, {80, 790}, {1000, 10}};

transport::gases::CriticalInputs inputsAt(double T, double rho) {
  const helmholtz::Properties at = nitrogen().at(T, rho);
  const helmholtz::Properties ref = nitrogen().at(transport::gases::referenceTemperature(Fluid::Nitrogen), rho);
  return {at.cp, at.cv, 1.0 / at.dpdrho, 1.0 / ref.dpdrho};
}

void BM_NitrogenViscosityAndConductivity(benchmark::State& bench) {
  std::vector<transport::gases::CriticalInputs> inputs;
  for (const auto& [T, rho] : kStates) inputs.push_back(inputsAt(T, rho));
  std::size_t i = 0;
  for (auto _ : bench) {
    const auto& [T, rho] = kStates[i];
    benchmark::DoNotOptimize(transport::gases::viscosity(Fluid::Nitrogen, T, rho));
    benchmark::DoNotOptimize(transport::gases::conductivity(Fluid::Nitrogen, T, rho, inputs[i]));
    if (++i == kStates.size()) i = 0;
  }
}
BENCHMARK(BM_NitrogenViscosityAndConductivity);

void BM_NitrogenTransportWithItsEquationOfState(benchmark::State& bench) {
  std::size_t i = 0;
  for (auto _ : bench) {
    const auto& [T, rho] = kStates[i];
    benchmark::DoNotOptimize(transport::gases::viscosity(Fluid::Nitrogen, T, rho));
    benchmark::DoNotOptimize(transport::gases::conductivity(Fluid::Nitrogen, T, rho, inputsAt(T, rho)));
    if (++i == kStates.size()) i = 0;
  }
}
BENCHMARK(BM_NitrogenTransportWithItsEquationOfState);

void BM_HeliumDiluteViscosityAndConductivity(benchmark::State& bench) {
  double T = 200;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(transport::gases::diluteViscosity(transport::gases::Gas::Helium, T));
    benchmark::DoNotOptimize(transport::gases::diluteConductivity(transport::gases::Gas::Helium, T));
    T = T < 1000 ? T + 50 : 200;
  }
}
BENCHMARK(BM_HeliumDiluteViscosityAndConductivity);

}  // namespace
