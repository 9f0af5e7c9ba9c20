// Resolution of entered pairs into full states, for both fluid models and
// both unit systems: values known for the fluids, every pair type in the
// regions it reaches, and re-entry of a resolved state by its other pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/Conversions.h"
#include "engine/RowResolver.h"
#include "resolve_support.h"

namespace engine {
namespace {

using test::describe;
using test::halfLastDigit;
using test::MolarResolver;
using test::ReducedResolver;
using test::resolveRow;
using test::sharedResolver;
using test::valueOf;

static_assert(RowResolver<MolarResolver, double>);
static_assert(RowResolver<ReducedResolver, float>);

// Display values of an SI state in English units.
double toFahrenheit(double c) { return c * 1.8 + 32; }
double toPsia(double mpa) { return mpa * 1000 / 6.8947572; }

// ---------------------------------------------------------------------------
// Values given for the fluids.

// Refrigerant-134a at 0 C: saturation pressure 292.69 kPa.
TEST(MolarStates, SaturationAtZeroCelsius) {
  auto& r = sharedResolver<MolarResolver>();
  const auto row = resolveRow(r, UnitSystem::SI, 1, "x", 0.0, 1.0);
  ASSERT_EQ(row.flag, Validity::Valid);
  EXPECT_NEAR(row.state.P, 0.29269, 5e-6);  // 292.69 kPa as printed
  EXPECT_EQ(row.state.x, 1);
  EXPECT_EQ(row.masks.x, "#.####");
  const auto e = resolveRow(r, UnitSystem::English, 1, "x", 32.0, 1.0);
  ASSERT_EQ(e.flag, Validity::Valid);
  EXPECT_NEAR(e.state.P, toPsia(0.29269), 1e-3);  // same state, psia
}

// Refrigerant-134a single-phase inverse states on the internal scale:
// (300 K, h = 42342.45 J/mol) at about 636.7 kPa; (1000 kPa, h = 45913.5
// J/mol) at about 341.187 K.
TEST(MolarStates, InverseSolvedStates) {
  auto& r = sharedResolver<MolarResolver>();
  const auto model = test::sessionOf(r);
  const double h1 = internalToSi(model, PropertySet<double>{0, 0, 0, 0, 42342.45, 0}).h;
  const auto a = resolveRow(r, UnitSystem::SI, 1, "h", 300 - 273.15, h1);
  ASSERT_EQ(a.flag, Validity::Valid);
  EXPECT_EQ(a.state.x, -2);
  EXPECT_NEAR(a.state.P, 0.6367, 5e-5);  // 636.7 kPa as printed
  const double h2 = internalToSi(model, PropertySet<double>{0, 0, 0, 0, 45913.5, 0}).h;
  const auto b = resolveRow(r, UnitSystem::SI, 2, "h", 1.0, h2);
  ASSERT_EQ(b.flag, Validity::Valid);
  EXPECT_NEAR(b.state.T + 273.15, 341.187, 1e-3);  // three decimals as printed, plus the solver's last step
}

// Refrigerant-12 saturation at 0 C (reduced: vf 0.39981, vg 31.086, uf
// -5.1577, ug -0.04045, hf -5.1494, hg 0.60956; 308.85 kPa; hfg 152.44
// kJ/kg). Tolerance: half the last printed digit plus 32-bit rounding.
TEST(ReducedStates, SaturationAtZeroCelsius) {
  auto& r = sharedResolver<ReducedResolver>();
  const auto model = test::sessionOf(r);
  const auto liquid = resolveRow(r, UnitSystem::SI, 1, "x", 0.0f, 0.0f);
  const auto vapour = resolveRow(r, UnitSystem::SI, 1, "x", 0.0f, 1.0f);
  ASSERT_EQ(liquid.flag, Validity::Valid);
  ASSERT_EQ(vapour.flag, Validity::Valid);
  const auto f = siToInternal(model, {liquid.state.T, liquid.state.P, liquid.state.v, liquid.state.u,
                                      liquid.state.h, liquid.state.s});
  const auto g = siToInternal(model, {vapour.state.T, vapour.state.P, vapour.state.v, vapour.state.u,
                                      vapour.state.h, vapour.state.s});
  EXPECT_NEAR(liquid.state.P, 0.30885, 5e-6 + 1e-7);
  EXPECT_NEAR(f.v, 0.39981, 5e-6 + 1e-6);
  EXPECT_NEAR(g.v, 31.086, 5e-4 + 1e-4);
  EXPECT_NEAR(f.u, -5.1577, 5e-5 + 2e-6);
  EXPECT_NEAR(g.u, -0.04045, 5e-6 + 2e-6);
  EXPECT_NEAR(f.h, -5.1494, 5e-5 + 2e-6);
  EXPECT_NEAR(g.h, 0.60956, 5e-6 + 2e-6);
  EXPECT_NEAR(vapour.state.h - liquid.state.h, 152.44, 5e-3 + 1e-4);
}

// Refrigerant-12 superheated at 50 C and 0.5 MPa (reduced: rho 0.04367,
// h 1.73831, u 0.96315, s 4.17057) and gas at 240 C, 0.01 MPa (rho
// 0.00050804), by (T, P) and by pressure with h, u, s and v.
TEST(ReducedStates, SuperheatedStates) {
  auto& r = sharedResolver<ReducedResolver>();
  const auto model = test::sessionOf(r);
  const auto a = resolveRow(r, UnitSystem::SI, 1, "p", 50.0f, 0.5f);
  ASSERT_EQ(a.flag, Validity::Valid);
  EXPECT_EQ(a.state.x, -2);
  const auto i = siToInternal(model, {a.state.T, a.state.P, a.state.v, a.state.u, a.state.h, a.state.s});
  EXPECT_NEAR(1 / i.v, 0.04367, 5e-6 + 1e-7);
  EXPECT_NEAR(i.h, 1.73831, 5e-6 + 2e-6);
  EXPECT_NEAR(i.u, 0.96315, 5e-6 + 2e-6);
  EXPECT_NEAR(i.s, 4.17057, 5e-6 + 2e-6);
  for (const char* letter : {"h", "u", "s", "v"}) {
    SCOPED_TRACE(letter);
    const auto b = resolveRow(r, UnitSystem::SI, 2, letter, 0.5f, valueOf(a.state, letter));
    ASSERT_EQ(b.flag, Validity::Valid);
    EXPECT_NEAR(b.state.T, 50.0f, 1e-3);  // Tr 0.83946 as printed is 0.002 K; the solvers reach 32-bit noise
  }
  const auto g = resolveRow(r, UnitSystem::SI, 1, "p", 240.0f, 0.01f);
  ASSERT_EQ(g.flag, Validity::Valid);
  EXPECT_NEAR(1 / siToInternal(model, {g.state.T, g.state.P, g.state.v, 0, 0, 0}).v, 0.00050804, 5e-9 + 1e-10);
}

// ---------------------------------------------------------------------------
// Every pair type, by re-entering a resolved state through its other pairs:
// each must come back to the same state within the rounding of its display.

struct Reentry {
  int kind;
  const char* letter;
};

// An anchor state in SI (known kind, letter, values) and the pairs that must
// reproduce it.
struct Anchor {
  const char* region;
  int kind;
  const char* letter;
  double known, second;
  double expectedX;  // -1, -2, or the quality of a mixture
  std::vector<Reentry> pairs;
};

const std::vector<Reentry> kSinglePhasePairs{{1, "v"}, {1, "u"}, {1, "h"}, {1, "s"}, {2, "t"},
                                             {2, "v"}, {2, "u"}, {2, "h"}, {2, "s"}};
const std::vector<Reentry> kMixturePairs{{1, "v"}, {1, "u"}, {1, "h"}, {1, "s"}, {1, "x"},
                                         {2, "v"}, {2, "u"}, {2, "h"}, {2, "s"}, {2, "x"}};
// A compressed liquid is shown as saturated liquid at its temperature: only
// the pressure with its liquid-line property, and (T, P), fix it again.
const std::vector<Reentry> kLiquidPairs{{1, "p"}, {2, "t"}, {2, "v"}, {2, "u"}, {2, "h"}, {2, "s"}};

const std::vector<Anchor> kAnchors{
    {"superheated", 1, "p", 50, 0.5, -2, kSinglePhasePairs},
    {"low-pressure gas", 1, "p", 100, 0.05, -2, kSinglePhasePairs},
    {"supercritical", 1, "p", 150, 6, -2, kSinglePhasePairs},
    {"hot gas", 2, "t", 1, 200, -2, kSinglePhasePairs},
    {"mixture by T", 1, "x", 0, 0.4, 0.4, kMixturePairs},
    {"mixture by P", 2, "x", 1, 0.7, 0.7, kMixturePairs},
    {"cold mixture", 1, "x", -60, 0.1, 0.1, kMixturePairs},
    {"compressed liquid", 2, "t", 2, 0, -1, kLiquidPairs},
    {"cold compressed liquid", 1, "p", -50, 1, -1, kLiquidPairs},
};

// How far a resolved state may lie from the exact one in the entered second
// value (display units): the tolerance to which a solved state reproduces
// it (1e-6 of R Tc in 64-bit, 3e-5 in 32-bit; pressures to the equation of
// state's rounding); no solve for x and, with T known, for v.
template <class R>
double secondValueTolerance(UnitSystem units, int kind, std::string_view letter, double value, bool liquid) {
  const bool molar = std::is_same_v<typename R::Real, double>;
  const bool english = units == UnitSystem::English;
  const double rel = molar ? 1e-6 : 3e-5;
  // R Tc / M in kJ/kg and R / M in kJ/(kg K).
  const double energy = molar ? 8.314 * 374.179 / 102.03 : 8.31442 * 384.95 / 120.914;
  const double entropy = molar ? 8.314 / 102.03 : 8.31442 / 120.914;
  if (letter == "u" || letter == "h") return rel * energy / (english ? 2.3244444 : 1);
  if (letter == "s") return rel * entropy / (english ? 4.184 : 1);
  if (letter == "v" && kind == 2 && liquid) return rel * std::fabs(value);  // on the liquid line
  if (letter == "v" && kind == 2) return (molar ? 1e-9 : 4e-6) * 100 * std::fabs(value);  // via (dP/dv)_T ~ P/v
  if (letter == "t" || letter == "p") return (molar ? 1e-9 : 4e-6) * std::fabs(value);
  return 0;
}

// Saturation temperature at a known pressure: the molar model's solve stops
// within 1e-5 bar of the pressure (1e-6 MPa); the reduced one at 32-bit
// noise.
template <class R>
double knownPressureTolerance(UnitSystem units, double P) {
  const bool molar = std::is_same_v<typename R::Real, double>;
  const double mpa = molar ? 1e-6 : 4e-6 * (units == UnitSystem::English ? P * 0.0068947572 : P);
  return units == UnitSystem::English ? mpa * 1000 / 6.8947572 : mpa;
}

template <class R>
void expectConsistentStates(double relativeNoise) {
  using Real = typename R::Real;
  R& r = sharedResolver<R>();
  for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
    for (const Anchor& a : kAnchors) {
      const bool english = units == UnitSystem::English;
      auto inUnits = [&](const char* letter, double v) {
        if (!english) return v;
        if (std::string_view(letter) == "t") return toFahrenheit(v);
        if (std::string_view(letter) == "p") return toPsia(v);
        return v;
      };
      const double known = inUnits(a.kind == 1 ? "t" : "p", a.known);
      const double second = inUnits(a.letter, a.second);
      SCOPED_TRACE(std::string(a.region) + ": " + describe(units, a.kind, a.letter, known, second));
      const auto anchor = resolveRow(r, units, a.kind, a.letter, static_cast<Real>(known), static_cast<Real>(second));
      ASSERT_EQ(anchor.flag, Validity::Valid);
      if (a.expectedX < 0) {
        ASSERT_EQ(anchor.state.x, a.expectedX);
      } else {
        ASSERT_NEAR(anchor.state.x, a.expectedX, 1e-6);
      }
      const DisplayMasks m = anchor.masks;
      const char* letters[] = {"t", "p", "v", "u", "h", "s", "x"};
      const std::string_view masks[] = {m.T, m.P, m.v, m.u, m.h, m.s, m.x.empty() ? "#.####" : m.x};
      for (const Reentry& p : a.pairs) {
        const Real k = valueOf(anchor.state, p.kind == 1 ? "t" : "p");
        const Real s = valueOf(anchor.state, p.letter);
        SCOPED_TRACE(describe(units, p.kind, p.letter, k, s));
        const auto again = resolveRow(r, units, p.kind, p.letter, k, s);
        ASSERT_EQ(again.flag, Validity::Valid);
        // Sensitivity of the row to the entered values, by central differences,
        // turns the tolerances of the solves into tolerances on each value (a
        // near-ideal gas fixes its pressure only weakly by u or h, a mixture
        // its enthalpy only as well as the saturation temperature).
        const double ds = secondValueTolerance<R>(units, p.kind, p.letter, s, anchor.state.x == -1);
        const double dk = (p.kind == 2 && anchor.state.x >= 0) ? knownPressureTolerance<R>(units, k) : 0.0;
        const double hs = s != 0 ? 1e-3 * std::fabs(s) : 1e-3;
        const double hk = k != 0 ? 1e-3 * std::fabs(k) : 1e-3;
        const auto sPlus = resolveRow(r, units, p.kind, p.letter, k, static_cast<Real>(s + hs));
        const auto sMinus = resolveRow(r, units, p.kind, p.letter, k, static_cast<Real>(s - hs));
        const auto kPlus = resolveRow(r, units, p.kind, p.letter, static_cast<Real>(k + hk), s);
        const auto kMinus = resolveRow(r, units, p.kind, p.letter, static_cast<Real>(k - hk), s);
        // A slope counts only when both neighbours stay in the state's region.
        auto slope = [&](const auto& plus, const auto& minus, double step, const char* letter) {
          const bool same = plus.flag == Validity::Valid && minus.flag == Validity::Valid && (plus.state.x < 0) == (again.state.x < 0) &&
                            (minus.state.x < 0) == (again.state.x < 0);
          return same ? std::fabs(valueOf(plus.state, letter) - valueOf(minus.state, letter)) / (2 * step) : 0.0;
        };
        for (int i = 0; i < 7; ++i) {
          const double want = valueOf(anchor.state, letters[i]);
          const double got = valueOf(again.state, letters[i]);
          const double bySecond = slope(sPlus, sMinus, hs, letters[i]);
          const double byKnown = slope(kPlus, kMinus, hk, letters[i]);
          // Display rounding of the anchor's mask, the noise of the working
          // precision, and the solve tolerances carried through the slopes.
          const double tolerance =
              halfLastDigit(masks[i]) + relativeNoise * std::fabs(want) + 2 * (bySecond * ds + byKnown * dk);
          EXPECT_NEAR(got, want, tolerance) << letters[i];
        }
      }
    }
  }
}

// 64-bit: the solved states reproduce their entered value to 1e-6 of R T.
TEST(MolarStates, EveryPairReproducesTheState) { expectConsistentStates<MolarResolver>(1e-9); }
// 32-bit: a few roundings on values such as 6 MPa or 270 kJ/kg.
TEST(ReducedStates, EveryPairReproducesTheState) { expectConsistentStates<ReducedResolver>(2e-6); }

// ---------------------------------------------------------------------------
// Liquid states reached with a known temperature.

template <class R>
void expectLiquidAtKnownTemperature() {
  using Real = typename R::Real;
  R& r = sharedResolver<R>();
  for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
    SCOPED_TRACE(units);
    const Real T = units == UnitSystem::English ? Real(32) : Real(0);
    const auto sat = resolveRow(r, units, 1, "x", T, Real(0));
    ASSERT_EQ(sat.flag, Validity::Valid);
    // u, h or s below the saturated liquid: saturated liquid at T, P = Psat.
    for (const char* letter : {"u", "h", "s"}) {
      SCOPED_TRACE(letter);
      const Real below = valueOf(sat.state, letter) - std::fabs(valueOf(sat.state, letter)) * Real(0.1) - Real(1);
      const auto row = resolveRow(r, units, 1, letter, T, below);
      ASSERT_EQ(row.flag, Validity::Valid);
      EXPECT_EQ(row.state.x, -1);
      EXPECT_EQ(row.masks.x, "#.####");
      EXPECT_EQ(row.state.P, sat.state.P);
      EXPECT_EQ(row.state.u, sat.state.u);
      EXPECT_EQ(row.state.h, sat.state.h);
      EXPECT_EQ(row.state.s, sat.state.s);
      EXPECT_EQ(row.state.v, sat.state.v);
    }
    // v just below the liquid's: the equation-of-state pressure at the
    // entered volume, the liquid's v, h = hf + vf (P - Psat).
    const auto dense = resolveRow(r, units, 1, "v", T, sat.state.v * Real(0.9999));
    EXPECT_EQ(dense.state.x, -1);
    EXPECT_GT(dense.state.P, sat.state.P);
    EXPECT_EQ(dense.state.v, sat.state.v);
    EXPECT_GT(dense.state.h, sat.state.h);
    // P above Psat: compressed liquid with the pressure correction on h.
    const auto compressed = resolveRow(r, units, 1, "p", T, sat.state.P * Real(3));
    ASSERT_EQ(compressed.flag, Validity::Valid);
    EXPECT_EQ(compressed.state.x, -1);
    EXPECT_EQ(compressed.state.u, sat.state.u);
    EXPECT_GT(compressed.state.h, sat.state.h);
    // P below Psat: superheated vapour.
    EXPECT_EQ(resolveRow(r, units, 1, "p", T, sat.state.P * Real(0.5)).state.x, -2);
  }
}
TEST(MolarStates, LiquidAtKnownTemperature) { expectLiquidAtKnownTemperature<MolarResolver>(); }
TEST(ReducedStates, LiquidAtKnownTemperature) { expectLiquidAtKnownTemperature<ReducedResolver>(); }

