// The Psych program on the in-memory screen: rows typed from a dry bulb or a
// humidity ratio, the pressure typed on the settings line, the unit system,
// and the hand-over back to the menu.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/MemoryScreen.h"
#include "screens/MoistAirTable.h"
#include "../screens/table_run.h"

namespace {

using engine::UnitSystem;
using platform::MemoryScreen;
using psych::display::Column;
using screen_test::script;

using Chain = screen_test::RecordingChain;
// Runs the program over the keys; the screen as it was just before End is
// kept by running the same keys without the End (the script then runs out).
using ProgramRun = screen_test::TableRun<screens::MoistAirTable>;

std::string padded(const std::string& text, int index) {
  return text + std::string(static_cast<std::size_t>(engine::kCells[static_cast<std::size_t>(index - 1)].width()) -
                                text.size(),
                            ' ');
}

// Each row shows the state of its pair at the pressure of the settings line,
// whichever cell the second value was typed in; W with Tdp and a state above
// saturation show "Invalid" alone.
TEST(PsychProgram, RowsFromADryBulbOrAHumidityRatio) {
  // Row 1: Tdb 40, Twb 20. Row 2: W 0.01 (Right from Tdb goes to W), RH 50 (Left from h).
  // Row 3: W 0.005, Tdp 2 (Left from h, W skipped). Row 4: Tdb 20, RH 120.
  // Row 5: Tdb 25, v 0.86.
  const ProgramRun run("PD 40 R 20 E R .01 R L 50 E R .005 R L L 2 E 20 R R R 120 E 25 L 0.86 E");
  struct Expected {
    int row;
    Column known;
    double knownValue;
    Column second;
    double secondValue;
  };
  for (const Expected& e : std::vector<Expected>{{1, Column::Tdb, 40, Column::Twb, 20},
                                                 {2, Column::W, 0.01, Column::RH, 50},
                                                 {5, Column::Tdb, 25, Column::v, 0.86}}) {
    const psych::display::ShownRow want =
        psych::display::shownRow(UnitSystem::SI, 101.325, e.known, e.knownValue, e.second, e.secondValue);
    ASSERT_TRUE(want.valid()) << e.row;
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(run.cell(e.row, i), padded(want.texts[i - 1], i)) << e.row << " " << i;
  }
  // The handbook's example at 40 °C dry bulb, 20 °C wet bulb.
  EXPECT_EQ(run.cell(1, 5), padded(" 0.0064008", 5));
  for (int row : {3, 4}) {
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(run.cell(row, i), padded("", i)) << row;
    EXPECT_EQ(run.cell(row, 7), padded("Invalid", 7)) << row;
  }
}

// A typed pressure is taken on Enter within 50 to 120 kPa, refused with a
// message outside, shown in the current unit system and used by the rows.
TEST(PsychProgram, PressureTypedOnTheSettingsLine) {
  {
    const ProgramRun run("200 E");
    EXPECT_NE(run.screen.rowText(2).find("Pressure: 101.325 kPa"), std::string::npos);
    EXPECT_NE(run.screen.rowText(4).find("Pressure must be 50 to 120 kPa"), std::string::npos);
  }
  {  // to 0.001 of the unit, typed and after a switch there and back
    struct Case {
      const char* keys;
      const char* shown;
    };
    for (const Case& c : {Case{"84.5 E", "Pressure: 84.500 kPa"}, Case{"84.5 D D", "Pressure: 84.500 kPa"},
                          Case{"50 E", "Pressure: 50.000 kPa"}, Case{"120 D D", "Pressure: 120.000 kPa"},
                          Case{"D 12 E", "Pressure: 12.000 psia"}}) {
      const ProgramRun run(c.keys);
      EXPECT_NE(run.screen.rowText(2).find(c.shown), std::string::npos) << c.keys << ": " << run.screen.rowText(2);
    }
  }
  {
    const ProgramRun run("8.45e1 E");
    EXPECT_NE(run.screen.rowText(2).find("Pressure: 84.500 kPa"), std::string::npos) << run.screen.rowText(2);
  }
  {
    const ProgramRun run("84.5 D");
    EXPECT_NE(run.screen.rowText(2).find("Units: English"), std::string::npos);
    EXPECT_NE(run.screen.rowText(2).find("Pressure: 12.256 psia"), std::string::npos);
    EXPECT_EQ(run.table.pressure(), 84.5 / 6.894757293168361);
  }
  {
    const ProgramRun run("84.5 PD 30 R 20 E");
    const psych::display::ShownRow want =
        psych::display::shownRow(UnitSystem::SI, 84.5, Column::Tdb, 30, Column::Twb, 20);
    ASSERT_TRUE(want.valid());
    EXPECT_EQ(run.cell(1, 5), padded(want.texts[4], 5));
    EXPECT_NE(run.screen.rowText(8).find("kg/kg da"), std::string::npos);
  }
  {  // PgUp blanks the rows; the heading follows the unit system
    const ProgramRun run("PD 30 R 20 E PU D PD");
    EXPECT_EQ(run.cell(1, 1), padded("", 1));
    EXPECT_NE(run.screen.rowText(8).find("Deg F"), std::string::npos);
    EXPECT_NE(run.screen.rowText(8).find("lb/lb da"), std::string::npos);
  }
}

// F2 shows the psychrometric chart at the pressure of the settings line
// with the valid rows; F2 or Esc brings the table back as it was.
TEST(PsychProgram, ChartOnF2) {
  const ProgramRun chart("84.5 PD 25 R R R 50 E 30 R 120 E F2");
  EXPECT_NE(chart.screen.rowText(6).find("Psychrometric chart, 84.5 kPa"), std::string::npos);
  EXPECT_NE(chart.screen.rowText(6).find("W, kg/kg dry air"), std::string::npos);
  EXPECT_NE(chart.screen.rowText(22).find("Tdb, Deg C"), std::string::npos);
  int ones = 0, twos = 0;
  for (int r = 7; r <= 19; ++r) {
    for (int c = 9; c <= 79; ++c) {
      ones += chart.screen.cell(r, c).ch == '1' && chart.screen.cell(r, c).foreground == platform::BrightWhite;
      twos += chart.screen.cell(r, c).ch == '2' && chart.screen.cell(r, c).foreground == platform::BrightWhite;
    }
  }
  EXPECT_EQ(ones, 1);  // row 1; row 2 (above saturation) is Invalid and not shown
  EXPECT_EQ(twos, 0);
  const ProgramRun table("84.5 PD 25 R R R 50 E 30 R 120 E HOME");
  for (const char* back : {" F2", " ESC"}) {
    const ProgramRun again(std::string("84.5 PD 25 R R R 50 E 30 R 120 E F2") + back);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(again.screen.rowText(r), table.screen.rowText(r)) << back << r;
  }
}

// An Invalid row says why on the message line, as props says it, until the
// next key brings the hint back.
TEST(PsychProgram, AnInvalidRowSaysWhyUntilTheNextKey) {
  EXPECT_EQ(ProgramRun("PD 20 R R R 120 E").screen.text(4, 5, 75),
            screens::padded("the relative humidity is above 100 %", 75));
  EXPECT_EQ(ProgramRun("PD 20 R 30 E").screen.text(4, 5, 75), screens::padded("the wet bulb is above the dry bulb", 75));
  EXPECT_EQ(ProgramRun("PD 20 R R R 120 E D").screen.text(4, 5, 75), screens::padded(screens::MoistAirTable::kHint, 75));
  EXPECT_EQ(ProgramRun("PD 20 R R R 50 E").screen.text(4, 5, 75), screens::padded(screens::MoistAirTable::kHint, 75));
}

TEST(PsychProgram, EndHandsOverToTheMenu) {
  screens::MoistAirTable table;
  screens::TableProgram program(table);
  MemoryScreen screen(script("PD 25 R 50 E END"));
  Chain chain;
  EXPECT_EQ(program.run(screen, chain), 1);
  EXPECT_EQ(chain.names, std::vector<std::string>{"driver"});
  EXPECT_EQ(screen.keysLeft(), 0u);
}

}  // namespace

