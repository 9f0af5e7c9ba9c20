// Ideal gases from the command line: one value fixes a row, in SI and
// English units per mass or per mole; every enterable column solves back to
// the row's temperature; values outside a gas's range say which range;
// masks fit their cells for every gas over its whole range; the table by
// temperature.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gas/Display.h"
#include "gas/Model.h"
#include "TestSupport.h"
#include "props/GasSubstance.h"
#include "props/Output.h"
#include "props/Substances.h"
#include "props/Tables.h"

namespace props {
namespace {

namespace gd = gas::display;
using gas::Gas;

Row solve(const Substance& s, UnitSystem units, std::string_view name, std::string_view text) {
  const std::size_t c = columnNamed(s, name);
  return s.makeSolver()->solve(units, Pair{c, text, c, text});
}

using props_test::trimmed;

// Air at 300 K on the classic air table's datum: s0 = 1.70203 kJ/(kg K),
// Pr = 1.3860, vr = 621.2.
TEST(GasRows, AirAt300KelvinIsTheTablesDatum) {
  const Row row = solve(*findSubstance("gas"), UnitSystem::SI, "t", "300");
  ASSERT_TRUE(row.valid) << row.reason;
  EXPECT_EQ(row.phase, "dry air");
  EXPECT_EQ(trimmed(row.texts[0]), "300.00");
  EXPECT_EQ(trimmed(row.texts[3]), "1.7020");
  EXPECT_EQ(trimmed(row.texts[4]), "1.3860");
  EXPECT_EQ(trimmed(row.texts[5]), "621.20");
  const gas::Properties m = gas::massProperties(Gas::Air, 300);
  EXPECT_DOUBLE_EQ(row.values[1], m.h);
  EXPECT_DOUBLE_EQ(row.values[6], m.cp);
}

// From every enterable column of a row the same row comes back, in both
// unit systems and bases; English values are the SI ones in R, IT Btu/lbm
// (2.326 kJ/kg) and Btu/(lbm R) (4.1868 kJ/(kg K)), or per pound-mole.
TEST(GasRows, EveryEnterableColumnSolvesBackAndEnglishIsConverted) {
  for (const Gas g : {Gas::Air, Gas::CO2, Gas::H2, Gas::CH4}) {
    for (const gd::Basis basis : {gd::Basis::Mass, gd::Basis::Mole}) {
      const GasSubstance s(g, basis);
      SCOPED_TRACE(std::string(gas::info(g).formula) + (basis == gd::Basis::Mass ? " mass" : " mole"));
      const Row si = solve(s, UnitSystem::SI, "T", "1234.5");
      const Row en = solve(s, UnitSystem::English, "T", "2222.1");  // 1234.5 K
      ASSERT_TRUE(si.valid && en.valid);
      // vr on the English air table's scale, 144.32 at 540 R where SI has 621.2 at 300 K.
      const double factors[] = {1.8, 1 / 2.326, 1 / 2.326, 1 / 4.1868, 1, 144.32 / 621.2, 1 / 4.1868};
      for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(en.values[i], si.values[i] * factors[i], 1e-9 * en.values[i]) << i;
      const gas::Properties molar = gas::molarProperties(g, 1234.5);
      EXPECT_NEAR(si.values[1], basis == gd::Basis::Mass ? molar.h / gas::info(g).molarMass : molar.h, 1e-9 * molar.h);
      for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
        const Row& row = units == UnitSystem::SI ? si : en;
        for (const char* name : {"h", "u", "s0", "Pr", "vr"}) {
          const std::string text = preciseText(row.values[columnNamed(s, name)], false);
          if (text.find('e') != std::string::npos) continue;  // the table takes no exponents
          const Row back = solve(s, units, name, text);
          ASSERT_TRUE(back.valid) << name << "=" << text << ": " << back.reason;
          EXPECT_NEAR(back.values[0], row.values[0], 1e-7 * row.values[0]) << name;
        }
      }
    }
  }
}

TEST(GasRows, InvalidValuesSayWhy) {
  const GasSubstance co2(Gas::CO2, gd::Basis::Mole);
  struct Case {
    const Substance* s;
    UnitSystem units;
    const char *name, *text;
    std::string reason;
  };
  const Substance* air = findSubstance("Gas");
  const Case cases[] = {
      {air, UnitSystem::SI, "T", "100", "the temperature T is outside the range of Air, 200.00 to 3000.0 K"},
      {air, UnitSystem::English, "T", "6000", "the temperature T is outside the range of Air, 360.00 to 5400.0 R"},
      {&co2, UnitSystem::SI, "h", "1000", "the enthalpy h is outside the range of CO2, 5949.6 to 162258. kJ/kmol"},
      {air, UnitSystem::SI, "cp", "1", "cp is shown, not entered: give T, h, u, s0, Pr or vr"},
      {air, UnitSystem::SI, "T", "abc", "a value is not a number the table can read"},
      {air, UnitSystem::SI, "T", "3e", "a value is not a number the table can read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.text);
    const Row row = solve(*c.s, c.units, c.name, c.text);
    EXPECT_FALSE(row.valid);
    EXPECT_EQ(row.reason, c.reason);
    EXPECT_EQ(row.texts[6], "Invalid");
  }
}

// Every value of every gas from Tmin to Tmax fits its cell with about five
// figures (five from 1 up; in vr from 0.001 up), in both unit systems and bases.
TEST(GasMasks, EveryValueOfEveryGasFitsItsCell) {
  for (int gi = 0; gi < gas::kGasCount; ++gi) {
    const Gas g = static_cast<Gas>(gi);
    for (const gd::Basis basis : {gd::Basis::Mass, gd::Basis::Mole}) {
      for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
        for (double T = gas::info(g).Tmin; T <= gas::info(g).Tmax; T += 10) {
          const gas::Properties p = gd::displayed(g, gas::molarProperties(g, T), units, basis);
          for (std::size_t i = 0; i < 7; ++i) {
            const double v = gas::quantityOf(p, gd::quantityOf(gd::kColumns[i]));
            const std::string text = gd::cellText(gd::kColumns[i], v);
            ASSERT_LE(static_cast<int>(text.size()), engine::kCells[i].width())
                << gas::info(g).formula << " " << T << " " << i << " '" << text << "'";
            int digits = 0;
            bool leading = true;
            for (char ch : text) {
              if (ch < '0' || ch > '9' || (leading && ch == '0')) continue;
              leading = false;
              ++digits;
            }
            // Four decimals at most but in Pr and vr, which reach 1e-5.
            if (v >= 1 || (v >= 0.001 && (i == 4 || i == 5))) {
              EXPECT_GE(digits, 5) << gas::info(g).formula << " " << T << " " << i << " '" << text << "'";
            }
          }
        }
      }
    }
  }
}

// The table by temperature is the rows of the typed temperatures; one
// outside the range keeps its temperature and says why.
TEST(GasTables, RowsByTemperature) {
  const GasSubstance co2(Gas::CO2, gd::Basis::Mass);
  TableRequest request;
  request.kind = TableKind::Own;
  request.from = "100";
  request.to = "2000";
  request.step = "100";
  const Table table = buildTable(co2, UnitSystem::SI, request);
  ASSERT_TRUE(table.problem.empty()) << table.problem;
  ASSERT_EQ(table.rows.size(), 20u);
  EXPECT_EQ(table.sheet.phase, PhasePlace::None);
  EXPECT_FALSE(table.rows[0].valid);
  EXPECT_EQ(trimmed(table.rows[0].texts[0]), "100.00");
  EXPECT_EQ(table.rows[0].reason, "the temperature T is outside the range of CO2, 200.00 to 3000.0 K");
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    const std::string T = std::to_string(100 * (i + 1));
    EXPECT_EQ(table.rows[i].texts, solve(co2, UnitSystem::SI, "T", T).texts) << T;
  }
}

}  // namespace
}  // namespace props
