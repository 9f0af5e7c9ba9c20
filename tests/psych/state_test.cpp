// States from a pair of values: the handbook's worked example, the wick
// rule near freezing, the edges of the range and every reason a pair is
// refused.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include "psych/Model.h"

namespace {

using psych::Quantity;
using psych::Status;
using psych::Units;

psych::Solved solve(Units u, Quantity known, double kv, Quantity second, double sv,
                    double p = std::nan("")) {
  return psych::stateFrom(u, std::isnan(p) ? psych::standardPressure(u) : p, known, kv, second, sv);
}

// ASHRAE Handbook—Fundamentals (2017), chapter 1, Example 1: moist air at
// 40 °C dry bulb, 20 °C thermodynamic wet bulb, 101.325 kPa. The example
// reads its answers off the psychrometric chart (W = 6.5 g/kg, h = 56.7
// kJ/kg, Tdp = 7 °C, φ = 14 %, v = 0.896 m3/kg). The chart is drawn from
// the real-gas values of the handbook's moist-air table, whose saturation
// humidity ratio exceeds the perfect-gas one by about 0.45 % (0.020173
// against 0.02008 kg/kg at 25 °C); that lifts the chart's W by 0.06 g/kg
// here, so W is held to the chart's reading of 0.1 g/kg, the others to the
// example's rounding.
TEST(PsychState, HandbookExampleSI) {
  const psych::Solved s = solve(Units::SI, Quantity::DryBulb, 40, Quantity::WetBulb, 20);
  ASSERT_EQ(s.status, Status::Ok);
  EXPECT_NEAR(s.state.W, 0.0065, 0.0001);
  EXPECT_NEAR(s.state.h, 56.7, 0.05);
  EXPECT_NEAR(s.state.Tdp, 7, 0.5);
  EXPECT_TRUE(s.state.hasDewPoint);
  EXPECT_NEAR(s.state.RH, 14, 0.5);
  EXPECT_NEAR(s.state.v, 0.896, 0.0005);
  EXPECT_EQ(s.state.Twb, 20);
  EXPECT_EQ(s.state.Tdb, 40);
}

// The example's inch-pound edition: 100 °F dry bulb, 65 °F wet bulb, 14.696
// psia; read off the IP chart as W = 0.00523 lb/lb, h = 29.80 Btu/lb, Tdp =
// 40 °F, φ = 13 %, v = 14.22 ft3/lb. φ and Tdp hold to the example's
// rounding; W, h and v to the chart reading (the same real-gas lift of W,
// which carries about 0.05 Btu/lb into h).
TEST(PsychState, HandbookExampleInchPound) {
  const psych::Solved s = solve(Units::InchPound, Quantity::DryBulb, 100, Quantity::WetBulb, 65);
  ASSERT_EQ(s.status, Status::Ok);
  EXPECT_NEAR(s.state.W, 0.00523, 0.00005);
  EXPECT_NEAR(s.state.h, 29.80, 0.1);
  EXPECT_NEAR(s.state.Tdp, 40, 0.5);
  EXPECT_NEAR(s.state.RH, 13, 0.5);
  EXPECT_NEAR(s.state.v, 14.22, 0.01);
}

// The example's state, solved from each other pair the model takes, comes
// back to 20 °C wet bulb in both systems.
TEST(PsychState, HandbookExampleFromEveryOtherPair) {
  for (const auto& [u, tdb, twb] : {std::tuple{Units::SI, 40.0, 20.0}, std::tuple{Units::InchPound, 100.0, 65.0}}) {
    const psych::MoistAir a = solve(u, Quantity::DryBulb, tdb, Quantity::WetBulb, twb).state;
    const std::pair<Quantity, double> fromDryBulb[] = {{Quantity::DewPoint, a.Tdp},
                                                      {Quantity::RelativeHumidity, a.RH},
                                                      {Quantity::HumidityRatio, a.W},
                                                      {Quantity::Enthalpy, a.h},
                                                      {Quantity::Volume, a.v}};
    for (const auto& [q, x] : fromDryBulb) {
      const psych::Solved s = solve(u, Quantity::DryBulb, tdb, q, x);
      ASSERT_EQ(s.status, Status::Ok);
      EXPECT_NEAR(s.state.Twb, twb, 1e-8);
    }
    const std::pair<Quantity, double> fromW[] = {{Quantity::DryBulb, a.Tdb},
                                                 {Quantity::WetBulb, a.Twb},
                                                 {Quantity::RelativeHumidity, a.RH},
                                                 {Quantity::Enthalpy, a.h},
                                                 {Quantity::Volume, a.v}};
    for (const auto& [q, x] : fromW) {
      const psych::Solved s = solve(u, Quantity::HumidityRatio, a.W, q, x);
      ASSERT_EQ(s.status, Status::Ok);
      EXPECT_NEAR(s.state.Tdb, tdb, 1e-8);
      EXPECT_NEAR(s.state.Twb, twb, 1e-8);
    }
  }
}

// The same air in the two systems: the IP equations are the SI ones with
// coefficients rounded for °F, psia and Btu/lb (enthalpy counted from 0 °F
// instead of 0 °C), so the states agree to that rounding, not exactly.
TEST(PsychState, SiAndInchPoundDescribeTheSameAir) {
  for (double tC : {-30.0, 5.0, 40.0, 90.0}) {
    for (double rh : {10.0, 60.0}) {
      const psych::MoistAir si = solve(Units::SI, Quantity::DryBulb, tC, Quantity::RelativeHumidity, rh).state;
      const psych::MoistAir ip =
          solve(Units::InchPound, Quantity::DryBulb, tC * 1.8 + 32, Quantity::RelativeHumidity, rh).state;
      EXPECT_NEAR(ip.W, si.W, 2e-5 * si.W + 1e-12) << tC;
      EXPECT_NEAR((ip.Twb - 32) / 1.8, si.Twb, 0.02) << tC;
      EXPECT_NEAR((ip.Tdp - 32) / 1.8, si.Tdp, 1e-4) << tC;
      EXPECT_NEAR(ip.h - 0.240 * 32, si.h / 2.326, 2e-3 * std::fabs(si.h / 2.326) + 0.01) << tC;
      EXPECT_NEAR(ip.v, si.v * 16.018463, 2e-5 * ip.v) << tC;
    }
  }
}

// Below freezing the wick is ice: Twb from the ice balance, and a state
// from (Tdb, Twb) reproduces the W the state has.
TEST(PsychState, WetBulbBelowFreezingIsOverIce) {
  const psych::Solved s = solve(Units::SI, Quantity::DryBulb, -10, Quantity::RelativeHumidity, 50);
  ASSERT_EQ(s.status, Status::Ok);
  EXPECT_LT(s.state.Twb, -10);
  EXPECT_GT(s.state.Twb, -13);
  EXPECT_LT(s.state.Tdp, s.state.Twb);
  // Frost point over ice: pws,ice(Tdp) = pw.
  EXPECT_NEAR(psych::saturationPressure(Units::SI, s.state.Tdp), s.state.pw, 1e-12);
  const psych::Solved back = solve(Units::SI, Quantity::DryBulb, -10, Quantity::WetBulb, s.state.Twb);
  ASSERT_EQ(back.status, Status::Ok);
  EXPECT_NEAR(back.state.W, s.state.W, 1e-14);
}

// A typed wet bulb below freezing is a wick of ice, at or above it a wick
// of water, whatever the dry bulb. Just above freezing both wicks can
// balance the same dry air (frozen a little below 0 °C, wet a little
// above): typed by its ice wet bulb the air keeps it; solved from any other
// pair it has its water wet bulb.
TEST(PsychState, TypedWetBulbChoosesTheWick) {
  // ASHRAE Handbook—Fundamentals (2017), ch. 1, eq. 35 at 3 °C dry bulb,
  // −0.1 °C wet bulb, 101.325 kPa: W = 0.0026356.
  const psych::Solved ice = solve(Units::SI, Quantity::DryBulb, 3, Quantity::WetBulb, -0.1);
  ASSERT_EQ(ice.status, Status::Ok);
  EXPECT_NEAR(ice.state.W, 0.0026356, 5e-8);
  EXPECT_EQ(ice.state.Twb, -0.1);
  const psych::Solved far = solve(Units::SI, Quantity::DryBulb, 9.6017, Quantity::WetBulb, -0.5);
  ASSERT_EQ(far.status, Status::Ok);
  EXPECT_GT(far.state.W, 0);

  // The same air from its humidity ratio: the water wick, above freezing.
  const psych::Solved same = solve(Units::SI, Quantity::DryBulb, 3, Quantity::HumidityRatio, ice.state.W);
  ASSERT_EQ(same.status, Status::Ok);
  EXPECT_GT(same.state.Twb, 0);
  // And back from (W, Twb) on the ice wick: the dry bulb typed.
  const psych::Solved back = solve(Units::SI, Quantity::HumidityRatio, ice.state.W, Quantity::WetBulb, -0.1);
  ASSERT_EQ(back.status, Status::Ok);
  EXPECT_NEAR(back.state.Tdb, 3, 1e-9);

  // Drier still, the water wick would sit below freezing: the ice wick
  // reads for the solved wet bulb too.
  const psych::Solved drier = solve(Units::SI, Quantity::DryBulb, 5, Quantity::HumidityRatio, 0.0012);
  ASSERT_EQ(drier.status, Status::Ok);
  EXPECT_LT(drier.state.Twb, 0);
  const psych::Solved again = solve(Units::SI, Quantity::DryBulb, 5, Quantity::WetBulb, drier.state.Twb);
  ASSERT_EQ(again.status, Status::Ok);
  EXPECT_NEAR(again.state.W, 0.0012, 1e-14);
}

// An English wet bulb below 32 °F gives the W of the same wet bulb in °C:
// the ice wick's balance is one in both systems (to the agreement of the
// two pws equations, 2e-6 of pws).
TEST(PsychState, IceWetBulbsAgreeAcrossUnitSystems) {
  double worst = 0;
  for (double tC = -100; tC <= 12; tC += 0.25) {
    for (double depression : {0.0, 0.25, 1.0, 3.0, 6.25}) {
      const double tsC = std::fmin(tC, -0.25) - depression;
      if (tsC < -100) continue;
      const psych::Solved si = solve(Units::SI, Quantity::DryBulb, tC, Quantity::WetBulb, tsC);
      const psych::Solved ip = solve(Units::InchPound, Quantity::DryBulb, tC * 1.8 + 32, Quantity::WetBulb,
                                     tsC * 1.8 + 32);
      ASSERT_EQ(si.status == Status::Ok, ip.status == Status::Ok) << tC << " " << tsC;
      if (si.status == Status::Ok) worst = std::fmax(worst, std::fabs(ip.state.W - si.state.W));
    }
  }
  EXPECT_LT(worst, 2e-8);
  EXPECT_GT(worst, 0);
}

// Dry air has no dew point: the flag says so, Tdp holds the bottom of the
// range, and every value is finite.
TEST(PsychState, DryAirHasNoDewPoint) {
  for (Units u : {Units::SI, Units::InchPound}) {
    for (const auto& [q, x] : {std::pair{Quantity::RelativeHumidity, 0.0}, std::pair{Quantity::HumidityRatio, 0.0}}) {
      const psych::Solved s = solve(u, Quantity::DryBulb, 20, q, x);
      ASSERT_EQ(s.status, Status::Ok);
      EXPECT_FALSE(s.state.hasDewPoint);
      EXPECT_EQ(s.state.Tdp, psych::temperatureRange(u).min);
      EXPECT_EQ(s.state.W, 0);
      EXPECT_EQ(s.state.RH, 0);
      EXPECT_EQ(s.state.pw, 0);
      EXPECT_LT(s.state.Twb, 20);
      EXPECT_TRUE(std::isfinite(s.state.Twb) && std::isfinite(s.state.h) && std::isfinite(s.state.v));
    }
  }
  // A trace of vapour whose frost point lies below −100 °C: no dew point in range.
  const psych::Solved trace = solve(Units::SI, Quantity::DryBulb, 20, Quantity::HumidityRatio, 5e-9);
  ASSERT_EQ(trace.status, Status::Ok);
  EXPECT_FALSE(trace.state.hasDewPoint);
  const psych::Solved some = solve(Units::SI, Quantity::DryBulb, 20, Quantity::HumidityRatio, 5e-8);
  ASSERT_EQ(some.status, Status::Ok);
  EXPECT_TRUE(some.state.hasDewPoint);
  EXPECT_GT(some.state.Tdp, -100);
  EXPECT_LT(some.state.Tdp, -90);
}

// The range is inclusive at both ends for every pair: air at −100 °C
// (−148 °F), whose wet-bulb balance lies a hair below the bottom, and at
// 200 °C (392 °F).
TEST(PsychState, EndsOfTheRangeAreInside) {
  for (Units u : {Units::SI, Units::InchPound}) {
    const psych::Range r = psych::temperatureRange(u);
    const std::pair<Quantity, double> atBottom[] = {{Quantity::RelativeHumidity, 50},
                                                    {Quantity::RelativeHumidity, 0},
                                                    {Quantity::RelativeHumidity, 100},
                                                    {Quantity::HumidityRatio, 0},
                                                    {Quantity::WetBulb, r.min}};
    for (double p : {psych::pressureRange(u).min, psych::standardPressure(u), psych::pressureRange(u).max}) {
      for (const auto& [q, x] : atBottom) {
        const psych::Solved s = solve(u, Quantity::DryBulb, r.min, q, x, p);
        ASSERT_EQ(s.status, Status::Ok) << static_cast<int>(q) << " " << x << " at " << p;
        EXPECT_EQ(s.state.Tdb, r.min);
        EXPECT_EQ(s.state.Twb, r.min);
      }
      for (const auto& [q, x] : {std::pair{Quantity::RelativeHumidity, 0.0}, std::pair{Quantity::HumidityRatio, 0.0},
                                 std::pair{Quantity::HumidityRatio, 1.0}}) {
        const psych::Solved s = solve(u, Quantity::DryBulb, r.max, q, x, p);
        ASSERT_EQ(s.status, Status::Ok) << static_cast<int>(q) << " " << x << " at " << p;
        EXPECT_EQ(s.state.Tdb, r.max);
      }
    }
  }
  const psych::Solved above = solve(Units::SI, Quantity::DryBulb, -99.99, Quantity::RelativeHumidity, 50);
  ASSERT_EQ(above.status, Status::Ok);
  EXPECT_GT(above.state.Twb, -100);
  EXPECT_LT(above.state.Twb, -99.99);
}

// Saturated air: Twb = Tdp = Tdb and φ = 100 %, from each pair that says
// so, over ice and over water, in both systems.
TEST(PsychState, SaturatedAirFromEachPair) {
  const std::pair<Units, std::vector<double>> cases[] = {{Units::SI, {-90.0, -40.0, 0.0, 30.0, 80.0}},
                                                         {Units::InchPound, {-130.0, -40.0, 20.0, 32.0, 86.0}}};
  for (const auto& [u, temperatures] : cases) {
    const double p = psych::standardPressure(u);
    for (double t : temperatures) {
      const psych::SaturationRow row = psych::saturationAt(u, p, t);
      for (const auto& [q, x] : {std::pair{Quantity::RelativeHumidity, 100.0}, std::pair{Quantity::WetBulb, t},
                                 std::pair{Quantity::DewPoint, t}, std::pair{Quantity::HumidityRatio, row.Ws},
                                 std::pair{Quantity::Enthalpy, row.hs}, std::pair{Quantity::Volume, row.vs}}) {
        const psych::Solved s = solve(u, Quantity::DryBulb, t, q, x);
        ASSERT_EQ(s.status, Status::Ok) << t;
        // W from h or v is good to about 1e-16 (their rounding): 2e-9 of
        // Ws at −90 °C, 1e-8 K in the frost point.
        EXPECT_NEAR(s.state.W, row.Ws, 1e-15 + 1e-12 * row.Ws) << t;
        EXPECT_NEAR(s.state.Twb, t, 1e-9) << t;
        EXPECT_NEAR(s.state.Tdp, t, 1e-7) << t;
        EXPECT_NEAR(s.state.RH, 100, 1e-6) << t;
      }
    }
  }
}

// Above the boiling point at the barometric pressure air cannot saturate:
// φ stays below p/pws, and large humidity ratios are valid states.
TEST(PsychState, AboveTheBoilingPoint) {
  const psych::Solved s = solve(Units::SI, Quantity::DryBulb, 150, Quantity::HumidityRatio, 5.0);
  ASSERT_EQ(s.status, Status::Ok);
  EXPECT_LT(s.state.RH, 100 * 101.325 / 476.1);
  EXPECT_LT(s.state.Tdp, 100);
  EXPECT_LT(s.state.Twb, 100);
  EXPECT_GT(s.state.Twb, s.state.Tdp);
  // The vapour alone would reach the barometric pressure.
  EXPECT_EQ(solve(Units::SI, Quantity::DryBulb, 150, Quantity::RelativeHumidity, 25).status, Status::NoState);
  EXPECT_EQ(solve(Units::SI, Quantity::DryBulb, 150, Quantity::DewPoint, 101).status, Status::NoState);
  EXPECT_EQ(solve(Units::SI, Quantity::DryBulb, 150, Quantity::WetBulb, 101).status, Status::NoState);
  // At 50 kPa water boils near 81 °C.
  EXPECT_EQ(solve(Units::SI, Quantity::DryBulb, 95, Quantity::WetBulb, 85, 50).status, Status::NoState);
  EXPECT_EQ(solve(Units::SI, Quantity::DryBulb, 95, Quantity::WetBulb, 75, 50).status, Status::Ok);
}

// Every refusal, with its reason.
TEST(PsychState, RefusedPairsCarryTheirReason) {
  struct Case {
    const char* what;
    Units u;
    double p;
    Quantity known;
    double kv;
    Quantity second;
    double sv;
    Status expected;
  };
  const double atm = 101.325;
  const Case cases[] = {
      {"W with Tdp", Units::SI, atm, Quantity::HumidityRatio, 0.01, Quantity::DewPoint, 10,
       Status::PairDoesNotFixState},
      {"dry air by W and phi", Units::SI, atm, Quantity::HumidityRatio, 0, Quantity::RelativeHumidity, 0,
       Status::PairDoesNotFixState},
      {"Tdb twice", Units::SI, atm, Quantity::DryBulb, 20, Quantity::DryBulb, 20, Status::PairDoesNotFixState},
      {"W twice", Units::SI, atm, Quantity::HumidityRatio, 0.01, Quantity::HumidityRatio, 0.01,
       Status::PairDoesNotFixState},
      {"Tdp twice", Units::SI, atm, Quantity::DewPoint, 5, Quantity::DewPoint, 5, Status::PairDoesNotFixState},
      {"Tdp with W", Units::SI, atm, Quantity::DewPoint, 5, Quantity::HumidityRatio, 0.005,
       Status::PairDoesNotFixState},
      // On a wet wick at 0 °C the enthalpy is 2501 Ws* whatever the dry bulb.
      {"Twb at freezing with h", Units::SI, atm, Quantity::WetBulb, 0, Quantity::Enthalpy, 9.48,
       Status::PairDoesNotFixState},
      {"Twb at 32 F with h", Units::InchPound, 14.696, Quantity::Enthalpy, 11.8, Quantity::WetBulb, 32,
       Status::PairDoesNotFixState},
      {"Tdp above Twb", Units::SI, atm, Quantity::DewPoint, 15, Quantity::WetBulb, 14, Status::AboveSaturation},
      {"h above saturation at its Twb", Units::SI, atm, Quantity::WetBulb, 20, Quantity::Enthalpy, 58,
       Status::AboveSaturation},
      {"h below dry air at its Twb", Units::SI, atm, Quantity::WetBulb, 20, Quantity::Enthalpy, 50,
       Status::NoState},
      {"v colder than the range at its RH", Units::SI, atm, Quantity::RelativeHumidity, 50, Quantity::Volume, 0.3,
       Status::OutOfRange},
      {"RH and h past the top of W", Units::SI, atm, Quantity::RelativeHumidity, 50, Quantity::Enthalpy, 1e6,
       Status::HumidityRatioOutOfRange},
      {"h too low for any air", Units::SI, atm, Quantity::Enthalpy, -150, Quantity::Volume, 0.8,
       Status::OutOfRange},
      {"phi over 100", Units::SI, atm, Quantity::DryBulb, 20, Quantity::RelativeHumidity, 100.01,
       Status::AboveSaturation},
      {"Twb above Tdb", Units::SI, atm, Quantity::DryBulb, 20, Quantity::WetBulb, 20.01, Status::AboveSaturation},
      {"Tdp above Tdb", Units::InchPound, 14.696, Quantity::DryBulb, 68, Quantity::DewPoint, 68.1,
       Status::AboveSaturation},
      {"W above Ws", Units::SI, atm, Quantity::DryBulb, 20, Quantity::HumidityRatio, 0.0148,
       Status::AboveSaturation},
      {"h above hs", Units::SI, atm, Quantity::DryBulb, 20, Quantity::Enthalpy, 58, Status::AboveSaturation},
      {"v above vs", Units::SI, atm, Quantity::DryBulb, 20, Quantity::Volume, 0.86, Status::AboveSaturation},
      {"W with h above hs", Units::SI, atm, Quantity::HumidityRatio, 0.02, Quantity::Enthalpy, 70,
       Status::AboveSaturation},
      {"W with Twb, W above Ws(Twb)", Units::SI, atm, Quantity::HumidityRatio, 0.02, Quantity::WetBulb, 20,
       Status::AboveSaturation},
      {"h below dry air", Units::SI, atm, Quantity::DryBulb, 20, Quantity::Enthalpy, 20, Status::NoState},
      {"v below dry air", Units::SI, atm, Quantity::DryBulb, 20, Quantity::Volume, 0.8, Status::NoState},
      {"Twb below dry air", Units::SI, atm, Quantity::DryBulb, 40, Quantity::WetBulb, 10, Status::NoState},
      {"phi with dry air", Units::SI, atm, Quantity::HumidityRatio, 0, Quantity::RelativeHumidity, 50,
       Status::NoState},
      {"no phi with vapour", Units::SI, atm, Quantity::HumidityRatio, 0.01, Quantity::RelativeHumidity, 0,
       Status::NoState},
      {"pressure low", Units::SI, 49.99, Quantity::DryBulb, 20, Quantity::RelativeHumidity, 50,
       Status::OutOfRange},
      {"pressure high", Units::InchPound, 17.41, Quantity::DryBulb, 68, Quantity::RelativeHumidity, 50,
       Status::OutOfRange},
      {"Tdb low", Units::SI, atm, Quantity::DryBulb, -100.01, Quantity::RelativeHumidity, 50, Status::OutOfRange},
      {"Tdb high", Units::InchPound, 14.696, Quantity::DryBulb, 392.1, Quantity::HumidityRatio, 0.01,
       Status::OutOfRange},
      {"Twb below range", Units::SI, atm, Quantity::HumidityRatio, 0, Quantity::WetBulb, -100.5,
       Status::OutOfRange},
      {"negative phi", Units::SI, atm, Quantity::DryBulb, 20, Quantity::RelativeHumidity, -1, Status::OutOfRange},
      {"negative W", Units::SI, atm, Quantity::DryBulb, 20, Quantity::HumidityRatio, -1e-6, Status::OutOfRange},
      {"zero volume", Units::SI, atm, Quantity::HumidityRatio, 0.01, Quantity::Volume, 0, Status::OutOfRange},
      {"not a number", Units::SI, atm, Quantity::DryBulb, std::nan(""), Quantity::RelativeHumidity, 50,
       Status::OutOfRange},
      {"infinite W", Units::SI, atm, Quantity::DryBulb, 150, Quantity::HumidityRatio, INFINITY,
       Status::OutOfRange},
      {"solved Tdb above range", Units::SI, atm, Quantity::HumidityRatio, 0.01, Quantity::Enthalpy, 260,
       Status::OutOfRange},
      {"solved Tdb below range by phi", Units::SI, atm, Quantity::HumidityRatio, 1e-9,
       Quantity::RelativeHumidity, 100, Status::OutOfRange},
      // RH 47.38 % at 122.2 °C holds nearly all vapour: W would pass 100.
      {"solved W above range", Units::SI, atm, Quantity::DryBulb, 122.2061, Quantity::RelativeHumidity,
       47.37948963446929, Status::HumidityRatioOutOfRange},
  };
  for (const Case& c : cases) {
    const psych::Solved s = psych::stateFrom(c.u, c.p, c.known, c.kv, c.second, c.sv);
    EXPECT_EQ(s.status, c.expected) << c.what;
    if (s.status != Status::Ok) {
      EXPECT_EQ(s.state.Tdb, 0) << c.what;
      EXPECT_EQ(s.state.W, 0) << c.what;
    }
  }
}

}  // namespace

