// The row editor on the in-memory screen: scripted keystrokes and where the
// cursor, the typed characters and the message line end up.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/ValueEntry.h"
#include "platform/MemoryScreen.h"
#include "screen_support.h"

namespace {

using frontend::CellCursor;
using frontend::EntryOutcome;
using frontend::Fluid;
using platform::KeyCode;
using platform::MemoryScreen;
namespace keys = platform::keys;

using screen_test::script;

// One call of the row editor from the T cell of row 10; the outcome is empty
// when the script ran out while the row was still being edited.
struct EntryRun {
  MemoryScreen screen;
  CellCursor cursor;
  std::optional<EntryOutcome> outcome;
};

template <Fluid F>
EntryRun runEntry(const std::string& words, const std::string& units = "SI") {
  EntryRun run{MemoryScreen(script(words)), CellCursor{}, std::nullopt};
  try {
    run.outcome = frontend::enterStatePair<F>(run.screen, run.cursor, units);
  } catch (const platform::ScriptExhausted&) {
  }
  return run;
}

const std::string kHint = "Enter Temperature or Pressure value first";

struct MoveCase {
  const char* keys;
  int row;
  int column;  // of the on-screen cursor: cell column plus caret
};

TEST(ValueEntry, CursorMovement) {
  const MoveCase cases[] = {
      // Fresh row: Right, Enter and Left toggle T and P; Up and Down change rows and wrap.
      {"R", 10, 12}, {"R R", 10, 1}, {"E", 10, 12}, {"L", 10, 12}, {"L L", 10, 1},
      {"U", 22, 1}, {"D", 12, 1}, {"U U", 20, 1}, {"D D D D D D", 22, 1}, {"D D D D D D D", 10, 1},
      {"R D", 12, 12},
      // Rows are locked once a known value is typed; the caret goes back to the cell start.
      {"2", 10, 2}, {"2 U", 10, 1}, {"2 D", 10, 1}, {"D 2 U U", 12, 1},
      // Known temperature: rightward P v u h s x, then P again (T is skipped).
      {"2 R", 10, 12}, {"2 R R", 10, 25}, {"2 R R R", 10, 38}, {"2 R R R R", 10, 49},
      {"2 R R R R R", 10, 60}, {"2 R R R R R R", 10, 71}, {"2 R R R R R R R", 10, 12},
      // Known temperature, leftward: x, s, ... v, P, then x again.
      {"2 L", 10, 71}, {"2 L L", 10, 60}, {"2 L L L L L", 10, 25}, {"2 L L L L L L", 10, 12},
      {"2 L L L L L L L", 10, 71},
      // Known pressure: Right from P goes to v; from x to T; Left from v to T, from T to x.
      {"R 1 R", 10, 25}, {"R 1 R R R R R", 10, 71}, {"R 1 R R R R R R", 10, 1},
      {"R 1 R L", 10, 1}, {"R 1 R L L", 10, 71}, {"R 1 L", 10, 1}, {"R 1 L L", 10, 71},
      // Backspace, Esc, letters and other extended keys change nothing.
      {"BS ESC a HOME", 10, 1}, {"2 BS ESC a HOME", 10, 2}, {"2 R 5 BS ESC a HOME", 10, 13},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.keys);
    EntryRun run = runEntry<Fluid::R134a>(c.keys);
    ASSERT_FALSE(run.outcome.has_value());
    EXPECT_EQ(run.screen.cursorRow(), c.row);
    EXPECT_EQ(run.screen.cursorColumn(), c.column);
    EXPECT_EQ(run.screen.cursorShape(), platform::CursorShape::Block);
    EXPECT_EQ(run.cursor.row, c.row);
  }
}

struct NearCriticalCase {
  Fluid fluid;
  const char* units;
  const char* known;  // a temperature, or a pressure when it starts with "R "
  bool skipped;
};

TEST(ValueEntry, QualityCellSkippedAboveTheCriticalPoint) {
  const NearCriticalCase cases[] = {
      {Fluid::R134a, "SI", "102", true},        {Fluid::R134a, "SI", "101", false},
      {Fluid::R134a, "SI", "101.16", true},     {Fluid::R134a, "SI", "101.15", false},
      {Fluid::R134a, "SI", "R 4.07", true},     {Fluid::R134a, "SI", "R 4.06", false},
      {Fluid::R134a, "English", "R 590", true}, {Fluid::R134a, "English", "R 589", false},
      {Fluid::R134a, "English", "215", true},   {Fluid::R134a, "English", "214", false},
      {Fluid::R12, "SI", "111.9", true},        {Fluid::R12, "SI", "111.8", false},
      {Fluid::R12, "SI", "R 4.126", true},      {Fluid::R12, "SI", "R 4.125", false},
      {Fluid::R12, "English", "233.25", true},  {Fluid::R12, "English", "233.24", false},
      {Fluid::R12, "English", "R 598.4", true}, {Fluid::R12, "English", "R 598.3", false},
  };
  for (const NearCriticalCase& c : cases) {
    const std::string known = c.known;
    const bool pressure = known.rfind("R ", 0) == 0;
    SCOPED_TRACE((c.fluid == Fluid::R134a ? "R134a " : "R12 ") + std::string(c.units) + " " + known);
    // Leftward onto the quality cell, and rightward from s onto it.
    const std::string left = known + (pressure ? " L L" : " L");
    const std::string right = known + " R R R R R" + (pressure ? "" : " R");
    const int expectedLeft = c.skipped ? 60 : 71;
    const int expectedRight = c.skipped ? (pressure ? 1 : 12) : 71;
    EntryRun l = c.fluid == Fluid::R134a ? runEntry<Fluid::R134a>(left, c.units) : runEntry<Fluid::R12>(left, c.units);
    EntryRun r =
        c.fluid == Fluid::R134a ? runEntry<Fluid::R134a>(right, c.units) : runEntry<Fluid::R12>(right, c.units);
    EXPECT_EQ(l.screen.cursorColumn(), expectedLeft);
    EXPECT_EQ(r.screen.cursorColumn(), expectedRight);
  }
}

