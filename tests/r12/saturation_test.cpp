// Vapour pressure, its inverse, the liquid density correlation and the
// saturation record, including the near-critical records that must be
// flagged as unsound.

#include <gtest/gtest.h>

#include <cmath>

#include "tolerance.h"
#include "ReducedStates.h"
#include "r12/Session.h"

namespace {

using r12test::floatUlps;
using r12test::printed;

using r12test::kTr0C;
constexpr float kTrMinus40C = 0.6056631f;

TEST(R12Saturation, CriticalPointIdentities) {
  const r12::Session m;
  for (float Tr : {1.0f, 1.00005f, 1.0001f}) {
    SCOPED_TRACE(Tr);
    EXPECT_EQ(m.saturationPressure(Tr), 1.0f);
    EXPECT_EQ(m.saturatedLiquidDensity(Tr), 1.0f);
  }
  EXPECT_EQ(m.saturationTemperature(1.0f), 1.0f);
  EXPECT_EQ(m.saturationTemperature(1.00005f), 1.0f);
}

TEST(R12Saturation, CorrelationsReproduceStatedValues) {
  const r12::Session m;
  struct Case {
    const char* name;
    float actual;
    double stated;
    int decimals;
  };
  const Case cases[] = {
      {"Psat 0 C", m.saturationPressure(kTr0C), 0.074874, 6},
      {"Psat -40 C", m.saturationPressure(kTrMinus40C), 0.015552, 6},
      {"rhof 0 C", m.saturatedLiquidDensity(kTr0C), 2.5012, 4},
      {"rhof -40 C", m.saturatedLiquidDensity(kTrMinus40C), 2.7164, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(k.actual, k.stated, printed(k.stated, k.decimals));
  }
}

TEST(R12Saturation, TemperatureFromPressureConvergesWellInsideTheCap) {
  const r12::Session m;
  struct Case {
    float Pr;
    double Tr;
  };
  for (const Case& k : {Case{0.074874f, 0.709573}, Case{0.00028467f, 0.449799}}) {
    SCOPED_TRACE(k.Pr);
    const r12::SaturationTemperatureSolution s = m.saturationTemperatureDetailed(k.Pr);
    EXPECT_NEAR(s.Tr, k.Tr, printed(k.Tr, 6));
    EXPECT_TRUE(s.converged);
    EXPECT_LE(s.steps, 10);
  }
}

// The inverse satisfies the vapour-pressure equation: a temperature one
// single-precision step away moves ln Pr by dlnPr/dTr * ulp(Tr), so the
// pressure recomputed from Tsat agrees within a few such steps.
TEST(R12Saturation, TemperatureRoundTripsThroughThePressure) {
  const r12::Session m;
  for (float Pr = 1e-7f; Pr < 0.9999f; Pr *= 1.7f) {
    SCOPED_TRACE(Pr);
    const float T = m.saturationTemperature(Pr);
    ASSERT_TRUE(T > 0.0f && T < 1.0f);
    const float ulpT = std::nextafter(T, 2.0f) - T;
    const float slope = std::fabs(std::log(m.saturationPressure(T + 64 * ulpT) / m.saturationPressure(T)) / (64 * ulpT));
    EXPECT_NEAR(std::log(m.saturationPressure(T) / Pr), 0.0, 4 * slope * ulpT + 4 * 6e-8);
  }
}

// Just below the critical pressure the Newton steps from theta = 0.5 would
// cross theta = 0; the guarded iteration stays inside and ends on the
// vapour-pressure equation, between 0.99998 and 1. Every float in the band.
TEST(R12Saturation, TemperatureJustBelowTheCriticalPressure) {
  const r12::Session m;
  int count = 0;
  for (float Pr = 0.9999f; Pr < 1.0f; Pr = std::nextafter(Pr, 2.0f), ++count) {
    const float T = m.saturationTemperature(Pr);
    ASSERT_GE(T, 0.99998f) << Pr;
    ASSERT_LE(T, 1.0f) << Pr;
    ASSERT_NEAR(m.saturationPressure(T), Pr, floatUlps(1.0, 4)) << Pr;
  }
  EXPECT_GT(count, 1000);
}

TEST(R12SaturationRecord, ZeroCelsius) {
  r12::Session m;
  m.computeSaturationRecord("t", kTr0C);
  const r12::SaturationRecord& r = m.saturationRecord();
  struct Case {
    const char* name;
    float actual;
    double stated;
    int decimals;
  };
  const Case cases[] = {
      {"rhog", 1.0f / r.vg, 0.032169, 6}, {"sg", r.sg, 3.1544, 4},   {"sfg", r.sfg, 8.1161, 4},
      {"hg", r.hg, 0.60956, 5},           {"hfg", r.hfg, 5.7589, 4}, {"hf", r.hf, -5.1494, 4},
      {"ug", r.ug, -0.04045, 5},          {"uf", r.uf, -5.1577, 4},  {"vf", r.vf, 0.39981, 5},
      {"vg", r.vg, 31.086, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(k.actual, k.stated, printed(k.stated, k.decimals));
  }
  EXPECT_TRUE(r.valid);
  const r12::Constants& c = m.constants();
  EXPECT_NEAR(r.hfg * c.R / c.M * c.Tc, 152.44, printed(152.44, 2));  // kJ/kg
  EXPECT_NEAR(r.Tsat, kTr0C, 0.0);
  EXPECT_NEAR(r.vfg, r.vg - r.vf, floatUlps(r.vg));
  EXPECT_NEAR(r.ufg, r.ug - r.uf, floatUlps(r.uf));
}

// Saturated liquid at -40 C: the offsets the display scale removes.
TEST(R12SaturationRecord, MinusFortyCelsiusGivesTheDisplayOffsets) {
  r12::Session m;
  m.computeSaturationRecord("t", kTrMinus40C);
  const r12::SaturationRecord& r = m.saturationRecord();
  const r12::Constants& c = m.constants();
  EXPECT_NEAR(r.hf, -6.5145, printed(6.5145, 4));
  EXPECT_NEAR(r.sf, -7.0304, printed(7.0304, 4));
  EXPECT_NEAR(r.sg, 3.5872, printed(3.5872, 4));
  // Stated to single precision: a few roundings of the record and the
  // conversion to kJ/kg and kJ/(kg K).
  const float h = r.hf * (c.R / c.M) * c.Tc;
  const float s = r.sf * (c.R / c.M);
  EXPECT_NEAR(h, -172.44177, floatUlps(172.44177, 4));
  EXPECT_NEAR(s, -0.48343232, floatUlps(0.48343232, 4));
  EXPECT_TRUE(r.valid);
}

// Clausius-Clapeyron: sfg = (vg - vf) Zc dPsat/dTr, with the pressure slope
// taken by centred differences of the vapour-pressure equation.
TEST(R12SaturationRecord, LatentEntropyFollowsThePressureSlope) {
  r12::Session m;
  for (float Tr : {0.45f, 0.6f, 0.75f, 0.9f, 0.97f}) {
    SCOPED_TRACE(Tr);
    m.computeSaturationRecord("t", Tr);
    const r12::SaturationRecord& r = m.saturationRecord();
    const float d = 1e-3f;
    const double slope = (m.saturationPressure(Tr + d) - m.saturationPressure(Tr - d)) / (2.0 * d);
    EXPECT_NEAR(r.sfg, r.vfg * m.constants().Zc * slope, 2e-3 * r.sfg);  // difference truncation and rounding
    EXPECT_NEAR(r.hfg, Tr * r.sfg, floatUlps(r.hfg));
  }
}

TEST(R12SaturationRecord, ByPressureMatchesByTemperature) {
  r12::Session m;
  m.computeSaturationRecord("t", kTr0C);
  const r12::SaturationRecord byT = m.saturationRecord();
  m.computeSaturationRecord("p", byT.Psat);
  const r12::SaturationRecord& byP = m.saturationRecord();
  EXPECT_NEAR(byP.Tsat, byT.Tsat, 4e-7);  // one or two ulps of theta through the Newton inverse
  EXPECT_NEAR(byP.hg, byT.hg, 1e-4);
  EXPECT_NEAR(byP.sf, byT.sf, 1e-4);
  EXPECT_TRUE(byP.valid);
}

TEST(R12SaturationRecord, CriticalBandLiquidAndVapourCoincide) {
  r12::Session m;
  for (const char* kind : {"t", "p"}) {
    SCOPED_TRACE(kind);
    m.computeSaturationRecord(kind, 1.00005f);
    const r12::SaturationRecord& r = m.saturationRecord();
    EXPECT_EQ(r.Tsat, kind[0] == 't' ? 1.00005f : 1.0f);
    EXPECT_EQ(r.Psat, kind[0] == 'p' ? 1.00005f : 1.0f);
    EXPECT_EQ(r.vf, 1.0f);
    EXPECT_EQ(r.vg, 1.0f);
    EXPECT_EQ(r.sfg, 0.0f);
    EXPECT_EQ(r.hfg, 0.0f);
    EXPECT_EQ(r.sf, r.sg);
    EXPECT_EQ(r.hf, r.hg);
    EXPECT_EQ(r.uf, r.ug);
    EXPECT_TRUE(r.valid);
  }
}

// Just below the critical temperature the vapour solve lands on the dense
// root (rhog above rhof, negative latent values) or on the unstable middle
// root, or wanders; such records stay finite and are flagged.
TEST(R12SaturationRecord, NearCriticalWrongRootsAreFlagged) {
  r12::Session m;
  m.computeSaturationRecord("t", 0.9995f);
  const r12::SaturationRecord& r = m.saturationRecord();
  EXPECT_NEAR(1.0f / r.vg, 1.2143, printed(1.2143, 4));
  EXPECT_NEAR(1.0f / r.vf, 1.1872, printed(1.1872, 4));
  EXPECT_LT(r.sfg, 0.0f);
  EXPECT_FALSE(r.valid);

  struct Case {
    const char* kind;
    float value;
    bool valid;
  };
  const Case cases[] = {
      {"t", 0.99f, true},       {"t", 0.995f, true},      {"t", 0.997f, true},
      {"t", 0.998f, false},     // settles on the unstable middle root, 0.9073
      {"t", 0.999f, false},     {"t", 0.9998f, false},    {"t", 0.9999f, false},
      {"t", 0.99995f, true},    // critical band: vapour taken at the critical density
      {"p", 0.98f, true},       {"p", 0.99f, false},      {"p", 0.999f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.kind << " " << k.value);
    m.computeSaturationRecord(k.kind, k.value);
    const r12::SaturationRecord& s = m.saturationRecord();
    EXPECT_EQ(s.valid, k.valid);
    for (float v : {s.Tsat, s.Psat, s.vf, s.vg, s.uf, s.ug, s.hf, s.hg, s.sf, s.sg, s.vfg, s.ufg, s.hfg, s.sfg}) {
      EXPECT_TRUE(std::isfinite(v));
    }
  }
}

// Where the vapour solve misses, the vapour is bracketed as the lowest root
// of the isotherm at Psat: a stable root below the critical density, on
// which the whole record is rebuilt. Closer to Tc the correlation's Psat
// lies above the isotherm's loop and no vapour root exists: the record stays
// unsound. Either way classifyState keeps giving the density solve's record.
TEST(R12SaturationRecord, VapourBracketedWhereTheSolveMisses) {
  r12::Session m;
  const struct {
    float Tr;
    bool found;
  } cases[] = {{0.998f, true}, {0.9985f, true}, {0.9988f, false}, {0.9995f, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Tr);
    m.classifyState(k.Tr, "t", "x", 0.5f);
    ASSERT_FALSE(m.saturationRecord().valid);
    EXPECT_EQ(m.bracketSaturatedVapour(), k.found);
    const r12::SaturationRecord r = m.saturationRecord();
    EXPECT_EQ(r.valid, k.found);
    EXPECT_EQ(r.vaporBracketed, k.found);
    if (k.found) {
      const float rhog = 1.0f / r.vg;
      EXPECT_LT(rhog, 1.0f);
      EXPECT_LT(m.densityResidual(r.Tsat, r.Psat, rhog).slope, 0.0f);  // dP/drho > 0
      EXPECT_NEAR(m.pressureFromTD(r.Tsat, rhog), r.Psat, 4e-6f * r.Psat);
      EXPECT_GT(r.hfg, 0.0f);
      EXPECT_GT(r.sfg, 0.0f);
      EXPECT_NEAR(r.hfg, r.hg - r.hf, 1e-5f);
    }
    m.classifyState(k.Tr, "t", "x", 0.5f);
    EXPECT_FALSE(m.saturationRecord().valid);
    EXPECT_FALSE(m.saturationRecord().vaporBracketed);
  }
}

// Below the near-critical band every record is sound, also where the vapour
// solve alternates in its last bits beyond its 5e-5 percent tolerance.
TEST(R12SaturationRecord, SoundBelowTheNearCriticalBand) {
  r12::Session m;
  int unconverged = 0;
  for (int i = 0; i <= 6000; ++i) {
    const float Tr = 0.4f + 0.597f * static_cast<float>(i) / 6000.0f;  // up to 0.997
    m.computeSaturationRecord("t", Tr);
    ASSERT_TRUE(m.saturationRecord().valid) << Tr;
    if (!m.densityFromTPDetailed(Tr, m.saturationRecord().Psat).converged) ++unconverged;
  }
  EXPECT_GT(unconverged, 0);  // the alternation does occur in this range
}

}  // namespace

// The saturation temperature a record by pressure keeps is the one solved
// afresh, and a record by temperature at the same number keeps none.
TEST(R12Saturation, KeptSaturationTemperatureIsTheSolvedOne) {
  for (float Pr : {0.00028467f, 0.074874f, 0.5f}) {
    SCOPED_TRACE(Pr);
    const r12::SaturationTemperatureSolution fresh = r12::Model().saturationTemperatureDetailed(Pr);
    r12::Session m;
    m.computeSaturationRecord("t", Pr);
    m.computeSaturationRecord("p", Pr);
    m.computeSaturationRecord("t", 0.7f);
    const r12::SaturationTemperatureSolution kept = m.saturationTemperatureDetailed(Pr);
    EXPECT_EQ(kept.Tr, fresh.Tr);
    EXPECT_EQ(kept.steps, fresh.steps);
    EXPECT_EQ(kept.converged, fresh.converged);
    r12::Session byTemperature;
    byTemperature.computeSaturationRecord("t", Pr);
    EXPECT_EQ(byTemperature.saturationTemperatureDetailed(Pr).Tr, fresh.Tr);
  }
}
