#pragma once
// The state table: frame, heading, help lines, and the loop that takes one
// entered pair after another, checks and resolves it and redraws its row.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Formatting.h"
#include "engine/NumberReading.h"
#include "engine/Profile.h"
#include "engine/RowEngine.h"
#include "engine/RowReasons.h"
#include "engine/RowResolver.h"
#include "charts/CycleLegs.h"
#include "screens/ChartScreen.h"
#include "screens/TableState.h"
#include "screens/ValueEntry.h"
#include "platform/KeyCode.h"
#include "platform/TextScreen.h"

namespace screens {

// Horizontal rules on rows 1, 5, 9, 11, ..., 23 and the column separators
// between the cells, in the current colours.
inline void drawTableFrame(platform::TextScreen& screen) {
  const std::string rule(79, platform::cp437::Horizontal);
  for (int row : {1, 5, 9, 11, 13, 15, 17, 19, 21, 23}) writeAt(screen, row, 1, rule);
  for (std::size_t i = 0; i + 1 < kCells.size(); ++i) {
    const int column = kCells[i].last + 1;
    writeAt(screen, 5, column, std::string_view(&platform::cp437::TopTee, 1));
    for (int row = 6; row <= 22; ++row) {
      const bool vertical = row % 2 == 0 || row == 7;
      writeAt(screen, row, column,
              std::string_view(vertical ? &platform::cp437::Vertical : &platform::cp437::Cross, 1));
    }
    writeAt(screen, 23, column, std::string_view(&platform::cp437::BottomTee, 1));
  }
}

// Column names on row 7 and unit labels on row 8 for the unit system.
template <engine::SubstanceProfile Profile>
void drawTableHeading(platform::TextScreen& screen, UnitSystem units) {
  const engine::Heading& heading = Profile::heading;
  for (std::size_t i = 0; i < heading.size(); ++i) {
    writeAt(screen, 7, kCells[i].first, blanks(heading[i].blanks));
    writeAt(screen, 7, kCells[i].first, heading[i].name);
  }
  for (std::size_t i = 0; i < heading.size(); ++i) {
    writeAt(screen, 8, kCells[i].first, blanks(heading[i].blanks));
    writeAt(screen, 8, kCells[i].first, units == UnitSystem::English ? heading[i].english : heading[i].si);
  }
}

// Shared state of the table screen, owned by the program shell.
template <engine::SubstanceProfile Profile>
struct TableState {
  StateTable<typename Profile::Real> table;
  CellCursor cursor;
  PairEntry pair;
  charts::TableRows chartRows;  // the valid rows' states, for the charts
  std::array<charts::CycleState, 7> chartTexts;  // their P, h and s as shown, for the legs between them
  std::array<std::optional<charts::FluidCurves>, 2> curves;  // the charts' curves in SI and English, once computed
};

// Paints one state row: every cell blanked up to its separator, then its
// text (none is wider than its cell).
inline void paintRow(platform::TextScreen& screen, int screenRow, const std::array<std::string, 7>& texts) {
  for (std::size_t i = 0; i < kCells.size(); ++i) {
    eraseCell(screen, screenRow, static_cast<int>(i) + 1);
    if (!texts[i].empty()) {
      writeAt(screen, screenRow, kCells[i].first,
              std::string_view(texts[i]).substr(0, static_cast<std::size_t>(kCells[i].width())));
    }
  }
}

// Computes and redraws the row on the cursor row from a completed pair; the
// typed values are kept in the table, a quality clamped to 0..1 (a
// resolution leaves the second value in internal units). The row shows the
// resolved state or "Invalid" alone; returns why it is invalid, in words
// (empty for a valid row).
template <engine::SubstanceProfile Profile, class Resolver>
  requires engine::RowResolver<Resolver, typename Profile::Real>
std::string resolveRow(platform::TextScreen& screen, const TableSettings& settings, TableState<Profile>& state,
                Resolver& resolver) {
  const CellCursor& cursor = state.cursor;
  const PairEntry& pair = state.pair;
  const int r = (cursor.row - kFirstStateScreenRow) / 2 + 1;
  const engine::RowEntry entry{pair.firstColumn == 1 ? Property::T : Property::P, pair.firstText,
                               engine::propertyAtColumn(engine::columnAtScreenColumn(cursor.column)), pair.secondText};
  const engine::RowResult<typename Profile::Real> row =
      engine::computeRow<Profile>(resolver, settings.unitSystem, entry);
  state.table.at(r, engine::columnOf(entry.known)) = row.storedKnown;
  state.table.at(r, engine::columnOf(entry.second)) = row.storedSecond;

  writeAt(screen, kMessageRow, kMessageColumn, blanks(12));
  paintRow(screen, cursor.row, row.texts);
  state.chartRows[static_cast<std::size_t>(r - 1)] =
      row.valid ? std::optional<charts::FluidState>(charts::FluidState{
                      static_cast<double>(row.state.T), static_cast<double>(row.state.P),
                      static_cast<double>(row.state.v), static_cast<double>(row.state.h),
                      static_cast<double>(row.state.s)})
                : std::nullopt;
  auto trimmedText = [](const std::string& t) {
    const auto b = t.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
  };
  charts::CycleState& texts = state.chartTexts[static_cast<std::size_t>(r - 1)];
  texts.P = row.valid ? trimmedText(row.texts[1]) : std::string();
  texts.h = row.valid ? trimmedText(row.texts[4]) : std::string();
  texts.s = row.valid ? trimmedText(row.texts[5]) : std::string();
  return engine::rowReason<Profile>(settings.unitSystem, entry, row);
}

inline constexpr std::string_view kCompactTableHelp =
    "Cursors, Enter = Move, Value; Del = Erase; PgUp = Units; F2 = Chart; End = Quit";
static_assert(kCompactTableHelp.size() <= 80);

// The table's two help lines, and both in one for a terminal of 24 rows.
struct TableHelp {
  std::string_view row24, row25, compact;
};

inline constexpr TableHelp kFluidTableHelp{"Cursor Keys = Select Row/Col or Enter Value; PgUp = Change Units",
                                           "Enter = Enter Value; Del = Erase; F2 = Chart; End = Quit", kCompactTableHelp};

// The table screen of any substance from entry to End or PgUp, which it
// returns: one row after another is typed by the rules and, once complete,
// handed to computeRow(pair, cursor), which paints it and returns why it is
// invalid (empty: valid), shown on the message line until the next key. Everything it writes
// while running is bright white on blue; the help lines and the colours on
// return are the base light grey on blue.
template <class ComputeRow>
KeyCode runRowLoop(platform::TextScreen& screen, CellCursor& cursor, PairEntry& pair, const EntryRules& rules,
                   const TableHelp& help, ComputeRow&& computeRow) {
  namespace keys = platform::keys;
  cursor.columnIndex = 1;
  cursor.fieldWidth = static_cast<std::int16_t>(entryFieldWidth(1));

  screen.setColour(platform::LightGrey, platform::Blue);
  writeAt(screen, 24, 5, padded(help.row24.substr(0, 75), 75));
  writeAt(screen, 25, 5, padded(help.row25.substr(0, 75), 75));
  screen.setCompactHelp(help.compact);

  cursor.row = kFirstStateScreenRow;
  cursor.column = 1;
  KeyCode lastKey;
  std::string notice;

  screen.setColour(platform::BrightWhite, platform::Blue);
  for (int row = kFirstStateScreenRow; row <= kLastStateScreenRow; row += 2) {
    writeAt(screen, row, 1, " ");
    writeAt(screen, row, 12, " ");
  }

  while (lastKey != keys::End && lastKey != keys::PgUp) {
    pair.secondText.clear();
    screen.placeCursor(cursor.row, cursor.column, platform::CursorShape::Block);

    EntryOutcome outcome = enterRow(screen, cursor, rules, notice);
    notice.clear();
    pair = std::move(outcome.pair);
    lastKey = std::move(outcome.lastKey);

    const bool complete = rules.oneValue ? !pair.firstText.empty() : !pair.secondText.empty();
    if (complete) {
      screen.flush();  // "Please wait" stays visible while the row is computed
      writeAt(screen, kMessageRow, kMessageColumn, blanks(12));
      notice = computeRow(pair, cursor);
      cursor.row = static_cast<std::int16_t>(cursor.row + 2);
      if (cursor.row > kLastStateScreenRow) cursor.row = kFirstStateScreenRow;
    }
    // PgUp clears the table after the pending row, so that no row outlives
    // the settings screen.
    if (lastKey == keys::PgUp) blankAllRows(screen);
    cursor.column = 1;
    cursor.columnIndex = 1;
    cursor.fieldWidth = static_cast<std::int16_t>(entryFieldWidth(1));
  }

  screen.setColour(platform::LightGrey, platform::Blue);
  return lastKey;
}

// The table screen of a fluid program from entry to End or PgUp, which it
// returns.
template <engine::SubstanceProfile Profile, class Resolver>
  requires engine::RowResolver<Resolver, typename Profile::Real>
KeyCode runStateTable(platform::TextScreen& screen, const TableSettings& settings, TableState<Profile>& state,
                      Resolver& resolver) {
  EntryRules rules = fluidEntryRules<Profile>(settings.unitSystem);
  rules.onChart = [&](platform::TextScreen& s) {
    showFluidCharts<Profile>(s, settings.unitSystem, resolver, state.curves, state.chartRows, state.chartTexts,
                             kCompactTableHelp);
  };
  const KeyCode key =
      runRowLoop(screen, state.cursor, state.pair, rules, kFluidTableHelp,
                 [&](const PairEntry&, const CellCursor&) { return resolveRow<Profile>(screen, settings, state, resolver); });
  if (key == platform::keys::PgUp) {  // the rows were blanked
    state.chartRows = {};
    state.chartTexts = {};
  }
  return key;
}

}  // namespace screens
