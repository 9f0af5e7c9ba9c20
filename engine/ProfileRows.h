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
    FluidRow out;
    Resolution<Real> resolution;
    computeRowInto<Profile>(resolver_, units, entry, static_cast<RowResult<double>&>(out), &resolution);
    out.masks = resolution.masks;
    if (!out.valid) out.reason = rowReason<Profile>(units, entry, out);
    if (out.valid || out.fault == RowFault::TooWideToShow) out.phaseWords = phaseWords<Profile>(out);
    return out;
  }

 private:
  FluidFacts facts_ = factsOf<Profile>();
  // Const: every thread resolves its rows on this one resolver.
  const Resolver resolver_{};
};

}  // namespace engine
