#pragma once
// The Psych program's table: moist air at a barometric pressure typed on the
// settings line, rows from a known dry bulb or humidity ratio and one other
// value, in the cells and number masks every moist-air table shares.

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/NumberReading.h"
#include "charts/PsychCharts.h"
#include "psych/Display.h"
#include "psych/Rows.h"
#include "screens/ChartScreen.h"
#include "psych/Further.h"
#include "screens/MorePage.h"
#include "screens/TableProgram.h"

namespace screens {

class MoistAirTable final : public screens::TableSubject {
 public:
  static constexpr std::string_view kProgramName = "Psych";
  static constexpr std::string_view kFluidName = "Moist air";
  static constexpr std::string_view kSettingsHelp =
      "Up/Down = Units; Digits, Enter = Pressure; PgDn = Enter Numbers; End = Quit";
  static_assert(kSettingsHelp.size() <= 75, "the help line holds 75 characters");
  static constexpr std::string_view kHint = "Enter Dry bulb or Humidity ratio first";
  static constexpr std::string_view kCompactHelp =
      "Cursors, Enter, Del = Edit; PgUp = Units; F2 = Chart; F3 = More; End = Quit";
  static constexpr int kPressureColumn = 51;
  static constexpr int kPressureWidth = 8;  // characters of a typed pressure

  MoistAirTable() {
    rules_.knownCells = {false, true, false, false, false, true, false, false};  // Tdb, W
    rules_.secondCells = [](int, std::string_view) {
      return screens::CellSet{false, true, true, true, true, true, true, true};
    };
    rules_.hint = kHint;
    rules_.onChart = [this](platform::TextScreen& screen) {
      screens::showCharts(
          screen, 1, [this](int) { return charts::psychrometricChart(units_, pressure(), rows_); },
          [](int) { return std::string(); }, kCompactHelp);
    };
    rules_.onMore = [this](platform::TextScreen& screen, int row) {
      // The second page's values, from the rows' states, only when asked.
      screens::MorePageRows further;
      for (std::size_t i = 0; i < further.size(); ++i) {
        if (states_[i]) further[i] = psych::furtherOf(psych::display::modelUnits(units_), *states_[i]);
      }
      screens::showMorePage(screen, units_, further, row, kCompactHelp);
    };
  }

  // The chart's key keeps a pointer to this table.
  MoistAirTable(const MoistAirTable&) = delete;
  MoistAirTable& operator=(const MoistAirTable&) = delete;

  engine::UnitSystem units() const { return units_; }
  double pressure() const { return barometer_.at(units_); }

  std::vector<screens::SettingsItem> settingsItems() const override {
    const bool editing = !pressureText_.empty();
    return {
        {5, "Fluid:  ", 12, std::string(kFluidName), 10, false},
        {23, "Units:  ", 30, std::string(screens::unitSystemName(units_)), 7, true},
        {41, "Pressure: ", kPressureColumn,
         editing ? pressureText_ : shownPressure() + " " + std::string(psych::display::pressureUnit(units_)), 28, true},
    };
  }

  int settingsCursorColumn() const override {
    return pressureText_.empty() ? 30 : kPressureColumn + static_cast<int>(pressureText_.size());
  }

  std::string_view settingsHelp() const override { return kSettingsHelp; }

