// The settings screen, the state table and the program shell on the
// in-memory screen, with a resolver that records its calls and returns
// canned states.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/DisplayMasks.h"
#include "engine/FluidRows.h"
#include "engine/RowEngine.h"
#include "engine/RowReasons.h"
#include "screens/FluidTable.h"
#include "screens/StateTableScreen.h"
#include "screens/TableProgram.h"
#include "platform/MemoryScreen.h"
#include "r12/Profile.h"
#include "r12/Rows.h"
#include "r134a/Profile.h"
#include "r134a/Rows.h"
#include "screen_support.h"

namespace {

using engine::DisplayMasks;
using engine::Property;
using engine::UnitSystem;
using engine::Validity;
using engine::ResolvedState;
using platform::KeyCode;
using platform::MemoryScreen;
namespace keys = platform::keys;

using screen_test::script;

template <class Real>
struct ResolveCall {
  std::string units;
  std::int16_t knownKind;
  std::string letter;
  Real known;
  Real second;
};

// Returns the canned states in turn (the last one repeated); converts the
// second value in place by doubling it, as resolution would to internal units.
template <class Real>
struct FakeResolver {
  std::vector<ResolvedState<Real>> states;
  std::string knownFlag = "y";
  std::string resolvedFlag = "y";
  DisplayMasks displayMasks{"##.####", "##.##### ", "##.#####  ", "####.##", "####.##", "##.#####", "#.####"};
  // What it was asked, recorded from the const calls a resolver offers.
  mutable std::vector<std::pair<std::string, Real>> knownChecks;
  mutable std::vector<ResolveCall<Real>> resolveCalls;
  mutable std::vector<std::string> screenAtResolve;  // row 4 as it was when the row was computed

