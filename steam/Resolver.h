#pragma once
// The resolution of a typed pair for the row engine, on the water and steam
// model: display units in and out (SI: C, MPa, m3/kg, kJ/kg, kJ/(kg K);
// English: F, psia, ft3/lbm, Btu/lbm, Btu/(lbm R) with the International
// Table Btu of steam tables), the model's flash for the pair, and the
// masks to print the state with. The model verifies every state it returns
// against the entered values.

#include <cmath>

#include "engine/DisplayMasks.h"
#include "engine/StateResolver.h"
#include "engine/Types.h"
#include "steam/Profile.h"
#include "steam/Steam.h"
#include "units/Units.h"

namespace steam {

// Factors from English display units to the model's SI units, with the
// International Table Btu of steam tables.
namespace english {
inline constexpr double kKelvinPerRankine = 1.0 / units::kRankinePerKelvin;
inline constexpr double kRankineAtZeroF = units::kRankineAtZeroFahrenheit;
inline constexpr double kMegapascalPerPsi = units::kMegapascalPerPsi;
inline constexpr double kCubicMetrePerKgPerCubicFootPerLbm = units::kCubicMetrePerKgPerCubicFootPerLbm;
inline constexpr double kKilojoulePerKgPerBtuPerLbm = units::kKilojoulePerKgPerBtuPerLbm;
inline constexpr double kEntropyFactor = units::kKilojoulePerKgKelvinPerBtuPerLbmRankine;  // kJ/(kg K) per Btu/(lbm R)
}  // namespace english

class Resolver {
 public:
  using Real = double;

  engine::Validity checkKnownValue(engine::Property known, double value, engine::UnitSystem units) const {
    const engine::KnownLimits& lim = engine::knownLimits<Profile>(units);
    if (known == engine::Property::T) {
      return value >= lim.T.lo && value <= lim.T.hi ? engine::Validity::Valid : engine::Validity::Invalid;
    }
    if (known == engine::Property::P) {
      return value > 0 && value <= lim.Pmax ? engine::Validity::Valid : engine::Validity::Invalid;
    }
    return engine::Validity::Invalid;
  }

  // The known T or P and the second property, in display units; the second
  // value is converted in place to the model's units (a quality stays as it
  // is). The state comes back in display units; x is the quality of a
  // mixture, -1 for a compressed liquid, -2 for a single-phase vapour or
  // supercritical fluid.
  engine::ResolvedState<double> resolveState(engine::UnitSystem units, engine::Property known,
                                             engine::Property second, double knownValue, double& secondValue) {
    using engine::Property;
    english_ = units == engine::UnitSystem::English;
    outcome_ = engine::ResolutionOutcome::Resolved;
    supercritical_ = false;
    const double k = toModel(known, knownValue);
    secondValue = toModel(second, secondValue);
    const double s = secondValue;
    Flash f{};
    const bool knownT = known == Property::T;
    if (!knownT && known != Property::P) {
      outcome_ = engine::ResolutionOutcome::UnknownPair;
    } else {
      switch (second) {
        case Property::T: f = knownT ? Flash{} : stateFromTP(s, k); break;
        case Property::P: f = knownT ? stateFromTP(k, s) : Flash{}; break;
        case Property::v: f = knownT ? stateFromTV(k, s) : stateFromPV(k, s); break;
        case Property::u: f = knownT ? stateFromTU(k, s) : stateFromPU(k, s); break;
        case Property::h: f = knownT ? stateFromTH(k, s) : stateFromPH(k, s); break;
        case Property::s: f = knownT ? stateFromTS(k, s) : stateFromPS(k, s); break;
        case Property::x: f = knownT ? stateFromTX(k, s) : stateFromPX(k, s); break;
      }
      if ((knownT && second == Property::T) || (!knownT && second == Property::P)) {
        outcome_ = engine::ResolutionOutcome::UnknownPair;
      } else {
        outcome_ = outcomeOf(f.status);
      }
    }
    engine::ResolvedState<double> out{};
    if (outcome_ == engine::ResolutionOutcome::Resolved) {
      const State& st = f.state;
      out = {fromModel(Property::T, st.T), fromModel(Property::P, st.p), fromModel(Property::v, st.v),
             fromModel(Property::u, st.u), fromModel(Property::h, st.h), fromModel(Property::s, st.s), -2};
      if (st.phase == Phase::SaturatedMixture) out.x = st.x;
      if (st.phase == Phase::CompressedLiquid) out.x = -1;
      supercritical_ = st.phase == Phase::Supercritical;
      for (double value : {out.T, out.P, out.v, out.u, out.h, out.s, out.x}) {
        if (!std::isfinite(value)) outcome_ = engine::ResolutionOutcome::NotFinite;
      }
    }
    masks_ = engine::chooseDisplayMasks(out.T, out.P, out.v, out.u, out.h);
    masks_.x = out.x >= 0 ? engine::kQualityMask : "";
    return out;
  }

