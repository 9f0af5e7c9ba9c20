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
std::string centred(std::string_view text, int width);

// The texts of an invalid row.
std::array<std::string, 7> invalidRowTexts();

// Names on row 7 (with a comma, as the fluid tables write them) and units on
// row 8, each centred in its cell, every cell blanked first.
void drawHeading(platform::TextScreen& screen, const TableHeading& heading);

// The settings line of the subject's items, in the base colours.
void drawSettingsLine(platform::TextScreen& screen, const TableSubject& subject);

// The settings screen: the subject's items and help line, its keys, until
// End or a PgDn that it lets through, which it returns. Row 4 shows the
// subject's messages while it runs and is blank on return, for a subject
// that has messages.
KeyCode runSubjectSettings(platform::TextScreen& screen, TableSubject& subject);

// The table screen of a subject from entry to End or PgUp, which it returns;
// the subject is told the rows were blanked (by PgUp, or by the end of the
// program).
KeyCode runSubjectTable(platform::TextScreen& screen, TableSubject& subject, CellCursor& cursor, PairEntry& pair);

// Paints the screen and alternates between the settings screen and the
// table until End, then hands control back to the menu program. Returns only
// when that hand-over failed, after clearing the screen, with status 1.
class TableProgram {
 public:
  explicit TableProgram(TableSubject& subject) : subject_(subject) {}

  int run(platform::TextScreen& screen, platform::ProgramChain& chain);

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
