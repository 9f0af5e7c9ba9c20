#pragma once
// A fluid's rows behind the compiled interface: the row engine over the
// fluid's resolution, instantiated once in the fluid's own folder.

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/FluidRows.h"
#include "engine/FurtherProperties.h"
#include "engine/Profile.h"
#include "engine/RowEngine.h"
#include "engine/RowReasons.h"
#include "engine/StateResolver.h"
#include "units/Units.h"

namespace engine {

// The transport properties of a fluid's rows: its profile's Transport,
// where it names one (an object built once with the rows: the correlations
// and the equation of state their critical enhancements take), else none.
struct NoTransport {
  void fillShown(FurtherValues& out, UnitSystem, const ResolvedState<double>&, double /*rho*/, bool twoPhase,
                 const SinglePhaseDerivatives* /*derivatives*/) const {
    if (!twoPhase) {
      out.notAvailable(Further::Viscosity, "no viscosity correlation is built for this fluid");
      out.notAvailable(Further::Conductivity, "no thermal conductivity correlation is built for this fluid");
    }
    // The interface of a saturated state at T has a surface tension even in
    // a mixture or a liquid; no correlation gives it here.
    out.notAvailable(Further::SurfaceTension, "no surface tension correlation is built for this fluid");
  }
};
template <class Profile>
struct TransportOf {
  using type = NoTransport;
};
template <class Profile>
  requires requires { typename Profile::Transport; }
struct TransportOf<Profile> {
  using type = typename Profile::Transport;
};

template <SubstanceProfile Profile>
class ProfileRows final : public FluidRows {
  using Real = typename Profile::Real;
  using Resolver = typename ResolverFor<Profile>::type;

 public:
  ProfileRows() {
    facts_.liquidApproximated = std::is_same_v<Resolver, StateResolver<Profile>>;
  }

  const FluidFacts& facts() const override { return facts_; }

  bool qualityCellSkipped(double known, Property knownProperty, UnitSystem units) const override {
    return Profile::qualityCellSkipped(static_cast<Real>(known), knownProperty, units);
  }

  std::unique_ptr<RowScratch> scratch() const override { return std::make_unique<Scratch>(); }

  using FluidRows::row;
  [[gnu::hot]] FluidRow row(UnitSystem units, const RowEntry& entry, RowScratch* scratch) const override {
    FluidRow out;
    auto* const mine = scratch && scratch->kind() == &kScratchKind ? static_cast<Scratch*>(scratch) : nullptr;
    if (mine) {
      const WithWorkspace resolver{resolver_, mine->workspace};
      computeRowInto<Profile>(resolver, units, entry, static_cast<RowResult<double>&>(out), &out.masks);
    } else {
      computeRowInto<Profile>(resolver_, units, entry, static_cast<RowResult<double>&>(out), &out.masks);
    }
    if (!out.valid) {
      out.reason = rowReason<Profile>(units, entry, out);
      out.refusal = refusalOf(out.fault);
    }
    if (out.valid || out.fault == RowFault::TooWideToShow) {
      out.phaseWords = phaseWords<Profile>(out);
      out.kind = stateKindOf(out);
    }
    return out;
  }

