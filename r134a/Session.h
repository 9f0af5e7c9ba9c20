#pragma once
// One piece of work on a shared Refrigerant-134a model: the model's const
// operations with the Workspace they keep between calls, and the state
// terms last prepared. The row resolution makes one for each row, so that a
// row depends on nothing but its entry and any number of threads share one
// Model. Default-constructed, it owns a model of its own.

#include <memory>
#include <string_view>

#include "r134a/Model.h"

namespace r134a {

class Session {
 public:
  Session() : owned_(std::make_unique<Model>()), model_(owned_.get()) {}
  explicit Session(const Model& model) : model_(&model) {}

  const Model& model() const { return *model_; }
  Workspace& workspace() { return ws_; }

  double molarMass() const { return model_->molarMass(); }
  const DisplayReferenceOffsets& displayReferenceOffsets() const { return model_->displayReferenceOffsets(); }
  CriticalConstants criticalConstants() const { return model_->criticalConstants(); }
  const CriticalThresholds& criticalThresholds() const { return model_->criticalThresholds(); }
  const FluidData& fluidData() const { return model_->fluidData(); }
  const EquationConstants& equationConstants() const { return model_->equationConstants(); }
  const SolverSettings& solverSettings() const { return model_->solverSettings(); }
  const ReferenceState& referenceState() const { return model_->referenceState(); }

  PressureTerms pressureFromTD(double rho, double T) { return model_->pressureFromTD(rho, T, ws_); }
  PressureSlope pressureSlopeFromTD(double rho, double T) { return model_->pressureSlopeFromTD(rho, T, ws_); }
  double pressureOnlyFromTD(double rho, double T) { return model_->pressureOnlyFromTD(rho, T, ws_); }
  double pressureFromTV(double T, double v) { return model_->pressureFromTV(T, v, ws_); }

  // The caloric properties below read the terms of the state prepared last.
  void prepareStateTerms(double rho, double T) { terms_ = model_->stateTermsAt(rho, T, ws_); }
  const StateTerms& stateTerms() const { return terms_; }
  Caloric enthalpyFromTD(double T, double v) { return model_->enthalpyFromTD(T, v, terms_, ws_); }
  double entropyFromTD(double T, double v) const { return model_->entropyFromTD(T, v, terms_); }

  double estimateSaturationPressure(double T) const { return model_->estimateSaturationPressure(T); }
  double estimateLiquidDensity(double T) const { return model_->estimateLiquidDensity(T); }
  Model::DensityWithSlope liquidDensityCorrelation(double T) const { return model_->liquidDensityCorrelation(T); }
  double estimateVaporDensity(double T, double P) const { return model_->estimateVaporDensity(T, P); }
  double estimateSaturationTemperature(double P) const { return model_->estimateSaturationTemperature(P); }

  SaturationAtT solveSaturationAtT(double T, double rhoL, double rhoV) {
    return model_->solveSaturationAtT(T, rhoL, rhoV, ws_);
  }
  SaturationAtP solveSaturationAtP(double P, double T, double rhoL, double rhoV) {
    return model_->solveSaturationAtP(P, T, rhoL, rhoV, ws_);
  }
  SaturationAtT saturationAtTFromEstimates(double T) { return model_->saturationAtTFromEstimates(T, ws_); }
  SaturationAtP saturationAtPFromEstimates(double P) { return model_->saturationAtPFromEstimates(P, ws_); }

  double densityFromTP(double P, double T) { return model_->densityFromTP(P, T, ws_); }
  double volumeFromTP(double T, double P) { return model_->volumeFromTP(T, P, ws_); }

  // The letter interface: the pair's phase, with the saturation record and
  // the second-property code left for the reads below.
  PhaseCode classifyState(double known, std::string_view kind, std::string_view letter, double value) {
    return model_->classifyState(known, kind, letter, value, ws_);
  }
  const SaturationRecord& saturationRecord() const { return ws_.record; }
  std::int16_t secondPropertyCode() const { return ws_.secondPropertyCode; }
  SaturatedLiquid saturatedLiquidAt(double T) { return model_->saturatedLiquidAt(T, ws_); }
  double saturatedLiquidVolumeAt(double T) { return model_->saturatedLiquidVolumeAt(T, ws_); }

  double pressureFromTH(double T, double h) { return model_->pressureFromTH(T, h, ws_).value; }
  double pressureFromTS(double T, double s) { return model_->pressureFromTS(T, s, ws_).value; }
  double pressureFromTU(double T, double u) { return model_->pressureFromTU(T, u, ws_).value; }
  double temperatureFromPH(double P, double h) { return model_->temperatureFromPH(P, h, ws_).value; }
  double temperatureFromPS(double P, double s) { return model_->temperatureFromPS(P, s, ws_).value; }
  double temperatureFromPU(double P, double u) { return model_->temperatureFromPU(P, u, ws_).value; }
  double temperatureFromPV(double P, double v) { return model_->temperatureFromPV(P, v, ws_).value; }

 private:
  std::unique_ptr<const Model> owned_;
  const Model* model_;
  Workspace ws_;
  StateTerms terms_;
};

}  // namespace r134a
