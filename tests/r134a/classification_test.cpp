#include <gtest/gtest.h>

#include <cmath>

#include "printed.h"
#include "r134a/Session.h"

using namespace r134a;

namespace {
bool finiteRecord(const SaturationRecord& r) {
  for (double x : {r.Tsat, r.Psat, r.vf, r.vg, r.uf, r.ug, r.hf, r.hg, r.sf, r.sg, r.vfg, r.ufg, r.hfg, r.sfg})
    if (!std::isfinite(x)) return false;
  return true;
}
}  // namespace

TEST(Classification, MixtureAt273KAndTheRecord) {
  Session m;
  EXPECT_EQ(m.classifyState(273.15, "t", "h", 30000.0), 2);
  const SaturationRecord r = m.saturationRecord();
  EXPECT_PRINTED(r.Psat, "292.69");
  EXPECT_EQ(r.Tsat, 273.15);
  EXPECT_TRUE(r.valid);
  EXPECT_EQ(m.secondPropertyCode(), 2);
  EXPECT_NEAR(r.ug, r.hg - r.Psat * r.vg, 1e-9);
  EXPECT_NEAR(r.sfg, r.hfg / r.Tsat, 1e-6 * r.sfg);  // latent heat: sfg = hfg / Tsat
  // Values on a limit count as two-phase.
  EXPECT_EQ(m.classifyState(273.15, "t", "h", r.hf), 2);
  EXPECT_EQ(m.classifyState(273.15, "t", "h", r.hg), 2);
}

TEST(Classification, LetterTable) {
  Session m;
  m.classifyState(273.15, "t", "", 0.0);
  const SaturationRecord atT = m.saturationRecord();
  m.classifyState(500.0, "p", "", 0.0);
  const SaturationRecord atP = m.saturationRecord();
  struct Case {
    double known;
    const char* kind;
    const char* letter;
    double value;
    PhaseCode phase;
    int code;
  };
  const Case cases[] = {
      {273.15, "t", "u", atT.ug + 1, 1, 1},   {273.15, "t", "u", atT.uf - 1, 0, 1},
      {273.15, "t", "u", 0.5 * (atT.uf + atT.ug), 2, 1},
      {273.15, "t", "s", atT.sg + 0.1, 1, 3}, {273.15, "t", "s", atT.sf - 0.1, 0, 3},
      {273.15, "t", "v", atT.vg * 2, 1, 5},   {273.15, "t", "v", atT.vf * 0.99, 0, 5},
      {273.15, "t", "v", atT.vg, 2, 5},
      {273.15, "t", "p", 100.0, 1, 4},        {273.15, "t", "p", 1000.0, 0, 4},
      {273.15, "t", "x", 0.3, 2, 6},          {273.15, "t", "x", 1.0, 2, 6},
      {500.0, "p", "t", atP.Tsat + 1, 1, 4},  {500.0, "p", "t", atP.Tsat - 1, 0, 4},
      {500.0, "p", "t", atP.Tsat, 2, 4},      {500.0, "p", "h", atP.hf - 1, 0, 2},
      {500.0, "p", "x", 0.0, 2, 6},
      {400.0, "t", "h", 0.0, 1, 2},           {5000.0, "p", "v", 0.01, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.known << " " << c.kind << ", " << c.letter << " = " << c.value);
    EXPECT_EQ(m.classifyState(c.known, c.kind, c.letter, c.value), c.phase);
    EXPECT_EQ(m.secondPropertyCode(), c.code);
  }
}

TEST(Classification, AboveTheLimitsTheRecordIsKept) {
  Session m;
  m.classifyState(300.0, "t", "x", 0.5);
  const SaturationRecord before = m.saturationRecord();
  const double Tc = m.equationConstants().Tc;
  EXPECT_EQ(m.classifyState(Tc * double(1.0001f) + 1e-3, "t", "h", 30000.0), 1);
  EXPECT_EQ(m.classifyState(6000.0, "p", "u", 30000.0), 1);
  EXPECT_EQ(m.saturationRecord().Psat, before.Psat);
  EXPECT_EQ(m.saturationRecord().hg, before.hg);
  // Quality with no saturation branch leaves the second-property code as it was.
  EXPECT_EQ(m.classifyState(6000.0, "p", "x", 0.5), 1);
  EXPECT_EQ(m.secondPropertyCode(), 1);
}

// Inside the near-critical bands and below the triple-point pressure the
// record is complete and finite, and marked as not a sound two-phase state.
TEST(Classification, BandsGiveFiniteRecordsMarkedUnsound) {
  Session m;
  const double Tc = m.equationConstants().Tc, Pc = m.criticalConstants().Pc;
  struct Case {
    double known;
    const char* kind;
    bool valid;
  };
  const Case cases[] = {
      {Tc * (1 + 1e-7), "t", false}, {Tc * double(1.0001f), "t", false}, {Tc, "t", false},
      {Tc - 0.01, "t", true},        {169.853, "t", true},                {160.0, "t", false},
      {Pc, "p", false},              {Pc + 0.01, "p", false},             {Pc * double(1.0001f), "p", false},
      {4055.0, "p", true},           {0.3936, "p", true},                 {0.39, "p", false},
      {1e-4, "p", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.known << " " << c.kind);
    for (const char* letter : {"t", "p", "v", "u", "h", "s", "x"}) {
      for (double value : {0.0, 0.2, 300.0, 3e4, 5e4}) {
        const PhaseCode phase = m.classifyState(c.known, c.kind, letter, value);
        EXPECT_TRUE(phase == 0 || phase == 1 || phase == 2);
        EXPECT_TRUE(finiteRecord(m.saturationRecord()));
        EXPECT_EQ(m.saturationRecord().valid, c.valid);
      }
    }
  }
}

TEST(Classification, CriticalThresholdsAreTheLiquidAtPc) {
  Session m;
  const CriticalThresholds th = m.criticalThresholds();
  m.classifyState(m.criticalConstants().Pc, "p", "", 0.0);
  const SaturationRecord& r = m.saturationRecord();
  EXPECT_EQ(th.uCrit, r.uf);
  EXPECT_EQ(th.vCrit, r.vf);
  EXPECT_EQ(th.hCrit, r.hf);
  EXPECT_EQ(th.sCrit, r.sf);
  EXPECT_EQ(th.vCrit, 1.0 / m.equationConstants().rhoc);  // both phases end at rhoc
  EXPECT_NEAR(r.Tsat, m.estimateSaturationTemperature(4056.0) + 0.5, 1e-9);
}
