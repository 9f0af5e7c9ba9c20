#pragma once
// The Gas program's table: one ideal gas at a time, chosen on the settings
// line with the unit system and the basis; a row from any one of T, h, u,
// s0, Pr and vr, in the cells and number masks every ideal-gas table shares.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/NumberReading.h"
#include "gas/Display.h"
#include "gas/Rows.h"
#include "gas/Transport.h"
#include "screens/MorePage.h"
#include "screens/TableProgram.h"
#include "units/Units.h"

namespace screens {

class IdealGasTable final : public screens::TableSubject {
 public:
  static constexpr std::string_view kProgramName = "Gas";
  static constexpr std::string_view kSettingsHelp =
      "Left/Right = Gas; Up/Down = Units; B = Basis; PgDn = Numbers; End = Quit";
  static_assert(kSettingsHelp.size() <= 75, "the help line holds 75 characters");
  static constexpr std::string_view kHint = "Enter one value: T, h, u, s0, Pr or vr";
  static constexpr std::string_view kCompactHelp =
      "  Cursors, Enter, Del = Edit; PgUp = Gas, Units, Basis; F3 = More; End = Quit";
  static_assert(kCompactHelp.size() <= 79, "the 24-row help line holds 79 characters");

  IdealGasTable() {
    rules_.knownCells = {false, true, true, true, true, true, true, false};  // all but cp
    rules_.oneValue = true;
    rules_.hint = kHint;
    rules_.onMore = [this](platform::TextScreen& screen, int row) {
      // The second page's values, from the rows' temperatures, only when
      // asked: the gas's properties there and its dilute-gas transport.
      screens::MorePageRows further;
      for (std::size_t i = 0; i < further.size(); ++i) {
        if (!temperatures_[i]) continue;
        further[i] = gas::furtherAt(gas_, *temperatures_[i]);
      }
      screens::showMorePage(screen, units_, further, row, kCompactHelp);
    };
  }

  gas::Gas gas() const { return gas_; }
  engine::UnitSystem units() const { return units_; }
  gas::display::Basis basis() const { return basis_; }

  // The entropy's datum beside the basis: air's is that of the classic air
  // table, the pure gases' the absolute (third-law) entropy.
  std::vector<screens::SettingsItem> settingsItems() const override {
    return {
        {5, "Gas:    ", 12, std::string(gas::info(gas_).formula), 10, true},
        {23, "Units:  ", 30, std::string(screens::unitSystemName(units_)), 7, true},
        {41, "Basis:  ", 48, basis_ == gas::display::Basis::Mass ? "mass" : "mole", 10, true},
        {59, "s0 datum: ", 70, gas_ == gas::Gas::Air ? "air table" : "absolute", 9, false},
    };
  }

  int settingsCursorColumn() const override { return 12; }
  std::string_view settingsHelp() const override { return kSettingsHelp; }

  screens::SettingsReply onSettingsKey(const platform::KeyCode& key) override {
    namespace keys = platform::keys;
    if (key == keys::Right || key == keys::Left) {
      const int step = key == keys::Right ? 1 : gas::kGasCount - 1;
      gas_ = static_cast<gas::Gas>((static_cast<int>(gas_) + step) % gas::kGasCount);
    } else if (key == keys::Up || key == keys::Down) {
      units_ = units_ == engine::UnitSystem::SI ? engine::UnitSystem::English : engine::UnitSystem::SI;
    } else if (key == "b" || key == "B") {
      basis_ = basis_ == gas::display::Basis::Mass ? gas::display::Basis::Mole : gas::display::Basis::Mass;
    }
    return {key == keys::PgDn, {}};
  }

  screens::TableHeading heading() const override {
    screens::TableHeading h;
    for (std::size_t i = 0; i < gas::display::kColumns.size(); ++i) {
      const gas::display::Heading c = gas::display::headingOf(gas::display::kColumns[i], units_, basis_);
      h[i] = {std::string(c.name), std::string(c.unit)};
    }
    return h;
  }

  const screens::EntryRules& entryRules() const override { return rules_; }

  screens::TableHelp tableHelp() const override {
    return {"Cursor Keys = Select Row/Col or Enter Value; PgUp = Gas, Units, Basis",
            "Enter = Enter Value; Del = Erase; F3 = More; End = Quit", kCompactHelp};
  }

  std::array<std::string, 7> rowTexts(int row, const screens::PairEntry& pair, int /*secondColumn*/) override {
    gas::GasRow shown =
        gas::gasRow(gas_, units_, basis_, gas::display::kColumns[static_cast<std::size_t>(pair.firstColumn - 1)], pair.firstText);
    std::optional<double>& temperature = temperatures_[static_cast<std::size_t>(row - 1)];
    temperature.reset();
    reason_ = std::move(shown.reason);
    if (!shown.valid) return screens::invalidRowTexts();
    // The row's temperature in K (R in English), for the second page.
    const std::size_t column = static_cast<std::size_t>(gas::display::Column::T);
    temperature = units_ == engine::UnitSystem::English ? shown.values[column] / units::kRankinePerKelvin
                                                        : shown.values[column];
    return std::move(shown.texts);
  }

  void rowsCleared() override { temperatures_ = {}; }

  std::string rowReason() const override { return reason_; }

 private:
  gas::Gas gas_ = gas::Gas::Air;
  engine::UnitSystem units_ = engine::UnitSystem::SI;
  gas::display::Basis basis_ = gas::display::Basis::Mass;
  screens::EntryRules rules_;
  std::string reason_;  // why the row computed last is invalid
  std::array<std::optional<double>, screens::kStateRows> temperatures_;  // the valid rows' T in K, for F3
};

}  // namespace screens
