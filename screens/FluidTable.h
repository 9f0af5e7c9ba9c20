#pragma once
// The table of a fluid of the T, P, v, u, h, s, x programs (R134a, R12,
// Steam) over its compiled rows: the settings line (fluid, unit system,
// basis, reference state), the heading, the entry rules (no quality above
// the critical point), the rows and why a row is invalid, the p-h and T-s
// charts of the rows on F2, their further properties on F3, and on F4 the
// rows read as a cycle.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/CycleLegs.h"
#include "charts/FluidCharts.h"
#include "engine/FluidRows.h"
#include "platform/KeyCode.h"
#include "platform/TextScreen.h"
#include "screens/ChartScreen.h"
#include "screens/MorePage.h"
#include "screens/StateTableScreen.h"
#include "screens/TableCycle.h"
#include "screens/TableProgram.h"
#include "screens/TableState.h"
#include "screens/ValueEntry.h"

namespace screens {

// The cells of a fluid table: the known temperature or pressure, then any
// other property, but no quality when the known value lies above the
// critical point.
EntryRules fluidEntryRules(const engine::FluidRows& rows, UnitSystem units);

// Runs the row editor of a fluid table until a pair is complete (a cursor
// key or Enter after a second value), or End or PgUp. On return row 4 shows
// "Please wait" unless the key was PgUp; the cursor is still on the cell of
// the second value.
EntryOutcome enterStatePair(platform::TextScreen& screen, CellCursor& cursor, const engine::FluidRows& rows,
                            UnitSystem units);

class FluidTable final : public TableSubject {
 public:
  static constexpr std::string_view kSettingsHelp = "Cursor Keys = Toggle Entry; PgDn = Enter Numbers; End = Quit";
  static constexpr int kUnitsColumn = 30;

  static constexpr std::string_view kChoiceHelp =
      "Left/Right = Fluid; Up/Down = Units; F5 = Ref; PgDn = Numbers; End = Quit";

  // rows: the fluid's, already started (model data and reference state
  // ready); they outlive the table.
  explicit FluidTable(const engine::FluidRows& rows);
  // A table of several fluids, one at a time, chosen on the settings line
  // (Left and Right go round them), each on the reference states it takes
  // (F5 goes round them, its default first); the first is shown first.
  explicit FluidTable(std::vector<std::vector<const engine::FluidRows*>> choices);

  // The entry rules and the chart key keep a pointer to this table.
  FluidTable(const FluidTable&) = delete;
  FluidTable& operator=(const FluidTable&) = delete;

  std::vector<SettingsItem> settingsItems() const override;
  int settingsCursorColumn() const override { return kUnitsColumn; }
  std::string_view settingsHelp() const override { return choices_.size() > 1 ? kChoiceHelp : kSettingsHelp; }
  // Up and Down switch the unit system, Left and Right the fluid of a table
  // of several, F5 its reference state; PgDn leaves.
  SettingsReply onSettingsKey(const KeyCode& key) override;
  bool settingsMessages() const override { return false; }

  TableHeading heading() const override;
  void drawHeadingRows(platform::TextScreen& screen) const override;
  const EntryRules& entryRules() const override { return rules_; }
  TableHelp tableHelp() const override { return kFluidTableHelp; }
  // Computes the row; the typed values are kept in the table (the second in
  // the resolution's own units, a quality clamped to 0..1), a valid row's
  // state and its shown P, h and s for the charts.
  std::array<std::string, 7> rowTexts(int row, const PairEntry& pair, int secondColumn) override;
  std::string rowReason() const override { return reason_; }
  void rowsCleared() override;

  // The rows as they stand read as a cycle (F4), for the message line and
  // the line above it.
  TableNote cycle() const;

  const TableSettings& settings() const { return settings_; }
  const StateTable& table() const { return table_; }

 private:
  // Shows the fluid at choices_[i] on its reference state r: its name and
  // reference state on the settings line, its charts computed afresh, no
  // typed value kept.
  void choose(std::size_t i, std::size_t r);
  // A blend's bubble and dew states at the entry's known value, in words.
  std::string glideWords(const engine::RowEntry& entry) const;

  std::vector<std::vector<const engine::FluidRows*>> choices_;
  std::size_t chosen_ = 0, reference_ = 0;
  int fluidWidth_ = 0;  // the longest fluid name, blanked before a name is written
  const engine::FluidRows* rows_;
  TableSettings settings_;
  EntryRules rules_;
  StateTable table_;
  charts::TableRows chartRows_;                    // the valid rows' states, for the charts
  std::array<charts::CycleState, 7> chartTexts_;   // their P, h and s as shown, for the legs between them
  std::array<bool, 7> shown_{};                    // which rows show a computed row, valid or Invalid
  std::array<std::optional<charts::FluidCurves>, 2> curves_;  // the charts' curves in SI and English, once computed
  // The valid rows as solved, for their properties beyond the seven columns
  // on the second page (F3).
  std::array<std::optional<engine::FluidRow>, kStateRows> solved_;
  std::string reason_;
};

}  // namespace screens
