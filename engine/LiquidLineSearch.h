#pragma once
// Temperature of a compressed liquid from its pressure and u, h, s or v, with
// the liquid taken as saturated liquid at that temperature (h corrected for
// the pressure: h = hf + vf (P - Psat)). A stepping search from the
// saturation temperature brackets the root, a secant iteration refines it.
// Temperatures and pressures are in the fluid's working units; the steps are
// kelvin, or fractions of Tc for a fluid in reduced units.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/FluidModel.h"
#include "engine/RootSearch.h"

namespace engine {

namespace liquid_line {
inline constexpr float kFirstDownOffset = 0.01f;
inline constexpr float kDownStep = 0.05f;
inline constexpr float kFirstUpOffset = 0.05f;
inline constexpr float kUpStep = 0.01f;
inline constexpr float kFloor = 0.45f;         // fraction of Tc
inline constexpr float kFloorPartner = 0.47f;  // fraction of Tc
inline constexpr float kCeilingPartner = 0.98f;
inline constexpr float kTolerance = 0.01f;  // percent spread of the last pair
inline constexpr int kIterationLimit = 20;
inline constexpr float kFlatSecant = 1e-7f;
// Lowest temperature, as a fraction of Tc, that the bracketing fallback tries.
inline constexpr float kFallbackFloor = 0.44f;
}  // namespace liquid_line

// Saturated-liquid value of the property in the model's current record:
// uf, sf, vf, or for h the fluid's hf corrected for the pressure above Psat.
template <FluidModel M>
ModelReal<M> liquidLineValue(const M& model, Property property, ModelReal<M> P) {
  const auto& r = model.saturationRecord();
  if (property == Property::u) return r.uf;
  if (property == Property::s) return r.sf;
  if (property == Property::v) return r.vf;
  return model.liquidLineEnthalpy(P);
}

// Liquid-line value at T minus the target; refreshes the record at T.
template <FluidModel M>
ModelReal<M> liquidLineResidual(M& model, ModelReal<M> T, ModelReal<M> target, Property property,
                                    ModelReal<M> P) {
  model.saturationAt(T);
  return liquidLineValue(model, property, P) - target;
}

// The same residual for the search itself, which needs only the liquid: a
// fluid that can give its saturated liquid alone at T is spared the
// vapour's values; the record is then left as it was.
template <FluidModel M>
ModelReal<M> liquidSearchResidual(M& model, ModelReal<M> T, ModelReal<M> target, Property property,
                                  ModelReal<M> P) {
  if (M::kTraits.liquidAlone) {
    if (const std::optional<ModelReal<M>> f = model.liquidResidual(T, target, property, P)) return *f;
  }
  return liquidLineResidual(model, T, target, property, P);
}

// The residuals of one search for one target. A model whose residual
// leaves its record alone has its last few remembered: the secant starts
// from the saturation temperature and a trial the bracketing has just
// evaluated.
template <FluidModel M>
class LiquidSearchResiduals {
 public:
  using Real = ModelReal<M>;
  LiquidSearchResiduals(M& model, Real target, Property property, Real P)
      : model_(model), target_(target), property_(property), P_(P) {}
  Real operator()(Real T) {
    if (kRemembered) {
      for (const Known& k : known_) {
        if (k.set && k.T == T) return k.f;
      }
    }
    const Real f = liquidSearchResidual(model_, T, target_, property_, P_);
    if (kRemembered) {
      known_[next_] = {true, T, f};
      next_ = (next_ + 1) % known_.size();
    }
    return f;
  }
  M& model() { return model_; }
  Real target() const { return target_; }
  Property property() const { return property_; }
  Real pressure() const { return P_; }

