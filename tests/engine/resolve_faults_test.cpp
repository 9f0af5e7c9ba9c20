// Rows that must never show a wrong state as right: solver results that miss
// their root, saturation states marked unsound, a quality above the critical
// point, T and P on the saturation line, values that are not finite, and
// rows that depend on the rows resolved before them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Conversions.h"
#include "resolve_support.h"

namespace engine {
namespace {

using test::MolarResolver;
using test::ReducedResolver;
using test::resolveRow;
using test::sharedResolver;
using test::valueOf;

struct MissedRoot {
  double P, T;  // SI, the state whose u, h or s is entered with P
  const char* letter;
};

// Pressure-known states where the model's temperature solver ends far from
// the root (the molar model returns Tc above the critical pressure, the
// reduced one leaves the region or stops at its step cap near the critical
// point). The row must show the state itself.
template <class R>
void expectMissedRootsMended(const std::vector<MissedRoot>& cases) {
  using Real = typename R::Real;
  R& r = sharedResolver<R>();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "P=" << c.P << " T=" << c.T << " " << c.letter);
    const auto anchor = resolveRow(r, UnitSystem::SI, 2, "t", static_cast<Real>(c.P), static_cast<Real>(c.T));
    ASSERT_EQ(anchor.flag, Validity::Valid);
    ASSERT_EQ(anchor.state.x, -2);
    auto m = test::sessionOf(r);
    const auto in = siToInternal(m, {anchor.state.T, anchor.state.P, anchor.state.v, anchor.state.u,
                                     anchor.state.h, anchor.state.s});
    const std::string_view L = c.letter;
    const Real target = L == "u" ? in.u : L == "h" ? in.h : in.s;
    m.classifyState(in.P, "p", L, target);
    const Real raw = L == "u" ? m.temperatureFromPU(in.P, target)
                   : L == "h" ? m.temperatureFromPH(in.P, target)
                              : m.temperatureFromPS(in.P, target);
    const Real rawCelsius = internalToSi(m, {raw, 0, 1, 0, 0, 0}).T;
    ASSERT_GT(std::fabs(rawCelsius - c.T), 1.0) << "the model's solver now finds this root";
    const auto row = resolveRow(r, UnitSystem::SI, 2, L, static_cast<Real>(c.P), valueOf(anchor.state, L));
    EXPECT_EQ(row.flag, Validity::Valid);
    EXPECT_EQ(row.outcome, ResolutionOutcome::Resolved);
    EXPECT_NEAR(row.state.T, c.T, 2e-3);  // display rounding of T; the bracketing ends at 32-bit noise
    EXPECT_NEAR(valueOf(row.state, L), valueOf(anchor.state, L), 1e-4 * std::fabs(valueOf(anchor.state, L)));
  }
}
TEST(MissedRoots, MolarAboveCriticalPressure) {
  expectMissedRootsMended<MolarResolver>({{5, 130, "h"}, {5, 130, "s"}, {4.5, 120, "h"}, {6, 150, "s"}});
}
TEST(MissedRoots, ReducedNearCriticalPoint) {
  expectMissedRootsMended<ReducedResolver>({{1.5, 110, "s"}, {4.5, 120, "u"}, {4.5, 120, "h"}, {5, 125, "u"}});
}

// A compressed liquid above the critical pressure whose liquid line does not
// reach the entered value before the saturation states turn unsound: the
// search's last point would show a state with another entropy. "Invalid".
TEST(MissedRoots, LiquidLineWithoutRootIsInvalid) {
  auto& r = sharedResolver<ReducedResolver>();
  const auto anchor = resolveRow(r, UnitSystem::SI, 1, "p", 125.0f, 5.42101f);  // liquid-like, above Tc
  ASSERT_EQ(anchor.outcome, ResolutionOutcome::Resolved);
  auto m = test::sessionOf(r);
  const auto in = siToInternal(m, {anchor.state.T, anchor.state.P, anchor.state.v, 0, 0, anchor.state.s});
  m.classifyState(in.P, "p", "s", in.s);
  const float raw = findLiquidTemperature(m, in.P, "s", in.s);
  ASSERT_FALSE(reproduces(m, "s", liquidLineResidual(m, raw, 0.0f, "s", in.P), in.s));
  const auto row = resolveRow(r, UnitSystem::SI, 2, "s", 5.42101f, anchor.state.s);
  EXPECT_EQ(row.phase, 0);
  EXPECT_EQ(row.outcome, ResolutionOutcome::NoRoot);
  EXPECT_EQ(row.flag, Validity::Invalid);
}