  // Density .. Expansivity from the profile's own equations at the state the
  // row shows, and the transport properties of the profile's correlations;
  // computed only when asked, never as part of the row. A liquid-vapour
  // mixture has only its density (and a surface tension).
  FurtherValues further(UnitSystem units, const FluidRow& row) const override {
    if (!(row.valid || row.fault == RowFault::TooWideToShow) || row.kind == StateKind::None) {
      return FurtherValues::allAbsent(kNoStateShown);
    }
    FurtherValues out;
    std::optional<SinglePhaseDerivatives> derivatives;
    if (row.kind == StateKind::SaturatedMixture) {
      densityAlone(out, units, row, kUndefinedInMixture);
    } else if (const std::string_view off = liquidOffEquation(row.kind); !off.empty()) {
      densityAlone(out, units, row, off);
    } else {
      const bool approximated = facts_.liquidApproximated && row.kind == StateKind::CompressedLiquid;
      derivatives = derivativesOf(units, row, approximated);
      if (const std::optional<SinglePhaseDerivatives>& d = derivatives) {
        setThermodynamic(out, *d);
        // Where the isotherm is flat or falls (the critical point, where a
        // row may sit), cp, the compressibility and what follows from them
        // are infinite: blank, not a number of the wrong sign.
        if (!(d->dPdrho > 0)) {
          for (Further f : {Further::Cp, Further::HeatCapacityRatio, Further::JouleThomson, Further::Compressibility,
                            Further::Expansivity}) {
            out.absent(f, std::string(kFlatIsotherm));
          }
        }
      } else {
        for (Further f : {Further::Density, Further::Cv, Further::Cp, Further::HeatCapacityRatio, Further::SoundSpeed,
                          Further::JouleThomson, Further::Compressibility, Further::Expansivity}) {
          out.absent(f, std::string(kNotReproduced));
        }
      }
    }
    const FurtherValue& rho = out[Further::Density];
    transport_.fillShown(out, units, row.state, rho.present ? rho.si : 0, row.kind == StateKind::SaturatedMixture,
                         derivatives ? &*derivatives : nullptr);
    setGroups(out);
    return out;
  }

 private:
  static constexpr std::string_view kNoStateShown = "the row shows no state";
  static constexpr std::string_view kFlatIsotherm = "infinite where the isotherm is flat, at the critical point";
  static constexpr std::string_view kNotReproduced = "the equation of state does not reproduce the state shown";

  // A mixture's density 1/v (or a liquid's where the equation of state does
  // not describe the liquid), every other property absent for the reason given.
  static void densityAlone(FurtherValues& out, UnitSystem units, const FluidRow& row, std::string_view why) {
    for (FurtherValue& value : out.values) value = FurtherValue{false, 0, std::string(why)};
    const double v = units == UnitSystem::English ? row.state.v * units::kCubicMetrePerKgPerCubicFootPerLbm : row.state.v;
    if (std::isfinite(v) && v > 0) {
      out.set(Further::Density, 1.0 / v);
    } else {
      out.absent(Further::Density, std::string(kNotReproduced));
    }
  }
  // Why a liquid has no derivatives, for a fluid whose equation of state
  // does not describe its liquid; empty otherwise.
  static constexpr std::string_view liquidOffEquation(StateKind kind) {
    if constexpr (requires { Profile::liquidOffEquation; }) {
      if (kind == StateKind::SaturatedLiquid || kind == StateKind::CompressedLiquid) return Profile::liquidOffEquation;
    }
    return {};
  }

  std::optional<SinglePhaseDerivatives> derivativesOf(UnitSystem units, const FluidRow& row, bool approximated) const {
    if constexpr (requires { Profile::singlePhaseDerivatives(resolver_.model(), units, row.state, approximated); }) {
      return Profile::singlePhaseDerivatives(resolver_.model(), units, row.state, approximated);
    } else {
      return Profile::singlePhaseDerivatives(units, row.state, approximated);
    }
  }

  using Workspace = typename Resolver::Workspace;
  // Its address is the tag of this fluid's scratch.
  static constexpr char kScratchKind = 0;
  struct Scratch final : RowScratch {
    Scratch() : RowScratch(&kScratchKind) {}
    Workspace workspace{};
  };
  // The resolver resolving in a caller's workspace.
  struct WithWorkspace {
    const Resolver& resolver;
    Workspace& workspace;
    Validity checkKnownValue(Property known, Real value, UnitSystem units) const {
      return resolver.checkKnownValue(known, value, units);
    }
    Validity checkResolvedState(UnitSystem units, const Resolution<Real>& r) const {
      return resolver.checkResolvedState(units, r);
    }
    Resolution<Real> resolveState(UnitSystem units, Property known, Property property, Real knownValue,
                                  Real& secondValue) const {
      return resolver.resolveState(units, known, property, knownValue, secondValue, &workspace);
    }
  };

  FluidFacts facts_ = factsOf<Profile>();
  // Const: every thread resolves its rows on this one resolver.
  const Resolver resolver_{};
  const typename TransportOf<Profile>::type transport_{};
};

}  // namespace engine
