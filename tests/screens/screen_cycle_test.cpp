// F4 over a fluid table on the in-memory screen: the rows read as a cycle,
// the legs on the message line and the numbers on the line above it until
// the next key; the same cycles as the cycle library computes them; and
// why rows that are not a cycle are not.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "cycles/Cycles.h"
#include "cycles/WorkingFluid.h"
#include "platform/MemoryScreen.h"
#include "r134a/Rows.h"
#include "screen_support.h"
#include "screens/FluidTable.h"
#include "screens/TableCycle.h"
#include "screens/TableProgram.h"
#include "steam/Rows.h"
#include "table_run.h"

namespace {

using platform::MemoryScreen;

const engine::FluidRows& r134a() {
  static const std::unique_ptr<engine::FluidRows> rows = r134a::makeRows();
  return *rows;
}
const engine::FluidRows& steam() {
  static const std::unique_ptr<engine::FluidRows> rows = steam::makeRows();
  return *rows;
}

MemoryScreen after(const engine::FluidRows& rows, const std::string& keys) {
  MemoryScreen screen(screen_test::script(keys));
  screens::FluidTable table(rows);
  screens::TableProgram program(table);
  screen_test::RecordingChain chain;
  try {
    program.run(screen, chain);
  } catch (const platform::ScriptExhausted&) {
  }
  return screen;
}

std::string fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string trimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }

// An ideal R-134a refrigerator: saturated vapour at -10 C, compressed to
// 1 MPa at its entropy, saturated liquid at 1 MPa, throttled to -10 C at its
// enthalpy (the texts the table shows for s1 and h3).
const std::string kRefrigerator =
    "PD -10 R R R R R R 1 E R 1 R R R R 0.93635 E R 1 R R R R R 0 E -10 R R R R 106.87 E";

// A simple ideal Rankine cycle from 3 MPa and 350 C to 75 kPa: saturated
// liquid, pumped at its entropy, heated at 3 MPa, expanded at its entropy.
const std::string kRankine =
    "PD R 0.075 R R R R R 0 E R 3 R R R R 1.21296 E 350 R 3 E R 0.075 R R R R 6.74492 E";

TEST(TableCycle, ARefrigeratorsLegsAndCopAsTheCycleLibraryFindsThem) {
  const MemoryScreen s = after(r134a(), kRefrigerator + " F4");
  EXPECT_EQ(trimmed(s.text(4, 5, 75)), "1-2 compression, 2-3 heat out, 3-4 throttle, 4-1 heat in");

  cycles::VaporCompression vcr;
  vcr.evaporator = {cycles::Saturation::By::Temperature, -10};
  vcr.condenser = {cycles::Saturation::By::Pressure, 1};
  const cycles::Analysis a = cycles::vaporCompression(*cycles::rowFluid(r134a(), engine::UnitSystem::SI), vcr);
  ASSERT_TRUE(a.ok) << a.message();
  const std::string summary = trimmed(s.text(3, 5, 75));
  EXPECT_EQ(summary, "w net -" + fixed(a.result("w_comp")->value, 2) + " kJ/kg  q in " +
                         fixed(a.result("q_evap")->value, 1) + " kJ/kg  COP " +
                         fixed(a.result("COP_cooling")->value, 2) + " (heating " +
                         fixed(a.result("COP_heating")->value, 2) + ")");
  EXPECT_EQ(summary, "w net -33.49 kJ/kg  q in 137.3 kJ/kg  COP 4.10 (heating 5.10)");

  // The same cycle in English units (14 F, 145 psia): the energies in the
  // table's unit of h, the same COP.
  const MemoryScreen english = after(
      r134a(), "U PD 14 R R R R R R 1 E R 145 R R R R 0.22379 E R 145 R R R R R 0 E 14 R R R R 45.971 E F4");
  EXPECT_EQ(trimmed(english.text(3, 5, 75)), "w net -14.40 Btu/lbm  q in 59.08 Btu/lbm  COP 4.10 (heating 5.10)");
}

TEST(TableCycle, ARankineCyclesEfficiencyAsTheCycleLibraryFindsIt) {
  const MemoryScreen s = after(steam(), kRankine + " F4");
  EXPECT_EQ(trimmed(s.text(4, 5, 75)), "1-2 compression, 2-3 heat in, 3-4 expansion, 4-1 heat out");

  cycles::Rankine r;
  r.boilerP = 3;
  r.turbineInletT = 350;
  r.condenser = {cycles::Saturation::By::Pressure, 0.075};
  const cycles::Analysis a = cycles::rankine(*cycles::rowFluid(steam(), engine::UnitSystem::SI), r);
  ASSERT_TRUE(a.ok) << a.message();
  const std::string summary = trimmed(s.text(3, 5, 75));
  EXPECT_NE(summary.find("efficiency " + fixed(100 * a.result("efficiency")->value, 1) + "%"), std::string::npos)
      << summary;
  EXPECT_EQ(summary, "w net 710.0 kJ/kg  q in 2728.7 kJ/kg  efficiency 26.0%");
}

