#pragma once
// The state of a fluid from any pair of its properties, on the model's
// equation (helmholtz/Model.h). Each flash chooses the phase first (from the
// saturation state at the entered T or p, where there is one) and then
// solves inside that phase only: Newton with the model's analytic partials
// from the saturated state on that side, inside bounds that keep it on the
// stable branch, with a bracketed search where Newton fails. Every result
// is verified before it is returned: the entered pair, recomputed from the
// state (a mixture's from its mass-weighted values), agrees to 1e-9
// relative, or the status is NotConverged.
//
// A mixture of a pure fluid lies at Tsat and psat; its v, u, h, s are
// mass-weighted between the saturated liquid and vapour. A mixture of a
// pseudo-pure blend lies between its bubble state (Tbubble, p) and its dew
// state (Tdew, p) at one pressure: x is the vapour's mass fraction, v, u, h
// and s are mass-weighted between the two, and the temperature is linear in
// x, T = Tbubble + x (Tdew - Tbubble), the convention of refrigerant tables
// for a glide. (T, x) of a blend is the bubble state at x = 0, the dew state
// at x = 1, and between them the state at the pressure whose rule gives T.
//
// Near Tc doubles fix the saturated densities only to about
// 1e-15 theta^-1.5 of their difference (theta = 1 - T/Tc): a mixture's
// quality there is known no better. Within about a millikelvin of Tc a
// blend's mixture at T is fixed only as closely as the last bit of its
// pressure, which moves s by 1e-8 J/(kg K): (T, s), (T, h), (T, u), (T, v)
// and (h, s) of such a mixture may come back NotConverged.
//
// Where the saturation state is Unresolved (within 1e-9 of Tc, or on an
// isobar above the vapour pressure there) the fluid is one phase, as at Tc,
// and a quality there is refused as above the critical point. A blend above
// the top of its dew line (no dew temperature has its pressure) is one
// phase too, by every pair: no mixture lies there.
//
// Units SI, mass basis. Nothing throws, prints or allocates; every loop is
// bounded; no NaN or infinity is returned in a state marked Ok.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "helmholtz/Density.h"
#include "helmholtz/Model.h"
#include "helmholtz/Saturation.h"
#include "helmholtz/Solve.h"