// Saturation states the reduced model marks unsound (the vapour solve on the
// dense root just below the critical temperature) invalidate the rows built
// on them: a mixture, or values that lie below the vapour. A vapour needs
// only the saturation pressure and is shown (s = 1 kJ/kg-K and v = 1 m3/kg
// are dilute vapour there).
TEST(UnsoundSaturation, ReducedJustBelowCriticalTemperature) {
  auto& r = sharedResolver<ReducedResolver>();
  const float T = 0.9995f * 384.95f - 273.15f;
  auto m = test::sessionOf(r);
  m.classifyState(0.9995f, "t", "x", 0.5f);
  ASSERT_FALSE(m.saturationRecord().valid);
  for (const char* letter : {"x", "h", "u", "s", "v"}) {
    SCOPED_TRACE(letter);
    const auto row = resolveRow(r, UnitSystem::SI, 1, letter, T, std::string_view(letter) == "x" ? 0.5f : 1.0f);
    const bool vapour = std::string_view(letter) == "s" || std::string_view(letter) == "v";
    EXPECT_EQ(row.outcome, vapour ? ResolutionOutcome::Resolved : ResolutionOutcome::UnsoundSaturation);
    EXPECT_EQ(row.flag, vapour ? Validity::Valid : Validity::Invalid);
    if (vapour) {
      EXPECT_NEAR(valueOf(row.state, letter), 1.0f, 1e-5f);
    }
  }
}

// Quality with T or P above 1.0001 times its critical value: no saturation
// state, so no quality. The row before sets the second-property code the
// classification would otherwise leave in place.
template <class R>
void expectQualityAboveCriticalInvalid(typename R::Real Tc, typename R::Real Pc) {
  using Real = typename R::Real;
  R& r = sharedResolver<R>();
  for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
    SCOPED_TRACE(units);
    const bool e = units == UnitSystem::English;
    const Real T = Tc * Real(1.0003) - Real(273.15);
    const Real P = Pc * Real(1.0003);
    const Real known[] = {e ? T * Real(1.8) + 32 : T, e ? P * 1000 / Real(6.8947572) : P};
    for (int kind : {1, 2}) {
      resolveRow(r, units, 2, "h", e ? Real(100) : Real(1), e ? Real(120) : Real(280));
      const auto row = resolveRow(r, units, kind, "x", known[kind - 1], Real(0.5));
      EXPECT_EQ(row.outcome, ResolutionOutcome::QualityAboveCritical) << kind;
      EXPECT_EQ(row.flag, Validity::Invalid);
    }
  }
}
TEST(QualityAboveCritical, Molar) { expectQualityAboveCriticalInvalid<MolarResolver>(374.179, 4.056); }
TEST(QualityAboveCritical, Reduced) { expectQualityAboveCriticalInvalid<ReducedResolver>(384.95f, 4.125f); }

