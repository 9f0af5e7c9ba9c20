// The table of several fluids: Left and Right go round the fluids on the
// settings line, naming each with its reference state, and the rows typed
// after it are the chosen fluid's.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "fluids/Catalogue.h"
#include "fluids/Rows.h"
#include "screens/FluidTable.h"
#include "table_run.h"

namespace {

using engine::Property;
using engine::UnitSystem;

// The rows of three fluids, made once for every test.
const std::vector<std::unique_ptr<engine::FluidRows>>& threeFluids() {
  static const std::vector<std::unique_ptr<engine::FluidRows>> rows = [] {
    std::vector<std::unique_ptr<engine::FluidRows>> out;
    for (const char* name : {"R32", "R410A", "Propane"}) out.push_back(fluids::makeRows(*fluids::findFluid(name)).rows);
    return out;
  }();
  return rows;
}
std::vector<std::vector<const engine::FluidRows*>> choices() {
  std::vector<std::vector<const engine::FluidRows*>> out;
  for (const auto& r : threeFluids()) out.push_back({r.get()});
  return out;
}
// R-32 on IIR and on ASHRAE.
const std::vector<std::unique_ptr<engine::FluidRows>>& twoReferences() {
  static const std::vector<std::unique_ptr<engine::FluidRows>> rows = [] {
    std::vector<std::unique_ptr<engine::FluidRows>> out;
    for (const fluids::Reference r : {fluids::Reference::IIR, fluids::Reference::ASHRAE}) {
      out.push_back(fluids::makeRows(*fluids::findFluid("R32"), r).rows);
    }
    return out;
  }();
  return rows;
}

// The program run over the table of the three (or of R-32 on two reference
// states) until the keys run out.
struct FluidsRun {
  screens::FluidTable table;
  platform::MemoryScreen screen;
  explicit FluidsRun(const std::string& keys, std::vector<std::vector<const engine::FluidRows*>> c = choices())
      : table(std::move(c)), screen(screen_test::script(keys)) {
    screens::TableProgram program(table);
    try {
      screen_test::RecordingChain chain;
      program.run(screen, chain);
    } catch (const platform::ScriptExhausted&) {
    }
  }
  std::string cell(int row, int index) const {
    const engine::CellSpan& c = engine::kCells[static_cast<std::size_t>(index - 1)];
    return screen.text(8 + 2 * row, c.first, c.width());
  }
};

TEST(FluidsTable, LeftAndRightGoRoundTheFluids) {
  struct Case {
    const char* keys;
    const char* fluid;
  };
  for (const Case& c : {Case{"", "R32"}, Case{"R", "R410A"}, Case{"R R", "Propane"}, Case{"R R R", "R32"},
                        Case{"L", "Propane"}, Case{"R L", "R32"}, Case{"R D", "R410A"}}) {
    SCOPED_TRACE(c.keys);
    FluidsRun run(c.keys);
    EXPECT_EQ(run.table.settings().fluidName, c.fluid);
    EXPECT_EQ(run.screen.text(2, 12, 7), (std::string(c.fluid) + "       ").substr(0, 7)) << "the name, the longest's width blanked";
    EXPECT_EQ(run.screen.text(2, 59, 12), "hf=200 ref: ") << "the state one blank after its label";
    EXPECT_EQ(run.screen.text(25, 5, 18), "Left/Right = Fluid");
  }
}

// A row typed after a change of fluid is that fluid's row.
TEST(FluidsTable, RowsAreTheChosenFluids) {
  FluidsRun run("R R PD 0 R R R R R R 1 E");
  const engine::FluidRow expected = threeFluids()[2]->row(UnitSystem::SI, {Property::T, "0", Property::x, "1"});
  ASSERT_TRUE(expected.valid);
  EXPECT_EQ(run.cell(1, 2).substr(0, expected.texts[1].size()), expected.texts[1]);
  EXPECT_EQ(run.cell(1, 5).substr(0, expected.texts[4].size()), expected.texts[4]);
}

// A change of fluid blanks the rows typed before it, as a change of units
// does.
TEST(FluidsTable, AChangeOfFluidBlanksTheTable) {
  for (const char* change : {"R", "U"}) {
    SCOPED_TRACE(change);
    FluidsRun run(std::string("PD 0 R R R R R R 1 E PU ") + change + " PD");
    EXPECT_EQ(run.cell(1, 2).find_first_not_of(' '), std::string::npos) << run.cell(1, 2);
  }
}

// A blend's mixture names its bubble and dew states on the message line:
// the pressures at a known temperature, the temperatures at a known
// pressure, as the rows at x = 0 and x = 1 show them.
TEST(FluidsTable, ABlendsMixtureNamesItsBubbleAndDewStates) {
  const engine::FluidRows& r410a = *threeFluids()[1];
  for (const auto& [known, text, other] : {std::tuple{Property::T, "0", 1}, {Property::P, "1", 0}}) {
    SCOPED_TRACE(text);
    const std::string keys = std::string("R PD ") + (known == Property::P ? "R " : "") + text +
                             (known == Property::P ? " R R R R R 0.5 E" : " R R R R R R 0.5 E");
    FluidsRun run(keys);
    auto shown = [&](const char* x) {
      std::string t = r410a.row(UnitSystem::SI, {known, text, Property::x, x}).texts[static_cast<std::size_t>(other)];
      t.erase(0, t.find_first_not_of(' '));
      return t.substr(0, t.find_last_not_of(' ') + 1);
    };
    const std::string unit = known == Property::T ? " MPa" : " Deg C";
    const std::string expected = "bubble " + shown("0") + unit + ", dew " + shown("1") + unit;
    EXPECT_EQ(run.screen.text(4, 5, static_cast<int>(expected.size())), expected);
  }
}

// F5 goes round the reference states of the fluid shown: the settings line
// names each, and a row typed after it is on it.
TEST(FluidsTable, F5GoesRoundTheReferenceStates) {
  const std::vector<std::vector<const engine::FluidRows*>> r32{{twoReferences()[0].get(), twoReferences()[1].get()}};
  for (const auto& [keys, settings] :
       {std::pair{"", "hf=200 ref: 0.0 C"}, {"F5", "hf= 0 ref: -40.0 C"}, {"F5 F5", "hf=200 ref: 0.0 C"}}) {
    SCOPED_TRACE(keys);
    FluidsRun run(keys, r32);
    EXPECT_EQ(run.screen.text(2, 59, static_cast<int>(std::string(settings).size())), settings);
  }
  FluidsRun run("F5 PD -40 R R R R R R 0 E", r32);
  EXPECT_EQ(run.cell(1, 5).substr(0, 7), " 0.0000");
}

// F3 shows the second page of the same rows: density, cp, cv, speed of
// sound, viscosity, conductivity and Prandtl number under their headings in
// the unit system, each value in its cell, "n/a" for a property no
// correlation is built for and a blank for one the state has not, its
// reason on the message line with the cursor on it. Digits typed there are
// not taken; F3 (or Esc) puts the table back as it was, a row being typed
// included.
TEST(FluidsTable, F3ShowsTheSecondPageOfTheSameRowsAndBack) {
  const std::vector<std::vector<const engine::FluidRows*>> r32{{threeFluids()[0].get()}};
  // A superheated vapour on row 1, a mixture on row 2.
  const std::string rows = "PD 20 R 1 E 0 R R R R R R 0.5 E ";
  const FluidsRun page(rows + "U U F3", r32);
  auto cells = [&](const FluidsRun& run, int row) {
    std::string out;
    for (int i = 1; i <= 7; ++i) out += run.cell(row, i) + "|";
    return out;
  };
  for (const auto& [column, name] : std::vector<std::pair<int, std::string>>{
           {1, " Density, "}, {12, "    cp,     "}, {25, "    cv,     "}, {38, "  Sound,  "}, {49, " Viscos,  "},
           {60, " Conduct, "}, {71, "Prandtl, "}}) {
    EXPECT_EQ(page.screen.text(7, column, static_cast<int>(name.size())), name);
  }
  EXPECT_EQ(page.screen.text(8, 1, 10), "  kg/m3   ");
  EXPECT_EQ(page.screen.text(8, 12, 12), "  kJ/kg-K   ");
  EXPECT_EQ(page.screen.text(8, 38, 10), "   m/s    ");
  EXPECT_EQ(page.screen.text(8, 71, 9), "         ") << "the Prandtl number has no unit";
  EXPECT_EQ(cells(page, 1), " 24.936   | 1.1575     | 0.80909    | 219.42   | n/a      | n/a      | n/a     |");
  EXPECT_EQ(cells(page, 2), " 43.276   |            |            |          |          |          |         |");
  EXPECT_EQ(cells(page, 3), "          |            |            |          |          |          |         |");
  EXPECT_EQ(page.screen.text(24, 5, 52), screens::kMorePageHelp);
  EXPECT_EQ(page.screen.text(4, 5, 40), std::string(40, ' ')) << "row 1's density is there";

  const FluidsRun why(rows + "U U F3 R R R R", r32);
  EXPECT_EQ(why.screen.text(4, 5, 41), "no viscosity correlation is built for R32");
  const FluidsRun mixture(rows + "U U F3 D R", r32);
  EXPECT_EQ(mixture.screen.text(4, 5, 37), "undefined for a liquid-vapour mixture");

  const FluidsRun english("U " + rows + "U U F3", r32);
  EXPECT_EQ(english.screen.text(8, 1, 10), " lbm/ft3  ");
  EXPECT_EQ(english.screen.text(8, 12, 12), " Btu/lbm-R  ");

  // Back with F3 or Esc: the table as it was, with the row being typed;
  // what was typed on the second page was not taken.
  // (a key that does nothing lets the row being typed settle on the screen)
  const FluidsRun before(rows + "2 a", r32);
  for (const char* keys : {"F3 F3", "F3 5 5 X F3", "F3 ESC", "F3 D D R F3"}) {
    SCOPED_TRACE(keys);
    const FluidsRun back(rows + "2 " + keys, r32);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(back.screen.rowText(row), before.screen.rowText(row)) << row;
  }
  EXPECT_NE(before.screen.text(25, 5, 75).find("F3 = More"), std::string::npos);
  EXPECT_NE(before.screen.compactHelp().find("F3 More"), std::string::npos);
}

}  // namespace
