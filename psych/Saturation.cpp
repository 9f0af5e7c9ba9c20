#include "psych/Saturation.h"

#include <cmath>

#include "solvers/Roots.h"

namespace psych::detail {

namespace {
// Steps of a saturation or wet-bulb solve (they take fewer than ten).
constexpr int kMaxSolveSteps = 100;
}  // namespace

PressureAndSlope saturation(const UnitSet& s, Phase phase, double t) {
  const double* c = phase == Phase::Ice ? s.ice : s.water;
  const double T = t + s.absoluteOffset;
  const double lnp = c[0] / T + c[1] + T * (c[2] + T * (c[3] + T * (c[4] + T * c[5]))) + c[6] * std::log(T);
  const double dlnp = -c[0] / (T * T) + c[2] + T * (2 * c[3] + T * (3 * c[4] + T * 4 * c[5])) + c[6] / T;
  return {std::exp(lnp) * s.pwsScale, dlnp};
}

InverseResult saturationInverse(const UnitSet& s, double pws) {
  if (!(pws > 0)) return {s.tMin, InverseOutcome::BelowRange};
  if (!std::isfinite(pws)) return {s.tMax, InverseOutcome::AboveRange};
  const PressureAndSlope waterAtFreezing = saturation(s, Phase::Water, s.freezing);
  double lo = 0, hi = 0;
  PressureAndSlope atLo{}, atHi{};
  Phase phase = Phase::Water;
  if (pws >= waterAtFreezing.p) {
    const PressureAndSlope top = saturation(s, Phase::Water, s.tMax);
    if (pws > top.p) {
      if (pws <= top.p * (1 + s.dewPointSlack * top.dlnp)) return {s.tMax, InverseOutcome::Ok};
      return {s.tMax, InverseOutcome::AboveRange};
    }
    lo = s.freezing, hi = s.tMax, atLo = waterAtFreezing, atHi = top;
  } else {
    const PressureAndSlope iceAtFreezing = saturation(s, Phase::Ice, s.freezing);
    // The step the two equations leave at the freezing point.
    if (pws >= iceAtFreezing.p) return {s.freezing, InverseOutcome::Ok};
    const PressureAndSlope bottom = saturation(s, Phase::Ice, s.tMin);
    if (pws < bottom.p) {
      if (pws >= bottom.p * (1 - s.dewPointSlack * bottom.dlnp)) return {s.tMin, InverseOutcome::Ok};
      return {s.tMin, InverseOutcome::BelowRange};
    }
    phase = Phase::Ice;
    lo = s.tMin, hi = s.freezing, atLo = bottom, atHi = iceAtFreezing;
  }
  // Start where ln p, taken linear in 1/T between the bracket's ends, meets pws.
  const double target = std::log(pws);
  const double lnLo = std::log(atLo.p), lnHi = std::log(atHi.p);
  const double xLo = 1 / (lo + s.absoluteOffset), xHi = 1 / (hi + s.absoluteOffset);
  const double fraction = (target - lnLo) / (lnHi - lnLo);
  double x0 = 1 / (xLo + fraction * (xHi - xLo)) - s.absoluteOffset;
  if (!(x0 > lo && x0 < hi)) x0 = 0.5 * (lo + hi);
  // Newton on ln pws, from the bracket's far end where the concave ln p
  // throws a step out of it.
  const solvers::Root root = solvers::newtonFromEnds(
      [&](double t) {
        const PressureAndSlope sat = saturation(s, phase, t);
        return solvers::Eval{std::log(sat.p) - target, sat.dlnp};
      },
      solvers::BracketEnd{lo, {lnLo - target, atLo.dlnp}, true},
      solvers::BracketEnd{hi, {lnHi - target, atHi.dlnp}, true}, x0, s.tolerance, kMaxSolveSteps);
  if (!root.found()) return {root.x, InverseOutcome::NotConverged};
  // Verified: the saturation pressure at the root reproduces pws.
  const double back = saturation(s, phase, root.x).p;
  if (std::fabs(back / pws - 1) > 1e-9) return {root.x, InverseOutcome::NotConverged};
  return {root.x, InverseOutcome::Ok};
}

BalanceResult wetBulbBalance(const UnitSet& s, Phase phase, double p, double t, double ts) {
  const PressureAndSlope sat = saturation(s, phase, ts);
  if (!(sat.p < p)) return {};
  const double gap = p - sat.p;
  const double Ws = kMolarMassRatio * sat.p / gap;
  const double dWs = kMolarMassRatio * p * sat.p * sat.dlnp / (gap * gap);
  const WetBulbBalance& k = phase == Phase::Water ? s.waterWick : s.iceWick;
  const double n = (k.a - k.b * ts) * Ws - k.cpAir * (t - ts);
  const double dn = -k.b * Ws + (k.a - k.b * ts) * dWs + k.cpAir;
  const double d = k.a + k.cpVapour * t - k.e * ts;
  const double W = n / d;
  return {W, (dn + k.e * W) / d, true};
}

DryBulbResult dryBulbFromWetBulb(const UnitSet& s, Phase phase, double p, double ts, double W) {
  const double pws = saturation(s, phase, ts).p;
  if (!(pws < p)) return {};
  const double Ws = humidityRatioFromVapour(p, pws);
  const WetBulbBalance& k = phase == Phase::Water ? s.waterWick : s.iceWick;
  const double t = ((k.a - k.b * ts) * Ws + k.cpAir * ts - W * (k.a - k.e * ts)) / (k.cpAir + k.cpVapour * W);
  return {t, Ws, true};
}

namespace {

// The wet-bulb balance as a residual without the pole where the wick boils:
//   g(ts) = (p − pws(ts)) (W(ts) − W)
//         = ((a − b ts) 0.621945 pws − cpAir (t − ts)(p − pws)) / D − W (p − pws),
// finite, increasing, and zero at the same ts as W(ts) = W below the
// boiling point.
solvers::Eval balanceResidual(const UnitSet& s, Phase phase, double p, double t, double ts, double W) {
  const PressureAndSlope sat = saturation(s, phase, ts);
  const double P = sat.p, dP = sat.p * sat.dlnp;
  const WetBulbBalance& k = phase == Phase::Water ? s.waterWick : s.iceWick;
  const double n = (k.a - k.b * ts) * kMolarMassRatio * P - k.cpAir * (t - ts) * (p - P);
  const double dn = -k.b * kMolarMassRatio * P + (k.a - k.b * ts) * kMolarMassRatio * dP + k.cpAir * (p - P) +
                    k.cpAir * (t - ts) * dP;
  const double d = k.a + k.cpVapour * t - k.e * ts;
  return {n / d - W * (p - P), (dn + k.e * n / d) / d + W * dP};
}

// The root of the balance on [lo, hi] for one wick, with balance(lo) <= W.
WetBulbResult solveWick(const UnitSet& s, Phase phase, double p, double t, double W, double lo, double hi) {
  const solvers::Eval atLo = balanceResidual(s, phase, p, t, lo, W);
  const solvers::Eval atHi = balanceResidual(s, phase, p, t, hi, W);
  // The root at the top, to the solve's resolution (saturated air).
  if (atHi.f <= s.tolerance * atHi.slope) return {hi, WetBulbOutcome::Ok};
  double x0 = lo + (hi - lo) * (-atLo.f) / (atHi.f - atLo.f);
  if (!(x0 > lo && x0 < hi)) x0 = 0.5 * (lo + hi);
  // Newton on the convex balance, from the bracket's far end where a step
  // from the latest trial would leave it.
  const solvers::Root root =
      solvers::newtonFromEnds([&](double ts) { return balanceResidual(s, phase, p, t, ts, W); },
                              solvers::BracketEnd{lo, atLo, true}, solvers::BracketEnd{hi, atHi, true}, x0, s.tolerance,
                              kMaxSolveSteps);
  if (!root.found()) return {root.x, WetBulbOutcome::NotConverged};
  // Verified: the balance at the root gives back W (to the resolution the
  // root's tolerance allows).
  const BalanceResult back = wetBulbBalance(s, phase, p, t, root.x);
  if (!back.finite || std::fabs(back.W - W) > 1e-12 * (1 + W) + 4 * s.tolerance * back.dWdts) {
    return {root.x, WetBulbOutcome::NotConverged};
  }
  return {root.x, WetBulbOutcome::Ok};
}

WetBulbResult iceWick(const UnitSet& s, double p, double t, double W, double hi) {
  const BalanceResult bottom = wetBulbBalance(s, Phase::Ice, p, t, s.tMin);
  const double fLo = bottom.W - W;
  if (fLo >= 0) {
    // A root below the bottom of the range by no more than the depression
    // of dry air there counts as the bottom: air at the bottom has a wet
    // bulb, shown as the bottom to the last place of its cell.
    if (fLo <= s.wetBulbSlack * bottom.dWdts) return {s.tMin, WetBulbOutcome::Ok};
    return {s.tMin, WetBulbOutcome::BelowRange};
  }
  return solveWick(s, Phase::Ice, p, t, W, s.tMin, hi);
}

}  // namespace

WetBulbResult wetBulb(const UnitSet& s, double p, double t, double W) {
  if (t < s.freezing) return iceWick(s, p, t, W, t);
  const BalanceResult atFreezing = wetBulbBalance(s, Phase::Water, p, t, s.freezing);
  if (W >= atFreezing.W) {
    if (W == atFreezing.W) return {s.freezing, WetBulbOutcome::Ok};
    return solveWick(s, Phase::Water, p, t, W, s.freezing, t);
  }
  // Between the two wicks' balances at the freezing point (Tdb just above it).
  if (W >= wetBulbBalance(s, Phase::Ice, p, t, s.freezing).W) return {s.freezing, WetBulbOutcome::Ok};
  return iceWick(s, p, t, W, s.freezing);
}

}  // namespace psych::detail
