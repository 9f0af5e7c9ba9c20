#pragma once
// A fluid's rows behind the compiled interface: the row engine over the
// fluid's resolution, instantiated once in the fluid's own folder.

#include <type_traits>
#include <utility>

#include "engine/FluidRows.h"
#include "engine/Profile.h"
#include "engine/RowEngine.h"
#include "engine/RowReasons.h"
#include "engine/StateResolver.h"

namespace engine {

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

  FluidRow row(UnitSystem units, const RowEntry& entry) const override {
    Resolution<Real> resolution;
    RowResult<Real> r = computeRow<Profile>(resolver_, units, entry, &resolution);
    FluidRow out;
    out.masks = resolution.masks;
    out.valid = r.valid;
    out.fault = r.fault;
    out.phase = r.phase;
    out.state = {static_cast<double>(r.state.T), static_cast<double>(r.state.P), static_cast<double>(r.state.v),
                 static_cast<double>(r.state.u), static_cast<double>(r.state.h), static_cast<double>(r.state.s),
                 static_cast<double>(r.state.x)};
    out.storedKnown = static_cast<double>(r.storedKnown);
    out.storedSecond = static_cast<double>(r.storedSecond);
    out.rangeMissed = r.rangeMissed;
    out.reason = rowReason<Profile>(units, entry, r);
    if (r.valid || r.fault == RowFault::TooWideToShow) out.phaseWords = phaseWords<Profile>(r);
    out.texts = std::move(r.texts);
    return out;
  }

 private:
  FluidFacts facts_ = factsOf<Profile>();
  // Const: every thread resolves its rows on this one resolver.
  const Resolver resolver_{};
};

}  // namespace engine
