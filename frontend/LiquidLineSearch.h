#pragma once
// Temperature of a compressed liquid from its pressure and u, h, s or v, with
// the liquid taken as saturated liquid at that temperature (h corrected for
// the pressure: h = hf + vf (P - Psat)). A stepping search from the
// saturation temperature brackets the root, a secant iteration refines it.
// Temperatures and pressures are in the model's units; the steps are kelvin
// in the molar model and fractions of Tc in the reduced one.

#include <cmath>
#include <optional>
#include <string_view>

#include "frontend/FluidModel.h"
#include "frontend/RootSearch.h"

namespace frontend {

namespace liquid_line {
inline constexpr float kFirstDownOffset = 0.01f;
inline constexpr float kDownStep = 0.05f;
inline constexpr float kFirstUpOffset = 0.05f;
inline constexpr float kUpStep = 0.01f;
inline constexpr float kFloor = 0.45f;         // fraction of Tc
inline constexpr float kFloorPartner = 0.47f;  // fraction of Tc
inline constexpr float kCeilingPartner = 0.98f;
inline constexpr float kTolerance = 0.01f;  // percent spread of the last pair
inline constexpr int kIterationLimit = 20;
inline constexpr float kFlatSecant = 1e-7f;
// Lowest temperature, as a fraction of Tc, that the bracketing fallback tries.
inline constexpr float kFallbackFloor = 0.44f;
}  // namespace liquid_line

// Saturated-liquid value of the property in the model's current record:
// uf, sf, vf, or hf + vf (P - Psat) times the pressure-volume factor for h.
template <FluidModel M>
ModelReal<M> liquidLineValue(const M& model, std::string_view letter, ModelReal<M> P) {
  const auto& r = model.saturationRecord();
  if (letter == "u") return r.uf;
  if (letter == "s") return r.sf;
  if (letter == "v") return r.vf;
  if constexpr (MolarFluidModel<M>) {
    return r.hf + r.vf * (P - r.Psat);
  } else {
    return r.hf + (P - r.Psat) * r.vf * pressureVolumeFactor(model);
  }
}

// Liquid-line value at T minus the target; refreshes the record at T.
template <FluidModel M>
ModelReal<M> liquidLineResidual(M& model, ModelReal<M> T, ModelReal<M> target, std::string_view letter,
                                    ModelReal<M> P) {
  model.classifyState(T, "t", "p", ModelReal<M>(0));
  return liquidLineValue(model, letter, P) - target;
}

// Secant iteration from the pair (Ta, Tb); ends one step after the pair has
// come within the spread tolerance, on a zero residual, or at the limit.
template <FluidModel M>
ModelReal<M> secantLiquidTemperature(M& model, ModelReal<M> Ta, ModelReal<M> Tb, ModelReal<M> target,
                                         std::string_view letter, ModelReal<M> P) {
  using Real = ModelReal<M>;
  using namespace liquid_line;
  const Real tolerance = static_cast<Real>(kTolerance);
  int n = 1;
  Real spread = Real(1.1) * tolerance;
  Real fa = liquidLineResidual(model, Ta, target, letter, P);
  if (fa == 0) return Ta;
  Real fb = liquidLineResidual(model, Tb, target, letter, P);
  Real Tn = Tb;
  while (spread > tolerance && n < kIterationLimit) {
    if (std::fabs((fa - fb) / fa) > static_cast<Real>(kFlatSecant)) {
      Tn = Ta + (Tb - Ta) * fa / (fa - fb);
    } else {
      Tn = (Ta + Tb) / 2;
    }
    ++n;
    if (Ta + Tb != 0) spread = std::fabs((Tb - Ta) / (Ta + Tb)) * 100;
    const Real fn = liquidLineResidual(model, Tn, target, letter, P);
    if (!std::isfinite(fn)) break;
    if (fa * fn == 0) {
      spread = 0;
    } else {
      Ta = Tb;
      Tb = Tn;
      fa = fb;
      fb = fn;
    }
  }
  return Tn;
}

// Liquid temperature at pressure P for the target value of u, h, s or v.
// Starts at the saturation temperature of P that the record holds, or at Tc
// for a pressure above the critical band, so the start never depends on an
// earlier state.
template <FluidModel M>
ModelReal<M> findLiquidTemperature(M& model, ModelReal<M> P, std::string_view letter,
                                       ModelReal<M> target) {
  using Real = ModelReal<M>;
  using namespace liquid_line;
  const Real Tc = criticalTemperature(model);
  const Real Tsat = P <= kCriticalBand<Real> * criticalPressure(model) ? Real(model.saturationRecord().Tsat) : Tc;
  Real r = liquidLineResidual(model, Tsat, target, letter, P);
  Real Tlow, Thigh;
  if (r > 0) {
    Thigh = Tsat;
    Tlow = Tsat - static_cast<Real>(kFirstDownOffset);
    r = liquidLineResidual(model, Tlow, target, letter, P);
    while (r > 0) {
      Tlow = Tlow - static_cast<Real>(kDownStep);
      r = liquidLineResidual(model, Tlow, target, letter, P);
      if (Tlow < static_cast<Real>(kFloor) * Tc) {
        Tlow = static_cast<Real>(kFloor) * Tc;
        Thigh = static_cast<Real>(kFloorPartner) * Tc;
        r = -1;
      }
    }
  } else {
    Tlow = Tsat;
    Thigh = Tsat + static_cast<Real>(kFirstUpOffset);
    r = liquidLineResidual(model, Thigh, target, letter, P);
    while (r < 0) {
      Thigh = Thigh + static_cast<Real>(kUpStep);
      r = liquidLineResidual(model, Thigh, target, letter, P);
      if (Thigh > Tc) {
        Thigh = Tc;
        Tlow = static_cast<Real>(kCeilingPartner) * Tc;
        r = 1;
      }
    }
  }
  return secantLiquidTemperature(model, Tlow, Thigh, target, letter, P);
}

// Liquid temperature whose saturated-liquid record reproduces the target:
// the stepping and secant search first, else bisection of the residual
// between 0.44 Tc and the starting saturation temperature. On success the
// record holds the (valid) saturation state at the returned temperature.
template <FluidModel M>
std::optional<ModelReal<M>> solveLiquidTemperature(M& model, ModelReal<M> P, std::string_view letter,
                                                       ModelReal<M> target) {
  using Real = ModelReal<M>;
  const Real Tc = criticalTemperature(model);
  const Real Tstart = P <= kCriticalBand<Real> * criticalPressure(model) ? Real(model.saturationRecord().Tsat) : Tc;
  auto accepted = [&](Real T) {
    if (!std::isfinite(T)) return false;
    const Real f = liquidLineResidual(model, T, Real(0), letter, P);
    return model.saturationRecord().valid && reproduces(model, letter, f, target);
  };
  const Real T = findLiquidTemperature(model, P, letter, target);
  if (accepted(T)) return T;
  auto g = [&](Real t) { return liquidLineResidual(model, t, target, letter, P); };
  auto within = [&](Real gv) { return reproduces(model, letter, gv + target, target); };
  const std::optional<Real> root =
      bracketedRoot<Real>(g, static_cast<Real>(liquid_line::kFallbackFloor) * Tc, Tstart, 8, within);
  if (root && accepted(*root)) return root;
  return std::nullopt;
}

}  // namespace frontend
