#include "psych/Model.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "psych/Saturation.h"
#include "solvers/Roots.h"

namespace psych {

using detail::InverseOutcome;
using detail::Phase;
using detail::UnitSet;
using detail::WetBulbOutcome;

double standardPressure(Units u) { return detail::unitSet(u).pStandard; }

Range pressureRange(Units u) {
  const UnitSet& s = detail::unitSet(u);
  return {s.pMin, s.pMax};
}

Range temperatureRange(Units u) {
  const UnitSet& s = detail::unitSet(u);
  return {s.tMin, s.tMax};
}

double freezingPoint(Units u) { return detail::unitSet(u).freezing; }

namespace {

// Margins within which a humidity ratio above Ws counts as Ws: relative,
// and absolute for the rounding of W solved from h or v (1e-18 to 1e-16).
constexpr double kSaturationSlack = 1e-12;
constexpr double kSaturationSlackAbsolute = 1e-15;
// Humidity ratios this little below zero count as dry air.
constexpr double kDrySlack = 1e-14;
// The largest humidity ratio accepted (1 % air by mass): beyond it the wet
// bulb sits so close to the boiling point that no pair fixes the state.
constexpr double kMaxHumidityRatio = 100;

bool aboveSaturation(double W, double Ws) { return W > Ws * (1 + kSaturationSlack) + kSaturationSlackAbsolute; }

bool temperatureInRange(const UnitSet& s, double t) { return t >= s.tMin && t <= s.tMax; }

double saturationAtDryBulb(const UnitSet& s, double t) { return detail::saturation(s, detail::phaseAt(s, t), t).p; }

// h = cpAir t + W (hVapourRef + cpVapour t), per mass of dry air.
double enthalpy(const UnitSet& s, double t, double W) { return s.cpAir * t + W * (s.hVapourRef + s.cpVapour * t); }

// v = R (t + offset)(1 + 1.607858 W)/p, per mass of dry air.
double volume(const UnitSet& s, double p, double t, double W) {
  return s.gasConstant * (t + s.absoluteOffset) * (1 + detail::kVolumeFactor * W) / p;
}

// Partial pressure of the vapour in air of humidity ratio W at pressure p.
double vapourPressure(double p, double W) { return p * W / (detail::kMolarMassRatio + W); }

Solved invalid(Status status) { return {MoistAir{}, status}; }

// Values of the state that were typed, and replace the computed ones.
struct Typed {
  bool hasTwb = false, hasTdp = false, hasRH = false;
  double Twb = 0, Tdp = 0, RH = 0;
  bool dryBulbSolved = false;  // Tdb was solved from W and the second value
};

// A solved dry bulb within the slack of an end of the range or of the
// freezing point (where pws steps from ice to water) is that temperature:
// the state typed there comes back to it.
double snapSolvedDryBulb(const UnitSet& s, double t) {
  for (double mark : {s.tMin, s.freezing, s.tMax}) {
    if (std::fabs(t - mark) <= s.edgeSlack) return mark;
  }
  return t;
}

// The whole state of air at t with humidity ratio W, at pressure p.
Solved complete(const UnitSet& s, double p, double t, double W, const Typed& typed) {
  if (typed.dryBulbSolved) t = snapSolvedDryBulb(s, t);
  if (!temperatureInRange(s, t)) return invalid(Status::OutOfRange);
  if (!(W <= kMaxHumidityRatio)) return invalid(Status::HumidityRatioOutOfRange);
  if (W < 0) {
    if (W < -kDrySlack) return invalid(Status::NoState);
    W = 0;
  }
  const double pws = saturationAtDryBulb(s, t);
  double pw = vapourPressure(p, W);
  if (pws < p) {
    const double Ws = detail::humidityRatioFromVapour(p, pws);
    if (W > Ws) {
      if (aboveSaturation(W, Ws)) return invalid(Status::AboveSaturation);
      W = Ws;
      pw = pws;
    }
  }
  MoistAir a;
  a.Tdb = t;
  a.W = W;
  a.pw = pw;
  a.RH = typed.hasRH ? typed.RH : std::min(100.0, 100 * pw / pws);
  a.h = enthalpy(s, t, W);
  a.v = volume(s, p, t, W);

  if (typed.hasTdp) {
    a.Tdp = std::min(typed.Tdp, t);
    a.hasDewPoint = true;
  } else {
    const detail::InverseResult dew = detail::saturationInverse(s, pw);
    if (dew.outcome == InverseOutcome::Ok) {
      a.Tdp = std::min(dew.t, t);
      a.hasDewPoint = true;
    } else if (dew.outcome == InverseOutcome::BelowRange) {
      a.Tdp = s.tMin;  // dry air, or a dew point below the range
      a.hasDewPoint = false;
    } else {
      return invalid(Status::NotConverged);
    }
  }

  // A typed wet bulb or dew point a rounding above a solved dry bulb (one
  // moved onto 0 °C, say) is that dry bulb.
  if (typed.hasTwb) {
    a.Twb = std::min(typed.Twb, t);
  } else {
    const detail::WetBulbResult wb = detail::wetBulb(s, p, t, W);
    if (wb.outcome == WetBulbOutcome::BelowRange) return invalid(Status::OutOfRange);
    if (wb.outcome != WetBulbOutcome::Ok) return invalid(Status::NotConverged);
    a.Twb = std::min(wb.t, t);
  }

  for (double x : {a.Tdb, a.Twb, a.Tdp, a.RH, a.W, a.h, a.v, a.pw}) {
    if (!std::isfinite(x)) return invalid(Status::OutOfRange);
  }
  return {a, Status::Ok};
}

// Where a typed value lies against the range of its quantity.
Status checkValue(const UnitSet& s, Quantity q, double x) {
  switch (q) {
    case Quantity::DryBulb:
    case Quantity::WetBulb:
    case Quantity::DewPoint:
      return temperatureInRange(s, x) ? Status::Ok : Status::OutOfRange;
    case Quantity::RelativeHumidity:
      if (x < 0) return Status::OutOfRange;
      return x > 100 ? Status::AboveSaturation : Status::Ok;
    case Quantity::HumidityRatio:
      return x >= 0 && x <= kMaxHumidityRatio ? Status::Ok : Status::OutOfRange;
    case Quantity::Enthalpy:
      return Status::Ok;
    case Quantity::Volume:
      return x > 0 ? Status::Ok : Status::OutOfRange;
  }
  return Status::OutOfRange;
}

Solved fromDryBulb(const UnitSet& s, double p, double t, Quantity q, double x) {
  switch (q) {
    case Quantity::WetBulb: {
      if (x > t) return invalid(Status::AboveSaturation);
      const detail::BalanceResult b = detail::wetBulbBalance(s, detail::phaseAt(s, x), p, t, x);
      if (!b.finite) return invalid(Status::NoState);
      Typed typed;
      typed.hasTwb = true;
      typed.Twb = x;
      return complete(s, p, t, b.W, typed);
    }
    case Quantity::DewPoint: {
      if (x > t) return invalid(Status::AboveSaturation);
      const double pw = saturationAtDryBulb(s, x);
      if (!(pw < p)) return invalid(Status::NoState);
      Typed typed;
      typed.hasTdp = true;
      typed.Tdp = x;
      return complete(s, p, t, detail::humidityRatioFromVapour(p, pw), typed);
    }
    case Quantity::RelativeHumidity: {
      const double pw = x / 100 * saturationAtDryBulb(s, t);
      if (!(pw < p)) return invalid(Status::NoState);
      Typed typed;
      typed.hasRH = true;
      typed.RH = x;
      return complete(s, p, t, detail::humidityRatioFromVapour(p, pw), typed);
    }
    case Quantity::HumidityRatio:
      return complete(s, p, t, x, {});
    case Quantity::Enthalpy:
      return complete(s, p, t, (x - s.cpAir * t) / (s.hVapourRef + s.cpVapour * t), {});
    case Quantity::Volume:
      return complete(s, p, t, (x * p / (s.gasConstant * (t + s.absoluteOffset)) - 1) / detail::kVolumeFactor, {});
    case Quantity::DryBulb:
      break;
  }
  return invalid(Status::PairDoesNotFixState);
}

Solved fromHumidityRatio(const UnitSet& s, double p, double W, Quantity q, double x, Typed typed = {}) {
  Typed solvedDryBulb = typed;
  solvedDryBulb.dryBulbSolved = true;
  switch (q) {
    case Quantity::DryBulb:
      return complete(s, p, x, W, typed);
    case Quantity::WetBulb: {
      const detail::DryBulbResult r = detail::dryBulbFromWetBulb(s, detail::phaseAt(s, x), p, x, W);
      if (!r.finite) return invalid(Status::NoState);
      if (aboveSaturation(W, r.Wsat)) return invalid(Status::AboveSaturation);
      const double t = std::max(r.t, x);
      Typed withWetBulb = solvedDryBulb;
      withWetBulb.hasTwb = true;
      withWetBulb.Twb = x;
      return complete(s, p, t, W, withWetBulb);
    }
    case Quantity::RelativeHumidity: {
      if (x == 0) return invalid(W == 0 ? Status::PairDoesNotFixState : Status::NoState);
      if (W == 0) return invalid(Status::NoState);
      // pws(Tdb) = pw/φ.
      const detail::InverseResult r = detail::saturationInverse(s, vapourPressure(p, W) / (x / 100));
      if (r.outcome == InverseOutcome::NotConverged) return invalid(Status::NotConverged);
      if (r.outcome != InverseOutcome::Ok) return invalid(Status::OutOfRange);
      return complete(s, p, r.t, W, solvedDryBulb);
    }
    case Quantity::Enthalpy:
      return complete(s, p, (x - s.hVapourRef * W) / (s.cpAir + s.cpVapour * W), W, solvedDryBulb);
    case Quantity::Volume:
      return complete(s, p, x * p / (s.gasConstant * (1 + detail::kVolumeFactor * W)) - s.absoluteOffset, W,
                      solvedDryBulb);
    case Quantity::HumidityRatio:
    case Quantity::DewPoint:
      break;
  }
  return invalid(Status::PairDoesNotFixState);
}

// The dew point gives the vapour pressure, so W; the other value then
// fixes the dry bulb as with a known W.
Solved fromDewPoint(const UnitSet& s, double p, double tdp, Quantity q, double x) {
  const double pw = saturationAtDryBulb(s, tdp);
  if (!(pw < p)) return invalid(Status::NoState);
  Typed typed;
  typed.hasTdp = true;
  typed.Tdp = tdp;
  return fromHumidityRatio(s, p, detail::humidityRatioFromVapour(p, pw), q, x, typed);
}

// Which of two values leads the solve.
int leadRank(Quantity q) {
  switch (q) {
    case Quantity::DryBulb: return 0;
    case Quantity::HumidityRatio: return 1;
    case Quantity::DewPoint: return 2;
    case Quantity::WetBulb: return 3;
    case Quantity::RelativeHumidity: return 4;
    case Quantity::Enthalpy: return 5;
    case Quantity::Volume: return 6;
  }
  return 7;
}

// The humidity ratio of air at dry bulb t on the line of one value (a wet
// bulb, a relative humidity or an enthalpy), for t within the line's span
// (see lineSpan), where the line holds air.
double alongLine(const UnitSet& s, double p, Quantity q, double x, double t) {
  switch (q) {
    case Quantity::WetBulb: return detail::wetBulbBalance(s, detail::phaseAt(s, x), p, t, x).W;
    case Quantity::RelativeHumidity:
      return detail::humidityRatioFromVapour(p, x / 100 * saturationAtDryBulb(s, t));
    case Quantity::Enthalpy: return (x - s.cpAir * t) / (s.hVapourRef + s.cpVapour * t);
    default: return 0;
  }
}

// The second value of air at t with humidity ratio W.
double secondValueOf(const UnitSet& s, double p, Quantity q, double t, double W) {
  switch (q) {
    case Quantity::RelativeHumidity: return 100 * vapourPressure(p, W) / saturationAtDryBulb(s, t);
    case Quantity::Enthalpy: return enthalpy(s, t, W);
    case Quantity::Volume: return volume(s, p, t, W);
    default: return 0;
  }
}

// The dry bulbs [lo, hi] where the line of q1 = x1 holds moist air: W from
// 0 to saturation (and to the top of W), within the range; each end says
// what a pair whose state would lie beyond it is.
struct Span {
  double lo = 0, hi = 0;
  Status status = Status::Ok;
  Status beyondLo = Status::NoState, beyondHi = Status::NoState;
};

Span lineSpan(const UnitSet& s, double p, Quantity q, double x) {
  switch (q) {
    case Quantity::WetBulb: {
      // From saturated air at t = Twb up to dry air.
      const detail::DryBulbResult dry = detail::dryBulbFromWetBulb(s, detail::phaseAt(s, x), p, x, 0);
      if (!dry.finite) return {0, 0, Status::NoState};
      // A line that leaves the range is followed past its top by the slack
      // within which a solved dry bulb is the top.
      const double hi = std::min(std::max(dry.t, x), s.tMax + 0.5 * s.edgeSlack);
      return {x, hi, Status::Ok, Status::AboveSaturation, hi < dry.t ? Status::OutOfRange : Status::NoState};
    }
    case Quantity::RelativeHumidity: {
      // From the bottom of the range up to where W reaches its top.
      const double pwTop = p * kMaxHumidityRatio / (detail::kMolarMassRatio + kMaxHumidityRatio);
      const detail::InverseResult top = detail::saturationInverse(s, pwTop / (x / 100));
      if (top.outcome == InverseOutcome::NotConverged) return {0, 0, Status::NotConverged};
      if (top.outcome == InverseOutcome::Ok) {
        return {s.tMin, top.t, Status::Ok, Status::OutOfRange, Status::HumidityRatioOutOfRange};
      }
      return {s.tMin, s.tMax, Status::Ok, Status::OutOfRange, Status::OutOfRange};
    }
    case Quantity::Enthalpy: {
      // W falls with t along the line and Ws rises: saturated at the low
      // end (or W at its top), dry at the high end, t = h/cpAir.
      const double tDry = x / s.cpAir;
      const double tTop = (x - kMaxHumidityRatio * s.hVapourRef) / (s.cpAir + kMaxHumidityRatio * s.cpVapour);
      if (tDry < s.tMin) return {0, 0, Status::OutOfRange};
      auto unsaturated = [&](double t) {
        const double pws = saturationAtDryBulb(s, t);
        return !(pws < p) || alongLine(s, p, q, x, t) <= detail::humidityRatioFromVapour(p, pws);
      };
      double lo = std::max(s.tMin, tTop), hi = std::min(s.tMax, tDry);
      if (lo > hi) return {0, 0, Status::OutOfRange};
      if (!unsaturated(hi)) return {0, 0, Status::AboveSaturation};
      Span span{lo, hi, Status::Ok, tTop > s.tMin ? Status::HumidityRatioOutOfRange : Status::OutOfRange,
                tDry > s.tMax ? Status::OutOfRange : Status::NoState};
      if (!unsaturated(lo)) {
        span.beyondLo = Status::AboveSaturation;
        // Saturated at lo, not at hi: bisection to the solve's resolution.
        const solvers::Bisection edge = solvers::bisect(
            lo, hi, [&](double m) { return unsaturated(m) ? solvers::Side::Above : solvers::Side::Below; }, 200,
            [&](double a, double b) { return !(b - a > s.tolerance); });
        span.lo = edge.hi;
      }
      return span;
    }
    default: return {0, 0, Status::PairDoesNotFixState};
  }
}

// Steps of the solve along a line (it takes about ten).
constexpr int kMaxLineSteps = 200;

// Neither value is Tdb, W or Tdp: the dry bulb is solved along the line of
// the first (a wet bulb, a relative humidity or an enthalpy) for the second
// (a relative humidity, an enthalpy or a volume). Along each such line the
// second value is monotonic in the dry bulb, so the pair has one state at
// most; a sampled check refuses a pair whose values cross more than once.
Solved alongDryBulb(const UnitSet& s, double p, Quantity q1, double x1, Quantity q2, double x2) {
  Typed typed;
  typed.dryBulbSolved = true;
  if (q1 == Quantity::WetBulb) {
    typed.hasTwb = true;
    typed.Twb = x1;
  }
  if (q1 == Quantity::RelativeHumidity || q2 == Quantity::RelativeHumidity) {
    typed.hasRH = true;
    typed.RH = q1 == Quantity::RelativeHumidity ? x1 : x2;
  }
  // Dry air: W = 0, and the other value fixes the dry bulb.
  if (typed.hasRH && typed.RH == 0) {
    return fromHumidityRatio(s, p, 0, q1 == Quantity::RelativeHumidity ? q2 : q1,
                             q1 == Quantity::RelativeHumidity ? x2 : x1, typed);
  }
  // On a wet wick at the freezing point the enthalpy of the air is the same
  // all along the line, (a − b t*) Ws* + cpAir t*: it fixes no dry bulb.
  if (q1 == Quantity::WetBulb && q2 == Quantity::Enthalpy && x1 == s.freezing) {
    return invalid(Status::PairDoesNotFixState);
  }
  const Span span = lineSpan(s, p, q1, x1);
  if (span.status != Status::Ok) return invalid(span.status);

  auto residual = [&](double t) { return secondValueOf(s, p, q2, t, std::max(alongLine(s, p, q1, x1, t), 0.0)) - x2; };
  double lo = span.lo, hi = span.hi;
  double fLo = residual(lo), fHi = residual(hi);
  if (!std::isfinite(fLo) || !std::isfinite(fHi)) return invalid(Status::NotConverged);
  // More than one crossing along the line: the pair does not fix one state.
  constexpr int kSamples = 32;
  int crossings = 0;
  double previous = fLo;
  for (int k = 1; k <= kSamples; ++k) {
    const double f = k == kSamples ? fHi : residual(lo + (hi - lo) * k / kSamples);
    if ((previous < 0 && f > 0) || (previous > 0 && f < 0)) ++crossings;
    if (f != 0) previous = f;
  }
  if (crossings > 1) return invalid(Status::ManyStates);

  // The ends are saturated air and dry air (or the range's ends): a second
  // value that matches one to its rounding is that air.
  const double atAnEnd = 1e-12 * (std::fabs(x2) + 1);
  double t = 0;
  if (std::fabs(fLo) <= atAnEnd) {
    t = lo;
  } else if (std::fabs(fHi) <= atAnEnd) {
    t = hi;
  } else if ((fLo < 0) == (fHi < 0)) {
    // No crossing: the state would lie past the end nearer the second value.
    if (fLo == fHi) return invalid(Status::NoState);
    const bool rising = fLo < fHi;
    return invalid((fLo > 0) == rising ? span.beyondLo : span.beyondHi);
  } else {
    // False position with the Illinois halving (an end kept twice has its
    // residual halved), to a residual at the rounding of x2 or a bracket of
    // 1e-13 K; bisection where the secant would not land inside.
    const double enough = 1e-13 * (std::fabs(x2) + 1);
    const double narrow = 1e-3 * s.tolerance;
    using Trial = solvers::Trial<char>;  // no state beyond the dry bulb
    auto trial = [&](double t, double f) { return Trial{t, f, !(f < 0), 0, true}; };
    const solvers::Falsi<char> root = solvers::illinois<char>(
        [&](double t) { return trial(t, residual(t)); }, trial(lo, fLo), trial(hi, fHi),
        solvers::FalsiStops{kMaxLineSteps, solvers::Secant::Weighted, enough, true},
        [&](double a, double b) { return !(b - a > narrow); });
    lo = root.lo.x;
    hi = root.hi.x;
    // The second value may fall in the step pws takes at the freezing point
    // (0.01 %, ice below, water above): the line crosses it there, and the
    // air is that at the freezing point on the water side, as a vapour
    // pressure in the step has its dew point there.
    if (detail::phaseAt(s, lo) != detail::phaseAt(s, hi) && std::fabs(lo - s.freezing) <= s.edgeSlack &&
        std::fabs(hi - s.freezing) <= s.edgeSlack) {
      return complete(s, p, s.freezing, alongLine(s, p, q1, x1, s.freezing), typed);
    }
    t = std::fabs(residual(lo)) <= std::fabs(residual(hi)) ? lo : hi;
  }
  // Verified: air at the root gives back the second value typed. The state
  // is then the air of the line at the root, with the dry bulb moved onto
  // 0 °C or an end of the range when within 1e-8 K of it, as any solved
  // dry bulb is.
  const double back = secondValueOf(s, p, q2, t, std::max(alongLine(s, p, q1, x1, t), 0.0));
  const double tolerance = q2 == Quantity::RelativeHumidity ? 1e-7 * (x2 + 1) : 1e-9 * (std::fabs(x2) + 1);
  if (!(std::fabs(back - x2) <= tolerance)) return invalid(Status::NotConverged);
  t = snapSolvedDryBulb(s, t);
  return complete(s, p, t, alongLine(s, p, q1, x1, t), typed);
}

}  // namespace

Solved stateFrom(Units u, double pressure, Quantity first, double firstValue, Quantity second,
                 double secondValue) {
  const UnitSet& s = detail::unitSet(u);
  // W and Tdp both give the vapour pressure only.
  if (first == second || (first == Quantity::HumidityRatio && second == Quantity::DewPoint) ||
      (first == Quantity::DewPoint && second == Quantity::HumidityRatio)) {
    return invalid(Status::PairDoesNotFixState);
  }
  if (!(pressure >= s.pMin && pressure <= s.pMax)) return invalid(Status::OutOfRange);
  if (!std::isfinite(firstValue) || !std::isfinite(secondValue)) return invalid(Status::OutOfRange);
  for (const auto& [q, x] : {std::pair{first, firstValue}, std::pair{second, secondValue}}) {
    const Status st = checkValue(s, q, x);
    if (st != Status::Ok) return invalid(st);
  }
  // The value that fixes the most leads: Tdb, then W, then Tdp, then Twb,
  // RH, h and v.
  Quantity q1 = first, q2 = second;
  double x1 = firstValue, x2 = secondValue;
  if (leadRank(q2) < leadRank(q1)) {
    std::swap(q1, q2);
    std::swap(x1, x2);
  }
  switch (q1) {
    case Quantity::DryBulb: return fromDryBulb(s, pressure, x1, q2, x2);
    case Quantity::HumidityRatio: return fromHumidityRatio(s, pressure, x1, q2, x2);
    case Quantity::DewPoint: return fromDewPoint(s, pressure, x1, q2, x2);
    default: return alongDryBulb(s, pressure, q1, x1, q2, x2);
  }
}

double saturationPressure(Units u, double T) {
  const UnitSet& s = detail::unitSet(u);
  if (!temperatureInRange(s, T)) return 0;
  return saturationAtDryBulb(s, T);
}

SaturationTemperature saturationTemperature(Units u, double pws) {
  const detail::InverseResult r = detail::saturationInverse(detail::unitSet(u), pws);
  return {r.t, r.outcome == InverseOutcome::Ok};
}

SaturationRow saturationAt(Units u, double pressure, double Tdb) {
  const UnitSet& s = detail::unitSet(u);
  SaturationRow row;
  if (!temperatureInRange(s, Tdb)) return row;
  row.Tdb = Tdb;
  row.pws = saturationAtDryBulb(s, Tdb);
  if (!(pressure >= s.pMin && pressure <= s.pMax) || !(row.pws < pressure)) return row;
  row.Ws = detail::humidityRatioFromVapour(pressure, row.pws);
  row.hs = enthalpy(s, Tdb, row.Ws);
  row.vs = volume(s, pressure, Tdb, row.Ws);
  row.ok = true;
  return row;
}

}  // namespace psych
