#include "props/GasSubstance.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/NumberReading.h"
#include "gas/Rows.h"
#include "gas/Transport.h"
#include "engine/RowEngine.h"
#include "engine/Types.h"
#include "props/Batch.h"
#include "units/Units.h"

namespace props {

namespace {

namespace gd = gas::display;
using GasColumn = gd::Column;

constexpr std::array<SubstanceOption, 2> kGasOptions{{
    {"--gas", "the gas: Air (default), N2, O2, H2, CO, CO2, H2O, Ar, He or CH4"},
    {"--basis", "mass (default: per kg or lbm) or mole (per kmol or lbmol)"},
}};
constexpr std::array<std::string_view, 1> kGasTableKinds{"gas"};

class GasSolver final : public Solver {
 public:
  GasSolver(gas::Gas g, gd::Basis basis) : gas_(g), basis_(basis) {}

  // The row reads a number as its shortest text reads.
  bool takesNumbers() const override { return true; }

  RowValues solveValues(UnitSystem units, const Pair& pair) const override {
    const gas::GasRow typed = gas::gasRow(gas_, units, basis_, gd::kColumns[pair.first], pair.firstText, pair.firstNumber);
    RowValues v;
    v.valid = typed.valid;
    v.refusal = typed.refusal;
    if (!v.valid) return v;
    v.kind = engine::StateKind::IdealGas;
    std::copy(typed.values.begin(), typed.values.end(), v.values.begin());
    std::copy(typed.hasValue.begin(), typed.hasValue.end(), v.hasValue.begin());
    return v;
  }

  // The row from one value, the first of the pair.
  Row solve(UnitSystem units, const Pair& pair) const override {
    gas::GasRow typed = gas::gasRow(gas_, units, basis_, gd::kColumns[pair.first], pair.firstText, pair.firstNumber);
    Row row;
    row.valid = typed.valid;
    row.widthOnly = typed.widthOnly;
    row.phase = typed.phase;
    if (!typed.phase.empty()) row.kind = engine::StateKind::IdealGas;
    row.refusal = typed.refusal;
    row.reason = std::move(typed.reason);
    for (std::size_t i = 0; i < gd::kColumns.size(); ++i) {
      row.texts[i] = std::move(typed.texts[i]);
      row.values[i] = typed.values[i];
      row.hasValue[i] = typed.hasValue[i];
    }
    return row;
  }

  Row solveWithFurther(UnitSystem units, const Pair& pair) const override {
    Row row = solve(units, pair);
    row.further = furtherOf(row, units);
    return row;
  }
  Row tableRowWithFurther(std::size_t kind, UnitSystem units, std::string_view value) const override {
    Row row = tableRow(kind, units, value);
    row.further = furtherOf(row, units);
    return row;
  }

  // The properties of the ideal gas beyond the table's columns at the row's
  // temperature: its heat capacities and sound speed, and its dilute-gas
  // viscosity and conductivity.
  engine::FurtherValues furtherOf(const Row& row, UnitSystem units) const {
    if (!row.valid && !row.widthOnly) return noFurther(row);
    const std::size_t column = static_cast<std::size_t>(gd::Column::T);
    const double T = units == UnitSystem::English ? row.values[column] / units::kRankinePerKelvin : row.values[column];
    return gas::furtherAt(gas_, T);
  }

  // A row of the table by temperature; an invalid row keeps the typed
  // temperature in its first cell.
  Row tableRow(std::size_t /*kind*/, UnitSystem units, std::string_view value) const override {
    const std::size_t T = static_cast<std::size_t>(GasColumn::T);
    Row row = solve(units, Pair{T, value, T, value});
    if (!row.valid) {
      // A row too wide for its cells is invalid in the table as well.
      row.widthOnly = false;
      row.phase = {};
      row.kind = engine::StateKind::None;
      row.hasValue = {};
      const engine::NumberReading<double> t = engine::readNumber<double>(value);
      row.texts = {};
      row.texts[0] = t.wellFormed ? gd::cellText(GasColumn::T, t.value) : std::string(value);
      row.values[0] = t.value;
      row.hasValue[0] = t.wellFormed;
    }
    return row;
  }

 private:
  gas::Gas gas_;
  gd::Basis basis_;
};

}  // namespace

GasSubstance::GasSubstance(gas::Gas g, gd::Basis basis, UnitSystem headingUnits) : gas_(g), basis_(basis) {
  for (std::size_t i = 0; i < gd::kColumns.size(); ++i) {
    const GasColumn c = gd::kColumns[i];
    columns_.push_back(centredColumn(gd::nameOf(c), gd::unitOf(c, UnitSystem::SI, basis),
                                     gd::unitOf(c, UnitSystem::English, basis), engine::kCells[i].width(),
                                     gd::headingOf(c, headingUnits, basis).name,
                                     gd::headingOf(c, UnitSystem::SI, basis).unit,
                                     gd::headingOf(c, UnitSystem::English, basis).unit));
  }
}

std::string GasSubstance::rangeText(UnitSystem units) const {
  return gd::rangeText(gas_, units) + (basis_ == gd::Basis::Mass ? "; per mass" : "; per mole");
}

// The datum of h, u and s0 for this gas, as the settings line names it.
std::string GasSubstance::referenceWords(UnitSystem units) const {
  return std::string("h and u from 0 at 0 ") + (units == UnitSystem::English ? "R" : "K") + ", s0 at 1 atm" +
         (gas_ == gas::Gas::Air ? " on the classic air table's datum" : " absolute (third-law)");
}

std::string GasSubstance::formatLike(std::size_t column, double value) const {
  return gd::cellText(gd::kColumns[column], value);
}

std::unique_ptr<Solver> GasSubstance::makeSolver() const { return std::make_unique<GasSolver>(gas_, basis_); }

std::span<const SubstanceOption> GasSubstance::options() const { return kGasOptions; }

// Always a substance of its own: the heading's name line follows the unit
// system ("s0 per R" per English pound-mole).
Configured GasSubstance::configure(std::span<const OptionValue> given, UnitSystem units) const {
  Configured c;
  gas::Gas g = gas_;
  gd::Basis basis = basis_;
  for (const OptionValue& o : given) {
    if (o.name == "--gas") {
      const gd::GasLookup found = gd::gasNamed(o.text);
      if (!found.found) {
        c.problem = "--gas: unknown gas " + inQuotes(o.text) + " (" + gd::formulaList() + ")";
        return c;
      }
      g = found.gas;
    } else if (o.name == "--basis") {
      const std::string b = lowered(o.text);
      if (b != "mass" && b != "mole") {
        c.problem = "--basis: " + inQuotes(o.text) + " is neither mass nor mole";
        return c;
      }
      basis = b == "mass" ? gd::Basis::Mass : gd::Basis::Mole;
    }
  }
  c.substance = std::make_unique<GasSubstance>(g, basis, units);
  return c;
}

std::span<const std::string_view> GasSubstance::tableKinds() const { return kGasTableKinds; }

}  // namespace props
