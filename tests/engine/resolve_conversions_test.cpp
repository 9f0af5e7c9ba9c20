// Display-unit conversions and the choice of number masks, for both models.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Conversions.h"
#include "engine/DisplayMasks.h"
#include "resolve_support.h"

namespace engine {
namespace {

using test::MolarResolver;
using test::ReducedResolver;
using test::sharedResolver;

template <class R>
void expectRoundTrips(double relTolerance) {
  using Real = typename R::Real;
  const auto model = test::sessionOf(sharedResolver<R>());
  const PropertySet<Real> si{25, 0.5, 0.04, 250, 270, 1.1};
  const PropertySet<Real> english{77, 70, 0.7, 105, 115, 0.25};
  const auto back = internalToSi(model, siToInternal(model, si));
  const auto backE = internalToEnglish(model, englishToInternal(model, english));
  const Real a[] = {si.T, si.P, si.v, si.u, si.h, si.s};
  const Real b[] = {back.T, back.P, back.v, back.u, back.h, back.s};
  const Real c[] = {english.T, english.P, english.v, english.u, english.h, english.s};
  const Real d[] = {backE.T, backE.P, backE.v, backE.u, backE.h, backE.s};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(b[i], a[i], relTolerance * std::fabs(a[i]));
    EXPECT_NEAR(d[i], c[i], relTolerance * std::fabs(c[i]));
  }
}

// A few roundings of the working precision per step (two Btu factors of the
// reduced model differ in the tenth digit, far below 32-bit rounding).
TEST(Conversions, RoundTripMolar) { expectRoundTrips<MolarResolver>(1e-13); }
TEST(Conversions, RoundTripReduced) { expectRoundTrips<ReducedResolver>(1e-6); }

TEST(Conversions, MinusFortyIsOneTemperature) {
  const auto molar = test::sessionOf(sharedResolver<MolarResolver>());
  const auto reduced = test::sessionOf(sharedResolver<ReducedResolver>());
  // 273.15 and 459.67 are single-precision: the two scales meet within 5e-6 K.
  EXPECT_NEAR(siToInternal(molar, {-40, 0, 0, 0, 0, 0}).T, 233.15, 1e-5);
  EXPECT_NEAR(englishToInternal(molar, {-40, 0, 0, 0, 0, 0}).T, 233.15, 1e-5);
  EXPECT_NEAR(siToInternal(reduced, {-40.0f, 0, 0, 0, 0, 0}).T, 233.15f / 384.95f, 2e-7f);
  EXPECT_NEAR(englishToInternal(reduced, {-40.0f, 0, 0, 0, 0, 0}).T, 233.15f / 384.95f, 2e-7f);
}

TEST(Conversions, FahrenheitToCelsius) {
  const auto molar = test::sessionOf(sharedResolver<MolarResolver>());
  const auto reduced = test::sessionOf(sharedResolver<ReducedResolver>());
  for (double F : {-148.0, 32.0, 100.0, 460.0}) {
    SCOPED_TRACE(F);
    // 459.67 * 5/9 and 273.15 - 32 * 5/9 differ by 1.36e-5 K in single precision.
    EXPECT_NEAR(internalToSi(molar, englishToInternal(molar, {F, 0, 0, 0, 0, 0})).T, (F - 32) / 1.8, 1.5e-5);
    const float Ff = static_cast<float>(F);
    // 32-bit temperatures near 500 K: 3e-5 K per rounding.
    EXPECT_NEAR(internalToSi(reduced, englishToInternal(reduced, {Ff, 0, 0, 0, 0, 0})).T, (F - 32) / 1.8, 1e-4);
  }
}

// Saturated liquid at -40 degrees is the zero of h and s, and every shown
// state keeps h = u + P v, so there u = -P v: -0.036 kJ/kg or -0.0156
// Btu/lbm in R134a (P v in kJ/kg is MPa times m3/kg times 1000; in Btu/lbm
// psia times ft3/lbm times 144 / 778.169).
template <class R>
void expectZeroAtMinusForty(double tolerance) {
  R& r = sharedResolver<R>();
  for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
    SCOPED_TRACE(units);
    typename R::Real x = 0;
    const auto resolution = r.resolveState(units, Property::T, Property::x, -40, x);
    ASSERT_EQ(resolution.outcome, ResolutionOutcome::Resolved);
    const auto& s = resolution.state;
    EXPECT_NEAR(s.h, 0, tolerance);
    EXPECT_NEAR(s.s, 0, tolerance);
    const double pv = units == UnitSystem::SI ? 1000.0 * s.P * s.v : s.P * s.v * 144 / 778.169;
    EXPECT_NEAR(s.u, -pv, tolerance + 1e-4 * pv);
    EXPECT_EQ(s.x, 0);
  }
}
// Molar: -40 F lies 3.4e-6 K off -40 C (single-precision constants), worth
// about 5e-6 kJ/kg. Reduced: 32-bit h and s around 172 and 0.48 in the
// offsets, a few units of 1.5e-5. The Btu conversion of P v is good to 1e-4.
TEST(Conversions, SaturatedLiquidAtMinusFortyIsZeroMolar) { expectZeroAtMinusForty<MolarResolver>(2e-5); }
TEST(Conversions, SaturatedLiquidAtMinusFortyIsZeroReduced) { expectZeroAtMinusForty<ReducedResolver>(1e-4); }

