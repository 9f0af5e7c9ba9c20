#include "props/CycleCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "charts/CycleLegs.h"
#include "cycles/Cycles.h"
#include "engine/NumberReading.h"
#include "gas/Display.h"
#include "props/ChartCommand.h"
#include "props/ChartFile.h"
#include "props/FileStreams.h"
#include "props/GasSubstance.h"
#include "props/Output.h"
#include "props/Substances.h"
#include "props/ValueUnits.h"

namespace props {

namespace {

using cycles::Analysis;
using cycles::Saturation;

// What an option's value is, which decides the units it may carry.
enum class Kind {
  Temperature,  // the fluid's temperature unit; K, C, F or R written on it
  Pressure,     // MPa or psia; Pa, kPa, MPa, bar, atm, psia or psi written on it
  Difference,   // a temperature difference, K or R; K, C, F or R written on it
  Share,        // an efficiency or an effectiveness, 0 to 1, or a percentage with %
  Ratio,        // a plain number
  Capacity,     // kW or Btu/h; W, kW, MW, Btu/h or ton (of refrigeration) written on it
  MassFlow,     // kg/s or lbm/h; kg/s, kg/h, lbm/s, lbm/min or lbm/h written on it
};

struct OptionSpec {
  std::string_view name;  // without the dashes
  Kind kind;
  std::string_view help;
};

constexpr std::array<OptionSpec, 12> kVcrOptions{{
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
constexpr std::array<OptionSpec, 10> kRankineOptions{{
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
constexpr std::array<OptionSpec, 8> kBraytonOptions{{
    {"inlet-T", Kind::Temperature, "compressor inlet temperature"},
    {"inlet-P", Kind::Pressure, "compressor inlet pressure"},
    {"pressure-ratio", Kind::Ratio, "compressor pressure ratio"},
    {"turbine-inlet-T", Kind::Temperature, "turbine inlet temperature"},
    {"compressor-efficiency", Kind::Share, "isentropic efficiency of the compressor, 0 to 1 or % (default 1)"},
    {"turbine-efficiency", Kind::Share, "isentropic efficiency of the turbine, 0 to 1 or % (default 1)"},
    {"regenerator-effectiveness", Kind::Share, "a regenerator's effectiveness, 0 to 1 or %"},
    {"mass-flow", Kind::MassFlow, "mass flow, kg/s or lbm/h: gives the powers"},
}};

constexpr const char* kCycleFooter = R"(Examples:
  props cycle vcr --fluid R134a --evaporator-P 0.14 --condenser-P 0.8 --mass-flow 0.05
  props cycle vcr --fluid R410A --evaporator-T 5 --condenser-T 45 --superheat 5 \
      --subcooling 3 --compressor-efficiency 75% --capacity 3ton
  props cycle vcr --fluid CO2 --evaporator-T -5 --gas-cooler-P 10 --gas-cooler-T 35
  props cycle rankine --boiler-P 3 --turbine-inlet-T 350 --condenser-P 75kPa
  props cycle rankine --boiler-P 15 --turbine-inlet-T 600 --reheat-P 4 --reheat-T 600 \
      --heater-P 1.2 --condenser-P 10kPa --chart rankine.png
  props cycle brayton --inlet-T 300 --inlet-P 100kPa --pressure-ratio 8 --turbine-inlet-T 1300
  props cycle brayton --fluid DryAir --inlet-T 300K --inlet-P 0.1 --pressure-ratio 8 \
      --turbine-inlet-T 1300K --regenerator-effectiveness 0.8

Fluids: vcr any fluid of the T, P, v, u, h, s, x table (R134a by default);
rankine Steam by default; brayton Gas (the ideal-gas table, air by default,
--gas for another) or a fluid such as DryAir. Values take units as props's
values do (T=300K, 0.8MPa, 75kPa, 14.7psia); without one they are in the
units of --units: Deg C or F (K or R for Gas), MPa or psia.
Results are per unit mass of the working fluid; powers per second (SI) or
per hour (English) when a capacity or a flow is given.

Exit status:
  0  the cycle was found and printed (and drawn)
  1  a state of the cycle does not exist, or its numbers make no cycle: the
     states found so far are printed and the leg and its reason named
  2  usage error: unknown fluid, option or unit, a value missing
)";

std::string lowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string figures(double value, int digits) {
  if (value == 0) value = 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*g", digits, value);
  return buf;
}

// The working fluid as the command was asked for it: its substance (for its
// columns and number rules), its rows or its gas, and the adapter the cycle
// runs on.
struct Fluid {
  std::string name;  // as props names it: "Steam", "R410A", "Gas (CO2)"
  const Substance* substance = nullptr;
  std::unique_ptr<const Substance> gasSubstance;  // the Gas substance of the gas chosen
  std::unique_ptr<cycles::WorkingFluid> working;
  bool gas = false;
};

// A number read from its text, or why not.
struct NumberRead {
  std::optional<double> value;
  std::string problem;
};

NumberRead plainNumber(std::string_view option, std::string_view text) {
  const engine::NumberReading<double> r = engine::readNumber<double>(std::string(text));
  if (!r.wellFormed || !std::isfinite(r.value)) return {std::nullopt, "--" + std::string(option) + ": " +
                                                                          inQuotes(text) + " is not a number"};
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

// A typed value in the unit the cycle computes in.
NumberRead readValue(const OptionSpec& spec, std::string_view typed, const Fluid& fluid, UnitSystem units) {
  const bool tableColumn = (spec.kind == Kind::Temperature || spec.kind == Kind::Pressure) &&
                           !(spec.kind == Kind::Pressure && fluid.gas);
  const UnitSplit split = tableColumn ? splitUnit(typed) : splitAtUnit(typed);
  const std::string unit = lowerCopy(split.unit);
  const std::string where = "--" + std::string(spec.name) + ": ";
  const bool english = units == UnitSystem::English;
  auto badUnit = [&](std::string_view fitting) {
    return NumberRead{std::nullopt, where + "the unit " + inQuotes(split.unit) + " does not fit (" +
                                        std::string(fitting) + ")"};
  };
  switch (spec.kind) {
    case Kind::Temperature:
    case Kind::Pressure: {
      if (spec.kind == Kind::Pressure && fluid.gas) {
        // An ideal gas's pressure has no column of its table: read here.
        NumberRead n = plainNumber(spec.name, split.number);
        if (!n.value || unit.empty()) return n;
        static const std::map<std::string, double> kPascal{{"pa", 1},     {"kpa", 1e3},      {"mpa", 1e6},
                                                           {"bar", 1e5},  {"atm", 101325.0}, {"psia", 6894.757293168361},
                                                           {"psi", 6894.757293168361}};
        const auto f = kPascal.find(unit);
        if (f == kPascal.end()) return badUnit("Pa, kPa, MPa, bar, atm, psia");
        const double pascal = *n.value * f->second;
        return {english ? pascal / 6894.757293168361 : pascal / 1e6, {}};
      }
      const std::size_t column = columnNamed(*fluid.substance, spec.kind == Kind::Temperature ? "T" : "P");
      const UnitReading r = valueInUnits(*fluid.substance, column, split.number, split.unit, units);
      if (!r.problem.empty()) return {std::nullopt, where + r.problem};
      return plainNumber(spec.name, r.text);
    }
    case Kind::Difference: {
      NumberRead n = plainNumber(spec.name, split.number);
      if (!n.value || unit.empty()) return n;
      const bool kelvins = unit == "k" || unit == "c" || unit == "degc" || unit == "deg c" || unit == "\xc2\xb0" "c";
      const bool rankines = unit == "r" || unit == "f" || unit == "degf" || unit == "deg f" || unit == "\xc2\xb0" "f";
      if (!kelvins && !rankines) return badUnit("K, C, F or R");
      if (kelvins && english) *n.value *= 1.8;
      if (rankines && !english) *n.value /= 1.8;
      return n;
    }
    case Kind::Share: {
      NumberRead n = plainNumber(spec.name, split.number);
      if (!n.value || unit.empty()) return n;
      if (unit != "%") return badUnit("a share from 0 to 1, or a percentage with %");
      *n.value /= 100;
      return n;
    }
    case Kind::Ratio: {
      if (!split.unit.empty()) return badUnit("a ratio has no unit");
      return plainNumber(spec.name, split.number);
    }
    case Kind::Capacity: {
      NumberRead n = plainNumber(spec.name, split.number);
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
      NumberRead n = plainNumber(spec.name, split.number);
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

// The options of one cycle as given: their texts, read into numbers.
class Given {
 public:
  Given(std::span<const OptionSpec> specs, CLI::App& sub) : specs_(specs) {
    for (const OptionSpec& s : specs) {
      sub.add_option("--" + std::string(s.name), texts_[std::string(s.name)], std::string(s.help))
          ->option_text("VALUE");
    }
  }
  bool has(std::string_view name) const {
    const auto t = texts_.find(std::string(name));
    return t != texts_.end() && !t->second.empty();
  }
  // Reads every option given; the first problem, or empty.
  std::string read(const Fluid& fluid, UnitSystem units) {
    for (const OptionSpec& s : specs_) {
      if (!has(s.name)) continue;
      const NumberRead n = readValue(s, texts_.at(std::string(s.name)), fluid, units);
      if (!n.value) return n.problem;
      values_[std::string(s.name)] = *n.value;
    }
    return {};
  }
  std::optional<double> operator[](std::string_view name) const {
    const auto v = values_.find(std::string(name));
    if (v == values_.end()) return std::nullopt;
    return v->second;
  }
  double or1(std::string_view name) const { return (*this)[name].value_or(1.0); }

 private:
  std::span<const OptionSpec> specs_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, double> values_;
};

// The one of two options that fixes a level, or why not.
std::string oneOf(const Given& g, std::string_view a, std::string_view b, bool needed) {
  if (g.has(a) && g.has(b)) return "give --" + std::string(a) + " or --" + std::string(b) + ", not both";
  if (needed && !g.has(a) && !g.has(b)) return "give --" + std::string(a) + " or --" + std::string(b);
  return {};
}

Saturation levelOf(const Given& g, std::string_view byT, std::string_view byP) {
  if (g.has(byT)) return {Saturation::By::Temperature, *g[byT]};
  return {Saturation::By::Pressure, g[byP].value_or(0)};
}

// The states as a sheet: the state's label, then the fluid's own columns
// (and for an ideal gas the pressure and entropy the cycle gives it).
Sheet statesSheet(const Fluid& fluid, UnitSystem units) {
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

Row stateRow(const cycles::State& st, bool gas) {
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
    row.texts[8] = " " + figures(st.P, 6);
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

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// The whole cycle as one JSON object.
std::string cycleJson(std::string_view cycle, const Fluid& fluid, UnitSystem units, const Analysis& a) {
  const Sheet sheet = statesSheet(fluid, units);
  std::string out = "{\"cycle\":";
  appendJsonString(out, cycle);
  out += ",\"fluid\":";
  appendJsonString(out, fluid.name);
  out += ",\"unitSystem\":";
  appendJsonString(out, units == UnitSystem::English ? "English" : "SI");
  out += ",\"valid\":";
  out += a.ok ? "true" : "false";
  out += ",\"leg\":";
  if (a.ok) out += "null";
  else appendJsonString(out, a.leg);
  out += ",\"reason\":";
  if (a.ok) out += "null";
  else appendJsonString(out, a.problem);
  out += ",\"states\":[";
  for (std::size_t k = 0; k < a.states.size(); ++k) {
    const Row row = stateRow(a.states[k], fluid.gas);
    if (k > 0) out += ',';
    out += "{\"state\":";
    appendJsonString(out, a.states[k].label);
    out += ",\"phase\":";
    appendJsonString(out, row.phase);
    out += ",\"values\":{";
    for (std::size_t i = 1; i < sheet.columns.size(); ++i) {
      if (i > 1) out += ',';
      appendJsonString(out, sheet.columns[i].name);
      out += ':';
      out += row.hasValue[i] ? preciseText(row.values[i], false) : std::string("null");
    }
    out += "},\"texts\":{";
    for (std::size_t i = 1; i < sheet.columns.size(); ++i) {
      if (i > 1) out += ',';
      appendJsonString(out, sheet.columns[i].name);
      out += ':';
      appendJsonString(out, trimmed(row.texts[i]));
    }
    out += "}}";
  }
  out += "],\"results\":{";
  for (std::size_t k = 0; k < a.results.size(); ++k) {
    const cycles::Result& r = a.results[k];
    if (k > 0) out += ',';
    appendJsonString(out, r.name);
    out += ":{\"value\":" + preciseText(r.value, false) + ",\"unit\":";
    appendJsonString(out, r.unit(units));
    out += ",\"meaning\":";
    appendJsonString(out, r.words);
    out += '}';
  }
  out += "},\"units\":{";
  for (std::size_t i = 1; i < sheet.columns.size(); ++i) {
    if (i > 1) out += ',';
    appendJsonString(out, sheet.columns[i].name);
    out += ':';
    appendJsonString(out, sheet.columns[i].unit);
  }
  out += "}}\n";
  return out;
}

// The results as a table of lines (name, value to five figures, unit,
// meaning) or as CSV at full precision.
std::string resultsText(const Analysis& a, UnitSystem units, Format format) {
  std::string out;
  if (format == Format::Csv) {
    out += "result,value,unit,meaning\n";
    for (const cycles::Result& r : a.results) {
      out += std::string(r.name) + "," + preciseText(r.value, false) + "," + std::string(r.unit(units)) + ",\"" +
             std::string(r.words) + "\"\n";
    }
    return out;
  }
  for (const cycles::Result& r : a.results) {
    char line[160];
    std::snprintf(line, sizeof line, " %-20s %12s %-8s %s\n", std::string(r.name).c_str(),
                  figures(r.value, 5).c_str(), std::string(r.unit(units)).c_str(), std::string(r.words).c_str());
    out += line;
  }
  return out;
}

// The cycle on the fluid's chart: p-h for vapour compression, T-s for the
// power cycles; the legs along their isobars, isentropes and isenthalps.
std::string drawChart(const Fluid& fluid, UnitSystem units, const Analysis& a, bool vcr, const std::string& file) {
  if (!fluid.working->rows()) return "--chart: the ideal gases have no chart; draw the cycle on DryAir's";
  const std::optional<PictureFormat> format = pictureFormatFor(file);
  if (!format) return "--chart: " + inQuotes(file) + " is not a .png, .svg or .pdf file";
  const charts::ChartKind kind = vcr ? charts::ChartKind::PressureEnthalpy : charts::ChartKind::TemperatureEntropy;
  ChartStates states;
  for (const cycles::State& st : a.states) {
    const auto* r = std::get_if<engine::FluidRow>(&st.row);
    if (!r || !st.valid) continue;
    const charts::Point at = vcr ? charts::Point{st.h, st.P} : charts::Point{st.s, st.T};
    states.markers.push_back(charts::Marker{at, st.label});
    states.legendOf.push_back(states.legend.size());
    states.legend.push_back(st.label + "  T " + trimmed(r->texts[0]) + "  P " + trimmed(r->texts[1]) + "  h " +
                            trimmed(r->texts[4]) + "  s " + trimmed(r->texts[5]));
    states.cycle.push_back(charts::CycleState{charts::FluidState{st.T, st.P, st.v, st.h, st.s}, trimmed(r->texts[1]),
                                              trimmed(r->texts[4]), trimmed(r->texts[5])});
  }
  const std::optional<charts::Chart> chart = fluidStatesChart(*fluid.substance, kind, units, states, true);
  if (!chart) return "--chart: " + fluid.name + " has no chart of this kind";
  ChartFigure figure{*chart, states.legend, true};
  figure.chart.markers = states.markers;
  const FigureLayout layout = layoutFigure(figure);
  const WrittenFile written = writeChartFile(figure, layout, *format, file);
  return written.written ? std::string() : written.problem;
}

}  // namespace

Status runCycleCommand(int argc, const char* const* argv, Io& io) {
  CLI::App app{"A vapour-compression, Rankine or Brayton cycle from its defining numbers: every state as the "
               "property table shows it, the heats, works, COP or efficiency.",
               "props cycle"};
  app.footer(kCycleFooter);
  app.require_subcommand(1);
  std::string fluidName, gasName, unitsName = "SI", formatName, chartName;
  auto common = [&](CLI::App& sub) {
    sub.add_option("--fluid", fluidName, "the working fluid (see props --list)")->option_text("NAME");
    sub.add_option("--gas", gasName, "for --fluid Gas: the gas, Air (default), N2, CO2, ...")->option_text("GAS");
    sub.add_option("--units", unitsName, "SI (default) or English")
        ->check(CLI::IsMember({"SI", "English"}, CLI::ignore_case));
    sub.add_option("--format", formatName, "table (default on a terminal), csv (default otherwise) or json")
        ->check(CLI::IsMember({"table", "csv", "json"}, CLI::ignore_case));
    sub.add_option("--chart", chartName, "draw the cycle on the fluid's chart: FILE.png, FILE.svg or FILE.pdf")
        ->option_text("FILE");
    sub.footer(kCycleFooter);
  };
  CLI::App* vcrApp = app.add_subcommand("vcr", "vapour compression: a refrigerator or heat pump");
  CLI::App* rankineApp = app.add_subcommand("rankine", "Rankine: a steam power plant");
  CLI::App* braytonApp = app.add_subcommand("brayton", "Brayton: a gas turbine");
  for (CLI::App* sub : {vcrApp, rankineApp, braytonApp}) common(*sub);
  Given vcrGiven(kVcrOptions, *vcrApp), rankineGiven(kRankineOptions, *rankineApp),
      braytonGiven(kBraytonOptions, *braytonApp);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    io.out << app.help() << std::flush;
    return Status::Ok;
  } catch (const CLI::ParseError& e) {
    return usage(io, e.what());
  }
  const bool vcr = vcrApp->parsed(), isRankine = rankineApp->parsed();
  const std::string_view cycleName = vcr ? "vcr" : isRankine ? "rankine" : "brayton";
  Given& given = vcr ? vcrGiven : isRankine ? rankineGiven : braytonGiven;
  const UnitSystem units = lowerCopy(unitsName) == "english" ? UnitSystem::English : UnitSystem::SI;

  // The working fluid.
  if (fluidName.empty()) fluidName = vcr ? "R134a" : isRankine ? "Steam" : "Gas";
  Fluid fluid;
  fluid.substance = findSubstance(fluidName);
  if (!fluid.substance) {
    return usage(io, "--fluid: unknown substance " + inQuotes(fluidName) + " (" + knownSubstanceNames(fluidName) + ")");
  }
  if (fluid.substance->name() == "Gas") {
    gas::Gas g = gas::Gas::Air;
    if (!gasName.empty()) {
      const gas::display::GasLookup found = gas::display::gasNamed(gasName);
      if (!found.found) return usage(io, "--gas: unknown gas " + inQuotes(gasName) + " (" + gas::display::formulaList() + ")");
      g = found.gas;
    }
    fluid.gas = true;
    fluid.gasSubstance = std::make_unique<GasSubstance>(g, gas::display::Basis::Mass, units);
    fluid.substance = fluid.gasSubstance.get();
    fluid.working = cycles::idealGas(g, units);
    fluid.name = "Gas (" + std::string(gas::info(g).formula) + ")";
  } else if (const engine::FluidRows* rows = fluid.substance->fluidRows()) {
    if (!gasName.empty()) return usage(io, "--gas belongs to --fluid Gas");
    fluid.working = cycles::rowFluid(*rows, units);
    fluid.name = std::string(fluid.substance->name());
  } else {
    return usage(io, std::string(fluid.substance->name()) + " is no working fluid of these cycles");
  }
  if (fluid.gas && vcr) return usage(io, "an ideal gas does not condense: vapour compression needs a fluid of the table");
  if (fluid.gas && isRankine) return usage(io, "an ideal gas does not condense: a Rankine cycle needs a fluid of the table");

  if (const std::string problem = given.read(fluid, units); !problem.empty()) return usage(io, problem);

  Analysis a;
  if (vcr) {
    for (const std::string& p : {oneOf(given, "evaporator-T", "evaporator-P", true),
                                 given.has("gas-cooler-P") || given.has("gas-cooler-T")
                                     ? (given.has("condenser-T") || given.has("condenser-P")
                                            ? std::string("give a condenser or a gas cooler, not both")
                                            : given.has("gas-cooler-P") && given.has("gas-cooler-T")
                                                  ? std::string()
                                                  : std::string("give --gas-cooler-P with --gas-cooler-T"))
                                     : oneOf(given, "condenser-T", "condenser-P", true),
                                 oneOf(given, "capacity", "mass-flow", false)}) {
      if (!p.empty()) return usage(io, p);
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
    a = cycles::vaporCompression(*fluid.working, c);
  } else if (isRankine) {
    for (const std::string& p : {given.has("boiler-P") && given.has("turbine-inlet-T")
                                     ? std::string()
                                     : std::string("give --boiler-P and --turbine-inlet-T"),
                                 oneOf(given, "condenser-P", "condenser-T", true),
                                 given.has("reheat-P") != given.has("reheat-T")
                                     ? std::string("give --reheat-P with --reheat-T")
                                     : std::string()}) {
      if (!p.empty()) return usage(io, p);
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
    a = cycles::rankine(*fluid.working, c);
  } else {
    for (std::string_view needed : {"inlet-T", "inlet-P", "pressure-ratio", "turbine-inlet-T"}) {
      if (!given.has(needed)) return usage(io, "give --" + std::string(needed));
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
    a = cycles::brayton(*fluid.working, c);
  }

  // The chart is drawn first, so that a file that cannot be written is a
  // usage error before anything is printed.
  if (!chartName.empty() && a.ok) {
    if (const std::string problem = drawChart(fluid, units, a, vcr, chartName); !problem.empty()) {
      return usage(io, problem);
    }
  }

  Style style;
  style.units = units;
  const std::string format = lowerCopy(formatName.empty() ? (io.outIsTerminal ? "table" : "csv") : formatName);
  style.format = format == "table" ? Format::Table : format == "json" ? Format::Json : Format::Csv;
  style.glyphs = io.utf8 ? kBoxGlyphs : kAsciiGlyphs;
  style.width = io.outIsTerminal ? io.columns : 0;
  if (style.format == Format::Json) {
    io.out << cycleJson(cycleName, fluid, units, a);
  } else {
    const Sheet sheet = statesSheet(fluid, units);
    std::vector<Row> rows;
    for (const cycles::State& st : a.states) rows.push_back(stateRow(st, fluid.gas));
    if (style.format == Format::Table) {
      const std::string_view title = vcr ? "Vapour-compression cycle" : isRankine ? "Rankine cycle" : "Brayton cycle";
      io.out << title << " of " << fluid.name << ", " << (units == UnitSystem::English ? "English" : "SI")
             << " units\n";
    }
    if (!rows.empty()) io.out << renderSheet(sheet, style, rows);
    if (a.ok) io.out << "\n" << resultsText(a, units, style.format);
  }
  io.out.flush();
  if (!io.out) {
    if (streamErrno(io.out) == EPIPE) return Status::BrokenPipe;
    return usage(io, "cannot write standard output: " + streamProblem(io.out));
  }
  if (!a.ok) {
    io.err << "props: Invalid: " << a.message() << "\n";
    return Status::Invalid;
  }
  return Status::Ok;
}

}  // namespace props
