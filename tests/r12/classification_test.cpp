// Phase of an entered pair against the saturation record, and the code of
// the second property.

#include <gtest/gtest.h>

#include <cmath>

#include "ReducedStates.h"
#include "r12/Session.h"

namespace {

using r12test::kTr0C;

// Moves by one representable float, the smallest change that can cross a phase limit. The
// direction is numeric, not by magnitude, so for a negative limit such as hf = -5.1494 below()
// gives a more negative number.
float above(float x) { return std::nextafter(x, 1e9f); }
float below(float x) { return std::nextafter(x, -1e9f); }

TEST(R12Classification, AgainstTheRecordAtZeroCelsius) {
  r12::Session m;
  m.computeSaturationRecord("t", kTr0C);
  // Taken by value: classifyState works on the session's own record, and the limits in the table
  // must stay fixed while the cases run.
  const r12::SaturationRecord r = m.saturationRecord();
  EXPECT_NEAR(r.hg, 0.60956f, 5e-6f);
  EXPECT_NEAR(r.hf, -5.1494f, 5e-5f);

  struct Case {
    const char* other;
    float value;
    r12::PhaseCode phase;
    std::int16_t code;
  };
  // Both saturation limits count as two-phase: h equal to hg gives 2, and the next float up gives
  // 1. The volume 1.0 lies between vf of about 0.4 and vg of about 31.
  const Case cases[] = {
      {"h", r.hg, 2, 2},         {"h", above(r.hg), 1, 2},  {"h", below(r.hf), 0, 2},  {"h", r.hf, 2, 2},
      {"u", above(r.ug), 1, 1},  {"u", 0.5f * (r.uf + r.ug), 2, 1}, {"u", below(r.uf), 0, 1},
      {"s", above(r.sg), 1, 3},  {"s", r.sf, 2, 3},         {"s", below(r.sf), 0, 3},
      {"v", above(r.vg), 1, 5},  {"v", 1.0f, 2, 5},         {"v", below(r.vf), 0, 5},
      // With the temperature known, vapour lies below the saturation pressure.
      {"p", below(r.Psat), 1, 4}, {"p", r.Psat, 2, 4},      {"p", above(r.Psat), 0, 4},
      {"x", 0.0f, 2, 6},         {"x", 0.5f, 2, 6},         {"x", 1.0f, 2, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.other << " " << k.value);
    EXPECT_EQ(m.classifyState(kTr0C, "t", k.other, k.value), k.phase);
    EXPECT_EQ(m.secondPropertyCode(), k.code);
  }
}

TEST(R12Classification, PressureKnownAgainstTheSaturationTemperature) {
  r12::Session m;
  const float Pr = 0.074874f;
  const float Tsat = m.saturationTemperature(Pr);
  struct Case {
    const char* other;
    float value;
    r12::PhaseCode phase;
  };
  // With the pressure known, a temperature equal to Tsat is two-phase. A quality gives 2 whatever
  // its size, even 7.
  for (const Case& k : {Case{"t", Tsat, 2}, Case{"t", above(Tsat), 1}, Case{"t", below(Tsat), 0},
                        Case{"x", 0.3f, 2}, Case{"x", 7.0f, 2}}) {
    SCOPED_TRACE(testing::Message() << k.other << " " << k.value);
    EXPECT_EQ(m.classifyState(Pr, "p", k.other, k.value), k.phase);
    // Exact equality, since the record keeps the entered pressure and not one recomputed from
    // Tsat.
    EXPECT_EQ(m.saturationRecord().Psat, Pr);
  }
}

TEST(R12Classification, AboveTheCriticalBandIsSinglePhaseAndKeepsTheRecord) {
  r12::Session m;
  // Fills the record at 0 C, so that a later overwrite would show.
  m.classifyState(kTr0C, "t", "h", 0.0f);
  const r12::SaturationRecord before = m.saturationRecord();
  struct Case {
    const char* known;
    float value;
    const char* other;
    std::int16_t code;
  };
  // The v case must stay last: its code 5 is what the quality check after the loop expects to
  // find.
  const Case cases[] = {{"t", 1.0002f, "h", 2}, {"t", 1.5f, "u", 1}, {"t", 1.0002f, "s", 3},
                        {"t", 1.0002f, "p", 4}, {"p", 1.0002f, "t", 4}, {"p", 2.0f, "v", 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.known << " " << k.value << " " << k.other);
    // For h, -100 is far below the kept hf of about -5.15, so comparing with that record would
    // give 0 instead of 1.
    EXPECT_EQ(m.classifyState(k.value, k.known, k.other, -100.0f), 1);
    EXPECT_EQ(m.secondPropertyCode(), k.code);
    EXPECT_EQ(m.saturationRecord().hg, before.hg);
    EXPECT_EQ(m.saturationRecord().Tsat, before.Tsat);
  }
  // Quality above the band sets no code: the previous one stays.
  EXPECT_EQ(m.classifyState(1.0002f, "t", "x", 0.5f), 1);
  EXPECT_EQ(m.secondPropertyCode(), 5);
}

TEST(R12Classification, TheBandEdgeStillComputesTheRecord) {
  r12::Session m;
  // The edge 1.0001 itself belongs to the band; the 1.0002 used above is already outside.
  EXPECT_EQ(m.classifyState(1.0001f, "t", "p", 1.0f), 2);  // Pr equal to Psat = 1
  EXPECT_EQ(m.saturationRecord().Tsat, 1.0001f);
  EXPECT_EQ(m.classifyState(1.0001f, "t", "p", 0.5f), 1);
}

}  // namespace
