#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "printed.h"
#include "r134a/Session.h"

using namespace r134a;

namespace {
SaturationAtT fromEstimates(Session& m, double T) {
  return m.solveSaturationAtT(T, m.estimateLiquidDensity(T),
                              m.estimateVaporDensity(T, m.estimateSaturationPressure(T)));
}
}  // namespace

TEST(Saturation, EquilibriumAtKnownTemperatures) {
  struct Case {
    double T;
    const char *P, *rhoL, *rhoV;
    int iterations;  // 0: not stated
  };
  const Case cases[] = {{273.15, "2.92691", "12.67922", "0.141333", 3}, {233.15, "0.51222", "13.86631", "0.027153", 0}};
  Session m;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    const SaturationAtT s = fromEstimates(m, c.T);
    EXPECT_TRUE(s.converged);
    EXPECT_PRINTED(s.P, c.P);
    EXPECT_PRINTED(s.rhoL, c.rhoL);
    EXPECT_PRINTED(s.rhoV, c.rhoV);
    if (c.iterations) {
      EXPECT_EQ(s.iterations, c.iterations);
    }
  }
}

// Equal pressure and Gibbs energy in both phases, and Clapeyron
// dPsat/dT = hfg / (T vfg), from the triple point to near the critical point.
TEST(Saturation, PhaseEquilibriumIdentities) {
  Session m;
  for (double T : {170.0, 200.0, 250.0, 300.0, 350.0, 370.0, 374.0}) {
    SCOPED_TRACE(T);
    const SaturationAtT s = fromEstimates(m, T);
    ASSERT_TRUE(s.converged);
    const PressureTerms L = m.pressureFromTD(s.rhoL, T), V = m.pressureFromTD(s.rhoV, T);
    // Densities converge to 1e-6 relative; equality holds far tighter once Newton has converged.
    EXPECT_NEAR(L.P, V.P, 1e-6 * V.P);
    EXPECT_NEAR(L.G, V.G, 1e-6 * std::fabs(m.equationConstants().R * T));
    EXPECT_GT(s.rhoL, s.rhoV);

    const double dT = 1e-3;
    const double slope = 100.0 * (fromEstimates(m, T + dT).P - fromEstimates(m, T - dT).P) / (2 * dT);  // kPa/K
    m.classifyState(T, "t", "", 0.0);
    const SaturationRecord& r = m.saturationRecord();
    EXPECT_NEAR(slope, r.hfg / (T * r.vfg), 1e-5 * slope);
  }
}

TEST(Saturation, AncillaryEstimates) {
  Session m;
  const double Tc = m.equationConstants().Tc;
  EXPECT_PRINTED(m.estimateSaturationPressure(273.15), "292.76");
  EXPECT_EQ(m.estimateSaturationPressure(Tc), 1000.0 * 4.056);
  EXPECT_LE(m.estimateLiquidDensity(169.853), 15.609);
  EXPECT_EQ(m.estimateLiquidDensity(150.0), 15.609);
  // Above Tc the correlations are taken at x = 0, their critical values.
  for (double T : {Tc * (1 + 1e-9), Tc * double(1.0001f), 400.0, 600.0}) {
    SCOPED_TRACE(T);
    EXPECT_EQ(m.estimateSaturationPressure(T), 4056.0);
    EXPECT_EQ(m.estimateLiquidDensity(T), 5.0308);
    const double rhoV = m.estimateVaporDensity(T, 4056.0);
    EXPECT_TRUE(std::isfinite(rhoV));
    EXPECT_GT(rhoV, 0.0);
  }
}

TEST(Saturation, SaturationTemperatureFromPressure) {
  Session m;
  const double T0 = m.estimateSaturationTemperature(292.69);
  EXPECT_PRINTED(T0, "273.143");
  const SaturationAtP s =
      m.solveSaturationAtP(2.9269, T0, m.estimateLiquidDensity(T0), m.estimateVaporDensity(T0, 292.69));
  EXPECT_TRUE(s.converged);
  EXPECT_PRINTED(s.T, "273.150");
  // The pressure at the temperature found agrees with the one asked for.
  EXPECT_NEAR(fromEstimates(m, s.T).P, 2.9269, 1e-5);
}

// Near the triple point the saturation temperature must still reproduce the
// pressure closely: an absolute stop of 1e-5 bar left it 1.25e-3 low in
// relative pressure at 0.563 kPa, a hundredth of a kelvin off the line.
TEST(Saturation, SaturationTemperatureAtLowPressureIsOnTheLine) {
  Session m;
  for (double PkPa : {0.563, 0.7, 1.0, 5.0}) {
    SCOPED_TRACE(PkPa);
    const double T0 = m.estimateSaturationTemperature(PkPa);
    const SaturationAtP s = m.solveSaturationAtP(PkPa / 100.0, T0, m.estimateLiquidDensity(T0),
                                                 m.estimateVaporDensity(T0, PkPa));
    // 1e-5 relative in pressure is about 1e-4 K here (d ln P/dT is about 0.1/K).
    EXPECT_NEAR(fromEstimates(m, s.T).P / (PkPa / 100.0), 1.0, 2e-5);
  }
}

// Pressures the correlation cannot reach inside [Ttp, Tc] end at the end approached.
TEST(Saturation, EstimateOutsideTheCurveReturnsTheNearEnd) {
  Session m;
  const double Ttp = m.equationConstants().Ttp, Tc = m.equationConstants().Tc;
  struct Case {
    double P, T;
  };
  const Case cases[] = {{1e-4, Ttp}, {0.0, Ttp}, {-5.0, Ttp}, {0.39, Ttp}, {4056.5, Tc}, {10000.0, Tc}, {1e30, Tc}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.P);
    EXPECT_EQ(m.estimateSaturationTemperature(c.P), c.T);
  }
  EXPECT_GT(m.estimateSaturationTemperature(0.3936), Ttp);
  EXPECT_LT(m.estimateSaturationTemperature(4055.99), Tc);
}