struct MaskCase {
  double T, P, v, h;
  const char *maskT, *maskP, *maskV, *maskH;
};

template <class Real>
void expectMasks() {
  const MaskCase cases[] = {
      {25, 0.1, 2, -9.5, "###.###", "##.##### ", "##.###    ", "##.####"},
      {-40, 0.0999995, 1.9999, 10, "###.###", "##.######", "##.####   ", "###.###"},
      {-100, 1, 0.25, 100, "####.##", "##.####  ", "##.####   ", "####.##"},
      {9.99, 10, 0.19999, 9.99995, "##.####", "###.###  ", "##.#####  ", "##.####"},
      {1000, 100, 0.0025, -250, "#####.#", "####.##  ", "##.###### ", "####.##"},
      {10000, 1000, 0.0019, 0, "######.", "#####.#  ", "##.#######", "##.####"},
      {-10000, 10000, 1000, 50, "######.", "######.  ", "####.#    ", "###.###"},
      {0, 0.005, 100, 0, "##.####", "##.######", "###.##    ", "##.####"},
      {0, 0.5, 10.5, 0, "##.####", "##.##### ", "##.###    ", "##.####"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T << " " << c.P << " " << c.v << " " << c.h);
    const DisplayMasks m = chooseDisplayMasks<Real>(static_cast<Real>(c.T), static_cast<Real>(c.P),
                                                    static_cast<Real>(c.v), static_cast<Real>(c.h),
                                                    static_cast<Real>(c.h));
    EXPECT_EQ(m.T, c.maskT);
    EXPECT_EQ(m.P, c.maskP);
    EXPECT_EQ(m.v, c.maskV);
    EXPECT_EQ(m.h, c.maskH);
    EXPECT_EQ(m.u, c.maskH);
    EXPECT_EQ(m.s, "##.#####");
    EXPECT_EQ(m.x, "");
  }
}
TEST(DisplayMasks, LadderMolar) { expectMasks<double>(); }
TEST(DisplayMasks, LadderReduced) { expectMasks<float>(); }

// The thresholds are single-precision decimals compared in the working
// precision: 9.99995f lies above 9.99995 and 0.2f above 0.2, so the 64-bit
// decimal values sit below their thresholds, the 32-bit ones on them.
TEST(DisplayMasks, ThresholdsAreSinglePrecision) {
  EXPECT_EQ(chooseDisplayMasks<double>(9.99995, 1, 1, 9.99995, 9.99995).T, "##.####");
  EXPECT_EQ(chooseDisplayMasks<double>(9.99995, 1, 1, 9.99995, 9.99995).h, "##.####");
  EXPECT_EQ(chooseDisplayMasks<double>(9.9999505, 1, 1, 9.9999505, 9.9999505).T, "###.###");
  EXPECT_EQ(chooseDisplayMasks<double>(1, 1, 0.2, 1, 1).v, "##.#####  ");
  EXPECT_EQ(chooseDisplayMasks<float>(1, 1, 0.2f, 1, 1).v, "##.####   ");
  EXPECT_EQ(chooseDisplayMasks<double>(1, 1, 0.002, 1, 1).v, "##.#######");
  EXPECT_EQ(chooseDisplayMasks<float>(1, 1, 0.002f, 1, 1).v, "##.###### ");
  EXPECT_EQ(chooseDisplayMasks<double>(1, 0.0999995, 1, 1, 1).P, "##.######");
}

}  // namespace
}  // namespace engine
