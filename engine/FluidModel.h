#pragma once
// The operations the front end asks of a fluid model, and the few constants of
// each model it reads. One concept covers both models: the molar model works
// in K, kPa (bar inside its equation of state), L/mol, J/mol and J/(mol K) in
// 64-bit arithmetic; the reduced model works in quantities divided by their
// critical values in 32-bit arithmetic.

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Types.h"

namespace engine {

// Number type of a model: the type of its saturation temperature (64-bit in
// the molar model, 32-bit in the reduced one).
template <class M>
using ModelReal = std::remove_cvref_t<decltype(std::declval<const M&>().saturationRecord().Tsat)>;

// Operations both models offer, in their own units and argument order.
template <class M>
concept CommonFluidModel = requires(M& m, const M& cm, ModelReal<M> r, std::string_view letter) {
  requires std::floating_point<ModelReal<M>>;
  { m.classifyState(r, letter, letter, r) } -> std::convertible_to<std::int16_t>;
  { cm.saturationRecord() };
  { cm.saturationRecord().Tsat } -> std::convertible_to<ModelReal<M>>;
  { cm.saturationRecord().valid } -> std::convertible_to<bool>;
  { cm.secondPropertyCode() } -> std::convertible_to<std::int16_t>;
  m.densityFromTP(r, r);
  m.pressureFromTD(r, r);
  m.prepareStateTerms(r, r);
  m.entropyFromTD(r, r);
  { m.temperatureFromPU(r, r) } -> std::convertible_to<ModelReal<M>>;
  { m.temperatureFromPH(r, r) } -> std::convertible_to<ModelReal<M>>;
  { m.temperatureFromPS(r, r) } -> std::convertible_to<ModelReal<M>>;
};

// Molar model: pressure from T with u, h or s; temperature from P and the
// molar volume; fixed critical-pressure thresholds and display offsets.
template <class M>
concept MolarFluidModel = CommonFluidModel<M> && requires(M& m, const M& cm, double r) {
  requires std::same_as<ModelReal<M>, double>;
  { m.pressureFromTU(r, r) } -> std::convertible_to<double>;
  { m.pressureFromTH(r, r) } -> std::convertible_to<double>;
  { m.pressureFromTS(r, r) } -> std::convertible_to<double>;
  { m.temperatureFromPV(r, r) } -> std::convertible_to<double>;
  { m.pressureSlopeFromTD(r, r).P } -> std::convertible_to<double>;
  { m.pressureSlopeFromTD(r, r).dPdRho } -> std::convertible_to<double>;
  { m.pressureOnlyFromTD(r, r) } -> std::convertible_to<double>;
  { m.enthalpyFromTD(r, r).h } -> std::convertible_to<double>;
  { cm.molarMass() } -> std::convertible_to<double>;
  { cm.displayReferenceOffsets().hRef40 } -> std::convertible_to<double>;
  { cm.criticalConstants().Tc } -> std::convertible_to<double>;
  { cm.criticalThresholds().uCrit } -> std::convertible_to<double>;
};

// Reduced model: density from T with u, h or s; temperature from P and the
// density; the reducing constants for the display conversions.
template <class M>
concept ReducedFluidModel = CommonFluidModel<M> && requires(M& m, const M& cm, float r) {
  requires std::same_as<ModelReal<M>, float>;
  { m.densityFromTU(r, r) } -> std::convertible_to<float>;
  { m.densityFromTH(r, r) } -> std::convertible_to<float>;
  { m.densityFromTS(r, r) } -> std::convertible_to<float>;
  { m.temperatureFromPD(r, r).Tr } -> std::convertible_to<float>;
  { m.pressureFromTD(r, r) } -> std::convertible_to<float>;
  { cm.densityResidual(r, r, r).slope } -> std::convertible_to<float>;
  { m.enthalpyFromTD(r, r, r) } -> std::convertible_to<float>;
  { cm.constants().Zc } -> std::convertible_to<float>;
};

template <class M>
concept FluidModel = MolarFluidModel<M> || ReducedFluidModel<M>;


// Critical temperature in the model's units (K, or 1 when reduced).
template <FluidModel M>
ModelReal<M> criticalTemperature(const M& model) {
  if constexpr (MolarFluidModel<M>) {
    return model.criticalConstants().Tc;
  } else {
    return 1.0f;
  }
}

// Critical pressure in the model's units (kPa, or 1 when reduced).
template <FluidModel M>
ModelReal<M> criticalPressure(const M& model) {
  if constexpr (MolarFluidModel<M>) {
    return model.criticalConstants().Pc;
  } else {
    return 1.0f;
  }
}

// Factor that turns pressure times volume into the model's energy unit:
// kPa L/mol is J/mol; reduced Pr vr becomes a reduced energy through Zc.
template <FluidModel M>
ModelReal<M> pressureVolumeFactor(const M& model) {
  if constexpr (MolarFluidModel<M>) {
    return 1.0;
  } else {
    return model.constants().Zc;
  }
}

// The band above the critical value within which classification still
// computes a saturation state (single-precision 1.0001).
template <class Real>
inline constexpr Real kCriticalBand = static_cast<Real>(1.0001f);

}  // namespace engine