// T and P exactly on the saturation line fix no state: "Invalid", not the
// saturated vapour with an unset quality.
template <class R>
void expectSaturationLineInvalid(typename R::Real T) {
  using Real = typename R::Real;
  R& r = sharedResolver<R>();
  auto m = test::sessionOf(r);
  const Real Tin = siToInternal(m, {T, 0, 0, 0, 0, 0}).T;
  m.classifyState(Tin, "t", "p", 0);
  const Real Psat = m.saturationRecord().Psat;
  // The displayed pressure whose internal value is exactly Psat.
  Real P = internalToSi(m, {0, Psat, 0, 0, 0, 0}).P;
  for (int k = 0; k < 64 && siToInternal(m, {0, P, 0, 0, 0, 0}).P != Psat; ++k) {
    P = std::nextafter(P, siToInternal(m, {0, P, 0, 0, 0, 0}).P < Psat ? Real(10) : Real(0));
  }
  ASSERT_EQ(siToInternal(m, {0, P, 0, 0, 0, 0}).P, Psat);
  const auto row = resolveRow(r, UnitSystem::SI, 1, "p", T, P);
  EXPECT_EQ(row.phase, 2);
  EXPECT_EQ(row.outcome, ResolutionOutcome::SaturationLineUnfixed);
  EXPECT_EQ(row.flag, Validity::Invalid);
  // Just off the line the state is fixed again.
  EXPECT_EQ(resolveRow(r, UnitSystem::SI, 1, "p", T, P * Real(1.001)).state.x, -1);
  EXPECT_EQ(resolveRow(r, UnitSystem::SI, 1, "p", T, P * Real(0.999)).state.x, -2);
}
TEST(SaturationLine, Molar) { expectSaturationLineInvalid<MolarResolver>(0.0); }
TEST(SaturationLine, Reduced) { expectSaturationLineInvalid<ReducedResolver>(0.0f); }

// A volume of zero makes the equation-of-state pressure infinite: the row is
// "Invalid", whatever the range checks would make of the values.
template <class R>
void expectNonFiniteInvalid() {
  R& r = sharedResolver<R>();
  const auto row = resolveRow(r, UnitSystem::SI, 1, "v", typename R::Real(0), typename R::Real(0));
  EXPECT_EQ(row.outcome, ResolutionOutcome::NotFinite);
  EXPECT_EQ(row.flag, Validity::Invalid);
}
TEST(NotFinite, Molar) { expectNonFiniteInvalid<MolarResolver>(); }
TEST(NotFinite, Reduced) { expectNonFiniteInvalid<ReducedResolver>(); }

// Just below Tc the isotherm's loop is narrower than a step of a coarse
// density scan, which then passes over the vapour and the unstable root
// together and lands on the liquid. A temperature and a pressure a hair
// below Psat(T) are a superheated vapour: its volume is at least vg(T).
TEST(NearCriticalVapour, PressureJustBelowSaturationIsVapourMolar) {
  auto& r = sharedResolver<MolarResolver>();
  struct Case {
    UnitSystem units;
    double T, P;  // display units; P = 0 takes Psat(T) (1 - 1e-5)
  };
  const Case cases[] = {{UnitSystem::English, 213.7522, 587.596}, {UnitSystem::English, 213.7522, 587.602},
                        {UnitSystem::SI, 100.9, 0}, {UnitSystem::SI, 100.95, 0}, {UnitSystem::SI, 100.98, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units << " T=" << c.T << " P=" << c.P);
    const bool e = c.units == UnitSystem::English;
    auto m = test::sessionOf(r);
    const PropertySet<double> Tin = e ? englishToInternal(m, {c.T, 0, 0, 0, 0, 0}) : siToInternal(m, {c.T, 0, 0, 0, 0, 0});
    m.classifyState(Tin.T, "t", "p", 0);
    const auto& rec = m.saturationRecord();
    ASSERT_TRUE(rec.valid);
    const PropertySet<double> sat = e ? internalToEnglish(m, {rec.Tsat, rec.Psat, rec.vg, 0, 0, 0})
                                      : internalToSi(m, {rec.Tsat, rec.Psat, rec.vg, 0, 0, 0});
    const double P = c.P > 0 ? c.P : sat.P * (1 - 1e-5);
    ASSERT_LT(P, sat.P);
    const auto row = resolveRow(r, c.units, 1, "p", c.T, P);
    ASSERT_EQ(row.flag, Validity::Valid);
    EXPECT_EQ(row.phase, 1);
    // The vapour just off saturation: vg(T) within a part in 10^4 (the
    // displayed v has four or five significant digits).
    EXPECT_GE(row.state.v, sat.v * (1 - 1e-4));
    EXPECT_LT(row.state.v, sat.v * 1.01);
  }
}

