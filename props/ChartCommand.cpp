#include "props/ChartCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <tuple>

#include "charts/FluidCharts.h"
#include "charts/PsychCharts.h"
#include "engine/NumberReading.h"
#include "props/Batch.h"
#include "props/ChartFile.h"
#include "props/FileStreams.h"
#include "props/SubstanceOptions.h"
#include "props/Substances.h"
#include "psych/Display.h"
#include "psych/Model.h"
#include "substances/List.h"

namespace props {

namespace {

using charts::ChartKind;

struct KindName {
  ChartKind kind;
  std::string_view name;
};
constexpr std::array<KindName, 5> kKindNames{{{ChartKind::PressureEnthalpy, "ph"},
                                              {ChartKind::TemperatureEntropy, "ts"},
                                              {ChartKind::EnthalpyEntropy, "hs"},
                                              {ChartKind::PressureVolume, "pv"},
                                              {ChartKind::Psychrometric, "psych"}}};

std::string_view kindName(ChartKind kind) {
  for (const KindName& k : kKindNames) {
    if (k.kind == kind) return k.name;
  }
  return {};
}

constexpr const char* kChartFooter = R"(Examples:
  props chart R134a -o dome.png                 the p-h chart of the dome alone
  props chart R134a --type ts --units English -o ts.svg
  props chart R134a --states cycle.csv --cycle -o cycle.png
  printf 'T,-10,x,1\nP,1,h,230\n' | props chart R12 --states - -o states.pdf
  props chart Steam --type ts --states rankine.csv --cycle -o rankine.pdf
  props chart Psych --pressure 84.5 --states air.csv -o air.png

Charts: ph (default), ts, hs (Mollier) and pv for R134a, R12 and Steam;
psych for Psych.
The states are lines as props --batch reads them (T,0,x,1, or a header naming
two columns and lines of two values), numbered from 1; an invalid one is
listed in the legend and not drawn. --cycle joins the valid states in order
and back to the first.

Exit status:
  0  the picture was written and every state is valid
  1  the picture was written; a line was malformed or a state is invalid
  2  usage error: unknown substance, chart, option or file extension, a file
     that cannot be read or written; nothing is written
)";

charts::FluidChartKind fluidKindOf(ChartKind kind) {
  switch (kind) {
    case ChartKind::TemperatureEntropy: return charts::FluidChartKind::TemperatureEntropy;
    case ChartKind::EnthalpyEntropy: return charts::FluidChartKind::EnthalpyEntropy;
    case ChartKind::PressureVolume: return charts::FluidChartKind::PressureVolume;
    case ChartKind::PressureEnthalpy:
    case ChartKind::Psychrometric: break;
  }
  return charts::FluidChartKind::PressureEnthalpy;
}

// A fluid's picture chart with the states given, and the legs of their
// cycle when asked.
charts::Chart fluidChart(const engine::FluidRows& rows, ChartKind kind, UnitSystem units, const ChartStates& states,
                         bool cycle) {
  const charts::FluidCurves curves = charts::fluidCurves(rows, units, charts::ChartDetail::Picture);
  const charts::FluidChartKind fluidKind = fluidKindOf(kind);
  std::vector<charts::Point> legPoints;
  std::vector<charts::Curve> legs;
  if (cycle) {
    legs = charts::legCurves(charts::cycleLegs(rows, units, states.cycle), fluidKind);
    for (const charts::Curve& c : legs) legPoints.insert(legPoints.end(), c.points.begin(), c.points.end());
  }
  charts::Chart chart = charts::fluid_chart::fluidChart(curves, rows.facts().name, fluidKind,
                                                        charts::ChartDetail::Picture, states.markers, legPoints, {});
  for (charts::Curve& c : legs) chart.curves.push_back(std::move(c));
  return chart;
}

std::string trimmedCopy(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

std::string kindList(const std::vector<ChartKind>& kinds) {
  std::string out;
  for (ChartKind k : kinds) {
    if (!out.empty()) out += ", ";
    out += kindName(k);
  }
  return out;
}

std::string chartedList() {
  std::string out;
  for (const Substance* s : substances()) {
    if (chartKindsOf(*s).empty()) continue;
    if (!out.empty()) out += ", ";
    out += s->name();
  }
  return out;
}

// A window's ends typed as A,B, A below B; none when they are not.
std::optional<std::pair<double, double>> readLimits(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const engine::NumberReading<double> a = engine::readNumber<double>(trimmedCopy(text.substr(0, comma)));
  const engine::NumberReading<double> b = engine::readNumber<double>(trimmedCopy(text.substr(comma + 1)));
  if (!a.wellFormed || !b.wellFormed || !(a.value < b.value)) return std::nullopt;
  return std::pair{a.value, b.value};
}

}  // namespace

// The charts the substance's descriptor names.
std::vector<ChartKind> chartKindsOf(const Substance& substance) {
  const substances::Descriptor* d = substances::find(substance.name());
  if (!d) return {};
  return std::vector<ChartKind>(d->charts.begin(), d->charts.end());
}

std::optional<charts::Chart> substanceChart(const Substance& substance, ChartKind kind, UnitSystem units,
                                            double pressure) {
  const std::vector<ChartKind> kinds = chartKindsOf(substance);
  if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return std::nullopt;
  if (kind == ChartKind::Psychrometric) {
    return charts::psychrometricChart(units, pressure, charts::AirRows{}, charts::ChartDetail::Picture);
  }
  return fluidStatesChart(substance, kind, units, ChartStates{}, false);
}

std::optional<charts::Chart> fluidStatesChart(const Substance& substance, ChartKind kind, UnitSystem units,
                                              const ChartStates& states, bool cycle) {
  const engine::FluidRows* rows = substance.fluidRows();
  if (!rows || kind == ChartKind::Psychrometric) return std::nullopt;
  return fluidChart(*rows, kind, units, states, cycle);
}

ChartStates chartStates(const Substance& substance, const charts::Chart& chart, ChartKind kind, UnitSystem units,
                        std::string_view input, std::string_view inputName, std::ostream& err) {
  ChartStates out;
  const bool air = kind == ChartKind::Psychrometric;
  // The columns across and up the chart, and those the legend shows.
  using Names2 = std::array<std::string_view, 2>;
  const Names2 placed = kind == ChartKind::PressureEnthalpy     ? Names2{"h", "P"}
                        : kind == ChartKind::TemperatureEntropy ? Names2{"s", "T"}
                        : kind == ChartKind::EnthalpyEntropy    ? Names2{"s", "h"}
                        : kind == ChartKind::PressureVolume     ? Names2{"v", "P"}
                                                                : Names2{"Tdb", "W"};
  const std::array<std::string_view, 4> shown = air ? std::array<std::string_view, 4>{"Tdb", "W", "RH", "h"}
                                                    : std::array<std::string_view, 4>{"T", "P", "h", "s"};
  const std::size_t across = columnNamed(substance, placed[0]), up = columnNamed(substance, placed[1]);
  const std::span<const Column> columns = substance.columns();

  // The lines as the batch reads them: blank lines and comments passed over,
  // the separator and the header from the first line that is not.
  std::istringstream stream{std::string(input)};
  LineSource source(stream);
  std::optional<LineFormat> format;
  const std::unique_ptr<Solver> solver = substance.makeSolver();
  const std::string name = printable(inputName);
  std::size_t number = 0;
  std::string_view text;
  bool tooLong = false;
  while (source.next(text, tooLong)) {
    if (isSkippedLine(text)) continue;
    if (!format) {
      FormatReading f = readFormat(substance, text, units);
      format = std::move(f.format);
      if (!f.problem.empty()) {
        err << "props: " << name << ":" << source.lineNumber() << ": " << f.problem << "\n";
        ++out.malformed;
      }
      if (format->header) continue;
    }
    const std::string numberText = std::to_string(++number);
    const std::string where = "props: " + name + ":" + std::to_string(source.lineNumber()) + ": ";
    LineReading reading;
    if (tooLong) reading.problem = "longer than " + std::to_string(LineSource::kMaxLine) + " characters";
    else reading = readLine(substance, text, *format);
    Row row;
    if (reading.pair) {
      row = solver->solve(units, *reading.pair);
      if (!row.valid) {
        ++out.invalid;
        err << where << "Invalid: " << row.reason << "\n";
      }
    } else {
      ++out.malformed;
      err << where << reading.problem << "\n";
      row = malformedRow(substance, reading.problem);
    }
    const bool placeable = row.valid && across < columns.size() && up < columns.size() && row.hasValue[across] &&
                           row.hasValue[up];
    if (!placeable) {
      if (row.valid) ++out.invalid;  // a valid row without the chart's two values: not seen with these substances
      out.legend.push_back(numberText + "  Invalid" + (row.reason.empty() ? std::string() : ": " + row.reason));
      continue;
    }
    const charts::Point at{row.values[across], row.values[up]};
    out.markers.push_back(charts::Marker{at, numberText});
    out.legendOf.push_back(out.legend.size());
    if (!air) {
      auto value = [&](std::string_view n) {
        const std::size_t c = columnNamed(substance, n);
        return c < columns.size() ? row.values[c] : 0.0;
      };
      auto shownText = [&](std::string_view n) {
        const std::size_t c = columnNamed(substance, n);
        return c < columns.size() ? trimmedCopy(row.texts[c]) : std::string();
      };
      out.cycle.push_back(charts::CycleState{
          charts::FluidState{value("T"), value("P"), value("v"), value("h"), value("s")}, shownText("P"),
          shownText("h"), shownText("s")});
    }
    std::string line = numberText;
    for (std::string_view name : shown) {
      const std::size_t c = columnNamed(substance, name);
      if (c >= columns.size()) continue;
      const std::string text = trimmedCopy(row.texts[c]);
      if (text.empty()) continue;
      line.append("  ").append(name).append(" ").append(text);
      const std::string_view unit = columns[c].unit(units);
      if (!unit.empty()) line.append(" ").append(unit);
    }
    const bool onChart = at.x >= chart.x.lo && at.x <= chart.x.hi && at.y >= chart.y.lo && at.y <= chart.y.hi;
    if (!onChart) line += "  (off the chart)";
    out.legend.push_back(std::move(line));
  }
  return out;
}

Status runChartCommand(int argc, const char* const* argv, Io& io) {
  CLI::App app{"The p-h or T-s chart of a refrigerant or steam, or the psychrometric chart, as a picture file "
               "(PNG, SVG or PDF by the extension of -o), with states on it.",
               "props chart"};
  app.footer(kChartFooter);
  std::string substanceName, typeName, unitsName = "SI", statesName, outputName, xlimText, ylimText, dataName;
  bool cycle = false;
  app.add_option("substance", substanceName, "the substance: " + chartedList());
  app.add_option("--type", typeName, "the chart: ph (default), ts, hs or pv for a fluid, psych for Psych")
      ->check(CLI::IsMember({"ph", "ts", "hs", "pv", "psych"}, CLI::ignore_case));
  app.add_option("--units", unitsName, "SI (default) or English")
      ->check(CLI::IsMember({"SI", "English"}, CLI::ignore_case));
  app.add_option("--states", statesName, "the states of FILE (- for standard input), lines as --batch reads them");
  app.add_flag("--cycle", cycle, "join the valid states in order and back to the first");
  app.add_option("-o,--output", outputName, "the picture file: .png, .svg or .pdf");
  app.add_option("--xlim", xlimText, "the window across, A,B in the chart's units (default: the dome, the region "
                                     "of common cycles and every state)");
  app.add_option("--ylim", ylimText, "the window up, A,B in the chart's units");
  app.add_option("--data", dataName, "also write what the picture draws to FILE.csv: every point of every line, "
                                     "the states, the labels' boxes and the window");
  // The options of the substances that have charts.
  SubstanceOptions own(app, [](const Substance& s) { return !chartKindsOf(s).empty(); });


  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Flushed here: standard output is a buffer over its descriptor that
    // is written out only when asked.
    io.out << app.help() << std::flush;
    return io.out ? Status::Ok : usage(io, "cannot write standard output");
  } catch (const CLI::ParseError& e) {
    return usage(io, e.what());
  }

