// Saturation pressure against the handbook's table of water at saturation,
// its inverse (the dew point), and the saturation row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "psych/Model.h"

namespace {

using psych::Units;

struct TableValue {
  double t;       // °C or °F
  double pws;     // kPa or psia, as printed
  double lastDigit;  // the unit of the printed value's last digit
};

// ASHRAE Handbook—Fundamentals (2017), chapter 1, Table 3 (Thermodynamic
// Properties of Water at Saturation, computed from the reference
// formulation), SI edition, kPa.
constexpr TableValue kTableSI[] = {
    {-60, 0.00108, 1e-5},     {-20, 0.10324, 1e-5},     {-5, 0.40174, 1e-5},      {5, 0.8726, 1e-4},
    {25, 3.1697, 1e-4},       {50, 12.3513, 1e-4},      {100, 101.4180, 1e-4},    {106, 125.1472, 1e-4},
    {107, 129.5145, 1e-4},    {108, 134.0065, 1e-4},    {109, 138.6261, 1e-4},    {110, 143.3760, 1e-4},
    {111, 148.2588, 1e-4},    {112, 153.2775, 1e-4},    {113, 158.4348, 1e-4},    {114, 163.7337, 1e-4},
    {150, 476.1014, 1e-4},
};

// The same table, inch-pound edition, psia.
constexpr TableValue kTableIP[] = {
    {-76, 0.000157, 1e-6}, {-4, 0.014974, 1e-6}, {23, 0.058268, 1e-6}, {41, 0.12656, 1e-5},
    {77, 0.45973, 1e-5},   {122, 1.79140, 1e-5}, {212, 14.7094, 1e-4}, {300, 67.0206, 1e-4},
};

// The Hyland–Wexler equations follow the reference formulation to 0.03 %;
// values printed with fewer digits are held to half their last digit.
void expectTable(Units u, const TableValue* begin, const TableValue* end) {
  for (const TableValue* row = begin; row != end; ++row) {
    const double tolerance = std::max(3e-4 * row->pws, 0.5 * row->lastDigit);
    EXPECT_NEAR(psych::saturationPressure(u, row->t), row->pws, tolerance) << "t = " << row->t;
  }
}

TEST(PsychSaturation, PressureFollowsTheHandbookTableInBothUnitSystems) {
  expectTable(Units::SI, std::begin(kTableSI), std::end(kTableSI));
  expectTable(Units::InchPound, std::begin(kTableIP), std::end(kTableIP));
}

// The IP coefficients are the SI equations rewritten for °R and psia: over
// the whole range the two systems agree to the rounding of the printed
// coefficients (a few parts in 10^6), on both sides of the freezing point.
TEST(PsychSaturation, InchPoundCoefficientsAgreeWithSiOverTheWholeRange) {
  constexpr double kPsiaPerKPa = 1 / 6.894757293168;
  for (double t = -100; t <= 200; t += 0.5) {
    const double si = psych::saturationPressure(Units::SI, t) * kPsiaPerKPa;
    const double ip = psych::saturationPressure(Units::InchPound, t * 1.8 + 32);
    EXPECT_NEAR(ip / si, 1, 2e-6) << "t = " << t << " °C";
  }
}

TEST(PsychSaturation, IceBelowFreezingWaterAtAndAbove) {
  for (Units u : {Units::SI, Units::InchPound}) {
    const double f = psych::freezingPoint(u);
    const double ice = psych::saturationPressure(u, std::nextafter(f, -1000));
    const double water = psych::saturationPressure(u, f);
    // 611.15 Pa over ice and 611.21 Pa over water at 0 °C: the 0.01 % step
    // between the two equations.
    EXPECT_GT(water, ice);
    EXPECT_NEAR(water / ice - 1, 9.7e-5, 0.3e-5);
  }
  EXPECT_NEAR(psych::saturationPressure(Units::SI, 0), 0.611213, 1e-6);
  EXPECT_NEAR(psych::saturationPressure(Units::SI, -1e-9), 0.611154, 1e-6);
}

TEST(PsychSaturation, OutsideTheRangeThereIsNoPressure) {
  EXPECT_EQ(psych::saturationPressure(Units::SI, -100.001), 0);
  EXPECT_EQ(psych::saturationPressure(Units::SI, 200.001), 0);
  EXPECT_EQ(psych::saturationPressure(Units::InchPound, 392.01), 0);
  EXPECT_EQ(psych::saturationPressure(Units::SI, std::nan("")), 0);
  EXPECT_GT(psych::saturationPressure(Units::SI, -100), 0);
  EXPECT_GT(psych::saturationPressure(Units::InchPound, -148), 0);
}

// The dew point is the exact inverse of the saturation pressure, over ice
// and over water, up to the ends of the range.
TEST(PsychSaturation, TemperatureIsTheExactInverseOfThePressure) {
  for (Units u : {Units::SI, Units::InchPound}) {
    const psych::Range r = psych::temperatureRange(u);
    const double f = psych::freezingPoint(u);
    for (double t : {r.min, r.min + 1e-6, -60.0, -20.0, f - 1e-7, f, f + 1e-7, 20.0, 99.97, 150.0, r.max}) {
      const psych::SaturationTemperature back = psych::saturationTemperature(u, psych::saturationPressure(u, t));
      ASSERT_TRUE(back.ok) << t;
      EXPECT_NEAR(back.T, t, 1e-9 * (1 + std::fabs(t))) << t;
    }
  }
}

TEST(PsychSaturation, TemperatureAtTheEdges) {
  const double f = 0;
  const double ice = psych::saturationPressure(Units::SI, -1e-12);
  const double water = psych::saturationPressure(Units::SI, f);
  // Inside the step at the freezing point: the freezing point.
  const psych::SaturationTemperature step = psych::saturationTemperature(Units::SI, 0.5 * (ice + water));
  EXPECT_TRUE(step.ok);
  EXPECT_EQ(step.T, 0);
  // Beyond the range: not ok, and the nearer end of the range.
  const psych::SaturationTemperature below = psych::saturationTemperature(Units::SI, 1e-7);
  EXPECT_FALSE(below.ok);
  EXPECT_EQ(below.T, -100);
  const psych::SaturationTemperature none = psych::saturationTemperature(Units::SI, 0);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.T, -100);
  const psych::SaturationTemperature above = psych::saturationTemperature(Units::InchPound, 300);
  EXPECT_FALSE(above.ok);
  EXPECT_EQ(above.T, 392);
}

