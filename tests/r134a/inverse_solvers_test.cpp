#include <gtest/gtest.h>

#include <cmath>

#include "printed.h"
#include "r134a/Session.h"

using namespace r134a;

TEST(InverseSolvers, TemperatureFromPHWithDamping) {
  Session m;
  m.classifyState(1000.0, "p", "h", 45913.5);
  EXPECT_PRINTED(m.saturationRecord().Tsat, "312.54");  // the start: the saturated vapour
  const InverseSolution t = m.model().temperatureFromPH(1000.0, 45913.5, m.workspace());
  EXPECT_EQ(t.dampedFrom, 2);
  EXPECT_EQ(t.iterations, 10);
  EXPECT_TRUE(t.converged);
  EXPECT_PRINTED(t.value, "341.187");
}

TEST(InverseSolvers, TemperatureFromPVAboveThePressureLimit) {
  Session m;
  const InverseSolution t = m.model().temperatureFromPV(5000.0, 0.091827, m.workspace());
  EXPECT_EQ(t.iterations, 6);
  EXPECT_TRUE(t.converged);
  EXPECT_PRINTED(t.value, "329.07");
}

TEST(InverseSolvers, PressureFromTH) {
  Session m;
  EXPECT_PRINTED(m.pressureFromTH(300.0, 42342.45), "636.7");
  m.classifyState(273.15, "t", "", 0.0);
  const double hg = m.saturationRecord().hg;
  const InverseSolution t = m.model().pressureFromTH(273.15, hg, m.workspace());
  EXPECT_PRINTED(t.value, "292.69");
  EXPECT_EQ(t.iterations, 1);  // the saturated vapour is its own start
}

// Round trips through superheated and supercritical states: from (T, rho) to
// all properties, and back by every solver. Vapour densities far below
// saturation come from the bisection fallback (1e-4 in pressure), so the
// solvers see that much noise in v and therefore in s; in dilute gas u and h
// hardly depend on P, so the pressure is judged by the residual it leaves.
TEST(InverseSolvers, RoundTrips) {
  Session m;
  struct Case {
    double T, P;  // K, kPa
  };
  const Case cases[] = {{300.0, 500.0}, {350.0, 2000.0}, {250.0, 10.0}, {200.0, 1.0}, {450.0, 300.0},
                        {370.0, 3500.0}, {300.0, 100.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T << " K, " << c.P << " kPa");
    const double v = m.volumeFromTP(c.T, c.P);
    const double P = m.pressureFromTV(c.T, v);  // exact pressure of this (T, v)
    m.prepareStateTerms(1.0 / v, c.T);
    const double h = m.enthalpyFromTD(c.T, v).h, s = m.entropyFromTD(c.T, v), u = h - P * v;

    EXPECT_NEAR(m.pressureFromTS(c.T, s), P, 2e-4 * P);
    EXPECT_NEAR(m.pressureFromTH(c.T, h), P, 2e-3 * P);
    EXPECT_NEAR(m.pressureFromTU(c.T, u), P, 2e-3 * P);
    m.classifyState(P, "p", "h", h);
    EXPECT_NEAR(m.temperatureFromPH(P, h), c.T, 1e-3);
    EXPECT_NEAR(m.temperatureFromPU(P, u), c.T, 1e-2);
    EXPECT_NEAR(m.temperatureFromPS(P, s), c.T, 1e-2);
    EXPECT_NEAR(m.temperatureFromPV(P, v), c.T, 1e-6 * c.T);
  }
}

TEST(InverseSolvers, SupercriticalTemperatureFromPU) {
  Session m;
  for (auto [T, P] : {std::pair{400.0, 5000.0}, {500.0, 8000.0}, {380.0, 10000.0}}) {
    SCOPED_TRACE(testing::Message() << T << " K, " << P << " kPa");
    const double v = m.volumeFromTP(T, P);
    m.prepareStateTerms(1.0 / v, T);
    const double u = m.enthalpyFromTD(T, v).h - P * v;
    EXPECT_NEAR(m.temperatureFromPU(P, u), T, 1e-2);
    EXPECT_NEAR(m.temperatureFromPV(P, v), T, 1e-2);
    EXPECT_NEAR(m.pressureFromTU(T, u), P, 1e-3 * P);
  }
}

// Above the critical pressure temperatureFromPH and temperatureFromPS start
// at (Tc, vc), where cp diverges, so their first step does not move: the
// result stays at Tc and only the trace's residual tells it is wrong.
TEST(InverseSolvers, CriticalStartIsReportedByItsResidual) {
  Session m;
  const double T = 400.0, P = 5000.0;
  const double v = m.volumeFromTP(T, P);
  m.prepareStateTerms(1.0 / v, T);
  const double h = m.enthalpyFromTD(T, v).h, s = m.entropyFromTD(T, v);
  m.classifyState(P, "p", "h", h);
  const InverseSolution byH = m.model().temperatureFromPH(P, h, m.workspace());
  EXPECT_FALSE(byH.converged);
  EXPECT_TRUE(byH.stagnated);
  EXPECT_GT(std::fabs(byH.residual), 100.0);
  const InverseSolution byS = m.model().temperatureFromPS(P, s, m.workspace());
  EXPECT_LE(byS.iterations, 21);
  EXPECT_GT(std::fabs(byS.residual), 0.1);
}