namespace {

// Saturated or dry air re-typed from its shown texts comes back, though the
// rounding of a text (the second's, or a known W's) puts the pair a hair
// past the edge; a value beyond the rounding still has no state.
TEST(PsychRows, AirAtAnEdgeComesBackFromItsTexts) {
  namespace pd = psych::display;
  for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
    const double p = units == UnitSystem::SI ? 101.325 : 14.696;
    for (const double tdb : {25.0, 77.0, -40.0}) {
      for (const double rh : {100.0, 0.0}) {
        const pd::ShownRow row = pd::shownRow(units, p, Column::Tdb, tdb, Column::RH, rh);
        ASSERT_TRUE(row.valid());
        for (const Column second : {Column::Twb, Column::W, Column::h, Column::v}) {
          const std::size_t i = static_cast<std::size_t>(second);
          const pd::ShownRow back = pd::shownRow(units, p, Column::Tdb, tdb, second, std::stod(row.texts[i]));
          // Valid; how close it comes (cold air's h and v carry little of
          // its vapour) the sweep measures against the texts' rounding.
          EXPECT_TRUE(back.valid()) << tdb << " RH " << rh << " " << row.texts[i];
        }
      }
    }
  }
  // Saturated air by its shown W, the known value, with each other text.
  // At 1.75 and 3 C the shown W (7 decimals) puts the dew point 1.5e-4 and
  // 1.3e-4 K off the shown Tdb, beyond the Tdb text's half unit (5e-5 K).
  for (const double tdb : {1.75, 2.25, 3.0, 25.0, 60.0}) {
    const pd::ShownRow row = pd::shownRow(UnitSystem::SI, 101.325, Column::Tdb, tdb, Column::RH, 100);
    const double w = std::stod(row.texts[static_cast<std::size_t>(Column::W)]);
    for (const Column second : {Column::Tdb, Column::Twb, Column::h, Column::v}) {
      const std::string& text = row.texts[static_cast<std::size_t>(second)];
      EXPECT_TRUE(pd::shownRow(UnitSystem::SI, 101.325, Column::W, w, second, std::stod(text)).valid())
          << tdb << " W " << w << " with " << text;
    }
  }
  const pd::ShownRow saturated = pd::shownRow(UnitSystem::SI, 101.325, Column::Tdb, 25, Column::RH, 100);
  const double ws = saturated.solved.state.W;  // 0.0200935...
  EXPECT_TRUE(pd::shownRow(UnitSystem::SI, 101.325, Column::Tdb, 25, Column::W, ws + 4e-7).valid());
  EXPECT_EQ(pd::shownRow(UnitSystem::SI, 101.325, Column::Tdb, 25, Column::W, ws + 1e-5).solved.status,
            psych::Status::AboveSaturation);
  EXPECT_EQ(pd::shownRow(UnitSystem::SI, 101.325, Column::Tdb, 25, Column::RH, 100.01).solved.status,
            psych::Status::AboveSaturation);
}

}  // namespace

// F3 shows the second page of the same rows: moist air at 25 C and 50 %
// has its density, its cp per kilogram of dry air and its dry air's
// viscosity, conductivity and Prandtl number; cv and the speed of sound
// are not given by the moist-air model ("n/a").
TEST(PsychProgram, F3ShowsTheSecondPageOfTheSameRows) {
  const ProgramRun page("PD 25 R R R 50 E U F3");
  EXPECT_EQ(page.cell(1, 1).substr(0, 7), " 1.1770");
  EXPECT_EQ(page.cell(1, 2).substr(0, 7), " 1.0244");
  EXPECT_EQ(page.cell(1, 3).substr(0, 4), " n/a");
  EXPECT_EQ(page.cell(1, 5).substr(0, 7), " 18.448");
  EXPECT_EQ(page.cell(1, 6).substr(0, 9), " 0.026246");
}
