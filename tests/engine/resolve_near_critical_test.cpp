// States of both refrigerants near the critical point: at Tc on the
// isotherm's loop, vapour closer to saturation than the bracketing margins,
// vapour and mixtures where the density solve misses the saturated vapour,
// and compressed liquid just under the critical pressure. Each row must show
// its state, reproduce what was entered and come back from its own texts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/Formatting.h"
#include "resolve_support.h"

namespace engine {
namespace {

using test::MolarResolver;
using test::propertyOf;
using test::ReducedResolver;
using test::resolveRow;
using test::sharedResolver;

struct Shown {
  bool valid = false;
  std::array<double, 7> values{};    // T, P, v, u, h, s, x at full precision
  std::array<std::string, 7> texts;  // as shown, without the cells' padding
};

std::string trimmed(const std::string& t) {
  const auto a = t.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(' ') - a + 1);
}

template <class R>
Shown shownRow(UnitSystem units, int kind, std::string_view letter, double known, double second) {
  using Real = typename R::Real;
  auto& r = sharedResolver<R>();
  const auto row = resolveRow(r, units, kind, letter, static_cast<Real>(known), static_cast<Real>(second));
  Shown out;
  out.valid = row.flag == Validity::Valid;
  if (!out.valid) return out;
  const auto& s = row.state;
  const auto& m = row.masks;
  out.values = {s.T, s.P, s.v, s.u, s.h, s.s, s.x};
  out.texts = {formatWithMask(m.T, s.T), formatWithMask(m.P, s.P), formatWithMask(m.v, s.v),
               formatWithMask(m.u, s.u), formatWithMask(m.h, s.h), formatWithMask(m.s, s.s),
               s.x >= 0 ? formatWithMask(m.x, s.x) : std::string()};
  for (std::string& t : out.texts) t = trimmed(t);
  return out;
}

template <class R>
Shown shownRow(bool english, int kind, std::string_view letter, double known, double second) {
  return shownRow<R>(english ? UnitSystem::English : UnitSystem::SI, kind, letter, known, second);
}

std::size_t cellOf(std::string_view letter) { return std::string_view("tpvuhsx").find(letter); }

// The rows and their figures from an independent implementation of
// the same models, to the digits shown. Phase: 0 liquid, 1 vapour, 2 mixture.
TEST(CriticalRegionStates, ShownAsTheModelGivesThem) {
  struct Case {
    bool r12;
    bool english;
    int kind;  // 1 T known, 2 P known
    const char* letter;
    double known, second;
    int phase;
    const char* P;  // expected texts, "" where no figure is stated
    const char* v;
  };
  const Case cases[] = {
      {true, false, 1, "u", 111.8, 177.20019, 1, "4.1182", "0.0017934"},  // at Tc, on the isotherm's loop
      {true, false, 1, "s", 65.813109, 0.68021, 1, "", ""},              // within 1e-5 of Psat(T)
      {true, true, 1, "h", 227.67666, 87.508112, 1, "", ""},             // the same, near Tc
      {true, true, 1, "p", 231.90193, 590.3, 1, "590.30", "0.03595"},    // solve misses the vapour (0.035952)
      {true, false, 1, "x", 111.24136, 0.540385, 2, "", ""},             // the same for a mixture
      {false, true, 2, "h", 588.27, -29.922, 0, "588.27", ""},           // liquid just under Pc
      {false, false, 2, "v", 0.01129378, 1.48706, 1, "0.011294", "1.4871"},  // within 1e-5 of Tsat(P)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.r12 ? "R12 " : "R134a ") << (c.english ? "English " : "SI ")
                                    << (c.kind == 1 ? "T=" : "P=") << c.known << " " << c.letter << "=" << c.second);
    auto shown = [&](int kind, const char* letter, double known, double second) {
      return c.r12 ? shownRow<ReducedResolver>(c.english, kind, letter, known, second)
                   : shownRow<MolarResolver>(c.english, kind, letter, known, second);
    };
    const Shown row = shown(c.kind, c.letter, c.known, c.second);
    ASSERT_TRUE(row.valid);
    const double x = row.values[6];
    EXPECT_EQ(x >= 0 ? 2 : x == -1 ? 0 : 1, c.phase);
    if (*c.P) {
      EXPECT_EQ(row.texts[1], c.P);
    }
    if (*c.v) {
      EXPECT_EQ(row.texts[2], c.v);
    }
    // The entered value is what the row shows, and the row's own state typed
    // again (the known value and the entered property at full precision, as
    // --precise prints them) shows the same texts. The shown digits
    // themselves do not fix the state this close to the critical point: a
    // rounding of T moves P, v or u there by more than a shown digit.
    const std::size_t known = c.kind == 1 ? 0 : 1;
    const std::size_t second = cellOf(c.letter);
    EXPECT_NEAR(row.values[second], c.second, 5e-5 * std::fabs(c.second) + 1e-9);
    const Shown again = shown(c.kind, c.letter, row.values[known], row.values[second]);
    ASSERT_TRUE(again.valid);
    EXPECT_EQ(again.texts, row.texts);
  }
}

