#pragma once
// One piece of work on a shared Refrigerant-12 model: the model's const
// operations with the Workspace they keep between calls, and the state
// terms last prepared. The row resolution makes one for each row, so that a
// row depends on nothing but its entry and any number of threads share one
// Model. Default-constructed, it owns a model of its own.

#include <memory>
#include <string_view>

#include "r12/Model.h"

namespace r12 {

class Session {
 public:
  Session() : owned_(std::make_unique<Model>()), model_(owned_.get()) {}
  explicit Session(const Model& model) : model_(&model) {}

  const Model& model() const { return *model_; }
  Workspace& workspace() { return ws_; }

  const Constants& constants() const { return model_->constants(); }

  float compressibilityFromTD(float Tr, float rhor) const { return model_->compressibilityFromTD(Tr, rhor); }
  float pressureFromTD(float Tr, float rhor) const { return model_->pressureFromTD(Tr, rhor); }
  double pressureBoundFromTD(float Tr, float rhor) const { return model_->pressureBoundFromTD(Tr, rhor); }
  DensityResidual densityResidual(float Tr, float Pr, float rhor) const {
    return model_->densityResidual(Tr, Pr, rhor);
  }
  float densityFromTP(float Tr, float Pr) const { return model_->densityFromTP(Tr, Pr); }
  DensitySolution densityFromTPDetailed(float Tr, float Pr) const { return model_->densityFromTPDetailed(Tr, Pr); }

  // The operations below that read state terms read those prepared last
  // (or left by the last saturation record computed).
  void prepareStateTerms(float Tr, float rhor) { ws_.terms = model_->stateTermsAt(Tr, rhor); }
  float entropyFromTD(float Tr, float rhor) const { return model_->entropyFromTD(Tr, rhor, ws_.terms); }
  float internalEnergyFromTD(float Tr, float rhor) const {
    return model_->internalEnergyFromTD(Tr, rhor, ws_.terms);
  }
  float enthalpyFromTD(float Tr, float rhor, float Pr) const {
    return model_->enthalpyFromTD(Tr, rhor, Pr, ws_.terms);
  }
  float idealHeatCapacity(float Tr) const { return model_->idealHeatCapacity(Tr); }
  float compressibilityTemperatureSlope(float Tr, float rhor) const {
    return model_->compressibilityTemperatureSlope(Tr, rhor);
  }
  float entropyDensitySlope(float Tr, float rhor) const { return model_->entropyDensitySlope(Tr, rhor); }
  float entropyTemperatureSlope(float Tr, float rhor) const {
    return model_->entropyTemperatureSlope(Tr, rhor, ws_.terms);
  }
  float enthalpyTemperatureSlope(float Tr, float rhor) const {
    return model_->enthalpyTemperatureSlope(Tr, rhor, ws_.terms);
  }

  float saturationPressure(float Tr) const { return model_->saturationPressure(Tr); }
  float saturationTemperature(float Pr) const { return model_->saturationTemperatureDetailed(Pr, ws_).Tr; }
  SaturationTemperatureSolution saturationTemperatureDetailed(float Pr) const {
    return model_->saturationTemperatureDetailed(Pr, ws_);
  }
  float saturatedLiquidDensity(float Tr) const { return model_->saturatedLiquidDensity(Tr); }
  float lowestVapourRoot(float Tr, float Pr) const { return model_->lowestVapourRoot(Tr, Pr); }
  float vaporizationEntropy(float Tr, float Pr, float rhof, float rhog) const {
    return model_->vaporizationEntropy(Tr, Pr, rhof, rhog);
  }
  void computeSaturationRecord(std::string_view kind, float value) {
    model_->computeSaturationRecord(kind, value, ws_);
  }
  bool bracketSaturatedVapour() { return model_->bracketSaturatedVapour(ws_); }

  // The letter interface: the pair's phase, with the saturation record and
  // the second-property code left for the reads below.
  PhaseCode classifyState(float known, std::string_view knownLetter, std::string_view otherLetter, float value) {
    return model_->classifyState(known, knownLetter, otherLetter, value, ws_);
  }
  PhaseCode classifyAgainstRecord(std::string_view knownLetter, std::string_view otherLetter, float value) {
    return model_->classifyAgainstRecord(knownLetter, otherLetter, value, ws_);
  }
  const SaturationRecord& saturationRecord() const { return ws_.record; }
  std::int16_t secondPropertyCode() const { return ws_.secondCode; }

  SolverReport densityFromTUDetailed(float Tr, float u) const { return model_->densityFromTUDetailed(Tr, u); }
  SolverReport densityFromTHDetailed(float Tr, float h) const { return model_->densityFromTHDetailed(Tr, h); }
  SolverReport densityFromTSDetailed(float Tr, float s) const { return model_->densityFromTSDetailed(Tr, s); }
  SolverReport temperatureFromPUDetailed(float Pr, float u) const {
    return model_->temperatureFromPUDetailed(Pr, u, ws_);
  }
  SolverReport temperatureFromPHDetailed(float Pr, float h) const {
    return model_->temperatureFromPHDetailed(Pr, h, ws_);
  }
  SolverReport temperatureFromPSDetailed(float Pr, float s) const {
    return model_->temperatureFromPSDetailed(Pr, s, ws_);
  }
  SolverReport temperatureFromPDDetailed(float Pr, float rhor) const {
    return model_->temperatureFromPDDetailed(Pr, rhor, ws_);
  }
  float densityFromTU(float Tr, float u) const { return densityFromTUDetailed(Tr, u).value; }
  float densityFromTH(float Tr, float h) const { return densityFromTHDetailed(Tr, h).value; }
  float densityFromTS(float Tr, float s) const { return densityFromTSDetailed(Tr, s).value; }
  float temperatureFromPU(float Pr, float u) const { return temperatureFromPUDetailed(Pr, u).value; }
  float temperatureFromPH(float Pr, float h) const { return temperatureFromPHDetailed(Pr, h).value; }
  float temperatureFromPS(float Pr, float s) const { return temperatureFromPSDetailed(Pr, s).value; }
  TemperatureAndDensity temperatureFromPD(float Pr, float rhor) const {
    const SolverReport r = temperatureFromPDDetailed(Pr, rhor);
    return {r.value, r.rhor};
  }

 private:
  std::unique_ptr<const Model> owned_;
  const Model* model_;
  Workspace ws_;
};

}  // namespace r12