  if (substanceName.empty()) return usage(io, "which substance? (" + chartedList() + "; see props chart --help)");
  const Substance* substance = findSubstance(substanceName);
  if (!substance) return usage(io, "unknown substance " + inQuotes(substanceName) + " (" + chartedList() + ")");
  const std::vector<ChartKind> kinds = chartKindsOf(*substance);
  if (kinds.empty()) {
    return usage(io, std::string(substance->name()) + " has no chart (those with charts: " + chartedList() + ")");
  }
  ChartKind kind = kinds.front();
  if (!typeName.empty()) {
    const std::string wanted = lowered(typeName);
    const auto k =
        std::find_if(kKindNames.begin(), kKindNames.end(), [&](const KindName& n) { return n.name == wanted; });
    if (k == kKindNames.end() || std::find(kinds.begin(), kinds.end(), k->kind) == kinds.end()) {
      return usage(io, std::string(substance->name()) + " has no chart " + inQuotes(typeName) + " (it has " +
                           kindList(kinds) + ")");
    }
    kind = k->kind;
  }
  const UnitSystem units = lowered(unitsName) == "english" ? UnitSystem::English : UnitSystem::SI;

  const SubstanceOptions::Outcome configured = own.configure(*substance, units);
  if (!configured.problem.empty()) return usage(io, configured.problem);
  substance = configured.substance;
  // The barometric pressure of a psychrometric chart, as the substance took it.
  double pressure = psych::standardPressure(psych::display::modelUnits(units));
  for (const OptionValue& o : own.given()) {
    if (o.name == "--pressure") pressure = engine::readNumber<double>(o.text).value;
  }

