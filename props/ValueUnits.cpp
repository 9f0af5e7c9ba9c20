#include "props/ValueUnits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/Conversions.h"
#include "engine/NumberReading.h"
#include "gas/Display.h"
#include "props/Output.h"
#include "units/Units.h"

namespace props {

namespace {

// What a value measures. Each has a base unit the others are converted
// through: K, Pa, m3/kg, kg/m3, J/kg, J/(kg K), J/mol, J/(mol K), kg/kg, %.
enum class Quantity {
  Temperature,
  Pressure,
  SpecificVolume,
  Density,
  SpecificEnergy,
  SpecificEntropy,
  MolarEnergy,
  MolarEntropy,
  HumidityRatio,
  Percent,
};

enum class Unit {
  K, C, F, R,
  Pa, kPa, MPa, bar, atm, psia,
  m3PerKg, ft3PerLbm,
  kgPerM3, lbmPerFt3,
  JPerKg, kJPerKg, BtuPerLbm,
  JPerKgK, kJPerKgK, BtuPerLbmR,
  JPerMol, kJPerKmol, BtuPerLbmol,
  JPerMolK, kJPerKmolK, BtuPerLbmolR,
  kgPerKg, gPerKg, lbPerLb, grPerLb,
  percent,
};

// A unit: what it measures, the unit system it belongs to, its label in
// lists and the spellings it is read by (lower case, without blanks, hyphens,
// brackets, dots, carets or degree signs: "Deg C", "degC" and "°C" all read
// as "degc").
struct UnitInfo {
  Unit unit;
  Quantity quantity;
  UnitSystem system;
  std::string_view label;
  std::array<std::string_view, 5> spellings;
};

// psi is read as psia: pressures here are absolute, and a gauge pressure
// (psig) is not a unit of them.
constexpr std::array<UnitInfo, 31> kUnits{{
    {Unit::K, Quantity::Temperature, UnitSystem::SI, "K", {"k", "kelvin", "degk"}},
    {Unit::C, Quantity::Temperature, UnitSystem::SI, "C", {"c", "degc", "celsius"}},
    {Unit::F, Quantity::Temperature, UnitSystem::English, "F", {"f", "degf", "fahrenheit"}},
    {Unit::R, Quantity::Temperature, UnitSystem::English, "R", {"r", "degr", "rankine"}},
    {Unit::Pa, Quantity::Pressure, UnitSystem::SI, "Pa", {"pa"}},
    {Unit::kPa, Quantity::Pressure, UnitSystem::SI, "kPa", {"kpa"}},
    {Unit::MPa, Quantity::Pressure, UnitSystem::SI, "MPa", {"mpa"}},
    {Unit::bar, Quantity::Pressure, UnitSystem::SI, "bar", {"bar"}},
    {Unit::atm, Quantity::Pressure, UnitSystem::SI, "atm", {"atm"}},
    {Unit::psia, Quantity::Pressure, UnitSystem::English, "psia", {"psia", "psi"}},
    {Unit::m3PerKg, Quantity::SpecificVolume, UnitSystem::SI, "m3/kg", {"m3/kg"}},
    {Unit::ft3PerLbm, Quantity::SpecificVolume, UnitSystem::English, "ft3/lbm", {"ft3/lbm", "ft3/lb"}},
    {Unit::kgPerM3, Quantity::Density, UnitSystem::SI, "kg/m3", {"kg/m3"}},
    {Unit::lbmPerFt3, Quantity::Density, UnitSystem::English, "lbm/ft3", {"lbm/ft3", "lb/ft3"}},
    {Unit::JPerKg, Quantity::SpecificEnergy, UnitSystem::SI, "J/kg", {"j/kg"}},
    {Unit::kJPerKg, Quantity::SpecificEnergy, UnitSystem::SI, "kJ/kg", {"kj/kg"}},
    {Unit::BtuPerLbm, Quantity::SpecificEnergy, UnitSystem::English, "Btu/lbm", {"btu/lbm", "btu/lb"}},
    {Unit::JPerKgK, Quantity::SpecificEntropy, UnitSystem::SI, "J/kg-K", {"j/kgk", "j/kg/k"}},
    {Unit::kJPerKgK, Quantity::SpecificEntropy, UnitSystem::SI, "kJ/kg-K", {"kj/kgk", "kj/kg/k"}},
    {Unit::BtuPerLbmR,
     Quantity::SpecificEntropy,
     UnitSystem::English,
     "Btu/lbm-R",
     {"btu/lbmr", "btu/lbm/r", "btu/lbr", "btu/lb/r"}},
    {Unit::JPerMol, Quantity::MolarEnergy, UnitSystem::SI, "J/mol", {"j/mol"}},
    {Unit::kJPerKmol, Quantity::MolarEnergy, UnitSystem::SI, "kJ/kmol", {"kj/kmol"}},
    {Unit::BtuPerLbmol, Quantity::MolarEnergy, UnitSystem::English, "Btu/lbmol", {"btu/lbmol"}},
    {Unit::JPerMolK, Quantity::MolarEntropy, UnitSystem::SI, "J/mol-K", {"j/molk", "j/mol/k"}},
    {Unit::kJPerKmolK, Quantity::MolarEntropy, UnitSystem::SI, "kJ/kmol-K", {"kj/kmolk", "kj/kmol/k"}},
    {Unit::BtuPerLbmolR, Quantity::MolarEntropy, UnitSystem::English, "Btu/lbmol-R", {"btu/lbmolr", "btu/lbmol/r"}},
    {Unit::kgPerKg, Quantity::HumidityRatio, UnitSystem::SI, "kg/kg", {"kg/kg"}},
    {Unit::gPerKg, Quantity::HumidityRatio, UnitSystem::SI, "g/kg", {"g/kg"}},
    {Unit::lbPerLb, Quantity::HumidityRatio, UnitSystem::English, "lb/lb", {"lb/lb", "lbm/lbm"}},
    {Unit::grPerLb, Quantity::HumidityRatio, UnitSystem::English, "gr/lb", {"gr/lb", "gr/lbm"}},
    {Unit::percent, Quantity::Percent, UnitSystem::SI, "%", {"%"}},
}};

const UnitInfo& infoOf(Unit u) { return kUnits[static_cast<std::size_t>(u)]; }

// A spelling of a unit as it is looked up: lower case, without the
// characters people write in units in different ways. The unit of a value
// per mass of dry air may end in "dry air" or "da".
struct Spelling {
  std::string text;
  bool perDryAir = false;
};
Spelling normalised(std::string_view unit) {
  Spelling s;
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const auto c = static_cast<unsigned char>(unit[i]);
    if (c == 0xC2 && i + 1 < unit.size() && static_cast<unsigned char>(unit[i + 1]) == 0xB0) {
      ++i;  // the degree sign in UTF-8
      continue;
    }
    if (c == ' ' || c == '\t' || c == '-' || c == '(' || c == ')' || c == '.' || c == '^' || c == '_') continue;
    s.text += static_cast<char>(std::tolower(c));
  }
  for (const std::string_view tail : {std::string_view("dryair"), std::string_view("da")}) {
    if (s.text.size() > tail.size() && s.text.ends_with(tail) && s.text.find('/') != std::string::npos) {
      s.text.resize(s.text.size() - tail.size());
      s.perDryAir = true;
      break;
    }
  }
  return s;
}

std::optional<Unit> unitSpelled(const std::string& spelling) {
  for (const UnitInfo& u : kUnits) {
    for (std::string_view s : u.spellings) {
      if (!s.empty() && s == spelling) return u.unit;
    }
  }
  return std::nullopt;
}

// The factors of the English units as the substance's own program uses
// them, so that a value typed in English units gives the model what the
// English table would give it, in either unit system.
struct Definitions {
  double kelvinAtZeroCelsius = units::kKelvinAtZeroCelsius;
  double rankineAtZeroFahrenheit = units::kRankineAtZeroFahrenheit;
  double rankinePerKelvin = units::kRankinePerKelvin;
  double pascalPerPsi = units::kPascalPerPsi;  // the pound-force per square inch
  double cubicMetrePerKgPerCubicFootPerLbm = units::kCubicMetrePerKgPerCubicFootPerLbm;
  double joulePerKgPerBtuPerLbm = units::kJoulePerKgPerBtuPerLbm;  // International Table Btu
  double entropyPerBtuPerLbmR = units::kJoulePerKgPerBtuPerLbm * units::kRankinePerKelvin;
};

Definitions definitionsOf(const Substance& substance) {
  using namespace engine::conversion;
  Definitions d;
  const std::string_view name = substance.name();
  if (name == "R134a" || name == "R12") {
    // The refrigerants' single-precision temperature offsets and their
    // thermochemical Btu; R12 computes in single precision throughout.
    d.kelvinAtZeroCelsius = static_cast<double>(kCelsiusToKelvin);
    d.rankineAtZeroFahrenheit = static_cast<double>(kFahrenheitToRankine);
    const bool single = name == "R12";
    d.pascalPerPsi = single ? static_cast<double>(kPascalPerPsi) : kKilopascalPerPsi * 1000.0;
    d.cubicMetrePerKgPerCubicFootPerLbm =
        1.0 / (single ? static_cast<double>(kDensityPerLbmPerCubicFootF) : kDensityPerLbmPerCubicFoot);
    d.joulePerKgPerBtuPerLbm =
        single ? 1000.0 * static_cast<double>(kKilojoulePerBtuIn) / static_cast<double>(kKilogramPerPound)
               : 1000.0 * kKilojoulePerKgPerBtuPerLbm;
    d.entropyPerBtuPerLbmR = d.joulePerKgPerBtuPerLbm * static_cast<double>(kRankinePerKelvin);
  } else if (name == "Steam") {
    // Water's English units are the exact ones (the International Table Btu).
    d.rankineAtZeroFahrenheit = units::kRankineAtZeroFahrenheit;
    d.joulePerKgPerBtuPerLbm = 1000.0 * units::kKilojoulePerKgPerBtuPerLbm;
    d.entropyPerBtuPerLbmR = 1000.0 * units::kKilojoulePerKgKelvinPerBtuPerLbmRankine;
  } else if (name == "Gas") {
    d.rankinePerKelvin = gas::display::kRankinePerKelvin;
    d.joulePerKgPerBtuPerLbm = 1000.0 * gas::display::kKjPerBtuPerLbm;
    d.entropyPerBtuPerLbmR = 1000.0 * gas::display::kKjPerBtuPerLbmR;
  }
  return d;
}

// A value in a unit in its quantity's base unit, and back.
double toBase(Unit u, double x, const Definitions& d) {
  switch (u) {
    case Unit::K: return x;
    case Unit::C: return x + d.kelvinAtZeroCelsius;
    case Unit::F: return (x + d.rankineAtZeroFahrenheit) / d.rankinePerKelvin;
    case Unit::R: return x / d.rankinePerKelvin;
    case Unit::Pa: return x;
    case Unit::kPa: return x * 1e3;
    case Unit::MPa: return x * 1e6;
    case Unit::bar: return x * 1e5;
    case Unit::atm: return x * units::kPascalPerAtmosphere;
    case Unit::psia: return x * d.pascalPerPsi;
    case Unit::m3PerKg: return x;
    case Unit::ft3PerLbm: return x * d.cubicMetrePerKgPerCubicFootPerLbm;
    case Unit::kgPerM3: return x;
    case Unit::lbmPerFt3: return x / d.cubicMetrePerKgPerCubicFootPerLbm;
    case Unit::JPerKg: return x;
    case Unit::kJPerKg: return x * 1e3;
    case Unit::BtuPerLbm: return x * d.joulePerKgPerBtuPerLbm;
    case Unit::JPerKgK: return x;
    case Unit::kJPerKgK: return x * 1e3;
    case Unit::BtuPerLbmR: return x * d.entropyPerBtuPerLbmR;
    case Unit::JPerMol: return x;
    case Unit::kJPerKmol: return x;  // a kJ/kmol is a J/mol
    case Unit::BtuPerLbmol: return x * d.joulePerKgPerBtuPerLbm / 1e3;
    case Unit::JPerMolK: return x;
    case Unit::kJPerKmolK: return x;
    case Unit::BtuPerLbmolR: return x * d.entropyPerBtuPerLbmR / 1e3;
    case Unit::kgPerKg: return x;
    case Unit::gPerKg: return x / 1e3;
    case Unit::lbPerLb: return x;
    case Unit::grPerLb: return x / 7000.0;  // 7000 grains to the pound
    case Unit::percent: return x;
  }
  return x;
}
double fromBase(Unit u, double x, const Definitions& d) {
  switch (u) {
    case Unit::K: return x;
    case Unit::C: return x - d.kelvinAtZeroCelsius;
    case Unit::F: return x * d.rankinePerKelvin - d.rankineAtZeroFahrenheit;
    case Unit::R: return x * d.rankinePerKelvin;
    case Unit::Pa: return x;
    case Unit::kPa: return x / 1e3;
    case Unit::MPa: return x / 1e6;
    case Unit::bar: return x / 1e5;
    case Unit::atm: return x / units::kPascalPerAtmosphere;
    case Unit::psia: return x / d.pascalPerPsi;
    case Unit::m3PerKg: return x;
    case Unit::ft3PerLbm: return x / d.cubicMetrePerKgPerCubicFootPerLbm;
    case Unit::kgPerM3: return x;
    case Unit::lbmPerFt3: return x * d.cubicMetrePerKgPerCubicFootPerLbm;
    case Unit::JPerKg: return x;
    case Unit::kJPerKg: return x / 1e3;
    case Unit::BtuPerLbm: return x / d.joulePerKgPerBtuPerLbm;
    case Unit::JPerKgK: return x;
    case Unit::kJPerKgK: return x / 1e3;
    case Unit::BtuPerLbmR: return x / d.entropyPerBtuPerLbmR;
    case Unit::JPerMol: return x;
    case Unit::kJPerKmol: return x;
    case Unit::BtuPerLbmol: return x * 1e3 / d.joulePerKgPerBtuPerLbm;
    case Unit::JPerMolK: return x;
    case Unit::kJPerKmolK: return x;
    case Unit::BtuPerLbmolR: return x * 1e3 / d.entropyPerBtuPerLbmR;
    case Unit::kgPerKg: return x;
    case Unit::gPerKg: return x * 1e3;
    case Unit::lbPerLb: return x;
    case Unit::grPerLb: return x * 7000.0;
    case Unit::percent: return x;
  }
  return x;
}

// Units whose values are the same number: a value typed in one is passed on
// as typed in the other.
bool sameScale(Unit a, Unit b) {
  if (a == b) return true;
  auto group = [](Unit u) {
    switch (u) {
      case Unit::JPerMol:
      case Unit::kJPerKmol: return 1;
      case Unit::JPerMolK:
      case Unit::kJPerKmolK: return 2;
      case Unit::kgPerKg:
      case Unit::lbPerLb: return 3;
      default: return 0;
    }
  };
  return group(a) != 0 && group(a) == group(b);
}

// What a column measures and the unit it shows in each unit system, found
// from its unit labels; a column without a unit (a quality, a ratio of the
// gas tables) is nullopt.
struct ColumnUnits {
  Quantity quantity;
  Unit si, english;
  // An enthalpy of moist air counts from dry air at 0 C in SI and at 0 F in
  // English units: only the unit system's own units are read.
  bool ownSystemOnly = false;
};
std::optional<ColumnUnits> columnUnits(const Column& column) {
  const Spelling si = normalised(column.unitSi), english = normalised(column.unitEnglish);
  const std::optional<Unit> s = unitSpelled(si.text), e = unitSpelled(english.text);
  if (!s || !e || infoOf(*s).quantity != infoOf(*e).quantity) return std::nullopt;
  const Quantity q = infoOf(*s).quantity;
  return ColumnUnits{q, *s, *e, si.perDryAir && q == Quantity::SpecificEnergy};
}

// The shortest text that reads back to a value; a value too large to
// convert becomes the largest finite one, which every range refuses.
std::string numberText(double value) {
  if (!std::isfinite(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
  if (value == 0) value = 0;  // no "-0"
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string unitList(Quantity q, std::optional<UnitSystem> only) {
  std::string out;
  for (const UnitInfo& u : kUnits) {
    if (u.quantity != q || (only && u.system != *only)) continue;
    if (!out.empty()) out += ", ";
    out += u.label;
    if (u.unit == Unit::psia) out += " (psi is read as psia)";
  }
  return out;
}

// Why a unit is refused: "'kPa' is not a unit of T (T takes K, C, F, R)".
std::string doesNotFit(std::string_view unit, std::string_view name, std::string_view fits) {
  std::string out;
  out.append("'").append(unit).append("' is not a unit of ").append(name);
  out.append(" (").append(name).append(" takes ").append(fits).append(")");
  return out;
}

// A number in one unit as the number text of another of the same quantity.
UnitReading converted(std::string_view number, Unit from, Unit to, const Definitions& d) {
  UnitReading r;
  const engine::NumberReading<double> n = engine::readNumber<double>(number);
  if (sameScale(from, to) || !n.wellFormed) {
    r.text = std::string(number);  // the row reads, or refuses, the text as typed
  } else {
    r.text = numberText(fromBase(to, toBase(from, n.value, d), d));
  }
  return r;
}

}  // namespace

UnitSplit splitUnit(std::string_view typed) {
  // An exponent belongs to the number only when it is whole: "1e" or "2E-"
  // leaves a tail that is no unit, and the text stays whole, a number the
  // row refuses.
  const std::size_t i = engine::numberTextLength(typed);
  if (i == 0) return UnitSplit{typed, {}};
  const std::string_view number = typed.substr(0, i);
  std::string_view rest = typed.substr(i);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  // Only a unit this program knows is taken off: any other tail ("0x10",
  // "12abc") leaves the text whole, a number the row refuses as typed.
  if (rest.empty() || !unitSpelled(normalised(rest).text)) return UnitSplit{typed, {}};
  return UnitSplit{number, rest};
}

UnitReading valueInUnits(const Substance& substance, std::size_t column, std::string_view number,
                         std::string_view unit, UnitSystem units) {
  UnitReading r;
  if (unit.empty()) {
    r.text = std::string(number);
    return r;
  }
  const Column& c = substance.columns()[column];
  const std::optional<ColumnUnits> cu = columnUnits(c);
  if (!cu) {
    r.problem = doesNotFit(unit, c.name, "no unit");
    return r;
  }
  const std::optional<UnitSystem> only = cu->ownSystemOnly ? std::optional(units) : std::nullopt;
  const std::optional<Unit> typed = unitSpelled(normalised(unit).text);
  if (!typed || infoOf(*typed).quantity != cu->quantity || (only && infoOf(*typed).system != *only)) {
    r.problem = doesNotFit(unit, c.name, unitList(cu->quantity, only));
    if (only) r.problem += "; the enthalpy of moist air counts from dry air at 0 C in SI and at 0 F in English units";
    return r;
  }
  return converted(number, *typed, units == UnitSystem::English ? cu->english : cu->si, definitionsOf(substance));
}

bool isDensityName(std::string_view name) {
  const std::string n = lowered(name);
  return n == "d" || n == "rho";
}

std::size_t densityColumn(const Substance& substance) {
  const std::span<const Column> columns = substance.columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::optional<ColumnUnits> cu = columnUnits(columns[i]);
    // A volume per mass of the substance itself, not per mass of dry air.
    if (cu && cu->quantity == Quantity::SpecificVolume && !normalised(columns[i].unitSi).perDryAir) return i;
  }
  return columns.size();
}

UnitReading densityAsVolume(const Substance& substance, std::string_view number, std::string_view unit,
                            UnitSystem units) {
  UnitReading r;
  const std::size_t column = densityColumn(substance);
  const std::span<const Column> columns = substance.columns();
  if (column == columns.size()) {
    r.problem = std::string(substance.name()) + " takes no density";
    return r;
  }
  const ColumnUnits cu = *columnUnits(columns[column]);
  const Unit volume = units == UnitSystem::English ? cu.english : cu.si;
  // The density unit whose reciprocal is the column's volume unit.
  const Unit own = volume == Unit::ft3PerLbm ? Unit::lbmPerFt3 : Unit::kgPerM3;
  Unit density = own;
  if (!unit.empty()) {
    const std::optional<Unit> typed = unitSpelled(normalised(unit).text);
    if (!typed || infoOf(*typed).quantity != Quantity::Density) {
      r.problem = doesNotFit(unit, "D", unitList(Quantity::Density, std::nullopt));
      return r;
    }
    density = *typed;
  }
  const engine::NumberReading<double> n = engine::readNumber<double>(number);
  if (!n.wellFormed) {
    r.text = std::string(number);  // the row refuses it as not a number
    return r;
  }
  if (!(n.value > 0)) {
    r.problem = "a density must be above 0, got " + std::string(number);
    return r;
  }
  const Definitions d = definitionsOf(substance);
  r.text = numberText(density == own ? 1.0 / n.value : fromBase(volume, 1.0 / toBase(density, n.value, d), d));
  return r;
}

namespace {

// The base SI unit of each display unit of the SI table.
std::optional<Unit> baseOf(Unit si) {
  switch (si) {
    case Unit::C:
    case Unit::K: return Unit::K;
    case Unit::MPa:
    case Unit::kPa:
    case Unit::Pa: return Unit::Pa;
    case Unit::m3PerKg: return Unit::m3PerKg;
    case Unit::kJPerKg:
    case Unit::JPerKg: return Unit::JPerKg;
    case Unit::kJPerKgK:
    case Unit::JPerKgK: return Unit::JPerKgK;
    case Unit::kJPerKmol:
    case Unit::JPerMol: return Unit::JPerMol;
    case Unit::kJPerKmolK:
    case Unit::JPerMolK: return Unit::JPerMolK;
    default: return std::nullopt;
  }
}

// A column's units: the SI table's and the base unit it is shown in; a
// column without a unit (the quality) keeps its values.
struct BaseColumn {
  std::optional<Unit> si, base;
};

class BaseUnitSolver final : public Solver {
 public:
  BaseUnitSolver(std::unique_ptr<Solver> inner, const std::vector<BaseColumn>& columns,
                 const std::vector<std::vector<BaseColumn>>& tables, Definitions d, bool singlePrecision)
      : inner_(std::move(inner)), columns_(columns), tables_(tables), d_(d), single_(singlePrecision) {}

  Row solve(UnitSystem, const Pair& pair) const override {
    const std::string first = toSi(columns_, pair.first, pair.firstText);
    const std::string second = toSi(columns_, pair.second, pair.secondText);
    Row row = inner_->solve(UnitSystem::SI, Pair{pair.first, first, pair.second, second});
    toBaseRow(columns_, row);
    return row;
  }

  // A row of a table of the substance's own, stepped by its first column.
  Row tableRow(std::size_t kind, UnitSystem, std::string_view value) const override {
    if (kind >= tables_.size()) return {};
    Row row = inner_->tableRow(kind, UnitSystem::SI, toSi(tables_[kind], 0, value));
    toBaseRow(tables_[kind], row);
    return row;
  }

  // The further properties stay in the SI units they are listed in.
  Row solveWithFurther(UnitSystem, const Pair& pair) const override {
    const std::string first = toSi(columns_, pair.first, pair.firstText);
    const std::string second = toSi(columns_, pair.second, pair.secondText);
    Row row = inner_->solveWithFurther(UnitSystem::SI, Pair{pair.first, first, pair.second, second});
    toBaseRow(columns_, row);
    return row;
  }
  Row tableRowWithFurther(std::size_t kind, UnitSystem, std::string_view value) const override {
    if (kind >= tables_.size()) return {};
    Row row = inner_->tableRowWithFurther(kind, UnitSystem::SI, toSi(tables_[kind], 0, value));
    toBaseRow(tables_[kind], row);
    return row;
  }

 private:
  std::string toSi(const std::vector<BaseColumn>& columns, std::size_t column, std::string_view text) const {
    if (column >= columns.size() || !columns[column].si) return std::string(text);
    return converted(text, *columns[column].base, *columns[column].si, d_).text;
  }
  // Every value in its base unit and at full precision, a quality or a
  // ratio as it is.
  void toBaseRow(const std::vector<BaseColumn>& columns, Row& row) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (!row.hasValue[i]) continue;
      if (columns[i].si) row.values[i] = fromBase(*columns[i].base, toBase(*columns[i].si, row.values[i], d_), d_);
      row.texts[i] = preciseText(row.values[i], single_);
    }
  }

  std::unique_ptr<Solver> inner_;
  const std::vector<BaseColumn>& columns_;
  const std::vector<std::vector<BaseColumn>>& tables_;
  Definitions d_;
  bool single_;
};

// The base units of columns, or nullopt when one has a unit without a base
// unit (a relative humidity, a value per mass of dry air).
std::optional<std::vector<BaseColumn>> baseColumns(std::span<const Column> columns) {
  std::vector<BaseColumn> units;
  for (const Column& c : columns) {
    if (c.unitSi.empty()) {
      units.push_back({});
      continue;
    }
    const std::optional<ColumnUnits> cu = columnUnits(c);
    const std::optional<Unit> base = cu ? baseOf(cu->si) : std::nullopt;
    if (!base || normalised(c.unitSi).perDryAir) return std::nullopt;
    units.push_back(BaseColumn{cu->si, base});
  }
  return units;
}

// Columns labelled with their base units.
std::vector<Column> labelled(std::span<const Column> columns, const std::vector<BaseColumn>& units) {
  std::vector<Column> out;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    const std::string_view label = units[i].base ? infoOf(*units[i].base).label : std::string_view{};
    out.push_back(centredColumn(c.name, label, label, c.width, c.name, label, label));
  }
  return out;
}

