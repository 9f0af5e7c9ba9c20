// Surface tension: water against the table of IAPWS R1-76(2014) to its
// printed digits; the sum form of Mulero, Cachadina & Parra (2012) against
// the IAPWS release through the paper's own water correlation; and every
// fluid's correlation over its stated range, against the critical
// temperature of the fluid's own equation of state.

#include "transport/SurfaceTension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "fluids/DataFiles.h"
#include "helmholtz/Fluid.h"

namespace {

namespace surface = transport::surface;

// IAPWS R1-76(2014), Table 1: sigma (mN/m) at t (C), printed to two
// decimals; 0.01 C is the triple point.
TEST(WaterSurfaceTension, ReleaseTable) {
  struct Point {
    double t, sigma;
  };
  const Point points[] = {
      {0.01, 75.65}, {10, 74.22},  {20, 72.74},  {30, 71.19},  {40, 69.60},  {50, 67.94},  {60, 66.24},
      {70, 64.48},   {80, 62.67},  {90, 60.82},  {100, 58.91}, {120, 54.97}, {140, 50.86}, {160, 46.59},
      {180, 42.19},  {200, 37.67}, {250, 26.04}, {300, 14.36}, {350, 3.67},  {370, 0.39},
  };
  for (const Point& pt : points) {
    SCOPED_TRACE(testing::Message() << pt.t << " C");
    const surface::Result r = surface::surfaceTension(surface::Fluid::Water, pt.t + 273.15);
    EXPECT_EQ(r.status, surface::Status::Ok);
    EXPECT_NEAR(r.value, pt.sigma, 0.005);
  }
}

// The release holds from the triple point to the critical point; below, the
// extrapolation into supercooled water is given but not vouched for; above
// Tc there is no interface.
TEST(WaterSurfaceTension, RangeAndEnds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(surface::water(273.16).status, surface::Status::Ok);
  const surface::Result atTc = surface::water(647.096);
  EXPECT_EQ(atTc.status, surface::Status::Ok);
  EXPECT_EQ(atTc.value, 0);
  const surface::Result supercooled = surface::water(253.15);
  EXPECT_EQ(supercooled.status, surface::Status::OutOfRange);
  EXPECT_GT(supercooled.value, 75.65);
  EXPECT_FALSE(supercooled.range.empty());
  for (double T : {647.2, 1000.0}) {
    const surface::Result above = surface::water(T);
    EXPECT_EQ(above.status, surface::Status::OutOfRange);
    EXPECT_EQ(above.value, 0);
  }
  for (double T : {0.0, -10.0, nan}) {
    const surface::Result bad = surface::water(T);
    EXPECT_EQ(bad.status, surface::Status::BadInput);
    EXPECT_EQ(bad.value, 0);
  }
}

// The paper fits water too (two terms, the first negative); over the
// release's range it meets IAPWS R1-76 within a quarter of a mN/m, so the
// sum form and the paper's units (N/m) are read as the paper means them.
TEST(MuleroSurfaceTension, PapersWaterCorrelationMeetsTheIapwsRelease) {
  const surface::Correlation& mulero = surface::correlations()[static_cast<std::size_t>(surface::Fluid::Water)];
  ASSERT_EQ(mulero.name, "Water");
  for (double T = 273.16; T < 646; T += 7) {
    SCOPED_TRACE(testing::Message() << T << " K");
    EXPECT_NEAR(surface::sumForm(mulero, T).value, surface::water(T).value, 0.25);
  }
}

const helmholtz::Fluid* equationNamed(std::string_view name) {
  static const std::vector<helmholtz::Fluid> all = [] {
    std::vector<helmholtz::Fluid> fluids;
    for (const fluids::DataFile& f : fluids::dataFiles()) {
      auto built = helmholtz::Fluid::fromText(f.text);
      if (built.fluid) fluids.push_back(*built.fluid);
    }
    return fluids;
  }();
  for (const helmholtz::Fluid& f : all) {
    if (f.name() == name) return &f;
  }
  return nullptr;
}

// Every correlation: found by its data file's name; its Tc within 0.2 K of
// the critical temperature of the fluid's equation of state (the paper took
// its Tc from the equations of its day; ammonia's newer equation lies
// 0.16 K above it); within its range a positive surface tension that falls
// as the temperature rises; out of range just outside it; none at Tc.
TEST(MuleroSurfaceTension, EveryFluidOverItsRange) {
  for (const surface::Correlation& c : surface::correlations()) {
    SCOPED_TRACE(c.name);
    const std::optional<surface::Fluid> f = surface::fluidNamed(c.name);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(surface::nameOf(*f), c.name);
    const helmholtz::Fluid* eos = equationNamed(c.name);
    ASSERT_NE(eos, nullptr);
    EXPECT_NEAR(c.Tc, eos->critical().T, 0.2);
    ASSERT_LT(c.Tmin, c.Tmax);
    ASSERT_LT(c.Tmax, c.Tc);

    double previous = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= 50; ++i) {
      const double T = c.Tmin + (c.Tmax - c.Tmin) * i / 50;
      const surface::Result r = surface::sumForm(c, T);
      ASSERT_EQ(r.status, surface::Status::Ok) << T << " K";
      EXPECT_GT(r.value, 0) << T << " K";
      EXPECT_LT(r.value, previous) << T << " K";
      previous = r.value;
    }
    const surface::Result below = surface::sumForm(c, c.Tmin - 1);
    EXPECT_EQ(below.status, surface::Status::OutOfRange);
    EXPECT_EQ(below.range, c.range);
    EXPECT_EQ(surface::sumForm(c, c.Tmax + 0.5 * (c.Tc - c.Tmax)).status, surface::Status::OutOfRange);
    const surface::Result atTc = surface::sumForm(c, c.Tc);
    EXPECT_EQ(atTc.status, surface::Status::OutOfRange);
    EXPECT_EQ(atTc.value, 0);
    EXPECT_EQ(surface::sumForm(c, std::numeric_limits<double>::quiet_NaN()).status, surface::Status::BadInput);
  }
}

// The fluids of the catalogue the paper has no correlation for.
TEST(MuleroSurfaceTension, BlendsAndAirHaveNone) {
  for (std::string_view name : {"R404A", "R407C", "R410A", "R507A", "Air", "DryAir", "r134a", ""}) {
    EXPECT_FALSE(surface::fluidNamed(name).has_value()) << name;
  }
}

}  // namespace
