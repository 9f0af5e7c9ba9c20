#include "psych/Model.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "psych/Saturation.h"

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
    a.Tdp = typed.Tdp;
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

  if (typed.hasTwb) {
    a.Twb = typed.Twb;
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

Solved fromHumidityRatio(const UnitSet& s, double p, double W, Quantity q, double x) {
  Typed solvedDryBulb;
  solvedDryBulb.dryBulbSolved = true;
  switch (q) {
    case Quantity::DryBulb:
      return complete(s, p, x, W, {});
    case Quantity::WetBulb: {
      const detail::DryBulbResult r = detail::dryBulbFromWetBulb(s, detail::phaseAt(s, x), p, x, W);
      if (!r.finite) return invalid(Status::NoState);
      if (aboveSaturation(W, r.Wsat)) return invalid(Status::AboveSaturation);
      const double t = std::max(r.t, x);
      Typed typed;
      typed.hasTwb = true;
      typed.Twb = x;
      typed.dryBulbSolved = true;
      return complete(s, p, t, W, typed);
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

}  // namespace

Solved stateFrom(Units u, double pressure, Quantity known, double knownValue, Quantity second,
                 double secondValue) {
  const UnitSet& s = detail::unitSet(u);
  if (known != Quantity::DryBulb && known != Quantity::HumidityRatio) return invalid(Status::KnownNotAccepted);
  // W and Tdp both give the vapour pressure only.
  if (second == known || (known == Quantity::HumidityRatio && second == Quantity::DewPoint)) {
    return invalid(Status::PairDoesNotFixState);
  }
  if (!(pressure >= s.pMin && pressure <= s.pMax)) return invalid(Status::OutOfRange);
  if (!std::isfinite(knownValue) || !std::isfinite(secondValue)) return invalid(Status::OutOfRange);
  for (const auto& [q, x] : {std::pair{known, knownValue}, std::pair{second, secondValue}}) {
    const Status st = checkValue(s, q, x);
    if (st != Status::Ok) return invalid(st);
  }
  return known == Quantity::DryBulb ? fromDryBulb(s, pressure, knownValue, second, secondValue)
                                    : fromHumidityRatio(s, pressure, knownValue, second, secondValue);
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
