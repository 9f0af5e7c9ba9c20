#pragma once
// Saturation states of a fluid's equation at a temperature or a pressure.
//
// A pure fluid's two phases at T have equal pressure and equal Gibbs energy:
//   p(T, rhoL) = p(T, rhoV),   g(T, rhoL) = g(T, rhoV),
// solved by Newton on the two densities from the model's guess, with the
// analytic Jacobian (at constant T, dg = dp/rho). At p the temperature is a
// third unknown, with p(T, rhoL) = p(T, rhoV) = p. Where Newton leaves the
// two-phase densities (a trial inside the loop or across the critical
// density, as can happen within a hair of Tc) the state is found instead by
// a bracketed search on the pressure between the spinodals, where
// gL - gV falls with p at the rate vL - vV.
//
// A pseudo-pure blend has no such equality: its bubble pressure and dew
// pressure come from the guess's own equations, its bubble state is the
// liquid at (T, pBubble) and its dew state the vapour at (T, pDew). At p the
// bubble and dew temperatures are those at which the guess's equations give p.
//
// Convergence: |pL - pV| <= 1e-12 p and |gL - gV| <= 1e-12 max(|gL|, p/rhoV)
// (the Gibbs energy's zero is the reference state's: p/rhoV, close to RT,
// is its natural scale). In a dense liquid p is the small difference of
// large terms; where Newton's steps have reached the rounding of the
// densities, a residual within 1e-10 is accepted, and where settled
// densities never bring gL - gV within 1e-12, one within the liquid's own
// noise in g (that of its p over rho).
//
// Within 1e-9 of Tc (kUnresolvedBand), and on an isobar above the vapour
// pressure there, a saturation state not solved is Unresolved: the
// equation's two phases, if it has any there, cannot be told apart in
// doubles, and the flashes take the fluid as one phase, as at Tc.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "helmholtz/Model.h"
#include "helmholtz/Solve.h"

