#include <gtest/gtest.h>

#include "r134a/CoefficientText.h"
#include "r134a/Session.h"

using namespace r134a;

TEST(CoefficientText, ItemsInEveryWrittenForm) {
  struct Case {
    const char* text;
    double value;
  };
  // Exact equality: the reader must give the correctly rounded double of the decimal.
  const Case cases[] = {
      {"0.0d0", 0.0},        {"19.4006d0", 19.4006},  {"-1.29665d-4", -0.000129665},
      {"4056.", 4056.0},     {"0.965209362217E-01", 0.0965209362217},
      {"0.101973338234E+10", 1019733382.34},          {"+2.5e1", 25.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedItems p = parseCoefficientItems(c.text);
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.items.size(), 1u);
    EXPECT_EQ(p.items[0], c.value);
  }
  // Twelve digits survive: a single-precision read would lose the last four.
  EXPECT_NE(parseCoefficientItems("0.101973338234E+10").items[0], double(1019733382.34f));
}

TEST(CoefficientText, SeparatorsAndMalformedItems) {
  const ParsedItems p = parseCoefficientItems(" 40.56,5.0308,\n  0.0000,600.0,");
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.items, (std::vector<double>{40.56, 5.0308, 0.0, 600.0}));
  for (const char* bad : {"1.2.3", "d5", "1e", "12x", "."}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseCoefficientItems(bad).ok);
  }
}

TEST(CoefficientText, FifteenLinesGiveTheItemMap) {
  const ParsedItems p = parseCoefficientLines();
  ASSERT_TRUE(p.ok);
  ASSERT_EQ(p.items.size(), 51u);  // 5 + 4 + 42

  const Session m;
  const FluidData& f = m.fluidData();
  EXPECT_EQ(f.molarMass, 102.030);
  EXPECT_EQ(f.referenceTemperature, 273.15);
  EXPECT_EQ(f.cp0[0], 19.4006);
  EXPECT_EQ(f.cp0[3], 0.0);
  // Items 33..39 of group 3 sit after the trailing comma of line 14 without shift.
  const EquationConstants& e = m.equationConstants();
  EXPECT_EQ(e.b[1], 0.0965209362217);
  EXPECT_EQ(e.b[21], -126998378.601);
  EXPECT_EQ(e.b[32], 2.26238385661);
  EXPECT_EQ(e.Pc, 40.56);
  EXPECT_EQ(e.rhoc, 5.0308);
  EXPECT_EQ(e.Tc, 374.179);
  EXPECT_EQ(e.R, 0.08314471);
  EXPECT_EQ(e.Ptp, 0.003935);
  EXPECT_EQ(e.rhotp, 15.609);
  EXPECT_EQ(e.Ttp, 169.853);
  EXPECT_EQ(e.gamma, 1.0 / (5.0308 * 5.0308));
  EXPECT_EQ(f.group3[39], 0.0);  // item 40 is read, and gamma is derived regardless of it

  const CriticalConstants c = m.criticalConstants();
  EXPECT_EQ(c.Tc, 374.179);
  EXPECT_DOUBLE_EQ(c.Pc, 4056.0);
  EXPECT_EQ(c.vc, 1.0 / 5.0308);
}

TEST(CoefficientText, SolverSettingsKeepTheirPrecision) {
  const Session m;
  EXPECT_EQ(m.solverSettings().pressureFloor, 1e-7);
  EXPECT_EQ(m.solverSettings().convergenceTolerance, 0.0010000000474974513);  // single-precision 0.001
  EXPECT_EQ(m.solverSettings().iterationLimit, 20);
}
