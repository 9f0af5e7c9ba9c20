#include "props/CycleOptions.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "engine/NumberReading.h"
#include "gas/Display.h"
#include "props/Batch.h"
#include "props/GasSubstance.h"
#include "props/Substances.h"
#include "props/ValueUnits.h"

namespace props {

namespace {

using cycles::Saturation;
using Kind = CycleValueKind;

constexpr std::array<CycleOption, 12> kVcrOptions{{
    {"evaporator-T", Kind::Temperature, "evaporating temperature (the dew point of a blend)"},
    {"evaporator-P", Kind::Pressure, "evaporating pressure, in place of --evaporator-T"},
    {"condenser-T", Kind::Temperature, "condensing temperature (the bubble point of a blend)"},
    {"condenser-P", Kind::Pressure, "condensing pressure, in place of --condenser-T"},
    {"gas-cooler-P", Kind::Pressure, "a gas cooler's pressure (CO2 above its critical point), with --gas-cooler-T"},
    {"gas-cooler-T", Kind::Temperature, "the gas cooler's exit temperature"},
    {"superheat", Kind::Difference, "superheat at the evaporator exit, K or R (default 0)"},
    {"subcooling", Kind::Difference, "subcooling at the condenser exit, K or R (default 0)"},
    {"compressor-efficiency", Kind::Share, "isentropic efficiency of the compressor, 0 to 1 or % (default 1)"},
    {"exchanger-effectiveness", Kind::Share, "a liquid-suction heat exchanger's effectiveness, 0 to 1 or %"},
    {"capacity", Kind::Capacity, "cooling capacity, kW or Btu/h (or tons): gives the mass flow and powers"},
    {"mass-flow", Kind::MassFlow, "mass flow, kg/s or lbm/h, in place of --capacity"},
}};
constexpr std::array<CycleOption, 10> kRankineOptions{{
    {"boiler-P", Kind::Pressure, "boiler pressure"},
    {"turbine-inlet-T", Kind::Temperature, "turbine inlet temperature"},
    {"condenser-P", Kind::Pressure, "condenser pressure"},
    {"condenser-T", Kind::Temperature, "condensing temperature, in place of --condenser-P"},
    {"pump-efficiency", Kind::Share, "isentropic efficiency of the pumps, 0 to 1 or % (default 1)"},
    {"turbine-efficiency", Kind::Share, "isentropic efficiency of the turbine, 0 to 1 or % (default 1)"},
    {"reheat-P", Kind::Pressure, "reheat pressure, with --reheat-T"},
    {"reheat-T", Kind::Temperature, "reheater exit temperature"},
    {"heater-P", Kind::Pressure, "an open feedwater heater's pressure, fed by steam bled from the turbine"},
    {"mass-flow", Kind::MassFlow, "steam flow through the boiler, kg/s or lbm/h: gives the powers"},
}};
constexpr std::array<CycleOption, 8> kBraytonOptions{{
    {"inlet-T", Kind::Temperature, "compressor inlet temperature"},
    {"inlet-P", Kind::Pressure, "compressor inlet pressure"},
    {"pressure-ratio", Kind::Ratio, "compressor pressure ratio"},
    {"turbine-inlet-T", Kind::Temperature, "turbine inlet temperature"},
    {"compressor-efficiency", Kind::Share, "isentropic efficiency of the compressor, 0 to 1 or % (default 1)"},
    {"turbine-efficiency", Kind::Share, "isentropic efficiency of the turbine, 0 to 1 or % (default 1)"},
    {"regenerator-effectiveness", Kind::Share, "a regenerator's effectiveness, 0 to 1 or %"},
    {"mass-flow", Kind::MassFlow, "mass flow, kg/s or lbm/h: gives the powers"},
}};

std::string lowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

CycleValueReading plainNumber(const std::string& where, std::string_view text) {
  const engine::NumberReading<double> r = engine::readNumber<double>(std::string(text));
  if (!r.wellFormed || !std::isfinite(r.value)) return {std::nullopt, where + inQuotes(text) + " is not a number"};
  return {r.value, {}};
}

// A typed value split at the first letter, %, blank or non-ASCII character
// that is not an exponent's: "180kg/h" into "180" and "kg/h", "85%" into
// "85" and "%", "1e-3kg/s" into "1e-3" and "kg/s".
UnitSplit splitAtUnit(std::string_view typed) {
  std::size_t i = 0;
  auto digit = [&](std::size_t k) { return k < typed.size() && std::isdigit(static_cast<unsigned char>(typed[k])); };
  for (; i < typed.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(typed[i]);
    const bool exponent = (c == 'e' || c == 'E') && i > 0 &&
                          (digit(i + 1) || ((typed[i + 1 < typed.size() ? i + 1 : i] == '+' ||
                                             typed[i + 1 < typed.size() ? i + 1 : i] == '-') && digit(i + 2)));
    if (exponent) {
      ++i;  // the exponent's sign or first digit
      continue;
    }
    if (std::isalpha(c) || c == '%' || c == ' ' || c >= 0x80) break;
  }
  std::string_view unit = typed.substr(i);
  while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
  return {typed.substr(0, i), unit};
}

// The values given, looked up by name.
struct Given {
  const CycleValues& values;
  bool has(std::string_view name) const { return values.find(name) != values.end(); }
  std::optional<double> operator[](std::string_view name) const {
    const auto v = values.find(name);
    if (v == values.end()) return std::nullopt;
    return v->second;
  }
  double or1(std::string_view name) const { return (*this)[name].value_or(1.0); }
};

// The one of two options that fixes a level, or why not.
std::string oneOf(const Given& g, std::string_view a, std::string_view b, bool needed, OptionStyle style) {
  if (g.has(a) && g.has(b)) return "give " + optionWord(a, style) + " or " + optionWord(b, style) + ", not both";
  if (needed && !g.has(a) && !g.has(b)) return "give " + optionWord(a, style) + " or " + optionWord(b, style);
  return {};
}

Saturation levelOf(const Given& g, std::string_view byT, std::string_view byP) {
  if (g.has(byT)) return {Saturation::By::Temperature, *g[byT]};
  return {Saturation::By::Pressure, g[byP].value_or(0)};
}

}  // namespace

std::string_view cycleKindName(CycleKind kind) {
  switch (kind) {
    case CycleKind::VaporCompression: return "vcr";
    case CycleKind::Rankine: return "rankine";
    case CycleKind::Brayton: return "brayton";
  }
  return "vcr";
}

std::optional<CycleKind> cycleKindNamed(std::string_view name) {
  for (const CycleKind k : {CycleKind::VaporCompression, CycleKind::Rankine, CycleKind::Brayton}) {
    if (lowerCopy(name) == cycleKindName(k)) return k;
  }
  return std::nullopt;
}

std::string optionWord(std::string_view name, OptionStyle style) {
  if (style == OptionStyle::CommandLine) return "--" + std::string(name);
  std::string out(name);
  for (char& c : out) {
    if (c == '-') c = '_';
  }
  return out;
}

std::span<const CycleOption> cycleOptions(CycleKind kind) {
  switch (kind) {
    case CycleKind::VaporCompression: return kVcrOptions;
    case CycleKind::Rankine: return kRankineOptions;
    case CycleKind::Brayton: return kBraytonOptions;
  }
  return kVcrOptions;
}

CycleFluidOpening openCycleFluid(CycleKind kind, std::string_view fluidName, std::string_view gasName,
                                 UnitSystem units, OptionStyle style) {
  const std::string name(fluidName.empty() ? kind == CycleKind::VaporCompression ? "R134a"
                                             : kind == CycleKind::Rankine        ? "Steam"
                                                                                 : "Gas"
                                           : fluidName);
  const std::string fluidWord = optionWord("fluid", style), gasWord = optionWord("gas", style);
  CycleFluid fluid;
  fluid.substance = findSubstance(name);
  if (!fluid.substance) {
    return {std::nullopt,
            fluidWord + ": unknown substance " + inQuotes(name) + " (" + knownSubstanceNames(name) + ")"};
  }
  if (fluid.substance->name() == "Gas") {
    gas::Gas g = gas::Gas::Air;
    if (!gasName.empty()) {
      const gas::display::GasLookup found = gas::display::gasNamed(std::string(gasName));
      if (!found.found) {
        return {std::nullopt,
                gasWord + ": unknown gas " + inQuotes(gasName) + " (" + gas::display::formulaList() + ")"};
      }
      g = found.gas;
    }
    fluid.gas = true;
    fluid.gasSubstance = std::make_unique<GasSubstance>(g, gas::display::Basis::Mass, units);
    fluid.substance = fluid.gasSubstance.get();
    fluid.working = cycles::idealGas(g, units);
    fluid.name = "Gas (" + std::string(gas::info(g).formula) + ")";
  } else if (const engine::FluidRows* rows = fluid.substance->fluidRows()) {
    if (!gasName.empty()) return {std::nullopt, gasWord + " belongs to " + fluidWord + " Gas"};
    fluid.working = cycles::rowFluid(*rows, units);
    fluid.name = std::string(fluid.substance->name());
  } else {
    return {std::nullopt, std::string(fluid.substance->name()) + " is no working fluid of these cycles"};
  }
  if (fluid.gas && kind == CycleKind::VaporCompression) {
    return {std::nullopt, "an ideal gas does not condense: vapour compression needs a fluid of the table"};
  }
  if (fluid.gas && kind == CycleKind::Rankine) {
    return {std::nullopt, "an ideal gas does not condense: a Rankine cycle needs a fluid of the table"};
  }
  return {std::move(fluid), {}};
}

CycleValueReading readCycleValue(const CycleOption& cycleOption, std::string_view typed, const CycleFluid& fluid,
                                 UnitSystem units, OptionStyle style) {
  const bool tableColumn = (cycleOption.kind == Kind::Temperature || cycleOption.kind == Kind::Pressure) &&
                           !(cycleOption.kind == Kind::Pressure && fluid.gas);
  const UnitSplit split = tableColumn ? splitUnit(typed) : splitAtUnit(typed);
  const std::string unit = lowerCopy(split.unit);
  const std::string where = optionWord(cycleOption.name, style) + ": ";
  const bool english = units == UnitSystem::English;
  auto badUnit = [&](std::string_view fitting) {
    return CycleValueReading{std::nullopt, where + "the unit " + inQuotes(split.unit) + " does not fit (" +
                                               std::string(fitting) + ")"};
  };
  switch (cycleOption.kind) {
    case Kind::Temperature:
    case Kind::Pressure: {
      if (cycleOption.kind == Kind::Pressure && fluid.gas) {
        // An ideal gas's pressure has no column of its table: read here.
        CycleValueReading n = plainNumber(where, split.number);
        if (!n.value || unit.empty()) return n;
        static const std::map<std::string, double> kPascal{{"pa", 1},     {"kpa", 1e3},      {"mpa", 1e6},
                                                           {"bar", 1e5},  {"atm", 101325.0}, {"psia", 6894.757293168361},
                                                           {"psi", 6894.757293168361}};
        const auto f = kPascal.find(unit);
        if (f == kPascal.end()) return badUnit("Pa, kPa, MPa, bar, atm, psia");
        const double pascal = *n.value * f->second;
        return {english ? pascal / 6894.757293168361 : pascal / 1e6, {}};
      }
      const std::size_t column = columnNamed(*fluid.substance, cycleOption.kind == Kind::Temperature ? "T" : "P");
      const UnitReading r = valueInUnits(*fluid.substance, column, split.number, split.unit, units);
      if (!r.problem.empty()) return {std::nullopt, where + r.problem};
      return plainNumber(where, r.text);
    }
    case Kind::Difference: {
      CycleValueReading n = plainNumber(where, split.number);
      if (!n.value || unit.empty()) return n;
      const bool kelvins = unit == "k" || unit == "c" || unit == "degc" || unit == "deg c" || unit == "\xc2\xb0" "c";
      const bool rankines = unit == "r" || unit == "f" || unit == "degf" || unit == "deg f" || unit == "\xc2\xb0" "f";
      if (!kelvins && !rankines) return badUnit("K, C, F or R");
      if (kelvins && english) *n.value *= 1.8;
      if (rankines && !english) *n.value /= 1.8;
      return n;
    }
    case Kind::Share: {
      CycleValueReading n = plainNumber(where, split.number);
      if (!n.value || unit.empty()) return n;
      if (unit != "%") return badUnit("a share from 0 to 1, or a percentage with %");
      *n.value /= 100;
      return n;
    }
    case Kind::Ratio: {
      if (!split.unit.empty()) return badUnit("a ratio has no unit");
      return plainNumber(where, split.number);
    }
    case Kind::Capacity: {
      CycleValueReading n = plainNumber(where, split.number);
      if (!n.value || unit.empty()) return n;
      // kW by the unit written, then in the cycle's unit: the Btu is the
      // fluid's own, as its table's energies are.
      static const std::map<std::string, double> kKilowatt{
          {"w", 1e-3}, {"kw", 1}, {"mw", 1e3}, {"btu/h", 1.05505585262 / 3600}, {"btu/hr", 1.05505585262 / 3600},
          {"ton", 3.516852842}, {"tons", 3.516852842}};  // a ton of refrigeration, 12,000 Btu/h
      const auto f = kKilowatt.find(unit);
      if (f == kKilowatt.end()) return badUnit("W, kW, MW, Btu/h or ton");
      const double kw = *n.value * f->second;
      return {english ? kw * 3600 / fluid.working->kilojoulePerBtu() : kw, {}};
    }
    case Kind::MassFlow: {
      CycleValueReading n = plainNumber(where, split.number);
      if (!n.value || unit.empty()) return n;
      static const std::map<std::string, double> kKgPerS{{"kg/s", 1},
                                                          {"kg/h", 1.0 / 3600},
                                                          {"kg/min", 1.0 / 60},
                                                          {"lbm/s", 0.45359237},
                                                          {"lbm/min", 0.45359237 / 60},
                                                          {"lbm/h", 0.45359237 / 3600},
                                                          {"lbm/hr", 0.45359237 / 3600}};
      const auto f = kKgPerS.find(unit);
      if (f == kKgPerS.end()) return badUnit("kg/s, kg/h, lbm/s, lbm/min or lbm/h");
      const double kgs = *n.value * f->second;
      return {english ? kgs * 3600 / 0.45359237 : kgs, {}};
    }
  }
  return {std::nullopt, where + "cannot be read"};
}

CycleRun runCycle(CycleKind kind, const CycleFluid& fluid, const CycleValues& values, OptionStyle style) {
  const Given given{values};
  auto word = [&](std::string_view name) { return optionWord(name, style); };
  if (kind == CycleKind::VaporCompression) {
    for (const std::string& p : {oneOf(given, "evaporator-T", "evaporator-P", true, style),
                                 given.has("gas-cooler-P") || given.has("gas-cooler-T")
                                     ? (given.has("condenser-T") || given.has("condenser-P")
                                            ? std::string("give a condenser or a gas cooler, not both")
                                            : given.has("gas-cooler-P") && given.has("gas-cooler-T")
                                                  ? std::string()
                                                  : "give " + word("gas-cooler-P") + " with " + word("gas-cooler-T"))
                                     : oneOf(given, "condenser-T", "condenser-P", true, style),
                                 oneOf(given, "capacity", "mass-flow", false, style)}) {
      if (!p.empty()) return {std::nullopt, p};
    }
    cycles::VaporCompression c;
    c.evaporator = levelOf(given, "evaporator-T", "evaporator-P");
    c.condenser = levelOf(given, "condenser-T", "condenser-P");
    if (given.has("gas-cooler-P")) c.gasCooler = cycles::VaporCompression::GasCooler{*given["gas-cooler-P"], *given["gas-cooler-T"]};
    c.superheat = given["superheat"].value_or(0);
    c.subcooling = given["subcooling"].value_or(0);
    c.compressorEfficiency = given.or1("compressor-efficiency");
    c.suctionExchanger = given["exchanger-effectiveness"];
    c.capacity = given["capacity"];
    c.massFlow = given["mass-flow"];
    return {cycles::vaporCompression(*fluid.working, c), {}};
  }
  if (kind == CycleKind::Rankine) {
    for (const std::string& p : {given.has("boiler-P") && given.has("turbine-inlet-T")
                                     ? std::string()
                                     : "give " + word("boiler-P") + " and " + word("turbine-inlet-T"),
                                 oneOf(given, "condenser-P", "condenser-T", true, style),
                                 given.has("reheat-P") != given.has("reheat-T")
                                     ? "give " + word("reheat-P") + " with " + word("reheat-T")
                                     : std::string()}) {
      if (!p.empty()) return {std::nullopt, p};
    }
    cycles::Rankine c;
    c.boilerP = *given["boiler-P"];
    c.turbineInletT = *given["turbine-inlet-T"];
    c.condenser = levelOf(given, "condenser-T", "condenser-P");
    c.pumpEfficiency = given.or1("pump-efficiency");
    c.turbineEfficiency = given.or1("turbine-efficiency");
    if (given.has("reheat-P")) c.reheat = cycles::Rankine::Reheat{*given["reheat-P"], *given["reheat-T"]};
    c.feedwaterHeaterP = given["heater-P"];
    c.massFlow = given["mass-flow"];
    return {cycles::rankine(*fluid.working, c), {}};
  }
  for (std::string_view needed : {"inlet-T", "inlet-P", "pressure-ratio", "turbine-inlet-T"}) {
    if (!given.has(needed)) return {std::nullopt, "give " + word(needed)};
  }
  cycles::Brayton c;
  c.inletT = *given["inlet-T"];
  c.inletP = *given["inlet-P"];
  c.pressureRatio = *given["pressure-ratio"];
  c.turbineInletT = *given["turbine-inlet-T"];
  c.compressorEfficiency = given.or1("compressor-efficiency");
  c.turbineEfficiency = given.or1("turbine-efficiency");
  c.regenerator = given["regenerator-effectiveness"];
  c.massFlow = given["mass-flow"];
  return {cycles::brayton(*fluid.working, c), {}};
}

std::string cycleFigures(double value, int digits) {
  if (value == 0) value = 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*g", digits, value);
  return buf;
}

Sheet cycleStatesSheet(const CycleFluid& fluid, UnitSystem units) {
  Sheet sheet = stateSheet(*fluid.substance, units);
  sheet.columns.insert(sheet.columns.begin(), SheetColumn{"state", "", "state", "", 6});
  if (fluid.gas) {
    for (const Column& c : {centredColumn("P", "MPa", "psia", 10, "P", "MPa", "psia"),
                            centredColumn("s", "kJ/kg-K", "Btu/lbm-R", 10, "s", "kJ/kg-K", "Btu/lbm-R")}) {
      sheet.columns.push_back(
          SheetColumn{c.name, std::string(c.unit(units)), c.headingName, std::string(c.headingUnit(units)), c.width});
    }
  }
  sheet.phase = PhasePlace::Column;
  return sheet;
}

Row cycleStateRow(const cycles::State& st, bool gas) {
  Row row;
  row.valid = st.valid;
  row.phase = st.phase;
  row.reason = st.reason;
  row.kind = st.kind;
  row.texts[0] = " " + st.label;
  if (const auto* r = std::get_if<engine::FluidRow>(&st.row)) {
    for (std::size_t i = 0; i < r->texts.size(); ++i) {
      row.texts[i + 1] = r->texts[i];
      row.values[i + 1] = engine::valueOf(r->state, engine::kProperties[i]);
      row.hasValue[i + 1] = i != 6 || r->state.x >= 0;
    }
  } else if (const auto* g = std::get_if<gas::GasRow>(&st.row)) {
    for (std::size_t i = 0; i < g->texts.size(); ++i) {
      row.texts[i + 1] = g->texts[i];
      row.values[i + 1] = g->values[i];
      row.hasValue[i + 1] = g->hasValue[i];
    }
  }
  if (gas && st.valid) {
    row.texts[8] = " " + cycleFigures(st.P, 6);
    row.values[8] = st.P;
    row.hasValue[8] = true;
    char buf[32];
    std::snprintf(buf, sizeof buf, " %.5f", st.s);
    row.texts[9] = buf;
    row.values[9] = st.s;
    row.hasValue[9] = true;
  }
  return row;
}

}  // namespace props
