// The row editor on the in-memory screen: scripted keystrokes and where the
// cursor, the typed characters and the message line end up.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "screens/ValueEntry.h"
#include "r12/Rows.h"
#include "r134a/Rows.h"
#include "screens/FluidTable.h"
#include "platform/MemoryScreen.h"
#include "screen_support.h"

namespace {

using screens::CellCursor;
using screens::EntryOutcome;
using engine::UnitSystem;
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

// The fluids' rows, made once for the tests of this file.
const engine::FluidRows& r134aRows() {
  static const std::unique_ptr<engine::FluidRows> rows = r134a::makeRows();
  return *rows;
}
const engine::FluidRows& r12Rows() {
  static const std::unique_ptr<engine::FluidRows> rows = r12::makeRows();
  return *rows;
}

EntryRun runEntry(const engine::FluidRows& rows, const std::string& words, UnitSystem units = UnitSystem::SI) {
  EntryRun run{MemoryScreen(script(words)), CellCursor{}, std::nullopt};
  try {
    run.outcome = screens::enterStatePair(run.screen, run.cursor, rows, units);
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
      // Rows are locked once a known value is typed; the caret stays after it.
      {"2", 10, 2}, {"2 U", 10, 2}, {"2 D", 10, 2}, {"D 2 U U", 12, 2},
      // Up and Down on a locked row leave the caret after the known value.
      {"25 U", 10, 3}, {"R 25 D", 10, 14},
      // Known temperature: rightward P v u h s x, then P again (T is skipped).
      {"2 R", 10, 12}, {"2 R R", 10, 25}, {"2 R R R", 10, 38}, {"2 R R R R", 10, 49},
      {"2 R R R R R", 10, 60}, {"2 R R R R R R", 10, 71}, {"2 R R R R R R R", 10, 12},
      // Known temperature, leftward: x, s, ... v, P, then x again.
      {"2 L", 10, 71}, {"2 L L", 10, 60}, {"2 L L L L L", 10, 25}, {"2 L L L L L L", 10, 12},
      {"2 L L L L L L L", 10, 71},
      // Known pressure: Right from P goes to v; from x to T; Left from v to T, from T to x.
      {"R 1 R", 10, 25}, {"R 1 R R R R R", 10, 71}, {"R 1 R R R R R R", 10, 1},
      {"R 1 R L", 10, 1}, {"R 1 R L L", 10, 71}, {"R 1 L", 10, 1}, {"R 1 L L", 10, 71},
      // Esc, letters and other extended keys change nothing; Backspace takes
      // back the last character of the cell, and on an empty cell nothing.
      {"BS ESC a HOME", 10, 1}, {"2 ESC a HOME", 10, 2}, {"2 R 5 ESC a HOME", 10, 13},
      {"25 BS", 10, 2}, {"2 R 5 BS", 10, 12}, {"2 R BS", 10, 12}, {"2 BS U", 22, 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.keys);
    EntryRun run = runEntry(r134aRows(), c.keys);
    ASSERT_FALSE(run.outcome.has_value());
    EXPECT_EQ(run.screen.cursorRow(), c.row);
    EXPECT_EQ(run.screen.cursorColumn(), c.column);
    EXPECT_EQ(run.screen.cursorShape(), platform::CursorShape::Block);
    EXPECT_EQ(run.cursor.row, c.row);
  }
}

struct NearCriticalCase {
  bool molar;  // R134a, else R12
  UnitSystem units;
  const char* known;  // a temperature, or a pressure when it starts with "R "
  bool skipped;
};

TEST(ValueEntry, QualityCellSkippedAboveTheCriticalPoint) {
  const NearCriticalCase cases[] = {
      {true, UnitSystem::SI, "102", true},        {true, UnitSystem::SI, "101", false},
      {true, UnitSystem::SI, "101.16", true},     {true, UnitSystem::SI, "101.15", false},
      {true, UnitSystem::SI, "R 4.07", true},     {true, UnitSystem::SI, "R 4.06", false},
      {true, UnitSystem::English, "R 590", true}, {true, UnitSystem::English, "R 589", false},
      {true, UnitSystem::English, "215", true},   {true, UnitSystem::English, "214", false},
      {false, UnitSystem::SI, "111.9", true},        {false, UnitSystem::SI, "111.8", false},
      {false, UnitSystem::SI, "R 4.126", true},      {false, UnitSystem::SI, "R 4.125", false},
      {false, UnitSystem::English, "233.25", true},  {false, UnitSystem::English, "233.24", false},
      {false, UnitSystem::English, "R 598.4", true}, {false, UnitSystem::English, "R 598.3", false},
  };
  for (const NearCriticalCase& c : cases) {
    const std::string known = c.known;
    const bool pressure = known.rfind("R ", 0) == 0;
    SCOPED_TRACE((c.molar ? "R134a " : "R12 ") + std::string(c.units == UnitSystem::English ? "English" : "SI") + " " + known);
    // Leftward onto the quality cell, and rightward from s onto it.
    const std::string left = known + (pressure ? " L L" : " L");
    const std::string right = known + " R R R R R" + (pressure ? "" : " R");
    const int expectedLeft = c.skipped ? 60 : 71;
    const int expectedRight = c.skipped ? (pressure ? 1 : 12) : 71;
    EntryRun l = c.molar ? runEntry(r134aRows(), left, c.units) : runEntry(r12Rows(), left, c.units);
    EntryRun r =
        c.molar ? runEntry(r134aRows(), right, c.units) : runEntry(r12Rows(), right, c.units);
    EXPECT_EQ(l.screen.cursorColumn(), expectedLeft);
    EXPECT_EQ(r.screen.cursorColumn(), expectedRight);
  }
}

struct WidthCase {
  const char* keys;  // moves to a cell, then typing follows
  int column;        // the cell's first column
  int width;         // characters the cell takes: its width less the caret's place
};

// A text never outgrows its cell: once the field is full further characters
// are ignored, so the cell shows exactly the text that is read.
TEST(ValueEntry, TypingStopsAtTheFieldWidth) {
  const WidthCase cases[] = {
      {"", 1, 9},           {"R", 12, 11},          {"2 R R", 25, 11},  {"2 L L L L L", 25, 11},
      {"2 R R R", 38, 9},   {"2 R R R R", 49, 9},   {"2 R R R R R", 60, 9}, {"2 L L", 60, 9},
      {"2 R R R R R R", 71, 8}, {"2 L", 71, 8},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string typed;
    for (int i = 0; i < c.width + 3; ++i) typed += static_cast<char>('1' + i % 9);
    // In the T cell the known value itself is typed; elsewhere a second value
    // after the known temperature "2".
    EntryRun run = runEntry(r134aRows(), std::string(c.keys) + " " + typed);
    ASSERT_FALSE(run.outcome.has_value());
    EXPECT_EQ(run.screen.cursorColumn(), c.column + c.width);
    EXPECT_EQ(run.cursor.fieldWidth, c.width);
    const std::string kept = typed.substr(0, static_cast<std::size_t>(c.width));
    EXPECT_EQ(run.screen.text(10, c.column, c.width + 1), kept + " ");
    const bool known = c.column <= 12 && std::string(c.keys).size() <= 1;  // typed into a fresh row
    EntryRun done = runEntry(r134aRows(), std::string(c.keys) + " " + typed + (known ? " R 1 E" : " E"));
    ASSERT_TRUE(done.outcome.has_value());
    EXPECT_EQ(known ? done.outcome->pair.firstText : done.outcome->pair.secondText, kept);
  }
  // The text shown is the text read, digit for digit.
  EntryRun small = runEntry(r134aRows(), "0.000001 R 1 E");
  ASSERT_TRUE(small.outcome.has_value());
  EXPECT_EQ(small.outcome->pair.firstText, "0.000001");
  EXPECT_EQ(small.screen.text(10, 1, 10), "0.000001  ");
}

// A decimal exponent is typed as a number's own: the letter after a digit,
// once, and a sign after it; the cell shows what is read. A letter where no
// number can take it is ignored like any other letter.
TEST(ValueEntry, ExponentNotationIsTypedAsRead) {
  struct Case {
    const char* keys;
    const char* known;
    const char* second;
  };
  const Case cases[] = {
      {"R 1e6 R 300 E", "1e6", "300"},             // a pressure of 1e6, not 16
      {"25 R 2.5E-3 E", "25", "2.5E-3"},
      {"-1e+1 R 1 E", "-1e+1", "1"},
      {"e5 R 1 E", "5", "1"},                      // no digit before the letter yet
      {"25 R 1e5e3 E", "25", "1e53"},              // a second exponent letter
      {"25 R -e1 E", "25", "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EntryRun run = runEntry(r134aRows(), c.keys);
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(run.outcome->pair.firstText, c.known);
    EXPECT_EQ(run.outcome->pair.secondText, c.second);
  }
  EntryRun shown = runEntry(r134aRows(), "R 1e6");
  EXPECT_EQ(shown.screen.text(10, 12, 4), "1e6 ");
}

// Backspace takes back the last character of the current cell; a known value
// taken back to nothing frees the row as Del does.
TEST(ValueEntry, BackspaceErasesTheLastCharacter) {
  EntryRun second = runEntry(r134aRows(), "25 R 123 BS BS 7 E");
  ASSERT_TRUE(second.outcome.has_value());
  EXPECT_EQ(second.outcome->pair.firstText, "25");
  EXPECT_EQ(second.outcome->pair.secondText, "17");
  EXPECT_EQ(second.screen.text(10, 12, 4), "17  ");

  EntryRun known = runEntry(r134aRows(), "257 BS R 1 E");
  ASSERT_TRUE(known.outcome.has_value());
  EXPECT_EQ(known.outcome->pair.firstText, "25");
  EXPECT_EQ(known.screen.text(10, 1, 3), "25 ");

  // After Up on the locked row, typing continues the known value's text.
  EntryRun resumed = runEntry(r134aRows(), "25 U 5 BS 7 R 1 E");
  ASSERT_TRUE(resumed.outcome.has_value());
  EXPECT_EQ(resumed.outcome->pair.firstText, "257");
  EXPECT_EQ(resumed.screen.text(10, 1, 4), "257 ");

  EntryRun freed = runEntry(r134aRows(), "2 BS");
  EXPECT_EQ(freed.screen.text(4, 5, 41), kHint);
  EXPECT_EQ(freed.screen.text(10, 1, 2), "  ");
  EntryRun again = runEntry(r134aRows(), "2 BS R 4 R 6 E");
  ASSERT_TRUE(again.outcome.has_value());
  EXPECT_EQ(again.outcome->pair.firstText, "4");
  EXPECT_EQ(again.outcome->pair.firstColumn, 2);
}

TEST(ValueEntry, TypingTheFirstCharacterBlanksTheWholeRow) {
  MemoryScreen screen(script("D 5 R"));
  const std::string old(79, '#');
  screen.placeCursor(12, 1, platform::CursorShape::Hidden);
  screen.write(old);
  CellCursor cursor;
  EXPECT_THROW(screens::enterStatePair(screen, cursor, r134aRows(), UnitSystem::SI), platform::ScriptExhausted);
  // Every cell is blanked up to its separator; the separators stay.
  std::string expected = old;
  const int runs[7][2] = {{1, 10}, {12, 12}, {25, 12}, {38, 10}, {49, 10}, {60, 10}, {71, 9}};
  for (const auto& run : runs) expected.replace(static_cast<std::size_t>(run[0] - 1), static_cast<std::size_t>(run[1]), std::string(static_cast<std::size_t>(run[1]), ' '));
  expected[0] = '5';
  EXPECT_EQ(screen.text(12, 1, 79), expected);
}

TEST(ValueEntry, DelStepsBackOneStageAtATime) {
  // Second value erased: the P cell is blank again, the known value stays.
  EntryRun second = runEntry(r134aRows(), "25 R 123 X");
  EXPECT_EQ(second.screen.text(10, 1, 2), "25");
  EXPECT_EQ(second.screen.text(10, 12, 9), std::string(9, ' '));
  EXPECT_EQ(second.screen.cursorColumn(), 12);
  EXPECT_EQ(second.screen.text(4, 5, 41), std::string(41, ' '));

  // A second Del erases the known value and brings the hint back; the row is
  // free again, and Up moves to another row.
  EntryRun known = runEntry(r134aRows(), "25 R 123 X X");
  EXPECT_EQ(known.screen.text(10, 1, 10), std::string(10, ' '));
  EXPECT_EQ(known.screen.text(4, 5, 41), kHint);
  EXPECT_EQ(known.screen.cursorColumn(), 1);
  EXPECT_EQ(known.cursor.fieldWidth, 9);
  EntryRun freed = runEntry(r134aRows(), "25 R 123 X X U");
  EXPECT_EQ(freed.screen.cursorRow(), 22);

  // A known pressure erased from another cell puts the cursor back on P.
  EntryRun pressure = runEntry(r134aRows(), "R 5 R R X");
  EXPECT_EQ(pressure.screen.text(10, 12, 12), std::string(12, ' '));
  EXPECT_EQ(pressure.screen.cursorColumn(), 12);
  EXPECT_EQ(pressure.cursor.fieldWidth, 11);
  EXPECT_EQ(pressure.cursor.columnIndex, 2);

  // A new known value after Del may be typed in either cell.
  EntryRun again = runEntry(r134aRows(), "25 X R 3 R 7 E");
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
    EntryRun run = runEntry(r134aRows(), c.keys);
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

TEST(ValueEntry, HintUntilTheFirstCharacter) {
  EntryRun fresh = runEntry(r134aRows(), "R L U");
  EXPECT_EQ(fresh.screen.text(4, 5, 41), kHint);
  EntryRun typed = runEntry(r134aRows(), "- ESC");  // cleared on the pass after the character
  EXPECT_EQ(typed.screen.text(4, 5, 41), std::string(41, ' '));
  EXPECT_EQ(typed.screen.text(10, 1, 1), "-");
}

}  // namespace
