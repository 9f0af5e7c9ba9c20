#include <gtest/gtest.h>

#include <cmath>

#include "printed.h"
#include "r134a/Session.h"

using namespace r134a;

namespace {
struct State {
  double rho, T;  // mol/L, K
};
// Compressed liquid, saturated liquid and vapour, near-critical, dense and dilute supercritical.
const State kStates[] = {{14.5, 200.0}, {12.67922, 273.15}, {0.141333, 273.15}, {5.2, 374.0},
                         {9.0, 380.0},  {0.03, 400.0},     {11.0, 500.0}};
}  // namespace

TEST(EquationOfState, NearSaturatedLiquidAt273K) {
  Session m;
  const PressureTerms pt = m.pressureFromTD(12.67922, 273.15);
  m.prepareStateTerms(12.67922, 273.15);
  const StateTerms& st = m.stateTerms();
  EXPECT_PRINTED(pt.P, "2.9282");
  EXPECT_PRINTED(pt.dPdRho, "262.38");
  EXPECT_PRINTED(st.dPdT, "8.4966");
  EXPECT_PRINTED(st.dPdRho, "262.38");
  EXPECT_PRINTED(st.cvResidual, "2.0909");
  EXPECT_PRINTED(st.sResidual, "-4.5894");
  EXPECT_PRINTED(st.uResidual, "-8.2728");
}

TEST(EquationOfState, IdealGasLimitAndZeroDensity) {
  Session m;
  const double R = m.equationConstants().R;
  for (double T : {200.0, 300.0, 600.0}) {
    SCOPED_TRACE(T);
    const double rho = 1e-9;
    const PressureTerms pt = m.pressureFromTD(rho, T);
    // Second virial term is about B rho ~ 1e-9 relative.
    EXPECT_NEAR(pt.P / (rho * R * T), 1.0, 1e-8);
    EXPECT_NEAR(pt.dPdRho / (R * T), 1.0, 1e-8);
    m.prepareStateTerms(rho, T);
    EXPECT_NEAR(m.stateTerms().dPdT / (rho * R), 1.0, 1e-8);
    EXPECT_NEAR(m.stateTerms().sResidual, 0.0, 1e-8);
  }
  EXPECT_EQ(m.pressureFromTD(0.0, 300.0).P, 1e-34);
}

// Analytic slopes and residual functions against centred differences of the
// equation itself: catches a wrong derivative or integration coefficient.
TEST(EquationOfState, DerivativesMatchCentredDifferences) {
  Session m;
  for (const State& s : kStates) {
    SCOPED_TRACE(testing::Message() << s.rho << " mol/L, " << s.T << " K");
    const double hT = 1e-3, hr = 1e-5 * s.rho;
    const double P_T = (m.pressureFromTD(s.rho, s.T + hT).P - m.pressureFromTD(s.rho, s.T - hT).P) / (2 * hT);
    const double P_r = (m.pressureFromTD(s.rho + hr, s.T).P - m.pressureFromTD(s.rho - hr, s.T).P) / (2 * hr);
    const double G_r = (m.pressureFromTD(s.rho + hr, s.T).G - m.pressureFromTD(s.rho - hr, s.T).G) / (2 * hr);
    const PressureTerms pt = m.pressureFromTD(s.rho, s.T);

    m.prepareStateTerms(s.rho, s.T + hT);
    const StateTerms up = m.stateTerms();
    m.prepareStateTerms(s.rho, s.T - hT);
    const StateTerms down = m.stateTerms();
    m.prepareStateTerms(s.rho, s.T);
    const StateTerms st = m.stateTerms();
    const double R = m.equationConstants().R;

    // Centred differences are good to ~1e-7 relative here; slopes are O(1..1000).
    const double rel = 1e-6;
    EXPECT_NEAR(st.dPdT, P_T, rel * std::fabs(P_T) + 1e-9);
    EXPECT_NEAR(st.dPdRho, P_r, rel * std::fabs(P_r) + 1e-9);
    EXPECT_NEAR(pt.dPdRho, st.dPdRho, 1e-9 * std::fabs(st.dPdRho) + 1e-12);
    EXPECT_NEAR(G_r, pt.dPdRho / s.rho, rel * std::fabs(G_r) + 1e-9);  // dG = dP/rho at constant T
    // cv_res = T (ds_res/dT)_rho and R cv_res = d(R T u_res)/dT.
    const double ds = (up.sResidual - down.sResidual) / (2 * hT);
    const double du = ((s.T + hT) * up.uResidual - (s.T - hT) * down.uResidual) / (2 * hT);
    EXPECT_NEAR(st.cvResidual, s.T * ds, rel * std::fabs(st.cvResidual) + 1e-7);
    EXPECT_NEAR(st.cvResidual, du, rel * std::fabs(st.cvResidual) + 1e-7);
    // Residual Helmholtz energy A_res = R T u_res - T R s_res; G = A_res + P/rho - R T + R T ln(rho R T).
    const double Ares = R * s.T * st.uResidual - s.T * R * st.sResidual;
    const double G = Ares + pt.P / s.rho - R * s.T + R * s.T * std::log(s.rho * R * s.T);
    EXPECT_NEAR(pt.G, G, 1e-9 * std::fabs(G) + 1e-9);
  }
}

TEST(EquationOfState, TemperatureFloorAndIndependentCaches) {
  Session m;
  EXPECT_EQ(m.pressureFromTD(2.0, 5.0).P, m.pressureFromTD(2.0, 10.0).P);
  Session fresh;
  const double P = m.pressureFromTD(12.0, 250.0).P;
  m.prepareStateTerms(3.0, 320.0);  // another temperature in the other cache
  EXPECT_EQ(m.pressureFromTD(12.0, 250.0).P, P);
  m.prepareStateTerms(12.0, 250.0);
  const StateTerms a = m.stateTerms();
  m.pressureFromTD(1.0, 330.0);
  m.prepareStateTerms(12.0, 250.0);
  EXPECT_EQ(m.stateTerms().dPdT, a.dPdT);
  EXPECT_EQ(m.stateTerms().sResidual, a.sResidual);
  fresh.prepareStateTerms(12.0, 250.0);
  EXPECT_EQ(fresh.stateTerms().uResidual, a.uResidual);
  EXPECT_EQ(m.pressureFromTV(250.0, 1.0 / 12.0), 100.0 * m.pressureFromTD(1.0 / (1.0 / 12.0), 250.0).P);
}

// The pressure-only and pressure-and-slope evaluations are the full one's
// numbers, bit for bit, and a Gibbs energy asked for after them, at their
// temperature or back at an earlier one, is that of a fresh model.
TEST(EquationOfState, LighterEvaluationsAgreeAndKeepTheGibbsEnergyRight) {
  Session full;
  for (const State& s : kStates) {
    Session light;
    const PressureTerms pt = full.pressureFromTD(s.rho, s.T);
    EXPECT_EQ(light.pressureOnlyFromTD(s.rho, s.T), pt.P);
    const PressureSlope ps = light.pressureSlopeFromTD(s.rho, s.T);
    EXPECT_EQ(ps.P, pt.P);
    EXPECT_EQ(ps.dPdRho, pt.dPdRho);
    EXPECT_EQ(light.pressureFromTD(s.rho, s.T).G, pt.G);
    light.pressureOnlyFromTD(s.rho, s.T + 1.0);
    light.pressureFromTD(s.rho, s.T);
    light.pressureSlopeFromTD(s.rho, s.T + 2.0);
    EXPECT_EQ(light.pressureFromTD(s.rho, s.T + 2.0).G, Session().pressureFromTD(s.rho, s.T + 2.0).G);
  }
}
