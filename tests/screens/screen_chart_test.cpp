// The charts over a fluid table on the in-memory screen: F2 shows the p-h
// chart, F2 again the T-s chart, F2 again or Esc the table exactly as it
// was, rows, cursor and the value being typed; ASCII marks where glyphs do
// not show.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/MemoryScreen.h"
#include "r134a/Rows.h"
#include "screen_support.h"
#include "screens/FluidTable.h"
#include "screens/TableProgram.h"

namespace {

using platform::MemoryScreen;

struct Chain final : platform::ProgramChain {
  std::string handOver(std::string_view) override { return "driver not found"; }
};

// The screen when the keys have run out. Rows: saturated vapour at 0 C, a
// superheated state at 50 C and 0.5 MPa; then "2" typed into the next row.
constexpr const char* kTable = "PD 0 R R R R R R 1 E 50 R 0.5 E 2";

MemoryScreen after(const std::string& keys, bool glyphs = true) {
  MemoryScreen screen(screen_test::script(keys));
  screen.setShowsGlyphs(glyphs);
  const std::unique_ptr<engine::FluidRows> rows = r134a::makeRows();
  screens::FluidTable table(*rows);
  screens::TableProgram program(table);
  Chain chain;
  try {
    program.run(screen, chain);
  } catch (const platform::ScriptExhausted&) {
  }
  return screen;
}

bool shows(const MemoryScreen& s, int row, const std::string& text) {
  return s.rowText(row).find(text) != std::string::npos;
}

TEST(FluidCharts, F2CyclesThroughTheChartsAndBack) {
  // The table as it stands one key later (Home does nothing), so that the
  // hint has gone as it goes on any key after the first character.
  const MemoryScreen table = after(std::string(kTable) + " HOME");
  const MemoryScreen ph = after(std::string(kTable) + " F2");
  EXPECT_TRUE(shows(ph, 6, "P, MPa (log)"));
  EXPECT_TRUE(shows(ph, 6, "R134a p-h chart, SI"));
  EXPECT_TRUE(shows(ph, 22, "h, kJ/kg"));
  EXPECT_TRUE(shows(ph, 24, "F2 = T-s Chart; Esc = Back to the Table"));
  EXPECT_TRUE(shows(ph, 2, "Fluid: R134a"));  // the settings line stays
  int markers = 0, glyphs = 0;
  for (int r = 7; r <= 19; ++r) {
    for (int c = 9; c <= 79; ++c) {
      markers += ph.cell(r, c).ch == '1' || ph.cell(r, c).ch == '2';
      glyphs += ph.cell(r, c).glyph != 0;
    }
  }
  EXPECT_GE(markers, 2);  // the two rows, perhaps a tick label's digit too
  EXPECT_GT(glyphs, 100);

  const MemoryScreen ts = after(std::string(kTable) + " F2 F2");
  EXPECT_TRUE(shows(ts, 6, "T, Deg C"));
  EXPECT_TRUE(shows(ts, 22, "s, kJ/kg-K"));
  EXPECT_TRUE(shows(ts, 24, "F2 = the Table"));

  for (const char* back : {" F2 F2 F2", " F2 ESC", " F2 F2 ESC"}) {
    const MemoryScreen again = after(std::string(kTable) + back);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(again.rowText(r), table.rowText(r)) << back << " row " << r;
    EXPECT_TRUE(again.picture().cells == table.picture().cells) << back << ": colours differ";
    EXPECT_EQ(again.cursorRow(), table.cursorRow()) << back;
    EXPECT_EQ(again.cursorColumn(), table.cursorColumn()) << back;
    EXPECT_EQ(again.compactHelp(), table.compactHelp()) << back;
  }
  // Typing goes on where it stopped: 25 C on the third row.
  const MemoryScreen typed = after(std::string(kTable) + " F2 ESC 5 R R R R R R 1 E");
  EXPECT_EQ(typed.text(14, 1, 7), " 25.000");
}

TEST(FluidCharts, AsciiWhereGlyphsDoNotShow) {
  const MemoryScreen ph = after(std::string(kTable) + " F2", false);
  int glyphs = 0, dome = 0;
  for (int r = 6; r <= 22; ++r) {
    for (int c = 1; c <= 79; ++c) {
      glyphs += ph.cell(r, c).glyph != 0;
      dome += ph.cell(r, c).ch == '*';
    }
  }
  EXPECT_EQ(glyphs, 0);
  EXPECT_GT(dome, 20);
  EXPECT_TRUE(shows(ph, 6, "P, MPa (log)"));
}

}  // namespace

namespace {

// A refrigerator's four rows in order: the legs between them follow their
// paths on the chart (an isentrope, two isobars, an isenthalp), drawn '#'
// in ASCII; rows that share no P, s or h are not joined.
TEST(FluidCharts, RowsInOrderAreJoinedAlongTheirPaths) {
  const std::string cycle =
      "PD -10 R R R R R R 1 E R 1 R R R R 0.93635 E R 1 R R R R R 0 E -10 R R R R 106.87 E";
  auto legCells = [](const MemoryScreen& s) {
    int n = 0;
    for (int r = 7; r <= 20; ++r) {
      for (int c = 9; c <= 79; ++c) n += s.cell(r, c).ch == '#';
    }
    return n;
  };
  EXPECT_GT(legCells(after(cycle + " F2", false)), 30);
  EXPECT_GT(legCells(after(cycle + " F2 F2", false)), 30);
  EXPECT_EQ(legCells(after(std::string(kTable) + " F2", false)), 0);
}

}  // namespace
