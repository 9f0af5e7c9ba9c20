#pragma once
// Acceptance of a solved state and a bracketing search for the cases in which
// an iterative model solver ended away from its root. Tolerances are fixed
// by the working precision: relative to a property scale (R T for energies,
// R for entropy, the value itself for volume and pressure).

#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/FluidModel.h"

namespace engine {

// Relative tolerance within which a resolved state must reproduce an entered
// property: far below the last displayed digit, far above the rounding of
// the working precision (64-bit, or 32-bit with sums of terms of order 10).
template <class Real>
inline constexpr Real kReproduceTolerance = std::is_same_v<Real, double> ? Real(1e-6) : Real(3e-5);
// The same for a pressure at a given (T, density), which the equation of
// state gives directly: a few roundings of the working precision.
template <class Real>
inline constexpr Real kPressureTolerance = std::is_same_v<Real, double> ? Real(1e-9) : Real(4e-6);

// Scale of a property in the model's units against which the tolerance is
// applied: property "u" or "h" R*Tc, "s" R, "v" and "p" the value itself.
template <FluidModel M>
ModelReal<M> propertyScale(const M& model, Property property, ModelReal<M> target) {
  using Real = ModelReal<M>;
  const Real gas = model.gasConstant();  // R in the fluid's units: J/(mol K), or 1 when reduced
  if (property == Property::u || property == Property::h) return gas * criticalTemperature(model);
  if (property == Property::s) return gas;
  return std::fabs(target);
}

// True when a computed value reproduces the target within the tolerance.
template <FluidModel M>
bool reproduces(const M& model, Property property, ModelReal<M> computed, ModelReal<M> target) {
  using Real = ModelReal<M>;
  if (!std::isfinite(computed) || !std::isfinite(target)) return false;
  const Real tolerance = property == Property::P ? kPressureTolerance<Real> : kReproduceTolerance<Real>;
  return std::fabs(computed - target) <= tolerance * propertyScale(model, property, target);
}

// How far a bracketing search bisects: to the resolution of the number
// type, or only until the residual is accepted (for a root that the
// accepted residual fixes well below the display rounding; in 32-bit
// arithmetic, whose acceptance tolerance lies close to the display
// rounding, always to the resolution, some two dozen halvings).
enum class Bisection { ToResolution, UntilAccepted };

// A bisection that runs to its end.
struct NeverSettled {
  template <class Real>
  bool operator()(Real, Real) const {
    return false;
  }
};

// Root of g on [lo, hi]: the grid of n points (uniform in x) is scanned from
// lo for the first sign change, which is then bisected; accept(g) tells
// whether the value of g there counts as a root. Empty when no sign change
// is found, g is not finite inside the bracket or the end of the bisection
// is not accepted. A caller that only needs to know where the root lies can
// end the bisection early: once settled(x0, x1) holds for the bracket, its
// midpoint is returned.
template <class Real, class G, class Accept, class Settled = NeverSettled>
std::optional<Real> bracketedRoot(G&& g, Real lo, Real hi, int n, Accept&& accept,
                                  Bisection until = Bisection::ToResolution, Settled&& settled = Settled{}) {
  const bool stopWhenAccepted = until == Bisection::UntilAccepted && std::is_same_v<Real, double>;
  if (!(hi > lo) || n < 2) return std::nullopt;
  Real a = lo;
  Real ga = g(a);
  for (int i = 1; i < n; ++i) {
    const Real b = (i == n - 1) ? hi : lo + (hi - lo) * static_cast<Real>(i) / static_cast<Real>(n - 1);
    const Real gb = g(b);
    if (std::isfinite(ga) && std::isfinite(gb) && ((ga <= 0 && gb >= 0) || (ga >= 0 && gb <= 0))) {
      if (ga == 0) return a;
      if (gb == 0) return b;
      Real x0 = a, x1 = b, g0 = ga, g1 = gb;
      for (int k = 0; k < 200; ++k) {
        const Real mid = x0 + (x1 - x0) / 2;
        if (!(mid > x0 && mid < x1)) break;
        if (settled(x0, x1)) return mid;
        const Real gm = g(mid);
        if (!std::isfinite(gm)) return std::nullopt;
        if (gm == 0 || (stopWhenAccepted && accept(gm))) return mid;
        if ((g0 < 0) == (gm < 0)) {
          x0 = mid;
          g0 = gm;
        } else {
          x1 = mid;
          g1 = gm;
        }
      }
      const Real best = std::fabs(g0) <= std::fabs(g1) ? x0 : x1;
      return accept(std::fabs(g0) <= std::fabs(g1) ? g0 : g1) ? std::optional<Real>(best) : std::nullopt;
    }
    a = b;
    ga = gb;
  }
  return std::nullopt;
}

}  // namespace engine