  // The fake keeps what it was asked in the letters and texts the tests read.
  static Validity verdict(const std::string& flag) { return flag == "y" ? Validity::Valid : Validity::Invalid; }
  Validity checkKnownValue(Property known, Real value, UnitSystem) const {
    knownChecks.emplace_back(std::string(engine::modelLetter(known)), value);
    return verdict(knownFlag);
  }
  engine::Resolution<Real> resolveState(UnitSystem units, Property known, Property letter, Real knownValue,
                                        Real& second) const {
    resolveCalls.push_back({units == UnitSystem::English ? "English" : "SI",
                            static_cast<std::int16_t>(known == Property::T ? 1 : 2),
                            std::string(engine::modelLetter(letter)), knownValue, second});
    second = second * Real{2};
    const std::size_t i = std::min(resolveCalls.size(), states.size()) - 1;
    engine::Resolution<Real> r;
    r.state = states.at(i);
    r.masks = displayMasks;
    return r;
  }
  Validity checkResolvedState(UnitSystem, const engine::Resolution<Real>&) const { return verdict(resolvedFlag); }
};

static_assert(engine::RowResolver<FakeResolver<double>, double>);
static_assert(engine::RowResolver<FakeResolver<float>, float>);

// A saturated vapour at 0 degrees, in the shape of an SI row.
template <class Real>
ResolvedState<Real> vapourAt0C() {
  return {Real(0), Real(0.29269), Real(0.069), Real(227.5), Real(247.72), Real(0.93), Real(1)};
}

// An 80-column row of the frame (separators at 11, 24, 37, 48, 59, 70) with
// texts placed at their columns.
std::string frameRow(const std::vector<std::pair<int, std::string>>& texts) {
  std::string row(80, ' ');
  for (int c : {11, 24, 37, 48, 59, 70}) row[static_cast<std::size_t>(c - 1)] = platform::cp437::Vertical;
  for (const auto& [column, text] : texts) row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

// A fluid's rows over a resolver of the test's own, read, checked and
// printed by the row engine exactly as a fluid's compiled rows are.
template <engine::SubstanceProfile Profile, class Resolver>
class ResolverRows final : public engine::FluidRows {
 public:
  explicit ResolverRows(Resolver& resolver) : resolver_(resolver) {}
  const engine::FluidFacts& facts() const override { return facts_; }
  bool qualityCellSkipped(double known, Property knownProperty, UnitSystem units) const override {
    return Profile::qualityCellSkipped(static_cast<typename Profile::Real>(known), knownProperty, units);
  }
  using engine::FluidRows::row;
  engine::FluidRow row(UnitSystem units, const engine::RowEntry& entry, engine::RowScratch*) const override {
    engine::FluidRow out;
    engine::computeRowInto<Profile>(resolver_, units, entry, static_cast<engine::RowResult<double>&>(out),
                                    &out.masks);
    if (!out.valid) out.reason = engine::rowReason<Profile>(units, entry, out);
    return out;
  }

 private:
  Resolver& resolver_;
  engine::FluidFacts facts_ = engine::factsOf<Profile>();
};

// The fluid table's screen after the given keys (ending in End or PgUp).
struct TableRun {
  MemoryScreen screen;
  std::unique_ptr<engine::FluidRows> rows;
  std::unique_ptr<screens::FluidTable> table;
  screens::CellCursor cursor;
  screens::PairEntry pair;
  KeyCode lastKey;
  const screens::StateTable& cells() const { return table->table(); }
};

TableRun runRows(const std::string& words, std::unique_ptr<engine::FluidRows> rows, UnitSystem units,
                 std::function<void(const MemoryScreen&)> onFlush = {}) {
  TableRun run{MemoryScreen(script(words)), std::move(rows), nullptr, {}, {}, {}};
  run.table = std::make_unique<screens::FluidTable>(*run.rows);
  if (units == UnitSystem::English) run.table->onSettingsKey(keys::Down);
  run.screen.setColour(platform::LightGrey, platform::Blue);
  run.screen.clear();
  screens::drawTableFrame(run.screen);
  run.table->drawHeadingRows(run.screen);
  if (onFlush) run.screen.onFlush = std::move(onFlush);
  try {
    run.lastKey = screens::runSubjectTable(run.screen, *run.table, run.cursor, run.pair);
  } catch (const platform::ScriptExhausted&) {  // the keys ended inside the table
  }
  return run;
}

// The table screen entered once over a fake resolver.
template <class F, class Resolver>
TableRun runTable(const std::string& words, Resolver& resolver, UnitSystem units = UnitSystem::SI) {
  std::function<void(const MemoryScreen&)> onFlush;
  if constexpr (requires { resolver.screenAtResolve; }) {
    onFlush = [&resolver](const MemoryScreen& s) { resolver.screenAtResolve.push_back(s.text(4, 1, 20)); };
  }
  return runRows(words, std::make_unique<ResolverRows<F, Resolver>>(resolver), units, std::move(onFlush));
}

const std::string kVapourRow = frameRow({{1, " 0.0000"}, {12, " 0.29269 "}, {25, " 0.06900  "}, {38, " 227.50"},
                                         {49, " 247.72"}, {60, " 0.93000"}, {71, "1.0000"}});

TEST(StateTable, ResolvedRowShowsEveryCellAtItsColumn) {
  FakeResolver<double> resolver;
  resolver.states = {vapourAt0C<double>()};
  TableRun run = runTable<r134a::Profile>("0 R R R R R R 1 E END", resolver);
  EXPECT_EQ(run.screen.rowText(10), kVapourRow);
  EXPECT_EQ(run.lastKey, keys::End);
  ASSERT_EQ(resolver.resolveCalls.size(), 1u);
  EXPECT_EQ(resolver.resolveCalls[0].letter, "x");
  EXPECT_EQ(resolver.resolveCalls[0].knownKind, 1);
  EXPECT_EQ(resolver.knownChecks.at(0), std::make_pair(std::string("t"), 0.0));
  // Results are bright white on blue; the loop leaves the base colours.
  EXPECT_EQ(run.screen.cell(10, 13).foreground, platform::BrightWhite);
  EXPECT_EQ(run.screen.cell(10, 13).background, platform::Blue);
  EXPECT_EQ(run.screen.foreground(), platform::LightGrey);
  EXPECT_EQ(run.screen.background(), platform::Blue);
  // Help lines of the table.
  EXPECT_EQ(run.screen.text(24, 5, 64), "Cursor Keys = Select Row/Col or Enter Value; PgUp = Change Units");
  EXPECT_EQ(run.screen.text(25, 5, 75), "Enter = Value; Del = Erase; F2 = Chart; F3 = More; F4 = Cycle; End = Quit" +
                                            std::string(2, ' '));
  EXPECT_EQ(run.screen.cell(24, 5).foreground, platform::LightGrey);
  // On a terminal of 24 rows both lines share row 24: every key named.
  const std::string compact = run.screen.compactHelp();
  EXPECT_LE(compact.size(), 80u);
  for (const char* key : {"Cursors", "Enter", "Del", "PgUp", "F2", "F3", "F4", "End"}) {
    EXPECT_NE(compact.find(key), std::string::npos) << key;
  }
}

struct QualityCase {
  double x;
  const char* knownFlag;
  const char* resolvedFlag;
  const char* cell;  // columns 71..79
  bool rowShown;
};

TEST(StateTable, QualityCellAndInvalidRows) {
  const QualityCase cases[] = {
      {0.25, "y", "y", "0.2500   ", true},  {0.0, "y", "y", "0.0000   ", true},
      {-1.0, "y", "y", "CL Approx", true},  {-2.0, "y", "y", "         ", true},
      {-1.5, "y", "y", "         ", true},  {-2.0, "y", "n", "Invalid  ", false},
      {1.0, "n", "y", "Invalid  ", false},
  };
  for (const QualityCase& c : cases) {
    SCOPED_TRACE(c.x);
    FakeResolver<double> resolver;
    ResolvedState<double> state = vapourAt0C<double>();
    state.x = c.x;
    resolver.states = {state};
    resolver.knownFlag = c.knownFlag;
    resolver.resolvedFlag = c.resolvedFlag;
    TableRun run = runTable<r134a::Profile>("0 R 0.2 E END", resolver);
    EXPECT_EQ(run.screen.text(10, 71, 9), c.cell);
    if (c.rowShown) {
      EXPECT_EQ(run.screen.text(10, 1, 69), kVapourRow.substr(0, 69));
    } else {
      EXPECT_EQ(run.screen.rowText(10), frameRow({{71, "Invalid"}}));
    }
    EXPECT_EQ(resolver.resolveCalls.size(), std::string(c.knownFlag) == "y" ? 1u : 0u);
  }
}

// Right after a row resolves to "Invalid" the message line says why, in the
// words the command line uses, until the next key brings the hint back; the
// line ends at the screen's edge and the help rows stay as they were.
TEST(StateTable, AnInvalidRowSaysWhyOnTheMessageLineUntilTheNextKey) {
  struct Case {
    const char *keys, *knownFlag, *resolvedFlag;
    std::string_view message;
  };
  const Case cases[] = {
      {"300 R 0.2 E", "n", "y", "T = 300 Deg C is above the entry range, up to 240 Deg C"},
      {"0 R 0.2 E", "y", "n", "the resolved state lies outside the range the model is trusted in"},
      {"1.2.3 R 0.2 E", "y", "y", "a value is not a number the table can read"},
      {"300 R 0.2 E D", "n", "y", screens::kEntryHint},
      {"0 R 0.2 E", "y", "y", screens::kEntryHint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FakeResolver<double> resolver;
    resolver.states = {vapourAt0C<double>()};
    resolver.knownFlag = c.knownFlag;
    resolver.resolvedFlag = c.resolvedFlag;
    TableRun run = runTable<r134a::Profile>(c.keys, resolver);
    EXPECT_EQ(run.screen.text(4, 1, 80), "    " + screens::padded(c.message, 76));  // through column 80
    EXPECT_EQ(run.screen.text(24, 5, 75), screens::padded(screens::kFluidTableHelp.row24, 75));
    EXPECT_EQ(run.screen.text(25, 5, 75), screens::padded(screens::kFluidTableHelp.row25, 75));
  }
  const std::string longReason(100, 'x');
  EXPECT_EQ(screens::messageLine(longReason), std::string(72, 'x') + "...");
  const std::string words = "a reason of many words " + std::string(40, '-') + " that go on past the edge of the line";
  EXPECT_EQ(screens::messageLine(words), "a reason of many words " + std::string(40, '-') + " that go...");
}

TEST(StateTable, MalformedTextsAreInvalidAndNotResolved) {
  for (const char* words : {"1.2.3 R 5 E END", "25 R 5-1 E END", "- R 5 E END", "25 R . E END"}) {
    SCOPED_TRACE(words);
    FakeResolver<float> resolver;
    resolver.states = {vapourAt0C<float>()};
    TableRun run = runTable<r12::Profile>(words, resolver);
    EXPECT_EQ(run.screen.rowText(10), frameRow({{71, "Invalid"}}));
    EXPECT_TRUE(resolver.knownChecks.empty());
    EXPECT_TRUE(resolver.resolveCalls.empty());
    EXPECT_EQ(run.cursor.row, 12);  // the row was completed all the same
  }
  // The natural reading of what was typed stays in the table.
  FakeResolver<float> resolver;
  resolver.states = {vapourAt0C<float>()};
  TableRun run = runTable<r12::Profile>("1.2.3 R 5-1 E END", resolver);
  EXPECT_EQ(run.cells().at(1, 1), 1.2f);
  EXPECT_EQ(run.cells().at(1, 2), 5.0f);
}

TEST(StateTable, TableKeepsTheTypedPairWithTheSecondCellConverted) {
  // Both fluids leave the converted second value in the table (R12 through
  // copies written back); the quality is clamped to 0..1 before resolution.
  struct Case {
    const char* keys;
    int knownColumn, secondColumn;
    double known, secondTyped;
    const char* letter;
  };
  const Case cases[] = {
      {"25 R R 0.5 E END", 1, 3, 25.0, 0.5, "v"},
      {"R 0.3 L 40 E END", 2, 1, 0.3, 40.0, "t"},
      {"25 L 1.5 E END", 1, 7, 25.0, 1.0, "x"},
      {"25 L -0.2 E END", 1, 7, 25.0, 0.0, "x"},
      {"R 1 R R R R -3 L END", 2, 6, 1.0, -3.0, "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FakeResolver<double> wide;
    wide.states = {vapourAt0C<double>()};
    TableRun a = runTable<r134a::Profile>(c.keys, wide);
    FakeResolver<float> narrow;
    narrow.states = {vapourAt0C<float>()};
    TableRun b = runTable<r12::Profile>(c.keys, narrow);
    ASSERT_EQ(wide.resolveCalls.size(), 1u);
    ASSERT_EQ(narrow.resolveCalls.size(), 1u);
    EXPECT_EQ(wide.resolveCalls[0].knownKind, c.knownColumn);
    EXPECT_EQ(wide.resolveCalls[0].letter, c.letter);
    EXPECT_EQ(wide.resolveCalls[0].second, c.secondTyped);
    EXPECT_EQ(narrow.resolveCalls[0].second, static_cast<float>(c.secondTyped));
    EXPECT_EQ(a.cells().at(1, c.knownColumn), c.known);
    EXPECT_EQ(a.cells().at(1, c.secondColumn), 2 * c.secondTyped);
    EXPECT_EQ(b.cells().at(1, c.knownColumn), static_cast<float>(c.known));
    EXPECT_EQ(b.cells().at(1, c.secondColumn), 2 * static_cast<float>(c.secondTyped));
  }
}

TEST(StateTable, CursorMovesToTheNextRowAndWrapsFrom22To10) {
  FakeResolver<double> resolver;
  for (int i = 1; i <= 8; ++i) {
    ResolvedState<double> s = vapourAt0C<double>();
    s.T = i;
    resolver.states.push_back(s);
  }
  // Pairs completed with Enter, Left, Up, Down, Right...; each next row starts at T.
  const std::string rows = "1 R 1 E 1 R 1 L 1 R 1 U 1 R 1 D 1 R 1 R 1 R 1 E 1 R 1 E 1 R 1 E END";
  TableRun run = runTable<r134a::Profile>(rows, resolver);
  ASSERT_EQ(resolver.resolveCalls.size(), 8u);
  const char* shownT[] = {" 8.0000", " 2.0000", " 3.0000", " 4.0000", " 5.0000", " 6.0000", " 7.0000"};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(run.screen.text(10 + 2 * r, 1, 7), shownT[r]);
  EXPECT_EQ(run.cursor.row, 12);
  EXPECT_EQ(run.cursor.column, 1);
  EXPECT_EQ(run.cursor.fieldWidth, 9);
}

TEST(StateTable, PleaseWaitIsVisibleWhileTheRowIsComputed) {
  FakeResolver<double> resolver;
  resolver.states = {vapourAt0C<double>()};
  TableRun run = runTable<r134a::Profile>("0 R 1 E PU", resolver);
  ASSERT_EQ(resolver.screenAtResolve.size(), 1u);
  EXPECT_EQ(resolver.screenAtResolve[0], "    Please wait     ");
  EXPECT_EQ(run.screen.text(4, 1, 20), std::string(20, ' '));
}

TEST(StateTable, EndAndPgUpWithASecondValueStillResolveTheRow) {
  FakeResolver<double> resolver;
  resolver.states = {vapourAt0C<double>()};
  TableRun ended = runTable<r134a::Profile>("0 R R R R R R 1 END", resolver);
  EXPECT_EQ(ended.lastKey, keys::End);
  EXPECT_EQ(ended.screen.rowText(10), kVapourRow);
  EXPECT_EQ(resolver.screenAtResolve.at(0), "    Please wait     ");

  FakeResolver<double> paged;
  paged.states = {vapourAt0C<double>()};
  TableRun up = runTable<r134a::Profile>("7 R 1 E 0 R R R R R R 1 PU", paged);
  EXPECT_EQ(up.lastKey, keys::PgUp);
  EXPECT_EQ(paged.resolveCalls.size(), 2u);
  // The pending row is resolved first and the table blanked after, so no
  // row outlives the visit to the settings screen.
  EXPECT_EQ(up.screen.rowText(10), frameRow({}));
  EXPECT_EQ(up.screen.rowText(12), frameRow({}));
  EXPECT_EQ(up.cells().at(1, 1), 7.0);  // the table keeps its entries
  EXPECT_EQ(up.cells().at(2, 1), 0.0);

  FakeResolver<double> none;
  runTable<r134a::Profile>("5 END", none);
  EXPECT_TRUE(none.knownChecks.empty());
  EXPECT_TRUE(none.resolveCalls.empty());
}

// Every cell is blanked up to its separator before a row is written, so a
// text of an earlier row can never join the digits of a later one, and an
// invalid row shows "Invalid" and nothing else. Real rows: at -50 C and 8 MPa
// the liquid's u is about -12.4 kJ/kg while |h| < 10.
TEST(StateTable, NoCharacterOfAnEarlierRowSurvives) {
  std::string keys = "-50 R 8 E";
  for (int i = 0; i < 6; ++i) keys += " 0 L 1 E";
  keys += " 50 R 0.5 E -100.01 L 1 E R 1 R R R R 9999.99 E END";
  TableRun run = runRows(keys, r134a::makeRows(), UnitSystem::SI);
  const std::unique_ptr<engine::FluidRows> fresh = r134a::makeRows();
  const engine::FluidRow expected = fresh->row(UnitSystem::SI, {Property::T, "50", Property::P, "0.5"});
  ASSERT_TRUE(expected.valid);
  std::vector<std::pair<int, std::string>> cells;
  for (std::size_t i = 0; i < 7; ++i) cells.emplace_back(engine::kCells[i].first, expected.texts[i]);
  EXPECT_EQ(run.screen.rowText(10), frameRow(cells));
  EXPECT_EQ(run.screen.rowText(12), frameRow({{71, "Invalid"}}));
  EXPECT_EQ(run.screen.rowText(14), frameRow({{71, "Invalid"}}));

  // The first row itself: u in a mask of its own, within its cell.
  const engine::FluidRow first = r134a::makeRows()->row(UnitSystem::SI, {Property::T, "-50", Property::P, "8"});
  ASSERT_TRUE(first.valid);
  EXPECT_EQ(first.texts[3], "-12.385");
}

TEST(DisplayMasks, UHasAMaskOfItsOwn) {
  const engine::DisplayMasks m = engine::chooseDisplayMasks<double>(-50, 8, 0.0007, -12.349, 5.0);
  EXPECT_EQ(m.u, "###.###");
  EXPECT_EQ(m.h, "##.####");
  EXPECT_EQ(engine::formatWithMask(m.u, -12.349), "-12.349");
  const engine::DisplayMasks f = engine::chooseDisplayMasks<float>(-53, 4, 0.0007f, -11.2949f, 2.0f);
  EXPECT_EQ(f.u, "###.###");
}

TEST(TableHeading, UnitLabelsPerFluidAndUnitSystem) {
  struct Case {
    bool molar;  // R134a, else R12
    UnitSystem units;
    std::string row8;
  };
  const std::string row7 = frameRow({{1, "   T,   "}, {12, "     P,     "}, {25, "     v,     "}, {38, "    u,   "},
                                     {49, "    h,    "}, {60, "    s,    "}, {71, "    x  "}});
  const std::string si = frameRow({{1, " Deg C  "}, {12, "    MPa    "}, {25, "   m3/kg    "}, {38, "  kJ/kg   "},
                                   {49, "  kJ/kg   "}, {60, "  kJ/kg-K "}});
  const std::string english = frameRow({{1, " Deg F  "}, {12, "    psia   "}, {25, "  ft3/lbm   "},
                                        {38, " Btu/lbm  "}, {49, " Btu/lbm  "}, {60, " Btu/lbm-R"}});
  const Case cases[] = {{true, UnitSystem::SI, si},
                        {true, UnitSystem::English, english},
                        {false, UnitSystem::SI, si},
                        {false, UnitSystem::English, english}};
  for (const Case& c : cases) {
    SCOPED_TRACE(screens::unitSystemName(c.units));
    MemoryScreen screen;
    screens::drawTableFrame(screen);
    for (int i = 0; i < 2; ++i) {  // drawn over itself, as on every visit
      screens::drawTableHeading(screen, c.molar ? r134a::Profile::heading : r12::Profile::heading, c.units);
    }
    EXPECT_EQ(screen.rowText(7), row7);
    EXPECT_EQ(screen.rowText(8), c.row8);
  }
}

TEST(TableFrame, RulesTeesAndCrosses) {
  MemoryScreen screen;
  screens::drawTableFrame(screen);
  const std::string dump = screen.dump();
  std::vector<std::string> lines;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  auto rule = [](const char* joint) {
    std::string out;
    for (int c = 1; c <= 79; ++c) {
      const bool sep = c == 11 || c == 24 || c == 37 || c == 48 || c == 59 || c == 70;
      out += sep ? joint : "\u2500";
    }
    return out + " ";
  };
  auto bars = [] {
    std::string out;
    for (int c = 1; c <= 80; ++c) {
      const bool sep = c == 11 || c == 24 || c == 37 || c == 48 || c == 59 || c == 70;
      out += sep ? "\u2502" : " ";
    }
    return out;
  };
  EXPECT_EQ(lines[0], rule("\u2500"));
  EXPECT_EQ(lines[4], rule("\u252C"));
  EXPECT_EQ(lines[5], bars());
  EXPECT_EQ(lines[6], bars());
  EXPECT_EQ(lines[7], bars());
  for (int row = 9; row <= 21; row += 2) EXPECT_EQ(lines[static_cast<std::size_t>(row - 1)], rule("\u253C")) << row;
  for (int row = 10; row <= 22; row += 2) EXPECT_EQ(lines[static_cast<std::size_t>(row - 1)], bars()) << row;
  EXPECT_EQ(lines[22], rule("\u2534"));
  EXPECT_EQ(lines[1], std::string(80, ' '));
}

// The settings screen after the given keys; the script ends inside the
// screen's loop unless it holds PgDn.
// english: the table shows English units on entry.
std::pair<MemoryScreen, screens::TableSettings> runSettings(std::unique_ptr<engine::FluidRows> rows,
                                                             const std::string& words, bool english = false) {
  MemoryScreen screen(script(words));
  screen.setColour(platform::LightGrey, platform::Blue);
  screens::FluidTable table(*rows);
  if (english) table.onSettingsKey(keys::Down);
  try {
    screens::runSubjectSettings(screen, table);
  } catch (const platform::ScriptExhausted&) {
  }
  return {std::move(screen), table.settings()};
}

std::string settingsLine(const std::string& fluid, const std::string& units, const std::string& reference) {
  std::string row(80, ' ');
  auto put = [&row](int column, const std::string& text) { row.replace(static_cast<std::size_t>(column - 1), text.size(), text); };
  put(5, "Fluid:  ");
  put(12, fluid);
  put(23, "Units:        ");
  put(30, units);
  put(41, "Basis:      ");
  put(48, "mass");
  put(59, "hf= 0 ref:         ");
  put(70, reference);
  return row;
}

TEST(SettingsScreen, UpAndDownToggleUnitsAndReference) {
  struct Case {
    const char* keys;
    const char* units;
    const char* reference;
  };
  const Case cases[] = {
      {"", "SI", "-40.0 C"},          {"U", "English", "-40.0 F"}, {"U U", "SI", "-40.0 C"},
      {"D", "English", "-40.0 F"},    {"U D D", "English", "-40.0 F"}, {"L R E 5", "SI", "-40.0 C"},
      {"PD", "SI", "-40.0 C"},        {"U PD", "English", "-40.0 F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto [reducedScreen, reduced] = runSettings(r12::makeRows(), c.keys);
    auto [molarScreen, molar] = runSettings(r134a::makeRows(), c.keys);
    EXPECT_EQ(screens::unitSystemName(reduced.unitSystem), c.units);
    EXPECT_EQ(reduced.reference, c.reference);
    EXPECT_EQ(reducedScreen.rowText(2), settingsLine("R12", c.units, c.reference));
    EXPECT_EQ(screens::unitSystemName(molar.unitSystem), c.units);
    EXPECT_EQ(molar.reference, c.reference);
    EXPECT_EQ(molarScreen.rowText(2), settingsLine("R134a", c.units, c.reference));
    // While the screen waits for a key, the cursor stands on the units.
    if (std::string_view(c.keys).find("PD") == std::string_view::npos) {
      EXPECT_EQ(reducedScreen.cursorRow(), 2);
      EXPECT_EQ(reducedScreen.cursorColumn(), 30);
      EXPECT_EQ(reducedScreen.cursorShape(), platform::CursorShape::Block);
    }
  }
}

TEST(SettingsScreen, ColoursAndHelpLine) {
  auto [screen, settings] = runSettings(r134a::makeRows(), "D", true);
  EXPECT_EQ(settings.unitSystem, UnitSystem::SI);
  for (int column : {30, 31, 70, 76}) EXPECT_EQ(screen.cell(2, column).foreground, platform::BrightWhite) << column;
  for (int column : {5, 12, 23, 32, 41, 48, 59, 77}) EXPECT_EQ(screen.cell(2, column).foreground, platform::LightGrey) << column;
  EXPECT_EQ(screen.cell(2, 30).background, platform::Blue);
  EXPECT_EQ(screen.text(24, 1, 80), std::string(80, ' '));
  EXPECT_EQ(screen.text(25, 1, 80),
            "    Cursor Keys = Toggle Entry; PgDn = Enter Numbers; End = Quit" + std::string(16, ' '));
  EXPECT_EQ(screen.foreground(), platform::LightGrey);
}

// Records the hand-over and the screen at that moment.
struct FakeChain final : platform::ProgramChain {
  const MemoryScreen* screen = nullptr;
  std::vector<std::string> names;
  std::string screenAtHandOver;
  std::string handOver(std::string_view name) override {
    names.emplace_back(name);
    if (screen != nullptr) screenAtHandOver = screen->dump();
    return "driver not found";
  }
};

TEST(FluidProgram, EndOnTheFirstVisitHandsOverToTheMenu) {
  FakeResolver<double> resolver;
  resolver.states = {vapourAt0C<double>()};
  ResolverRows<r134a::Profile, FakeResolver<double>> rows(resolver);
  screens::FluidTable table(rows);
  screens::TableProgram program(table);
  MemoryScreen screen(script("PD END"));
  FakeChain chain;
  chain.screen = &screen;
  EXPECT_EQ(program.run(screen, chain), 1);
  EXPECT_EQ(chain.names, std::vector<std::string>{"driver"});
  EXPECT_EQ(program.handOverFailure(), "driver not found");
  EXPECT_EQ(program.lastKey(), keys::End);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(screen.modeSelections(), 1);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.rowText(row), std::string(80, ' ')) << row;  // cleared
  // What was on screen when control was handed over: settings line, heading, table help.
  std::istringstream in(chain.screenAtHandOver);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_NE(lines[1].find("Fluid: R134a"), std::string::npos);
  EXPECT_NE(lines[7].find(" Deg C  "), std::string::npos);
  EXPECT_NE(lines[23].find("PgUp = Change Units"), std::string::npos);
}

TEST(FluidProgram, PaintsTheWholeScreenInTheBaseColours) {
  FakeResolver<float> resolver;
  ResolverRows<r12::Profile, FakeResolver<float>> rows(resolver);
  screens::FluidTable table(rows);
  screens::TableProgram program(table);
  MemoryScreen screen(script(""));
  FakeChain chain;
  EXPECT_THROW(program.run(screen, chain), platform::ScriptExhausted);  // stops inside the settings screen
  EXPECT_TRUE(chain.names.empty());
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(screen.cell(row, column).background, platform::Blue) << row << "," << column;
    }
  }
  EXPECT_EQ(screen.cell(2, 12).ch, 'R');
  EXPECT_EQ(screen.text(2, 70, 7), "-40.0 C");
}

TEST(FluidProgram, EndOnTheSettingsLineLeavesForTheMenu) {
  FakeResolver<double> resolver;
  ResolverRows<r134a::Profile, FakeResolver<double>> rows(resolver);
  screens::FluidTable table(rows);
  screens::TableProgram program(table);
  MemoryScreen screen(script("U END"));
  FakeChain chain;
  EXPECT_EQ(program.run(screen, chain), 1);
  EXPECT_EQ(chain.names, std::vector<std::string>{"driver"});
  EXPECT_EQ(screen.keysLeft(), 0u);
}

TEST(FluidProgram, UnitsChosenOnTheSettingsScreenReachTheTable) {
  FakeResolver<float> resolver;
  resolver.states = {vapourAt0C<float>()};
  ResolverRows<r12::Profile, FakeResolver<float>> rows(resolver);
  screens::FluidTable table(rows);
  screens::TableProgram program(table);
  // English, a row, back to the settings, SI, an empty table, End.
  MemoryScreen screen(script("U PD 32 R 1 E PU D PD END"));
  FakeChain chain;
  chain.screen = &screen;
  EXPECT_EQ(program.run(screen, chain), 1);
  ASSERT_EQ(resolver.resolveCalls.size(), 1u);
  EXPECT_EQ(resolver.resolveCalls[0].units, "English");
  EXPECT_EQ(table.settings().unitSystem, UnitSystem::SI);
  EXPECT_EQ(table.settings().reference, "-40.0 C");
  EXPECT_EQ(table.table().at(1, 1), 32.0f);  // kept across the visit to the settings
  std::istringstream in(chain.screenAtHandOver);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_NE(lines[7].find("    MPa    "), std::string::npos);
  EXPECT_EQ(lines[9].substr(0, 10), std::string(10, ' '));  // the row was blanked by PgUp
}

}  // namespace
