// Water and steam next to the critical point (647.096 K, 22.064 MPa): the
// rows just below it, where the saturation pressure runs a hair above the
// loop of region 3's isotherm, the critical isobar itself, and the end of
// the saturation line.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/RowEngine.h"
#include "steam/Resolver.h"
#include "steam/Constants.h"
#include "steam/Steam.h"

namespace {

using engine::Property;
using engine::RowPhase;
using engine::UnitSystem;

engine::RowResult<double> rowOf(Property known, const char* a, Property second, const char* b,
                                UnitSystem units = UnitSystem::SI) {
  steam::Resolver resolver;
  return engine::computeRow<steam::Profile>(resolver, units, {known, a, second, b});
}

// The critical state of IAPWS-IF97, region 3 at 322 kg/m3 and 647.096 K:
// h = 2087.546845 kJ/kg, s = 4.412021482 kJ/(kg K).
constexpr double kCriticalEnthalpy = 2087.546845;
constexpr double kCriticalEntropy = 4.412021482;
constexpr double kCriticalVolume = 1.0 / 322.0;

// Each pair has its state, found and shown: T in C and P in MPa to the
// oracle's last digit, h and s to 1e-6.
TEST(SteamCritical, StatesNextToTheCriticalPointAreShown) {
  struct Case {
    Property known;
    const char* a;
    Property second;
    const char* b;
    double T, P, v, h;  // NAN where the case does not fix a value
    RowPhase phase;
  };
  const double n = NAN;
  const Case cases[] = {
      // below the critical pressure, inside the band where the saturated
      // states sit at the top of region 3's loop
      {Property::P, "22.063999", Property::h, "1800", 367.349620, n, n, 1800, RowPhase::CompressedLiquid},
      {Property::P, "22.0639995", Property::v, "0.0025", n, n, 0.0025, n, RowPhase::CompressedLiquid},
      {Property::P, "22.063995", Property::s, "4.6", n, n, n, n, RowPhase::SuperheatedVapour},
      // below the critical temperature, likewise
      {Property::T, "373.94599", Property::v, "0.002", 373.94599, 24.173735, 0.002, n, RowPhase::CompressedLiquid},
      {Property::T, "373.945966", Property::h, "2200", n, n, n, 2200, RowPhase::SuperheatedVapour},
      {Property::T, "373.9459999", Property::u, "1900", n, n, n, n, RowPhase::CompressedLiquid},
      // a hair short of the saturated liquid there: on the liquid branch,
      // though p lies below psat(T) by the two equations' disagreement
      {Property::P, "22.063995", Property::h, "2086.767", n, n, n, 2086.767, RowPhase::CompressedLiquid},
      {Property::T, "373.94599", Property::v, "0.0031023", n, n, 0.0031023, n, RowPhase::CompressedLiquid},
      // on the critical isobar at the critical enthalpy and entropy
      {Property::P, "22.064", Property::h, "2087.546845", 373.946, 22.064, kCriticalVolume, kCriticalEnthalpy,
       RowPhase::Supercritical},
      {Property::P, "22.064", Property::h, "2087.545", 373.946, 22.064, n, 2087.545,
       RowPhase::Supercritical},
      {Property::P, "22.064", Property::s, "4.412021482", 373.946, 22.064, kCriticalVolume, kCriticalEnthalpy,
       RowPhase::Supercritical},
      {Property::P, "22.064", Property::v, "0.0031056", 373.946, 22.064, 0.0031056, n, RowPhase::Supercritical},
      // the end of the saturation line: every quality is the critical state
      {Property::T, "373.946", Property::x, "0", 373.946, 22.064, kCriticalVolume, kCriticalEnthalpy,
       RowPhase::SaturatedMixture},
      {Property::T, "373.946", Property::x, "1", 373.946, 22.064, kCriticalVolume, kCriticalEnthalpy,
       RowPhase::SaturatedMixture},
      {Property::P, "22.064", Property::x, "0", 373.946, 22.064, kCriticalVolume, kCriticalEnthalpy,
       RowPhase::SaturatedMixture},
      {Property::P, "22.064", Property::x, "1", 373.946, 22.064, kCriticalVolume, kCriticalEnthalpy,
       RowPhase::SaturatedMixture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    const auto row = rowOf(c.known, c.a, c.second, c.b);
    ASSERT_TRUE(row.valid) << static_cast<int>(row.fault);
    EXPECT_EQ(row.phase, c.phase);
    if (!std::isnan(c.T)) {
      EXPECT_NEAR(row.state.T, c.T, 5e-7);
    }
    if (!std::isnan(c.P)) {
      EXPECT_NEAR(row.state.P, c.P, 5e-7);
    }
    if (!std::isnan(c.v)) {
      EXPECT_NEAR(row.state.v, c.v, 1e-9);
    }
    if (!std::isnan(c.h)) {
      EXPECT_NEAR(row.state.h, c.h, 1e-6);
    }
    if (c.second == Property::x) {
      EXPECT_NEAR(row.state.s, kCriticalEntropy, 1e-6);
      EXPECT_EQ(row.texts[6], c.b[0] == '0' ? "0.0000" : "1.0000");
    }
  }
}

// Across the band below the critical point the saturated liquid and vapour
// stay continuous and close on the critical state: hf rises and hg falls
// with p (and with T) with no step where the saturation pressure leaves
// region 3's loop or where the loop grows too shallow to solve, and a
// mixture between them is found by (p, h).
TEST(SteamCritical, SaturationLineClosesSmoothlyOnTheCriticalPoint) {
  struct Line {
    const char* what;
    double lo, hi;
    steam::Flash (*byQuality)(double, double);
    bool isobar;
  };
  const Line lines[] = {
      {"by p", 22.06390, steam::kCriticalPressure, steam::stateFromPX, true},
      {"by T", steam::kCriticalTemperature - 4e-4, steam::kCriticalTemperature, steam::stateFromTX, false},
      // the last microkelvin, where the loop is too shallow for p3 to place its roots
      {"by T, last 1e-6 K", steam::kCriticalTemperature - 1e-6, steam::kCriticalTemperature, steam::stateFromTX,
       false},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.what);
    constexpr int kSteps = 400;
    double hfPrev = -1, hgPrev = 1e9, stepPrev = 0;
    for (int i = 0; i <= kSteps; ++i) {
      const double k = i == kSteps ? line.hi : line.lo + (line.hi - line.lo) * i / kSteps;
      const steam::Flash f = line.byQuality(k, 0.0), g = line.byQuality(k, 1.0);
      ASSERT_EQ(f.status, steam::Status::Ok) << k;
      ASSERT_EQ(g.status, steam::Status::Ok) << k;
      EXPECT_GE(f.state.h, hfPrev) << k;
      EXPECT_LE(g.state.h, hgPrev) << k;
      EXPECT_LE(f.state.v, g.state.v) << k;
      // no step: the width of the dome shrinks by less than its own size
      const double width = g.state.h - f.state.h;
      if (i > 0 && i < kSteps) {
        EXPECT_LT(std::fabs(stepPrev - width), 0.5 * stepPrev + 1e-3) << k;
      }
      hfPrev = f.state.h, hgPrev = g.state.h, stepPrev = width;
      if (line.isobar && i < kSteps && width > 1e-3) {
        const steam::Flash m = steam::stateFromPH(k, f.state.h + 0.3 * width);
        ASSERT_EQ(m.status, steam::Status::Ok) << k;
        EXPECT_EQ(m.state.phase, steam::Phase::SaturatedMixture) << k;
        EXPECT_NEAR(m.state.x, 0.3, 1e-6) << k;
      }
    }
    EXPECT_NEAR(hfPrev, kCriticalEnthalpy, 1e-6);
    EXPECT_NEAR(hgPrev, kCriticalEnthalpy, 1e-6);
  }
}

// The phase on the critical isobar follows from the state, not from the last
// bit of the pressure region 3's equation gives back: at and above the
// critical temperature it is supercritical in every pair and order, below it
// a compressed liquid. Above the critical point no quality is taken; at it
// the table offers the quality cell.
TEST(SteamCritical, PhaseOnTheCriticalIsobar) {
  struct Case {
    Property known;
    const char* a;
    Property second;
    const char* b;
    RowPhase phase;
  };
  const Case cases[] = {
      {Property::T, "373.95", Property::P, "22.064", RowPhase::Supercritical},
      {Property::T, "373.946", Property::P, "22.064", RowPhase::Supercritical},
      {Property::P, "22.064", Property::T, "373.95", RowPhase::Supercritical},
      {Property::P, "22.064", Property::T, "380", RowPhase::Supercritical},
      {Property::P, "22.064", Property::h, "2131.73", RowPhase::Supercritical},
      {Property::P, "22.064", Property::s, "4.48", RowPhase::Supercritical},
      {Property::T, "373.9", Property::P, "22.064", RowPhase::CompressedLiquid},
      {Property::P, "22.064", Property::h, "2000", RowPhase::CompressedLiquid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    const auto row = rowOf(c.known, c.a, c.second, c.b);
    ASSERT_TRUE(row.valid) << static_cast<int>(row.fault);
    EXPECT_EQ(row.phase, c.phase);
  }
  EXPECT_EQ(rowOf(Property::T, "373.9460001", Property::x, "0").fault, engine::RowFault::QualityAboveCritical);
  EXPECT_EQ(rowOf(Property::P, "22.0640001", Property::x, "1").fault, engine::RowFault::QualityAboveCritical);
  EXPECT_FALSE(steam::Profile::qualityCellSkipped(373.946, Property::T, UnitSystem::SI));
  EXPECT_TRUE(steam::Profile::qualityCellSkipped(373.9461, Property::T, UnitSystem::SI));
  EXPECT_FALSE(steam::Profile::qualityCellSkipped(705.1028, Property::T, UnitSystem::English));
  EXPECT_TRUE(rowOf(Property::T, "705.1028", Property::x, "0", UnitSystem::English).valid);
}

}  // namespace
