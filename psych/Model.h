#pragma once
// Moist air (dry air and water vapour) as a perfect-gas mixture, from the
// relations of ASHRAE Handbook—Fundamentals (2017), chapter 1. No screen
// code, no formatting, no state kept between calls.
//
// Units. Every function takes a Units value and computes entirely in that
// system with the handbook's own equations for it: SI with its SI forms and
// coefficients (°C, kPa, kJ/kg dry air, m3/kg dry air), inch-pound with its
// IP forms and coefficients (°F, psia, Btu/lb dry air, ft3/lb dry air). One
// code path serves both, parameterised by the unit system's coefficient
// set; no state is converted from one system to the other. The two agree to
// the rounding of the handbook's IP coefficients (pws to 2e-6, h to about
// 0.2 %, Twb to 0.02 K). Two IP coefficient sets are taken unrounded: the
// ice wick's balance is the SI one written in °F and Btu/lb (the IP
// edition's rounded form moves W by up to 6e-6 and does not balance
// saturated air at Twb = Tdb), so a wet bulb below freezing gives the same
// W in both systems to 2e-8; and the volume's gas constant is 53.350/144,
// of which the printed 0.370486 is the rounding (see Coefficients.h).
// IP enthalpy counts from dry air at 0 °F, SI enthalpy from dry air at 0 °C.
//
//   saturation pressure  pws: over ice below the freezing point (0 °C, 32 °F),
//                        over liquid water at and above it (Hyland–Wexler,
//                        eqs. 5 and 6)
//   humidity ratio       W = 0.621945 pw/(p − pw)
//   relative humidity    φ = 100 pw/pws(Tdb) %
//   enthalpy             h = 1.006 t + W (2501 + 1.86 t)              kJ/kg
//                        h = 0.240 t + W (1061 + 0.444 t)             Btu/lb
//   volume               v = 0.287042 (t + 273.15)(1 + 1.607858 W)/p  m3/kg
//                        v = 53.350/144 (t + 459.67)(1 + 1.607858 W)/p ft3/lb
//   wet bulb             the balance of eq. 33 (wick of water, Twb at or
//                        above the freezing point) or eq. 35 (wick of ice,
//                        below it), solved for Twb
//   dew point            pws(Tdp) = pw, solved exactly (over ice below the
//                        freezing point), not the handbook's approximate fits
//
// Ranges accepted:
//   pressure p           50 … 120 kPa, 7.25 … 17.4 psia
//   Tdb                  −100 … 200 °C, −148 … 392 °F (that of pws)
//   Twb, Tdp             the same range, and below the boiling point at p
//                        (where pws reaches p); as values typed, and as
//                        values solved
//   φ                    0 … 100 %
//   W                    0 … 100 kg/kg, lb/lb (the top is 1 % air by mass,
//                        reached only above the boiling point); h any
//                        value; v > 0
// Every value must be finite; every result is finite.
//
// Edges, decided so that every state has finite values and a status:
//   - Dry air (W = 0, φ = 0) is a valid state with no dew point: hasDewPoint
//     is false and Tdp holds the bottom of the range (−100 °C, −148 °F). The
//     same holds for air so dry that its dew point lies below that bottom
//     (pw below pws(−100 °C) = 1.4e-6 kPa: W below about 9e-9 at the
//     standard atmosphere).
//   - The range is inclusive at both ends for every pair. Air at a dry bulb
//     within about 5e-5 K of −100 °C and not saturated has its wet-bulb
//     balance a hair below −100 °C (at most the depression of dry air
//     there, under 5e-5 K); its wet bulb is −100 °C.
//   - A pair whose humidity ratio would exceed 100 (air above the boiling
//     point with nearly all vapour) is HumidityRatioOutOfRange, apart from
//     a temperature outside its range (OutOfRange).
//   - Which wick: a typed wet bulb below the freezing point is a wick of
//     ice (eq. 35), one at or above it a wick of water (eq. 33). A wet bulb
//     solved for air is the root of the water balance when that root is at
//     or above the freezing point, and otherwise the root of the ice
//     balance. Above freezing the two balances overlap for dry enough air
//     (Tdb from 0 up to about 8 °C at 120 kPa, 19 °C at 50 kPa: a wick
//     frozen a few tenths of a kelvin below freezing and a wet one as much
//     above balance the same air); such air typed by its ice wet bulb is
//     shown with that wet bulb, and typed by any other pair with its water
//     wet bulb.
//   - The two Hyland–Wexler equations differ by 0.01 % at the freezing point
//     (611.15 Pa over ice, 611.21 Pa over water). A vapour pressure in that
//     step has its dew point at the freezing point; likewise a humidity
//     ratio between the two balances' values for a wick at the freezing
//     point (only for Tdb within 0.02 K above it) has its wet bulb there,
//     and a pair solved along a line (see stateFrom) whose second value
//     falls in the step as the line crosses 0 °C is air at 0 °C. These are
//     the only states that do not come back exactly from every pair: from
//     (Tdb, Tdp = 0 °C) or (Tdb, Twb = 0 °C) their W comes back up to 1e-4
//     of itself higher.
//   - Above the boiling point at p (about 81 °C at 50 kPa, 100 °C at
//     101.325 kPa) air cannot be saturated: φ stays below p/pws(Tdb), any
//     W ≥ 0 is a valid state, and the saturation row is not ok.
//   - Rounding at the edges, so that a state typed there comes back from
//     every pair: W within 1e-12 of itself (or 1e-15) above Ws counts as
//     saturated; W within 1e-14 below zero (from a typed wet bulb, h or v
//     that is dry air to the last digit) counts as zero; a dry bulb solved
//     from W within 1e-8 K of −100, 0 or 200 °C is that temperature (so a
//     state at 0 °C keeps the water side of the pws step); a wet bulb
//     within 1e-8 K, a dew point within 1e-5 K below −100 °C is −100 °C.

