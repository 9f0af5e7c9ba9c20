#pragma once
// The coefficient set of each unit system: every number of the moist-air
// relations as ASHRAE Handbook—Fundamentals (2017), chapter 1, prints it in
// its SI and its inch-pound edition.

#include "psych/Model.h"

namespace psych::detail {

// Wet-bulb balance of a wick at t* in air at t (eq. 33 water, eq. 35 ice):
//   W = ((a − b t*) Ws* − cpAir (t − t*)) / (a + cpVapour t − e t*)
// with b = e − cpVapour, so that saturated air balances at t* = t.
struct WetBulbBalance {
  double a, b, e;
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
    .absoluteOffset = 273.15,
    .freezing = 0.0,
    .tMin = -100.0,
    .tMax = 200.0,
    .pMin = 50.0,
    .pMax = 120.0,
    .pStandard = 101.325,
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
    .waterWick = {2501.0, 2.326, 4.186},
    .iceWick = {2830.0, 0.24, 2.1},
    .tolerance = 1e-10,
    .edgeSlack = 1e-8,
    .dewPointSlack = 1e-5,
    .wetBulbSlack = 1e-4,
};

inline constexpr UnitSet kIP{
    .absoluteOffset = 459.67,
    .freezing = 32.0,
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
    .gasConstant = 0.370486,
    .waterWick = {1093.0, 0.556, 1.0},
    // The IP edition prints the ice wick's t* term of the numerator as
    // 0.04, the one-figure rounding of 0.48 − 0.444 = 0.036. Taken as
    // printed, saturated air below freezing would not balance at Twb = Tdb
    // (W off Ws by up to 5e-4 of Ws); 0.036 keeps the balance exact there,
    // as the SI coefficients are (2.1 − 1.86 = 0.24).
    .iceWick = {1220.0, 0.48 - 0.444, 0.48},
    .tolerance = 1.8e-10,
    .edgeSlack = 1.8e-8,
    .dewPointSlack = 1.8e-5,
    .wetBulbSlack = 1.8e-4,
};

inline const UnitSet& unitSet(Units u) { return u == Units::SI ? kSI : kIP; }

}  // namespace psych::detail
