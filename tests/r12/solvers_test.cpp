// The seven inverse solvers: round trips from (T, P) states, and the restart
// rules for iterates that turn negative.

#include <gtest/gtest.h>

#include <cmath>

#include "tolerance.h"
#include "r12/Session.h"

namespace {

using r12test::printed;

struct State {
  float Tr, Pr, rho, h, u, s;
};

State stateAt(r12::Session& m, float Tr, float Pr) {
  State st{Tr, Pr, m.densityFromTP(Tr, Pr), 0, 0, 0};
  m.prepareStateTerms(Tr, st.rho);
  st.h = m.enthalpyFromTD(Tr, st.rho, Pr);
  st.u = m.internalEnergyFromTD(Tr, st.rho);
  st.s = m.entropyFromTD(Tr, st.rho);
  return st;
}

TEST(R12Solvers, SuperheatedAtFiftyCelsiusAndHalfAMegapascal) {
  r12::Session m;
  const State st = stateAt(m, 0.8394597f, 0.1212121f);
  EXPECT_NEAR(st.rho, 0.04367, printed(0.04367, 5));
  EXPECT_NEAR(st.h, 1.73831, printed(1.73831, 5));
  EXPECT_NEAR(st.u, 0.96315, printed(0.96315, 5));
  EXPECT_NEAR(st.s, 4.17057, printed(4.17057, 5));

  struct Case {
    const char* name;
    r12::SolverReport r;
    double stated;
    int decimals;
  };
  const Case cases[] = {
      {"temperatureFromPH", m.temperatureFromPHDetailed(st.Pr, st.h), 0.83946, 5},
      {"temperatureFromPU", m.temperatureFromPUDetailed(st.Pr, st.u), 0.83946, 5},
      {"temperatureFromPS", m.temperatureFromPSDetailed(st.Pr, st.s), 0.83946, 5},
      {"temperatureFromPD", m.temperatureFromPDDetailed(st.Pr, st.rho), 0.83946, 5},
      {"densityFromTH", m.densityFromTHDetailed(st.Tr, st.h), 0.04367, 5},
      {"densityFromTU", m.densityFromTUDetailed(st.Tr, st.u), 0.04367, 5},
      {"densityFromTS", m.densityFromTSDetailed(st.Tr, st.s), 0.04367, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(k.r.value, k.stated, printed(k.stated, k.decimals));
    EXPECT_TRUE(k.r.converged);
    EXPECT_LE(k.r.steps, 12);
    EXPECT_EQ(k.r.restarts, 0);
  }
  // The plain operations return the same as the detailed ones.
  EXPECT_EQ(m.temperatureFromPH(st.Pr, st.h), cases[0].r.value);
  EXPECT_EQ(m.densityFromTS(st.Tr, st.s), cases[6].r.value);
  const r12::TemperatureAndDensity td = m.temperatureFromPD(st.Pr, st.rho);
  EXPECT_EQ(td.Tr, cases[3].r.value);
  EXPECT_NEAR(td.rhor, st.rho, 1e-5f * st.rho);  // density solved at the last iterate
}

// Dilute gas at 240 C and 0.01 MPa, the temperature solvers started from the
// saturation temperature at that pressure (0.54).
TEST(R12Solvers, DiluteGasAtTwoHundredFortyCelsius) {
  r12::Session m;
  const State st = stateAt(m, 513.15f / 384.95f, 0.01f / 4.125f);
  EXPECT_NEAR(st.Tr, 1.3330303, printed(1.3330303, 7));
  EXPECT_NEAR(st.rho, 0.00050804, printed(0.00050804, 8));
  for (const r12::SolverReport& r :
       {m.temperatureFromPHDetailed(st.Pr, st.h), m.temperatureFromPUDetailed(st.Pr, st.u),
        m.temperatureFromPSDetailed(st.Pr, st.s), m.temperatureFromPDDetailed(st.Pr, st.rho)}) {
    EXPECT_NEAR(r.value, 1.33303, printed(1.33303, 5));
    EXPECT_TRUE(r.converged);
  }
  const r12::SolverReport ts = m.densityFromTSDetailed(st.Tr, st.s);
  EXPECT_NEAR(ts.value, 0.00050804, printed(0.00050804, 8));

  // At this density h* and u* change by less than one of their rounding
  // steps (ulp 4.8e-7) over a density change of 1e-7: (T, h) and (T, u)
  // fix the density only to ulp(h*)/|dh*/drhor| per rounding of the target
  // and the iterate, so these two land within a few such widths of the root.
  m.prepareStateTerms(st.Tr, st.rho);
  const float K = -st.Tr * st.Tr * m.compressibilityTemperatureSlope(st.Tr, st.rho) / st.rho;
  const float dhdr = st.Tr * m.densityResidual(st.Tr, st.Pr, st.rho).dZdRho - K;
  const float dudr = -K;
  const float ulpH = std::nextafter(st.h, 100.0f) - st.h;
  const float ulpU = std::nextafter(st.u, 100.0f) - st.u;
  const r12::SolverReport th = m.densityFromTHDetailed(st.Tr, st.h);
  const r12::SolverReport tu = m.densityFromTUDetailed(st.Tr, st.u);
  EXPECT_NEAR(th.value, st.rho, 4 * ulpH / std::fabs(dhdr));
  EXPECT_NEAR(tu.value, st.rho, 4 * ulpU / std::fabs(dudr));
  EXPECT_TRUE(th.converged);
  EXPECT_TRUE(tu.converged);
}

// A density step below zero restarts the T-known family from 1/4, then 1/8,
// ... of its start; a negative temperature restarts the P-known family from
// 1.21, then 1.331, ... times its start.
TEST(R12Solvers, RestartsScaleTheStartValue) {
  r12::Session m;
  // At 240 C the enthalpy search starts on the critical isobar (rhor ~ 0.3)
  // and its first steps overshoot below zero twice.
  const State gas = stateAt(m, 513.15f / 384.95f, 0.01f / 4.125f);
  const float start = m.densityFromTP(gas.Tr, m.saturationPressure(gas.Tr));
  const r12::SolverReport th = m.densityFromTHDetailed(gas.Tr, gas.h);
  ASSERT_GE(th.restarts, 1);
  EXPECT_EQ(th.lastStart, std::pow(0.5f, static_cast<float>(th.restarts + 1)) * start);

  // A state on the continued vapour branch at Tr 0.5 (liquid side of the
  // saturation line), solved back from its density.
  const State liquidSide = stateAt(m, 0.5f, 0.03162244f);
  const r12::SolverReport pd = m.temperatureFromPDDetailed(liquidSide.Pr, liquidSide.rho);
  ASSERT_GE(pd.restarts, 1);
  const float tstart = m.saturationTemperature(liquidSide.Pr);
  EXPECT_FLOAT_EQ(pd.lastStart, std::pow(1.1f, static_cast<float>(pd.restarts + 1)) * tstart);
  EXPECT_LE(pd.steps, 21);
}

// In temperatureFromPS a negative density from the density solve restarts at
// the unscaled start (the current temperature is positive).
TEST(R12Solvers, NegativeDensityRestartsEntropySearchUnscaled) {
  r12::Session m;
  const State st = stateAt(m, 0.5f, 0.06309507f);
  const r12::SolverReport ps = m.temperatureFromPSDetailed(st.Pr, st.s);
  ASSERT_GE(ps.restarts, 1);
  EXPECT_EQ(ps.lastStart, m.saturationTemperature(st.Pr));
  EXPECT_TRUE(std::isfinite(ps.value));
  EXPECT_LE(ps.steps, 21);
}

// Round trips across the superheated and supercritical range (away from
// the near-critical region where the temperature solvers may end at the cap).
TEST(R12Solvers, RoundTripsThroughSuperheatedAndSupercriticalStates) {
  r12::Session m;
  struct Case {
    float Tr, Pr;
  };
  const Case cases[] = {{0.75f, 0.02f}, {0.85f, 0.1f}, {0.95f, 0.4f}, {1.2f, 0.5f}, {1.3f, 2.0f}, {1.55f, 2.4f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "Tr " << k.Tr << " Pr " << k.Pr);
    const State st = stateAt(m, k.Tr, k.Pr);
    ASSERT_LT(k.Pr, m.saturationPressure(k.Tr) + (k.Tr >= 1 ? 10.0f : 0.0f));
    // Temperature: a relative 1e-5 covers the single-precision conditioning
    // of h, u, s and density as functions of T at these states.
    EXPECT_NEAR(m.temperatureFromPH(k.Pr, st.h), k.Tr, 1e-5f * k.Tr);
    EXPECT_NEAR(m.temperatureFromPU(k.Pr, st.u), k.Tr, 1e-5f * k.Tr);
    EXPECT_NEAR(m.temperatureFromPS(k.Pr, st.s), k.Tr, 1e-5f * k.Tr);
    EXPECT_NEAR(m.temperatureFromPD(k.Pr, st.rho).Tr, k.Tr, 1e-5f * k.Tr);
    EXPECT_NEAR(m.densityFromTS(k.Tr, st.s), st.rho, 1e-5f * st.rho);
    EXPECT_NEAR(m.densityFromTH(k.Tr, st.h), st.rho, 2e-4f * st.rho);
    EXPECT_NEAR(m.densityFromTU(k.Tr, st.u), st.rho, 2e-4f * st.rho);
  }
}

}  // namespace