// Where the density solve misses the saturated vapour, the whole saturation
// line up to where the correlation's Psat leaves the isotherm's loop (about
// 111.27 C) gives mixtures: P is Psat(T) whatever the quality, every
// property follows the lever rule between x = 0 and x = 1, and the vapour is
// a stable root of the equation of state below the critical density. Above
// that no vapour exists at Psat and the row stays invalid.
TEST(CriticalRegionStates, SaturationUpToWhereTheVapourExists) {
  auto& r = sharedResolver<ReducedResolver>();
  const auto m = test::sessionOf(r);
  const auto& c = m.constants();
  const float vc = c.Vc / c.M;  // m3/kg
  for (double T : {110.7, 110.9, 111.0, 111.1, 111.2, 111.25}) {
    SCOPED_TRACE(T);
    const auto f = resolveRow(r, UnitSystem::SI, 1, "x", static_cast<float>(T), 0.0f);
    const auto half = resolveRow(r, UnitSystem::SI, 1, "x", static_cast<float>(T), 0.5f);
    const auto g = resolveRow(r, UnitSystem::SI, 1, "x", static_cast<float>(T), 1.0f);
    ASSERT_EQ(f.flag, Validity::Valid);
    ASSERT_EQ(half.flag, Validity::Valid);
    ASSERT_EQ(g.flag, Validity::Valid);
    EXPECT_EQ(f.state.P, g.state.P);
    EXPECT_EQ(half.state.P, g.state.P);
    EXPECT_NEAR(half.state.h, (f.state.h + g.state.h) / 2, 1e-3);
    EXPECT_NEAR(half.state.s, (f.state.s + g.state.s) / 2, 1e-6);
    EXPECT_NEAR(half.state.v, (f.state.v + g.state.v) / 2, 1e-9);
    EXPECT_GT(g.state.h, f.state.h);
    EXPECT_GT(g.state.v, vc);
    EXPECT_LT(f.state.v, vc);
    const float Tr = (static_cast<float>(T) + 273.15f) / c.Tc;
    const float rhog = vc / g.state.v;
    EXPECT_NEAR(m.pressureFromTD(Tr, rhog) * c.Pc, g.state.P, 1e-4);
    EXPECT_LT(m.densityResidual(Tr, g.state.P / c.Pc, rhog).slope, 0.0f);  // dP/drho > 0
  }
  for (double T : {111.3, 111.5, 111.7}) {
    SCOPED_TRACE(T);
    EXPECT_EQ(resolveRow(r, UnitSystem::SI, 1, "x", static_cast<float>(T), 0.5f).flag, Validity::Invalid);
  }
}

}  // namespace
}  // namespace engine
