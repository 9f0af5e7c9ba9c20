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
  // Steam keeps nothing from row to row.
  struct Workspace {};
  engine::Resolution<double> resolveState(engine::UnitSystem units, engine::Property known, engine::Property second,
                                          double knownValue, double& secondValue,
                                          Workspace* /*workspace*/ = nullptr) const {
    using engine::Property;
    const bool english = units == engine::UnitSystem::English;
    engine::ResolutionOutcome outcome = engine::ResolutionOutcome::Resolved;
    bool supercritical = false;
    const double k = toModel(english, known, knownValue);
    secondValue = toModel(english, second, secondValue);
    const double s = secondValue;
    Flash f{};
    const bool knownT = known == Property::T;
    if (!knownT && known != Property::P) {
      outcome = engine::ResolutionOutcome::UnknownPair;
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
        outcome = engine::ResolutionOutcome::UnknownPair;
      } else {
        outcome = outcomeOf(f.status);
      }
    }
    engine::ResolvedState<double> out{};
    if (outcome == engine::ResolutionOutcome::Resolved) {
      const State& st = f.state;
      out = {fromModel(english, Property::T, st.T), fromModel(english, Property::P, st.p),
             fromModel(english, Property::v, st.v), fromModel(english, Property::u, st.u),
             fromModel(english, Property::h, st.h), fromModel(english, Property::s, st.s), -2};
      if (st.phase == Phase::SaturatedMixture) out.x = st.x;
      if (st.phase == Phase::CompressedLiquid) out.x = -1;
      supercritical = st.phase == Phase::Supercritical;
      for (double value : {out.T, out.P, out.v, out.u, out.h, out.s, out.x}) {
        if (!std::isfinite(value)) outcome = engine::ResolutionOutcome::NotFinite;
      }
    }
    engine::Resolution<double> r;
    r.state = out;
    r.outcome = outcome;
    r.supercritical = supercritical;
    r.masks = engine::chooseDisplayMasks(out.T, out.P, out.v, out.u, out.h);
    r.masks.x = out.x >= 0 ? engine::kQualityMask : "";
    return r;
  }

  // The model has checked the state against its range already.
  engine::Validity checkResolvedState(engine::UnitSystem, const engine::Resolution<double>& r) const {
    return r.outcome == engine::ResolutionOutcome::Resolved ? engine::Validity::Valid : engine::Validity::Invalid;
  }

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

  static double toModel(bool english, engine::Property p, double value) {
    using engine::Property;
    using namespace english;
    switch (p) {
      case Property::T:
        return english ? (value + kRankineAtZeroF) * kKelvinPerRankine : value + units::kKelvinAtZeroCelsius;
      case Property::P: return english ? value * kMegapascalPerPsi : value;
      case Property::v: return english ? value * kCubicMetrePerKgPerCubicFootPerLbm : value;
      case Property::u:
      case Property::h: return english ? value * kKilojoulePerKgPerBtuPerLbm : value;
      case Property::s: return english ? value * kEntropyFactor : value;
      case Property::x: return value;
    }
    return value;
  }
  static double fromModel(bool english, engine::Property p, double value) {
    using engine::Property;
    using namespace english;
    switch (p) {
      case Property::T:
        return english ? value / kKelvinPerRankine - kRankineAtZeroF : value - units::kKelvinAtZeroCelsius;
      case Property::P: return english ? value / kMegapascalPerPsi : value;
      case Property::v: return english ? value / kCubicMetrePerKgPerCubicFootPerLbm : value;
      case Property::u:
      case Property::h: return english ? value / kKilojoulePerKgPerBtuPerLbm : value;
      case Property::s: return english ? value / kEntropyFactor : value;
      case Property::x: return value;
    }
    return value;
  }
};

}  // namespace steam

template <>
struct engine::ResolverFor<steam::Profile> {
  using type = steam::Resolver;
};