struct WidthCase {
  const char* keys;  // moves to a cell, then typing follows
  int column;        // the cell's first column
  int width;         // characters before the caret returns to the cell start
};

TEST(ValueEntry, CaretWrapsAtTheFieldWidth) {
  const WidthCase cases[] = {
      {"", 1, 7},           {"R", 12, 9},          {"2 R R", 25, 9},  // v reached rightward
      {"2 L L L L L", 25, 10},                                         // v reached leftward
      {"2 R R R", 38, 7},   {"2 R R R R R", 60, 7}, {"2 L L", 60, 7},
      {"2 R R R R R R", 71, 6}, {"2 L", 71, 7},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string typed;
    for (int i = 0; i <= c.width; ++i) typed += static_cast<char>('1' + i % 9);
    // In the T cell the known value itself is typed; elsewhere a second value
    // after the known temperature "2" (its first character is the "1").
    EntryRun run = runEntry<Fluid::R134a>(std::string(c.keys) + " " + typed);
    ASSERT_FALSE(run.outcome.has_value());
    EXPECT_EQ(run.screen.cursorColumn(), c.column + 1);
    EXPECT_EQ(run.cursor.fieldWidth, c.width);
    std::string shown = typed.substr(0, static_cast<std::size_t>(c.width));
    shown[0] = typed.back();
    EXPECT_EQ(run.screen.text(10, c.column, c.width), shown);
  }
}

TEST(ValueEntry, TypingTheFirstCharacterBlanksTheWholeRow) {
  MemoryScreen screen(script("D 5 R"));
  const std::string old(79, '#');
  screen.placeCursor(12, 1, platform::CursorShape::Hidden);
  screen.write(old);
  CellCursor cursor;
  EXPECT_THROW(frontend::enterStatePair<Fluid::R134a>(screen, cursor, "SI"), platform::ScriptExhausted);
  // Erase runs: T 7, P 9, v 10, u 7, h 7, s 8, x 9; what lies between them stays.
  std::string expected = old;
  const int runs[7][2] = {{1, 7}, {12, 9}, {25, 10}, {38, 7}, {49, 7}, {60, 8}, {71, 9}};
  for (const auto& run : runs) expected.replace(static_cast<std::size_t>(run[0] - 1), static_cast<std::size_t>(run[1]), std::string(static_cast<std::size_t>(run[1]), ' '));
  expected[0] = '5';
  EXPECT_EQ(screen.text(12, 1, 79), expected);
}

TEST(ValueEntry, DelStepsBackOneStageAtATime) {
  // Second value erased: the P cell is blank again, the known value stays.
  EntryRun second = runEntry<Fluid::R134a>("25 R 123 X");
  EXPECT_EQ(second.screen.text(10, 1, 2), "25");
  EXPECT_EQ(second.screen.text(10, 12, 9), std::string(9, ' '));
  EXPECT_EQ(second.screen.cursorColumn(), 12);
  EXPECT_EQ(second.screen.text(4, 5, 41), std::string(41, ' '));

  // A second Del erases the known value and brings the hint back; the row is
  // free again, and Up moves to another row.
  EntryRun known = runEntry<Fluid::R134a>("25 R 123 X X");
  EXPECT_EQ(known.screen.text(10, 1, 7), std::string(7, ' '));
  EXPECT_EQ(known.screen.text(4, 5, 41), kHint);
  EXPECT_EQ(known.screen.cursorColumn(), 1);
  EXPECT_EQ(known.cursor.fieldWidth, 7);
  EntryRun freed = runEntry<Fluid::R134a>("25 R 123 X X U");
  EXPECT_EQ(freed.screen.cursorRow(), 22);

  // A known pressure erased from another cell puts the cursor back on P.
  EntryRun pressure = runEntry<Fluid::R134a>("R 5 R R X");
  EXPECT_EQ(pressure.screen.text(10, 12, 9), std::string(9, ' '));
  EXPECT_EQ(pressure.screen.cursorColumn(), 12);
  EXPECT_EQ(pressure.cursor.fieldWidth, 9);
  EXPECT_EQ(pressure.cursor.columnIndex, 2);

  // A new known value after Del may be typed in either cell.
  EntryRun again = runEntry<Fluid::R134a>("25 X R 3 R 7 E");
  ASSERT_TRUE(again.outcome.has_value());
  EXPECT_EQ(again.outcome->pair.firstText, "3");
  EXPECT_EQ(again.outcome->pair.firstColumn, 2);
  EXPECT_EQ(again.outcome->pair.secondText, "7");
}

