#include "props/PsychSubstance.h"

#include <array>
#include <optional>
#include <utility>

#include "engine/NumberReading.h"
#include "engine/RowEngine.h"
#include "engine/Types.h"
#include "props/Batch.h"
#include "psych/Display.h"
#include "psych/Reasons.h"
#include "psych/Further.h"
#include "psych/Rows.h"

namespace props {

namespace {

namespace pd = psych::display;
using AirColumn = pd::Column;
using pd::typedRangeWords;

constexpr std::array<SubstanceOption, 1> kPsychOptions{
    {{"--pressure", "barometric pressure, kPa or psia by --units (default: the standard atmosphere)"}}};
constexpr std::array<std::string_view, 1> kPsychTableKinds{"saturation"};

constexpr std::size_t index(AirColumn c) { return static_cast<std::size_t>(c); }


// The row's value texts must fit their cells.
bool fits(const Row& row, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (static_cast<int>(row.texts[i].size()) > engine::kCells[i].width()) return false;
  }
  return true;
}

class PsychSolver final : public Solver {
 public:
  explicit PsychSolver(Barometer barometer) : barometer_(barometer) {}

  // The row reads a number as its shortest text reads.
  bool takesNumbers() const override { return true; }

  // The moist-air row of a pair at the barometer's pressure; none for one
  // property given twice.
  std::optional<psych::AirRow> airOf(UnitSystem units, const Pair& pair) const {
    if (pair.first == pair.second) return std::nullopt;
    return psych::airRow(units, barometer_.at(units), pd::kColumns[pair.first], pair.firstText,
                         pd::kColumns[pair.second], pair.secondText, pair.firstNumber, pair.secondNumber);
  }

  RowValues solveValues(UnitSystem units, const Pair& pair) const override {
    RowValues v;
    const std::optional<psych::AirRow> found = airOf(units, pair);
    if (!found) {
      v.refusal = engine::Refusal::NotFixed;
      return v;
    }
    const psych::AirRow& air = *found;
    v.valid = air.valid;
    v.refusal = air.refusal;
    if (!v.valid) return v;
    v.kind = air.kind;
    for (std::size_t i = 0; i < pd::kColumns.size(); ++i) {
      v.hasValue[i] = air.hasValue(i);
      v.values[i] = air.value(i);
    }
    return v;
  }

  Row solve(UnitSystem units, const Pair& pair) const override {
    Row row;
    std::optional<psych::AirRow> found = airOf(units, pair);
    if (!found) {
      row.texts[pd::kColumns.size() - 1] = std::string(engine::kInvalidText);
      row.refusal = engine::Refusal::NotFixed;
      row.reason = std::string(kSamePropertyTwice);
      return row;
    }
    psych::AirRow& air = *found;
    row.valid = air.valid;
    row.phase = air.phase;
    row.kind = air.kind;
    row.refusal = air.refusal;
    row.reason = std::move(air.reason);
    for (std::size_t i = 0; i < pd::kColumns.size(); ++i) {
      row.texts[i] = std::move(air.texts[i]);
      row.hasValue[i] = air.hasValue(i);
      if (air.valid) row.values[i] = air.value(i);
    }
    return row;
  }

  Row solveWithFurther(UnitSystem units, const Pair& pair) const override {
    Row row = solve(units, pair);
    if (!row.valid && !row.widthOnly) {
      row.further = noFurther(row);
      return row;
    }
    psych::MoistAir air;
    air.Tdb = row.values[static_cast<std::size_t>(pd::Column::Tdb)];
    air.W = row.values[static_cast<std::size_t>(pd::Column::W)];
    air.v = row.values[static_cast<std::size_t>(pd::Column::v)];
    row.further = psych::furtherOf(unitsOf(units), air);
    return row;
  }
  Row tableRowWithFurther(std::size_t kind, UnitSystem units, std::string_view value) const override {
    Row row = tableRow(kind, units, value);
    if (!row.valid && !row.widthOnly) {
      row.further = noFurther(row);
      return row;
    }
    // The saturated air of the row's dry bulb.
    psych::MoistAir air;
    air.Tdb = row.values[static_cast<std::size_t>(pd::SaturationColumn::Tdb)];
    air.W = row.values[static_cast<std::size_t>(pd::SaturationColumn::Ws)];
    air.v = row.values[static_cast<std::size_t>(pd::SaturationColumn::vs)];
    row.further = psych::furtherOf(unitsOf(units), air);
    return row;
  }

  static psych::Units unitsOf(UnitSystem units) {
    return units == UnitSystem::English ? psych::Units::InchPound : psych::Units::SI;
  }