  // The model has checked the state against its range already.
  engine::Validity checkResolvedState(engine::UnitSystem, const engine::ResolvedState<double>&) const {
    return outcome_ == engine::ResolutionOutcome::Resolved ? engine::Validity::Valid : engine::Validity::Invalid;
  }
  const engine::DisplayMasks& masks() const { return masks_; }
  engine::ResolutionOutcome outcome() const { return outcome_; }
  bool supercritical() const { return supercritical_; }

 private:
  static engine::ResolutionOutcome outcomeOf(Status status) {
    switch (status) {
      case Status::Ok: return engine::ResolutionOutcome::Resolved;
      case Status::OutOfRange: return engine::ResolutionOutcome::OutOfModelRange;
      case Status::QualityAboveCritical: return engine::ResolutionOutcome::QualityAboveCritical;
      case Status::SaturationLineUnfixed: return engine::ResolutionOutcome::SaturationLineUnfixed;
      case Status::NoState: return engine::ResolutionOutcome::NoRoot;
      case Status::NotUnique: return engine::ResolutionOutcome::NotUnique;
      case Status::NotConverged: return engine::ResolutionOutcome::NoRoot;
    }
    return engine::ResolutionOutcome::NoRoot;
  }

  double toModel(engine::Property p, double value) const {
    using engine::Property;
    using namespace english;
    switch (p) {
      case Property::T:
        return english_ ? (value + kRankineAtZeroF) * kKelvinPerRankine : value + units::kKelvinAtZeroCelsius;
      case Property::P: return english_ ? value * kMegapascalPerPsi : value;
      case Property::v: return english_ ? value * kCubicMetrePerKgPerCubicFootPerLbm : value;
      case Property::u:
      case Property::h: return english_ ? value * kKilojoulePerKgPerBtuPerLbm : value;
      case Property::s: return english_ ? value * kEntropyFactor : value;
      case Property::x: return value;
    }
    return value;
  }
  double fromModel(engine::Property p, double value) const {
    using engine::Property;
    using namespace english;
    switch (p) {
      case Property::T:
        return english_ ? value / kKelvinPerRankine - kRankineAtZeroF : value - units::kKelvinAtZeroCelsius;
      case Property::P: return english_ ? value / kMegapascalPerPsi : value;
      case Property::v: return english_ ? value / kCubicMetrePerKgPerCubicFootPerLbm : value;
      case Property::u:
      case Property::h: return english_ ? value / kKilojoulePerKgPerBtuPerLbm : value;
      case Property::s: return english_ ? value / kEntropyFactor : value;
      case Property::x: return value;
    }
    return value;
  }

  bool english_ = false;
  engine::ResolutionOutcome outcome_ = engine::ResolutionOutcome::Resolved;
  bool supercritical_ = false;
  engine::DisplayMasks masks_;
};

}  // namespace steam

template <>
struct engine::ResolverFor<steam::Profile> {
  using type = steam::Resolver;
};