  if (outputName.empty()) return usage(io, "where to? give -o FILE.png, FILE.svg or FILE.pdf");
  const std::optional<PictureFormat> format = pictureFormatFor(outputName);
  if (!format) return usage(io, "-o: " + inQuotes(outputName) + " is not a .png, .svg or .pdf file");
  if (cycle && statesName.empty()) return usage(io, "--cycle joins the states of --states FILE");
  std::optional<std::pair<double, double>> xlim, ylim;
  for (auto [text, option, limits] : {std::tuple{&xlimText, "--xlim", &xlim}, std::tuple{&ylimText, "--ylim", &ylim}}) {
    if (text->empty()) continue;
    *limits = readLimits(*text);
    if (!*limits) return usage(io, std::string(option) + ": " + inQuotes(*text) + " is not A,B with A below B");
  }

  std::string input;
  if (!statesName.empty()) {
    std::string problem;
    if (!readInput(statesName, io.in, input, problem)) return usage(io, problem);
  }

  // The states first, placed against the whole plane: the chart's window
  // follows from them (a fluid's widens to hold them, and its cycle's legs
  // follow their paths), so that its curves are computed once.
  charts::Chart wholePlane;
  wholePlane.x = {"", -1e300, 1e300, false, 0};
  wholePlane.y = wholePlane.x;
  ChartStates states = chartStates(*substance, wholePlane, kind, units, input,
                                   statesName == "-" ? "standard input" : statesName, io.err);
  std::optional<charts::Chart> chart = fluidStatesChart(*substance, kind, units, states, cycle);
  if (!chart) chart = substanceChart(*substance, kind, units, pressure);
  if (!chart) return usage(io, std::string(substance->name()) + " has no chart " + std::string(kindName(kind)));
  ChartFigure figure{*chart, {}, cycle};
  figure.chart.markers = states.markers;
  // A window by hand replaces the default on its axis; the legend says which
  // states lie outside the window the chart ends with.
  if (xlim) std::tie(figure.chart.x.lo, figure.chart.x.hi) = *xlim;
  if (ylim) std::tie(figure.chart.y.lo, figure.chart.y.hi) = *ylim;
  for (std::size_t i = 0; i < states.markers.size(); ++i) {
    const charts::Point at = states.markers[i].at;
    const charts::Chart& c = figure.chart;
    if (!(at.x >= c.x.lo && at.x <= c.x.hi && at.y >= c.y.lo && at.y <= c.y.hi)) {
      states.legend[states.legendOf[i]] += "  (off the chart)";
    }
  }
  figure.legend = states.legend;
  const FigureLayout layout = layoutFigure(figure);
  const WrittenFile written = writeChartFile(figure, layout, *format, outputName);
  if (!written.written) return usage(io, written.problem);
  if (!dataName.empty()) {
    ReplacingFile data(dataName);
    if (!data.problem().empty()) return usage(io, data.problem());
    data.stream() << chartData(figure, layout);
    if (const std::string problem = data.commit(); !problem.empty()) return usage(io, problem);
  }
  return states.malformed + states.invalid == 0 ? Status::Ok : Status::Invalid;
}

}  // namespace props
