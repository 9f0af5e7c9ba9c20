#pragma once
// What the row engine asks of a substance's resolution for one row: the check
// of the typed known value, the resolution of the pair into a full state, the
// check of the resolved state and the masks to print it with. A resolver is
// const: every resolution returns all it found, so that one resolver serves
// every thread.

#include <concepts>

#include "engine/Types.h"

namespace engine {

// One resolved pair: the state in display units, how the resolution ended,
// the phase the range checks judge it in (0 compressed liquid,
// 1 single-phase, 2 mixture), whether its single-phase state lies above
// both the critical temperature and pressure, and the masks to print it.
template <class Real>
struct Resolution {
  ResolvedState<Real> state{};
  ResolutionOutcome outcome = ResolutionOutcome::Resolved;
  PhaseCode phase = 1;
  bool supercritical = false;
  DisplayMasks masks;
};

template <class R, class Real>
concept RowResolver = requires(const R& r, UnitSystem units, Property property, Real value, Real& second,
                               const Resolution<Real>& resolution) {
  // The known temperature or pressure as typed, in display units.
  { r.checkKnownValue(property, value, units) } -> std::same_as<Validity>;
  // The known property (T or P) and the second one; the second value is
  // converted in place to internal units (a quality is left as it is).
  { r.resolveState(units, property, property, value, second) } -> std::same_as<Resolution<Real>>;
  // Judges a resolved state.
  { r.checkResolvedState(units, resolution) } -> std::same_as<Validity>;
};

}  // namespace engine