// The note stays until the next key, which then does what it would have
// done: the screen is as it would be without F4.
TEST(TableCycle, TheNoteGoesWithTheNextKeyWhichStillActs) {
  for (const char* next : {" HOME", " 2 5", " F4 2 5", " F2 ESC"}) {
    SCOPED_TRACE(next);
    const MemoryScreen without = after(r134a(), kRefrigerator + next);
    const MemoryScreen with = after(r134a(), kRefrigerator + " F4" + next);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(with.rowText(row), without.rowText(row)) << row;
    EXPECT_TRUE(with.picture().cells == without.picture().cells) << "colours differ";
    EXPECT_EQ(with.cursorRow(), without.cursorRow());
    EXPECT_EQ(with.cursorColumn(), without.cursorColumn());
  }
}

// Rows that are not a cycle say why on the message line, and nothing shows
// above it.
TEST(TableCycle, RowsThatAreNotACycleSayWhy) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"PD F4", "A cycle takes rows 1 to 3 or more, in order: row 1 is not filled in"},
      {"PD -10 R R R R R R 1 E R 1 R R R R 0.93635 E F4",
       "A cycle takes rows 1 to 3 or more, in order: row 3 is not filled in"},
      // A state typed afresh over row 2 is not yet a state of the cycle.
      {"PD -10 R R R R R R 1 E R 1 R R R R 0.93635 E R 1 R R R R R 0 E U U 5 F4",
       "A cycle takes rows 1 to 3 or more, in order: row 2 is not filled in"},
      {"PD -10 R R R R R R 1 E R 1 R R R R 9 E R 1 R R R R R 0 E F4",
       "Row 2 is Invalid: every state of a cycle must exist"},
      {"PD 0 R R R R R R 1 E 50 R 0.5 E 20 R 5 E F4",
       "Leg 1-2 keeps no P, s or h: not a compression, expansion, heat or throttle"},
      // Heat out at -10 C to the throttle's outlet, then back up the
      // throttle to 1 MPa.
      {"PD -10 R R R R R R 1 E -10 R R R R 106.87 E R 1 R R R R R 0 E F4",
       "Leg 2-3 at one h raises the pressure: a throttle only lowers it"},
      {"PD -10 R R R R R R 1 E -10 R R R R R 0.5 E -10 R R R R R 0 E F4",
       "No leg is a compression or an expansion: the cycle does no work"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const MemoryScreen s = after(r134a(), c.keys);
    EXPECT_EQ(trimmed(s.text(4, 5, 75)), c.message);
    EXPECT_EQ(s.text(3, 1, 80), std::string(80, ' '));
  }
}

// Six legs do not fit the message line in full words: a reheat cycle's
// legs in short ones, and its numbers from the rows' enthalpies.
TEST(TableCycle, SixLegsInShortWords) {
  struct Row {
    double P, h, s;
  };
  const Row rows[] = {{0.01, 192, 0.65}, {15, 207, 0.65},   {15, 3583, 6.68},
                      {4, 3155, 6.68},   {4, 3674, 7.37},   {0.01, 2335, 7.37}};
  screens::CycleRows table;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    charts::CycleState st;
    st.state = {0, rows[i].P, 0, rows[i].h, rows[i].s};
    st.P = fixed(rows[i].P, 4);
    st.h = fixed(rows[i].h, 2);
    st.s = fixed(rows[i].s, 5);
    table[i] = {true, st};
  }
  const screens::TableCycle c = screens::readTableCycle(table);
  ASSERT_EQ(c.kind, screens::CycleKind::Power) << c.problem;
  EXPECT_EQ(screens::cycleMessage(c), "1-2 comp, 2-3 q in, 3-4 exp, 4-5 q in, 5-6 exp, 6-1 q out");
  EXPECT_DOUBLE_EQ(c.wNet, 1752);
  EXPECT_DOUBLE_EQ(c.qIn, 3895);
  EXPECT_DOUBLE_EQ(c.qIn - c.qOut, c.wNet);
  EXPECT_EQ(screens::cycleSummary(c, "kJ/kg"), "w net 1752.0 kJ/kg  q in 3895.0 kJ/kg  efficiency 45.0%");
}

}  // namespace
