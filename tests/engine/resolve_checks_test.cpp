// Range checks on the typed known value and on the resolved row, with the
// limit tables of both fluids in both unit systems.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/RangeChecks.h"
#include "engine/RootSearch.h"
#include "resolve_support.h"

namespace engine {
namespace {

using test::MolarResolver;
using test::ReducedResolver;
using test::resolveRow;
using test::sharedResolver;

struct KnownCase {
  UnitSystem units;
  Property known;
  double value;
  Validity flag;
};

template <class Profile>
void expectKnownValueChecks() {
  const KnownCase cases[] = {
      {UnitSystem::SI, Property::T, -100, Validity::Valid},      {UnitSystem::SI, Property::T, -101, Validity::Invalid},     {UnitSystem::SI, Property::T, 240, Validity::Valid},
      {UnitSystem::SI, Property::T, 240.002, Validity::Invalid},   {UnitSystem::English, Property::T, 460, Validity::Valid}, {UnitSystem::English, Property::T, 461, Validity::Invalid},
      {UnitSystem::English, Property::T, -148, Validity::Valid}, {UnitSystem::English, Property::T, -149, Validity::Invalid}, {UnitSystem::SI, Property::P, 0, Validity::Invalid},
      {UnitSystem::English, Property::P, 0, Validity::Invalid},    {UnitSystem::SI, Property::P, 8, Validity::Valid},        {UnitSystem::SI, Property::P, 8.002, Validity::Invalid},
      {UnitSystem::English, Property::P, 1160, Validity::Valid}, {UnitSystem::English, Property::P, 1161, Validity::Invalid}, {UnitSystem::SI, Property::P, 1e-6, Validity::Valid},
      {UnitSystem::SI, Property::P, -1, Validity::Invalid},        {UnitSystem::SI, Property::x, 0.5, Validity::Invalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << test::name(c.units) << " " << modelLetter(c.known) << " " << c.value);
    EXPECT_EQ(checkKnownValue<Profile>(c.known, static_cast<typename Profile::Real>(c.value), c.units), c.flag);
  }
}
TEST(KnownValueCheck, LimitsMolar) { expectKnownValueChecks<r134a::Profile>(); }
TEST(KnownValueCheck, LimitsReduced) { expectKnownValueChecks<r12::Profile>(); }

// The bounds are single-precision decimals: in 64-bit arithmetic a value
// between -100.001 and its single-precision neighbour is on the side the
// 32-bit bound puts it.
TEST(KnownValueCheck, BoundsAreSinglePrecisionValues) {
  const double lo = static_cast<double>(-100.001f);  // -100.00099945...
  EXPECT_EQ(checkKnownValue<r134a::Profile>(Property::T, lo, UnitSystem::SI), Validity::Valid);
  EXPECT_EQ(checkKnownValue<r134a::Profile>(Property::T, std::nextafter(lo, -200.0), UnitSystem::SI), Validity::Invalid);
  EXPECT_EQ(checkKnownValue<r134a::Profile>(Property::T, -100.001, UnitSystem::SI), Validity::Invalid);  // the 64-bit decimal lies below the bound
}

template <class Real>
ResolvedState<Real> state(double T, double P, double v, double u, double h, double s, double x) {
  return {static_cast<Real>(T), static_cast<Real>(P), static_cast<Real>(v), static_cast<Real>(u),
          static_cast<Real>(h), static_cast<Real>(s), static_cast<Real>(x)};
}

struct ResolvedCase {
  const char* what;
  UnitSystem units;
  double T, P, v, u, h, s, x;
  PhaseCode phase;
  const char* molar;    // "y": valid in the molar program
  const char* reduced;  // "y": valid in the reduced program
};

Validity verdict(const char* flag) { return std::string_view(flag) == "y" ? Validity::Valid : Validity::Invalid; }

TEST(ResolvedStateCheck, Limits) {
  const ResolvedCase cases[] = {
      {"superheated, huge u h s", UnitSystem::SI, 200, 1, 0.03, 5000, 5000, 50, -2, 1, "y", "y"},
      {"superheated, v below the vapour bound", UnitSystem::SI, 200, 1, 0.0017, 300, 320, 1, -2, 1, "n", "n"},
      {"liquid, h above 280.7", UnitSystem::SI, 50, 5, 0.0009, 260, 281, 1.1, -1, 0, "n", "n"},
      {"liquid, h 250", UnitSystem::SI, 50, 5, 0.0009, 240, 250, 1.1, -1, 0, "y", "n"},
      {"liquid in range of both", UnitSystem::SI, 0, 2, 0.0008, 40, 50, 0.2, -1, 0, "y", "y"},
      {"mixture, x 1.2: vapour check", UnitSystem::SI, 0, 0.3, 0.08, 500, 500, 5, 1.2, 2, "y", "y"},
      {"mixture, x 0.5, u too large", UnitSystem::SI, 0, 0.3, 0.03, 500, 500, 5, 0.5, 2, "n", "n"},
      {"T below the bound", UnitSystem::SI, -100.01, 0.3, 0.08, 0, 0, 0, -2, 1, "n", "n"},
      {"P below the molar bound", UnitSystem::SI, 0, 0.0005, 0.5, 0, 0, 0, -2, 1, "n", "n"},
      {"P between the bounds", UnitSystem::SI, 0, 0.001, 0.5, 0, 0, 0, -2, 1, "y", "n"},
      {"P above", UnitSystem::SI, 0, 8.002, 0.5, 0, 0, 0, -2, 1, "n", "n"},
      {"English liquid in range", UnitSystem::English, 32, 300, 0.0125, 10, 12, 0.02, -1, 0, "y", "y"},
      {"English T lower bound", UnitSystem::English, -150, 300, 0.5, 0, 0, 0, -2, 1, "n", "n"},
      {"English P between the bounds", UnitSystem::English, 32, 0.1, 10, 0, 0, 0, -2, 1, "y", "n"},
      {"English v vapour bound", UnitSystem::English, 32, 30, 0.0287, 0, 0, 0, -2, 1, "n", "n"},
      {"not finite", UnitSystem::SI, 0, std::numeric_limits<double>::quiet_NaN(), 0.5, 0, 0, 0, -2, 1, "n", "n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(checkResolvedState<r134a::Profile>(c.units, state<double>(c.T, c.P, c.v, c.u, c.h, c.s, c.x), c.phase),
              verdict(c.molar));
    EXPECT_EQ(checkResolvedState<r12::Profile>(c.units, state<float>(c.T, c.P, c.v, c.u, c.h, c.s, c.x), c.phase),
              verdict(c.reduced));
  }
}

// The reduced program's lower volume bounds of the full check are 64-bit
// values: the single-precision 0.00059595 lies just below the decimal and
// fails, where a 32-bit bound would let it pass; the next float passes.
TEST(ResolvedStateCheck, ReducedLowerVolumeBoundIs64Bit) {
  const float single = 0.00059595f;
  ASSERT_LT(static_cast<double>(single), 0.00059595);
  const float above = std::nextafter(single, 1.0f);
  EXPECT_EQ(checkResolvedState<r12::Profile>(UnitSystem::SI, state<float>(0, 1, single, 0, 0, 0, -1), 0), Validity::Invalid);
  EXPECT_EQ(checkResolvedState<r12::Profile>(UnitSystem::SI, state<float>(0, 1, above, 0, 0, 0, -1), 0), Validity::Valid);
  // The molar program compares against the single-precision value.
  EXPECT_EQ(checkResolvedState<r134a::Profile>(UnitSystem::SI, state<double>(0, 1, static_cast<double>(0.000632f), 0, 0, 0, -1), 0),
            Validity::Valid);
}

// Through the resolver: a state it could not fix soundly is "n" whatever
// its values; otherwise the limits of the phase it published decide.
TEST(ResolvedStateCheck, ReadsThePhaseTheResolutionLeft) {
  auto& r = sharedResolver<MolarResolver>();
  const auto vapour = resolveRow(r, UnitSystem::SI, 1, "p", 50.0, 0.5);
  EXPECT_EQ(vapour.phase, 1);
  EXPECT_EQ(vapour.flag, Validity::Valid);
  const auto liquid = resolveRow(r, UnitSystem::SI, 1, "p", 50.0, 5.0);
  EXPECT_EQ(liquid.phase, 0);
  EXPECT_EQ(liquid.flag, Validity::Valid);
  // The liquid's values judged as a vapour fail on the volume.
  EXPECT_EQ(checkResolvedState<r134a::Profile>(UnitSystem::SI, liquid.state, 1), Validity::Invalid);
  auto& reduced = sharedResolver<ReducedResolver>();
  EXPECT_EQ(resolveRow(reduced, UnitSystem::SI, 1, "p", 50.0f, 0.5f).flag, Validity::Valid);
}

}  // namespace
}  // namespace engine

// A bisection told when its bracket is narrow enough ends there, on a point
// of that bracket, after fewer evaluations than one run to its end; both
// find the same root.
TEST(BracketedRoot, EndsWhereTheCallerIsSettled) {
  int evaluations = 0;
  auto g = [&](double x) {
    ++evaluations;
    return x * x - 2.0;
  };
  auto accept = [](double gv) { return std::fabs(gv) < 1e-12; };
  const std::optional<double> full = engine::bracketedRoot<double>(g, 0.0, 4.0, 2, accept);
  const int fullEvaluations = evaluations;
  evaluations = 0;
  auto settled = [](double x0, double x1) { return x0 > std::sqrt(2.0) - 1e-3 && x1 < std::sqrt(2.0) + 1e-3; };
  const std::optional<double> early =
      engine::bracketedRoot<double>(g, 0.0, 4.0, 2, accept, engine::Bisection::ToResolution, settled);
  ASSERT_TRUE(full && early);
  EXPECT_NEAR(*full, std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(*early, std::sqrt(2.0), 1e-3);
  EXPECT_LT(evaluations, fullEvaluations / 2);
}
