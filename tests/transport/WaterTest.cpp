// Water's viscosity and thermal conductivity against the check values the
// two IAPWS releases print for computer-program verification, to their
// printed digits, with the critical enhancements' zeta, cp and cv from
// IAPWS-95 (the embedded data file); and the releases' ranges of validity.

#include "transport/Water.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "fluids/DataFiles.h"
#include "helmholtz/Fluid.h"

namespace {

namespace water = transport::water;

const helmholtz::Fluid& iapws95() {
  static const helmholtz::Fluid fluid = [] {
    for (const fluids::DataFile& f : fluids::dataFiles()) {
      if (f.name == "Water") {
        auto built = helmholtz::Fluid::fromText(f.text);
        if (built.fluid) return *built.fluid;
      }
    }
    ADD_FAILURE() << "no embedded IAPWS-95 water";
    std::abort();
  }();
  return fluid;
}

// Half a unit in the last digit of a value printed with that many decimals.
double halfUnit(int decimals) { return 0.5 * std::pow(10.0, -decimals); }

// IAPWS R12-08, Table 4: mu (uPa-s) at (T, rho) with mu2 = 1.
TEST(WaterViscosity, ReleaseTable4WithoutEnhancement) {
  struct Point {
    double T, rho, mu;
  };
  const Point points[] = {
      {298.15, 998, 889.735100},  {298.15, 1200, 1437.649467}, {373.15, 1000, 307.883622},
      {433.15, 1, 14.538324},     {433.15, 1000, 217.685358},  {873.15, 1, 32.619287},
      {873.15, 100, 35.802262},   {873.15, 600, 77.430195},    {1173.15, 1, 44.217245},
      {1173.15, 100, 47.640433},  {1173.15, 400, 64.154608},
  };
  for (const Point& pt : points) {
    SCOPED_TRACE(testing::Message() << pt.T << " K, " << pt.rho << " kg/m3");
    const water::ViscosityTerms t = water::viscosityTerms(pt.T, pt.rho, 0, 0);
    EXPECT_NEAR(t.mu0 * t.mu1, pt.mu, halfUnit(6));
    const double p = iapws95().at(pt.T, pt.rho).p;
    const water::Result r = water::viscosityWithoutEnhancement(pt.T, pt.rho, p);
    EXPECT_EQ(r.status, water::Status::Ok);
    EXPECT_NEAR(r.value, pt.mu, halfUnit(6));
  }
}

// IAPWS R12-08, Table 5: at 647.35 K near the critical density, the
// correlation length xi (nm), the enhancement mu2 and mu (uPa-s).
TEST(WaterViscosity, ReleaseTable5WithEnhancementOnIapws95) {
  struct Point {
    double rho, xi, mu2, mu;
  };
  const Point points[] = {
      {122, 0.309247, 1.00000289, 25.520677}, {222, 1.571405, 1.00375120, 31.337589},
      {272, 5.266522, 1.03416789, 36.228143}, {322, 16.590209, 1.09190440, 42.961579},
      {372, 5.603768, 1.03665871, 45.688204}, {422, 1.876244, 1.00596332, 49.436256},
  };
  for (const Point& pt : points) {
    SCOPED_TRACE(testing::Message() << "647.35 K, " << pt.rho << " kg/m3");
    const water::State s = water::stateOf(iapws95(), 647.35, pt.rho);
    const water::ViscosityTerms t = water::viscosityTerms(s.T, s.rho, s.zeta, s.zetaR);
    EXPECT_NEAR(t.xi, pt.xi, halfUnit(6));
    EXPECT_NEAR(t.mu2, pt.mu2, halfUnit(8));
    const water::Result r = water::viscosity(iapws95(), 647.35, pt.rho);
    EXPECT_EQ(r.status, water::Status::Ok);
    EXPECT_NEAR(r.value, pt.mu, halfUnit(6));
  }
}

// IAPWS R15-11, Table 4: lambda (mW/m-K) at (T, rho) with lambda2 = 0; the
// 0 kg/m3 rows are the dilute-gas limit.
TEST(WaterConductivity, ReleaseTable4WithoutEnhancement) {
  struct Point {
    double T, rho, lambda;
  };
  const Point points[] = {
      {298.15, 0, 18.4341883}, {298.15, 998, 607.712868}, {298.15, 1200, 799.038144}, {873.15, 0, 79.1034659}};
  for (const Point& pt : points) {
    SCOPED_TRACE(testing::Message() << pt.T << " K, " << pt.rho << " kg/m3");
    const water::ConductivityTerms c = water::conductivityTerms(water::State{pt.T, pt.rho, 1e5, 0, 0, 4e3, 4e3});
    EXPECT_NEAR(c.lambda0 * c.lambda1, pt.lambda, halfUnit(pt.lambda < 100 ? 7 : 6));
    EXPECT_EQ(c.lambda2, 0);
  }
}

// IAPWS R15-11, Table 5: at 647.35 K, where lambda0 = 51.5764797 mW/m-K,
// lambda1, the enhancement lambda2 (mW/m-K) and lambda (mW/m-K).
TEST(WaterConductivity, ReleaseTable5WithEnhancementOnIapws95) {
  struct Point {
    double rho, lambda1;
    int decimals1;
    double lambda2;
    int decimals2;
    double lambda;
    int decimals;
  };
  const Point points[] = {
      {1, 1.0068497, 7, 0.0001300, 7, 51.9298924, 7},   {122, 2.1445173, 7, 20.3162320, 7, 130.922885, 6},
      {222, 3.4840736, 7, 188.091206, 6, 367.787459, 6}, {272, 4.2233708, 7, 540.133176, 6, 757.959776, 6},
      {322, 4.9681953, 7, 1187.51354, 5, 1443.75556, 5}, {372, 5.6961250, 7, 356.53333, 5, 650.319402, 6},
      {422, 6.3973429, 7, 118.931062, 6, 448.883487, 6}, {750, 11.5870532, 7, 3.3419303, 7, 600.961346, 6},
  };
  for (const Point& pt : points) {
    SCOPED_TRACE(testing::Message() << "647.35 K, " << pt.rho << " kg/m3");
    const water::ConductivityTerms c = water::conductivityTerms(water::stateOf(iapws95(), 647.35, pt.rho));
    EXPECT_NEAR(c.lambda0, 51.5764797, halfUnit(7));
    EXPECT_NEAR(c.lambda1, pt.lambda1, halfUnit(pt.decimals1));
    EXPECT_NEAR(c.lambda2, pt.lambda2, halfUnit(pt.decimals2));
    const water::Result r = water::conductivity(iapws95(), 647.35, pt.rho);
    EXPECT_EQ(r.status, water::Status::Ok);
    EXPECT_NEAR(r.value * 1e3, pt.lambda, halfUnit(pt.decimals));
    // Both at once give what each gives alone.
    const water::State s = water::stateOf(iapws95(), 647.35, pt.rho);
    const water::Transport both = water::transport(s);
    EXPECT_EQ(both.conductivity.value, r.value);
    EXPECT_EQ(both.viscosity.value, water::viscosity(s).value);
  }
}

// IAPWS R14-08(2011), Table 3: melting pressures of ice Ih at 260 K, III at
// 254 K, V at 265 K and VI at 320 K; the melting temperature found from
// each is the temperature it was computed at.
TEST(WaterRange, MeltingTemperatureMeetsTheReleasesMeltingPressures) {
  struct Point {
    double p, T;
  };
  const Point points[] = {{138.268e6, 260}, {268.685e6, 254}, {479.640e6, 265}, {1356.76e6, 320}};
  for (const Point& pt : points) {
    SCOPED_TRACE(testing::Message() << pt.p * 1e-6 << " MPa");
    EXPECT_NEAR(water::meltingTemperature(pt.p), pt.T, 5e-4);  // the pressures printed to six digits
  }
  EXPECT_NEAR(water::meltingTemperature(water::kPtriple), water::kTtriple, 1e-9);
  EXPECT_NEAR(water::meltingTemperature(0.101325e6), 273.152, 1e-3);  // ice point at one atmosphere
  // The ranges' lower bound is that melting temperature, to a micro-kelvin,
  // on each ice's curve.
  for (double p : {1e6, 100e6, 200e6, 250e6, 500e6, 800e6}) {
    SCOPED_TRACE(testing::Message() << p * 1e-6 << " MPa");
    const double Tm = water::meltingTemperature(p);
    EXPECT_EQ(water::viscosity(water::State{Tm + 1e-6, 1000, p, 0, 0, 4e3, 4e3}).status, water::Status::Ok);
    EXPECT_EQ(water::viscosity(water::State{Tm - 1e-6, 1000, p, 0, 0, 4e3, 4e3}).status, water::Status::OutOfRange);
  }
  EXPECT_EQ(water::meltingTemperature(100), 0);
  EXPECT_EQ(water::meltingTemperature(3000e6), 0);
}

// The ranges of validity: the stepped upper temperatures and the melting
// line below, each release its own, and on IAPWS-95 states.
TEST(WaterRange, EachReleaseKeepsItsOwnRange) {
  struct Case {
    double T, p;
    bool viscosityOk, conductivityOk;
  };
  const Case cases[] = {
      {300, 0.1e6, true, true},      {1173.15, 1e5, true, true},   {1180, 1e5, false, false},
      {273.16, 100, true, true},     {270, 100e6, true, true},     {262, 100e6, false, false},  // Tm(100 MPa) = 263.9 K
      {800, 200e6, true, true},      {900, 200e6, true, false},    {500, 300e6, true, true},
      {600, 300e6, true, false},     {400, 450e6, true, true},     {450, 450e6, false, true},
      {360, 700e6, true, true},      {370, 800e6, true, false},    {350, 1000e6, true, false},
      {300, 1001e6, false, false},   {295, 1000e6, false, false},  // below ice VI's melting line
      {253, 250e6, false, false},    {256, 250e6, true, true},     // about ice III's, 253.3 K
      {264, 480e6, false, false},    {266, 480e6, true, true},     // about ice V's, 265 K
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T << " K, " << c.p * 1e-6 << " MPa");
    const water::State s{c.T, 1000, c.p, 0, 0, 4e3, 4e3};
    const water::Result mu = water::viscosity(s);
    const water::Result k = water::conductivity(s);
    EXPECT_EQ(mu.status, c.viscosityOk ? water::Status::Ok : water::Status::OutOfRange);
    EXPECT_EQ(k.status, c.conductivityOk ? water::Status::Ok : water::Status::OutOfRange);
    EXPECT_EQ(mu.range, c.viscosityOk ? std::string_view{} : water::kViscosityRange);
    EXPECT_EQ(k.range, c.conductivityOk ? std::string_view{} : water::kConductivityRange);
    // Outside its range a value is still the correlation's, finite and positive.
    EXPECT_GT(mu.value, 0);
    EXPECT_GT(k.value, 0);
  }
}