// Just below Tc the reduced model's equation of state passes below its
// saturation correlation: a volume just below vf(T) gives an equation-of-
// state pressure up to 0.2 % below Psat(T). A liquid below its saturation
// pressure is no compressed liquid: "Invalid", not a pressure made up.
// Further from Tc the same entry stays a compressed liquid.
TEST(LiquidBelowSaturation, VolumeJustBelowLiquidNearCriticalReduced) {
  auto& r = sharedResolver<ReducedResolver>();
  struct Case {
    UnitSystem units;
    float T, v;
  };
  const Case invalid[] = {{UnitSystem::SI, 111.79f, 0.0016579f}, {UnitSystem::SI, 111.8f, 0.0015898f}, {UnitSystem::English, 233.23f, 0.0268859f},
                          {UnitSystem::English, 233.24f, 0.0254368f}};
  for (const auto& c : invalid) {
    SCOPED_TRACE(testing::Message() << c.units << " T=" << c.T << " v=" << c.v);
    const auto row = resolveRow(r, c.units, 1, "v", c.T, c.v);
    EXPECT_EQ(row.flag, Validity::Invalid);
    // At the critical temperature itself nothing is saturated: the state is
    // the equation of state's, whose liquid-like volume the range check
    // refuses.
    const bool critical = c.T == 111.8f || c.T == 233.24f;
    EXPECT_EQ(row.phase, critical ? 1 : 0);
    EXPECT_EQ(row.outcome, critical ? ResolutionOutcome::Resolved : ResolutionOutcome::LiquidBelowSaturation);
  }
  auto m = test::sessionOf(r);
  const float T = 100.0f;
  m.classifyState(siToInternal(m, {T, 0, 0, 0, 0, 0}).T, "t", "p", 0);
  const auto& rec = m.saturationRecord();
  const PropertySet<float> sat = internalToSi(m, {rec.Tsat, rec.Psat, rec.vf, 0, 0, 0});
  const auto liquid = resolveRow(r, UnitSystem::SI, 1, "v", T, sat.v * 0.999f);
  EXPECT_EQ(liquid.flag, Validity::Valid);
  EXPECT_EQ(liquid.state.x, -1);
  EXPECT_GT(liquid.state.P, sat.P);
}

// Above the critical pressure and far below Tc the molar equation of
// state's loop rises above the pressure and gives a spurious low-density
// root (557 kg/m3 at -57.7 C and 4.15 MPa). Such a pair is a compressed
// liquid, shown as the saturated liquid at T, whichever of T and P is typed
// first; never a gas-like density.
TEST(SpuriousRoot, ColdStateAboveCriticalPressureMolar) {
  auto& r = sharedResolver<MolarResolver>();
  for (const auto& [P, T] : {std::pair{4.150161, -57.7181}, {8.0, -83.557}, {4.890139, -98.0}}) {
    SCOPED_TRACE(testing::Message() << "P=" << P << " T=" << T);
    const auto row = resolveRow(r, UnitSystem::SI, 2, "t", P, T);
    EXPECT_EQ(row.outcome, ResolutionOutcome::Resolved);
    EXPECT_EQ(row.state.x, -1);
    EXPECT_LT(row.state.v, 0.001);  // liquid-like: well below the critical volume 0.00195 m3/kg
    EXPECT_EQ(row.flag, Validity::Valid);
    const auto other = resolveRow(r, UnitSystem::SI, 1, "p", T, P);
    EXPECT_EQ(other.flag, Validity::Valid);
    EXPECT_EQ(other.state.x, -1);
    EXPECT_EQ(other.state.v, row.state.v);
    EXPECT_EQ(other.state.h, row.state.h);
  }
}

// Near the reduced model's critical point a volume can satisfy the equation
// of state at the entered pressure on the unstable middle branch of an
// isotherm's loop. A row shown for P and v is the single-phase state: T and
// P entered again give the same volume.
TEST(SpuriousRoot, VolumeOnTheLoopReduced) {
  auto& r = sharedResolver<ReducedResolver>();
  for (const auto& [P, v] : {std::pair{4.124959f, 0.00179212f}, {4.125f, 0.00179901f}, {4.16625f, 0.00203575f},
                             {4.150161f, 0.00179901f}, {4.16625f, 0.00179901f}}) {
    SCOPED_TRACE(testing::Message() << "P=" << P << " v=" << v);
    const auto row = resolveRow(r, UnitSystem::SI, 2, "v", P, v);
    if (row.flag != Validity::Valid) continue;
    const auto again = resolveRow(r, UnitSystem::SI, 2, "t", P, row.state.T);
    ASSERT_EQ(again.flag, Validity::Valid);
    // The shown T is rounded to 0.01 K; near the critical point the volume
    // moves by up to a few parts in 10^3 over that.
    EXPECT_NEAR(again.state.v, row.state.v, 3e-3f * v);
  }
}