// Above the critical pressure a temperature below the critical temperature
// is a compressed liquid in both models, as the same pair typed temperature
// first is.
TEST(States, KnownSupercriticalPressureWithColdTemperature) {
  auto& molar = sharedResolver<MolarResolver>();
  const auto m = resolveRow(molar, UnitSystem::SI, 2, "t", 6.0, 20.0);
  EXPECT_EQ(m.outcome, ResolutionOutcome::Resolved);
  ASSERT_EQ(m.flag, Validity::Valid);
  EXPECT_EQ(m.state.x, -1);
  EXPECT_NEAR(m.state.T, 20.0, 1e-9);
  const auto t = resolveRow(molar, UnitSystem::SI, 1, "p", 20.0, 6.0);
  EXPECT_EQ(t.state.h, m.state.h);
  const auto reduced = resolveRow(sharedResolver<ReducedResolver>(), UnitSystem::SI, 2, "t", 6.0f, 20.0f);
  ASSERT_EQ(reduced.flag, Validity::Valid);
  EXPECT_EQ(reduced.state.x, -1);
  EXPECT_NEAR(reduced.state.T, 20.0f, 1e-4);
}

// Above the critical pressure a u, h, s or v below the saturated liquid's at
// the critical pressure is a compressed liquid, found on the liquid line: the
// row shows the entered value again (to the search's tolerance) and the
// entered pressure, below the critical temperature.
template <class R>
void expectLiquidAboveCriticalPressure(typename R::Real P, std::initializer_list<std::pair<const char*, double>> entries) {
  using Real = typename R::Real;
  R& r = sharedResolver<R>();
  for (const auto& [letter, value] : entries) {
    SCOPED_TRACE(letter);
    const auto row = resolveRow(r, UnitSystem::SI, 2, letter, P, static_cast<Real>(value));
    ASSERT_EQ(row.flag, Validity::Valid);
    EXPECT_EQ(row.state.x, -1);
    EXPECT_EQ(row.state.P, P);
    const double criticalCelsius = std::is_same_v<Real, double> ? 101.03 : 111.8;
    EXPECT_LT(row.state.T, criticalCelsius);
    // Within the acceptance of the search: 1e-6 (64-bit) or 3e-5 (32-bit) of
    // R Tc per unit mass for u and h, of the value for v; h also carries
    // vf (P - Psat) exactly as the search does.
    const bool molar = std::is_same_v<Real, double>;
    const double rel = molar ? 1e-6 : 3e-5;
    const double tol = std::string_view(letter) == "v" ? rel * value : rel * (molar ? 30.5 : 26.5);
    EXPECT_NEAR(valueOf(row.state, letter), value, tol);
  }
}
TEST(MolarStates, LiquidAboveCriticalPressure) {
  expectLiquidAboveCriticalPressure<MolarResolver>(6.0, {{"u", 150}, {"h", 200}, {"v", 0.00085}});
}
TEST(ReducedStates, LiquidAboveCriticalPressure) {
  expectLiquidAboveCriticalPressure<ReducedResolver>(6.0f, {{"u", 60}, {"h", 70}, {"v", 0.0008}});
}

