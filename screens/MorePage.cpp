#include "screens/MorePage.h"

#include "screens/ValueEntry.h"

namespace screens {

TableHeading morePageHeading(UnitSystem units) {
  TableHeading heading;
  for (std::size_t i = 0; i < kMorePageProperties.size(); ++i) {
    const engine::FurtherInfo& info = engine::infoOf(kMorePageProperties[i]);
    const std::string_view unit = units == UnitSystem::English ? info.unitEnglish : info.unitSi;
    heading[i] = {std::string(info.heading), unit == "-" ? std::string() : std::string(unit)};
  }
  return heading;
}

std::array<std::string, 7> morePageTexts(const engine::FurtherValues& values, UnitSystem units) {
  std::array<std::string, 7> texts;
  for (std::size_t i = 0; i < kMorePageProperties.size(); ++i) {
    const engine::Further f = kMorePageProperties[i];
    const engine::FurtherValue& v = values[f];
    // A blank before the number, as the table's own cells start.
    const int width = kCells[i].width() - 1;
    if (v.present) {
      const double shown = units == UnitSystem::English ? v.si * engine::infoOf(f).englishPerSi : v.si;
      texts[i] = " " + engine::formatFurther(shown, width);
    } else if (v.absence == engine::Absence::NotAvailable) {
      texts[i] = " " + std::string(engine::kNotAvailableText);
    }
  }
  return texts;
}

void showMorePage(platform::TextScreen& screen, UnitSystem units, const MorePageRows& rows, int cursorRow,
                  std::string_view tableCompactHelp) {
  namespace keys = platform::keys;
  const platform::Picture saved = screen.picture();
  screen.setColour(platform::LightGrey, platform::Blue);
  drawHeading(screen, morePageHeading(units));
  writeAt(screen, 24, 5, padded(kMorePageHelp, 75));
  writeAt(screen, 25, 5, blanks(75));
  screen.setCompactHelp("    " + std::string(kMorePageHelp));
  screen.setColour(platform::BrightWhite, platform::Blue);
  for (int row = 1; row <= kStateRows; ++row) {
    const std::optional<engine::FurtherValues>& values = rows[static_cast<std::size_t>(row - 1)];
    paintRow(screen, kFirstStateScreenRow + 2 * (row - 1),
             values ? morePageTexts(*values, units) : std::array<std::string, 7>{});
  }

  int row = cursorRow >= 1 && cursorRow <= kStateRows ? cursorRow : 1;
  int cell = 1;
  KeyCode key;
  while (key != keys::F3 && key != keys::Esc) {
    // The reason of the cell under the cursor, for a value it has not.
    const std::optional<engine::FurtherValues>& values = rows[static_cast<std::size_t>(row - 1)];
    const engine::FurtherValue* v =
        values ? &(*values)[kMorePageProperties[static_cast<std::size_t>(cell - 1)]] : nullptr;
    screen.setColour(platform::LightGrey, platform::Blue);
    writeAt(screen, kMessageRow, kMessageColumn,
            padded(v && !v->present ? messageLine(v->reason) : std::string(), kMessageLineWidth));
    screen.placeCursor(kFirstStateScreenRow + 2 * (row - 1), kCells[static_cast<std::size_t>(cell - 1)].first,
                       platform::CursorShape::Block);
    key = screen.pollKey();
    if (key == keys::Up) row = row == 1 ? kStateRows : row - 1;
    if (key == keys::Down) row = row == kStateRows ? 1 : row + 1;
    if (key == keys::Left) cell = cell == 1 ? 7 : cell - 1;
    if (key == keys::Right || key == keys::Enter) cell = cell == 7 ? 1 : cell + 1;
  }
  screen.showPicture(saved);
  screen.setCompactHelp(tableCompactHelp);
}

}  // namespace screens
