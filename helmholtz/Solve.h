#pragma once
// The one-variable solves the saturation, density and flash algorithms share:
// the density on one branch of an isotherm at a given pressure, and the
// temperature at which a saturation guess's pressure equation gives a
// pressure. Every loop is bounded; nothing throws or allocates.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

#include "helmholtz/Model.h"

namespace helmholtz {

// A model that computes one temperature's part of its equation once for
// many densities: M::Isotherm(model, T).at(rho) is model.at(T, rho).
template <class M>
concept HasIsotherm = requires(const M& m, double T, double rho) {
  { typename M::Isotherm(m, T).at(rho) } -> std::same_as<Properties>;
};

namespace detail {
// The isotherm of the last temperature evaluated, where the model has them.
template <class M>
struct LastIsotherm {};
template <HasIsotherm M>
struct LastIsotherm<M> {
  // (Constructed empty, its storage of some kilobytes left unwritten until
  // an isotherm is kept in it.)
  LastIsotherm() {}
  std::optional<typename M::Isotherm> last;
};
}  // namespace detail

// A model's at(T, rho), counting its evaluations (one solve's own count: the
// model itself stays const and shared). Consecutive evaluations at one
// temperature (both phases of a saturation state, the steps of a density
// solve) share that temperature's isotherm, where the model has them; the
// properties are the same bit for bit.
template <Model M>
struct Evaluator {
  explicit Evaluator(const M& m) : model(m) {}
  const M& model;
  int count = 0;
  detail::LastIsotherm<M> cache;
  // The last temperature guessTemperature(at, p, dew) found for each of
  // bubble (0) and dew (1): a flash asks for the same one more than once.
  struct Guessed {
    bool known = false;
    double p = 0;
    std::optional<double> T;
  } guessed[2]{};
  // The model's saturation guesses at the two temperatures last asked,
  // kept for the same reason: the flash that chooses a phase by one and the
  // saturation state it then solves both start from it (with the guess at
  // Tmin, for the range's lowest pressure, asked between them).
  struct Guess {
    bool known = false;
    double T = 0;
    std::optional<SaturationGuess> g;
  } guesses[2]{};
  std::optional<SaturationGuess> saturationGuess(double T) {
    for (const Guess& k : guesses) {
      if (k.known && k.T == T) return k.g;
    }
    guesses[1] = guesses[0];
    guesses[0] = {true, T, model.saturationGuess(T)};
    return guesses[0].g;
  }
  Properties operator()(double T, double rho) {
    ++count;
    if constexpr (HasIsotherm<M>) {
      if (!cache.last || !(cache.last->T() == T)) cache.last.emplace(model, T);
      return cache.last->at(rho);
    } else {
      return model.at(T, rho);
    }
  }
};

// Which side of the two-phase region an isotherm's density lies on: the
// liquid branch above the critical density, the vapour branch below it, or
// the one branch of an isotherm at or above the critical temperature; or
// the whole isotherm below Tc (a pseudo-pure blend's bubble or dew state
// near Tc, where its equation's own isotherm has no two-phase loop left and
// the state may lie on either side of the stated critical density).
enum class Branch { Liquid, Vapour, Single, Whole };

namespace detail {

inline bool finite(double v) { return std::isfinite(v); }

// How closely a state's pressure is known in doubles: in a dense liquid p is
// the small difference of large terms, rho R T (1 + delta dalphar/ddelta),
// and its rounding noise there is that of a relative change in density of
// about 1e-14, far more than 1e-13 of a low pressure (water's liquid at its
// triple point: 3e-5 Pa in 612 Pa). A pressure residual within the change
// a relative 1e-13 in density makes is as small as the density can tell.
inline double pressureNoise(const Properties& s) { return 1e-13 * s.rho * std::fabs(s.dpdrho); }

// |a - b| within rel of the larger magnitude, or of floor.
inline bool close(double a, double b, double rel, double floor = 0) {
  return std::fabs(a - b) <= rel * std::max({std::fabs(a), std::fabs(b), floor});
}

}  // namespace detail

// The pressure below which an isobar may cross the two-phase region: the
// stated critical pressure, or the equation's own pressure at (Tc, rhoc)
// where that lies higher. A paper rounds its critical pressure, and its
// equation's vapour pressure may pass the rounded value a little below Tc
// (R134a's reaches 4.05652 MPa at Tc - 1 mK, above the stated 4.05629).
// The equation is evaluated only for a pressure within 1e-3 of pc.
template <Model M>
double twoPhaseTop(Evaluator<M>& at, double P) {
  const CriticalPoint c = at.model.critical();
  if (!(P >= c.p * (1 - 1e-3) && P <= c.p * (1 + 1e-3))) return c.p;
  const Properties s = at(c.T, c.rho);
  // (Within 1e-9 of the stated value, as an exact equation's is to its
  // rounding, it is the stated value.)
  return std::isfinite(s.p) && s.p > c.p * (1 + 1e-9) ? s.p : c.p;
}

struct DensityRoot {
  enum class Status { Ok, AboveRhoMax, NotConverged } status = Status::NotConverged;
  Properties state;
};

// The density at (T, p) on one branch, by Newton from rho0 inside a bracket
// that every evaluation narrows: [rhoc, rhomax] on the liquid branch,
// [0, rhoc] on the vapour branch, [0, rhomax] above Tc. A trial inside the
// two-phase loop (dp/drho <= 0) lies on the far side of the spinodal from
// the root, below it on the liquid branch and above it on the vapour branch,
// so the bracket never closes on a metastable or unstable root. Newton works
// on ln p against ln rho in the gas, where the isotherm is nearly a straight
// line there, and on p against rho in the dense fluid; a step that leaves the
// bracket bisects it instead.
template <Model M>
DensityRoot densityOnBranch(Evaluator<M>& at, double T, double p, Branch branch, double rho0) {
  const double rhoc = at.model.critical().rho;
  const double rhomax = at.model.limits().rhomax;
  // Below Tc the one phase above pc is the liquid's branch.
  if (branch == Branch::Single && T < at.model.critical().T) branch = Branch::Liquid;
  double lo = branch == Branch::Liquid ? rhoc : 0.0;
  double hi = branch == Branch::Vapour ? rhoc : rhomax;
  bool hiSeen = branch == Branch::Vapour;  // the bracket's top is known to lie above the root
  DensityRoot out;
  if (!(p > 0) || !detail::finite(T) || !(T > 0)) return out;
  // In a dense liquid at a low pressure p is the small difference of large
  // terms, known only to its rounding noise, about 1e-16 rho^2 dp/drho
  // relative to rho: the bracket may close on that noise before the
  // residual falls below 1e-13 p. The stable trial with the smallest
  // residual is then the root, where that residual lies within the noise.
  Properties best;
  double bestF = std::numeric_limits<double>::infinity();
  auto noise = [&](const Properties& s) { return std::max(1e-11 * p, detail::pressureNoise(s)); };
  auto settle = [&] {
    if (bestF <= noise(best)) {
      out.status = DensityRoot::Status::Ok;
      out.state = best;
    }
    return out;
  };
  double x = rho0;
  if (!(x > lo && x < hi)) {
    // A vapour without a start: an ideal gas of the critical
    // compressibility factor 0.3 (a gas at a thousandth of pc lies far
    // below half of rhoc).
    const CriticalPoint c = at.model.critical();
    const double ideal = c.rho * (p / c.p) * (c.T / T) / 0.3;
    x = branch == Branch::Vapour ? std::min(0.5 * hi, ideal) : 0.5 * (lo + hi);
  }
  for (int k = 0; k < 200; ++k) {
    const Properties s = at(T, x);
    // Inside the loop a model may leave w or cp undefined; p and dp/drho
    // still tell the loop from the equation's end at the top.
    const bool defined = std::isfinite(s.p) && std::isfinite(s.dpdrho);
    // (On the vapour branch a trial at a negative pressure lies inside the
    // loop, above the vapour, however its slope.)
    const bool stable = s.finite && s.dpdrho > 0 && (branch != Branch::Vapour || s.p > 0);
    double next = std::numeric_limits<double>::quiet_NaN();
    if (!stable) {
      if (branch == Branch::Liquid && defined && !(s.dpdrho > 0)) lo = x;
      else {
        hi = x;
        hiSeen = true;
      }
    } else {
      const double f = s.p - p;
      if (std::fabs(f) < bestF) {
        bestF = std::fabs(f);
        best = s;
      }
      if (std::fabs(f) <= 1e-13 * p) {
        out.status = DensityRoot::Status::Ok;
        out.state = s;
        return out;
      }
      if (f < 0) {
        lo = x;
        if (x >= rhomax && branch != Branch::Vapour) {
          out.status = DensityRoot::Status::AboveRhoMax;
          out.state = s;
          return out;
        }
      } else {
        hi = x;
        hiSeen = true;
      }
      if (x < rhoc && s.p > 0) {
        // (A step of at most a factor e^2: near the critical density the
        // isotherm is flat, and an uncapped step in ln rho from there lands
        // on a density of 1e-317, where the equation's p is not a number.)
        next = x * std::exp(std::clamp(-std::log(s.p / p) * s.p / (x * s.dpdrho), -2.0, 2.0));
      } else {
        next = x - f / s.dpdrho;
      }
      if (std::fabs(next - x) <= 4e-16 * x) return settle();  // at the rounding of the density
    }
    if (!(next > lo && next < hi)) {
      // Leave the bracket: at its unproven top try the top itself once.
      if (!hiSeen && next >= hi && x < hi) next = hi;
      else next = lo > 0 ? 0.5 * (lo + hi) : 0.25 * hi;
    }
    if (hi - lo <= 1e-15 * hi) return settle();
    x = next;
  }
  return settle();
}

// The temperature in [Tmin, Tc) at which the model's saturation guess gives
// the pressure p (its bubble pressure, or its dew pressure), by the secant
// method on ln p against 1/T (close to a straight line, as Clausius and
// Clapeyron have it) kept inside a bracket. None outside that range.
template <Model M>
std::optional<double> guessTemperature(const M& m, double p, bool dew) {
  const double Tlo = m.limits().Tmin;
  const double Thi = m.critical().T * (1 - 1e-13);
  auto lnp = [&](double T) -> std::optional<double> {
    double v = 0;
    if constexpr (requires { { m.saturationPressureGuess(T, dew) } -> std::same_as<std::optional<double>>; }) {
      // A model that evaluates its guess's pressure alone.
      const auto pg = m.saturationPressureGuess(T, dew);
      if (!pg) return std::nullopt;
      v = *pg;
    } else {
      const auto g = m.saturationGuess(T);
      if (!g) return std::nullopt;
      v = dew ? g->pDew : g->pBubble;
    }
    if (!(v > 0) || !detail::finite(v)) return std::nullopt;
    return std::log(v);
  };
  if (!(p > 0) || !detail::finite(p)) return std::nullopt;
  const double target = std::log(p);
  auto flo = lnp(Tlo), fhi = lnp(Thi);
  if (!flo || !fhi) return std::nullopt;
  double a = 1 / Tlo, b = 1 / Thi;  // in 1/T: a > b, f(a) <= target <= f(b)
  double fa = *flo - target, fb = *fhi - target;
  // (A pressure within 1e-12 of an end's is that end's.)
  if (fa > 1e-12 || fb < -1e-12) return std::nullopt;
  if (fa >= 0) return Tlo;
  if (fb <= 0) return Thi;
  int side = 0;
  for (int k = 0; k < 100; ++k) {
    double c = (a * fb - b * fa) / (fb - fa);
    if (!(c < a && c > b)) c = 0.5 * (a + b);
    const auto fc0 = lnp(1 / c);
    if (!fc0) return std::nullopt;
    const double fc = *fc0 - target;
    if (std::fabs(fc) <= 1e-15 || std::fabs(a - b) <= 1e-15 * b) return 1 / c;
    // Illinois: halve the value kept twice at one end.
    if ((fc < 0) == (fa < 0)) {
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
  return std::nullopt;
}

// The same, remembered by a solve's evaluator for the pressure last asked.
template <Model M>
std::optional<double> guessTemperature(Evaluator<M>& at, double p, bool dew) {
  typename Evaluator<M>::Guessed& g = at.guessed[dew ? 1 : 0];
  if (!g.known || !(g.p == p)) g = {true, p, guessTemperature(at.model, p, dew)};
  return g.T;
}

}  // namespace helmholtz