TEST(PsychSaturation, RowHoldsSaturatedAirUpToTheBoilingPoint) {
  // 25 °C at the standard atmosphere: Ws from pws, hs and vs from Ws.
  const psych::SaturationRow row = psych::saturationAt(Units::SI, 101.325, 25);
  ASSERT_TRUE(row.ok);
  EXPECT_NEAR(row.pws, 3.1697, 3e-4 * 3.1697);
  EXPECT_NEAR(row.Ws, 0.621945 * row.pws / (101.325 - row.pws), 1e-15);
  EXPECT_NEAR(row.hs, 1.006 * 25 + row.Ws * (2501 + 1.86 * 25), 1e-12);
  EXPECT_NEAR(row.vs, 0.287042 * 298.15 * (1 + 1.607858 * row.Ws) / 101.325, 1e-14);

  const psych::SaturationRow ip = psych::saturationAt(Units::InchPound, 14.696, 77);
  ASSERT_TRUE(ip.ok);
  EXPECT_NEAR(ip.hs, 0.240 * 77 + ip.Ws * (1061 + 0.444 * 77), 1e-12);
  EXPECT_NEAR(ip.vs, 53.350 / 144 * (77 + 459.67) * (1 + 1.607858 * ip.Ws) / 14.696, 1e-13);

  // At 100 °C the vapour alone exceeds the standard atmosphere (101.418 kPa):
  // no saturated air, but the saturation pressure is still given.
  const psych::SaturationRow boiling = psych::saturationAt(Units::SI, 101.325, 100);
  EXPECT_FALSE(boiling.ok);
  EXPECT_NEAR(boiling.pws, 101.418, 0.03);
  EXPECT_EQ(boiling.Ws, 0);
  // At 50 kPa air saturates only below about 81 °C.
  EXPECT_TRUE(psych::saturationAt(Units::SI, 50, 81).ok);
  EXPECT_FALSE(psych::saturationAt(Units::SI, 50, 82).ok);
  // Pressure or temperature outside the range.
  EXPECT_FALSE(psych::saturationAt(Units::SI, 49.9, 20).ok);
  EXPECT_FALSE(psych::saturationAt(Units::SI, 101.325, 200.5).ok);
  EXPECT_EQ(psych::saturationAt(Units::SI, 101.325, 200.5).pws, 0);
}

}  // namespace