class BaseUnitSubstance final : public Substance {
 public:
  BaseUnitSubstance(const Substance& inner, std::vector<BaseColumn> units, std::vector<std::vector<BaseColumn>> tables)
      : inner_(inner), units_(std::move(units)), tables_(std::move(tables)), d_(definitionsOf(inner)),
        columns_(labelled(inner.columns(), units_)) {}

  std::string_view name() const override { return inner_.name(); }
  std::string_view title() const override { return inner_.title(); }
  std::span<const Column> columns() const override { return columns_; }
  bool singlePrecision() const override { return inner_.singlePrecision(); }
  std::string rangeText(UnitSystem) const override { return inner_.rangeText(UnitSystem::SI); }
  // A derived value (a latent heat) is in base units already.
  std::string formatLike(std::size_t, double value) const override {
    return preciseText(value, inner_.singlePrecision());
  }
  std::unique_ptr<Solver> makeSolver() const override {
    return std::make_unique<BaseUnitSolver>(inner_.makeSolver(), units_, tables_, d_, inner_.singlePrecision());
  }
  std::size_t valueCount() const override { return inner_.valueCount(); }
  std::span<const std::string_view> tableKinds() const override { return inner_.tableKinds(); }
  std::vector<Column> tableColumns(std::size_t kind) const override {
    return kind < tables_.size() ? labelled(inner_.tableColumns(kind), tables_[kind]) : std::vector<Column>{};
  }

 private:
  const Substance& inner_;
  std::vector<BaseColumn> units_;
  std::vector<std::vector<BaseColumn>> tables_;
  Definitions d_;
  std::vector<Column> columns_;
};

}  // namespace

std::unique_ptr<const Substance> inBaseUnits(const Substance& substance) {
  std::optional<std::vector<BaseColumn>> units = baseColumns(substance.columns());
  if (!units) return nullptr;
  std::vector<std::vector<BaseColumn>> tables;
  for (std::size_t kind = 0; kind < substance.tableKinds().size(); ++kind) {
    std::optional<std::vector<BaseColumn>> t = baseColumns(substance.tableColumns(kind));
    if (!t) return nullptr;
    tables.push_back(std::move(*t));
  }
  return std::make_unique<BaseUnitSubstance>(substance, std::move(*units), std::move(tables));
}

}  // namespace props