// The second value comes back in internal units; a quality is not converted.
TEST(States, SecondValueIsConvertedInPlace) {
  auto& r = sharedResolver<MolarResolver>();
  double h = 250;
  r.resolveState(UnitSystem::SI, Property::T, Property::h, 0.0, h);
  EXPECT_NEAR(h, siToInternal(test::sessionOf(r), {0, 0, 0, 0, 250, 0}).h, 1e-9);
  double x = 0.5;
  r.resolveState(UnitSystem::SI, Property::T, Property::x, 0.0, x);
  EXPECT_EQ(x, 0.5);
}

// ---------------------------------------------------------------------------
// The classification the resolution reads: the phase of a pair against the
// saturation state and the property that fixes the state beside the known
// value, the entered T or P named as the other of the two.

template <class Resolver>
void expectClassifications(
    std::initializer_list<std::tuple<Property, double, Property, double, Phase>> cases) {
  using Session = typename Resolver::Session;
  using Real = typename Resolver::Real;
  for (const auto& [known, knownValue, second, value, phase] : cases) {
    SCOPED_TRACE(testing::Message() << modelLetter(known) << knownValue << " " << modelLetter(second) << value);
    Session session(sharedResolver<Resolver>().model());
    const Classification c =
        session.classify(known, static_cast<Real>(knownValue), second, static_cast<Real>(value));
    EXPECT_EQ(c.phase, phase);
    EXPECT_EQ(c.second, std::optional<Property>(second));
  }
}

