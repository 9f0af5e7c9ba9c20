#pragma once
// The state table: frame, heading, help lines, and the loop that takes one
// entered pair after another, checks and resolves it and redraws its row.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/Formatting.h"
#include "frontend/NumberReading.h"
#include "frontend/RowResolver.h"
#include "frontend/SharedTypes.h"
#include "frontend/ValueEntry.h"
#include "platform/KeyCode.h"
#include "platform/TextScreen.h"

namespace frontend {

inline constexpr std::array<int, 6> kSeparatorColumns{11, 24, 37, 48, 59, 70};

// Horizontal rules on rows 1, 5, 9, 11, ..., 23 and the column separators,
// in the current colours.
inline void drawTableFrame(platform::TextScreen& screen) {
  const std::string rule(79, platform::cp437::Horizontal);
  for (int row : {1, 5, 9, 11, 13, 15, 17, 19, 21, 23}) writeAt(screen, row, 1, rule);
  for (int column : kSeparatorColumns) {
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
template <Fluid F>
void drawTableHeading(platform::TextScreen& screen, std::string_view units) {
  struct HeadingColumn {
    int blanks;
    std::string_view name, si, english;
  };
  constexpr std::string_view siPressure = F == Fluid::R12 ? "    Mpa    " : "    MPa    ";
  const std::array<HeadingColumn, 7> heading{{
      {7, "   T,   ", " Deg C  ", " Deg F  "},
      {12, "     P,     ", siPressure, "    psia   "},
      {12, "     v,     ", "   m3/kg    ", "  ft3/lbm   "},
      {10, "    u,   ", "  kJ/kg   ", " Btu/lbm  "},
      {10, "    h,    ", "  kJ/kg   ", " Btu/lbm  "},
      {10, "    s,    ", "  kJ/kg-K ", " Btu/lbm-R"},
      {8, "    x  ", "", ""},
  }};
  for (std::size_t i = 0; i < heading.size(); ++i) {
    writeAt(screen, 7, kColumns[i].screenColumn, blanks(heading[i].blanks));
    writeAt(screen, 7, kColumns[i].screenColumn, heading[i].name);
  }
  for (std::size_t i = 0; i < heading.size(); ++i) {
    writeAt(screen, 8, kColumns[i].screenColumn, blanks(heading[i].blanks));
    if (units == "SI") writeAt(screen, 8, kColumns[i].screenColumn, heading[i].si);
    if (units == "English") writeAt(screen, 8, kColumns[i].screenColumn, heading[i].english);
  }
}

// Shared state of the table screen, owned by the program shell.
template <Fluid F>
struct TableState {
  StateTable<RealOf<F>> table;
  CellCursor cursor;
  PairEntry pair;
};

// Checks, resolves and redraws the row on the cursor row from a completed
// pair: both typed values are stored in the table (in display units, a
// quality clamped to 0..1; resolution then leaves the second cell in internal
// units), and the row shows the resolved state or "Invalid" alone.
template <Fluid F, class Resolver>
  requires RowResolver<Resolver, RealOf<F>>
void resolveRow(platform::TextScreen& screen, const TableSettings& settings, TableState<F>& state,
                Resolver& resolver) {
  using Real = RealOf<F>;
  CellCursor& cursor = state.cursor;
  const PairEntry& pair = state.pair;
  const int r = (cursor.row - kFirstStateScreenRow) / 2 + 1;

  const int knownColumn = pair.firstColumn == 1 ? 1 : 2;
  const std::string_view knownLetter = knownColumn == 1 ? "t" : "p";
  const NumberReading<Real> known = readNumber<Real>(pair.firstText);
  state.table.at(r, knownColumn) = known.value;

  const int secondColumn = columnIndexFromScreenColumn(cursor.column);
  const std::string_view secondLetter = kColumns[static_cast<std::size_t>(secondColumn - 1)].letter;
  const NumberReading<Real> second = readNumber<Real>(pair.secondText);
  Real secondValue = second.value;
  if (secondColumn == 7) {
    if (secondValue > Real{1}) secondValue = Real{1};
    if (secondValue < Real{0}) secondValue = Real{0};
  }
  state.table.at(r, secondColumn) = secondValue;

  ValidityFlag flag = "n";
  ResolvedState<Real> result{};
  if (known.wellFormed && second.wellFormed &&
      resolver.checkKnownValue(knownLetter, state.table.at(r, knownColumn), settings.unitSystem) == "y") {
    if constexpr (F == Fluid::R134a) {
      result = resolver.resolveState(settings.unitSystem, static_cast<std::int16_t>(knownColumn), secondLetter,
                                     state.table.at(r, knownColumn), state.table.at(r, secondColumn));
    } else {
      Real knownCopy = state.table.at(r, knownColumn);
      Real secondCopy = state.table.at(r, secondColumn);
      result = resolver.resolveState(settings.unitSystem, static_cast<std::int16_t>(knownColumn), secondLetter,
                                     knownCopy, secondCopy);
      state.table.at(r, knownColumn) = knownCopy;
      state.table.at(r, secondColumn) = secondCopy;
    }
    flag = resolver.checkResolvedState(settings.unitSystem, result);
  }

  writeAt(screen, kMessageRow, kMessageColumn, blanks(12));

  const DisplayMasks& masks = resolver.masks();
  const bool valid = flag == "y";
  struct RowCell {
    int screenColumn;
    int blanks;
    const std::string& mask;
    Real value;
  };
  const std::array<RowCell, 6> cells{{{1, 6, masks.T, result.T},
                                      {12, 8, masks.P, result.P},
                                      {25, 9, masks.v, result.v},
                                      {38, 6, masks.h, result.u},
                                      {49, 6, masks.h, result.h},
                                      {60, 8, masks.s, result.s}}};
  for (const RowCell& cell : cells) {
    writeAt(screen, cursor.row, cell.screenColumn, blanks(cell.blanks));
    if (valid) writeAt(screen, cursor.row, cell.screenColumn, formatWithMask(cell.mask, cell.value));
  }
  writeAt(screen, cursor.row, 71, blanks(9));
  if (valid) {
    if (result.x >= Real{0}) {
      writeAt(screen, cursor.row, 71, formatWithMask(masks.x, result.x));
    } else if (result.x == Real{-1}) {
      writeAt(screen, cursor.row, 71, "CL Approx");
    }
  } else {
    writeAt(screen, cursor.row, 71, "Invalid");
  }
}

// The table screen from entry to End or PgUp, which it returns. Everything
// it writes while running is bright white on blue; the help lines and the
// colours on return are the base light grey on blue.
template <Fluid F, class Resolver>
  requires RowResolver<Resolver, RealOf<F>>
KeyCode runStateTable(platform::TextScreen& screen, const TableSettings& settings, TableState<F>& state,
                      Resolver& resolver) {
  namespace keys = platform::keys;
  CellCursor& cursor = state.cursor;
  cursor.columnIndex = 1;
  cursor.fieldWidth = 7;

  screen.setColour(platform::LightGrey, platform::Blue);
  writeAt(screen, 24, 5, "Cursor Keys = Select Row/Col or Enter Value; PgUp = Change Units");
  writeAt(screen, 25, 5, "Enter = Enter Value; Del = Erase; End = Quit                         ");

  cursor.row = kFirstStateScreenRow;
  cursor.column = 1;
  KeyCode lastKey;

  screen.setColour(platform::BrightWhite, platform::Blue);
  for (int row = kFirstStateScreenRow; row <= kLastStateScreenRow; row += 2) {
    writeAt(screen, row, 1, " ");
    writeAt(screen, row, 12, " ");
  }

  while (lastKey != keys::End && lastKey != keys::PgUp) {
    state.pair.secondText.clear();
    screen.placeCursor(cursor.row, cursor.column, platform::CursorShape::Block);

    EntryOutcome outcome = enterStatePair<F>(screen, cursor, settings.unitSystem);
    state.pair = std::move(outcome.pair);
    lastKey = std::move(outcome.lastKey);

    if (!state.pair.secondText.empty()) {
      screen.flush();  // "Please wait" stays visible while the row is computed
      resolveRow<F>(screen, settings, state, resolver);
      cursor.row = static_cast<std::int16_t>(cursor.row + 2);
      if (cursor.row > kLastStateScreenRow) cursor.row = kFirstStateScreenRow;
    }
    cursor.column = 1;
    cursor.columnIndex = 1;
    cursor.fieldWidth = 7;
  }

  screen.setColour(platform::LightGrey, platform::Blue);
  return lastKey;
}

}  // namespace frontend
