#pragma once
// The coefficient set of each unit system: every number of the moist-air
// relations as ASHRAE Handbook—Fundamentals (2017), chapter 1, prints it in
// its SI and its inch-pound edition.

#include "psych/Model.h"
#include "units/Units.h"

namespace psych::detail {

// Wet-bulb balance of a wick at t* in air at t (eq. 33 water, eq. 35 ice):
//   W = ((a − b t*) Ws* − cpAir (t − t*)) / (a + cpVapour t − e t*)
// with b = e − cpVapour, so that saturated air balances at t* = t. The
// heat capacities are the balance's own (those of the enthalpy but for
// the inch-pound ice wick, see kIP).
struct WetBulbBalance {
  double a, b, e;
  double cpAir, cpVapour;
};

struct UnitSet {
  double absoluteOffset;  // 273.15 K, 459.67 °R
  double freezing;        // 0 °C, 32 °F
  double tMin, tMax;      // range of the saturation pressure
  double pMin, pMax, pStandard;
  // ln pws = c[0]/T + c[1] + c[2] T + c[3] T^2 + c[4] T^3 + c[5] T^4 + c[6] ln T,
  // T absolute; ice has all seven terms, water none in T^4 (c[5] = 0).
  double ice[7];
  double water[7];
  double pwsScale;  // the equations' pressure (Pa, psia) to kPa or psia
  double cpAir, hVapourRef, cpVapour;  // h = cpAir t + W (hVapourRef + cpVapour t)
  double gasConstant;                  // v = gasConstant T (1 + 1.607858 W)/p
  WetBulbBalance waterWick, iceWick;
  double tolerance;  // temperature resolution of the solves (°C or °F)
  // A solved temperature this close outside the range (the rounding of a
  // state at an end of the range solved again from h, v or W) is the end.
  double edgeSlack;
  // The same for a dew point: W from h or v at the bottom of the range is
  // good to only 2e-8 of itself, 1e-7 K in its dew point.
  double dewPointSlack;
  // How far below the bottom of the range the wet bulb of air at the
  // bottom can lie: the depression of dry air at −100 °C is under 5e-5 K
  // (Ws there is below 1.8e-8 at 50 kPa). Such a wet bulb is the bottom.
  double wetBulbSlack;
};

// Ratio of the molar masses of water and dry air, 18.015268/28.966.
inline constexpr double kMolarMassRatio = 0.621945;
// Ratio of the gas constants of vapour and dry air, in v and pw.
inline constexpr double kVolumeFactor = 1.607858;

inline constexpr UnitSet kSI{
    .absoluteOffset = units::kKelvinAtZeroCelsius,
    .freezing = 0.0,
    .tMin = -100.0,
    .tMax = 200.0,
    .pMin = 50.0,
    .pMax = 120.0,
    .pStandard = units::kKilopascalPerAtmosphere,
    // Hyland–Wexler over ice, 173.15 to 273.15 K, Pa (eq. 5, SI edition).
    .ice = {-5.6745359e+03, 6.3925247e+00, -9.6778430e-03, 6.2215701e-07, 2.0747825e-09, -9.4840240e-13,
            4.1635019e+00},
    // Hyland–Wexler over liquid water, 273.15 to 473.15 K, Pa (eq. 6, SI edition).
    .water = {-5.8002206e+03, 1.3914993e+00, -4.8640239e-02, 4.1764768e-05, -1.4452093e-08, 0.0,
              6.5459673e+00},
    .pwsScale = 1e-3,
    .cpAir = 1.006,
    .hVapourRef = 2501.0,
    .cpVapour = 1.86,
    .gasConstant = 0.287042,
    .waterWick = {2501.0, 2.326, 4.186, 1.006, 1.86},
    .iceWick = {2830.0, 0.24, 2.1, 1.006, 1.86},
    .tolerance = 1e-10,
    .edgeSlack = 1e-8,
    .dewPointSlack = 1e-5,
    .wetBulbSlack = 1e-4,
};

// The ice point in F, R per K and kJ/kg per Btu/lbm (International Table
// Btu), for the IP ice wick below.
inline constexpr double kFreezingF = units::kFahrenheitAtZeroCelsius;
inline constexpr double kRPerK = units::kRankinePerKelvin;
inline constexpr double kKjPerBtu = units::kKilojoulePerKgPerBtuPerLbm;

inline constexpr UnitSet kIP{
    .absoluteOffset = units::kRankineAtZeroFahrenheit,
    .freezing = units::kFahrenheitAtZeroCelsius,
    .tMin = -148.0,
    .tMax = 392.0,
    .pMin = 7.25,
    .pMax = 17.4,
    .pStandard = 14.696,
    // Hyland–Wexler over ice, −148 to 32 °F, psia (eq. 5, IP edition).
    .ice = {-1.0214165e+04, -4.8932428e+00, -5.3765794e-03, 1.9202377e-07, 3.5575832e-10, -9.0344688e-14,
            4.1635019e+00},
    // Hyland–Wexler over liquid water, 32 to 392 °F, psia (eq. 6, IP edition).
    .water = {-1.0440397e+04, -1.1294650e+01, -2.7022355e-02, 1.2890360e-05, -2.4780681e-09, 0.0,
              6.5459673e+00},
    .pwsScale = 1.0,
    .cpAir = 0.240,
    .hVapourRef = 1061.0,
    .cpVapour = 0.444,
    // The gas constant of dry air, 53.350 ft lbf/(lb °R), per 144 in2/ft2:
    // ft3 psia/(lb °R). The handbook prints the quotient as 0.370486.
    .gasConstant = 53.350 / units::kSquareInchPerSquareFoot,
    .waterWick = {1093.0, 0.556, 1.0, 0.240, 0.444},
    // The ice wick is the SI balance (eq. 35) written in °F and Btu/lb:
    // t °C = (t °F − 32)/1.8 and 1 Btu/lb = 2.326 kJ/kg turn
    //   ((2830 − 0.24 t*) Ws* − 1.006 (t − t*)) / (2830 + 1.86 t − 2.1 t*)
    // into a = (2830 + 0.24·32/1.8)/2.326, b = 0.24/k, e = 2.1/k,
    // cpAir = 1.006/k, cpVapour = 1.86/k with k = 1.8 × 2.326. The IP
    // edition prints this balance rounded to 1220, 0.04, 0.48, 0.240 and
    // 0.444, which moves W by up to 6e-6 from the SI value of the same air
    // (and 0.04 is not 0.48 − 0.444, so saturated air would not balance at
    // Twb = Tdb); written out, a wet bulb below 32 °F gives the W of the
    // same wet bulb in °C to the agreement of the two pws equations.
    .iceWick = {(2830.0 + 0.24 * kFreezingF / kRPerK) / kKjPerBtu, 0.24 / (kRPerK * kKjPerBtu),
                2.1 / (kRPerK * kKjPerBtu), 1.006 / (kRPerK * kKjPerBtu), 1.86 / (kRPerK * kKjPerBtu)},
    .tolerance = 1.8e-10,
    .edgeSlack = 1.8e-8,
    .dewPointSlack = 1.8e-5,
    .wetBulbSlack = 1.8e-4,
};

inline const UnitSet& unitSet(Units u) { return u == Units::SI ? kSI : kIP; }

}  // namespace psych::detail
