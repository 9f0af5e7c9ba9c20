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
// the vapour as a small part of their value, so W from them is good to
// about 1e-15 absolute (their rounding), which sets the floor of pw and φ.
void expectSameState(Units u, double p, const MoistAir& a, const MoistAir& b, double dT, const std::string& where) {
  const double dW = 1e-9 * a.W + 2e-15;
  const double dpw = 1e-9 * a.pw + p * dW / 0.621945;
  EXPECT_NEAR(b.Tdb, a.Tdb, dT) << where;
  EXPECT_NEAR(b.Twb, a.Twb, dT) << where;
  EXPECT_EQ(b.hasDewPoint, a.hasDewPoint) << where;
  EXPECT_NEAR(b.Tdp, a.Tdp, dT) << where;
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
          std::vector<std::pair<Quantity, double>> fromDryBulb = {{Quantity::WetBulb, a.Twb},
                                                                  {Quantity::RelativeHumidity, a.RH},
                                                                  {Quantity::HumidityRatio, a.W},
                                                                  {Quantity::Enthalpy, a.h},
                                                                  {Quantity::Volume, a.v}};
          if (a.hasDewPoint) fromDryBulb.push_back({Quantity::DewPoint, a.Tdp});
          std::vector<std::pair<Quantity, double>> fromW = {{Quantity::DryBulb, a.Tdb},
                                                            {Quantity::WetBulb, a.Twb},
                                                            {Quantity::Enthalpy, a.h},
                                                            {Quantity::Volume, a.v}};
          if (a.W > 0) fromW.push_back({Quantity::RelativeHumidity, a.RH});
          for (const auto& [known, kv, pairs] :
               {std::tuple{Quantity::DryBulb, a.Tdb, &fromDryBulb}, std::tuple{Quantity::HumidityRatio, a.W, &fromW}}) {
            for (const auto& [q, x] : *pairs) {
              if (wetBulbAtBottom && q == Quantity::WetBulb) continue;
              const psych::Solved s = psych::stateFrom(u, p, known, kv, q, x);
              const std::string pair = where + " from " + std::to_string(static_cast<int>(known)) + "," +
                                       std::to_string(static_cast<int>(q));
              ++solves;
              ASSERT_EQ(s.status, Status::Ok) << pair;
              expectSameState(u, p, a, s.state, dT, pair);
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
