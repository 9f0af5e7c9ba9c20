#include "props/CycleCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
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
#include "props/ChartCommand.h"
#include "props/ChartFile.h"
#include "props/CycleOptions.h"
#include "props/FileStreams.h"
#include "props/Output.h"

namespace props {

namespace {

using cycles::Analysis;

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

// The options of one cycle as given: their texts, read into numbers.
class Given {
 public:
  Given(std::span<const CycleOption> options, CLI::App& sub) : options_(options) {
    for (const CycleOption& s : options) {
      sub.add_option("--" + std::string(s.name), texts_[std::string(s.name)], std::string(s.help))
          ->option_text("VALUE");
    }
  }
  // Reads every option given (an empty text is none); the first problem,
  // or empty.
  std::string read(const CycleFluid& fluid, UnitSystem units) {
    for (const CycleOption& s : options_) {
      const std::string& text = texts_.at(std::string(s.name));
      if (text.empty()) continue;
      const CycleValueReading n = readCycleValue(s, text, fluid, units, OptionStyle::CommandLine);
      if (!n.value) return n.problem;
      values_[std::string(s.name)] = *n.value;
    }
    return {};
  }
  const CycleValues& values() const { return values_; }

 private:
  std::span<const CycleOption> options_;
  std::map<std::string, std::string> texts_;
  CycleValues values_;
};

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
std::string cycleJson(std::string_view cycle, const CycleFluid& fluid, UnitSystem units, const Analysis& a) {
  const Sheet sheet = cycleStatesSheet(fluid, units);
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
    const Row row = cycleStateRow(a.states[k], fluid.gas);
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
                  cycleFigures(r.value, 5).c_str(), std::string(r.unit(units)).c_str(), std::string(r.words).c_str());
    out += line;
  }
  return out;
}

// The cycle on the fluid's chart: p-h for vapour compression, T-s for the
// power cycles; the legs along their isobars, isentropes and isenthalps.
std::string drawChart(const CycleFluid& fluid, UnitSystem units, const Analysis& a, bool vcr, const std::string& file) {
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
  Given vcrGiven(cycleOptions(CycleKind::VaporCompression), *vcrApp),
      rankineGiven(cycleOptions(CycleKind::Rankine), *rankineApp),
      braytonGiven(cycleOptions(CycleKind::Brayton), *braytonApp);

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
  const CycleKind kind = vcr ? CycleKind::VaporCompression : isRankine ? CycleKind::Rankine : CycleKind::Brayton;
  CycleFluidOpening opening = openCycleFluid(kind, fluidName, gasName, units, OptionStyle::CommandLine);
  if (!opening.fluid) return usage(io, opening.problem);
  const CycleFluid& fluid = *opening.fluid;

  if (const std::string problem = given.read(fluid, units); !problem.empty()) return usage(io, problem);
  CycleRun run = runCycle(kind, fluid, given.values(), OptionStyle::CommandLine);
  if (!run.analysis) return usage(io, run.problem);
  const Analysis& a = *run.analysis;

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
    const Sheet sheet = cycleStatesSheet(fluid, units);
    std::vector<Row> rows;
    for (const cycles::State& st : a.states) rows.push_back(cycleStateRow(st, fluid.gas));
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
