#include <gtest/gtest.h>

#include <cmath>

#include "printed.h"
#include "r134a/Session.h"

using namespace r134a;

namespace {
struct Saturated {
  double T;
  bool vapour;
  const char* h_kJkg;
  const char* s_kJkgK;
  const char* cv;  // J/(mol K), nullptr if not stated
  const char* cp;
};
}  // namespace

// Internal scale: saturated liquid at 273.15 K is 200 kJ/kg and 1 kJ/(kg K).
TEST(Caloric, SaturatedStatesOnTheInternalScale) {
  Session m;
  const double M = m.molarMass();
  const Saturated cases[] = {
      {273.15, false, "200.000", "1.00000", "89.41", "136.16"},
      {273.15, true, "398.68", "1.7274", "76.54", "90.13"},
      {233.15, false, "148.57", "0.7973", nullptr, nullptr},
  };
  for (const Saturated& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T << (c.vapour ? " vapour" : " liquid"));
    m.classifyState(c.T, "t", "", 0.0);
    const SaturationRecord& r = m.saturationRecord();
    const double v = c.vapour ? r.vg : r.vf;
    m.prepareStateTerms(1.0 / v, c.T);
    const Caloric cal = m.enthalpyFromTD(c.T, v);
    EXPECT_PRINTED(cal.h / M, c.h_kJkg);
    EXPECT_PRINTED(m.entropyFromTD(c.T, v) / M, c.s_kJkgK);
    if (c.cv) {
      EXPECT_PRINTED(cal.cv, c.cv);
      EXPECT_PRINTED(cal.cp, c.cp);
    }
    EXPECT_GE(cal.cp, cal.cv);
  }
}

TEST(Caloric, ReferenceStateIsExact) {
  Session m;
  const ReferenceState& ref = m.referenceState();
  m.prepareStateTerms(1.0 / ref.vRef, ref.T0);
  EXPECT_DOUBLE_EQ(m.enthalpyFromTD(ref.T0, ref.vRef).h, 20406.0);
  EXPECT_EQ(m.entropyFromTD(ref.T0, ref.vRef), 100.0 * m.equationConstants().R * m.stateTerms().sResidual - ref.SREF);
  EXPECT_NEAR(m.entropyFromTD(ref.T0, ref.vRef), double(102.03f), 1e-11);
}

// The display offsets are the saturated liquid at the single-precision 233.15 K.
TEST(Caloric, DisplayOffsetsAreTheLiquidAtMinus40) {
  Session m;
  m.classifyState(double(233.15f), "t", "", 0.0);
  const SaturationRecord& r = m.saturationRecord();
  const DisplayReferenceOffsets& d = m.displayReferenceOffsets();
  EXPECT_EQ(d.hRef40, r.hf);
  EXPECT_EQ(d.sRef40, r.sf);
  EXPECT_NEAR(d.uRef40, r.uf, 1e-9);
}

// h and s agree with the Gibbs relation dh = T ds + v dP along an isotherm,
// and cp - cv = T v (dP/dT)^2 / (rho dP/drho) is positive in stable states.
TEST(Caloric, GibbsRelationAlongAnIsotherm) {
  Session m;
  for (auto [rho, T] : {std::pair{0.04, 300.0}, {13.0, 250.0}, {2.0, 400.0}, {9.0, 380.0}, {0.3, 340.0}}) {
    SCOPED_TRACE(testing::Message() << rho << " mol/L, " << T << " K");
    const double e = 1e-4 * rho;
    auto state = [&](double r) {
      m.prepareStateTerms(r, T);
      const Caloric c = m.enthalpyFromTD(T, 1.0 / r);
      return std::tuple{c, m.entropyFromTD(T, 1.0 / r), 100.0 * m.pressureFromTD(r, T).P};
    };
    const auto [c1, s1, P1] = state(rho - e);
    const auto [c2, s2, P2] = state(rho + e);
    const auto [c, s, P] = state(rho);
    const double vdP = (P2 - P1) / rho;  // kPa L/mol = J/mol, central to second order
    // Second-order remainder of the centred step is ~(1e-4)^2 relative.
    EXPECT_NEAR((c2.h - c1.h) - T * (s2 - s1), vdP, 1e-6 * std::fabs(vdP));
    EXPECT_GT(c.cp, c.cv);
  }
}