// ---------------------------------------------------------------------------
// A row never depends on the rows before it: each row of the list, resolved
// in a freshly started program, is bit for bit the row resolved after all
// the others (in both orders). The list crosses regions, unit systems and
// the model's caches; it includes compressed liquids above the critical
// pressure, whose search would otherwise start from the saturation state an
// earlier row left.
struct Entry {
  UnitSystem units;
  int kind;
  const char* letter;
  double known, second;
};

const std::vector<Entry> kHistoryRows{
    {UnitSystem::SI, 2, "u", 6, 150},       {UnitSystem::SI, 1, "x", -30, 0.5},      {UnitSystem::SI, 2, "h", 6, 200},
    {UnitSystem::SI, 2, "p", 0.1, 0},       {UnitSystem::SI, 2, "s", 7, 1.0},        {UnitSystem::SI, 1, "p", 80, 0.3},
    {UnitSystem::English, 2, "h", 900, 60}, {UnitSystem::SI, 2, "v", 6, 0.00085},    {UnitSystem::SI, 1, "h", 60, 440},
    {UnitSystem::SI, 2, "t", 0.05, 150},    {UnitSystem::English, 1, "s", 100, 0.3}, {UnitSystem::SI, 2, "u", 8, 180},
    {UnitSystem::SI, 1, "v", 20, 0.05},     {UnitSystem::SI, 2, "x", 2, 0.3},        {UnitSystem::SI, 1, "u", 150, 400},
};

template <class R>
void expectSameBits(const test::Row<typename R::Real>& a, const test::Row<typename R::Real>& b) {
  EXPECT_EQ(a.flag, b.flag);
  EXPECT_EQ(a.outcome, b.outcome);
  EXPECT_EQ(a.phase, b.phase);
  for (const char* l : {"t", "p", "v", "u", "h", "s", "x"}) {
    const auto x = valueOf(a.state, l), y = valueOf(b.state, l);
    EXPECT_TRUE(x == y || (std::isnan(x) && std::isnan(y))) << l << ": " << x << " vs " << y;
  }
  EXPECT_EQ(a.masks.T, b.masks.T);
  EXPECT_EQ(a.masks.h, b.masks.h);
}

template <class R>
void expectHistoryIndependence() {
  using Real = typename R::Real;
  auto resolveIn = [](R& r, const Entry& e) {
    return resolveRow(r, e.units, e.kind, e.letter, static_cast<Real>(e.known), static_cast<Real>(e.second));
  };
  std::vector<test::Row<Real>> fresh;
  int compressedAboveCritical = 0;
  for (const Entry& e : kHistoryRows) {
    auto r = std::make_unique<R>();
    fresh.push_back(resolveIn(*r, e));
    if (fresh.back().state.x == -1 && e.kind == 2 && e.known >= 6) ++compressedAboveCritical;
  }
  EXPECT_GE(compressedAboveCritical, 2);
  auto forward = std::make_unique<R>();
  for (std::size_t i = 0; i < kHistoryRows.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "forward row " << i);
    expectSameBits<R>(resolveIn(*forward, kHistoryRows[i]), fresh[i]);
  }
  auto backward = std::make_unique<R>();
  for (std::size_t i = kHistoryRows.size(); i-- > 0;) {
    SCOPED_TRACE(testing::Message() << "backward row " << i);
    expectSameBits<R>(resolveIn(*backward, kHistoryRows[i]), fresh[i]);
  }
}
TEST(HistoryIndependence, Molar) { expectHistoryIndependence<MolarResolver>(); }
TEST(HistoryIndependence, Reduced) { expectHistoryIndependence<ReducedResolver>(); }

}  // namespace
}  // namespace engine
