// Every valid state over the whole range, at the lowest, the standard and
// the highest pressure, in both unit systems, re-solved from each other pair
// of its values, comes back.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "psych/Model.h"

namespace {

using psych::MoistAir;
using psych::Quantity;
using psych::Status;
using psych::Units;

// The same state to the precision its pair fixes it: h, v and Twb carry
// the vapour as a small part of their value, so W from one of them is good
// to about 1e-15 absolute (their rounding), which sets the floor of pw, φ
// and the dew point. From two of them (Twb with h or v, h with v) W is the
// small difference of two lines that nearly run together, good to about
// 1e-13 (the wet bulb's own resolution, 1e-10 K, moves W by that much).
void expectSameState(Units u, double p, const MoistAir& a, const MoistAir& b, double dT, double floorW,
                     const std::string& where) {
  const double dW = 1e-9 * a.W + floorW;
  const double dpw = 1e-9 * a.pw + p * dW / 0.621945;
  EXPECT_NEAR(b.Tdb, a.Tdb, dT) << where;
  EXPECT_NEAR(b.Twb, a.Twb, dT) << where;
  if (a.hasDewPoint && a.pw > 0) {
    // d Tdp = d ln pw / (d ln pws/dT).
    const double slope = std::log(psych::saturationPressure(u, a.Tdp + dT) / psych::saturationPressure(u, a.Tdp)) / dT;
    const double dTdp = dT + dpw / a.pw / slope;
    // A dew point that close to the bottom of the range may fall out of it.
    if (b.hasDewPoint || a.Tdp > psych::temperatureRange(u).min + dTdp) {
      EXPECT_TRUE(b.hasDewPoint) << where;
      EXPECT_NEAR(b.Tdp, a.Tdp, dTdp) << where;
    }
  } else {
    EXPECT_EQ(b.hasDewPoint, a.hasDewPoint) << where;
  }
  EXPECT_NEAR(b.W, a.W, dW) << where;
  EXPECT_NEAR(b.pw, a.pw, dpw) << where;
  EXPECT_NEAR(b.RH, a.RH, 1e-7 * a.RH + 100 * dpw / psych::saturationPressure(u, a.Tdb)) << where;
  EXPECT_NEAR(b.h, a.h, 1e-9 * (std::fabs(a.h) + 1)) << where;
  EXPECT_NEAR(b.v, a.v, 1e-9 * a.v) << where;
}

// Dry bulbs across the range, with the freezing point, the boiling points
// of the three pressures and the ends of the range among them (°C).
std::vector<double> dryBulbsCelsius() {
  std::vector<double> t;
  for (double x = -100; x <= 200; x += 7.5) t.push_back(x);
  for (double x : {-99.9, -0.3, 0.0, 0.004, 0.3, 4.0, 9.0, 80.5, 82.0, 99.5, 100.5, 104.5, 105.5, 200.0}) {
    t.push_back(x);
  }
  return t;
}

TEST(PsychRoundTrip, EveryStateComesBackFromEachOtherPair) {
  int states = 0, solves = 0;
  for (Units u : {Units::SI, Units::InchPound}) {
    const bool si = u == Units::SI;
    const psych::Range pr = psych::pressureRange(u);
    const double dT = si ? 1e-6 : 1.8e-6;
    for (double p : {pr.min, psych::standardPressure(u), pr.max}) {
      for (double tC : dryBulbsCelsius()) {
        const double t = si ? tC : tC * 1.8 + 32;
        // Above the boiling point φ cannot reach 100 %: take fractions of
        // its ceiling p/pws instead, up to W of about 60.
        const double ceiling = std::fmin(100, 100 * p / psych::saturationPressure(u, t));
        for (double fraction : {0.0, 1e-5, 0.01, 0.1, 0.5, 0.9, 0.999, 1.0}) {
          const double rh = fraction * (ceiling < 100 ? 0.99 * ceiling : 100);
          const psych::Solved base = psych::stateFrom(u, p, Quantity::DryBulb, t, Quantity::RelativeHumidity, rh);
          const std::string where = std::string(si ? "SI" : "IP") + " p=" + std::to_string(p) +
                                    " t=" + std::to_string(t) + " RH=" + std::to_string(rh);
          ASSERT_EQ(base.status, Status::Ok) << where;
          ++states;
          const MoistAir& a = base.state;
          // At the bottom of the range the wet bulb of unsaturated air is the
          // bottom itself (its balance lies a hair below): it does not fix W.
          const bool wetBulbAtBottom = t == psych::temperatureRange(u).min && rh < 100;
          if (wetBulbAtBottom) {
            EXPECT_EQ(a.Twb, t) << where;
          }
          // Every other pair of its values: all 21 but W with Tdp, and those
          // that do not fix dry air (W = 0 with RH = 0) or air at the bottom
          // (its wet bulb).
          const std::pair<Quantity, double> values[] = {
              {Quantity::DryBulb, a.Tdb},          {Quantity::WetBulb, a.Twb},       {Quantity::DewPoint, a.Tdp},
              {Quantity::RelativeHumidity, a.RH}, {Quantity::HumidityRatio, a.W}, {Quantity::Enthalpy, a.h},
              {Quantity::Volume, a.v}};
          for (std::size_t i = 0; i < std::size(values); ++i) {
            for (std::size_t j = i + 1; j < std::size(values); ++j) {
              const auto [q1, x1] = values[i];
              const auto [q2, x2] = values[j];
              auto is = [&](Quantity q) { return q1 == q || q2 == q; };
              if (is(Quantity::HumidityRatio) && is(Quantity::DewPoint)) continue;
              if (is(Quantity::DewPoint) && !a.hasDewPoint) continue;
              if (wetBulbAtBottom && is(Quantity::WetBulb)) continue;
              if (a.W == 0 && is(Quantity::RelativeHumidity) && is(Quantity::HumidityRatio)) continue;
              // On a wet wick at the freezing point h is the same for every dry bulb.
              if (is(Quantity::WetBulb) && is(Quantity::Enthalpy) && a.Twb == psych::freezingPoint(u)) continue;
              const psych::Solved s = psych::stateFrom(u, p, q1, x1, q2, x2);
              const std::string pair = where + " from " + std::to_string(static_cast<int>(q1)) + "," +
                                       std::to_string(static_cast<int>(q2));
              ++solves;
              ASSERT_EQ(s.status, Status::Ok) << pair;
              const bool twoSmallParts = (is(Quantity::WetBulb) || is(Quantity::Enthalpy) || is(Quantity::Volume)) &&
                                         !is(Quantity::DryBulb) && !is(Quantity::HumidityRatio) &&
                                         !is(Quantity::DewPoint) && !is(Quantity::RelativeHumidity);
              expectSameState(u, p, a, s.state, dT, twoSmallParts ? 2e-13 : 2e-15, pair);
            }
          }
        }
      }
    }
  }
  EXPECT_GT(states, 1000);
  EXPECT_GT(solves, 10000);
}

}  // namespace