// Inputs that give no value come back as such, with 0 and not a NaN.
TEST(WaterRange, UnusableInputsGiveNoValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const water::State bad[] = {
      {0, 1000, 1e5, 0, 0, 4e3, 4e3},   {-5, 1000, 1e5, 0, 0, 4e3, 4e3}, {nan, 1000, 1e5, 0, 0, 4e3, 4e3},
      {300, -1, 1e5, 0, 0, 4e3, 4e3},   {300, inf, 1e5, 0, 0, 4e3, 4e3}, {300, 1000, nan, 0, 0, 4e3, 4e3},
      {300, 1000, 1e5, nan, 0, 4e3, 4e3}, {300, 1000, 1e5, 0, inf, 4e3, 4e3}, {300, 1000, 1e5, 0, 0, nan, 4e3},
  };
  for (const water::State& s : bad) {
    SCOPED_TRACE(testing::Message() << s.T << " K, " << s.rho << " kg/m3, " << s.p << " Pa");
    const water::Transport both = water::transport(s);
    for (const water::Result& r : {water::viscosity(s), water::conductivity(s), both.viscosity, both.conductivity}) {
      EXPECT_EQ(r.status, water::Status::BadInput);
      EXPECT_EQ(r.value, 0);
    }
  }
  EXPECT_EQ(water::viscosityWithoutEnhancement(nan, 1000, 1e5).status, water::Status::BadInput);
  // At the critical point itself IAPWS-95 gives no finite compressibility.
  EXPECT_EQ(water::viscosity(iapws95(), water::kTc, water::kRhoc).status, water::Status::BadInput);
}