namespace helmholtz {

// Every pair a state is entered by.
enum class Pair {
  TP,    // K, Pa
  Tx,    // K, vapour mass fraction
  Px,    // Pa, vapour mass fraction
  Ph,    // Pa, J/kg
  Ps,    // Pa, J/(kg K)
  Tv,    // K, m3/kg
  Pv,    // Pa, m3/kg
  Th,    // K, J/kg
  Ts,    // K, J/(kg K)
  Tu,    // K, J/kg
  Pu,    // Pa, J/kg
  hs,    // J/kg, J/(kg K)
  Prho,  // Pa, kg/m3
  Trho,  // K, kg/m3
};
inline constexpr std::array<Pair, 14> kPairs{Pair::TP, Pair::Tx, Pair::Px,   Pair::Ph,  Pair::Ps,
                                             Pair::Tv, Pair::Pv, Pair::Th,   Pair::Ts,  Pair::Tu,
                                             Pair::Pu, Pair::hs, Pair::Prho, Pair::Trho};

enum class Quantity { T, p, rho, v, h, s, u, x };

constexpr std::pair<Quantity, Quantity> quantities(Pair pair) {
  switch (pair) {
    case Pair::TP: return {Quantity::T, Quantity::p};
    case Pair::Tx: return {Quantity::T, Quantity::x};
    case Pair::Px: return {Quantity::p, Quantity::x};
    case Pair::Ph: return {Quantity::p, Quantity::h};
    case Pair::Ps: return {Quantity::p, Quantity::s};
    case Pair::Tv: return {Quantity::T, Quantity::v};
    case Pair::Pv: return {Quantity::p, Quantity::v};
    case Pair::Th: return {Quantity::T, Quantity::h};
    case Pair::Ts: return {Quantity::T, Quantity::s};
    case Pair::Tu: return {Quantity::T, Quantity::u};
    case Pair::Pu: return {Quantity::p, Quantity::u};
    case Pair::hs: return {Quantity::h, Quantity::s};
    case Pair::Prho: return {Quantity::p, Quantity::rho};
    case Pair::Trho: return {Quantity::T, Quantity::rho};
  }
  return {Quantity::T, Quantity::p};
}

enum class FlashStatus {
  Ok,
  OutOfRange,            // a value entered, or the state it gives, lies outside the equation's range (see Bound)
  QualityAboveCritical,  // a quality at or above the critical temperature or pressure
  NotUnique,             // more than one state has the pair (another is in otherT, otherRho)
  NoState,               // no state in the range has the pair
  NotConverged,          // a solve did not reproduce the pair
};

// Which bound a value lies beyond.
enum class Bound {
  None,
  NotANumber,  // a value entered is not a finite number
  Tmin,        // below the lowest temperature (the triple point)
  Tmax,
  Pmin,        // not above zero, or below the triple point's pressure where two phases are asked for
  Pmax,
  RhoMin,      // not above zero
  RhoMax,
  Quality,     // x outside 0..1
};

enum class Phase {
  CompressedLiquid,
  SaturatedLiquid,   // a mixture at x = 0 (a blend's bubble state)
  SaturatedMixture,
  SaturatedVapour,   // a mixture at x = 1 (a blend's dew state)
  SuperheatedVapour,
  Supercritical,     // at or above both Tc and pc
};

struct Flash {
  FlashStatus status = FlashStatus::NotConverged;
  Bound bound = Bound::None;
  int iterations = 0;  // evaluations of the equation (at) the flash took
  Phase phase = Phase::SuperheatedVapour;
  double T = 0, p = 0, rho = 0;
  double x = -1;  // the quality of a mixture (0 and 1 included), else -1
  // The state: of a mixture, T, p, rho = 1/v and mass-weighted u, h, s, g;
  // its cv, cp, w and partial derivatives are not defined and are zero.
  Properties state;
  Properties liquid, vapour;  // a mixture's saturated states (a blend's bubble and dew states)
  double otherT = 0, otherRho = 0;  // NotUnique: a second state with the pair (a mixture by its mean density)
  bool ok() const { return status == FlashStatus::Ok; }
};

// Relative agreement of an entered value and the state's, below which a
// result is verified; h and u are measured against at least 1 kJ/kg and s
// against 1 J/(kg K), since their zero is the reference state's.
inline constexpr double kFlashTolerance = 1e-9;

// The value of a quantity in a result.
inline double valueOf(const Flash& f, Quantity q) {
  switch (q) {
    case Quantity::T: return f.state.T;
    case Quantity::p: return f.state.p;
    case Quantity::rho: return f.state.rho;
    case Quantity::v: return 1 / f.state.rho;
    case Quantity::h: return f.state.h;
    case Quantity::s: return f.state.s;
    case Quantity::u: return f.state.u;
    case Quantity::x: return f.x;
  }
  return 0;
}

namespace detail {

inline double value(const Properties& s, Quantity q) {
  switch (q) {
    case Quantity::T: return s.T;
    case Quantity::p: return s.p;
    case Quantity::rho: return s.rho;
    case Quantity::v: return 1 / s.rho;
    case Quantity::h: return s.h;
    case Quantity::s: return s.s;
    case Quantity::u: return s.u;
    case Quantity::x: return -1;
  }
  return 0;
}

// d q/d rho at constant T.
inline double alongIsotherm(const Properties& s, Quantity q) {
  switch (q) {
    case Quantity::h: return s.dhdrho;
    case Quantity::s: return -s.dpdT / (s.rho * s.rho);
    case Quantity::u: return s.dhdrho - (s.dpdrho - s.p / s.rho) / s.rho;
    case Quantity::p: return s.dpdrho;
    case Quantity::rho: return 1;
    default: return 0;
  }
}

// d q/d T at constant rho.
inline double alongIsochore(const Properties& s, Quantity q) {
  switch (q) {
    case Quantity::h: return s.dhdT;
    case Quantity::s: return s.cv / s.T;
    case Quantity::u: return s.cv;
    case Quantity::p: return s.dpdT;
    default: return 0;
  }
}

inline double scaleOf(Quantity q) {
  switch (q) {
    case Quantity::h:
    case Quantity::u: return 1e3;
    case Quantity::s: return 1;
    case Quantity::x: return 1;
    default: return 0;
  }
}

inline bool agrees(double entered, double got, Quantity q, double tol) {
  if (!std::isfinite(got)) return false;
  if (q == Quantity::x) return std::fabs(entered - got) <= tol;
  return close(entered, got, tol, scaleOf(q));
}

inline Flash refuse(FlashStatus s, Bound b = Bound::None) {
  Flash f;
  f.status = s;
  f.bound = b;
  return f;
}

template <Model M>
Phase singlePhase(const M& m, const Properties& s) {
  const CriticalPoint c = m.critical();
  if (s.T >= c.T) return s.p >= c.p ? Phase::Supercritical : Phase::SuperheatedVapour;
  if (s.p >= c.p) return Phase::CompressedLiquid;
  return s.rho > c.rho ? Phase::CompressedLiquid : Phase::SuperheatedVapour;
}

template <Model M>
Flash single(const M& m, const Properties& s) {
  Flash f;
  f.status = FlashStatus::Ok;
  f.state = s;
  f.T = s.T;
  f.p = s.p;
  f.rho = s.rho;
  f.phase = singlePhase(m, s);
  return f;
}

// A mixture of quality x between two saturated states at temperature T and
// pressure p.
inline Flash mixture(const Properties& L, const Properties& V, double x, double T, double p) {
  Flash f;
  f.status = FlashStatus::Ok;
  f.x = x;
  f.liquid = L;
  f.vapour = V;
  f.phase = x <= 0 ? Phase::SaturatedLiquid : x >= 1 ? Phase::SaturatedVapour : Phase::SaturatedMixture;
  Properties& s = f.state;
  s.T = T;
  s.p = p;
  const double v = (1 - x) / L.rho + x / V.rho;
  s.rho = 1 / v;
  s.u = (1 - x) * L.u + x * V.u;
  s.h = (1 - x) * L.h + x * V.h;
  s.s = (1 - x) * L.s + x * V.s;
  s.g = (1 - x) * L.g + x * V.g;
  s.finite = std::isfinite(s.rho) && std::isfinite(s.u) && std::isfinite(s.h) && std::isfinite(s.s) &&
             std::isfinite(s.g);
  f.T = T;
  f.p = p;
  f.rho = s.rho;
  return f;
}

// The mixture of quality x of a saturation state: a pure fluid's at its
// Tsat, a blend's at T linear in x between its bubble and dew temperatures.
template <Model M>
Flash mixtureOf(const M& m, const Saturation& sat, double x) {
  if (!m.isBlend()) return mixture(sat.liquid, sat.vapour, x, sat.T, sat.p);
  const double T = sat.liquid.T + x * (sat.vapour.T - sat.liquid.T);
  return mixture(sat.liquid, sat.vapour, x, T, sat.vapour.p);
}

// The quality of a mixture from its density between the saturated ones; a
// density within 1e-9 of a saturated density is that saturated state.
inline double qualityFromDensity(double rho, const Properties& L, const Properties& V) {
  if (close(rho, L.rho, 1e-9)) return 0;
  if (close(rho, V.rho, 1e-9)) return 1;
  const double vl = 1 / L.rho, vv = 1 / V.rho;
  return (1 / rho - vl) / (vv - vl);
}

// A value entered as a temperature, pressure, density or quality outside
// the range (or not a number).
// (A value within 1e-12 of a bound, as a state's own value at the bound
// may come back, is at the bound.)
inline constexpr double kBoundSlack = 1e-12;
template <Model M>
Bound boundOf(const M& m, Quantity q, double v) {
  if (!std::isfinite(v)) return Bound::NotANumber;
  const Limits lim = m.limits();
  const double up = 1 + kBoundSlack, down = 1 - kBoundSlack;
  switch (q) {
    case Quantity::T:
      if (v < lim.Tmin * down) return Bound::Tmin;
      if (v > lim.Tmax * up) return Bound::Tmax;
      return Bound::None;
    case Quantity::p:
      if (!(v > 0)) return Bound::Pmin;
      if (v > lim.pmax * up) return Bound::Pmax;
      return Bound::None;
    case Quantity::rho:
      if (!(v > 0)) return Bound::RhoMin;
      if (v > lim.rhomax * up) return Bound::RhoMax;
      return Bound::None;
    case Quantity::v:
      if (!(v > 0)) return Bound::RhoMin;
      if (1 / v > lim.rhomax * up) return Bound::RhoMax;
      return Bound::None;
    case Quantity::x:
      if (v < 0 || v > 1) return Bound::Quality;
      return Bound::None;
    default: return Bound::None;
  }
}

// The state found lies in the range, or the bound it lies beyond. A solved
// state's values are known to the verification's 1e-9 (a state at pmax
// entered by T and s comes back 3e-11 above it, a liquid at Tmin entered by
// p and h 1.5e-12 below it): within that of a bound a state is at it.
inline constexpr double kSolvedBoundSlack = 1e-9;
template <Model M>
Bound stateBound(const M& m, const Flash& f) {
  const Limits lim = m.limits();
  const double T = f.state.T, p = f.state.p, rho = f.state.rho;
  if (T < lim.Tmin * (1 - kSolvedBoundSlack)) return Bound::Tmin;
  if (T > lim.Tmax * (1 + kSolvedBoundSlack)) return Bound::Tmax;
  if (p > lim.pmax * (1 + kSolvedBoundSlack)) return Bound::Pmax;
  if (!(p > 0)) return Bound::Pmin;
  if (rho > lim.rhomax * (1 + kSolvedBoundSlack)) return Bound::RhoMax;
  return Bound::None;
}

// Verification and the count of evaluations: a result that is Ok
// reproduces the entered pair and lies in range.
template <Model M>
Flash finish(Evaluator<M>& at, Flash f, int start, Quantity q1, double v1, Quantity q2, double v2) {
  f.iterations = at.count - start;
  if (f.status != FlashStatus::Ok) return f;
  if (!f.state.finite) {
    f.status = FlashStatus::NotConverged;
    return f;
  }
  if (const Bound b = stateBound(at.model, f); b != Bound::None) {
    f.status = FlashStatus::OutOfRange;
    f.bound = b;
    return f;
  }
  // A pressure agrees within 1e-9 or within its own rounding noise (a
  // dense liquid's at a low pressure).
  auto verified = [&](Quantity q, double v) {
    if (q == Quantity::p && std::fabs(v - f.state.p) <= pressureNoise(f.state)) return true;
    return agrees(v, valueOf(f, q), q, kFlashTolerance);
  };
  if (!verified(q1, v1) || !verified(q2, v2)) f.status = FlashStatus::NotConverged;
  return f;
}

// A saturation state's failure as a flash's; below is the bound a state
// below the range lies beyond.
inline Flash fromSaturationStatus(SaturationStatus s, Bound below) {
  switch (s) {
    case SaturationStatus::Ok: return refuse(FlashStatus::Ok);
    case SaturationStatus::BelowRange: return refuse(FlashStatus::OutOfRange, below);
    case SaturationStatus::AboveCritical: return refuse(FlashStatus::QualityAboveCritical);
    case SaturationStatus::NotANumber: return refuse(FlashStatus::OutOfRange, Bound::NotANumber);
    case SaturationStatus::Unresolved: return refuse(FlashStatus::QualityAboveCritical);
    case SaturationStatus::NoGuess:
    case SaturationStatus::NotConverged: return refuse(FlashStatus::NotConverged);
  }
  return refuse(FlashStatus::NotConverged);
}

// Within a hair below pc the two phases may be too close to resolve in
// doubles (the saturation solve says so): the isobar is then solved as one
// branch, as above pc.
// So too a blend's isobar above the top of its dew line (up to the
// equation's pressure at the stated critical point, which may pass pc and
// the top of the bubble line too), where no dew state exists and so no
// mixture.
template <Model M>
bool unresolvedBelowCritical(const M& m, const Saturation& s, double P, double pc) {
  if (s.status == SaturationStatus::Unresolved) return true;
  if (s.status != SaturationStatus::NotConverged && s.status != SaturationStatus::NoGuess) return false;
  if (P > (1 - 1e-9) * pc) return true;
  return m.isBlend() && P > 0.5 * pc && !guessTemperature(m, P, true);
}

// The lowest temperature of a vapour at a pressure below the range's
// two-phase states: Tmin, or a blend's dew temperature where it lies above.
template <Model M>
double vapourFloor(const M& m, double P) {
  const double Tmin = m.limits().Tmin;
  if (!m.isBlend()) return Tmin;
  return std::max(Tmin, guessTemperature(m, P, true).value_or(Tmin));
}

// A pure fluid's saturation at P as its guess gives it, for telling a
// state far from saturation without solving for it: the guess's
// temperature and the states at the guess's densities there (two
// evaluations).
struct GuessAtP {
  bool found = false;
  double T = 0;
  Properties liquid, vapour;
};
template <Model M>
GuessAtP guessAtP(Evaluator<M>& at, double P) {
  GuessAtP out;
  const auto T = guessTemperature(at, P, false);
  const auto g = T ? at.saturationGuess(*T) : std::nullopt;
  if (!g) return out;
  out.T = *T;
  out.liquid = at(*T, g->rhoL);
  out.vapour = at(*T, g->rhoV);
  out.found = out.liquid.finite && out.vapour.finite;
  return out;
}
// How far beyond the guess's saturated values (a share of the liquid's to
// the vapour's) a value is taken as plainly liquid or vapour.
inline constexpr double kGuessValueMargin = 0.05;
// The pressure, as a share of pc, below which the guess alone may tell the
// phase of an isobar's state.
inline constexpr double kGuessPressureTop = 0.9;
// How far beyond the guess's saturated densities a density is.
inline constexpr double kGuessLiquidDensityMargin = 0.02, kGuessVapourDensityMargin = 0.1;

// --- A blend's mixtures ------------------------------------------------------

// The pressure at which a blend's mixture of quality x has temperature T,
// T = Tbubble(p) + x (Tdew(p) - Tbubble(p)), between the dew and bubble
// pressures at T, by the Illinois method in ln p (no evaluation of the
// equation: only of its guess's pressure equations).
struct BlendPressure {
  bool found = false;
  bool belowRange = false;  // the bubble temperature would lie below Tmin
  // Near Tc, the rule would need a pressure above the top of the dew line,
  // where no dew state exists: no mixture of that x has T.
  bool aboveDewTop = false;
  double p = 0;
};
template <Model M>
BlendPressure blendPressureAt(const M& m, double T, double x) {
  BlendPressure out;
  const auto g = m.saturationGuess(T);
  const auto gmin = m.saturationGuess(m.limits().Tmin);
  if (!g || !gmin) return out;
  auto f = [&](double lnp) -> std::optional<double> {
    const double p = std::exp(lnp);
    const auto Tb = guessTemperature(m, p, false), Td = guessTemperature(m, p, true);
    if (!Tb || !Td) return std::nullopt;
    return *Tb + x * (*Td - *Tb) - T;  // rises with p
  };
  // From the dew pressure at T (or the bubble pressure at Tmin, if higher)
  // to the bubble pressure at T.
  const bool clipped = gmin->pBubble > g->pDew;
  double a = std::log(clipped ? gmin->pBubble : g->pDew), b = std::log(g->pBubble);
  auto fa0 = f(a), fb0 = f(b);
  const bool topClipped = fa0 && !fb0;
  if (topClipped) {
    // Near Tc the bubble pressure at T may lie above the top of the dew
    // line (air's dew pressure ends below its bubble pressure there): the
    // bracket ends at that top, found by bisection on where Tdew exists.
    double lo = a, hi = b;
    for (int k = 0; k < 100 && hi - lo > 1e-15 * std::fabs(hi); ++k) {
      const double m = 0.5 * (lo + hi);
      (f(m) ? lo : hi) = m;
    }
    b = lo;
    fb0 = f(b);
  }
  if (!fa0 || !fb0) return out;
  double fa = *fa0, fb = *fb0;
  if (fa > 0 && clipped) {
    out.belowRange = true;
    return out;
  }
  auto at = [&](double lnp) {
    out.found = true;
    out.p = std::exp(lnp);
    return out;
  };
  if (fa >= 0) return at(a);
  if (fb < 0 && topClipped) {
    out.aboveDewTop = true;
    return out;
  }
  if (fb <= 0) return at(b);
  int side = 0;
  for (int k = 0; k < 100; ++k) {
    double c = (a * fb - b * fa) / (fb - fa);
    if (!(c > a && c < b)) c = 0.5 * (a + b);
    const auto fc0 = f(c);
    if (!fc0) return out;
    const double fc = *fc0;
    if (std::fabs(fc) <= 4e-16 * T || b - a <= 1e-16 * std::fabs(b)) return at(c);
    if (fc < 0) {
      a = c;
      fa = fc;
      if (side == -1) fb *= 0.5;
      side = -1;
    } else {
      b = c;
      fb = fc;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
  }
  return out;
}

// A blend's mixture of quality x at temperature T.
template <Model M>
Flash blendMixtureAtT(Evaluator<M>& at, double T, double x) {
  const auto g = at.saturationGuess(T);
  if (!g) return refuse(FlashStatus::NotConverged);
  if (x <= 0 || x >= 1) {
    const Saturation s = saturationAtT(at, T);
    if (!s.ok()) return fromSaturationStatus(s.status, Bound::Tmin);
    // (The bubble pressure is the rule's, not the liquid's p, which carries
    // the rounding noise of a dense fluid's.)
    return x <= 0 ? mixture(s.liquid, s.vapour, 0, T, s.p) : mixture(s.liquid, s.vapour, 1, T, s.vapour.p);
  }
  const BlendPressure p = blendPressureAt(at.model, T, x);
  if (p.belowRange) return refuse(FlashStatus::OutOfRange, Bound::Tmin);
  if (p.aboveDewTop) return refuse(FlashStatus::NoState);
  if (!p.found) return refuse(FlashStatus::NotConverged);
  const Saturation s = saturationAtP(at, p.p);
  // Below the range: the mixture's bubble temperature lies below Tmin.
  if (!s.ok()) return fromSaturationStatus(s.status, Bound::Tmin);
  Flash f = mixture(s.liquid, s.vapour, x, T, p.p);
  // The rule's temperature at that pressure, which the pressure was solved for.
  f.state.T = f.T = s.liquid.T + x * (s.vapour.T - s.liquid.T);
  return f;
}

// A blend's mixture at T whose quantity q (v, u, h or s) is y, by the
// Illinois method on x in (0, 1); q runs from the bubble state's value at
// x = 0 to the dew state's at x = 1.
template <Model M>
Flash blendMixtureAtTWith(Evaluator<M>& at, double T, Quantity q, double y, const Saturation& sat) {
  double a = 0, b = 1;
  double fa = detail::value(sat.liquid, q) - y, fb = detail::value(sat.vapour, q) - y;
  if (fa == 0) return blendMixtureAtT(at, T, 0);
  if (fb == 0) return blendMixtureAtT(at, T, 1);
  if ((fa < 0) == (fb < 0)) return refuse(FlashStatus::NoState);
  const bool liquidBelow = fa < 0;
  // Near Tc the mixtures of the least x lie above the dew line's top and
  // have no state: a is then the last x found without one, and the search
  // bisects until both ends have a value again.
  bool aKnown = true, cutOff = false;
  const double yscale = std::max(std::fabs(y), scaleOf(q));
  int side = 0;
  for (int k = 0; k < 100; ++k) {
    double c = aKnown ? (a * fb - b * fa) / (fb - fa) : 0.5 * (a + b);
    if (!(c > a && c < b)) c = 0.5 * (a + b);
    const Flash f = blendMixtureAtT(at, T, c);
    if (f.status == FlashStatus::NoState) {
      a = c;
      aKnown = false;
      cutOff = true;
      side = 0;
      if (b - a <= 1e-15) return f;
      continue;
    }
    if (!f.ok()) return f;
    const double fc = valueOf(f, q) - y;
    if (std::fabs(fc) <= 1e-13 * yscale) return f;
    if (b - a <= 1e-15) {
      // Closed on the least x with a mixture, short of y: y lies among the
      // mixtures that have none.
      if (cutOff && std::fabs(fc) > kFlashTolerance * yscale) return refuse(FlashStatus::NoState);
      return f;
    }
    if ((fc < 0) == liquidBelow) {
      a = c;
      fa = fc;
      aKnown = true;
      if (side == -1) fb *= 0.5;
      side = -1;
    } else {
      b = c;
      fb = fc;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
  }
  return refuse(FlashStatus::NotConverged);
}

// --- Single-phase solves -------------------------------------------------------

// Trials a single-phase solve may take: finite, mechanically stable, and on
// the branch's side of the critical density below Tc.
template <Model M>
bool onBranch(const M& m, const Properties& s, Branch b) {
  if (!s.finite || !(s.dpdrho > 0)) return false;
  const CriticalPoint c = m.critical();
  if (b == Branch::Liquid) return s.rho > c.rho || s.T >= c.T;
  if (b == Branch::Vapour) return s.rho < c.rho || s.T >= c.T;
  return true;
}

// The state at which the quantities qa and qb are ya and yb, by Newton on
// (T, rho) with the Jacobian [[dqa/dT, dqa/drho], [dqb/dT, dqb/drho]] of the
// model's analytic partials, from the state s; every trial stays finite,
// mechanically stable and on the branch, and a step is at most a quarter of
// T and half of rho (its direction kept), halved while its trial is not.
template <Model M>
std::optional<Properties> pairNewton(Evaluator<M>& at, Quantity qa, double ya, Quantity qb, double yb,
                                     Properties s, Branch b) {
  const Limits lim = at.model.limits();
  const double sa0 = std::max(std::fabs(ya), scaleOf(qa)), sb0 = std::max(std::fabs(yb), scaleOf(qb));
  if (!onBranch(at.model, s, b)) return std::nullopt;
  // Where the steps stop shrinking (three running not halved) they are the
  // rounding noise of the values: a residual within 1e-11 is then the root.
  double lastStep = std::numeric_limits<double>::infinity();
  int stalled = 0;
  for (int k = 0; k < 60; ++k) {
    const double F1 = value(s, qa) - ya, F2 = value(s, qb) - yb;
    // A pressure is matched to its rounding noise at least.
    const double sa = qa == Quantity::p ? std::max(sa0, 1e13 * pressureNoise(s)) : sa0;
    const double sb = qb == Quantity::p ? std::max(sb0, 1e13 * pressureNoise(s)) : sb0;
    if (std::fabs(F1) <= 1e-13 * sa && std::fabs(F2) <= 1e-13 * sb) return s;
    const double a = alongIsochore(s, qa), bb = alongIsotherm(s, qa);
    const double c = alongIsochore(s, qb), d = alongIsotherm(s, qb);
    const double det = a * d - bb * c;
    double dT = (-F1 * d + bb * F2) / det;
    double dr = (-F2 * a + c * F1) / det;
    if (!std::isfinite(dT) || !std::isfinite(dr)) return std::nullopt;
    const double step = std::max(std::fabs(dT) / s.T, std::fabs(dr) / s.rho);
    stalled = step > 0.5 * lastStep ? stalled + 1 : 0;
    lastStep = step;
    if (step <= 1e-15 || stalled >= 3) {
      // (A pressure no farther off than the state's verification takes,
      // 1e-9 or its rounding noise: a hundred times the noise may be more.)
      auto within = [&](double scale, double scale0) {
        return std::min(1e-11 * scale, std::max(kFlashTolerance * scale0, pressureNoise(s)));
      };
      const double ta = qa == Quantity::p ? within(sa, sa0) : 1e-11 * sa;
      const double tb = qb == Quantity::p ? within(sb, sb0) : 1e-11 * sb;
      if (std::fabs(F1) <= ta && std::fabs(F2) <= tb) return s;
      if (step <= 1e-15) return std::nullopt;
    }
    const double cap = std::min({1.0, 0.25 * s.T / std::fabs(dT), 0.5 * s.rho / std::fabs(dr)});
    dT *= cap;
    dr *= cap;
    bool moved = false;
    for (int h = 0; h < 30; ++h) {
      const double T2 = s.T + dT, r2 = s.rho + dr;
      if (T2 > 0.5 * lim.Tmin && T2 < 1.5 * lim.Tmax && r2 > 0 && r2 < 1.5 * lim.rhomax) {
        const Properties s2 = at(T2, r2);
        if (onBranch(at.model, s2, b)) {
          s = s2;
          moved = true;
          break;
        }
      }
      dT *= 0.5;
      dr *= 0.5;
    }
    if (!moved) return std::nullopt;
  }
  return std::nullopt;
}

// The state at pressure P whose quantity q is y, on one branch, by Newton
// from the state start; the temperature found must lie in [Tlo, Thi] (the
// saturation temperature bounds a liquid from above and a vapour from below).
template <Model M>
Flash isobarNewton(Evaluator<M>& at, double P, Quantity q, double y, Properties start, Branch b, double Tlo,
                   double Thi) {
  const Limits lim = at.model.limits();
  const auto s = pairNewton(at, Quantity::p, P, q, y, start, b);
  if (!s) return refuse(FlashStatus::NotConverged);
  // Outside the range (a dense liquid's T at Tmin is fixed only to about
  // 1e-12 by its h: within kSolvedBoundSlack it is at Tmin), or on the other
  // side of saturation.
  if (s->T > lim.Tmax * (1 + kSolvedBoundSlack)) return refuse(FlashStatus::OutOfRange, Bound::Tmax);
  if (s->T < lim.Tmin * (1 - kSolvedBoundSlack)) return refuse(FlashStatus::OutOfRange, Bound::Tmin);
  const bool inside = s->T >= Tlo * (1 - 1e-12) && s->T <= Thi * (1 + 1e-12);
  const bool pastAnEnd = (Tlo <= lim.Tmin && s->T < Tlo) || (Thi >= lim.Tmax && s->T > Thi);
  if (!inside && !pastAnEnd) return refuse(FlashStatus::NotConverged);
  return single(at.model, *s);
}

// The same state by the Illinois method on T in [Tlo, Thi], the density at
// each T found on the branch: slower, and sure wherever q rises with T at
// constant p (h and s always do).
template <Model M>
Flash isobarBracket(Evaluator<M>& at, double P, Quantity q, double y, Branch b, double Tlo, double Thi) {
  const Limits lim = at.model.limits();
  auto stateAt = [&](double T) { return densityOnBranch(at, T, P, b, 0.0); };
  DensityRoot ra = stateAt(Tlo), rb = stateAt(Thi);
  if (ra.status != DensityRoot::Status::Ok || rb.status != DensityRoot::Status::Ok)
    return refuse(FlashStatus::NotConverged);
  double fa = value(ra.state, q) - y, fb = value(rb.state, q) - y;
  // A value at an end, to the rounding of the end's own value, is the end.
  const double yscale = std::max(std::fabs(y), scaleOf(q));
  if (std::fabs(fa) <= 1e-12 * yscale) return single(at.model, ra.state);
  if (std::fabs(fb) <= 1e-12 * yscale) return single(at.model, rb.state);
  if (fa > 0) return refuse(Tlo <= lim.Tmin ? FlashStatus::OutOfRange : FlashStatus::NoState,
                            Tlo <= lim.Tmin ? Bound::Tmin : Bound::None);
  if (fb < 0) return refuse(Thi >= lim.Tmax ? FlashStatus::OutOfRange : FlashStatus::NoState,
                            Thi >= lim.Tmax ? Bound::Tmax : Bound::None);
  double a = Tlo, bT = Thi;
  int side = 0;
  for (int k = 0; k < 200; ++k) {
    double c = (a * fb - bT * fa) / (fb - fa);
    if (!(c > a && c < bT)) c = 0.5 * (a + bT);
    const DensityRoot r = stateAt(c);
    if (r.status != DensityRoot::Status::Ok) return refuse(FlashStatus::NotConverged);
    const double fc = value(r.state, q) - y;
    if (std::fabs(fc) <= 1e-13 * yscale || bT - a <= 1e-15 * bT) return single(at.model, r.state);
    if (fc < 0) {
      a = c;
      fa = fc;
      if (side == -1) fb *= 0.5;
      side = -1;
    } else {
      bT = c;
      fb = fc;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
  }
  return refuse(FlashStatus::NotConverged);
}

template <Model M>
Flash isobarSolve(Evaluator<M>& at, double P, Quantity q, double y, const Properties& start, Branch b,
                  double Tlo, double Thi) {
  Flash f = isobarNewton(at, P, q, y, start, b, Tlo, Thi);
  if (f.status != FlashStatus::NotConverged) return f;
  const Limits lim = at.model.limits();
  return isobarBracket(at, P, q, y, b, std::max(Tlo, lim.Tmin), std::min(Thi, lim.Tmax));
}

// The temperature at which the isochore rho reaches pressure P, by Newton on
// T inside [Tlo, Thi] (p rises with T along an isochore where dp/dT > 0).
template <Model M>
Flash isochoreSolve(Evaluator<M>& at, double rho, double P, double Tlo, double Thi, double T0) {
  double lo = Tlo, hi = Thi;
  bool loSeen = false, hiSeen = false;
  double T = std::clamp(T0, lo, hi);
  // Closed on the rounding noise of p: the stable trial with the smallest
  // residual, if that lies within 1e-11 of P or the noise.
  Properties best;
  double bestF = std::numeric_limits<double>::infinity();
  auto settle = [&]() {
    if (bestF <= std::max(1e-11 * P, 10 * pressureNoise(best)) && best.finite && best.dpdrho > 0)
      return single(at.model, best);
    return refuse(FlashStatus::NotConverged);
  };
  for (int k = 0; k < 200; ++k) {
    const Properties s = at(T, rho);
    // (A trial inside the two-phase loop may leave w undefined: p and dp/dT
    // are what the step needs.)
    if (!std::isfinite(s.p) || !std::isfinite(s.dpdT)) return refuse(FlashStatus::NotConverged);
    const double f = s.p - P;
    if (std::fabs(f) < bestF) {
      bestF = std::fabs(f);
      best = s;
    }
    if (std::fabs(f) <= std::max(1e-13 * P, pressureNoise(s))) {
      if (!s.finite || !(s.dpdrho > 0)) return refuse(FlashStatus::NoState);
      return single(at.model, s);
    }
    if (f < 0) {
      lo = T;
      loSeen = true;
      if (T >= Thi) return refuse(FlashStatus::OutOfRange, Bound::Tmax);
    } else {
      hi = T;
      hiSeen = true;
      if (T <= Tlo) return refuse(FlashStatus::OutOfRange, Bound::Tmin);
    }
    double next = s.dpdT > 0 ? T - f / s.dpdT : 0.5 * (lo + hi);
    if (std::fabs(next - T) <= 1e-15 * T) return settle();
    if (!(next > lo && next < hi)) {
      if (next >= hi && !hiSeen && T < hi) next = hi;
      else if (next <= lo && !loSeen && T > lo) next = lo;
      else next = 0.5 * (lo + hi);
    }
    if (hi - lo <= 1e-15 * hi) return settle();
    T = next;
  }
  return settle();
}

// --- Along an isotherm -----------------------------------------------------------

// The density on [lo, hi] of the isotherm at which q is y, where q is
// monotonic on it, by Newton with dq/drho, bisecting (in ln rho) when a step
// leaves the bracket.
template <Model M>
std::optional<Properties> isothermRoot(Evaluator<M>& at, double T, Quantity q, double y, Properties a,
                                       Properties b) {
  const double yscale = std::max(std::fabs(y), scaleOf(q));
  double lo = a.rho, hi = b.rho;
  const bool rising = value(b, q) > value(a, q);
  // An end itself; else start between the ends, interpolated in ln rho.
  const double ya = value(a, q), yb = value(b, q);
  if (std::fabs(ya - y) <= 1e-15 * yscale) return a;
  if (std::fabs(yb - y) <= 1e-15 * yscale) return b;
  double t = (y - ya) / (yb - ya);
  if (!(t > 0 && t < 1)) t = 0.5;
  double x = std::exp(std::log(lo) + t * (std::log(hi) - std::log(lo)));
  // Where the bracket closes on the rounding noise of q (a dense liquid's h
  // moves by its last bits from one density to the next), the trial with
  // the smallest residual is the root if that lies within 1e-11.
  std::optional<Properties> best;
  double bestF = std::numeric_limits<double>::infinity();
  // (Or within what a relative 1e-13 in density moves q by, as for a
  // pressure: water's s near zero in the liquid at 0.5 C carries 2e-11
  // J/(kg K) of rounding noise from its terms of some kJ/(kg K).)
  auto settle = [&]() -> std::optional<Properties> {
    if (best && bestF <= std::max(1e-11 * yscale, 1e-13 * best->rho * std::fabs(alongIsotherm(*best, q)))) return best;
    return std::nullopt;
  };
  for (int k = 0; k < 200; ++k) {
    const Properties s = at(T, x);
    if (!s.finite) return std::nullopt;
    const double f = value(s, q) - y;
    if (std::fabs(f) < bestF) {
      bestF = std::fabs(f);
      best = s;
    }
    if (std::fabs(f) <= 1e-13 * yscale) return s;
    if ((f < 0) == rising) lo = x;  // the root lies at a higher density
    else hi = x;
    double next = x - f / alongIsotherm(s, q);
    if (std::fabs(next - x) <= 1e-15 * x) return settle();
    if (!(next > std::min(lo, hi) && next < std::max(lo, hi))) next = std::sqrt(lo * hi);
    if (std::fabs(hi - lo) <= 1e-15 * std::max(lo, hi)) return settle();
    x = next;
  }
  return settle();
}

// Where dq/drho changes sign between a and b: the extremum of q along the
// isotherm, by the Illinois method on dq/drho.
template <Model M>
std::optional<Properties> isothermExtremum(Evaluator<M>& at, double T, Quantity q, Properties a, Properties b) {
  double ra = a.rho, rb = b.rho, fa = alongIsotherm(a, q), fb = alongIsotherm(b, q);
  int side = 0;
  for (int k = 0; k < 100; ++k) {
    double c = (ra * fb - rb * fa) / (fb - fa);
    if (!(c > std::min(ra, rb) && c < std::max(ra, rb))) c = 0.5 * (ra + rb);
    const Properties s = at(T, c);
    if (!s.finite) return std::nullopt;
    const double fc = alongIsotherm(s, q);
    if (fc == 0 || std::fabs(rb - ra) <= 1e-12 * c) return s;
    if ((fc < 0) == (fa < 0)) {
      ra = c;
      fa = fc;
      if (side == -1) fb *= 0.5;
      side = -1;
    } else {
      rb = c;
      fb = fc;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
  }
  return std::nullopt;
}

// Up to two roots on one branch [a, b] of the isotherm (q monotonic, or with
// one extremum between a and b); false if a solve failed.
template <Model M>
bool branchRoots(Evaluator<M>& at, double T, Quantity q, double y, const Properties& a, const Properties& b,
                 std::array<Properties, 4>& roots, int& n) {
  auto piece = [&](const Properties& l, const Properties& r) {
    const double yl = value(l, q), yr = value(r, q);
    if (!((y >= std::min(yl, yr)) && (y <= std::max(yl, yr)))) return true;
    const auto s = isothermRoot(at, T, q, y, l, r);
    if (!s) return false;
    for (int i = 0; i < n; ++i)
      if (close(roots[i].rho, s->rho, 1e-9)) return true;
    if (n < 4) roots[n++] = *s;
    return true;
  };
  const double da = alongIsotherm(a, q), db = alongIsotherm(b, q);
  if ((da < 0) == (db < 0) || da == 0 || db == 0) return piece(a, b);
  const auto e = isothermExtremum(at, T, q, a, b);
  if (!e) return false;
  return piece(a, *e) && piece(*e, b);
}

// A blend's pressure above the top of its dew line (no dew temperature has
// it), where its isobar is one phase.
template <Model M>
bool aboveDewTop(Evaluator<M>& at, double p) {
  return p > 0.5 * at.model.critical().p && !guessTemperature(at, p, true);
}

// A blend's isotherm near Tc between its dew vapour and bubble liquid, where
// it has no loop: its states there above the dew line's top are one phase
// (no mixture lies there) and are roots too. False if a solve failed.
template <Model M>
bool blendMiddleRoots(Evaluator<M>& at, double T, Quantity q, double y, const Saturation& sat,
                      std::array<Properties, 4>& roots, int& n) {
  if (!aboveDewTop(at, sat.liquid.p)) return true;
  for (int k = 1; k < 8; ++k) {
    const Properties s = at(T, sat.vapour.rho + (sat.liquid.rho - sat.vapour.rho) * k / 8.0);
    if (!s.finite || !(s.dpdrho > 0)) return true;
  }
  std::array<Properties, 4> middle;
  int m = 0;
  if (!branchRoots(at, T, q, y, sat.vapour, sat.liquid, middle, m)) return false;
  for (int i = 0; i < m; ++i) {
    // (Not the bubble liquid or dew vapour themselves: those are mixtures.)
    const Properties& r = middle[i];
    if (close(r.rho, sat.liquid.rho, 1e-9) || close(r.rho, sat.vapour.rho, 1e-9)) continue;
    if (n < 4 && r.dpdrho > 0 && aboveDewTop(at, r.p)) roots[n++] = r;
  }
  return true;
}

template <Model M>
Flash isothermFlash(Evaluator<M>& at, double T, Quantity q, double y) {
  const CriticalPoint c = at.model.critical();
  const Limits lim = at.model.limits();
  // The top of the isotherm: rhomax (a root found above pmax is out of
  // range), or its density at pmax where the equation does not reach rhomax.
  Properties hi = at(T, lim.rhomax);
  if (!hi.finite || !(hi.dpdrho > 0)) {
    const Branch top = T < c.T ? Branch::Liquid : Branch::Single;
    const DensityRoot r = densityOnBranch(at, T, lim.pmax * (1 + 0.5 * kBoundSlack), top, 0.9 * lim.rhomax);
    if (r.status != DensityRoot::Status::Ok) return refuse(FlashStatus::NotConverged);
    hi = r.state;
  }
  // The bottom: a density at which the fluid is an ideal gas to rounding,
  // and below the saturated vapour's (propane's at Tmin is 5e-11 rhoc).
  double bottom = 1e-10 * c.rho;
  if (T < c.T) {
    if (const auto g = at.saturationGuess(T)) bottom = std::min(bottom, 1e-6 * g->rhoV);
  }
  const Properties lo = at(T, bottom);
  if (!lo.finite || !hi.finite) return refuse(FlashStatus::NotConverged);

  std::array<Properties, 4> roots;
  int n = 0;
  Flash mix = refuse(FlashStatus::NoState);
  // Within a hair of Tc, where the two phases are not told apart, the
  // isotherm is one branch, as at Tc.
  const Saturation sat = T < c.T ? saturationAtT(at, T) : Saturation{};
  if (T < c.T && sat.status != SaturationStatus::Unresolved) {
    if (!sat.ok()) return fromSaturationStatus(sat.status, Bound::Tmin);
    if (!branchRoots(at, T, q, y, lo, sat.vapour, roots, n)) return refuse(FlashStatus::NotConverged);
    // The liquid branch in four pieces: its u and s may turn twice (water's
    // at 273.16 K: u rises with p while the liquid expands on cooling, then
    // falls, then rises again under a GPa), one turn in each piece at most.
    Properties from = sat.liquid;
    for (int k = 1; k <= 4; ++k) {
      const Properties to = k == 4 ? hi : at(T, sat.liquid.rho + (hi.rho - sat.liquid.rho) * k / 4.0);
      if (!to.finite || !branchRoots(at, T, q, y, from, to, roots, n)) return refuse(FlashStatus::NotConverged);
      from = to;
    }
    if (at.model.isBlend() && !blendMiddleRoots(at, T, q, y, sat, roots, n)) return refuse(FlashStatus::NotConverged);
    const double yl = value(sat.liquid, q), yv = value(sat.vapour, q);
    if (y > std::min(yl, yv) && y < std::max(yl, yv)) {
      mix = at.model.isBlend() ? blendMixtureAtTWith(at, T, q, y, sat)
                               : mixtureOf(at.model, sat, (y - yl) / (yv - yl));
      // A blend's mixture whose bubble temperature lies below the range is
      // no state in range.
      if (mix.status == FlashStatus::OutOfRange) mix = refuse(FlashStatus::NoState);
      if (!mix.ok() && mix.status != FlashStatus::NoState) return mix;
    }
  } else if (!branchRoots(at, T, q, y, lo, hi, roots, n)) {
    return refuse(FlashStatus::NotConverged);
  }
  // Roots above pmax lie outside the range; a root inside a loop the
  // isotherm keeps just below Tc is no state.
  n = static_cast<int>(std::remove_if(roots.begin(), roots.begin() + n,
                                      [&](const Properties& r) { return !(r.dpdrho > 0); }) -
                       roots.begin());
  const int found = n;
  n = static_cast<int>(std::remove_if(roots.begin(), roots.begin() + n,
                                      [&](const Properties& r) { return r.p > lim.pmax * (1 + kSolvedBoundSlack); }) -
                       roots.begin());
  const int count = n + (mix.ok() ? 1 : 0);
  if (count == 0) return found > 0 ? refuse(FlashStatus::OutOfRange, Bound::Pmax) : refuse(FlashStatus::NoState);
  Flash f = n > 0 ? single(at.model, roots[0]) : mix;
  if (count > 1) {
    f.status = FlashStatus::NotUnique;
    const Flash& other = n > 1 ? single(at.model, roots[1]) : mix;
    f.otherT = other.T;
    f.otherRho = other.rho;
  }
  return f;
}

}  // namespace detail

// --- The flashes ------------------------------------------------------------------

template <Model M>
Flash flashTP(Evaluator<M>& at, double T, double P) {
  using namespace detail;
  const int start = at.count;
  auto done = [&](Flash f) { return finish(at, f, start, Quantity::T, T, Quantity::p, P); };
  if (const Bound b = boundOf(at.model, Quantity::T, T); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  if (const Bound b = boundOf(at.model, Quantity::p, P); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  const Density d = densityAt(at, T, P);
  switch (d.status) {
    case DensityStatus::Ok: return done(single(at.model, d.state));
    case DensityStatus::AboveRhoMax: return done(refuse(FlashStatus::OutOfRange, Bound::RhoMax));
    case DensityStatus::NotConverged: return done(refuse(FlashStatus::NotConverged));
    case DensityStatus::OnSaturation: {
      Flash f = single(at.model, d.saturation.liquid);
      f.status = FlashStatus::NotUnique;
      f.otherT = T;
      f.otherRho = d.saturation.vapour.rho;
      return done(f);
    }
    case DensityStatus::TwoPhase: {
      // A blend between its dew and bubble pressures: x from the rule's T.
      const Saturation s = saturationAtP(at, P);
      if (!s.ok() && aboveDewTop(at, P)) {
        // Between the dew and bubble pressures at T but above the top of the
        // dew line (air's bubble pressure passes it, and pc, within a
        // millikelvin of Tc): no mixture has P, and the state is one phase,
        // as on the isobar: the equation's own at (T, P), its root of lower
        // Gibbs energy.
        const auto g = at.saturationGuess(T);
        if (!g) return done(refuse(FlashStatus::NotConverged));
        const DensityRoot L = blendState(at, T, P, Branch::Liquid, g->rhoL);
        const DensityRoot V = blendState(at, T, P, Branch::Vapour, g->rhoV);
        const bool lOk = L.status == DensityRoot::Status::Ok, vOk = V.status == DensityRoot::Status::Ok;
        if (!lOk && !vOk) return done(refuse(FlashStatus::NotConverged));
        return done(single(at.model, lOk && (!vOk || L.state.g <= V.state.g) ? L.state : V.state));
      }
      if (!s.ok()) {
        // At the dew pressure at T itself, to its rounding, where the bubble
        // state at P would lie below the equation's lowest temperature (a
        // blend's saturated vapour at Tmin): that saturated vapour, as the
        // state at T gives it, not a mixture out of range.
        if (s.status == SaturationStatus::BelowRange) {
          const Saturation dew = saturationAtT(at, T);
          if (dew.ok() && std::fabs(P - dew.vapour.p) <= 1e-9 * P) return done(mixtureOf(at.model, dew, 1.0));
        }
        return done(fromSaturationStatus(s.status, Bound::Pmin));
      }
      const double Tb = s.liquid.T, Td = s.vapour.T;
      const double x = std::clamp((T - Tb) / (Td - Tb), 0.0, 1.0);
      return done(mixtureOf(at.model, s, x));
    }
  }
  return done(refuse(FlashStatus::NotConverged));
}

template <Model M>
Flash flashTx(Evaluator<M>& at, double T, double x) {
  using namespace detail;
  const int start = at.count;
  auto done = [&](Flash f) { return finish(at, f, start, Quantity::T, T, Quantity::x, x); };
  if (const Bound b = boundOf(at.model, Quantity::T, T); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  if (const Bound b = boundOf(at.model, Quantity::x, x); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  if (T >= at.model.critical().T) return done(refuse(FlashStatus::QualityAboveCritical));
  if (at.model.isBlend()) return done(blendMixtureAtT(at, T, x));
  const Saturation s = saturationAtT(at, T);
  if (!s.ok()) return done(fromSaturationStatus(s.status, Bound::Tmin));
  return done(mixtureOf(at.model, s, x));
}

template <Model M>
Flash flashPx(Evaluator<M>& at, double P, double x) {
  using namespace detail;
  const int start = at.count;
  auto done = [&](Flash f) { return finish(at, f, start, Quantity::p, P, Quantity::x, x); };
  if (const Bound b = boundOf(at.model, Quantity::p, P); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  if (const Bound b = boundOf(at.model, Quantity::x, x); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  if (P >= twoPhaseTop(at, P)) return done(refuse(FlashStatus::QualityAboveCritical));
  const Saturation s = saturationAtP(at, P);
  if (s.status == SaturationStatus::BelowRange && at.model.isBlend() && x == 1) {
    // A blend's dew state whose bubble temperature lies below the range.
    const auto Td = guessTemperature(at, P, true);
    const auto g = Td ? at.saturationGuess(*Td) : std::nullopt;
    if (!g) return done(refuse(FlashStatus::OutOfRange, Bound::Pmin));
    const DensityRoot V = densityOnBranch(at, *Td, P, Branch::Vapour, g->rhoV);
    if (V.status != DensityRoot::Status::Ok) return done(refuse(FlashStatus::NotConverged));
    return done(mixture(V.state, V.state, 1, *Td, P));
  }
  if (!s.ok() && at.model.isBlend() && x == 0) {
    // A blend's bubble state above the top of its dew line.
    const auto Tb = guessTemperature(at, P, false);
    const auto g = Tb ? at.saturationGuess(*Tb) : std::nullopt;
    if (g) {
      const DensityRoot L = blendState(at, *Tb, P, Branch::Liquid, g->rhoL);
      if (L.status == DensityRoot::Status::Ok) return done(mixture(L.state, L.state, 0, *Tb, P));
    }
  }
  if (!s.ok()) return done(fromSaturationStatus(s.status, Bound::Pmin));
  return done(mixtureOf(at.model, s, x));
}

// (P, h), (P, s), (P, u): the saturation state at P tells liquid, mixture
// and vapour apart.
template <Model M>
Flash flashPq(Evaluator<M>& at, double P, Quantity q, double y) {
  using namespace detail;
  const int start = at.count;
  auto done = [&](Flash f) { return finish(at, f, start, Quantity::p, P, q, y); };
  if (const Bound b = boundOf(at.model, Quantity::p, P); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  if (!std::isfinite(y)) return done(refuse(FlashStatus::OutOfRange, Bound::NotANumber));
  const CriticalPoint c = at.model.critical();
  const Limits lim = at.model.limits();
  // Far from saturation the guess tells the phase, and Newton starts from
  // the guess's saturated state on that side; a failure there leaves it to
  // the saturation state. (Not within a tenth of pc, where the liquid's and
  // the vapour's values close up and an ancillary's error is no longer
  // small beside their difference: R12's guess at Tc - 1 mK takes a mixture
  // of x = 0.001 for a liquid.)
  if (!at.model.isBlend() && P < kGuessPressureTop * c.p && P >= at.model.triple().p) {
    const GuessAtP g = guessAtP(at, P);
    if (g.found) {
      const double yl = value(g.liquid, q), yv = value(g.vapour, q), d = std::fabs(yv - yl);
      Flash f = refuse(FlashStatus::NotConverged);
      if (y < yl - kGuessValueMargin * d)
        f = isobarNewton(at, P, q, y, g.liquid, Branch::Liquid, lim.Tmin, g.T);
      else if (y > yv + kGuessValueMargin * d)
        f = isobarNewton(at, P, q, y, g.vapour, Branch::Vapour, g.T, lim.Tmax);
      if (f.ok() || f.status == FlashStatus::OutOfRange) return done(f);
    }
  }
  const double top = twoPhaseTop(at, P);
  const Saturation s = P < top ? saturationAtP(at, P) : Saturation{};
  if (P < top && !unresolvedBelowCritical(at.model, s, P, top)) {
    if (s.status == SaturationStatus::BelowRange) {
      // Below the triple point's pressure only the vapour lies in range (a
      // blend's from its dew temperature, where that lies in range).
      const double Tlo = vapourFloor(at.model, P);
      const DensityRoot r = densityOnBranch(at, Tlo, P, Branch::Vapour, 0.0);
      if (r.status != DensityRoot::Status::Ok) return done(refuse(FlashStatus::NotConverged));
      const Flash f = isobarSolve(at, P, q, y, r.state, Branch::Vapour, Tlo, lim.Tmax);
      // Below a blend's dew state there: a mixture whose bubble end lies
      // below the range.
      if (f.status == FlashStatus::NoState) return done(refuse(FlashStatus::OutOfRange, Bound::Tmin));
      return done(f);
    }
    if (!s.ok()) return done(fromSaturationStatus(s.status, Bound::Pmin));
    const double yl = value(s.liquid, q), yv = value(s.vapour, q);
    if (y < yl) {
      // A blend's bubble liquid within a hair of pc may lie below the stated
      // rhoc, where the liquid branch does not reach: Newton then starts from
      // the liquid at Tmin and may take any stable state on its way.
      if (!(s.liquid.rho > c.rho)) {
        const auto g = at.saturationGuess(lim.Tmin);
        const DensityRoot cold = densityOnBranch(at, lim.Tmin, P, Branch::Liquid, g ? g->rhoL : 0.0);
        if (cold.status == DensityRoot::Status::Ok) {
          const Flash f = isobarNewton(at, P, q, y, cold.state, Branch::Whole, lim.Tmin, s.liquid.T);
          if (f.ok() || f.status == FlashStatus::OutOfRange) return done(f);
        }
      }
      return done(isobarSolve(at, P, q, y, s.liquid, Branch::Liquid, lim.Tmin, s.liquid.T));
    }
    if (y > yv) {
      // So too a blend's dew vapour within a hair of pc may lie above rhoc,
      // where the vapour branch does not reach: Newton from it may take any
      // stable state above its dew temperature (on the isobar q rises with
      // T, so that state is the one).
      if (!(s.vapour.rho < c.rho)) {
        const Flash f = isobarNewton(at, P, q, y, s.vapour, Branch::Whole, s.vapour.T, lim.Tmax);
        if (f.ok() || f.status == FlashStatus::OutOfRange) return done(f);
      }
      return done(isobarSolve(at, P, q, y, s.vapour, Branch::Vapour, s.vapour.T, lim.Tmax));
    }
    return done(mixtureOf(at.model, s, (y - yl) / (yv - yl)));
  }
  // Start a little above Tc, where the isobar is well away from the
  // critical point's flat isotherm; at a high pressure whose density there
  // lies above rhomax (CO2 at 800 MPa), hotter.
  DensityRoot r;
  for (const double T0 : {1.05 * c.T, std::sqrt(1.05 * c.T * lim.Tmax), lim.Tmax}) {
    r = densityOnBranch(at, T0, P, Branch::Single, c.rho);
    if (r.status != DensityRoot::Status::AboveRhoMax) break;
  }
  if (r.status != DensityRoot::Status::Ok) return done(refuse(FlashStatus::NotConverged));
  // A value below the start's lies in the cold dense fluid, on the far side
  // of the isobar's steep pseudo-critical rise from it, across which Newton
  // stalls: it starts from the fluid at Tmin instead.
  Properties from = r.state;
  if (y < value(from, q) && lim.Tmin < c.T) {
    const auto g = at.saturationGuess(lim.Tmin);
    const DensityRoot cold = densityOnBranch(at, lim.Tmin, P, Branch::Liquid, g ? g->rhoL : 0.0);
    if (cold.status == DensityRoot::Status::Ok) from = cold.state;
  }
  const Flash f = isobarSolve(at, P, q, y, from, Branch::Single, lim.Tmin, lim.Tmax);
  if (f.status == FlashStatus::NotConverged && y < value(r.state, q)) {
    // A value whose state lies above Tc all the same, as a blend's vapour at
    // pc between its Tc and the start, is reached from the start: on the
    // isobar q rises with T, so a state found there is the one.
    const Flash warm = isobarNewton(at, P, q, y, r.state, Branch::Single, c.T, lim.Tmax);
    if (warm.ok() && warm.T >= c.T) return done(warm);
  }
  return done(f);
}

// (T, h), (T, s), (T, u): every branch of the isotherm is searched, so that
// a pair two states share is refused rather than resolved to one of them.
template <Model M>
Flash flashTq(Evaluator<M>& at, double T, Quantity q, double y) {
  using namespace detail;
  const int start = at.count;
  auto done = [&](Flash f) { return finish(at, f, start, Quantity::T, T, q, y); };
  if (const Bound b = boundOf(at.model, Quantity::T, T); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  if (!std::isfinite(y)) return done(refuse(FlashStatus::OutOfRange, Bound::NotANumber));
  return done(isothermFlash(at, T, q, y));
}

template <Model M>
Flash flashTrho(Evaluator<M>& at, double T, double rho) {
  using namespace detail;
  const int start = at.count;
  auto done = [&](Flash f) { return finish(at, f, start, Quantity::T, T, Quantity::rho, rho); };
  if (const Bound b = boundOf(at.model, Quantity::T, T); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  if (const Bound b = boundOf(at.model, Quantity::rho, rho); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  const CriticalPoint c = at.model.critical();
  const Limits lim = at.model.limits();
  const Properties s = at(T, rho);
  auto singleState = [&]() {
    if (!s.finite || !(s.p > 0) || !(s.dpdrho > 0)) return refuse(FlashStatus::NoState);
    if (s.p > lim.pmax * (1 + kSolvedBoundSlack)) return refuse(FlashStatus::OutOfRange, Bound::Pmax);
    return single(at.model, s);
  };
  if (T >= c.T) return done(singleState());
  const auto g = at.saturationGuess(T);
  if (!g) return done(refuse(FlashStatus::NotConverged));
  // A real fluid's equation turns back and forth inside the two-phase
  // region, where it may give a stable-looking p far above the vapour
  // pressure: the shortcut takes a liquid only at a density near the
  // guess's saturated liquid's or above (a stretched liquid there has p
  // below psat), and a vapour only near the saturated vapour's or below.
  const bool stable = s.finite && s.dpdrho > 0;
  const bool liquidSide = stable && rho > c.rho && rho > 0.99 * g->rhoL;
  const bool vapourSide = stable && rho < c.rho && rho < 1.01 * g->rhoV;
  if (at.model.isBlend()) {
    if (liquidSide && s.p >= g->pBubble) return done(singleState());
    if (vapourSide && s.p <= g->pDew) return done(singleState());
    const Saturation sat = saturationAtT(at, T);
    if (!sat.ok()) return done(fromSaturationStatus(sat.status, Bound::Tmin));
    // Denser than the bubble liquid or thinner than the dew vapour: one
    // phase (near Tc the guess's liquid density runs far above the bubble
    // liquid's, air's to 2.5 rhoc at Tc - 0.1 mK, and the shortcut above
    // does not take it).
    if (stable && rho > sat.liquid.rho && s.p >= sat.liquid.p) return done(singleState());
    if (stable && rho < sat.vapour.rho && s.p <= sat.vapour.p) return done(singleState());
    const Flash mix = blendMixtureAtTWith(at, T, Quantity::v, 1 / rho, sat);
    // Near Tc, between the dew and bubble densities but above the dew
    // line's top, where no mixture lies: one phase, as on the isobar.
    if (mix.status == FlashStatus::NoState && stable && aboveDewTop(at, s.p)) return done(singleState());
    return done(mix);
  }
  if (liquidSide && s.p > g->pBubble * (1 + kGuessPressureMargin)) return done(singleState());
  if (vapourSide && s.p < g->pBubble * (1 - kGuessPressureMargin)) return done(singleState());
  const Saturation sat = saturationAtT(at, T);
  if (sat.status == SaturationStatus::Unresolved) return done(singleState());
  if (!sat.ok()) return done(fromSaturationStatus(sat.status, Bound::Tmin));
  const double x = qualityFromDensity(rho, sat.liquid, sat.vapour);
  if (x < 0 || x > 1) return done(singleState());
  // A density within 1e-9 of a saturated one is that state, but for a
  // liquid just denser than the saturated liquid, whose pressure (stiff in
  // density) already lies measurably above psat: water at 273.16 K is
  // 6 mPa above its 611.655 Pa at 3e-12 more density.
  if (x == 0 && rho > sat.liquid.rho && stable && s.p > sat.p * (1 + kFlashTolerance)) return done(singleState());
  return done(mixtureOf(at.model, sat, x));
}

template <Model M>
Flash flashPrho(Evaluator<M>& at, double P, double rho) {
  using namespace detail;
  const int start = at.count;
  auto done = [&](Flash f) { return finish(at, f, start, Quantity::p, P, Quantity::rho, rho); };
  if (const Bound b = boundOf(at.model, Quantity::p, P); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  if (const Bound b = boundOf(at.model, Quantity::rho, rho); b != Bound::None) return done(refuse(FlashStatus::OutOfRange, b));
  const CriticalPoint c = at.model.critical();
  const Limits lim = at.model.limits();
  // A liquid's isochore may turn back (water's density maximum): p falls
  // from Tmin to a minimum where dp/dT = 0 and rises again, and P may be
  // met twice below Thi, the top of the liquid's temperatures at P.
  auto liquid = [&](Flash f, double Thi) {
    if (!f.ok() || !(rho > c.rho)) return f;
    const bool mix = f.x >= 0;  // a mixture at Tsat: only a colder liquid can share the pair
    // The other crossing, by bisection between a, where p lies on one side
    // of P, and b, where it lies on the other.
    auto cross = [&](double a, double b) {
      const bool aAbove = at(a, rho).p >= P;
      for (int k = 0; k < 100 && std::fabs(b - a) > 1e-13 * b; ++k) {
        const double m = 0.5 * (a + b);
        ((at(m, rho).p >= P) == aAbove ? a : b) = m;
      }
      f.status = FlashStatus::NotUnique;
      f.otherRho = rho;
      f.otherT = 0.5 * (a + b);
    };
    if (!mix && !(f.state.dpdT > 0)) {
      // The colder crossing: the warmer one lies above the minimum, where p
      // has risen past P again by Thi, if it does.
      const double a = f.T * (1 + 1e-9);
      const Properties warm = at(Thi, rho);
      if (a < Thi && warm.finite && warm.dpdrho > 0 && warm.p > P && at(a, rho).p < P) cross(a, Thi);
      return f;
    }
    if (f.T > lim.Tmin * (1 + 1e-9)) {
      // Only a liquid at Tmin (its density at the saturated liquid's or
      // above) whose pressure falls with T can meet P again: inside the
      // two-phase loop the equation's p tells nothing.
      const Properties cold = at(lim.Tmin, rho);
      const auto g0 = at.saturationGuess(lim.Tmin);
      if (g0 && rho > 0.99 * g0->rhoL && cold.finite && cold.dpdrho > 0 && cold.dpdT < 0) {
        if (std::fabs(cold.p - P) <= std::max(kFlashTolerance * P, pressureNoise(cold))) {
          // The colder state is at Tmin itself.
          f.status = FlashStatus::NotUnique;
          f.otherRho = rho;
          f.otherT = lim.Tmin;
        } else if (cold.p > P) {
          cross(lim.Tmin, f.T * (1 - 1e-9));
        }
      }
    }
    return f;
  };
  const double T0 = std::clamp(c.T * (P / c.p) * (c.rho / rho) * 0.3, lim.Tmin, lim.Tmax);
  // Far from the saturated densities the guess tells the phase (not within
  // a tenth of pc, as for (P, h)).
  if (!at.model.isBlend() && P < kGuessPressureTop * c.p && P >= at.model.triple().p) {
    const GuessAtP g = guessAtP(at, P);
    if (g.found) {
      Flash f = refuse(FlashStatus::NotConverged);
      if (rho > g.liquid.rho * (1 + kGuessLiquidDensityMargin))
        f = liquid(isochoreSolve(at, rho, P, lim.Tmin, g.T, g.T), g.T);
      else if (rho < g.vapour.rho * (1 - kGuessVapourDensityMargin))
        f = isochoreSolve(at, rho, P, g.T, lim.Tmax, g.T);
      if (f.ok() || f.status == FlashStatus::NotUnique || (f.status == FlashStatus::OutOfRange && f.bound == Bound::Tmin && rho > c.rho) ||
          (f.status == FlashStatus::OutOfRange && f.bound == Bound::Tmax && rho < c.rho))
        return done(f);
    }
  }
  const double top = twoPhaseTop(at, P);
  const Saturation s = P < top ? saturationAtP(at, P) : Saturation{};
  if (P < top && !unresolvedBelowCritical(at.model, s, P, top)) {
    if (s.status == SaturationStatus::BelowRange) {
      const double Tlo = vapourFloor(at.model, P);
      return done(isochoreSolve(at, rho, P, Tlo, lim.Tmax, Tlo));
    }
    if (!s.ok()) return done(fromSaturationStatus(s.status, Bound::Pmin));
    const double x = qualityFromDensity(rho, s.liquid, s.vapour);
    if (x < 0) return done(liquid(isochoreSolve(at, rho, P, lim.Tmin, s.liquid.T, s.liquid.T), s.liquid.T));
    if (x > 1) return done(isochoreSolve(at, rho, P, s.vapour.T, lim.Tmax, s.vapour.T));
    return done(liquid(mixtureOf(at.model, s, x), s.liquid.T));
  }
  // At or above pc: the isochore's state lies above Tc where p(Tc, rho) is
  // below P (always so for rho <= rhoc), else in the compressed liquid,
  // above the temperature where the guess's saturated liquid has rho (below
  // it the isochore runs inside the two-phase loop, where the equation's p
  // tells nothing).
  double Tlo = lim.Tmin;
  // (A blend's isobar between the top of its dew line and that of its
  // bubble line, about pc: a state thinner than its bubble liquid lies above
  // the bubble temperature at P, which may lie below Tc.)
  const auto Tbubble = at.model.isBlend() ? guessTemperature(at, P, false) : std::nullopt;
  const auto gb = Tbubble ? at.saturationGuess(*Tbubble) : std::nullopt;
  const DensityRoot bubble = gb ? blendState(at, *Tbubble, P, Branch::Liquid, gb->rhoL) : DensityRoot{};
  if (bubble.status == DensityRoot::Status::Ok && rho <= bubble.state.rho) {
    Tlo = *Tbubble;
  } else if (c.T > lim.Tmin && c.T < lim.Tmax) {
    const Properties atTc = at(c.T, rho);
    if (rho <= c.rho || (atTc.finite && atTc.p <= P)) {
      Tlo = c.T;
    } else if (const auto g0 = at.saturationGuess(lim.Tmin); g0 && g0->rhoL > rho) {
      double a = lim.Tmin, b = c.T;  // the guess's rhoL falls from above rho at a to rhoc at b
      for (int k = 0; k < 60 && b - a > 1e-9 * b; ++k) {
        const double m = 0.5 * (a + b);
        const auto gm = at.saturationGuess(m);
        (gm && gm->rhoL > rho ? a : b) = m;
      }
      Tlo = a;
    }
  }
  return done(liquid(isochoreSolve(at, rho, P, Tlo, lim.Tmax, std::max(T0, Tlo)), lim.Tmax));
}

// (h, s): along an isentrope dh/dp = v > 0, so h fixes p; Newton on ln p
// with that slope, each trial a (p, s) flash, inside a bracket.
template <Model M>
Flash flashHS(Evaluator<M>& at, double h, double s) {
  using namespace detail;
  const int start = at.count;
  auto done = [&](Flash f) { return finish(at, f, start, Quantity::h, h, Quantity::s, s); };
  if (!std::isfinite(h) || !std::isfinite(s)) return done(refuse(FlashStatus::OutOfRange, Bound::NotANumber));
  const CriticalPoint c = at.model.critical();
  const Limits lim = at.model.limits();
  // From the state of s at a tenth of pc, Newton on (T, rho) for (h, s):
  // the state it reaches is taken where (T, rho) finds it single-phase (not
  // a metastable state inside the dome) and the same.
  {
    const Flash f0 = flashPq(at, 0.1 * c.p, Quantity::s, s);
    if (f0.ok() && f0.x < 0) {
      const auto n = pairNewton(at, Quantity::h, h, Quantity::s, s, f0.state, Branch::Single);
      if (n) {
        const Flash f = flashTrho(at, n->T, n->rho);
        if (f.ok() && f.x < 0) return done(f);
      }
    }
  }
  // (Down to below the triple point's pressure: propane's is 1.7e-4 Pa.)
  double lo = std::log(std::min(1e-9 * c.p, 1e-3 * at.model.triple().p)), hi = std::log(lim.pmax);
  bool hiSeen = false;
  Bound loBound = Bound::None, hiBound = Bound::None;  // why the bracket's ends hold
  double lnp = std::log(0.1 * c.p);
  const double hscale = std::max(std::fabs(h), 1e3);
  Flash best = refuse(FlashStatus::NotConverged);  // the last state within 1e-11 of h
  int detours = 0;
  for (int k = 0; k < 100; ++k) {
    const double P = std::exp(lnp);
    const Flash f = flashPq(at, P, Quantity::s, s);
    double next;
    if (f.status == FlashStatus::OutOfRange && f.bound == Bound::Tmin) {
      lo = lnp;  // the isentrope at P lies below the range: p must rise
      loBound = Bound::Tmin;
      next = 0.5 * (lo + hi);
    } else if (f.status == FlashStatus::OutOfRange && f.bound == Bound::Tmax) {
      hi = lnp;
      hiSeen = true;
      hiBound = Bound::Tmax;
      next = 0.5 * (lo + hi);
    } else if (!f.ok()) {
      // A trial whose (p, s) flash fails (as one may a hair from the
      // critical point): step a little aside from it, a few times at most.
      if (++detours > 4) return done(refuse(FlashStatus::NotConverged));
      const double aside = lnp + 1e-6 * (detours % 2 == 1 ? 1 : -1) * detours;
      if (!(aside > lo && aside < hi)) return done(refuse(FlashStatus::NotConverged));
      lnp = aside;
      continue;
    } else {
      // h is g + Ts: its rounding scales with T|s| where h itself is small.
      const double scale = std::max(hscale, f.state.T * std::fabs(s));
      const double F = f.state.h - h;
      if (std::fabs(F) <= 1e-13 * scale) return done(f);
      if (std::fabs(F) <= 1e-11 * scale) best = f;
      if (F < 0) {
        lo = lnp;
        loBound = Bound::None;
        if (lnp >= std::log(lim.pmax)) {
          // At pmax: the state there, if h is it to the verification's
          // tolerance (a state at pmax itself), else h lies beyond.
          if (std::fabs(F) <= kFlashTolerance * hscale) return done(f);
          return done(refuse(FlashStatus::OutOfRange, Bound::Pmax));
        }
      } else {
        hi = lnp;
        hiSeen = true;
        hiBound = Bound::None;
      }
      next = lnp - F / (P / f.state.rho);
      next = std::clamp(next, lnp - 3, lnp + 3);
      if (std::fabs(next - lnp) <= 1e-15 * std::fabs(lnp)) {
        if (std::fabs(F) <= 1e-11 * scale) return done(f);
        return done(refuse(FlashStatus::NotConverged));
      }
    }
    if (!(next > lo && next < hi)) {
      if (!hiSeen && next >= hi && lnp < hi) next = hi;
      else next = 0.5 * (lo + hi);
    }
    if (hi - lo <= 1e-14 * std::fabs(hi)) {
      // Closed on the rounding of h, or on an end of the range: h lies
      // beyond what the isentrope reaches inside it.
      if (best.ok()) return done(best);
      if (hiBound != Bound::None) return done(refuse(FlashStatus::OutOfRange, hiBound));
      if (loBound != Bound::None) return done(refuse(FlashStatus::OutOfRange, loBound));
      return done(refuse(FlashStatus::NoState));
    }
    lnp = next;
  }
  return done(refuse(FlashStatus::NotConverged));
}

// The one entry: a state from any pair, the two values in the pair's order
// and units.
template <Model M>
Flash flash(Evaluator<M>& at, Pair pair, double a, double b) {
  switch (pair) {
    case Pair::TP: return flashTP(at, a, b);
    case Pair::Tx: return flashTx(at, a, b);
    case Pair::Px: return flashPx(at, a, b);
    case Pair::Ph: return flashPq(at, a, Quantity::h, b);
    case Pair::Ps: return flashPq(at, a, Quantity::s, b);
    case Pair::Pu: return flashPq(at, a, Quantity::u, b);
    case Pair::Tv: return flashTrho(at, a, 1 / b);
    case Pair::Pv: return flashPrho(at, a, 1 / b);
    case Pair::Th: return flashTq(at, a, Quantity::h, b);
    case Pair::Ts: return flashTq(at, a, Quantity::s, b);
    case Pair::Tu: return flashTq(at, a, Quantity::u, b);
    case Pair::hs: return flashHS(at, a, b);
    case Pair::Prho: return flashPrho(at, a, b);
    case Pair::Trho: return flashTrho(at, a, b);
  }
  return detail::refuse(FlashStatus::NotConverged);
}

template <Model M>
Flash flash(const M& m, Pair pair, double a, double b) {
  Evaluator<M> at{m};
  return flash(at, pair, a, b);
}

}  // namespace helmholtz
