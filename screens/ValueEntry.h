#pragma once
// Keystroke editor of one state row: the known temperature or pressure, then
// a second property, echoed into the table cells; cursor movement between
// rows and cells, Del, and the message line on row 4.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/NumberReading.h"
#include "screens/TableState.h"
#include "platform/KeyCode.h"
#include "platform/TextScreen.h"

namespace screens {

// Writes a text at (row, column) with the cursor left in the given shape.
inline void writeAt(platform::TextScreen& screen, int row, int column, std::string_view text,
                    platform::CursorShape shape = platform::CursorShape::Hidden) {
  screen.placeCursor(row, column, shape);
  screen.write(text);
}

inline std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The text followed by blanks up to the given width.
inline std::string padded(std::string_view text, int width) {
  std::string out(text);
  if (static_cast<int>(out.size()) < width) out.append(static_cast<std::size_t>(width) - out.size(), ' ');
  return out;
}

// Blanks one cell (column index 1..7) of a state row up to its separator.
void eraseCell(platform::TextScreen& screen, int screenRow, int index);

// Blanks every cell of the seven state rows.
void blankAllRows(platform::TextScreen& screen);

// Characters a cell takes while typing: its width less one place, where the
// caret stands after the last character.
inline int entryFieldWidth(int index) { return kCells[static_cast<std::size_t>(index - 1)].width() - 1; }

inline constexpr char kBackspace = '\b';

inline constexpr std::string_view kEntryHint = "Enter Temperature or Pressure value first";
inline constexpr int kMessageWidth = 41;  // the message line's texts, the widest hint
inline constexpr std::string_view kPleaseWait = "Please wait";
inline constexpr int kMessageRow = 4;
inline constexpr int kMessageColumn = 5;
// The whole message line, from its column to the last the table's cells use.
inline constexpr int kMessageLineWidth = 75;
// The row above the message line, for a second line of a reading of the
// table (the numbers of a cycle); blank otherwise.
inline constexpr int kSummaryRow = 3;

// What a reading of the whole table found, for the message line and the
// line above it (empty: none).
struct TableNote {
  std::string message, summary;
};

// A text for the message line: as it is when it fits, else cut at a word
// and ended with "...".
std::string messageLine(std::string_view text);

struct EntryOutcome {
  PairEntry pair;
  KeyCode lastKey;  // End, PgUp, or the cursor key or Enter that completed the pair
};

// Which cells of a row take a value while it is typed: before anything is
// typed, the cells of the known value; once it is, the cells of the second
// value, which may depend on the known value (no quality above the critical
// point). A table whose state one value fixes takes no second value: the row
// is complete once a value is typed.
using CellSet = std::array<bool, 8>;  // [column index 1..7]
struct EntryRules {
  CellSet knownCells{};
  std::function<CellSet(int knownColumn, std::string_view knownText)> secondCells;
  bool oneValue = false;
  std::string_view hint = kEntryHint;  // on row 4 until the first character
  // F2: shows the table's charts and returns with the picture as it was;
  // none where the table has no chart.
  std::function<void(platform::TextScreen&)> onChart;
  // F3: shows the table's second page from the cursor's row (1..7) and
  // returns with the picture as it was; none where the table has none.
  std::function<void(platform::TextScreen&, int row)> onMore;
  // F4: reads the table's rows as a cycle; the note shows until the next
  // key, which then acts as it would have; none where the table has none.
  std::function<TableNote()> onCycle;
  // Told that the first character typed into a row (1..7) blanked it, so
  // that nothing kept of its earlier state outlives it on the screen.
  std::function<void(int row)> onRowBlanked;
};

// One call of the row editor; the cursor is shared with the table screen.
class ValueEntry {
 public:
  // notice: shown on the message line instead of the hint until the first
  // key (why the row just computed is invalid); empty for none.
  ValueEntry(platform::TextScreen& screen, CellCursor& cursor, const EntryRules& rules, std::string_view notice = {})
      : screen_(screen), cursor_(cursor), rules_(rules), notice_(notice) {}

  EntryOutcome run();

 private:
  EntryOutcome finish(const KeyCode& key);

  void setCell(int index);

  // The caret on reaching a cell: after the known value when the cell holds
  // it, so that further characters join its end; else at the cell's start.
  std::int16_t caretOnArrival() const;

  // The cells the second value may go to, worked out again only after the
  // known text has changed, so that a long text costs one reading per move.
  const CellSet& secondCells();

  // Whether the cursor may stop in a cell: one of the known value's before
  // it is typed, then one of the second value's other than the known one.
  bool takesValue(int index);

  // Right and Enter (+1), Left (-1): the next cell in that direction, round
  // the row, that takes a value.
  void step(int direction);

  // Del: the second value if one is being typed, else the known value.
  void erase();

  // The row is back to having no known value: the hint shows again.
  void forgetKnownValue();

  // Backspace: the last character typed into the current cell.
  void backspace();

  // Whether the text being typed in the current cell may go on with the
  // letter of a decimal exponent (1e6, 2.5E-3): after a digit, once.
  bool takesExponent() const;

  // A digit, point, sign or exponent letter typed into the current cell; ignored once the
  // cell's field is full, so that the cell always shows exactly the text
  // that will be read.
  void type(char ch);

  void wrap();

  platform::TextScreen& screen_;
  CellCursor& cursor_;
  const EntryRules& rules_;
  std::string_view notice_;
  PairEntry pair_;
  std::int16_t caret_ = 0;
  bool messageCleared_ = false;
  CellSet secondCells_{};
  bool secondStale_ = true;
};

// Runs the row editor by a table's rules until a row is complete (a cursor
// key or Enter after its last value), or End or PgUp. On return row 4 shows
// "Please wait" unless the key was PgUp; the cursor is still on the cell of
// the last value. notice: why the row computed last is invalid, on the
// message line until the first key.
EntryOutcome enterRow(platform::TextScreen& screen, CellCursor& cursor, const EntryRules& rules,
                             std::string_view notice = {});

}  // namespace screens
