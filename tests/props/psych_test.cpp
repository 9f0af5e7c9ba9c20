// Moist air from the command line: rows from every kind of pair against the
// model at the same pressure, the reasons of invalid pairs, the pressure
// option, masks that fit their cells over the whole range, and the
// saturation table.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "TestSupport.h"
#include "props/PsychSubstance.h"
#include "props/Substances.h"
#include "props/Tables.h"
#include "psych/Display.h"
#include "psych/Model.h"

namespace props {
namespace {

namespace pd = psych::display;

const Substance& psychAir() { return *findSubstance("psych"); }

using props_test::solve;

using props_test::trimmed;

// Significant digits of a printed number.
int significantDigits(const std::string& text) {
  int n = 0;
  bool leading = true;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++n;
  }
  return n;
}

// The handbook's example states: every row is the model's state at the
// row's pressure, each cell its value in the column's mask; a few cells
// are pinned as the handbook tabulates them (W of air at 25 C, 50 %, at
// the standard atmosphere is 0.009881 kg/kg).
TEST(PsychRows, EveryPairIsTheModelStateInTheColumnMasks) {
  struct Case {
    UnitSystem units;
    double pressure;  // 0: the standard atmosphere
    const char *a, *aText, *b, *bText;
    psych::Quantity known, second;
    double kx, sx;
  };
  using Q = psych::Quantity;
  const UnitSystem SI = UnitSystem::SI, EN = UnitSystem::English;
  const Case cases[] = {
      {SI, 0, "Tdb", "25", "RH", "50", Q::DryBulb, Q::RelativeHumidity, 25, 50},
      {SI, 0, "rh", "50", "TDB", "25", Q::DryBulb, Q::RelativeHumidity, 25, 50},  // either order, any case
      {SI, 84.5, "Tdb", "30", "Twb", "20", Q::DryBulb, Q::WetBulb, 30, 20},
      {SI, 0, "Tdb", "-20", "Tdp", "-25", Q::DryBulb, Q::DewPoint, -20, -25},
      {SI, 0, "W", "0.01", "h", "50", Q::HumidityRatio, Q::Enthalpy, 0.01, 50},
      {SI, 120, "W", "0.02", "v", "0.8", Q::HumidityRatio, Q::Volume, 0.02, 0.8},
      {SI, 0, "W", "0.05", "Twb", "45", Q::HumidityRatio, Q::WetBulb, 0.05, 45},
      {SI, 50, "Tdb", "150", "W", "30", Q::DryBulb, Q::HumidityRatio, 150, 30},  // above the boiling point
      {EN, 0, "Tdb", "77", "RH", "50", Q::DryBulb, Q::RelativeHumidity, 77, 50},
      {EN, 12.5, "Tdb", "-40", "W", "0.00005", Q::DryBulb, Q::HumidityRatio, -40, 0.00005},
      {EN, 0, "W", "0.01", "RH", "40", Q::HumidityRatio, Q::RelativeHumidity, 0.01, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "=" + c.aText + " " + c.b + "=" + c.bText + " at " + std::to_string(c.pressure));
    const PsychSubstance s(Barometer{c.pressure > 0, c.pressure, c.units});
    const Row row = solve(s, c.units, c.a, c.aText, c.b, c.bText);
    ASSERT_TRUE(row.valid) << row.reason;
    const double p = c.pressure > 0 ? c.pressure : psych::standardPressure(pd::modelUnits(c.units));
    const psych::Solved m = psych::stateFrom(pd::modelUnits(c.units), p, c.known, c.kx, c.second, c.sx);
    ASSERT_EQ(m.status, psych::Status::Ok);
    for (std::size_t i = 0; i < pd::kColumns.size(); ++i) {
      const double v = pd::valueOf(m.state, pd::kColumns[i]);
      EXPECT_DOUBLE_EQ(row.values[i], v) << i;
      EXPECT_EQ(row.texts[i], engine::formatWithMask(pd::maskFor(pd::kColumns[i], v), v)) << i;
    }
    EXPECT_EQ(row.phase, "moist air");
  }
  const Row handbook = solve(psychAir(), UnitSystem::SI, "Tdb", "25", "RH", "50");
  EXPECT_EQ(trimmed(handbook.texts[4]), "0.0098810");
  EXPECT_EQ(trimmed(handbook.texts[5]), "50.322");
}

// Any two values fix the row, not only those with Tdb or W: each pair of a
// row's shown texts, typed again, gives a row that shows both as typed.
TEST(PsychRows, AnyTwoValuesComeBackAsTyped) {
  struct Base {
    UnitSystem units;
    double pressure;  // 0: the standard atmosphere
    const char *tdb, *rh;
  };
  const Base bases[] = {{UnitSystem::SI, 0, "25", "50"},     {UnitSystem::SI, 84.5, "30", "20"},
                        {UnitSystem::SI, 50, "-10", "60"},   {UnitSystem::SI, 120, "60", "30"},
                        {UnitSystem::SI, 0, "3", "56.406"}, {UnitSystem::English, 0, "77", "50"},
                        {UnitSystem::English, 7.25, "20", "80"}};
  int pairs = 0;
  for (const Base& b : bases) {
    const PsychSubstance s(Barometer{b.pressure > 0, b.pressure, b.units});
    const Row base = solve(s, b.units, "Tdb", b.tdb, "RH", b.rh);
    ASSERT_TRUE(base.valid) << b.tdb << " " << b.rh;
    for (std::size_t i = 0; i < pd::kColumns.size(); ++i) {
      for (std::size_t j = 0; j < pd::kColumns.size(); ++j) {
        const std::string ni(pd::textOf(pd::kColumns[i]).name), nj(pd::textOf(pd::kColumns[j]).name);
        if (i == j || (ni == "W" && nj == "Tdp") || (ni == "Tdp" && nj == "W")) continue;
        const std::string ti = trimmed(base.texts[i]), tj = trimmed(base.texts[j]);
        SCOPED_TRACE(ni + "=" + ti + " " + nj + "=" + tj);
        const Row row = solve(s, b.units, ni, ti, nj, tj);
        ++pairs;
        ASSERT_TRUE(row.valid) << row.reason;
        EXPECT_EQ(trimmed(row.texts[i]), ti);
        EXPECT_EQ(trimmed(row.texts[j]), tj);
      }
    }
  }
  EXPECT_EQ(pairs, 7 * 40);

  // A typed Tdb or W leads in the order typed, as the table's known value:
  // air a rounding past saturation is the saturated air of the W typed
  // (first) or of the Tdb typed (first).
  EXPECT_EQ(trimmed(solve(psychAir(), UnitSystem::SI, "W", "0.0001165", "Tdb", "-36.500").texts[5]), "-36.435");
  EXPECT_EQ(trimmed(solve(psychAir(), UnitSystem::SI, "Tdb", "-36.500", "W", "0.0001165").texts[5]), "-36.436");
}

TEST(PsychRows, DryAndSaturatedAirAndInvalidPairsSayWhy) {
  const Row dry = solve(psychAir(), UnitSystem::SI, "Tdb", "20", "RH", "0");
  ASSERT_TRUE(dry.valid);
  EXPECT_EQ(dry.phase, "dry air");
  EXPECT_FALSE(dry.hasValue[2]) << "dry air has no dew point";
  EXPECT_EQ(dry.texts[2], "");
  EXPECT_EQ(solve(psychAir(), UnitSystem::SI, "Tdb", "20", "RH", "100").phase, "saturated air");

  struct Case {
    const char *a, *aText, *b, *bText;
    std::string reason;
  };
  const Case cases[] = {
      {"W", "0.01", "Tdp", "10", "a humidity ratio and a dew point do not fix a state: each gives the other"},
      {"Tdp", "10", "W", "0.01", "a humidity ratio and a dew point do not fix a state: each gives the other"},
      {"W", "0", "RH", "0", "dry air at 0 % relative humidity has any dry bulb"},
      {"Tdb", "25", "Twb", "30", "the wet bulb is above the dry bulb"},
      {"Tdb", "25", "Tdp", "26", "the dew point is above the dry bulb"},
      {"Tdb", "25", "RH", "120", "the relative humidity is above 100 %"},
      {"Tdb", "25", "W", "0.05", "the state lies above saturation: more vapour than saturated air holds"},
      {"Tdb", "250", "RH", "10", "the dry bulb is outside the range -100 to 200 Deg C"},
      {"Tdb", "25", "W", "101", "the humidity ratio is outside the range 0 to 100 kg/kg dry air"},
      {"W", "0.001", "h", "-200", "the state lies outside the range of the model (temperatures -100 to 200 Deg C)"},
      {"Tdb", "122.2061", "RH", "47.37948963446929",
       "the humidity ratio of the state would exceed the range 0 to 100 kg/kg dry air"},
      {"Twb", "0", "h", "9.48",
       "a wet bulb at the freezing point and an enthalpy do not fix a state: the enthalpy is the same all along that "
       "wet bulb"},
      {"RH", "50", "h", "-150", "the state lies outside the range of the model (temperatures -100 to 200 Deg C)"},
      {"Twb", "20", "h", "60", "the state lies above saturation: more vapour than saturated air holds"},
      {"Twb", "20", "h", "50", "no moist air has the two values at this pressure"},
      {"Twb", "14", "Tdp", "15", "the dew point is above the wet bulb"},
      {"Tdb", "2O", "RH", "50", "a value is not a number the table can read"},
      {"Tdb", "1e+", "RH", "50", "a value is not a number the table can read"},
      {"Tdb", "20", "Tdb", "21", "the same property is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "=" + c.aText + " " + c.b + "=" + c.bText);
    const Row row = solve(psychAir(), UnitSystem::SI, c.a, c.aText, c.b, c.bText);
    EXPECT_FALSE(row.valid);
    EXPECT_EQ(row.reason, c.reason);
    EXPECT_EQ(row.texts[6], "Invalid");
  }
}

// A pressure given in kPa serves English rows in psia: the same air.
TEST(PsychRows, PressureGivenInOneSystemServesTheOther) {
  const PsychSubstance s(Barometer{true, 84.5, UnitSystem::SI});
  const Row si = solve(s, UnitSystem::SI, "Tdb", "30", "RH", "40");
  const Row en = solve(s, UnitSystem::English, "Tdb", "86", "RH", "40");
  ASSERT_TRUE(si.valid && en.valid);
  EXPECT_NEAR(en.values[4], si.values[4], 1e-6 * si.values[4]) << "W is the same in lb/lb and kg/kg";
  EXPECT_NE(si.values[4], solve(psychAir(), UnitSystem::SI, "Tdb", "30", "RH", "40").values[4]);
}

// Every value of each column's range fits its cell with about five figures
// (five from 1 up; in W and pws from 0.001 up).
TEST(PsychMasks, EveryValueOfTheRangeFitsItsCell) {
  for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
    const psych::Units u = pd::modelUnits(units);
    const psych::Range t = psych::temperatureRange(u);
    std::vector<std::vector<double>> values(7);
    for (double x = t.min; x <= t.max; x += (t.max - t.min) / 600) {
      for (int k = 0; k < 3; ++k) values[k].push_back(x);
    }
    for (double x = 1e-9; x <= 100; x *= 1.07) {
      values[3].push_back(x);
      values[4].push_back(x);
    }
    values[4].push_back(100);
    // Enthalpy and volume at the corners of the range and between.
    for (const double p : {psych::pressureRange(u).min, psych::pressureRange(u).max}) {
      for (double W = 0; W <= 100; W = W == 0 ? 1e-6 : W * 1.5) {
        for (const double T : {t.min, t.max, psych::freezingPoint(u)}) {
          const psych::Solved m = psych::stateFrom(u, p, psych::Quantity::DryBulb, T, psych::Quantity::HumidityRatio, W);
          if (m.status != psych::Status::Ok) continue;
          values[5].push_back(m.state.h);
          values[6].push_back(m.state.v);
        }
      }
    }
    for (std::size_t c = 0; c < 7; ++c) {
      ASSERT_FALSE(values[c].empty());
      for (const double v : values[c]) {
        const std::string text = pd::cellText(pd::kColumns[c], v);
        ASSERT_LE(static_cast<int>(text.size()), engine::kCells[c].width()) << c << " " << v << " '" << text << "'";
        // Four decimals at most but in W, which reaches 1e-9.
        if (std::fabs(v) >= 1 || (c == 4 && v >= 0.001)) {
          EXPECT_GE(significantDigits(text), 5) << c << " " << v << " '" << text << "'";
        }
      }
    }
    for (double T = t.min; T <= t.max; T += 1) {
      const double pws = psych::saturationPressure(u, T);
      const std::string text = pd::cellText(pd::SaturationColumn::pws, pws);
      ASSERT_LE(static_cast<int>(text.size()), engine::kCells[1].width()) << pws;
      if (pws >= 0.0001) {
        EXPECT_GE(significantDigits(text), 5) << pws << " '" << text << "'";
      }
    }
  }
}

// The saturation table: each row the model's saturated air at the table's
// pressure, pws at 0 C as the handbook tabulates it; no row at or above
// the boiling point.
TEST(PsychTables, SaturationByDryBulb) {
  TableRequest request;
  request.kind = TableKind::Own;
  request.from = "-20";
  request.to = "110";
  request.step = "10";
  const Table table = buildTable(psychAir(), UnitSystem::SI, request);
  ASSERT_TRUE(table.problem.empty()) << table.problem;
  ASSERT_EQ(table.sheet.columns.size(), 5u);
  EXPECT_EQ(table.sheet.columns[1].name, "pws");
  EXPECT_EQ(table.sheet.columns[1].unit, "kPa");
  ASSERT_EQ(table.rows.size(), 14u);
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const double T = -20 + 10.0 * static_cast<double>(i);
    SCOPED_TRACE(T);
    const psych::SaturationRow s = psych::saturationAt(psych::Units::SI, 101.325, T);
    const Row& row = table.rows[i];
    ASSERT_EQ(row.valid, s.ok);
    if (!row.valid) {
      EXPECT_EQ(row.reason, "at or above the boiling point at 101.325 kPa air cannot be saturated");
      EXPECT_EQ(row.texts[0], pd::cellText(pd::SaturationColumn::Tdb, T));
      continue;
    }
    for (std::size_t c = 0; c < 5; ++c) {
      EXPECT_EQ(row.texts[c], pd::cellText(pd::kSaturationColumns[c], pd::valueOf(s, pd::kSaturationColumns[c])));
    }
  }
  EXPECT_EQ(trimmed(table.rows[2].texts[1]), "0.61121");
  EXPECT_TRUE(table.rows[11].valid);
  EXPECT_FALSE(table.rows[12].valid) << "pws(100 C) = 101.42 kPa: above the boiling point";

  // At 84.5 kPa water boils near 95 C.
  const PsychSubstance high(Barometer{true, 84.5, UnitSystem::SI});
  request.from = "90";
  request.to = "100";
  request.step = "5";
  const Table t = buildTable(high, UnitSystem::SI, request);
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_TRUE(t.rows[0].valid);
  EXPECT_FALSE(t.rows[2].valid);
}

}  // namespace
}  // namespace props
