#pragma once
// The shell of every table program: the frame, the settings line, seven
// state rows, the keys and the hand-over to the menu, with the settings
// items, the heading, the cells that take values and the rows supplied by
// the substance's table.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/RowEngine.h"
#include "screens/StateTableScreen.h"
#include "screens/TableState.h"
#include "screens/ValueEntry.h"
#include "platform/KeyCode.h"
#include "platform/ProgramChain.h"
#include "platform/TextScreen.h"

namespace screens {

// One item of the settings line: its label and its value, each at its
// screen column; a bright value is one the keys change.
struct SettingsItem {
  int labelColumn = 0;
  std::string label;
  int valueColumn = 0;
  std::string value;
  int width = 0;  // of the value, blanked before it is written
  bool bright = false;
};

// What a key on the settings screen did: whether the table may be entered
// now (PgDn with nothing pending) and a message for row 4 (empty: none).
struct SettingsReply {
  bool leave = false;
  std::string message;
};

// The heading of one cell: its name on row 7 and its unit on row 8.
struct HeadingCell {
  std::string name, unit;
};
using TableHeading = std::array<HeadingCell, 7>;

// A substance's table as the shell sees it. rowTexts is given a complete
// row as typed (its number 1 to 7, the second value in the cursor's cell)
// and returns the seven texts the row shows, "Invalid" alone in the last
// cell when it has no state; rowsCleared says the table was blanked.
class TableSubject {
 public:
  virtual ~TableSubject() = default;
  virtual std::vector<SettingsItem> settingsItems() const = 0;
  virtual int settingsCursorColumn() const = 0;
  virtual std::string_view settingsHelp() const = 0;
  // Any key on the settings screen but End, which always leaves.
  virtual SettingsReply onSettingsKey(const KeyCode& key) = 0;
  // Whether the settings screen says anything on the message line (row 4),
  // which it then keeps for its messages; a settings line whose keys cannot
  // go wrong leaves the row alone.
  virtual bool settingsMessages() const { return true; }

  virtual TableHeading heading() const = 0;
  // Writes the heading on rows 7 and 8; by default heading()'s cells, each
  // centred in its cell.
  virtual void drawHeadingRows(platform::TextScreen& screen) const;
  virtual const EntryRules& entryRules() const = 0;
  virtual TableHelp tableHelp() const = 0;
  virtual std::array<std::string, 7> rowTexts(int row, const PairEntry& pair, int secondColumn) = 0;
  // Why the row rowTexts gave last shows "Invalid", in words, for the
  // message line; empty when it is valid or the subject names no reason.
  virtual std::string rowReason() const { return {}; }
  virtual void rowsCleared() {}
};

// The text centred in a field of the given width (a half place to the left).
inline std::string centred(std::string_view text, int width) {
  const int left = (width - static_cast<int>(text.size())) / 2;
  return blanks(left > 0 ? left : 0) + std::string(text);
}

// The texts of an invalid row.
inline std::array<std::string, 7> invalidRowTexts() {
  std::array<std::string, 7> texts;
  texts[6] = std::string(engine::kInvalidText);
  return texts;
}

// Names on row 7 (with a comma, as the fluid tables write them) and units on
// row 8, each centred in its cell, every cell blanked first.
inline void drawHeading(platform::TextScreen& screen, const TableHeading& heading) {
  for (std::size_t i = 0; i < heading.size(); ++i) {
    const CellSpan& cell = kCells[i];
    const std::string name = heading[i].name.empty() ? std::string() : heading[i].name + ",";
    writeAt(screen, 7, cell.first, padded(centred(name, cell.width()), cell.width()));
    writeAt(screen, 8, cell.first, padded(centred(heading[i].unit, cell.width()), cell.width()));
  }
}

inline void TableSubject::drawHeadingRows(platform::TextScreen& screen) const { drawHeading(screen, heading()); }

inline void drawSettingsLine(platform::TextScreen& screen, const TableSubject& subject) {
  for (const SettingsItem& item : subject.settingsItems()) {
    screen.setColour(platform::LightGrey, platform::Blue);
    writeAt(screen, settings_line::kRow, item.labelColumn, item.label);
    writeAt(screen, settings_line::kRow, item.valueColumn, blanks(item.width));
    if (item.bright) screen.setColour(platform::BrightWhite, platform::Blue);
    writeAt(screen, settings_line::kRow, item.valueColumn, std::string_view(item.value).substr(0, item.width));
  }
  screen.setColour(platform::LightGrey, platform::Blue);
}

// The settings screen: the subject's items and help line, its keys, until
// End or a PgDn that it lets through, which it returns. Row 4 shows the
// subject's messages while it runs and is blank on return, for a subject
// that has messages.
inline KeyCode runSubjectSettings(platform::TextScreen& screen, TableSubject& subject) {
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

// The table screen of a subject from entry to End or PgUp, which it returns;
// the subject is told the rows were blanked (by PgUp, or by the end of the
// program).
inline KeyCode runSubjectTable(platform::TextScreen& screen, TableSubject& subject, CellCursor& cursor,
                               PairEntry& pair) {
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

// Paints the screen and alternates between the settings screen and the
// table until End, then hands control back to the menu program. Returns only
// when that hand-over failed, after clearing the screen, with status 1.
class TableProgram {
 public:
  explicit TableProgram(TableSubject& subject) : subject_(subject) {}

  int run(platform::TextScreen& screen, platform::ProgramChain& chain) {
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

  const KeyCode& lastKey() const { return lastKey_; }
  const std::string& handOverFailure() const { return handOverFailure_; }

 private:
  TableSubject& subject_;
  CellCursor cursor_;
  PairEntry pair_;
  KeyCode lastKey_;
  std::string handOverFailure_;
};

}  // namespace screens