  // A row of the saturation table at a dry bulb.
  Row tableRow(std::size_t /*kind*/, UnitSystem units, std::string_view value) const override {
    Row row;
    const engine::NumberReading<double> t = engine::readNumber<double>(value);
    if (!t.wellFormed) {
      row.texts[0] = std::string(value);
      row.refusal = engine::Refusal::NotANumber;
      row.reason = std::string(kNotANumberWords);
      return row;
    }
    const double p = barometer_.at(units);
    const psych::SaturationRow s = psych::saturationAt(pd::modelUnits(units), p, t.value);
    if (!s.ok) {
      row.texts[0] = pd::cellText(pd::SaturationColumn::Tdb, t.value);
      row.values[0] = t.value;
      row.hasValue[0] = true;
      const std::string range = typedRangeWords(units, AirColumn::Tdb, t.value);
      row.refusal = range.empty() ? engine::Refusal::NoState : engine::Refusal::OutOfRange;
      row.reason = !range.empty() ? range
                                  : "at or above the boiling point at " + pd::numberText(p) + " " +
                                        std::string(pd::pressureUnit(units)) + " air cannot be saturated";
      return row;
    }
    for (std::size_t i = 0; i < pd::kSaturationColumns.size(); ++i) {
      const pd::SaturationColumn c = pd::kSaturationColumns[i];
      row.values[i] = pd::valueOf(s, c);
      row.hasValue[i] = true;
      row.texts[i] = pd::cellText(c, row.values[i]);
    }
    row.valid = fits(row, pd::kSaturationColumns.size());
    if (row.valid) {
      row.kind = engine::StateKind::SaturatedAir;
    } else {
      row.refusal = engine::Refusal::TooWide;
      row.reason = std::string(engine::kTooWideWords);
    }
    return row;
  }

 private:
  Barometer barometer_;
};

}  // namespace

PsychSubstance::PsychSubstance(Barometer barometer) : barometer_(barometer) {
  for (std::size_t i = 0; i < pd::kColumns.size(); ++i) {
    const pd::ColumnText& t = pd::textOf(pd::kColumns[i]);
    columns_.push_back(centredColumn(t.name, t.unitSi, t.unitEnglish, engine::kCells[i].width(), t.name, t.headingSi,
                                     t.headingEnglish));
  }
}

std::string PsychSubstance::rangeText(UnitSystem units) const { return pd::rangeText(units, barometer_.at(units)); }

// The datum of the enthalpy, per mass of dry air, and the pressure.
std::string PsychSubstance::referenceWords(UnitSystem units) const {
  const bool english = units == UnitSystem::English;
  return std::string("h from dry air at ") + (english ? "0 F" : "0 C") + " and liquid water at " +
         (english ? "32 F" : "0 C") + "; at " + pd::numberText(barometer_.at(units)) + " " +
         std::string(pd::pressureUnit(units));
}

std::string PsychSubstance::formatLike(std::size_t column, double value) const {
  return pd::cellText(pd::kColumns[column], value);
}

std::unique_ptr<Solver> PsychSubstance::makeSolver() const { return std::make_unique<PsychSolver>(barometer_); }

std::span<const SubstanceOption> PsychSubstance::options() const { return kPsychOptions; }

Configured PsychSubstance::configure(std::span<const OptionValue> given, UnitSystem units) const {
  Configured c;
  for (const OptionValue& o : given) {
    if (o.name != "--pressure") continue;
    const engine::NumberReading<double> p = engine::readNumber<double>(o.text);
    if (!p.wellFormed) {
      c.problem = "--pressure: " + inQuotes(o.text) + " is not a number";
      return c;
    }
    const psych::Range r = psych::pressureRange(pd::modelUnits(units));
    if (!(p.value >= r.min && p.value <= r.max)) {
      c.problem = "--pressure: " + inQuotes(o.text) + " is outside " + pd::pressureRangeText(units);
      return c;
    }
    c.substance = std::make_unique<PsychSubstance>(Barometer{true, p.value, units});
  }
  return c;
}

std::span<const std::string_view> PsychSubstance::tableKinds() const { return kPsychTableKinds; }

std::vector<Column> PsychSubstance::tableColumns(std::size_t kind) const {
  std::vector<Column> columns;
  if (kind != 0) return columns;
  for (std::size_t i = 0; i < pd::kSaturationColumns.size(); ++i) {
    const pd::ColumnText& t = pd::textOf(pd::kSaturationColumns[i]);
    columns.push_back(centredColumn(t.name, t.unitSi, t.unitEnglish, engine::kCells[i].width(), t.name, t.headingSi,
                                    t.headingEnglish));
  }
  return columns;
}

}  // namespace props
