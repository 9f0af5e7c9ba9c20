#pragma once
// Saturation pressure over ice and over water, its inverse, and the
// wet-bulb balance, in one unit system's coefficients. Temperatures in °C /
// °F, pressures in kPa / psia.

#include "psych/Coefficients.h"

namespace psych::detail {

enum class Phase { Ice, Water };

struct PressureAndSlope {
  double p;      // saturation pressure
  double dlnp;   // d ln p / dt
};

// Hyland–Wexler saturation pressure over the given phase at t, and the slope
// of its logarithm (no range check).
PressureAndSlope saturation(const UnitSet& s, Phase phase, double t);

// Over ice below the freezing point, over water at and above it.
inline Phase phaseAt(const UnitSet& s, double t) { return t < s.freezing ? Phase::Ice : Phase::Water; }

enum class InverseOutcome { Ok, BelowRange, AboveRange, NotConverged };

struct InverseResult {
  double t = 0;
  InverseOutcome outcome = InverseOutcome::NotConverged;
};

// The temperature whose saturation pressure (ice below the freezing point)
// is pws > 0; pws in the step between the ice and water values at the
// freezing point gives the freezing point.
InverseResult saturationInverse(const UnitSet& s, double pws);

// Humidity ratio of air at barometric pressure p holding vapour at partial
// pressure pw < p.
inline double humidityRatioFromVapour(double p, double pw) { return kMolarMassRatio * pw / (p - pw); }

// Humidity ratio of air at t whose wet bulb, on a wick of the given phase,
// is ts (eq. 33 water, eq. 35 ice), and its derivative with respect to ts.
// finite is false where pws(ts) >= p (the wick would boil).
struct BalanceResult {
  double W = 0;
  double dWdts = 0;
  bool finite = false;
};
BalanceResult wetBulbBalance(const UnitSet& s, Phase phase, double p, double t, double ts);

// Dry bulb of air of humidity ratio W whose wet bulb on a wick of the given
// phase is ts: the balance solved for t (it is linear in t). finite is false
// where pws(ts) >= p.
struct DryBulbResult {
  double t = 0;
  double Wsat = 0;  // Ws at ts
  bool finite = false;
};
DryBulbResult dryBulbFromWetBulb(const UnitSet& s, Phase phase, double p, double ts, double W);

enum class WetBulbOutcome { Ok, BelowRange, NotConverged };
struct WetBulbResult {
  double t = 0;
  WetBulbOutcome outcome = WetBulbOutcome::NotConverged;
};

// The wet bulb of air at t with humidity ratio W <= Ws(t) (any W >= 0 above
// the boiling point): the water wick's root when it is at or above the
// freezing point, otherwise the ice wick's.
WetBulbResult wetBulb(const UnitSet& s, double p, double t, double W);

}  // namespace psych::detail
