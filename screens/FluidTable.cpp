#include "screens/FluidTable.h"

#include <algorithm>

#include "engine/NumberReading.h"

namespace screens {

namespace {

// A typed known value as the fluid reads it: a 32-bit fluid reads it in its
// own precision (the value converts to 64 bits and back exactly).
double knownValueOf(const engine::FluidRows& rows, std::string_view text) {
  if (rows.facts().singlePrecision) return static_cast<double>(engine::readNumber<float>(text).value);
  return engine::readNumber<double>(text).value;
}

// A cell's text without the blanks of its mask.
std::string trimmedText(const std::string& t) {
  const auto b = t.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
}

constexpr CellSet kKnownCells{false, true, true, false, false, false, false, false};  // T, P

// The cells of the second value: any but the quality's above the critical point.
CellSet secondCells(const engine::FluidRows& rows, UnitSystem units, int knownColumn, std::string_view knownText) {
  CellSet cells{false, true, true, true, true, true, true, true};
  cells[7] = !rows.qualityCellSkipped(knownValueOf(rows, knownText), engine::propertyAtColumn(knownColumn), units);
  return cells;
}

}  // namespace

EntryRules fluidEntryRules(const engine::FluidRows& rows, UnitSystem units) {
  EntryRules rules;
  rules.knownCells = kKnownCells;
  rules.secondCells = [&rows, units](int knownColumn, std::string_view knownText) {
    return secondCells(rows, units, knownColumn, knownText);
  };
  return rules;
}

EntryOutcome enterStatePair(platform::TextScreen& screen, CellCursor& cursor, const engine::FluidRows& rows,
                            UnitSystem units) {
  const EntryRules rules = fluidEntryRules(rows, units);
  return ValueEntry(screen, cursor, rules).run();
}

FluidTable::FluidTable(const engine::FluidRows& rows)
    : FluidTable(std::vector<std::vector<const engine::FluidRows*>>{{&rows}}) {}

FluidTable::FluidTable(std::vector<std::vector<const engine::FluidRows*>> choices)
    : choices_(std::move(choices)), rows_(choices_.front().front()) {
  settings_.unitSystem = UnitSystem::SI;
  settings_.basis = "mass";
  for (const auto& c : choices_) {
    fluidWidth_ = std::max(fluidWidth_, static_cast<int>(c.front()->facts().name.size()));
  }
  choose(0, 0);

  rules_.knownCells = kKnownCells;
  rules_.secondCells = [this](int knownColumn, std::string_view knownText) {
    return secondCells(*rows_, settings_.unitSystem, knownColumn, knownText);
  };
  rules_.onChart = [this](platform::TextScreen& screen) {
    showFluidCharts(screen, settings_.unitSystem, *rows_, curves_, chartRows_, chartTexts_, kCompactTableHelp);
  };
  rules_.onMore = [this](platform::TextScreen& screen, int row) {
    // The second page's values from the rows the table shows, worked out
    // only when it is asked for.
    MorePageRows further;
    for (std::size_t i = 0; i < further.size(); ++i) {
      if (solved_[i]) further[i] = rows_->further(settings_.unitSystem, *solved_[i]);
    }
    showMorePage(screen, settings_.unitSystem, further, row, kCompactTableHelp);
  };
  rules_.onCycle = [this] { return cycle(); };
  // A row being typed afresh has no state yet: the charts, the second page
  // and the cycle leave it out.
  rules_.onRowBlanked = [this](int row) {
    const std::size_t i = static_cast<std::size_t>(row - 1);
    chartRows_[i].reset();
    chartTexts_[i] = {};
    solved_[i].reset();
    shown_[i] = false;
  };
}

void FluidTable::choose(std::size_t i, std::size_t r) {
  chosen_ = i;
  reference_ = r;
  rows_ = choices_[i][r];
  const engine::FluidFacts& facts = rows_->facts();
  settings_.fluidName = std::string(facts.name);
  settings_.referenceLabel = std::string(facts.referenceLabel);
  settings_.reference = std::string(facts.reference(settings_.unitSystem));
  curves_ = {};
  table_ = {};
  rowsCleared();
}

// Fluid, unit system, basis and reference state at their columns; each
// value as wide as its text, so that a label's trailing blanks are all that
// erase what stood before, as the settings line has always been drawn.
std::vector<SettingsItem> FluidTable::settingsItems() const {
  const std::string units(unitSystemName(settings_.unitSystem));
  const auto width = [](const std::string& s) { return static_cast<int>(s.size()); };
  const int referenceColumn = std::max(70, 59 + width(settings_.referenceLabel) + 1);
  return {
      {5, "Fluid:  ", 12, settings_.fluidName, std::max(width(settings_.fluidName), fluidWidth_), choices_.size() > 1},
      {23, "Units:        ", kUnitsColumn, units, width(units), true},
      {41, "Basis:      ", 48, settings_.basis, width(settings_.basis), false},
      // The reference state one blank after its label ("hf= 0 ref:" ends at
      // column 68, "hf=200 ref:" a column later).
      {59, padded(settings_.referenceLabel, 19), referenceColumn, settings_.reference, width(settings_.reference),
       true},
  };
}

SettingsReply FluidTable::onSettingsKey(const KeyCode& key) {
  namespace keys = platform::keys;
  if (key == keys::Up || key == keys::Down) {
    settings_.unitSystem = settings_.unitSystem == UnitSystem::English ? UnitSystem::SI : UnitSystem::English;
    settings_.reference = std::string(rows_->facts().reference(settings_.unitSystem));
  }
  if ((key == keys::Left || key == keys::Right) && choices_.size() > 1) {
    const std::size_t n = choices_.size();
    choose(key == keys::Right ? (chosen_ + 1) % n : (chosen_ + n - 1) % n, 0);
  }
  if (key == keys::F5 && choices_[chosen_].size() > 1) {
    choose(chosen_, (reference_ + 1) % choices_[chosen_].size());
  }
  return {key == keys::PgDn, {}};
}

TableHeading FluidTable::heading() const {
  const engine::Heading& h = rows_->facts().heading;
  TableHeading out;
  for (std::size_t i = 0; i < h.size(); ++i) {
    std::string name = trimmedText(std::string(h[i].name));
    if (!name.empty() && name.back() == ',') name.pop_back();
    out[i] = {name, trimmedText(std::string(settings_.unitSystem == UnitSystem::English ? h[i].english : h[i].si))};
  }
  return out;
}

void FluidTable::drawHeadingRows(platform::TextScreen& screen) const {
  drawTableHeading(screen, rows_->facts().heading, settings_.unitSystem);
}

std::array<std::string, 7> FluidTable::rowTexts(int row, const PairEntry& pair, int secondColumn) {
  const engine::RowEntry entry{pair.firstColumn == 1 ? Property::T : Property::P, pair.firstText,
                               engine::propertyAtColumn(secondColumn), pair.secondText};
  engine::FluidRow computed = rows_->row(settings_.unitSystem, entry);
  table_.at(row, engine::columnOf(entry.known)) = computed.storedKnown;
  table_.at(row, engine::columnOf(entry.second)) = computed.storedSecond;

  const std::size_t i = static_cast<std::size_t>(row - 1);
  shown_[i] = true;
  const engine::ResolvedState<double>& st = computed.state;
  chartRows_[i] = computed.valid ? std::optional<charts::FluidState>(charts::FluidState{st.T, st.P, st.v, st.h, st.s})
                                 : std::nullopt;
  charts::CycleState& texts = chartTexts_[i];
  texts.P = computed.valid ? trimmedText(computed.texts[1]) : std::string();
  texts.h = computed.valid ? trimmedText(computed.texts[4]) : std::string();
  texts.s = computed.valid ? trimmedText(computed.texts[5]) : std::string();
  reason_ = computed.valid && computed.state.x >= 0 && rows_->facts().glide ? glideWords(entry) : std::move(computed.reason);
  std::array<std::string, 7> shownTexts = std::move(computed.texts);
  // The second page shows the state of a row the first shows, and nothing
  // for an invalid one: the row is kept (its texts given to the table).
  solved_[i] = computed.valid ? std::optional<engine::FluidRow>(std::move(computed)) : std::nullopt;
  return shownTexts;
}

// A blend's mixture lies between its bubble and dew states at the known
// temperature or pressure: the message line names the two pressures, or the
// two temperatures, as the table would show them.
std::string FluidTable::glideWords(const engine::RowEntry& entry) const {
  const Property other = entry.known == Property::T ? Property::P : Property::T;
  const std::size_t i = static_cast<std::size_t>(engine::columnOf(other) - 1);
  const engine::FluidRow bubble = rows_->row(settings_.unitSystem, {entry.known, entry.knownText, Property::x, "0"});
  const engine::FluidRow dew = rows_->row(settings_.unitSystem, {entry.known, entry.knownText, Property::x, "1"});
  if (!bubble.valid || !dew.valid) return {};
  const engine::HeadingColumn& h = rows_->facts().heading[i];
  const std::string unit = trimmedText(std::string(settings_.unitSystem == UnitSystem::English ? h.english : h.si));
  return "bubble " + trimmedText(bubble.texts[i]) + " " + unit + ", dew " + trimmedText(dew.texts[i]) + " " + unit;
}

void FluidTable::rowsCleared() {
  chartRows_ = {};
  chartTexts_ = {};
  solved_ = {};
  shown_ = {};
}

TableNote FluidTable::cycle() const {
  CycleRows rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].shown = shown_[i];
    if (chartRows_[i]) {
      charts::CycleState s = chartTexts_[i];
      s.state = *chartRows_[i];
      rows[i].state = std::move(s);
    }
  }
  return cycleNote(rows, heading()[4].unit);
}

}  // namespace screens