TEST(MolarStates, ClassifiesInPhasesAndProperties) {
  // K, kPa, L/mol; 0 C saturates at 292.69 kPa, 1000 kPa at 312.5 K.
  expectClassifications<MolarResolver>({
      {Property::T, 273.15, Property::P, 100, Phase::SinglePhase},
      {Property::T, 273.15, Property::P, 1000, Phase::CompressedLiquid},
      {Property::T, 273.15, Property::x, 0.5, Phase::SaturatedMixture},
      {Property::P, 1000, Property::T, 300, Phase::CompressedLiquid},
      {Property::P, 1000, Property::T, 350, Phase::SinglePhase},
      {Property::P, 1000, Property::v, 10, Phase::SinglePhase},
  });
}

TEST(ReducedStates, ClassifiesInPhasesAndProperties) {
  // Reduced by the critical values; at 0.7 Tc the saturation pressure is
  // near 0.07 Pc, at 0.2 Pc the saturation temperature near 0.8 Tc.
  expectClassifications<ReducedResolver>({
      {Property::T, 0.7, Property::P, 0.01, Phase::SinglePhase},
      {Property::T, 0.7, Property::P, 0.5, Phase::CompressedLiquid},
      {Property::T, 0.7, Property::x, 0.5, Phase::SaturatedMixture},
      {Property::P, 0.2, Property::T, 0.5, Phase::CompressedLiquid},
      {Property::P, 0.2, Property::T, 1.2, Phase::SinglePhase},
      {Property::P, 0.2, Property::v, 100, Phase::SinglePhase},
  });
}

}  // namespace
}  // namespace engine
