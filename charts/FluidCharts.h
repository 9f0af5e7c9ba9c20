#pragma once
// The charts of a fluid of the table programs: p-h, T-s, h-s (Mollier) and
// P-v. The saturation dome, the critical point, and the lines an engineer
// reads a cycle against: isotherms, isobars, isentropes and lines of
// constant quality, every one of their points a row of the row engine (what
// the table would show for it); the table's rows or a file's states as
// markers; a cycle's legs along their physical paths. In the display units
// of the unit system.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charts/Chart.h"
#include "engine/FluidRows.h"
#include "engine/Types.h"

namespace charts {

// One state in display units.
struct FluidState {
  double T = 0, P = 0, v = 0, h = 0, s = 0;
};

// A line of constant temperature, pressure, entropy or quality: its value
// and its states in order along it, and the state its label goes beside.
struct FluidLine {
  double value = 0;
  std::vector<FluidState> states;
  std::size_t middle = 0;
};

// Where a fluid's charts look by default: the temperatures of common cycles
// (from the lowest evaporator to above the hottest discharge or turbine
// inlet), and the highest enthalpy worth a p-h chart's width.
struct ChartRegion {
  double Tlo = 0, Thi = 0;
  double hMax = 1e300;
  double Pmax = 0;  // the highest pressure charted; 0: the entry range's
  // The h-s chart's window where a fluid has one of its own (the region of
  // a steam turbine's expansions): s across, h up.
  std::optional<std::array<double, 4>> mollier;  // s lo, s hi, h lo, h hi
};

struct FluidCurves {
  engine::UnitSystem units = engine::UnitSystem::SI;
  std::vector<FluidState> liquid, vapour;  // the dome, by temperature up to the critical point
  FluidState critical;
  std::vector<FluidLine> isotherms, isobars, isentropes, qualities;
  ChartRegion region;
  double Plo = 0, Pmax = 0;  // the pressures of the lines
};

// The rows of the table, each a state or none.
using TableRows = std::array<std::optional<FluidState>, 7>;

// The kinds of fluid chart.
enum class FluidChartKind { PressureEnthalpy, TemperatureEntropy, EnthalpyEntropy, PressureVolume };

// A window set by hand, in the chart's units, for either axis.
struct ChartWindow {
  std::optional<std::pair<double, double>> x, y;
};

namespace fluid_chart {

// A value as a typed text the table reads: fixed notation with nine or so
// significant digits, no exponent.
std::string typed(double value);

// A row's state; none for a row that shows "Invalid".
std::optional<FluidState> stateOf(const engine::FluidRows& rows, engine::UnitSystem units, engine::Property known,
                                  double knownValue, engine::Property second, double secondValue);

// A fluid's chart region: its own where it names one, else the whole entry
// range of temperature.
ChartRegion regionOf(const engine::FluidFacts& facts, engine::UnitSystem units);

// The families of lines a chart may draw.
enum class Family { Isotherm, Isobar, Isentrope, Quality };

std::string_view seriesOf(Family f);

// One kind of chart: its axes' titles, the property across and the one up,
// and its families of lines (the first is the one the screen draws).
struct Layout {
  std::string_view name, xSi, xEnglish, ySi, yEnglish;
  bool logarithmicX, logarithmicY;
  Point (*at)(const FluidState&);
  std::array<std::optional<Family>, 3> families;
};

const Layout& layoutOf(FluidChartKind kind);

// The chart of a kind. The default window holds the dome and the lines'
// states inside the fluid's chart region (the region of common cycles; an
// h-s chart of a fluid with a Mollier region of its own, that region),
// widened to hold every extra point given (and, in a picture, every
// marker); a window by hand replaces it on its axis.
Chart fluidChart(const FluidCurves& c, std::string_view fluid, FluidChartKind kind, ChartDetail detail,
                 const std::vector<Marker>& markers, const std::vector<Point>& alsoShow, const ChartWindow& window);

}  // namespace fluid_chart

// Computes the curves of a fluid in a unit system: for the screen the dome,
// a few isotherms and the isobars (some hundreds of rows, about a
// millisecond; a program keeps them for the run), for a picture also more
// isotherms, the isentropes and the lines of quality (some thousands).
FluidCurves fluidCurves(const engine::FluidRows& rows, engine::UnitSystem units,
                        ChartDetail detail = ChartDetail::Screen);

// The pressure-enthalpy chart of the table's rows, as the screen shows it:
// h across, log P up, with isotherms.
Chart pressureEnthalpyChart(const FluidCurves& c, std::string_view fluid, const TableRows& rows);

// The temperature-entropy chart of the table's rows, as the screen shows
// it: s across, T up, with isobars.
Chart temperatureEntropyChart(const FluidCurves& c, std::string_view fluid, const TableRows& rows);

}  // namespace charts
