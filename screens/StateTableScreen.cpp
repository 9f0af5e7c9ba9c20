#include "screens/StateTableScreen.h"

#include <cstdint>
#include <utility>

namespace screens {

void drawTableFrame(platform::TextScreen& screen) {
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

void drawTableHeading(platform::TextScreen& screen, const engine::Heading& heading, UnitSystem units) {
  for (std::size_t i = 0; i < heading.size(); ++i) {
    writeAt(screen, 7, kCells[i].first, blanks(heading[i].blanks));
    writeAt(screen, 7, kCells[i].first, heading[i].name);
  }
  for (std::size_t i = 0; i < heading.size(); ++i) {
    writeAt(screen, 8, kCells[i].first, blanks(heading[i].blanks));
    writeAt(screen, 8, kCells[i].first, units == UnitSystem::English ? heading[i].english : heading[i].si);
  }
}

void paintRow(platform::TextScreen& screen, int screenRow, const std::array<std::string, 7>& texts) {
  for (std::size_t i = 0; i < kCells.size(); ++i) {
    eraseCell(screen, screenRow, static_cast<int>(i) + 1);
    if (!texts[i].empty()) {
      writeAt(screen, screenRow, kCells[i].first,
              std::string_view(texts[i]).substr(0, static_cast<std::size_t>(kCells[i].width())));
    }
  }
}

KeyCode runRowLoop(platform::TextScreen& screen, CellCursor& cursor, PairEntry& pair, const EntryRules& rules,
                   const TableHelp& help, const RowComputation& computeRow) {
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

}  // namespace screens
