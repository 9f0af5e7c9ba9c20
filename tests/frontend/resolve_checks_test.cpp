// Range checks on the typed known value and on the resolved row, with the
// limit tables of both fluids in both unit systems.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frontend/RangeChecks.h"
#include "resolve_support.h"

namespace frontend {
namespace {

using test::MolarResolver;
using test::ReducedResolver;
using test::resolveRow;
using test::sharedResolver;

struct KnownCase {
  const char* units;
  const char* letter;
  double value;
  const char* flag;
};

template <class Real>
void expectKnownValueChecks() {
  const KnownCase cases[] = {
      {"SI", "t", -100, "y"},      {"SI", "t", -101, "n"},     {"SI", "t", 240, "y"},
      {"SI", "t", 240.002, "n"},   {"English", "t", 460, "y"}, {"English", "t", 461, "n"},
      {"English", "t", -148, "y"}, {"English", "t", -149, "n"}, {"SI", "p", 0, "n"},
      {"English", "p", 0, "n"},    {"SI", "p", 8, "y"},        {"SI", "p", 8.002, "n"},
      {"English", "p", 1160, "y"}, {"English", "p", 1161, "n"}, {"SI", "p", 1e-6, "y"},
      {"SI", "p", -1, "n"},        {"SI", "x", 0.5, "n"},      {"si", "t", 300, "n"},  // any text but "English" is SI
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units << " " << c.letter << " " << c.value);
    EXPECT_EQ(checkKnownValue(c.letter, static_cast<Real>(c.value), c.units), c.flag);
  }
}
TEST(KnownValueCheck, LimitsMolar) { expectKnownValueChecks<double>(); }
TEST(KnownValueCheck, LimitsReduced) { expectKnownValueChecks<float>(); }

// The bounds are single-precision decimals: in 64-bit arithmetic a value
// between -100.001 and its single-precision neighbour is on the side the
// 32-bit bound puts it.
TEST(KnownValueCheck, BoundsAreSinglePrecisionValues) {
  const double lo = static_cast<double>(-100.001f);  // -100.00099945...
  EXPECT_EQ(checkKnownValue("t", lo, "SI"), "y");
  EXPECT_EQ(checkKnownValue("t", std::nextafter(lo, -200.0), "SI"), "n");
  EXPECT_EQ(checkKnownValue("t", -100.001, "SI"), "n");  // the 64-bit decimal lies below the bound
}

template <class Real>
ResolvedState<Real> state(double T, double P, double v, double u, double h, double s, double x) {
  return {static_cast<Real>(T), static_cast<Real>(P), static_cast<Real>(v), static_cast<Real>(u),
          static_cast<Real>(h), static_cast<Real>(s), static_cast<Real>(x)};
}

struct ResolvedCase {
  const char* what;
  const char* units;
  double T, P, v, u, h, s, x;
  PhaseCode phase;
  const char* molar;    // flag in the molar program
  const char* reduced;  // flag in the reduced program
};

TEST(ResolvedStateCheck, Limits) {
  const ResolvedCase cases[] = {
      {"superheated, huge u h s", "SI", 200, 1, 0.03, 5000, 5000, 50, -2, 1, "y", "y"},
      {"superheated, v below the vapour bound", "SI", 200, 1, 0.0017, 300, 320, 1, -2, 1, "n", "n"},
      {"liquid, h above 280.7", "SI", 50, 5, 0.0009, 260, 281, 1.1, -1, 0, "n", "n"},
      {"liquid, h 250", "SI", 50, 5, 0.0009, 240, 250, 1.1, -1, 0, "y", "n"},
      {"liquid in range of both", "SI", 0, 2, 0.0008, 40, 50, 0.2, -1, 0, "y", "y"},
      {"mixture, x 1.2: vapour check", "SI", 0, 0.3, 0.08, 500, 500, 5, 1.2, 2, "y", "y"},
      {"mixture, x 0.5, u too large", "SI", 0, 0.3, 0.03, 500, 500, 5, 0.5, 2, "n", "n"},
      {"T below the bound", "SI", -100.01, 0.3, 0.08, 0, 0, 0, -2, 1, "n", "n"},
      {"P below the molar bound", "SI", 0, 0.0005, 0.5, 0, 0, 0, -2, 1, "n", "n"},
      {"P between the bounds", "SI", 0, 0.001, 0.5, 0, 0, 0, -2, 1, "y", "n"},
      {"P above", "SI", 0, 8.002, 0.5, 0, 0, 0, -2, 1, "n", "n"},
      {"English liquid in range", "English", 32, 300, 0.0125, 10, 12, 0.02, -1, 0, "y", "y"},
      {"English T lower bound", "English", -150, 300, 0.5, 0, 0, 0, -2, 1, "n", "n"},
      {"English P between the bounds", "English", 32, 0.1, 10, 0, 0, 0, -2, 1, "y", "n"},
      {"English v vapour bound", "English", 32, 30, 0.0287, 0, 0, 0, -2, 1, "n", "n"},
      {"not finite", "SI", 0, std::numeric_limits<double>::quiet_NaN(), 0.5, 0, 0, 0, -2, 1, "n", "n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(checkResolvedState<Fluid::R134a>(c.units, state<double>(c.T, c.P, c.v, c.u, c.h, c.s, c.x), c.phase),
              c.molar);
    EXPECT_EQ(checkResolvedState<Fluid::R12>(c.units, state<float>(c.T, c.P, c.v, c.u, c.h, c.s, c.x), c.phase),
              c.reduced);
  }
}

// The reduced program's lower volume bounds of the full check are 64-bit
// values: the single-precision 0.00059595 lies just below the decimal and
// fails, where a 32-bit bound would let it pass; the next float passes.
TEST(ResolvedStateCheck, ReducedLowerVolumeBoundIs64Bit) {
  const float single = 0.00059595f;
  ASSERT_LT(static_cast<double>(single), 0.00059595);
  const float above = std::nextafter(single, 1.0f);
  EXPECT_EQ(checkResolvedState<Fluid::R12>("SI", state<float>(0, 1, single, 0, 0, 0, -1), 0), "n");
  EXPECT_EQ(checkResolvedState<Fluid::R12>("SI", state<float>(0, 1, above, 0, 0, 0, -1), 0), "y");
  // The molar program compares against the single-precision value.
  EXPECT_EQ(checkResolvedState<Fluid::R134a>("SI", state<double>(0, 1, static_cast<double>(0.000632f), 0, 0, 0, -1), 0),
            "y");
}

// Through the resolver: a state it could not fix soundly is "n" whatever
// its values; otherwise the limits of the phase it published decide.
TEST(ResolvedStateCheck, ReadsThePhaseTheResolutionLeft) {
  auto& r = sharedResolver<MolarResolver>();
  const auto vapour = resolveRow(r, "SI", 1, "p", 50.0, 0.5);
  EXPECT_EQ(vapour.phase, 1);
  EXPECT_EQ(vapour.flag, "y");
  const auto liquid = resolveRow(r, "SI", 1, "p", 50.0, 5.0);
  EXPECT_EQ(liquid.phase, 0);
  EXPECT_EQ(liquid.flag, "y");
  // The liquid's values judged as a vapour fail on the volume.
  EXPECT_EQ(checkResolvedState<Fluid::R134a>("SI", liquid.state, 1), "n");
  auto& reduced = sharedResolver<ReducedResolver>();
  EXPECT_EQ(resolveRow(reduced, "SI", 1, "p", 50.0f, 0.5f).flag, "y");
}

}  // namespace
}  // namespace frontend
