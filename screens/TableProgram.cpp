#include "screens/TableProgram.h"

namespace screens {

std::string centred(std::string_view text, int width) {
  const int left = (width - static_cast<int>(text.size())) / 2;
  return blanks(left > 0 ? left : 0) + std::string(text);
}

std::array<std::string, 7> invalidRowTexts() {
  std::array<std::string, 7> texts;
  texts[6] = std::string(engine::kInvalidText);
  return texts;
}

void drawHeading(platform::TextScreen& screen, const TableHeading& heading) {
  for (std::size_t i = 0; i < heading.size(); ++i) {
    const CellSpan& cell = kCells[i];
    const std::string name = heading[i].name.empty() ? std::string() : heading[i].name + ",";
    writeAt(screen, 7, cell.first, padded(centred(name, cell.width()), cell.width()));
    writeAt(screen, 8, cell.first, padded(centred(heading[i].unit, cell.width()), cell.width()));
  }
}

void TableSubject::drawHeadingRows(platform::TextScreen& screen) const { drawHeading(screen, heading()); }

void drawSettingsLine(platform::TextScreen& screen, const TableSubject& subject) {
  for (const SettingsItem& item : subject.settingsItems()) {
    screen.setColour(platform::LightGrey, platform::Blue);
    writeAt(screen, settings_line::kRow, item.labelColumn, item.label);
    writeAt(screen, settings_line::kRow, item.valueColumn, blanks(item.width));
    if (item.bright) screen.setColour(platform::BrightWhite, platform::Blue);
    writeAt(screen, settings_line::kRow, item.valueColumn, std::string_view(item.value).substr(0, item.width));
  }
  screen.setColour(platform::LightGrey, platform::Blue);
}

KeyCode runSubjectSettings(platform::TextScreen& screen, TableSubject& subject) {
  namespace keys = platform::keys;
  screen.setColour(platform::LightGrey, platform::Blue);
  writeAt(screen, 24, 1, blanks(10));
  writeAt(screen, 25, 1, blanks(12));
  writeAt(screen, 24, 5, blanks(75));
  writeAt(screen, 25, 5, padded(subject.settingsHelp().substr(0, 75), 75));
  screen.setCompactHelp("");  // on 24 rows, row 25's help alone shows on row 24

  drawSettingsLine(screen, subject);
  for (;;) {
    screen.placeCursor(settings_line::kRow, subject.settingsCursorColumn(), platform::CursorShape::Block);
    const KeyCode key = screen.pollKey();
    if (key.empty()) continue;
    if (key == keys::End) break;
    const SettingsReply reply = subject.onSettingsKey(key);
    drawSettingsLine(screen, subject);
    if (subject.settingsMessages()) writeAt(screen, kMessageRow, kMessageColumn, padded(reply.message, 75));
    if (key == keys::PgDn && reply.leave) return key;
  }
  if (subject.settingsMessages()) writeAt(screen, kMessageRow, kMessageColumn, blanks(75));
  return keys::End;
}

KeyCode runSubjectTable(platform::TextScreen& screen, TableSubject& subject, CellCursor& cursor, PairEntry& pair) {
  const KeyCode key = runRowLoop(screen, cursor, pair, subject.entryRules(), subject.tableHelp(),
                                 [&](const PairEntry& typed, const CellCursor& at) {
                                   screen.setColour(platform::BrightWhite, platform::Blue);
                                   const int row = (at.row - kFirstStateScreenRow) / 2 + 1;
                                   paintRow(screen, at.row, subject.rowTexts(row, typed, at.columnIndex));
                                   return subject.rowReason();
                                 });
  subject.rowsCleared();
  return key;
}

int TableProgram::run(platform::TextScreen& screen, platform::ProgramChain& chain) {
  namespace keys = platform::keys;
  screen.clear();
  screen.selectColourTextMode();
  screen.setColour(platform::LightGrey, platform::Blue);
  for (int row = 1; row <= platform::kRows; ++row) writeAt(screen, row, 1, blanks(platform::kColumns));
  drawTableFrame(screen);
  lastKey_.clear();

  while (lastKey_ != keys::End) {
    lastKey_ = runSubjectSettings(screen, subject_);
    if (lastKey_ == keys::End) break;
    subject_.drawHeadingRows(screen);
    lastKey_ = runSubjectTable(screen, subject_, cursor_, pair_);
  }

  handOverFailure_ = chain.handOver(platform::kMenuProgramName);
  screen.clear();
  return 1;
}

}  // namespace screens
