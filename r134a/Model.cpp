// Start-up of the Refrigerant-134a model: coefficient data, equation
// constants, solver settings, and the read-only accessors.

#include "r134a/Model.h"

#include <cstddef>

#include "r134a/CoefficientText.h"

namespace r134a {

Model::Model() {
  loadFluidData();
  initReferenceState();
  initCriticalThresholds();
}

// Sets the solver settings and start-up constants, then reads the three item
// groups of the coefficient text in order.
void Model::loadFluidData() {
  settings_.pressureFloor = 1e-7;
  settings_.convergenceTolerance = double(0.001f);
  settings_.iterationLimit = 20;
  startup_.referenceEnthalpy = 20406.0;
  startup_.referenceEntropy = double(102.03f);
  startup_.molarGasConstant = double(8.31451f);

  const ParsedItems parsed = parseCoefficientLines();
  const auto& it = parsed.items;
  auto item = [&it](std::size_t k) { return k < it.size() ? it[k] : 0.0; };
  std::size_t k = 0;
  fluid_.molarMass = item(k++);
  fluid_.referenceTemperature = item(k++);
  for (double& x : fluid_.unusedGroup1) x = item(k++);
  for (double& c : fluid_.cp0) c = item(k++);
  for (double& g : fluid_.group3) g = item(k++);
}

// Copies group 3 into the equation constants; gamma = 1/rhoc^2 is always derived.
void Model::initEquationConstants() {
  const auto& g = fluid_.group3;
  for (int n = 1; n <= 32; ++n) eq_.b[n] = g[n - 1];
  eq_.Pc = g[32];
  eq_.rhoc = g[33];
  eq_.Tc = g[34];
  eq_.R = g[35];
  eq_.Ptp = g[36];
  eq_.rhotp = g[37];
  eq_.Ttp = g[38];
  eq_.gamma = 1.0 / (eq_.rhoc * eq_.rhoc);
  eq_.gammaInverse[0] = 1.0;
  for (std::size_t k = 1; k < eq_.gammaInverse.size(); ++k) eq_.gammaInverse[k] = eq_.gammaInverse[k - 1] / eq_.gamma;
  buildEstimateTable();
  buildSaturationTable();
}

double Model::molarMass() const { return fluid_.molarMass; }

const DisplayReferenceOffsets& Model::displayReferenceOffsets() const { return displayOffsets_; }

// Critical temperature (K), pressure (kPa) and molar volume (L/mol) of the equation of state.
CriticalConstants Model::criticalConstants() const { return {eq_.Tc, 100.0 * eq_.Pc, 1.0 / eq_.rhoc}; }

const CriticalThresholds& Model::criticalThresholds() const { return thresholds_; }

}  // namespace r134a