  // Digits, a point, a sign or an exponent's letter after a digit start or
  // extend a typed pressure, Backspace takes its last character and Del the
  // whole of it; Enter, PgDn and Up or Down take it first (a pressure outside
  // the range is refused with a message and forgotten), then Up and Down
  // switch the unit system.
  screens::SettingsReply onSettingsKey(const platform::KeyCode& key) override {
    namespace keys = platform::keys;
    const bool exponent = key.size() == 1 && (key[0] == 'e' || key[0] == 'E') &&
                          engine::takesExponentLetter(pressureText_);
    if (key.size() == 1 &&
        ((key[0] >= '0' && key[0] <= '9') || key[0] == '.' || key[0] == '-' || key[0] == '+' || exponent)) {
      if (static_cast<int>(pressureText_.size()) < kPressureWidth) pressureText_ += key[0];
      return {};
    }
    if (key.size() == 1 && key[0] == screens::kBackspace) {
      if (!pressureText_.empty()) pressureText_.pop_back();
      return {};
    }
    if (key == keys::Del) {
      pressureText_.clear();
      return {};
    }
    if (key != keys::Enter && key != keys::PgDn && key != keys::Up && key != keys::Down) return {};
    if (!pressureText_.empty()) {
      std::string refused = takePressure();
      if (!refused.empty()) return {false, std::move(refused)};
    }
    if (key == keys::Up || key == keys::Down) {
      units_ = units_ == engine::UnitSystem::SI ? engine::UnitSystem::English : engine::UnitSystem::SI;
    }
    return {key == keys::PgDn, {}};
  }

  screens::TableHeading heading() const override {
    screens::TableHeading h;
    for (std::size_t i = 0; i < psych::display::kColumns.size(); ++i) {
      const psych::display::ColumnText& t = psych::display::textOf(psych::display::kColumns[i]);
      h[i] = {std::string(t.name), std::string(units_ == engine::UnitSystem::English ? t.headingEnglish : t.headingSi)};
    }
    return h;
  }

  const screens::EntryRules& entryRules() const override { return rules_; }

  screens::TableHelp tableHelp() const override {
    return {"Cursor Keys = Select Row/Col or Enter Value; PgUp = Units, Pressure",
            "Enter = Enter Value; Del = Erase; F2 = Chart; F3 = More; End = Quit", kCompactHelp};
  }

  std::array<std::string, 7> rowTexts(int row, const screens::PairEntry& pair, int secondColumn) override {
    std::optional<charts::AirPoint>& point = rows_[static_cast<std::size_t>(row - 1)];
    point.reset();
    std::optional<psych::MoistAir>& state = states_[static_cast<std::size_t>(row - 1)];
    state.reset();
    reason_.clear();
    psych::AirRow shown =
        psych::airRow(units_, pressure(), columnAt(pair.firstColumn), pair.firstText, columnAt(secondColumn), pair.secondText);
    if (!shown.valid) {
      reason_ = std::move(shown.reason);
      return screens::invalidRowTexts();
    }
    point = charts::AirPoint{shown.state.Tdb, shown.state.W};
    state = shown.state;
    return std::move(shown.texts);
  }

  std::string rowReason() const override { return reason_; }

  void rowsCleared() override {
    rows_ = {};
    states_ = {};
  }

 private:
  static psych::display::Column columnAt(int index) { return psych::display::kColumns[static_cast<std::size_t>(index - 1)]; }

  // The pressure as the settings line shows it: to 0.001 of its unit, with
  // all three places ("101.325", "84.500", "12.256"), typed or switched.
  std::string shownPressure() const {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, pressure(), std::chars_format::fixed, 3);
    return std::string(buf, r.ptr);
  }

  // Takes the typed pressure, or says why not; the typed text is forgotten
  // either way.
  std::string takePressure() {
    const engine::NumberReading<double> p = engine::readNumber<double>(pressureText_);
    pressureText_.clear();
    const psych::Range r = pressureRange(psych::display::modelUnits(units_));
    if (!p.wellFormed || !(p.value >= r.min && p.value <= r.max)) {
      return "Pressure must be " + psych::display::pressureRangeText(units_);
    }
    barometer_ = psych::display::Barometer{true, p.value, units_};
    return {};
  }

  engine::UnitSystem units_ = engine::UnitSystem::SI;
  psych::display::Barometer barometer_;
  std::string pressureText_;
  screens::EntryRules rules_;
  charts::AirRows rows_;  // the valid rows' dry bulbs and humidity ratios, for the chart
  std::array<std::optional<psych::MoistAir>, screens::kStateRows> states_;  // the valid rows' states, for F3
  std::string reason_;    // why the row computed last is invalid
};

}  // namespace screens