// Whatever is typed, a pair gives a status and finite values, and an Ok
// state is consistent; no solve fails to converge.
TEST(PsychState, ExtremeInputsGiveAStatusAndFiniteValues) {
  const double values[] = {0,    1e-300, 1e-12, 1e-8, 0.5,   1,      32,          81.3, 99.97, 100,
                           1e6,  1e300,  -1e300, -100, -148,  200,    392,         DBL_MAX, INFINITY, std::nan("")};
  int notConverged = 0;
  for (Units u : {Units::SI, Units::InchPound}) {
    const psych::Range range = psych::temperatureRange(u);
    for (int k = 0; k < 7; ++k) {
      for (int q = 0; q < 7; ++q) {
        for (double a : values) {
          for (double b : values) {
            const psych::Solved s = psych::stateFrom(u, psych::standardPressure(u), static_cast<Quantity>(k), a,
                                                     static_cast<Quantity>(q), b);
            if (s.status == Status::NotConverged) ++notConverged;
            const psych::MoistAir& m = s.state;
            for (double x : {m.Tdb, m.Twb, m.Tdp, m.RH, m.W, m.h, m.v, m.pw}) ASSERT_TRUE(std::isfinite(x));
            if (s.status == Status::Ok) {
              EXPECT_TRUE(m.RH >= 0 && m.RH <= 100 && m.W >= 0 && m.Twb <= m.Tdb && m.Tdp <= m.Tdb &&
                          m.Twb >= range.min && m.Tdp >= range.min && m.Tdb <= range.max)
                  << k << " " << a << " " << q << " " << b;
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(notConverged, 0);
}
