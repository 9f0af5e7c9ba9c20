#pragma once
// The state table: frame, heading, help lines, and the loop that takes one
// typed row after another and hands each, once complete, to the table's
// own computation.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Profile.h"
#include "screens/TableState.h"
#include "screens/ValueEntry.h"
#include "platform/KeyCode.h"
#include "platform/TextScreen.h"

namespace screens {

// Horizontal rules on rows 1, 5, 9, 11, ..., 23 and the column separators
// between the cells, in the current colours.
void drawTableFrame(platform::TextScreen& screen);

// Column names on row 7 and unit labels on row 8 of a T, P, v, u, h, s, x
// table for the unit system, each written over the blanks that erase it.
void drawTableHeading(platform::TextScreen& screen, const engine::Heading& heading, UnitSystem units);

// Paints one state row: every cell blanked up to its separator, then its
// text (none is wider than its cell).
void paintRow(platform::TextScreen& screen, int screenRow, const std::array<std::string, 7>& texts);

inline constexpr std::string_view kCompactTableHelp =
    "Cursors, Enter, Del = Edit; PgUp = Units; F2 Chart; F3 More; F4 Cycle; End Quit";
static_assert(kCompactTableHelp.size() <= 80);

// The table's two help lines, and both in one for a terminal of 24 rows.
struct TableHelp {
  std::string_view row24, row25, compact;
};

inline constexpr TableHelp kFluidTableHelp{"Cursor Keys = Select Row/Col or Enter Value; PgUp = Change Units",
                                           "Enter = Value; Del = Erase; F2 = Chart; F3 = More; F4 = Cycle; End = Quit",
                                           kCompactTableHelp};
static_assert(kFluidTableHelp.row24.size() <= 75 && kFluidTableHelp.row25.size() <= 75,
              "a help line holds 75 characters");

// Computes and paints the complete row typed on the cursor's row; returns
// why it is invalid, in words (empty: valid).
using RowComputation = std::function<std::string(const PairEntry& pair, const CellCursor& cursor)>;

// The table screen of any substance from entry to End or PgUp, which it
// returns: one row after another is typed by the rules and, once complete,
// handed to computeRow, whose reason is shown on the message line until the
// next key. Everything it writes while running is bright white on blue; the
// help lines and the colours on return are the base light grey on blue.
KeyCode runRowLoop(platform::TextScreen& screen, CellCursor& cursor, PairEntry& pair, const EntryRules& rules,
                   const TableHelp& help, const RowComputation& computeRow);

}  // namespace screens
