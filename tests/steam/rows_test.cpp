// Whole table rows of water and steam through the row engine: the texts the
// table shows, the phases, the unit systems and the reasons for "Invalid".

#include <gtest/gtest.h>

#include <string>

#include "engine/RowEngine.h"
#include "steam/Resolver.h"

namespace {

using engine::Property;
using engine::RowFault;
using engine::UnitSystem;

engine::RowResult<double> rowOf(UnitSystem units, Property known, const char* a, Property second, const char* b) {
  steam::Resolver resolver;
  return engine::computeRow<steam::Profile>(resolver, units, {known, a, second, b});
}

// Rows as the table shows them (IAPWS-IF97 at these states: saturation at
// 100 C is 0.101418 MPa; the liquid at 25 C and 1 atm has v 0.0010030 m3/kg).
TEST(SteamRows, ShownAsTheTableShowsThem) {
  struct Case {
    UnitSystem units;
    Property known;
    const char* a;
    Property second;
    const char* b;
    std::array<const char*, 7> texts;
    engine::RowPhase phase;
  };
  const Case cases[] = {
      {UnitSystem::SI, Property::T, "100", Property::x, "1",
       {" 100.00", " 0.10142", " 1.6719", "2506.02", "2675.57", " 7.35408", "1.0000"},
       engine::RowPhase::SaturatedMixture},
      {UnitSystem::SI, Property::T, "25", Property::P, "0.101325",
       {" 25.000", " 0.10132", " 0.0010030", " 104.83", " 104.93", " 0.36723", "Comp Liq"},
       engine::RowPhase::CompressedLiquid},
      {UnitSystem::SI, Property::P, "1", Property::h, "3000",
       {" 275.97", " 1.0000", " 0.2460", "2754.03", "3000.00", " 7.03255", ""},
       engine::RowPhase::SuperheatedVapour},
      {UnitSystem::SI, Property::P, "30", Property::s, "5",
       {" 416.80", " 30.000", " 0.004652", "2370.09", "2509.64", " 5.00000", ""},
       engine::RowPhase::Supercritical},
      {UnitSystem::English, Property::T, "212", Property::x, "1",
       {" 212.00", " 14.709", "26.781", "1077.39", "1150.29", " 1.75649", "1.0000"},
       engine::RowPhase::SaturatedMixture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    const auto row = rowOf(c.units, c.known, c.a, c.second, c.b);
    ASSERT_TRUE(row.valid) << static_cast<int>(row.fault);
    for (std::size_t i = 0; i < 7; ++i) {
      const std::string& t = row.texts[i];
      EXPECT_EQ(t.substr(0, t.find_last_not_of(' ') + 1), c.texts[i]) << i;
    }
    EXPECT_EQ(row.phase, c.phase);
  }
}

// Either order of T and P gives one row; the English row of 1 atm and 212 F
// is the SI row of 0.101325 MPa and 100 C.
TEST(SteamRows, OrdersAndUnitSystemsAgree) {
  const auto a = rowOf(UnitSystem::SI, Property::T, "150", Property::P, "0.2");
  const auto b = rowOf(UnitSystem::SI, Property::P, "0.2", Property::T, "150");
  EXPECT_EQ(a.texts, b.texts);
  const auto si = rowOf(UnitSystem::SI, Property::T, "100", Property::P, "0.101325");
  const auto english = rowOf(UnitSystem::English, Property::T, "212", Property::P, "14.69595");
  ASSERT_TRUE(si.valid);
  ASSERT_TRUE(english.valid);
  EXPECT_NEAR(english.state.h * 2.326, si.state.h, 1e-6 * si.state.h);
  EXPECT_NEAR(english.state.s * 2.326 * 1.8, si.state.s, 1e-6 * si.state.s);
  EXPECT_NEAR(english.state.v * 0.028316846592 / 0.45359237, si.state.v, 1e-6 * si.state.v);
}

// The English pressure limit is 100 MPa (14503.774 psia) in the entry check
// as in the model.
TEST(SteamRows, EnglishPressureLimitIsTheModels) {
  EXPECT_TRUE(rowOf(UnitSystem::English, Property::P, "14503.77", Property::T, "100").valid);
  EXPECT_EQ(rowOf(UnitSystem::English, Property::P, "14503.78", Property::T, "100").fault, RowFault::KnownOutOfRange);
}

TEST(SteamRows, InvalidWithTheirReasons) {
  struct Case {
    Property known;
    const char* a;
    Property second;
    const char* b;
    RowFault fault;
  };
  const Case cases[] = {
      {Property::T, "2000.1", Property::P, "1", RowFault::KnownOutOfRange},
      {Property::P, "100.1", Property::T, "100", RowFault::KnownOutOfRange},
      {Property::T, "1000", Property::P, "60", RowFault::KnownOutOfRange},  // above 800 C only to 50 MPa
      {Property::T, "400", Property::x, "0.5", RowFault::QualityAboveCritical},
      {Property::T, "26.85", Property::h, "121", RowFault::NotUnique},  // a liquid at 10 MPa, or wet steam
      {Property::T, "25", Property::P, "1.2.3", RowFault::NotANumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    const auto row = rowOf(UnitSystem::SI, c.known, c.a, c.second, c.b);
    EXPECT_FALSE(row.valid);
    EXPECT_EQ(row.fault, c.fault);
    EXPECT_EQ(row.texts[6], "Invalid");
  }
}

}  // namespace