// Over the equation's whole (T, rho) range, inside the dome too, where the
// rows never ask but a caller might: every value finite, never negative.
TEST(WaterRange, NoStateGivesANonFiniteValue) {
  for (double T = 273.16; T <= 1273; T += 12.5) {
    for (double rho = 0; rho <= 1252; rho += 7.3) {
      for (const water::Result& r : {water::viscosity(iapws95(), T, rho), water::conductivity(iapws95(), T, rho)}) {
        ASSERT_TRUE(std::isfinite(r.value) && r.value >= 0) << T << " K, " << rho << " kg/m3";
      }
    }
  }
}

// Close to the critical point the enhancements stay finite and grow as the
// density approaches the critical one on an isotherm a millikelvin above it.
TEST(WaterConductivity, EnhancementsStayFiniteCloseToTheCriticalPoint) {
  const double T = water::kTc + 1e-3;
  double previousMu = 0, previousLambda = 0;
  for (double rho : {300.0, 310.0, 318.0, 321.0, 322.0}) {
    SCOPED_TRACE(testing::Message() << rho << " kg/m3");
    const water::Result mu = water::viscosity(iapws95(), T, rho);
    const water::Result k = water::conductivity(iapws95(), T, rho);
    ASSERT_EQ(mu.status, water::Status::Ok);
    ASSERT_EQ(k.status, water::Status::Ok);
    EXPECT_TRUE(std::isfinite(mu.value) && std::isfinite(k.value));
    EXPECT_GT(mu.value, previousMu);
    EXPECT_GT(k.value, previousLambda);
    previousMu = mu.value;
    previousLambda = k.value;
  }
}

}  // namespace
