// Whole rows through the row engine with the real fluid models: what a row
// shows for pairs that once showed wrong numbers or an unwarranted
// "Invalid".

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/RowEngine.h"
#include "engine/RowReasons.h"
#include "engine/StateResolver.h"
#include "resolve_support.h"
#include "r12/Profile.h"
#include "r134a/Profile.h"

namespace engine {
namespace {

template <class Profile>
StateResolver<Profile>& resolverOf() {
  static StateResolver<Profile> resolver;
  return resolver;
}

struct Pair {
  UnitSystem units;
  int knownColumn;
  const char* known;
  int secondColumn;
  const char* second;
};

template <class Profile>
RowResult<typename Profile::Real> rowOf(const Pair& p) {
  return computeRow<Profile>(resolverOf<Profile>(), p.units,
                             {propertyAtColumn(p.knownColumn), p.known, propertyAtColumn(p.secondColumn), p.second});
}

std::string describe(const Pair& p) {
  return std::string(test::name(p.units)) + (p.knownColumn == 1 ? " T=" : " P=") + p.known + " column " +
         std::to_string(p.secondColumn) + "=" + p.second;
}

// A temperature or pressure typed as the second value is checked against
// the entry range before anything is resolved, as the known value is; one
// solved outside it makes the row invalid too. Just inside the range the row
// is shown. The reason names the value typed and does not depend on which
// of the two was typed first.
TEST(RowFaults, TemperatureOrPressureOutsideTheEntryRangeIsInvalid) {
  struct Case {
    Pair pair;
    RowFault fault;
    Property missed;
    const char* reason;
  };
  const Case cases[] = {
      {{UnitSystem::SI, 2, "1", 1, "10000"}, RowFault::KnownOutOfRange, Property::T,
       "T = 10000 Deg C is above the entry range, up to 240 Deg C"},
      {{UnitSystem::SI, 2, "0.1", 1, "240.01"}, RowFault::KnownOutOfRange, Property::T,
       "T = 240.01 Deg C is above the entry range, up to 240 Deg C"},
      {{UnitSystem::English, 2, "10", 1, "470"}, RowFault::KnownOutOfRange, Property::T,
       "T = 470 Deg F is above the entry range, up to 460 Deg F"},
      {{UnitSystem::SI, 1, "20", 2, "-1"}, RowFault::KnownOutOfRange, Property::P,
       "P = -1 MPa is below the entry range, above 0"},
      {{UnitSystem::SI, 2, "-1", 1, "300"}, RowFault::KnownOutOfRange, Property::T,
       "T = 300 Deg C is above the entry range, up to 240 Deg C"},
      {{UnitSystem::SI, 2, "0.1", 5, "700"}, RowFault::OutsideTrustedRange, Property::T,
       "the resolved state lies outside the range the model is trusted in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.pair));
    const auto row = rowOf<r134a::Profile>(c.pair);
    EXPECT_FALSE(row.valid);
    EXPECT_EQ(row.fault, c.fault);
    if (c.fault == RowFault::KnownOutOfRange) {
      EXPECT_EQ(row.rangeMissed, c.missed);
    }
    EXPECT_EQ(row.texts[6], "Invalid");
    const RowEntry entry{propertyAtColumn(c.pair.knownColumn), c.pair.known, propertyAtColumn(c.pair.secondColumn),
                         c.pair.second};
    EXPECT_EQ(rowReason<r134a::Profile>(c.pair.units, entry, row), c.reason);
    if (c.pair.secondColumn <= 2) {  // the same pair typed the other way round
      const Pair swapped{c.pair.units, c.pair.secondColumn, c.pair.second, c.pair.knownColumn, c.pair.known};
      const RowEntry other{entry.second, entry.secondText, entry.known, entry.knownText};
      EXPECT_EQ(rowReason<r134a::Profile>(c.pair.units, other, rowOf<r134a::Profile>(swapped)), c.reason);
    }
  }
  const auto r12 = rowOf<r12::Profile>({UnitSystem::SI, 2, "0.1", 5, "500"});
  EXPECT_FALSE(r12.valid);
  EXPECT_EQ(r12.fault, RowFault::OutsideTrustedRange);
  EXPECT_TRUE(rowOf<r134a::Profile>({UnitSystem::SI, 2, "0.1", 1, "240"}).valid);
  EXPECT_TRUE(rowOf<r12::Profile>({UnitSystem::SI, 2, "0.1", 1, "239.99"}).valid);
}

// Above the critical pressure and below the critical temperature the state is
// a compressed liquid whichever of T and P is typed first.
TEST(RowFaults, OneStateWhicheverValueIsTypedFirst) {
  const Pair pairs[][2] = {{{UnitSystem::SI, 2, "4.1", 1, "0.5"}, {UnitSystem::SI, 1, "0.5", 2, "4.1"}},
                           {{UnitSystem::SI, 2, "5", 1, "20"}, {UnitSystem::SI, 1, "20", 2, "5"}},
                           {{UnitSystem::English, 2, "700", 1, "100"}, {UnitSystem::English, 1, "100", 2, "700"}}};
  for (const auto& [pFirst, tFirst] : pairs) {
    SCOPED_TRACE(describe(pFirst));
    const auto a = rowOf<r134a::Profile>(pFirst);
    const auto b = rowOf<r134a::Profile>(tFirst);
    ASSERT_TRUE(a.valid);
    EXPECT_EQ(a.texts, b.texts);
    EXPECT_EQ(a.texts[6], "CL Approx");
    const auto c = rowOf<r12::Profile>(pFirst);
    const auto d = rowOf<r12::Profile>(tFirst);
    ASSERT_TRUE(c.valid);
    EXPECT_EQ(c.texts, d.texts);
  }
}


// Near the critical point a state that exists is shown even where the full
// saturation state cannot be solved soundly: above the critical temperature
// nothing is saturated, and a vapour needs only the saturation pressure or
// temperature. Each shown row reproduces what was typed.
TEST(RowFaults, NearCriticalStatesThatExistAreShown) {
  struct Case {
    const char* fluid;
    Pair pair;
    int column;        // the typed second value shows again here
    double expected;   // and this value (another cell), within its last digit
    int expectedColumn;
  };
  const Case cases[] = {
      {"R134a", {UnitSystem::SI, 1, "101.03", 3, "0.0063186"}, 3, 3.1062, 2},
      {"R134a", {UnitSystem::SI, 2, "4.0559", 4, "263.52"}, 4, 0, 0},
      {"R134a", {UnitSystem::English, 1, "213.864", 2, "33.973"}, 2, 0, 0},
      {"R12", {UnitSystem::SI, 1, "111", 6, "0.76642"}, 6, 0, 0},
      {"R12", {UnitSystem::SI, 1, "110.5", 2, "0.5"}, 2, 0, 0},
      {"R12", {UnitSystem::SI, 1, "111.5", 2, "1"}, 2, 0, 0},
      {"R12", {UnitSystem::SI, 1, "111.7", 2, "2"}, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fluid) + " " + describe(c.pair));
    const bool molar = std::string(c.fluid) == "R134a";
    const auto row = molar ? rowOf<r134a::Profile>(c.pair) : RowResult<double>{};
    const auto reduced = molar ? RowResult<float>{} : rowOf<r12::Profile>(c.pair);
    const bool valid = molar ? row.valid : reduced.valid;
    ASSERT_TRUE(valid);
    const auto& texts = molar ? row.texts : reduced.texts;
    EXPECT_EQ(texts[6], "");  // single phase
    // Within half a unit of the last shown digit.
    const std::string shown = texts[static_cast<std::size_t>(c.column - 1)];
    const auto point = shown.find('.');
    const double half = 0.5 * std::pow(10.0, -static_cast<int>(shown.find_last_not_of(' ') - point));
    EXPECT_NEAR(std::stod(shown), std::stod(c.pair.second), half);
    if (c.expectedColumn > 0) {
      EXPECT_NEAR(std::stod(texts[static_cast<std::size_t>(c.expectedColumn - 1)]), c.expected, 1e-4);
    }
  }
}

// The converse: a mixture or a compressed liquid needs a sound saturation
// state; the reduced model's stand-in record within 1e-4 of the critical
// temperature holds none.
TEST(RowFaults, NoMixtureFromAStandInSaturationState) {
  for (const Pair& p : {Pair{UnitSystem::SI, 2, "4.12466", 7, "0.0001"}, Pair{UnitSystem::SI, 1, "111.77", 7, "0.0001"}}) {
    SCOPED_TRACE(describe(p));
    const auto row = rowOf<r12::Profile>(p);
    EXPECT_FALSE(row.valid);
    EXPECT_EQ(row.fault, RowFault::UnsoundSaturation);
  }
}

}  // namespace
}  // namespace engine