struct ReturnCase {
  const char* keys;
  const char* lastKey;  // name of the returning key
  const char* first;
  int firstColumn;
  const char* second;
  int row, column;  // cursor cell on return
  bool pleaseWait;
};

TEST(ValueEntry, ReturnsOnACompletedPairEndAndPgUp) {
  const ReturnCase cases[] = {
      {"0 R R R R R R 1 E", "E", "0", 1, "1", 10, 71, true},
      {"0 R R R R R R 1 R", "R", "0", 1, "1", 10, 71, true},
      {"0 L 1 L", "L", "0", 1, "1", 10, 71, true},
      {"D R 0.3 L 5 U", "U", "0.3", 2, "5", 12, 1, true},
      {"0 R 1.2.3 D", "D", "0", 1, "1.2.3", 10, 12, true},
      {"2 END", "END", "2", 1, "", 10, 1, true},
      {"END", "END", "", 0, "", 10, 1, true},
      {"2 R 5 END", "END", "2", 1, "5", 10, 12, true},
      {"2 R 5 PU", "PU", "2", 1, "5", 10, 12, false},
      {"2 PU", "PU", "2", 1, "", 10, 1, false},
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(c.keys);
    EntryRun run = runEntry<Fluid::R134a>(c.keys);
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(run.outcome->lastKey, script(c.lastKey).front());
    EXPECT_EQ(run.outcome->pair.firstText, c.first);
    EXPECT_EQ(run.outcome->pair.firstColumn, c.firstColumn);
    EXPECT_EQ(run.outcome->pair.secondText, c.second);
    EXPECT_EQ(run.cursor.row, c.row);
    EXPECT_EQ(run.cursor.column, c.column);
    EXPECT_EQ(run.screen.keysLeft(), 0u);
    const std::string message = c.pleaseWait ? "Please wait" + std::string(30, ' ') : std::string(41, ' ');
    EXPECT_EQ(run.screen.text(4, 5, 41), message);
  }
}

TEST(ValueEntry, PgUpBlanksEveryStateRow) {
  MemoryScreen screen(script("2 R 5 PU"));
  for (int row = 10; row <= 22; ++row) {
    screen.placeCursor(row, 1, platform::CursorShape::Hidden);
    screen.write(std::string(79, '#'));
  }
  CellCursor cursor;
  frontend::enterStatePair<Fluid::R12>(screen, cursor, "SI");
  for (int row = 10; row <= 22; row += 2) {
    SCOPED_TRACE(row);
    for (int column : {1, 12, 25, 38, 49, 60, 71}) EXPECT_EQ(screen.cell(row, column).ch, ' ');
    EXPECT_EQ(screen.text(row, 71, 9), std::string(9, ' '));
    EXPECT_EQ(screen.cell(row, 10).ch, '#');  // beyond the T cell's 7 erase blanks
  }
  EXPECT_EQ(screen.text(11, 1, 79), std::string(79, '#'));  // rule rows untouched
}

TEST(ValueEntry, HintUntilTheFirstCharacter) {
  EntryRun fresh = runEntry<Fluid::R134a>("R L U");
  EXPECT_EQ(fresh.screen.text(4, 5, 41), kHint);
  EntryRun typed = runEntry<Fluid::R134a>("- BS");  // cleared on the pass after the character
  EXPECT_EQ(typed.screen.text(4, 5, 41), std::string(41, ' '));
  EXPECT_EQ(typed.screen.text(10, 1, 1), "-");
}

TEST(ValueEntry, LongTextsStayResponsive) {
  // Every movement needs the near-critical test of the known value; a long
  // text read again on each keystroke would cost time quadratic in its length.
  const std::size_t length = 200000;
  std::vector<KeyCode> keysTyped(length, KeyCode(1, '9'));
  for (int i = 0; i <= 50; ++i) keysTyped.push_back(i % 2 ? keys::Left : keys::Right);
  keysTyped.insert(keysTyped.end(), length, KeyCode(1, '7'));
  keysTyped.push_back(keys::Enter);
  MemoryScreen screen(keysTyped);
  CellCursor cursor;
  const auto start = std::chrono::steady_clock::now();
  const EntryOutcome outcome = frontend::enterStatePair<Fluid::R12>(screen, cursor, "SI");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(outcome.pair.firstText.size(), length);
  EXPECT_EQ(outcome.pair.secondText.size(), length);
  EXPECT_EQ(cursor.column, 12);         // 9999... is far above the critical temperature: x is skipped
  EXPECT_LT(seconds, 5.0);              // linear work takes milliseconds, even under sanitizers
}

}  // namespace
