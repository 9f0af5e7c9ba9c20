// Constants, the compressibility polynomial, the vapour/gas density solve,
// and the caloric functions of Refrigerant-12 in reduced units.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tolerance.h"
#include "ReducedStates.h"
#include "r12/Session.h"

namespace {

using r12test::floatUlps;
using r12test::printed;

using r12test::kTr0C;
constexpr float kPr0C = 0.0748738f;  // saturation pressure at 0 C

TEST(R12Constants, DerivedConstantsHaveTheirReducedValues) {
  const r12::Session m;
  const r12::Constants& c = m.constants();
  struct Case {
    const char* name;
    float actual, stated;
  };
  // Stated to 7 decimals; each is one or two single-precision operations.
  for (const Case& k : {Case{"s0*", c.s0, -0.1599847f}, Case{"u0*", c.u0, 0.1059508f},
                        Case{"Zc", c.Zc, 0.2792740f}, Case{"Tr0", c.Tr0, 0.7095726f}}) {
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(k.actual, k.stated, printed(k.stated, 7));
  }
}

TEST(R12EquationOfState, PassesCloseToTheCriticalPoint) {
  const r12::Session m;
  EXPECT_NEAR(m.compressibilityFromTD(1.0f, 1.0f), 0.27881, printed(0.27881, 5));
  // The coefficients (magnitudes up to 7, sum of magnitudes about 44) cancel to
  // Z = 0.2788; single-precision evaluation carries about 44 * 2^-24 absolute
  // error into Z, that is 1e-5 relative in Pr = Z/Zc. The printed 0.99834 is
  // the wide-arithmetic value 0.998344; 32-bit arithmetic gives 0.9983454.
  const double cancellation = 44.0 * 5.9604645e-8 / 0.279274;
  EXPECT_NEAR(m.pressureFromTD(1.0f, 1.0f), 0.99834, printed(0.99834, 5) + cancellation);
}

TEST(R12EquationOfState, DiluteLimitIsTheIdealGas) {
  const r12::Session m;
  const float Zc = m.constants().Zc;
  for (float Tr : {0.5f, 1.0f, 1.6f}) {
    SCOPED_TRACE(Tr);
    const float rho = 1e-6f;
    EXPECT_NEAR(m.compressibilityFromTD(Tr, rho), 1.0f, 1e-4f);  // second virial term ~ 1e-5 at this density
    EXPECT_NEAR(m.pressureFromTD(Tr, rho) / (rho * Tr / Zc), 1.0f, 1e-4f);
  }
}

// The bound the density scan skips its lowest grid points by is never
// below the pressure as computed, across the temperatures and densities
// the scan covers, cancellation near the critical density included, and is
// within a part in 1e4 of the ideal gas in the dilute gas, where it is used.
TEST(R12EquationOfState, PressureBoundHoldsAndIsTightWhenDilute) {
  const r12::Session m;
  const float Zc = m.constants().Zc;
  for (float Tr = 0.4f; Tr <= 2.6f; Tr += 0.0137f) {
    for (float lnRho = std::log(1e-7f); lnRho <= std::log(3.5f); lnRho += 0.01f) {
      const float rho = std::exp(lnRho);
      ASSERT_LE(static_cast<double>(m.pressureFromTD(Tr, rho)), m.pressureBoundFromTD(Tr, rho)) << Tr << " " << rho;
    }
    const float dilute = 1e-6f;
    EXPECT_LT(m.pressureBoundFromTD(Tr, dilute), 1.0001 * dilute * Tr / Zc) << Tr;
  }
}

TEST(R12DensityFromTP, ReproducesStatedVapourAndGasDensities) {
  const r12::Session m;
  struct Case {
    const char* name;
    float Tr, Pr;
    double rho;
    int decimals;
  };
  // 150 C, 5 MPa: the inputs as exact quotients. With the printed 1.212121
  // instead of 5/4.125 the near-critical root moves to 0.5000948 (0.50009).
  const Case cases[] = {
      {"0 C saturated vapour", kTr0C, kPr0C, 0.032169, 6},
      {"150 C, 5 MPa", 423.15f / 384.95f, 5.0f / 4.125f, 0.50010, 5},
      {"240 C, 0.01 MPa", 513.15f / 384.95f, 0.01f / 4.125f, 0.00050804, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const r12::DensitySolution d = m.densityFromTPDetailed(k.Tr, k.Pr);
    EXPECT_NEAR(d.rhor, k.rho, printed(k.rho, k.decimals));
    EXPECT_TRUE(d.converged);
    EXPECT_LT(d.steps, 21);
  }
}

TEST(R12DensityFromTP, CriticalBandReturnsTheCriticalDensityAtAnyPressure) {
  const r12::Session m;
  for (float Tr : {0.99991f, 0.99999f, 1.0f, 1.00009f}) {
    for (float Pr : {1e-7f, 0.3f, 1.0f, 2.5f}) {
      SCOPED_TRACE(testing::Message() << "Tr " << Tr << " Pr " << Pr);
      EXPECT_EQ(m.densityFromTP(Tr, Pr), 1.0f);
    }
  }
  // Just outside the band the iteration runs.
  EXPECT_NE(m.densityFromTP(1.0001f, 0.5f), 1.0f);
  EXPECT_NE(m.densityFromTP(0.9999f, 0.5f), 1.0f);
}

TEST(R12Caloric, SaturatedVapourAtZeroCelsius) {
  r12::Session m;
  const float rho = 0.032169f;
  m.prepareStateTerms(kTr0C, rho);
  EXPECT_NEAR(m.entropyFromTD(kTr0C, rho), 3.1544, printed(3.1544, 4));
  EXPECT_NEAR(m.internalEnergyFromTD(kTr0C, rho), -0.04045, printed(0.04045, 5));
  EXPECT_NEAR(m.enthalpyFromTD(kTr0C, rho, kPr0C), 0.60956, printed(0.60956, 5));
}

TEST(R12Caloric, IdealHeatCapacityAtTheIcePoint) {
  const r12::Session m;
  const r12::Constants& c = m.constants();
  const float cp = m.idealHeatCapacity(273.15f / 384.95f);
  EXPECT_NEAR(cp, 8.3451, printed(8.3451, 4));
  EXPECT_NEAR(cp * c.R / c.M, 0.57383, printed(0.57383, 5));  // kJ/(kg K)
}

TEST(R12Caloric, EnthalpyExceedsEnergyByTheFlowWork) {
  r12::Session m;
  const float Zc = m.constants().Zc;
  for (float Tr : {0.6f, 0.9f, 1.2f, 1.6f}) {
    for (float rho : {1e-4f, 0.05f, 0.5f}) {
      SCOPED_TRACE(testing::Message() << "Tr " << Tr << " rho " << rho);
      const float Pr = m.pressureFromTD(Tr, rho);
      m.prepareStateTerms(Tr, rho);
      const float h = m.enthalpyFromTD(Tr, rho, Pr);
      const float u = m.internalEnergyFromTD(Tr, rho);
      EXPECT_NEAR(h - u, Pr * Zc / rho, floatUlps(std::fabs(h) + std::fabs(u), 2));
    }
  }
}

// The analytic slopes the solvers step with, against centred differences of
// the functions they differentiate (step 1e-3 relative: truncation ~1e-6,
// single-precision cancellation ~1e-4 relative of the slope).
TEST(R12Slopes, MatchCentredDifferences) {
  r12::Session m;
  for (float Tr : {0.7f, 0.95f, 1.1f, 1.5f}) {
    for (float rho : {0.01f, 0.1f, 0.4f}) {
      SCOPED_TRACE(testing::Message() << "Tr " << Tr << " rho " << rho);
      const float dT = 1e-3f * Tr;
      const float dr = 1e-3f * rho;
      auto at = [&](float T, float r) {
        m.prepareStateTerms(T, r);
        struct {
          float Z, s, h;
        } v{m.compressibilityFromTD(T, r), m.entropyFromTD(T, r), m.enthalpyFromTD(T, r, m.pressureFromTD(T, r))};
        return v;
      };
      const auto tp = at(Tr + dT, rho), tm = at(Tr - dT, rho);
      const auto rp = at(Tr, rho + dr), rm = at(Tr, rho - dr);
      m.prepareStateTerms(Tr, rho);
      const float dZdT = m.compressibilityTemperatureSlope(Tr, rho);
      const float dsdT = m.entropyTemperatureSlope(Tr, rho);
      const float dhdT = m.enthalpyTemperatureSlope(Tr, rho);
      const float dsdr = m.entropyDensitySlope(Tr, rho);
      auto tol = [](double a, double scale) { return 2e-3 * std::fabs(a) + 1e-4 * scale; };
      EXPECT_NEAR(dZdT, (tp.Z - tm.Z) / (2 * dT), tol(dZdT, 1.0));
      EXPECT_NEAR(dsdT, (tp.s - tm.s) / (2 * dT), tol(dsdT, 10.0 / dT * 1e-3));
      EXPECT_NEAR(dhdT, (tp.h - tm.h) / (2 * dT), tol(dhdT, 10.0 / dT * 1e-3));
      EXPECT_NEAR(dsdr, (rp.s - rm.s) / (2 * dr), tol(dsdr, 10.0 / dr * 1e-3));
      // The density slope of u* used by densityFromTU is -Tr^2 (dZ/dTr)/rhor.
      m.prepareStateTerms(Tr, rho + dr);
      const float up = m.internalEnergyFromTD(Tr, rho + dr);
      m.prepareStateTerms(Tr, rho - dr);
      const float um = m.internalEnergyFromTD(Tr, rho - dr);
      const float dudr = -Tr * Tr * dZdT / rho;
      EXPECT_NEAR(dudr, (up - um) / (2 * dr), tol(dudr, 10.0 / dr * 1e-3));
    }
  }
}

}  // namespace

// Along a vapour isotherm from the lowest entry temperature to 0.97 Tc,
// from the lowest pressure up to saturation, u*, h* and s* as computed in
// single precision never rise with the pressure by as much as 1e-5 (of R Tc,
// or R): the row engine's search along such an isotherm takes the sign of
// every residual beyond two residuals of at least that size from theirs.
// Every pair of points on a fine grid of ln P is compared, through the
// running minimum.
TEST(R12VapourIsotherms, EnergyEnthalpyAndEntropyNeverRiseWithThePressure) {
  r12::Model m;
  const float Zc = m.constants().Zc;
  for (float Tr = 0.449f; Tr < 0.97f; Tr += 0.0130f) {
    const float lnLo = std::log(1e-4f), lnHi = std::log(m.saturationPressure(Tr));
    float lowest[3] = {INFINITY, INFINITY, INFINITY};
    float rise[3] = {-INFINITY, -INFINITY, -INFINITY};
    constexpr int kSteps = 3000;
    for (int i = 0; i <= kSteps; ++i) {
      const float Pr = std::exp(lnLo + (lnHi - lnLo) * static_cast<float>(i) / kSteps);
      const float rho = m.densityFromTP(Tr, Pr);
      ASSERT_TRUE(std::isfinite(rho) && rho > 0 && rho < 1) << Tr << " " << Pr;
      const float P = m.pressureFromTD(Tr, rho);
      const r12::StateTerms terms = m.stateTermsAt(Tr, rho);
      const float h = m.enthalpyFromTD(Tr, rho, P, terms);
      const float values[3] = {h - P * Zc / rho, h, m.entropyFromTD(Tr, rho, terms)};
      for (int k = 0; k < 3; ++k) {
        rise[k] = std::max(rise[k], values[k] - lowest[k]);
        lowest[k] = std::min(lowest[k], values[k]);
      }
    }
    SCOPED_TRACE(testing::Message() << "Tr " << Tr);
    EXPECT_LT(rise[0], 1e-5f) << "u";
    EXPECT_LT(rise[1], 1e-5f) << "h";
    EXPECT_LT(rise[2], 1e-5f) << "s";
  }
}