namespace psych {

enum class Units { SI, InchPound };

enum class Quantity { DryBulb, WetBulb, DewPoint, RelativeHumidity, HumidityRatio, Enthalpy, Volume };

enum class Status {
  Ok,
  OutOfRange,           // pressure, a typed value or a solved temperature outside its range
  HumidityRatioOutOfRange,  // the pair gives a humidity ratio above the model's top (100)
  AboveSaturation,      // φ > 100 %, Twb > Tdb, Tdp > Tdb, or W above Ws(Tdb) (also via h or v)
  PairDoesNotFixState,  // W with Tdp, W = 0 with φ = 0, Twb at freezing with h, or a quantity twice
  NoState,              // no moist air has the pair (see the header comment)
  ManyStates,           // the two values fit more than one state
  NotConverged,         // a solve did not converge or failed its check (not expected)
};

// One state. Temperatures in °C / °F, RH in %, W in kg/kg / lb/lb dry air,
// h in kJ/kg / Btu/lb dry air, v in m3/kg / ft3/lb dry air, pw (partial
// pressure of the vapour) in kPa / psia. All zero unless the status is Ok.
struct MoistAir {
  double Tdb = 0, Twb = 0, Tdp = 0, RH = 0, W = 0, h = 0, v = 0, pw = 0;
  bool hasDewPoint = false;  // false: dry air, or a dew point below the range (Tdp is then its bottom)
};

struct Solved {
  MoistAir state;
  Status status = Status::NotConverged;
};

struct Range {
  double min, max;
};

// The standard atmosphere: 101.325 kPa, 14.696 psia.
double standardPressure(Units u);
// Barometric pressures accepted: 50 … 120 kPa, 7.25 … 17.4 psia.
Range pressureRange(Units u);
// Temperatures accepted (that of the saturation pressure): −100 … 200 °C, −148 … 392 °F.
Range temperatureRange(Units u);
// 0 °C, 32 °F: the wet bulb and the saturation pressure are over ice below it.
double freezingPoint(Units u);

// The state at barometric pressure p (kPa / psia) from any two of the seven
// quantities, in either order. With Tdb, W or Tdp among them the state
// follows directly or by one solve; of the others (Twb, φ, h, v) the dry
// bulb is solved along the line of one for the other, on which the other
// is monotonic. The state reproduces both values: Tdb, W, Twb, Tdp and φ
// are kept as given, h and v come back to their rounding (a solve along a
// line is verified to 1e-9 of the value before its state is given).
// Depends on its arguments only.
Solved stateFrom(Units u, double pressure, Quantity first, double firstValue, Quantity second,
                 double secondValue);

// Saturation pressure of water vapour (kPa / psia) at T (°C / °F): over ice
// below the freezing point, over liquid water at and above it. 0 for T
// outside the range.
double saturationPressure(Units u, double T);

// The temperature at which the saturation pressure is pws: the dew point of
// vapour at partial pressure pws, the exact inverse of saturationPressure
// (pws in the step between the ice and water values at the freezing point
// gives the freezing point). ok is false, and T is the nearer end of the
// range, when pws lies outside the range's saturation pressures.
struct SaturationTemperature {
  double T = 0;
  bool ok = false;
};
SaturationTemperature saturationTemperature(Units u, double pws);

// Saturated moist air at Tdb and barometric pressure p: pws (kPa / psia),
// Ws, hs, vs. ok is false (and Ws, hs, vs are 0) where Tdb or p is outside
// its range or Tdb is at or above the boiling point at p; pws is then given
// where Tdb is in range.
struct SaturationRow {
  double Tdb = 0, pws = 0, Ws = 0, hs = 0, vs = 0;
  bool ok = false;
};
SaturationRow saturationAt(Units u, double pressure, double Tdb);

}  // namespace psych
