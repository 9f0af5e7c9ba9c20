// The real fluids' equations where the rows once failed: within a hair of a
// critical point that the equation places a little off the stated one, a
// blend's states above the top of its dew line, and the rounding noise of
// dense liquids. Each value is one a row passed to the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "helmholtz/FluidAlgorithms.h"
#include "helmholtz/TestFluid.h"

namespace near_critical_test {

using helmholtz::Flash;
using helmholtz::FlashStatus;
using helmholtz::Pair;
using helmholtz::SaturationStatus;

// Ammonia's equation has its critical point 6.6e-11 Tc below the stated
// one, R-1234yf's 1.4e-13 below: at the stated Tc less the rounding of a
// typed 132.41 C (or 94.700 C) there are no two phases to solve for, and the
// isotherm is one branch. Propane's critical pressure lies 8e-6 below the
// stated pc: an isobar between them is one phase. Every pair of a state
// there gives the state back.
TEST(NearTheCriticalPoint, WhereTheEquationHasNoTwoPhasesEveryPairGivesTheStateBack) {
  struct Case {
    const char* fluid;
    double T, p;
    bool unresolvedAtT;  // else at p
  };
  for (const Case& c : {Case{"Ammonia", 405.55999999999995, 11363000, true},
                        Case{"Ammonia", 405.55999999999995, 1000, true},
                        Case{"R1234yf", 367.84999999999997, 3384000, true},
                        Case{"Propane", 369.9, 4251170, false}}) {
    SCOPED_TRACE(testing::Message() << c.fluid << " T " << c.T << " p " << c.p);
    const helmholtz::Fluid f = helmholtz_test::fluidNamed(c.fluid);
    const helmholtz::Saturation sat = c.unresolvedAtT ? helmholtz::saturationAtT(f, c.T) : helmholtz::saturationAtP(f, c.p);
    EXPECT_EQ(sat.status, SaturationStatus::Unresolved);
    const Flash s = helmholtz::flash(f, Pair::TP, c.T, c.p);
    ASSERT_EQ(s.status, FlashStatus::Ok);
    EXPECT_GT(s.state.dpdrho, 0);
    for (Pair pair : helmholtz::kPairs) {
      const auto [qa, qb] = helmholtz::quantities(pair);
      if (qb == helmholtz::Quantity::x) continue;
      const Flash back = helmholtz::flash(f, pair, helmholtz::valueOf(s, qa), helmholtz::valueOf(s, qb));
      SCOPED_TRACE(static_cast<int>(pair));
      if (back.status == FlashStatus::NotUnique) continue;  // (T, h) of a gas: h turns along its isotherm
      ASSERT_EQ(back.status, FlashStatus::Ok);
      EXPECT_NEAR(back.rho / s.rho, 1, 1e-7);
      EXPECT_NEAR(back.T / s.T, 1, 1e-9);
    }
    // No quality there.
    if (c.unresolvedAtT) {
      EXPECT_EQ(helmholtz::flash(f, Pair::Tx, c.T, 0.5).status, FlashStatus::QualityAboveCritical);
    }
  }
}

// Pairs the rows typed back from shown values, each refused before: the
// entered pair is reproduced.
TEST(NearTheCriticalPoint, PairsOnceRefusedAreSolved) {
  struct Case {
    const char* fluid;
    Pair pair;
    double a, b;
    const char* what;
  };
  for (const Case& c : {
           // A blend's isotherm 3 mK below Tc between its dew and bubble
           // densities, above the dew line's top: one phase.
           Case{"R404A", Pair::Tv, 345.26666666666665, 0.0020376486332053601, "above the dew line's top by v"},
           Case{"R404A", Pair::Th, 345.26666666666665, 343550.24543368316, "above the dew line's top by h"},
           Case{"R404A", Pair::Tu, 345.26666666666665, 335944.2254336832, "above the dew line's top by u"},
           // Air's guess puts its liquid at 1.6 rhoc there, its bubble liquid
           // lies at 1.02 rhoc.
           Case{"Air", Pair::Tv, 132.53, 0.002275, "denser than the bubble liquid"},
           // Between the dew and bubble pressures at T, above the dew top and pc.
           Case{"Air", Pair::TP, 132.53, 3788600, "(T, P) above the dew line's top"},
           // Above pc, below the equation's p at the stated critical point.
           Case{"R407C", Pair::Ph, 4631707.4409780428, 383115.00161196012, "an isobar above both lines' tops"},
           // R-22's liquid at 145.75 K: its g carries 3e-8 J/kg of noise.
           Case{"R22", Pair::Ts, 145.74999999999997, 322.12317950081024, "a liquid by its s"},
           // Newton's state must pass the verification's pressure test.
           Case{"R22", Pair::Ps, 53233.731584823596, 228.43180799999271, "a cold liquid by (P, s)"},
           // From the critical density a step in ln rho once reached 1e-317.
           Case{"Nitrogen", Pair::TP, 126.19444444444444, 943892.27343474864, "a gas just above Tc"},
           // Water's s passes zero in the liquid at 91 MPa, known to 2e-11.
           Case{"Water", Pair::Ts, 273.62888888888892, 0, "s = 0 in the liquid"},
       }) {
    SCOPED_TRACE(testing::Message() << c.fluid << ": " << c.what);
    const helmholtz::Fluid f = helmholtz_test::fluidNamed(c.fluid);
    const Flash s = helmholtz::flash(f, c.pair, c.a, c.b);
    ASSERT_EQ(s.status, FlashStatus::Ok) << "bound " << static_cast<int>(s.bound);
    EXPECT_LT(s.x, 0);  // each is one phase
    EXPECT_GT(s.state.dpdrho, 0);
  }
  // The liquid's saturation at that T: equal p, and g to the liquid's noise.
  const helmholtz::Fluid r22 = helmholtz_test::fluidNamed("R22");
  const helmholtz::Saturation s = helmholtz::saturationAtT(r22, 145.74999999999997);
  ASSERT_TRUE(s.ok());
  const double noise = 1e-13 * s.liquid.rho * s.liquid.dpdrho;
  EXPECT_LE(std::fabs(s.liquid.p - s.vapour.p), std::max(1e-12 * s.p, noise));
  EXPECT_LE(std::fabs(s.liquid.g - s.vapour.g), noise / s.liquid.rho);
}

}  // namespace near_critical_test
