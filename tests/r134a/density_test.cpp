#include <gtest/gtest.h>

#include <cmath>

#include "printed.h"
#include "r134a/Session.h"

using namespace r134a;

TEST(Density, StatedStates) {
  struct Case {
    double P, T;  // bar, K
    const char* rho;
  };
  const Case cases[] = {
      {1.0, 273.15, "0.04532"},   // vapour, Newton
      {10.0, 273.15, "12.7059"},  // liquid, Newton
      {2.90, 273.15, "0.13990"},  // just below Psat: vapour
      {2.95, 273.15, "12.6793"},  // just above: liquid
      {1.0, 400.0, "0.030274"},   // supercritical temperature, through the bisection fallback
      {100.0, 380.0, "9.0899"},
  };
  Session m;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.P << " bar, " << c.T << " K");
    EXPECT_PRINTED(m.densityFromTP(c.P, c.T), c.rho);
  }
}

// Solved densities reproduce the pressure, on the branch the saturation pressure selects.
TEST(Density, RootsLieOnTheRequestedBranch) {
  Session m;
  const double Tc = m.equationConstants().Tc, rhoc = m.equationConstants().rhoc;
  for (double T : {180.0, 250.0, 330.0, 370.0, double(0.999f) * Tc, 374.0, 374.15, Tc, 390.0, 600.0}) {
    const double Psat = T < Tc ? m.solveSaturationAtT(T, m.estimateLiquidDensity(T),
                                                       m.estimateVaporDensity(T, m.estimateSaturationPressure(T)))
                                     .P
                               : m.equationConstants().Pc;
    for (double f : {1e-4, 0.3, 0.98, 1.02, 1.5, 3.0}) {
      const double P = f * Psat;
      SCOPED_TRACE(testing::Message() << T << " K, " << P << " bar");
      const double rho = m.densityFromTP(P, T);
      ASSERT_TRUE(std::isfinite(rho));
      ASSERT_GT(rho, 0.0);
      // Bisection stops at 1e-4 relative in pressure (or 1e-6 in its bracket).
      EXPECT_NEAR(m.pressureFromTD(rho, T).P, P, 2e-4 * P);
      if (T < Tc) {
        if (f < 1) {
          EXPECT_LT(rho, rhoc);
        } else {
          EXPECT_GT(rho, rhoc);
        }
      }
    }
  }
}

// volumeFromTP scales kPa by the single-precision 0.01, which lands just below
// Psat: 100 Psat in kPa gives the vapour, Psat in bar the liquid.
TEST(Density, KilopascalScalingFallsOnTheVapourSide) {
  Session m;
  const double T = 273.15;
  const SaturationAtT s =
      m.solveSaturationAtT(T, m.estimateLiquidDensity(T), m.estimateVaporDensity(T, m.estimateSaturationPressure(T)));
  EXPECT_NEAR(m.volumeFromTP(T, 100.0 * s.P), 1.0 / s.rhoV, 1e-4 / s.rhoV);
  EXPECT_NEAR(m.densityFromTP(s.P, T), s.rhoL, 1e-5 * s.rhoL);
}
