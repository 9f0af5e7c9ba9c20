// States from two properties neither of which is the temperature or the
// pressure: a state's own values typed back give its row again, the rows
// show both entered values, published (h, s) check values of water come
// out, and the pairs that fix no single state say why.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Formatting.h"
#include "engine/RowReasons.h"
#include "TestSupport.h"
#include "props/Mollier.h"
#include "props/Substances.h"

namespace props {
namespace {

using engine::shortestText;

struct Typed {
  const char* name;
  std::string text;
};

Row solve(Solver& solver, const Substance& s, UnitSystem units, const Typed& a, const Typed& b) {
  return solver.solve(units, Pair{columnNamed(s, a.name), a.text, columnNamed(s, b.name), b.text});
}

using props_test::trimmed;

const std::vector<std::pair<const char*, const char*>> kPairs{{"h", "s"}, {"u", "s"}, {"u", "v"}, {"s", "v"}, {"h", "v"}};

// States across each fluid's regions, as (T, P) or (T, x) rows: vapour at
// low and high pressure, wet steam, the saturated liquid and vapour, a state
// above the critical point, and water's compressed liquid.
struct Case {
  const char* fluid;
  UnitSystem units;
  Typed a, b;
  bool nearCritical = false;  // where the wet lines of constant x turn back
};
const std::vector<Case> kStates{
    {"R134a", UnitSystem::SI, {"T", "12.3"}, {"P", "0.1"}},
    {"R134a", UnitSystem::SI, {"T", "150.7"}, {"P", "6.2"}},
    {"R134a", UnitSystem::SI, {"T", "-31.7"}, {"x", "0.37"}},
    {"R134a", UnitSystem::SI, {"T", "95.3"}, {"x", "0.2"}, true},
    {"R134a", UnitSystem::SI, {"T", "-62.1"}, {"P", "0.0031"}},
    {"R134a", UnitSystem::English, {"T", "80.3"}, {"P", "20"}},
    {"R134a", UnitSystem::English, {"T", "20.3"}, {"x", "0.45"}},
    {"R12", UnitSystem::SI, {"T", "12.3"}, {"P", "0.1"}},
    {"R12", UnitSystem::SI, {"T", "-31.7"}, {"x", "0.37"}},
    {"R12", UnitSystem::SI, {"T", "180.2"}, {"P", "5.3"}},
    {"R12", UnitSystem::English, {"T", "40.3"}, {"x", "0.8"}},
    {"Steam", UnitSystem::SI, {"T", "277.1"}, {"P", "1.07"}},
    {"Steam", UnitSystem::SI, {"T", "120.3"}, {"x", "0.42"}},
    {"Steam", UnitSystem::SI, {"T", "61.3"}, {"P", "30"}},
    {"Steam", UnitSystem::SI, {"T", "370.3"}, {"x", "0.5"}, true},
    {"Steam", UnitSystem::SI, {"T", "650.3"}, {"P", "40"}},
    {"Steam", UnitSystem::SI, {"T", "1203.7"}, {"P", "0.02"}},
    {"Steam", UnitSystem::English, {"T", "500.3"}, {"P", "100"}},
    {"Steam", UnitSystem::English, {"T", "300.3"}, {"x", "0.1"}},
};

// Each pair of a state's full-precision values gives the state's row: the
// entered values' texts, and every other value within a unit of its cell's
// last place (a wet state's rows by pressure and by temperature agree to
// the saturation solves' tolerance, a few parts in a million of the
// pressure, which can turn the last digit at a rounding boundary).
TEST(Mollier, AStatesOwnValuesTypedBackGiveItsRow) {
  for (const Case& c : kStates) {
    const Substance& s = *findSubstance(c.fluid);
    auto solver = s.makeSolver();
    const Row base = solve(*solver, s, c.units, c.a, c.b);
    ASSERT_TRUE(base.valid) << c.fluid << " " << c.a.text << " " << c.b.text << ": " << base.reason;
    std::vector<std::pair<const char*, const char*>> pairs = kPairs;
    // A wet state by its quality and its volume, which falls with T along
    // a line of constant x away from the critical point (the lines of u, h
    // and s turn back within the dome: see the refused pairs below).
    if (std::string(c.b.name) == "x" && !c.nearCritical) pairs.emplace_back("x", "v");
    for (const auto& [p, q] : pairs) {
      SCOPED_TRACE(std::string(c.fluid) + " " + c.a.name + "=" + c.a.text + " " + c.b.name + "=" + c.b.text +
                   " typed back as " + p + ", " + q);
      const std::size_t ip = columnNamed(s, p), iq = columnNamed(s, q);
      const Row r = solve(*solver, s, c.units, {p, shortestText(base.values[ip])}, {q, shortestText(base.values[iq])});
      ASSERT_TRUE(r.valid) << r.reason;
      EXPECT_EQ(r.phase, base.phase);
      EXPECT_EQ(r.texts[ip], base.texts[ip]);
      EXPECT_EQ(r.texts[iq], base.texts[iq]);
      for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(r.values[i], base.values[i], 2 * engine::halfUnitOfLastPlace(trimmed(base.texts[i]))) << i;
      }
      EXPECT_EQ(r.texts[6] == base.texts[6] || std::fabs(r.values[6] - base.values[6]) <= 1e-4, true);
    }
  }
}

// The end state of an expansion from h and s, and the rounded texts of a row
// typed back: each shows both values as typed.
TEST(Mollier, RowsShowBothEnteredValues) {
  struct Shown {
    const char* fluid;
    UnitSystem units;
    Typed a, b;
    const char* phase;
  };
  const std::vector<Shown> cases{
      {"Steam", UnitSystem::SI, {"h", "3000"}, {"s", "7"}, "superheated vapour"},
      {"Steam", UnitSystem::SI, {"s", "7"}, {"h", "2500"}, "saturated mixture"},
      {"Steam", UnitSystem::SI, {"h", "100"}, {"s", "0.3"}, "compressed liquid"},
      {"Steam", UnitSystem::English, {"h", "1200"}, {"s", "1.6"}, "superheated vapour"},
      {"R134a", UnitSystem::SI, {"h", "280"}, {"s", "1.1"}, "superheated vapour"},
      {"R134a", UnitSystem::SI, {"h", "250.11"}, {"s", "0.93005"}, "superheated vapour"},
      {"R134a", UnitSystem::SI, {"h", "79.59"}, {"s", "0.3"}, "compressed liquid (saturated-liquid approximation)"},
      {"R134a", UnitSystem::SI, {"u", "200"}, {"v", "0.013545"}, "saturated mixture"},
      // The u and s of a compressed liquid shown as the saturated liquid at
      // 0 C: the saturated liquid itself, not any of the liquids above it.
      {"R134a", UnitSystem::SI, {"u", "51.201"}, {"s", "0.20268"}, "saturated mixture"},
      {"R12", UnitSystem::SI, {"u", "35.915"}, {"s", "0.14225"}, "saturated liquid"},
      {"R12", UnitSystem::SI, {"h", "112.36"}, {"s", "0.42129"}, "saturated mixture"},
      {"R12", UnitSystem::English, {"h", "90"}, {"s", "0.2"}, "superheated vapour"},
      {"Steam", UnitSystem::SI, {"x", "0.9"}, {"s", "7"}, "saturated mixture"},
      {"R134a", UnitSystem::SI, {"x", "0"}, {"h", "100"}, "saturated liquid"},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(std::string(c.fluid) + " " + c.a.name + "=" + c.a.text + " " + c.b.name + "=" + c.b.text);
    const Substance& s = *findSubstance(c.fluid);
    auto solver = s.makeSolver();
    const Row r = solve(*solver, s, c.units, c.a, c.b);
    ASSERT_TRUE(r.valid) << r.reason;
    EXPECT_EQ(r.phase, c.phase);
    for (const Typed& t : {c.a, c.b}) {
      const std::size_t i = columnNamed(s, t.name);
      EXPECT_NEAR(r.values[i], std::stod(t.text), engine::halfUnitOfLastPlace(trimmed(r.texts[i]))) << t.name;
    }
  }
}

// The pressures of IAPWS SR2-01(2014), the supplementary release on the
// backward equations p(h, s) for regions 1 and 2 of IAPWS-IF97: its check
// values, which the backward equations meet to within their stated
// consistency with the basic equations (well below 1e-4 relative).
TEST(Mollier, WaterMatchesThePublishedPressuresFromEnthalpyAndEntropy) {
  struct Check {
    const char *h, *s;
    double P;  // MPa
  };
  const std::vector<Check> checks{
      {"1500", "3.4", 58.68294423}, {"90", "0", 91.92954727},     {"2800", "6.5", 1.371012767},
      {"2800", "9.5", 1.879743844e-3}, {"4100", "9.5", 1.024788997e-1}, {"2800", "6", 4.793911442},
      {"3600", "6", 83.95519209},  {"3600", "7", 7.527161441},   {"2800", "5.1", 94.39202060},
      {"2800", "5.8", 8.414574124}, {"3400", "5.8", 83.76903879},
  };
  const Substance& s = *findSubstance("Steam");
  auto solver = s.makeSolver();
  for (const Check& c : checks) {
    const Row r = solve(*solver, s, UnitSystem::SI, {"h", c.h}, {"s", c.s});
    ASSERT_TRUE(r.valid) << c.h << " " << c.s << ": " << r.reason;
    EXPECT_NEAR(r.values[1], c.P, 1e-4 * c.P) << c.h << " " << c.s;
  }
}

// Pairs without a state, with more than one, or that fix none say so.
TEST(Mollier, PairsWithoutASingleStateSayWhy) {
  struct Refused {
    const char* fluid;
    Typed a, b;
    std::string reason;
  };
  const std::string noRoot(faultWords(engine::RowFault::NoRoot));
  const std::string notUnique(faultWords(engine::RowFault::NotUnique));
  const std::vector<Refused> cases{
      {"R134a", {"u", "100"}, {"h", "200"}, std::string(kPairNeedsKnownWords)},
      // The saturation lines turn back: hg of water peaks at 2803.3 kJ/kg
      // near 234 C, its liquid volume is least near 4 C, and hg of R134a at
      // 0 C is reached again just below the critical point.
      {"Steam", {"x", "1"}, {"h", "2803.2"}, notUnique},
      {"Steam", {"x", "1"}, {"h", "2803.4"}, noRoot},
      {"Steam", {"x", "0"}, {"v", "0.00100008"}, notUnique},
      {"R134a", {"x", "1"}, {"h", "250.11"}, notUnique},
      {"R12", {"x", "0.8"}, {"s", "0.59"}, notUnique},
      {"R134a", {"h", "200"}, {"s", "abc"}, std::string(kNotANumberWords)},
      // Beyond the models' ranges: no state has the pair.
      {"Steam", {"h", "9000"}, {"s", "7"}, noRoot},
      {"R134a", {"h", "250"}, {"s", "3"}, noRoot},
      {"R12", {"u", "50"}, {"v", "1e6"}, noRoot},
      {"R134a", {"u", "60"}, {"s", "0.2"}, noRoot},
      // A compressed liquid shown as the saturated liquid at its
      // temperature has no state with its own u and a smaller v.
      {"R134a", {"u", "51.201"}, {"v", "0.000771"}, std::string(kApproximatedLiquidWords)},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string(c.fluid) + " " + c.a.name + "=" + c.a.text + " " + c.b.name + "=" + c.b.text);
    const Substance& s = *findSubstance(c.fluid);
    auto solver = s.makeSolver();
    const Row r = solve(*solver, s, UnitSystem::SI, c.a, c.b);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_EQ(trimmed(r.texts[6]), "Invalid");
  }
}

}  // namespace
}  // namespace props
