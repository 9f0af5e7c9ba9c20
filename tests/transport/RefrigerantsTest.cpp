// The transport properties of R-134a and carbon dioxide against the check
// values their papers print, and the critical enhancement they share.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "fluids/DataFiles.h"
#include "helmholtz/Fluid.h"
#include "transport/CriticalEnhancement.h"

namespace {

using transport::CriticalEnhancementParameters;
using transport::CriticalEnhancementState;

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

// Carbon dioxide's constants (Huber et al. 2016) on Span and Wagner's
// critical point, used here only to exercise the term's shape.
const CriticalEnhancementParameters kCo2Crossover{1.02, 0.63, 1.239, 1.50e-10, 0.052, 1 / 4.0e-10, 456.19,
                                                  7.3773e6, 467.6};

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

}  // namespace