TEST(Saturation, AboveAndAtTheCriticalPoint) {
  Session m;
  const EquationConstants& e = m.equationConstants();
  const SaturationAtT above = m.solveSaturationAtT(e.Tc + 0.01, 10.0, 1.0);
  EXPECT_EQ(above.P, e.Pc);
  EXPECT_EQ(above.rhoL, e.rhoc);
  EXPECT_EQ(above.rhoV, e.rhoc);
  // At Pc the false position meets Pc on its first step, 0.5 K above the estimate.
  const double T0 = m.estimateSaturationTemperature(4056.0);
  const SaturationAtP atPc = m.solveSaturationAtP(e.Pc, T0, m.estimateLiquidDensity(T0), m.estimateVaporDensity(T0, 4056.0));
  EXPECT_NEAR(atPc.T, T0 + 0.5, 1e-12);
  EXPECT_EQ(atPc.rhoL, e.rhoc);
  EXPECT_EQ(atPc.rhoV, e.rhoc);
  EXPECT_EQ(atPc.iterations, 1);
}

// Just below Pc the false position crawls; the cap ends it with finite values.
TEST(Saturation, FalsePositionIsBoundedNearThePressureLimit) {
  Session m;
  for (double P : {4055.9, 4055.995, 4055.99999, 4056.2, 4056.0 * double(1.0001f)}) {
    SCOPED_TRACE(P);
    const double T0 = m.estimateSaturationTemperature(P);
    const SaturationAtP s = m.solveSaturationAtP(P / 100.0, T0, m.estimateLiquidDensity(T0), m.estimateVaporDensity(T0, P));
    EXPECT_TRUE(std::isfinite(s.T) && std::isfinite(s.rhoL) && std::isfinite(s.rhoV));
    EXPECT_LE(s.iterations, 1000);
    EXPECT_NEAR(s.T, T0, 1.0);
  }
}

// The estimate's bisection skips evaluating midpoints that lie clearly on
// one side of the root; it must land where the plain bisection lands, bit
// for bit, at every pressure: tiny ones where the estimate is flat in
// pressure terms, ones near the triple and critical points, and ones the
// estimate cannot reach.
TEST(Saturation, TemperatureEstimateIsThePlainBisection) {
  const Session m;
  auto plain = [&m](double P) {
    const double Ttp = m.equationConstants().Ttp, Tc = m.equationConstants().Tc;
    double lo = Ttp, hi = Tc, d = 1.0, Tm = 0.5 * (lo + hi);
    const double tol = double(0.0001f);
    for (int i = 0; i < 200 && std::fabs(d) > tol; ++i) {
      Tm = 0.5 * (lo + hi);
      if (Tm <= lo || Tm >= hi) return lo == Ttp ? lo : hi;
      d = P - m.estimateSaturationPressure(Tm);
      if (d < 0) hi = Tm;
      if (d > 0) lo = Tm;
    }
    if (std::fabs(d) > tol) return lo == Ttp ? lo : hi;
    return Tm;
  };
  std::vector<double> pressures = {0.0, -1.0, 1e-12, 1e-7, 1e-4, 2e-4, 0.3, 0.38, 0.39, 0.4, 0.5, 292.69,
                                   500.0, 4055.9, 4055.99, 4056.0, 4056.0001, 4057.0, 1e6};
  for (double P = 1e-6; P < 5000.0; P *= 1.0137) pressures.push_back(P);
  for (double P = 4000.0; P < 4060.0; P += 0.37) pressures.push_back(P);
  for (const double P : pressures) {
    SCOPED_TRACE(P);
    EXPECT_EQ(m.estimateSaturationTemperature(P), plain(P));
  }
}

// The equilibrium a row asks for starts from the tabulated densities: one
// Newton step settles it, at the state the ancillary start reaches in three,
// from the triple point to 2e-3 below Tc (at node temperatures, half-way
// between nodes, and anywhere in between). Closer to the critical point it
// starts from the estimates, as before.
TEST(Saturation, TabulatedStartSettlesInOneStep) {
  Session m;
  const auto& eq = m.equationConstants();
  const double sLo = std::cbrt(0.002), sHi = std::cbrt(1.0 - eq.Ttp / eq.Tc);
  int worst = 0;
  double worstGap = 0;
  for (int k = 0; k <= 1530; ++k) {
    const double s = sLo + (sHi - sLo) * k / 1530.0;
    const double T = k == 1530 ? eq.Ttp : eq.Tc * (1.0 - s * s * s);
    const SaturationAtT tab = m.saturationAtTFromEstimates(T), est = fromEstimates(m, T);
    ASSERT_TRUE(tab.converged) << T;
    worst = std::max(worst, tab.iterations);
    // Both stop once a step is below 1e-6, i.e. within some 1e-12 of the root.
    for (const double gap : {tab.P / est.P - 1, tab.rhoL / est.rhoL - 1, tab.rhoV / est.rhoV - 1}) {
      worstGap = std::max(worstGap, std::fabs(gap));
    }
  }
  EXPECT_EQ(worst, 1);
  EXPECT_LT(worstGap, 1e-10);
  const double nearTc = eq.Tc * (1.0 - 0.001);
  EXPECT_EQ(m.saturationAtTFromEstimates(nearTc).iterations, fromEstimates(m, nearTc).iterations);
}
