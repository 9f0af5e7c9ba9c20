// The Gas program on the in-memory screen: a row from any one value but cp,
// the gas, the basis and the unit system on the settings line, and the
// hand-over back to the menu.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "screens/IdealGasTable.h"
#include "platform/MemoryScreen.h"
#include "../screens/table_run.h"

namespace {

using engine::UnitSystem;
using gas::display::Basis;
using gas::display::Column;
using platform::MemoryScreen;
using screen_test::script;

using Chain = screen_test::RecordingChain;
using ProgramRun = screen_test::TableRun<screens::IdealGasTable>;

// The row shown as the display computes it from one value.
void expectRow(const ProgramRun& run, int row, gas::Gas g, UnitSystem units, Basis basis, Column c, double value) {
  const gas::display::ShownRow want = gas::display::shownRow(g, units, basis, c, value);
  ASSERT_TRUE(want.valid()) << row;
  for (int i = 1; i <= 7; ++i) {
    const std::string& t = want.texts[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(run.cell(row, i), t + std::string(static_cast<std::size_t>(engine::kCells[i - 1].width()) - t.size(), ' '))
        << row << " " << i;
  }
}

// One value and Enter or a cursor key computes the row; cp is passed over
// (Right from vr goes round to T); a value outside the range is "Invalid".
TEST(GasProgram, ARowFromAnyOneValue) {
  const ProgramRun run("PD 300 E R 1000 D R R R R 621.2 E L 7 R 5000 E");
  expectRow(run, 1, gas::Gas::Air, UnitSystem::SI, Basis::Mass, Column::T, 300);
  expectRow(run, 2, gas::Gas::Air, UnitSystem::SI, Basis::Mass, Column::h, 1000);
  expectRow(run, 3, gas::Gas::Air, UnitSystem::SI, Basis::Mass, Column::Pr, 621.2);
  expectRow(run, 4, gas::Gas::Air, UnitSystem::SI, Basis::Mass, Column::vr, 7);  // Left from T is vr
  EXPECT_EQ(run.cell(5, 7), "Invalid  ");
  EXPECT_EQ(run.cell(5, 1), std::string(10, ' '));
  // The classic air table at 300 K.
  EXPECT_EQ(run.cell(1, 5), " 1.3860   ");
  EXPECT_EQ(run.cell(1, 6), " 621.20   ");
}

// An invalid row says why on the message line until the next key, in the
// words the command line prints for the same value.
TEST(GasProgram, AnInvalidRowSaysWhyUntilTheNextKey) {
  const std::string reason =
      gas::gasRow(gas::Gas::Air, UnitSystem::SI, Basis::Mass, Column::T, "5000").reason;
  EXPECT_EQ(reason, "the temperature T is outside the range of Air, 200.00 to 3000.0 K");
  EXPECT_EQ(ProgramRun("PD 5000 E").screen.text(4, 5, 75), screens::padded(reason, 75));
  EXPECT_EQ(ProgramRun("PD 5000 E D").screen.text(4, 5, 75), screens::padded(screens::IdealGasTable::kHint, 75));
  EXPECT_EQ(ProgramRun("PD 300 E").screen.text(4, 5, 75), screens::padded(screens::IdealGasTable::kHint, 75));
}

// Left and Right choose the gas, B the basis, Up and Down the units; the
// heading and the rows follow, and the settings line names the entropy's
// datum.
TEST(GasProgram, GasBasisAndUnitsOnTheSettingsLine) {
  {
    const ProgramRun run("R b D");
    EXPECT_NE(run.screen.rowText(2).find("Gas:   N2"), std::string::npos);
    EXPECT_NE(run.screen.rowText(2).find("Units: English"), std::string::npos);
    EXPECT_NE(run.screen.rowText(2).find("Basis: mole"), std::string::npos);
    EXPECT_NE(run.screen.rowText(2).find("s0 datum:  absolute"), std::string::npos);
  }
  {
    const ProgramRun run("L L PD");  // round from Air to CH4, then He
    EXPECT_EQ(run.table.gas(), gas::Gas::He);
  }
  {
    const ProgramRun run("R R R R R B D PD 540 E");
    EXPECT_EQ(run.table.gas(), gas::Gas::CO2);
    EXPECT_NE(run.screen.rowText(7).find("s0 per R,"), std::string::npos);
    EXPECT_NE(run.screen.rowText(8).find("Btu/lbmol"), std::string::npos);
    expectRow(run, 1, gas::Gas::CO2, UnitSystem::English, Basis::Mole, Column::T, 540);
  }
  {  // PgUp blanks the rows; the air table's datum shows again for air
    const ProgramRun run("PD 300 E PU");
    EXPECT_EQ(run.cell(1, 1), std::string(10, ' '));
    EXPECT_NE(run.screen.rowText(2).find("s0 datum:  air table"), std::string::npos);
  }
}

TEST(GasProgram, EndHandsOverToTheMenu) {
  screens::IdealGasTable table;
  screens::TableProgram program(table);
  MemoryScreen screen(script("PD 300 E END"));
  Chain chain;
  EXPECT_EQ(program.run(screen, chain), 1);
  EXPECT_EQ(chain.names, std::vector<std::string>{"driver"});
  EXPECT_EQ(screen.keysLeft(), 0u);
}

}  // namespace

namespace {

// A row shown at an end of the range comes back from each of its texts
// (within display rounding, as the sweep checks): a text that rounds the
// bound's value, lying just outside the range, is that bound; a value
// further out is still out of range.
TEST(GasRows, TextsShownAtTheEdgesComeBack) {
  namespace gd = gas::display;
  for (const gas::Gas g : {gas::Gas::Air, gas::Gas::CH4}) {
    for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
      for (const double tK : {200.0, 3000.0}) {
        const double t = gd::toDisplay(Column::T, units, tK);
        const gd::ShownRow edge = gd::shownRow(g, units, Basis::Mass, Column::T, t);
        ASSERT_TRUE(edge.valid());
        for (std::size_t i = 0; i + 1 < gd::kColumns.size(); ++i) {
          const double typed = std::stod(edge.texts[i]);
          const gd::ShownRow back = gd::shownRow(g, units, Basis::Mass, gd::kColumns[i], typed);
          EXPECT_TRUE(back.valid()) << gas::info(g).formula << " " << tK << " " << edge.texts[i];
        }
      }
    }
  }
  EXPECT_EQ(gd::shownRow(gas::Gas::Air, UnitSystem::SI, Basis::Mass, Column::T, 199.996).texts[0], " 200.00");
  EXPECT_EQ(gd::shownRow(gas::Gas::Air, UnitSystem::SI, Basis::Mass, Column::T, 199.99).status,
            gas::Status::OutOfRange);
  EXPECT_EQ(gd::shownRow(gas::Gas::Air, UnitSystem::SI, Basis::Mass, Column::T, 3000.06).status,
            gas::Status::OutOfRange);
}

}  // namespace

// F3 shows the second page of the same rows: air at 300 K has no density
// (an ideal-gas row fixes no pressure: blank), its cp and cv, sound speed,
// dilute-gas viscosity and conductivity (Lemmon and Jacobsen) and Prandtl
// number; F3 puts the table back.
TEST(GasProgram, F3ShowsTheSecondPageOfTheSameRows) {
  const ProgramRun page("PD 300 E U F3");
  EXPECT_EQ(page.cell(1, 1), std::string(10, ' '));
  EXPECT_EQ(page.cell(1, 2).substr(0, 7), " 1.0048");
  EXPECT_EQ(page.cell(1, 3).substr(0, 8), " 0.71779");
  EXPECT_EQ(page.cell(1, 4).substr(0, 7), " 347.21");
  EXPECT_EQ(page.cell(1, 5).substr(0, 7), " 18.523");
  EXPECT_EQ(page.cell(1, 7).substr(0, 8), " 0.70628");
  const ProgramRun back("PD 300 E U F3 F3");
  EXPECT_EQ(back.cell(1, 5), " 1.3860   ");
}