 private:
  static constexpr bool kRemembered = M::kTraits.liquidAlone;
  struct Known {
    bool set = false;
    Real T = 0, f = 0;
  };
  M& model_;
  Real target_;
  Property property_;
  Real P_;
  std::array<Known, 16> known_{};
  std::size_t next_ = 0;
};

// Secant iteration from the pair (Ta, Tb); ends one step after the pair has
// come within the spread tolerance, on a zero residual, or at the limit.
template <FluidModel M>
ModelReal<M> secantLiquidTemperature(LiquidSearchResiduals<M>& residual, ModelReal<M> Ta, ModelReal<M> Tb) {
  using Real = ModelReal<M>;
  using namespace liquid_line;
  const Real tolerance = static_cast<Real>(kTolerance);
  int n = 1;
  Real spread = Real(1.1) * tolerance;
  Real fa = residual(Ta);
  if (fa == 0) return Ta;
  Real fb = residual(Tb);
  Real Tn = Tb;
  while (spread > tolerance && n < kIterationLimit) {
    if (std::fabs((fa - fb) / fa) > static_cast<Real>(kFlatSecant)) {
      Tn = Ta + (Tb - Ta) * fa / (fa - fb);
    } else {
      Tn = (Ta + Tb) / 2;
    }
    ++n;
    if (Ta + Tb != 0) spread = std::fabs((Tb - Ta) / (Ta + Tb)) * 100;
    const Real fn = residual(Tn);
    if (!std::isfinite(fn)) break;
    if (fa * fn == 0) {
      spread = 0;
    } else {
      Ta = Tb;
      Tb = Tn;
      fa = fb;
      fb = fn;
    }
  }
  return Tn;
}

template <FluidModel M>
ModelReal<M> secantLiquidTemperature(M& model, ModelReal<M> Ta, ModelReal<M> Tb, ModelReal<M> target,
                                     Property property, ModelReal<M> P) {
  LiquidSearchResiduals<M> residual(model, target, property, P);
  return secantLiquidTemperature(residual, Ta, Tb);
}

// Pair of trial temperatures handed to the secant iteration.
template <class Real>
struct LiquidBracket {
  Real low, high;
};

// x after n additions of step, each rounded to nearest (ties to even), as
// a plain loop adding step n times computes it, without the loop: while
// the exact sum stays inside the binade of the running sum, every addition
// moves the sum by the same whole number of that binade's ulps (the step's
// length in ulps, rounded), so a run of them is one exact multiplication.
// The additions next to a binade's edge, and any whose step lies half an
// ulp from a whole number of ulps (where the rounding depends on the sum's
// last bit), are done one by one.
template <class Real>
Real repeatedSum(Real x, Real step, std::size_t n) {
  constexpr int kDigits = std::numeric_limits<Real>::digits;
  while (n > 0) {
    std::size_t run = 0;
    Real r = 0, ulp = 0;
    if (x > 0 && std::isfinite(x) && step != 0 && std::isfinite(step)) {
      int e = 0;
      (void)std::frexp(x, &e);  // x in [2^(e-1), 2^e)
      ulp = std::ldexp(Real(1), e - kDigits);
      const Real q = step / ulp;  // exact: a power-of-two scaling
      r = std::nearbyint(q);
      if (std::fabs(q - r) != Real(0.5) && std::fabs(q) < std::ldexp(Real(1), kDigits - 2)) {
        // Additions j = 0, 1, ... keep their exact sum inside the binade
        // while (x - lo)/ulp + j r + q >= 0 going down, or
        // (hi - x)/ulp - j r - q > 0 going up; two are kept back from the
        // edge against the rounding of this count.
        const Real room = step < 0 ? (x - std::ldexp(Real(1), e - 1)) / ulp + q
                                   : (std::ldexp(Real(1), e) - x) / ulp - q;
        const Real safe = std::floor(room / std::fabs(r)) - 1;
        if (room > 0 && safe >= 1) run = safe < Real(n) ? static_cast<std::size_t>(safe) : n;
      }
    }
    if (run == 0) {
      x = x + step;
      --n;
    } else {
      x = x + static_cast<Real>(run) * r * ulp;  // exact: a whole number of ulps inside the binade
      n -= run;
    }
  }
  return x;
}

// The trial temperatures of the stepping search, by the same repeated
// additions as the plain stepping loop: trial 0 is the first temperature,
// each next one the previous plus the step, up to the first that passes
// the limit (or the bound on their number). Trials move one way, so trial k
// exists when it does not pass the limit itself.
template <class Real>
class SteppedTrials {
 public:
  SteppedTrials(Real first, Real step, Real limit, bool downward, std::size_t maxCount)
      : first_(first), step_(step), limit_(limit), downward_(downward), maxCount_(maxCount), last_(first) {
    near_[0] = first;
  }
  bool has(std::size_t k) const {
    if (k == 0) return true;
    if (k >= maxCount_) return false;
    const Real t = (*this)[k];
    return !(downward_ ? t < limit_ : t > limit_);
  }
  // The first trials, which a root near the saturation temperature keeps
  // asking for, are added up once and kept; later ones in closed form, from
  // the nearest one below already found (the additions after trial j are
  // those of j's sum going on), as the searches ask for trials around the
  // same few again and again.
  Real operator[](std::size_t k) const {
    if (k >= kNear) {
      std::size_t from = 0;
      Real x = first_;
      for (const Found& f : found_) {
        if (f.k == k) return f.x;
        if (f.k < k && f.k > from) {
          from = f.k;
          x = f.x;
        }
      }
      x = repeatedSum(x, step_, k - from);
      found_[nextFound_] = {k, x};
      nextFound_ = (nextFound_ + 1) % found_.size();
      return x;
    }
    for (; filled_ <= k; ++filled_) {
      last_ = last_ + step_;
      near_[filled_] = last_;
    }
    return near_[k];
  }
  Real step() const { return step_; }

