// The transport properties of R-134a and carbon dioxide against the check
// values their papers print, and the critical enhancement they share.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fluids/DataFiles.h"
#include "helmholtz/Density.h"
#include "helmholtz/Fluid.h"
#include "transport/CriticalEnhancement.h"
#include "transport/Refrigerants.h"

namespace {

using transport::CriticalEnhancementState;
using transport::kCo2Crossover;
using transport::RefrigerantStatus;
using transport::RefrigerantValue;

helmholtz::Fluid fluidNamed(std::string_view name) {
  for (const fluids::DataFile& f : fluids::dataFiles()) {
    if (f.name != name) continue;
    auto built = helmholtz::Fluid::fromText(f.text);
    if (built.fluid) return *built.fluid;
  }
  ADD_FAILURE() << "no embedded fluid " << name;
  std::abort();
}

// What the crossover term needs at (T, rho), from the fluid's equation of
// state, with the given viscosity in Pa s.
CriticalEnhancementState enhancementState(const helmholtz::Fluid& fluid, double Tref, double T, double rho,
                                          double viscosity) {
  const helmholtz::Properties p = fluid.at(T, rho), ref = fluid.at(Tref, rho);
  return {T, rho, p.cp, p.cv, 1 / p.dpdrho, 1 / ref.dpdrho, viscosity};
}

TEST(CriticalEnhancement, GrowsTowardTheCriticalPointAndVanishesFarFromIt) {
  const helmholtz::Fluid co2 = fluidNamed("CO2");
  double previous = 0;
  // Along the critical isochore from far above Tc down to it.
  for (const double T : {460.0, 400.0, 340.0, 310.0, 305.0, 304.2}) {
    SCOPED_TRACE(T);
    const auto lc = transport::criticalEnhancement(kCo2Crossover, enhancementState(co2, 456.19, T, 467.6, 30e-6));
    ASSERT_TRUE(lc);
    EXPECT_GE(*lc, previous);
    previous = *lc;
  }
  EXPECT_GT(previous, 0.05);  // W/(m K): near Tc it outweighs the background
  // At and above Tref the susceptibility has no excess: nothing is added.
  EXPECT_EQ(*transport::criticalEnhancement(kCo2Crossover, enhancementState(co2, 456.19, 456.19, 467.6, 30e-6)), 0);
  EXPECT_EQ(*transport::criticalEnhancement(kCo2Crossover, enhancementState(co2, 456.19, 600, 467.6, 30e-6)), 0);
}

TEST(CriticalEnhancement, GivesNoneForInputsThatAreNoState) {
  const helmholtz::Fluid co2 = fluidNamed("CO2");
  const CriticalEnhancementState good = enhancementState(co2, 456.19, 310, 467.6, 30e-6);
  ASSERT_TRUE(transport::criticalEnhancement(kCo2Crossover, good));
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  auto with = [&](auto change) {
    CriticalEnhancementState s = good;
    change(s);
    return transport::criticalEnhancement(kCo2Crossover, s);
  };
  EXPECT_FALSE(with([&](auto& s) { s.cp = inf; }));  // the critical point itself
  EXPECT_FALSE(with([&](auto& s) { s.cv = nan; }));
  EXPECT_FALSE(with([&](auto& s) { s.viscosity = 0; }));
  EXPECT_FALSE(with([&](auto& s) { s.rho = -1; }));
  EXPECT_FALSE(with([&](auto& s) { s.drhodp = -1e-5; }));  // inside the spinodal
  EXPECT_FALSE(with([&](auto& s) { s.cv = 2 * s.cp; }));
}

// What a fluid's rows will do: the viscosity at (T, rho, p), then the
// conductivity with the crossover inputs from the same equation of state.
struct Transport {
  RefrigerantValue mu, k;
};
Transport co2At(const helmholtz::Fluid& co2, double T, double rho) {
  const helmholtz::Properties p = co2.at(T, rho);
  const transport::RefrigerantState state{T, rho, p.p};
  const RefrigerantValue mu = transport::co2Viscosity(state);
  return {mu, transport::co2Conductivity(state, enhancementState(co2, kCo2Crossover.Tref, T, rho, mu.value * 1e-6))};
}
Transport r134aAt(const helmholtz::Fluid& r134a, double T, double rho) {
  const helmholtz::Properties p = r134a.at(T, rho);
  const transport::RefrigerantState state{T, rho, p.p};
  const RefrigerantValue mu = transport::r134aViscosity(state);
  return {mu, transport::r134aConductivity(
                  state, enhancementState(r134a, transport::kR134aCrossover.Tref, T, rho, mu.value * 1e-6))};
}

// Huber, Sykioti, Assael & Perkins, J. Phys. Chem. Ref. Data 45, 013102
// (2016), the sample points for checking programs (mW/(m K), as printed),
// the last near the critical point where the enhancement is nearly half.
TEST(Co2Conductivity, ReproducesThePapersCheckValues) {
  const helmholtz::Fluid co2 = fluidNamed("CO2");
  struct Check {
    double T, rho, lambda;
  };
  for (const Check c : {Check{250.0, 0.0, 12.99}, {250.0, 2.0, 13.05}, {250.0, 1058.0, 140.00}, {310.0, 400.0, 73.04}}) {
    SCOPED_TRACE(std::to_string(c.T) + " K, " + std::to_string(c.rho) + " kg/m3");
    // The zero-density point is the dilute gas alone; the equation of state
    // has no state there, so a vanishing density stands in for it.
    const Transport t = co2At(co2, c.T, std::max(c.rho, 1e-9));
    ASSERT_TRUE(t.mu.ok());
    ASSERT_TRUE(t.k.ok());
    EXPECT_NEAR(1e3 * t.k.value, c.lambda, 0.005);
  }
  // The background alone at the near-critical point is well below the total.
  EXPECT_LT(transport::co2BackgroundConductivity(310, 400), 0.6 * 73.04e-3);
}

// The single-phase states of each fluid's equation, from its lowest
// temperature to its highest, up to the conductivity's highest pressure:
// every value is a positive finite number inside the range of validity
// (carbon dioxide's viscosity outside 220 K to 700 K only for the gas, below the
// critical density); the liquid is the more viscous and the more
// conductive phase.
TEST(RefrigerantTransport, PositiveAndFiniteOverTheEquationsRange) {
  struct Case {
    const char* fluid;
    double Tmin, Tmax, pmax;
    Transport (*at)(const helmholtz::Fluid&, double, double);
  };
  // R-134a from 200 K: in the cold compressed liquid the free-volume term
  // steepens toward its pole (see the next test).
  for (const Case c : {Case{"R134a", 200, 455, 70e6, r134aAt}, Case{"CO2", 217, 1100, 200e6, co2At}}) {
    SCOPED_TRACE(c.fluid);
    const helmholtz::Fluid fluid = fluidNamed(c.fluid);
    int states = 0;
    for (double T = c.Tmin; T <= c.Tmax; T += (c.Tmax - c.Tmin) / 23) {
      for (const double p : {1e3, 1e5, 1e6, 3e6, 7e6, 1e7, 3e7, c.pmax}) {
        const helmholtz::Density d = helmholtz::densityAt(fluid, T, p);
        if (d.status != helmholtz::DensityStatus::Ok) continue;
        SCOPED_TRACE(std::to_string(T) + " K, " + std::to_string(p) + " Pa");
        const Transport t = c.at(fluid, T, d.state.rho);
        EXPECT_EQ(t.mu.ok(), c.at == r134aAt || (T >= 220 && T <= 700) || d.state.rho < 467.6);
        EXPECT_TRUE(t.k.ok());
        EXPECT_GT(t.mu.value, 1);     // uPa s
        EXPECT_LT(t.mu.value, 5000);
        EXPECT_GT(t.k.value, 3e-3);   // W/(m K)
        EXPECT_LT(t.k.value, 0.5);
        ++states;
      }
    }
    EXPECT_GT(states, 150);
  }
  // Saturated R-134a at 300 K: the liquid (1199.7 kg/m3) against the vapour
  // (34.2 kg/m3), from the equation's own saturation densities.
  const helmholtz::Fluid r134a = fluidNamed("R134a");
  const Transport liquid = r134aAt(r134a, 300, 1199.7), vapour = r134aAt(r134a, 300, 34.2);
  EXPECT_GT(liquid.mu.value, 10 * vapour.mu.value);
  EXPECT_GT(liquid.k.value, 5 * vapour.k.value);
}

// Outside a paper's range the value is still computed but marked, with the
// range in words; what is no state gives nothing.
TEST(RefrigerantTransport, StatesOutsideTheRangeAreMarkedWithTheRange) {
  using transport::RefrigerantState;
  struct Case {
    RefrigerantValue value;
    RefrigerantStatus expected;
    std::string_view rangeMentions;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {transport::r134aViscosity({500, 10, 1e5}), RefrigerantStatus::OutsideRange, "455 K"},
      {transport::r134aViscosity({300, 1200, 80e6}), RefrigerantStatus::OutsideRange, "70 MPa"},
      {transport::r134aViscosity({300, nan, 1e5}), RefrigerantStatus::NoState, "455 K"},
      // The compressed liquid at 170 K and 70 MPa (1658.67 kg/m3 on the
      // equation of state) lies past the close-packed density, where the
      // free-volume term has no value.
      {transport::r134aViscosity({170, 1658.67, 70e6}), RefrigerantStatus::NoState, "455 K"},
      {transport::co2Viscosity({150, 1, 1e4}), RefrigerantStatus::Ok, "2000 K"},      // the dilute gas
      {transport::co2Viscosity({150, 1200, 1e7}), RefrigerantStatus::OutsideRange, "220 K"},
      {transport::co2Viscosity({800, 900, 1e9}), RefrigerantStatus::OutsideRange, "700 K"},
      {transport::co2Viscosity({1500, 100, 3e7}), RefrigerantStatus::Ok, "2000 K"},
      {transport::co2Viscosity({300, -1, 1e5}), RefrigerantStatus::NoState, "8000 MPa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.status, c.expected) << c.value.value;
    EXPECT_NE(c.value.range.find(c.rangeMentions), std::string_view::npos) << c.value.range;
    EXPECT_TRUE(std::isfinite(c.value.value));
  }
  const helmholtz::Fluid co2 = fluidNamed("CO2");
  const helmholtz::Properties dense = co2.at(300, 1300);  // about 270 MPa
  const RefrigerantValue k = transport::co2Conductivity(
      {300, 1300, dense.p}, enhancementState(co2, kCo2Crossover.Tref, 300, 1300, 300e-6));
  EXPECT_EQ(k.status, RefrigerantStatus::OutsideRange);
  EXPECT_NE(k.range.find("200 MPa"), std::string_view::npos);
  // A crossover input that is no state (an infinite cp) leaves no conductivity.
  CriticalEnhancementState critical = enhancementState(co2, kCo2Crossover.Tref, 305, 467.6, 30e-6);
  critical.cp = std::numeric_limits<double>::infinity();
  EXPECT_EQ(transport::co2Conductivity({305, 467.6, 7.4e6}, critical).status, RefrigerantStatus::NoState);
}

}  // namespace
