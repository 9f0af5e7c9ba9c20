#pragma once
// The operations the shared row resolution asks of a refrigerant, in one
// argument order and one unit convention: temperatures first, then
// densities, pressures or the second property; every value in the working
// units of the fluid's own equations (R134a: K, kPa, mol/L, J/mol in 64-bit
// arithmetic; R12: quantities divided by their critical values in 32-bit
// arithmetic). Each refrigerant's Session answers them; what the two fluids
// do differently (which inverse their programs solve, which searches they
// take) it answers in its own way, as values and flags the resolution reads,
// so the resolution is written once.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Types.h"

namespace engine {

// Number type of a fluid session: the type of its saturation temperature.
template <class M>
using ModelReal = std::remove_cvref_t<decltype(std::declval<const M&>().saturationRecord().Tsat)>;

// The ranges the bracketing searches of a fluid cover, in its working units.
template <class Real>
struct FluidBounds {
  Real lowestDensity;   // far below the lowest entry pressure
  Real highestDensity;  // beyond the liquid at 0.45 Tc
  Real lowestPressure;  // just below the entry limit
  Real highestPressure; // past the entry limit
};

// Which of the resolution's searches and shortcuts a fluid takes. Each is
// a property of the fluid's equations or of the program its rows follow.
struct ResolutionTraits {
  // The fluid bounds its computed pressure at (T, rho) from above
  // (pressureBound), so a density scan may skip grid points below the
  // target pressure and a pressure rising through a scan cell is known.
  bool pressureBounded;
  // Along a vapour isotherm below 0.97 Tc u, h and s fall with pressure by
  // more than their rounding, so the bracketing may skip evaluations.
  bool monotoneVapourIsotherms;
  // The saturation line near the critical point is the fluid's correlation
  // itself: a near-critical vapour is searched again right up to the line.
  bool vapourUpToLine;
  // The saturated liquid at the critical pressure comes from a
  // classification there, which replaces the record: it is classified again.
  bool thresholdsReplaceRecord;
  // The record at the critical pressure stands in for the saturation state
  // above the critical band (instead of fixed thresholds and no saturation).
  bool recordAboveCritical;
  // The saturated liquid at T is given without the vapour (liquidResidual),
  // so the liquid-line search leaves the record alone and remembers trials.
  bool liquidAlone;
  // The liquid-line search is guided to its stopping trial (a walk from the
  // liquid-volume correlation, a secant) rather than found by doubling.
  bool guidedLiquidSearch;
  // A liquid temperature the stepping search leaves unaccepted gets secant
  // steps to convergence before the bracketing.
  bool liquidSecantSteps;
};

// The phase of an entered pair against the saturation state, and the
// property the classification found fixing the state beside the known
// temperature or pressure (none when it names none).
enum class Phase { CompressedLiquid, SinglePhase, SaturatedMixture };
struct Classification {
  Phase phase = Phase::SinglePhase;
  std::optional<Property> second;
};

// The phase as a resolution reports it: 0 compressed liquid, 1 superheated
// or supercritical, 2 saturated mixture.
constexpr PhaseCode phaseCode(Phase phase) {
  return phase == Phase::CompressedLiquid ? PhaseCode{0} : phase == Phase::SaturatedMixture ? PhaseCode{2} : PhaseCode{1};
}

// u, h, s and v of a single-phase state, with the pressure it is shown at.
template <class Real>
struct SinglePhaseState {
  Real P{}, v{}, u{}, h{}, s{};
};

template <class Real>
Real propertyOf(const SinglePhaseState<Real>& st, Property property) {
  if (property == Property::u) return st.u;
  if (property == Property::h) return st.h;
  if (property == Property::s) return st.s;
  return st.v;
}

// Saturated-liquid u, v, h, s at the critical pressure.
template <class Real>
struct CriticalLiquid {
  Real u{}, v{}, h{}, s{};
  bool valid = true;
};

// Saturated liquid and vapour densities at T and the pressure between them,
// without touching the saturation record.
template <class Real>
struct SaturationDensities {
  Real P{};  // the equation-of-state pressure at the vapour density
  Real rhoL{}, rhoV{};
  bool sound = false;
};

// P(T, rho) - P and its slope dP/drho at fixed T.
template <class Real>
struct PressureResidual {
  Real f{}, slope{};
};

// The single-phase inverse with T known: a pressure, whose density the
// resolution then finds, or the density itself.
template <class Real>
struct InverseAtTemperature {
  Real value{};
  bool isPressure = false;
};

// Liquid density from a correlation, with its slope in T.
template <class Real>
struct CorrelatedDensity {
  Real rho{}, dRhodT{};
};

template <class M>
concept FluidModel = requires(M& m, const M& cm, ModelReal<M> r, Property p) {
  requires std::floating_point<ModelReal<M>>;
  { M::kBounds.highestDensity } -> std::convertible_to<ModelReal<M>>;
  { M::kTraits.pressureBounded } -> std::convertible_to<bool>;
  { m.classify(p, r, p, r) } -> std::same_as<Classification>;
  { m.saturationAt(r) };
  { cm.saturationRecord().valid } -> std::convertible_to<bool>;
  { cm.criticalTemperature() } -> std::same_as<ModelReal<M>>;
  { cm.criticalPressure() } -> std::same_as<ModelReal<M>>;
  { cm.criticalDensity() } -> std::same_as<ModelReal<M>>;
  { cm.pressureVolumeFactor() } -> std::same_as<ModelReal<M>>;
  { cm.gasConstant() } -> std::same_as<ModelReal<M>>;
  { m.modelDensity(r, r) } -> std::same_as<ModelReal<M>>;
  { m.eosPressure(r, r) } -> std::same_as<ModelReal<M>>;
  { m.pressureResidual(r, r, r) } -> std::same_as<PressureResidual<ModelReal<M>>>;
  { m.caloricAt(r, r, r) } -> std::same_as<SinglePhaseState<ModelReal<M>>>;
  { m.propertyAt(r, r, r, p) } -> std::same_as<ModelReal<M>>;
  { m.saturationDensities(r) } -> std::same_as<SaturationDensities<ModelReal<M>>>;
  { m.liquidLineEnthalpy(r) } -> std::same_as<ModelReal<M>>;
};

// Critical temperature in the fluid's units (K, or 1 when reduced).
template <FluidModel M>
ModelReal<M> criticalTemperature(const M& model) {
  return model.criticalTemperature();
}

// Critical pressure in the fluid's units (kPa, or 1 when reduced).
template <FluidModel M>
ModelReal<M> criticalPressure(const M& model) {
  return model.criticalPressure();
}

// Factor that turns pressure times volume into the fluid's energy unit:
// kPa L/mol is J/mol; reduced Pr vr becomes a reduced energy through Zc.
template <FluidModel M>
ModelReal<M> pressureVolumeFactor(const M& model) {
  return model.pressureVolumeFactor();
}

// The band above the critical value within which classification still
// computes a saturation state (single-precision 1.0001).
template <class Real>
inline constexpr Real kCriticalBand = static_cast<Real>(1.0001f);

}  // namespace engine