 private:
  static constexpr std::size_t kNear = 64;
  Real first_, step_, limit_;
  bool downward_;
  std::size_t maxCount_;
  mutable std::array<Real, kNear> near_{};
  mutable Real last_;  // near_[filled_ - 1]
  mutable std::size_t filled_ = 1;
  struct Found {
    std::size_t k = 0;  // 0: none (trial 0 is first_)
    Real x = 0;
  };
  mutable std::array<Found, 4> found_{};
  mutable std::size_t nextFound_ = 0;
};

// Index of the first trial temperature at which stop(T) holds; none when it
// holds at no trial. stop is assumed to change from false to true once along
// the trials (the residual is monotonic in T along the liquid line), so
// trials 0, 1, 3, 7, ... are tried until it holds (or the trials run out,
// when the last one is tried) and the last gap is then halved: a few dozen
// evaluations in place of thousands.
template <class Real, class Stop, class Guide>
std::optional<std::size_t> firstStoppingTrial(SteppedTrials<Real>& trials, Stop&& stop, Guide&& guide) {
  // A guide that knows where the root lies answers first, and checks its
  // answer; without one, or when it cannot tell, the doubling decides.
  if (const std::optional<std::optional<std::size_t>> guided = guide()) return *guided;
  if (stop(trials[0])) return 0;
  std::size_t below = 0;  // stop known false here
  std::optional<std::size_t> above;  // stop known true here
  for (std::size_t step = 1;; step *= 2) {
    const std::size_t k = below + step;
    if (!trials.has(k)) break;
    if (stop(trials[k])) {
      above = k;
      break;
    }
    below = k;
  }
  if (!above) {
    // The doubling ran past the last trial; try the last one.
    std::size_t last = below;
    while (trials.has(last + 1)) ++last;
    if (last == below || !stop(trials[last])) return std::nullopt;
    above = last;
  }
  while (*above - below > 1) {
    const std::size_t mid = below + (*above - below) / 2;
    if (stop(trials[mid])) {
      above = mid;
    } else {
      below = mid;
    }
  }
  return above;
}

// The first stopping trial found from the residual's root instead: secant
// steps on the residual from (t0, t1) find T*, where it changes sign; when
// it changes sign once along the trials, the first trial past T* (at or
// below it stepping down, at or above it stepping up) is where the search
// stops. The trials on both sides of T* are checked with the residual
// itself; anything unexpected (no root found, a check that fails) gives
// nothing, and the doubling search decides. A few residuals in place of
// some twenty.
template <class Real, class Residual, class Stop>
std::optional<std::optional<std::size_t>> guidedStoppingTrial(SteppedTrials<Real>& trials, Residual&& residual,
                                                               Stop&& stop, bool downward, Real lo, Real hi,
                                                               Real t0, Real t1) {
  Real f0 = residual(t0), f1 = residual(t1);
  bool settled = false;
  for (int k = 0; k < 20 && !settled; ++k) {
    if (!(std::isfinite(f0) && std::isfinite(f1)) || f1 == f0) return std::nullopt;
    const Real t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
    if (!(std::isfinite(t2) && t2 > lo && t2 < hi)) return std::nullopt;
    t0 = t1;
    f0 = f1;
    t1 = t2;
    f1 = residual(t2);
    // A step of a ten-millionth of the temperature, or one below a
    // millikelvin that leaves the root more than four steps from the nearest
    // trial: the root is then placed among the trials, as the checks below
    // confirm.
    const Real change = std::fabs(t1 - t0);
    const Real u = (t1 - trials[0]) / trials.step();
    const Real gap = std::fabs(u - std::round(u)) * std::fabs(trials.step());
    settled = change <= Real(1e-7) * t1 || (change <= Real(1e-3) && gap > 4 * change);
  }
  if (!settled) return std::nullopt;
  const Real root = t1;
  // The first trial past the root: from its index on an even grid, then
  // stepping to the trials on either side of it.
  auto before = [&](std::size_t j) { return downward ? trials[j] > root : trials[j] < root; };
  const Real estimate = std::floor((root - trials[0]) / trials.step());
  std::size_t k = estimate > 0 && estimate < Real(1e9) ? static_cast<std::size_t>(estimate) : 0;
  while (k > 0 && !trials.has(k)) k /= 2;  // into the trials there are
  while (k > 0 && !before(k - 1)) --k;
  while (trials.has(k) && before(k)) ++k;
  if (!trials.has(k)) {
    // Every trial lies before the root: none stops, as the last one says.
    if (k == 0 || stop(trials[k - 1])) return std::nullopt;
    return std::optional<std::size_t>{};
  }
  if (!stop(trials[k])) return std::nullopt;
  if (k > 0 && stop(trials[k - 1])) return std::nullopt;
  return std::optional<std::size_t>{k};
}

// For a volume in a model with a saturated-liquid density correlation, the
// temperature where that correlation, scaled to the true volume at the
// saturation temperature (the first residual), gives the target: a start a
// fraction of a kelvin from the root, with the slope of the scaled
// correlation there. Nothing for other properties or models, or when the
// correlation's Newton steps do not settle.
template <class Real>
struct CorrelatedStart {
  Real T, slope;  // K, residual per kelvin
};
template <FluidModel M, class Real>
std::optional<CorrelatedStart<Real>> correlatedLiquidTemperature(LiquidSearchResiduals<M>& residual, Real Tsat,
                                                                 Real lo, Real hi) {
  if (residual.property() == Property::v) {
    M& model = residual.model();
    const std::optional<CorrelatedDensity<Real>> atTsat = model.correlatedLiquidDensity(Tsat);
    if (atTsat) {
      const Real target = residual.target();
      const Real scale = (residual(Tsat) + target) * atTsat->rho;  // true vf / estimate
      // Newton steps on g(T) = scale / rho(T) - target, g' = -scale rho' / rho^2,
      // from a kelvin below Tsat where the correlation is flat at Tsat (at
      // and above its critical temperature).
      Real t = Tsat;
      for (int k = 0; k < 30 && std::isfinite(scale); ++k) {
        std::optional<CorrelatedDensity<Real>> found = model.correlatedLiquidDensity(t);
        if (found && k == 0 && found->dRhodT == 0) found = model.correlatedLiquidDensity(t = Tsat - 1);
        if (!found) break;
        const CorrelatedDensity<Real> c = *found;
        const Real g = scale / c.rho - target, slope = -scale * c.dRhodT / (c.rho * c.rho);
        if (!(std::isfinite(g) && std::isfinite(slope)) || slope == 0) break;
        const Real next = std::clamp(t - g / slope, lo, hi);
        const bool settled = std::fabs(next - t) <= Real(1e-6) * next;
        t = next;
        if (settled) return CorrelatedStart<Real>{t, slope};
      }
    }
  }
  return std::nullopt;
}

// The last trial there is, at or below the index given.
template <class Real>
std::size_t lastTrialUpTo(const SteppedTrials<Real>& trials, std::size_t j) {
  if (trials.has(j)) return j;
  std::size_t there = 0, beyond = j;  // trial 0 always exists
  while (beyond - there > 1) {
    const std::size_t mid = there + (beyond - there) / 2;
    (trials.has(mid) ? there : beyond) = mid;
  }
  return there;
}

// The first stopping trial found by walking the trials from a start close
// to the root: from the trial nearest it, one step on the start's slope to
// the trial before the root, then a secant on the residuals of trials,
// landing on whole trials, until two neighbouring trials straddle the root.
// Those two are the checks themselves: the trial that stops and the one
// before it that does not. Nothing when the walk does not settle in a few
// steps; the doubling then decides.
template <class Real, class Residual, class Stop>
std::optional<std::optional<std::size_t>> walkedStoppingTrial(SteppedTrials<Real>& trials, Residual&& residual,
                                                               Stop&& stop, CorrelatedStart<Real> start) {
  auto nearest = [&](Real u) {
    const Real j = std::round(u);
    return lastTrialUpTo(trials, j > 0 && j < Real(1e9) ? static_cast<std::size_t>(j) : 0);
  };
  std::size_t a = nearest((start.T - trials[0]) / trials.step());
  const Real fa = residual(trials[a]);
  if (std::isfinite(fa)) a = nearest(std::floor(Real(a) - fa / (start.slope * trials.step())));
  for (int walk = 0; walk < 8; ++walk) {
    std::size_t b = 0;
    if (stop(trials[a])) {
      if (a == 0) return std::optional<std::size_t>{0};
      if (!stop(trials[a - 1])) return std::optional<std::size_t>{a};
      b = a - 1;
    } else {
      if (!trials.has(a + 1)) return std::optional<std::size_t>{};  // every trial lies before the root
      if (stop(trials[a + 1])) return std::optional<std::size_t>{a + 1};
      b = a + 1;
    }
    // Both on one side: on to the trial before the root the secant through
    // them places.
    const Real fa = residual(trials[a]), fb = residual(trials[b]);
    if (!(std::isfinite(fa) && std::isfinite(fb)) || fa == fb) return std::nullopt;
    const Real u = Real(a) + (Real(b) - Real(a)) * fa / (fa - fb);
    const std::size_t next = nearest(std::floor(u));
    if (next == a || next == b) return std::nullopt;
    a = next;
  }
  return std::nullopt;
}

// Where the guide's secant starts: at the second trial and one some 400
// trials on (or the last there is), so that its first step lands near a
// root far down the line.
template <class Real>
std::optional<std::pair<Real, Real>> guideStart(SteppedTrials<Real>& trials) {
  if (!trials.has(1)) return std::nullopt;
  std::size_t far = 401;
  while (!trials.has(far) && far > 2) far = 1 + (far - 1) / 2;
  if (!trials.has(far)) far = 0;
  return std::pair<Real, Real>{trials[1], trials[far]};
}

// The guide of the stepping search: a walk from a correlated start where
// there is one, else the first trial and then the secant on the residual.
template <FluidModel M, class Real, class Stop>
std::optional<std::optional<std::size_t>> guideLiquidSearch(LiquidSearchResiduals<M>& residual,
                                                            SteppedTrials<Real>& trials, Stop&& stop, bool downward,
                                                            Real Tsat, Real lo, Real hi) {
  if (!M::kTraits.guidedLiquidSearch) {
    return std::nullopt;  // the doubling alone
  } else {
    if (const auto start = correlatedLiquidTemperature(residual, Tsat, lo, hi)) {
      if (auto walked = walkedStoppingTrial(trials, residual, stop, *start)) return walked;
    }
    if (stop(trials[0])) return std::optional<std::size_t>{0};
    const auto start = guideStart(trials);
    if (!start) return std::nullopt;
    return guidedStoppingTrial(trials, residual, stop, downward, lo, hi, start->first, start->second);
  }
}

template <class Real, class Stop>
std::optional<std::size_t> firstStoppingTrial(SteppedTrials<Real>& trials, Stop&& stop) {
  return firstStoppingTrial(trials, stop, [] { return std::optional<std::optional<std::size_t>>{}; });
}

// Pair of temperatures on both sides of the liquid-line root at pressure P.
// Stepping from the saturation temperature: downward (first 0.01, then 0.05
// per trial) while the residual is positive, floored at (0.45 Tc, 0.47 Tc);
// upward (first 0.05, then 0.01) while it is negative, capped at
// (0.98 Tc, Tc). The trial temperatures are those of the plain stepping
// loop's repeated additions, and the first trial that ends it is found by
// the guide or by a doubling and halving search on the trial index, so the
// pair is the one the plain loop would reach.
template <FluidModel M>
LiquidBracket<ModelReal<M>> bracketLiquidTemperature(LiquidSearchResiduals<M>& residual) {
  using Real = ModelReal<M>;
  using namespace liquid_line;
  M& model = residual.model();
  const Real P = residual.pressure();
  const Real Tc = criticalTemperature(model);
  const Real Tsat = P <= kCriticalBand<Real> * criticalPressure(model) ? Real(model.saturationRecord().Tsat) : Tc;
  // Bound on the trials: the whole range from Tc down to 0.45 Tc (or up
  // from there to Tc) in the smaller step, with room to spare.
  constexpr std::size_t kMaxTrials = 200000;
  if (residual(Tsat) > 0) {
    const Real floor = static_cast<Real>(kFloor) * Tc;
    // The plain loop evaluates each trial and ends at the first one whose
    // residual is not positive; a later trial below the floor ends it at the
    // floor (the first trial is taken as it is).
    SteppedTrials<Real> trials(Tsat - static_cast<Real>(kFirstDownOffset), -static_cast<Real>(kDownStep), floor,
                               true, kMaxTrials);
    auto stop = [&](Real t) { return !(residual(t) > 0); };
    auto guide = [&] { return guideLiquidSearch(residual, trials, stop, true, Tsat, floor, Tsat); };
    const std::optional<std::size_t> k = firstStoppingTrial(trials, stop, guide);
    if (k) return {trials[*k], Tsat};
    return {floor, static_cast<Real>(kFloorPartner) * Tc};
  }
  SteppedTrials<Real> trials(Tsat + static_cast<Real>(kFirstUpOffset), static_cast<Real>(kUpStep), Tc, false,
                             kMaxTrials);
  auto stop = [&](Real t) { return !(residual(t) < 0); };
  auto guide = [&] { return guideLiquidSearch(residual, trials, stop, false, Tsat, Tsat, Tc); };
  const std::optional<std::size_t> k = firstStoppingTrial(trials, stop, guide);
  if (k) return {Tsat, trials[*k]};
  return {static_cast<Real>(kCeilingPartner) * Tc, Tc};
}

template <FluidModel M>
LiquidBracket<ModelReal<M>> bracketLiquidTemperature(M& model, ModelReal<M> P, Property property,
                                                     ModelReal<M> target) {
  LiquidSearchResiduals<M> residual(model, target, property, P);
  return bracketLiquidTemperature(residual);
}

// Liquid temperature at pressure P for the target value of u, h, s or v.
// Starts at the saturation temperature of P that the record holds, or at Tc
// for a pressure above the critical band, so the start never depends on an
// earlier state.
template <FluidModel M>
ModelReal<M> findLiquidTemperature(M& model, ModelReal<M> P, Property property,
                                       ModelReal<M> target) {
  LiquidSearchResiduals<M> residual(model, target, property, P);
  const auto pair = bracketLiquidTemperature(residual);
  return secantLiquidTemperature(residual, pair.low, pair.high);
}

// Liquid temperature whose saturated-liquid record reproduces the target:
// the stepping and secant search first, else bisection of the residual
// between 0.44 Tc and the starting saturation temperature. On success the
// record holds the (valid) saturation state at the returned temperature.
template <FluidModel M>
std::optional<ModelReal<M>> solveLiquidTemperature(M& model, ModelReal<M> P, Property property,
                                                       ModelReal<M> target) {
  using Real = ModelReal<M>;
  const Real Tc = criticalTemperature(model);
  const Real Tstart = P <= kCriticalBand<Real> * criticalPressure(model) ? Real(model.saturationRecord().Tsat) : Tc;
  auto accepted = [&](Real T) {
    if (!std::isfinite(T)) return false;
    const Real f = liquidLineResidual(model, T, Real(0), property, P);
    return model.saturationRecord().valid && reproduces(model, property, f, target);
  };
  const Real T = findLiquidTemperature(model, P, property, target);
  if (accepted(T)) return T;
  if (M::kTraits.liquidSecantSteps) {
    // Secant steps on from the search's end, to convergence, before any
    // bracketing: the stepping search's secant stops at a 0.01 % spread,
    // short of the entered value's tolerance.
    const Real floor = static_cast<Real>(liquid_line::kFallbackFloor) * Tc;
    auto r = [&](Real t) { return liquidSearchResidual(model, t, target, property, P); };
    Real t0 = T, t1 = T * (1 + Real(1e-7));
    Real f0 = r(t0), f1 = r(t1);
    bool settled = false;
    for (int k = 0; k < 12 && !settled; ++k) {
      if (!(std::isfinite(f0) && std::isfinite(f1)) || f1 == f0) break;
      const Real t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
      if (!(std::isfinite(t2) && t2 > floor && t2 < Tc)) break;
      t0 = t1;
      f0 = f1;
      t1 = t2;
      f1 = r(t2);
      settled = std::fabs(t1 - t0) <= Real(1e-13) * t1;
    }
    if (settled && accepted(t1)) return t1;
  }
  auto g = [&](Real t) { return liquidLineResidual(model, t, target, property, P); };
  auto within = [&](Real gv) { return reproduces(model, property, gv + target, target); };
  const std::optional<Real> root =
      bracketedRoot<Real>(g, static_cast<Real>(liquid_line::kFallbackFloor) * Tc, Tstart, 8, within);
  if (root && accepted(*root)) return root;
  return std::nullopt;
}

}  // namespace engine
