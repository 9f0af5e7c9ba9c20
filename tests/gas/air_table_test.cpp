// Dry air against the classic air table (ideal-gas properties of air in SI,
// after Keenan and Kaye's Gas Tables): h, u, s°, Pr and vr per kg at 300,
// 500, 1000 and 2000 K. The polynomial data and the classic table's older
// spectroscopic data differ by up to about 0.3 %.

#include <gtest/gtest.h>

#include <cmath>

#include "gas/Display.h"
#include "gas/Model.h"

namespace {

struct ClassicRow {
  double T, h, Pr, u, vr, s0;  // K, kJ/kg, -, kJ/kg, -, kJ/(kg K)
};

// Classic air table, SI (T, h, Pr, u, vr, s°).
constexpr ClassicRow kClassic[] = {
    {300, 300.19, 1.3860, 214.07, 621.2, 1.70203},
    {500, 503.02, 8.411, 359.49, 170.6, 2.21952},
    {1000, 1046.04, 114.0, 758.94, 25.17, 2.96770},
    {2000, 2252.1, 2068, 1678.7, 2.776, 3.79783},
};

double relative(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

TEST(AirTable, FollowsTheClassicTableWithinThreeTenthsOfAPercent) {
  for (const ClassicRow& c : kClassic) {
    SCOPED_TRACE(c.T);
    const gas::Properties p = gas::massProperties(gas::Gas::Air, c.T);
    EXPECT_LT(relative(p.h, c.h), 0.003);
    EXPECT_LT(relative(p.u, c.u), 0.003);
    EXPECT_LT(relative(p.s0, c.s0), 0.003);
    // Pr = exp(Δs°/R) magnifies a difference in Δs° by Δs°/R (7.3 at
    // 2000 K); with R = 0.287049 kJ/(kg K) here against the classic 0.2870
    // the 2000 K row differs by 0.33 % in Pr and vr.
    const double prTolerance = c.T < 1500 ? 0.003 : 0.0035;
    EXPECT_LT(relative(p.Pr, c.Pr), prTolerance);
    EXPECT_LT(relative(p.vr, c.vr), prTolerance);
  }
}

// The classic air table in English units (after the same Gas Tables), at
// 540 and 1000 R: Btu/lbm, and vr on the English table's own scale. Its s0
// has a datum of its own (0.60078 at 540 R), so only the difference is
// compared.
TEST(AirTable, FollowsTheClassicEnglishTable) {
  namespace gd = gas::display;
  constexpr ClassicRow kEnglish[] = {
      {540, 129.06, 1.3860, 92.04, 144.32, 0.60078},
      {1000, 240.98, 12.298, 172.43, 30.12, 0.75042},
  };
  auto row = [](double T) {
    return gd::displayed(gas::Gas::Air, gas::molarProperties(gas::Gas::Air, T / 1.8), engine::UnitSystem::English,
                         gd::Basis::Mass);
  };
  for (const ClassicRow& c : kEnglish) {
    SCOPED_TRACE(c.T);
    const gas::Properties p = row(c.T);
    EXPECT_LT(relative(p.h, c.h), 0.003);
    EXPECT_LT(relative(p.u, c.u), 0.003);
    EXPECT_LT(relative(p.Pr, c.Pr), 0.003);
    EXPECT_LT(relative(p.vr, c.vr), 0.003);
  }
  EXPECT_NEAR(row(540).vr, 144.32, 1e-9);  // the scale's anchor
  EXPECT_LT(relative(row(1000).s0 - row(540).s0, kEnglish[1].s0 - kEnglish[0].s0), 0.003);
  EXPECT_NEAR(row(540).s0, 1.70203 / 4.1868, 1e-12);  // one datum, converted
}

TEST(AirTable, DatumIsTheClassicOne) {
  const gas::Properties p = gas::massProperties(gas::Gas::Air, 300.0);
  EXPECT_NEAR(p.s0, 1.70203, 1e-12);
  EXPECT_NEAR(p.Pr, 1.3860, 1e-12);
  EXPECT_NEAR(p.vr, 621.2, 1e-9);
  // Molar mass of the mixture 78.084 % N2, 20.946 % O2, 0.934 % Ar, 0.036 % CO2.
  EXPECT_NEAR(gas::info(gas::Gas::Air).molarMass, 28.9654, 1e-4);
}

// Air is the ideal mixture of its parts: h the mole-fraction sum, s° the
// absolute mixture entropy (mixing included) less one constant.
TEST(AirTable, IsTheMixtureOfItsParts) {
  struct Part {
    gas::Gas gas;
    double x;
  };
  constexpr Part kParts[] = {
      {gas::Gas::N2, 0.78084}, {gas::Gas::O2, 0.20946}, {gas::Gas::Ar, 0.00934}, {gas::Gas::CO2, 0.00036}};
  const double M = gas::info(gas::Gas::Air).molarMass;
  for (double T : {220.0, 300.0, 999.0, 1500.0, 2950.0}) {
    double h = 0, cp = 0, s = 0;
    for (const Part& p : kParts) {
      const gas::Properties r = gas::molarProperties(p.gas, T);
      h += p.x * r.h;
      cp += p.x * r.cp;
      s += p.x * (r.s0 - 8.314462618 * std::log(p.x));
    }
    const gas::Properties air = gas::molarProperties(gas::Gas::Air, T);
    EXPECT_NEAR(air.h, h, 1e-9 * h) << T;
    EXPECT_NEAR(air.cp, cp, 1e-12 * cp) << T;
    EXPECT_NEAR((s - air.s0) / M, 5.16461, 5e-6) << T;
  }
}

}  // namespace