namespace helmholtz {

enum class SaturationStatus {
  Ok,
  BelowRange,     // T below Tmin, or p below the pressure at Tmin
  AboveCritical,  // T or p at or above the critical point: one phase only
  NotANumber,     // the temperature or pressure entered is not a finite number
  NoGuess,        // the model gives no starting point there
  NotConverged,   // neither Newton nor the bracketed search met the tolerance within its bound
  // Within kUnresolvedBand of Tc (or above the vapour pressure there) and
  // not solved: the two phases, if the equation has any there, are too
  // close to tell apart in doubles; the fluid is one phase there, as at Tc.
  Unresolved,
};

struct Saturation {
  SaturationStatus status = SaturationStatus::NotConverged;
  int iterations = 0;  // evaluations of the equation (at) the solve took
  // A pure fluid's temperature and pressure; a blend's bubble state's
  // (the dew state's are vapour.T and vapour.p).
  double T = 0, p = 0;
  Properties liquid, vapour;  // a blend's bubble liquid and dew vapour
  bool ok() const { return status == SaturationStatus::Ok; }
};

inline constexpr double kSaturationTolerance = 1e-12;

// How close to Tc, as 1 - T/Tc, the saturation state at T may be left
// unresolved. A paper's equation has its own critical point a hair off the
// stated one (ammonia's 6.6e-11 Tc below it, CO2's 4.3e-13, R-12's 6e-10):
// between the two its isotherms have no loop and there are no two phases,
// and just below its own the two phases' densities differ by a few parts in
// ten thousand, their pressures and Gibbs energies by the rounding of
// doubles. The equation's two-phase states are resolved up to 1e-9 of Tc,
// where the densities still differ by about 1e-3.
inline constexpr double kUnresolvedBand = 1e-9;

namespace detail {

inline double gibbsScale(const Properties& L, const Properties& V) {
  return std::max(std::fabs(L.g), std::fabs(V.p / V.rho));
}

inline bool saturated(const Properties& L, const Properties& V, double tol) {
  return std::fabs(L.p - V.p) <= std::max(tol * std::fabs(V.p), pressureNoise(L)) &&
         std::fabs(L.g - V.g) <= tol * gibbsScale(L, V);
}

// The same, for densities Newton has settled: in a dense liquid
// g carries the rounding noise of p over rho (at constant T, dg = dp/rho),
// which for a stiff liquid may exceed 1e-12 of g itself (R-22's at 145.75 K:
// 3e-8 J/kg in 14.7 kJ/kg, from the noise of 5e-5 Pa in its p, whose terms
// in delta^8 reach 1e4 there). A Gibbs residual within that noise is as
// small as the densities can make it.
inline bool saturatedToNoise(const Properties& L, const Properties& V, double tol) {
  return std::fabs(L.p - V.p) <= std::max(tol * std::fabs(V.p), pressureNoise(L)) &&
         std::fabs(L.g - V.g) <= std::max(tol * gibbsScale(L, V), pressureNoise(L) / L.rho);
}

// Both phases finite, mechanically stable and on their own sides.
inline bool twoPhase(const Properties& L, const Properties& V, double rhoc) {
  return L.finite && V.finite && L.dpdrho > 0 && V.dpdrho > 0 && L.rho > rhoc && V.rho < rhoc &&
         V.p > 0;
}

// The spinodal density on one side of rhoc at T: where dp/drho falls to
// zero, by bisection between a stable density and rhoc.
template <Model M>
std::optional<double> spinodal(Evaluator<M>& at, double T, double stable, double rhoc) {
  double a = stable, b = rhoc;  // dp/drho > 0 at a, <= 0 at b
  // (Inside the loop a model may leave w or cp undefined: only dp/drho counts.)
  const Properties sa = at(T, a), sb = at(T, b);
  if (!(sa.dpdrho > 0) || !std::isfinite(sb.dpdrho) || sb.dpdrho > 0) return std::nullopt;
  for (int k = 0; k < 60 && std::fabs(a - b) > 1e-10 * rhoc; ++k) {
    const double c = 0.5 * (a + b);
    const Properties s = at(T, c);
    if (std::isfinite(s.dpdrho) && s.dpdrho > 0) a = c;
    else b = c;
  }
  return a;
}

// The bracketed search for a pure fluid's saturation at T: Newton on p
// with d(gL - gV)/dp = 1/rhoL - 1/rhoV, bisecting where a step leaves the
// pressures between the spinodals (or zero, where the liquid spinodal lies
// below it).
template <Model M>
Saturation saturationBySpinodals(Evaluator<M>& at, double T, const SaturationGuess& g) {
  Saturation out;
  out.T = T;
  const double rhoc = at.model.critical().rho;
  const auto rv = spinodal(at, T, 1e-8 * rhoc, rhoc);
  const auto rl = spinodal(at, T, at.model.limits().rhomax, rhoc);
  if (!rv || !rl) return out;
  double pHi = at(T, *rv).p;
  double pLo = std::max(at(T, *rl).p, 0.0);
  if (!(pHi > pLo)) return out;
  double p = std::clamp(g.pBubble, pLo, pHi);
  if (!(p > pLo && p < pHi)) p = 0.5 * (pLo + pHi);
  double rhoL = std::max(g.rhoL, *rl), rhoV = std::min(g.rhoV, *rv);
  for (int k = 0; k < 200; ++k) {
    const DensityRoot L = densityOnBranch(at, T, p, Branch::Liquid, rhoL);
    const DensityRoot V = densityOnBranch(at, T, p, Branch::Vapour, rhoV);
    if (L.status != DensityRoot::Status::Ok || V.status != DensityRoot::Status::Ok) return out;
    rhoL = L.state.rho;
    rhoV = V.state.rho;
    const double f = L.state.g - V.state.g;  // falls with p
    if (std::fabs(f) <= kSaturationTolerance * gibbsScale(L.state, V.state)) {
      out.status = SaturationStatus::Ok;
      out.p = p;
      out.liquid = L.state;
      out.vapour = V.state;
      return out;
    }
    if (f > 0) pLo = p;
    else pHi = p;
    double next = p - f / (1 / rhoL - 1 / rhoV);
    if (!(next > pLo && next < pHi)) next = 0.5 * (pLo + pHi);
    if (pHi - pLo <= 1e-16 * pHi) return out;
    p = next;
  }
  return out;
}

}  // namespace detail

namespace detail {
// A blend's bubble liquid or dew vapour at (T, p): on its branch, or near Tc
// anywhere on an isotherm without a loop (the state found must be stable
// and the isotherm have no loop between it and the stated critical density).
template <Model M>
DensityRoot blendState(Evaluator<M>& at, double T, double p, Branch b, double rho0) {
  const DensityRoot r = densityOnBranch(at, T, p, b, rho0);
  if (r.status == DensityRoot::Status::Ok) return r;
  const DensityRoot w = densityOnBranch(at, T, p, Branch::Whole, rho0);
  if (w.status != DensityRoot::Status::Ok) return r;
  const double rhoc = at.model.critical().rho;
  for (int k = 1; k <= 8; ++k) {
    const double rho = w.state.rho + (rhoc - w.state.rho) * k / 8.0;
    const Properties s = at(T, rho);
    if (!s.finite || !(s.dpdrho > 0)) return r;
  }
  return w;
}
}  // namespace detail

// A blend's bubble liquid and dew vapour at T.
template <Model M>
Saturation blendSaturationAtT(Evaluator<M>& at, double T, const SaturationGuess& g) {
  Saturation out;
  out.T = T;
  out.p = g.pBubble;
  const DensityRoot L = detail::blendState(at, T, g.pBubble, Branch::Liquid, g.rhoL);
  const DensityRoot V = detail::blendState(at, T, g.pDew, Branch::Vapour, g.rhoV);
  if (L.status == DensityRoot::Status::Ok && V.status == DensityRoot::Status::Ok) {
    out.status = SaturationStatus::Ok;
    out.liquid = L.state;
    out.vapour = V.state;
  }
  return out;
}

namespace detail {
template <Model M>
Saturation pureSaturationAtT(Evaluator<M>& at, double T, const SaturationGuess& g);
template <Model M>
Saturation newtonAtT(Evaluator<M>& at, double T, double rl, double rv);
}

template <Model M>
Saturation saturationAtT(Evaluator<M>& at, double T) {
  Saturation out;
  out.T = T;
  const int start = at.count;
  auto done = [&](Saturation s) {
    s.iterations = at.count - start;
    return s;
  };
  if (!detail::finite(T)) {
    out.status = SaturationStatus::NotANumber;
    return out;
  }
  if (T < at.model.limits().Tmin) {
    out.status = SaturationStatus::BelowRange;
    return out;
  }
  const CriticalPoint c = at.model.critical();
  if (T >= c.T) {
    out.status = SaturationStatus::AboveCritical;
    return out;
  }
  const auto g = at.saturationGuess(T);
  if (!g) {
    out.status = SaturationStatus::NoGuess;
    return out;
  }
  if (at.model.isBlend()) return done(blendSaturationAtT(at, T, *g));
  Saturation s = detail::pureSaturationAtT(at, T, *g);
  if (!s.ok() && 1 - T / c.T < kUnresolvedBand) s.status = SaturationStatus::Unresolved;
  return done(s);
}

namespace detail {
// A pure fluid's saturation at T (below Tc, in range) by Newton from the
// densities of g, or the bracketed search.
template <Model M>
Saturation pureSaturationAtT(Evaluator<M>& at, double T, const SaturationGuess& g) {
  Saturation out = newtonAtT(at, T, g.rhoL, g.rhoV);
  if (out.ok()) return out;
  out = saturationBySpinodals(at, T, g);
  if (!out.ok()) return out;
  // The search fixes p only as closely as gL - gV does, loosely where
  // vV - vL is small: Newton from its densities settles them.
  const Saturation polished = newtonAtT(at, T, out.liquid.rho, out.vapour.rho);
  return polished.ok() ? polished : out;
}

// Newton on the two densities at T from (rl, rv).
template <Model M>
Saturation newtonAtT(Evaluator<M>& at, double T, double rl, double rv) {
  Saturation out;
  out.T = T;
  const CriticalPoint c = at.model.critical();
  Properties L = at(T, rl), V = at(T, rv);
  bool valid = detail::twoPhase(L, V, c.rho);
  double dl = 0, dv = 0;  // the last Newton step, halved while its trial is not two-phase
  double lastStep = std::numeric_limits<double>::infinity();
  int stalled = 0;
  // The settled pair with the smallest Gibbs residual within the liquid's
  // noise, should the residual never fall within 1e-12.
  double noisyBest = std::numeric_limits<double>::infinity();
  Properties noisyL, noisyV;
  for (int k = 0; k < 60 && valid; ++k) {
    // Jacobian of (pL - pV, gL - gV) in (rhoL, rhoV): [[pL', -pV'], [pL'/rhoL, -pV'/rhoV]].
    const double F1 = L.p - V.p, F2 = L.g - V.g;
    const double a = L.dpdrho, b = V.dpdrho;
    const double det = a * b * (1 / rl - 1 / rv);
    dl = (F1 * b / rv - b * F2) / det;
    dv = (a * F2 - a / rl * F1) / -det;
    if (!detail::finite(dl) || !detail::finite(dv)) break;
    // Near Tc the equalities hold long before the densities have settled:
    // stop when the step is small against the densities' difference too.
    // (Or when three steps running have not halved: the densities' rounding
    // noise.)
    const double step = std::max(std::fabs(dl), std::fabs(dv));
    stalled = step > 0.5 * lastStep ? stalled + 1 : 0;
    if (detail::saturated(L, V, kSaturationTolerance) && (step <= 1e-7 * (rl - rv) || stalled >= 3 || k >= 40)) {
      out.status = SaturationStatus::Ok;
      break;
    }
    if (step <= 1e-7 * (rl - rv) && detail::saturatedToNoise(L, V, kSaturationTolerance) &&
        std::fabs(L.g - V.g) < noisyBest) {
      noisyBest = std::fabs(L.g - V.g);
      noisyL = L;
      noisyV = V;
    }
    lastStep = step;
    if (std::fabs(dl) <= 4e-16 * rl && std::fabs(dv) <= 4e-16 * rv) {
      if (detail::saturated(L, V, 1e-10)) out.status = SaturationStatus::Ok;
      break;
    }
    bool moved = false;
    for (int h = 0; h < 12; ++h) {
      const Properties L2 = at(T, rl + dl), V2 = at(T, rv + dv);
      if (detail::twoPhase(L2, V2, c.rho)) {
        rl += dl;
        rv += dv;
        L = L2;
        V = V2;
        moved = true;
        break;
      }
      dl *= 0.5;
      dv *= 0.5;
    }
    if (!moved) break;
  }
  if (out.status != SaturationStatus::Ok && std::isfinite(noisyBest)) {
    out.status = SaturationStatus::Ok;
    L = noisyL;
    V = noisyV;
  }
  if (out.status == SaturationStatus::Ok) {
    out.p = V.p;
    out.liquid = L;
    out.vapour = V;
  }
  return out;
}
}  // namespace detail

template <Model M>
Saturation saturationAtT(const M& m, double T) {
  Evaluator<M> at{m};
  return saturationAtT(at, T);
}

// A blend's bubble liquid at (Tbubble, p) and dew vapour at (Tdew, p).
template <Model M>
Saturation blendSaturationAtP(Evaluator<M>& at, double p) {
  Saturation out;
  out.p = p;
  const auto Tb = guessTemperature(at, p, false);
  const auto Td = guessTemperature(at, p, true);
  if (!Tb || !Td) return out;
  const auto gb = at.saturationGuess(*Tb);
  const auto gd = at.saturationGuess(*Td);
  if (!gb || !gd) return out;
  out.T = *Tb;
  const DensityRoot L = detail::blendState(at, *Tb, p, Branch::Liquid, gb->rhoL);
  const DensityRoot V = detail::blendState(at, *Td, p, Branch::Vapour, gd->rhoV);
  if (L.status == DensityRoot::Status::Ok && V.status == DensityRoot::Status::Ok) {
    out.status = SaturationStatus::Ok;
    out.liquid = L.state;
    out.vapour = V.state;
  }
  return out;
}

namespace detail {
template <Model M>
Saturation solveSaturationAtP(Evaluator<M>& at, double p) {
  Saturation out;
  out.p = p;
  const int start = at.count;
  auto done = [&](Saturation s) {
    s.iterations = at.count - start;
    return s;
  };
  if (!detail::finite(p)) {
    out.status = SaturationStatus::NotANumber;
    return out;
  }
  const CriticalPoint c = at.model.critical();
  const Limits lim = at.model.limits();
  if (p >= c.p && p >= twoPhaseTop(at, p)) {
    out.status = SaturationStatus::AboveCritical;
    return done(out);
  }
  const auto gmin = at.saturationGuess(lim.Tmin);
  if (!gmin) {
    out.status = SaturationStatus::NoGuess;
    return out;
  }
  // Below the lowest temperature's pressure (a blend's bubble pressure there,
  // so that both its ends lie in range). A pure fluid's equation gives its
  // own vapour pressure at Tmin, a few parts in a million from the stated
  // triple point's or the guess's (water: 611.6548 Pa against 611.657): a
  // pressure between them is solved, and lies below the range where its
  // temperature does.
  const double pmin = at.model.isBlend() ? gmin->pBubble * (1 - 1e-12)
                                         : std::min(at.model.triple().p, gmin->pBubble) * (1 - 1e-3);
  if (!(p >= pmin)) {
    out.status = SaturationStatus::BelowRange;
    return out;
  }
  if (at.model.isBlend()) return done(blendSaturationAtP(at, p));

  // Where the guess's vapour pressure does not reach p (a hair below pc, if
  // its equation ends a little off the critical pressure) start a hair
  // below Tc.
  const std::optional<double> T0 =
      guessTemperature(at, std::max(p, gmin->pBubble), false).value_or(c.T * (1 - 1e-9));
  const auto g = at.saturationGuess(*T0);
  if (!g) {
    out.status = SaturationStatus::NoGuess;
    return out;
  }
  double T = *T0, rl = g->rhoL, rv = g->rhoV;
  double lastStep = std::numeric_limits<double>::infinity();
  int stalled = 0;
  Properties L = at(T, rl), V = at(T, rv);
  bool valid = detail::twoPhase(L, V, c.rho);
  auto converged = [&](double tol) {
    return std::fabs(L.p - p) <= std::max(tol * p, detail::pressureNoise(L)) && std::fabs(V.p - p) <= tol * p &&
           std::fabs(L.g - V.g) <= tol * detail::gibbsScale(L, V);
  };
  // Newton on (T, rhoL, rhoV) for (pL - p, pV - p, gL - gV). Eliminating the
  // densities leaves dT = (-F3 + F1/rhoL - F2/rhoV) / (sV - sL), since at
  // constant rho dg/dT = (dp/dT)/rho - s.
  for (int k = 0; k < 60 && valid; ++k) {
    const double F1 = L.p - p, F2 = V.p - p, F3 = L.g - V.g;
    double dT = (-F3 + F1 / rl - F2 / rv) / (V.s - L.s);
    double dl = (-F1 - L.dpdT * dT) / L.dpdrho;
    double dv = (-F2 - V.dpdT * dT) / V.dpdrho;
    if (!detail::finite(dT) || !detail::finite(dl) || !detail::finite(dv)) break;
    const double step = std::max(std::fabs(dl), std::fabs(dv));
    stalled = step > 0.5 * lastStep ? stalled + 1 : 0;
    if (converged(kSaturationTolerance) &&
        ((step <= 1e-7 * (rl - rv) && std::fabs(dT) <= 1e-13 * T) || stalled >= 3 || k >= 40)) {
      out.status = SaturationStatus::Ok;
      break;
    }
    lastStep = step;
    if (std::fabs(dT) <= 4e-16 * T && std::fabs(dl) <= 4e-16 * rl && std::fabs(dv) <= 4e-16 * rv) {
      if (converged(1e-10)) out.status = SaturationStatus::Ok;
      break;
    }
    // Near Tc the densities move as sqrt(Tc - T): keep a step to half the
    // way to Tc, so that the linearised densities stay two-phase.
    if (const double room = 0.5 * (c.T - T); dT > room) {
      const double f = room / dT;
      dT *= f;
      dl *= f;
      dv *= f;
    }
    bool moved = false;
    for (int h = 0; h < 12; ++h) {
      const double T2 = T + dT;
      if (T2 < c.T && T2 >= lim.Tmin * 0.9) {
        const Properties L2 = at(T2, rl + dl), V2 = at(T2, rv + dv);
        if (detail::twoPhase(L2, V2, c.rho)) {
          T = T2;
          rl += dl;
          rv += dv;
          L = L2;
          V = V2;
          moved = true;
          break;
        }
      }
      dT *= 0.5;
      dl *= 0.5;
      dv *= 0.5;
    }
    if (!moved) break;
  }
  if (out.status == SaturationStatus::Ok) {
    if (T < lim.Tmin * (1 - 1e-12)) {
      out.status = SaturationStatus::BelowRange;
      return done(out);
    }
    out.T = T;
    out.liquid = L;
    out.vapour = V;
    // Within a hair of Tc the equalities hold to 1e-12 over a spread of
    // densities (Newton on three unknowns stops anywhere in it): the state
    // at the T found, solved as saturation at T is, fixes them as (T, x)
    // does.
    if (1 - T / c.T < 1e-7) {
      if (const auto gT = at.saturationGuess(T)) {
        Saturation atT = detail::pureSaturationAtT(at, T, *gT);
        if (atT.ok() && std::fabs(atT.p - p) <= 1e-10 * p) {
          atT.T = T;
          atT.p = p;
          return done(atT);
        }
      }
    }
    return done(out);
  }
  // Fallback: saturation at T, with T by Newton on the Clapeyron slope
  // dp/dT = (sV - sL)/(vV - vL) inside [Tmin, Tc).
  double lo = lim.Tmin, hi = c.T;
  T = std::clamp(*T0, lo, hi * (1 - 1e-12));
  std::optional<SaturationGuess> last;  // the densities of the last state, to start the next
  Saturation best = out;                 // the last state within the tolerance
  for (int k = 0; k < 100; ++k) {
    auto gT = at.saturationGuess(T);
    if (!gT) return done(out);
    if (last) {
      gT->rhoL = last->rhoL;
      gT->rhoV = last->rhoV;
    }
    const Saturation s = detail::pureSaturationAtT(at, T, *gT);
    if (!s.ok()) return done(out);
    last = SaturationGuess{s.p, s.p, s.liquid.rho, s.vapour.rho};
    const double f = s.p - p;
    if (f > 0 && T <= lim.Tmin) {
      // Below the equation's own vapour pressure at Tmin.
      Saturation below;
      below.p = p;
      below.status = SaturationStatus::BelowRange;
      return done(below);
    }
    const double slope = (s.vapour.s - s.liquid.s) / (1 / s.vapour.rho - 1 / s.liquid.rho);
    double next = T - f / slope;
    // Near Tc a pressure within the tolerance still leaves T loose (and
    // with it the densities): stop when the step is at T's rounding too, or
    // when the bracket has closed on the rounding noise of psat.
    if (std::fabs(f) <= kSaturationTolerance * p) {
      best = s;
      best.p = p;
      if (std::fabs(next - T) <= 1e-14 * T) return done(best);
    }
    if (f < 0) lo = T;
    else if (f > 0) hi = T;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (hi - lo <= 1e-15 * hi) break;
    T = next;
  }
  return done(best);
}

// The pure fluid's vapour pressure at the top of the band below Tc where
// its saturation states are resolved, Tc (1 - kUnresolvedBand): above it
// the isobar meets no two-phase state that doubles can tell apart (or,
// where the equation's own critical pressure lies below the stated one,
// none at all: propane's lies 8e-6 below, R-1234yf's 8e-6).
template <Model M>
std::optional<double> resolvedTopPressure(Evaluator<M>& at) {
  const double T = at.model.critical().T * (1 - kUnresolvedBand);
  const auto g = at.saturationGuess(T);
  if (!g) return std::nullopt;
  const Saturation s = pureSaturationAtT(at, T, *g);
  if (!s.ok()) return std::nullopt;
  return s.p;
}
}  // namespace detail

template <Model M>
Saturation saturationAtP(Evaluator<M>& at, double p) {
  Saturation s = detail::solveSaturationAtP(at, p);
  if (s.status != SaturationStatus::NotConverged && s.status != SaturationStatus::NoGuess) return s;
  // Unsolved within a tenth of a percent of pc: one phase where p lies
  // above the resolved vapour pressure (within 1e-9 of pc, about where the
  // resolved band's top lies, without solving for it).
  const double pc = at.model.critical().p;
  if (at.model.isBlend() || !(p > (1 - 1e-3) * pc)) return s;
  const int start = at.count - s.iterations;
  if (p > (1 - 1e-9) * pc) s.status = SaturationStatus::Unresolved;
  else if (const auto top = detail::resolvedTopPressure(at); top && p > *top) s.status = SaturationStatus::Unresolved;
  s.iterations = at.count - start;
  return s;
}

template <Model M>
Saturation saturationAtP(const M& m, double p) {
  Evaluator<M> at{m};
  return saturationAtP(at, p);
}

}  // namespace helmholtz
