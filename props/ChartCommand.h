#pragma once
// props chart: the p-h or T-s chart of a fluid, or the psychrometric chart,
// as a picture file, with the states of a batch input drawn on it as
// numbered circles and listed in a legend.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/Chart.h"
#include "charts/CycleLegs.h"
#include "props/Command.h"
#include "props/Substance.h"

namespace props {

// The charts a substance has, its default first: p-h and T-s for the
// refrigerants and steam, the psychrometric chart for moist air, none for
// the ideal gases.
std::vector<charts::ChartKind> chartKindsOf(const Substance& substance);

// The chart of a substance without states, or none when it has no chart of
// the kind. pressure is the barometric pressure of a psychrometric chart,
// kPa or psia by the unit system.
std::optional<charts::Chart> substanceChart(const Substance& substance, charts::ChartKind kind, UnitSystem units,
                                            double pressure);

// The states of a batch input (a header line naming two columns or not) as
// a chart shows them, each line solved as the batch solves it and numbered
// from 1 in input order.
struct ChartStates {
  std::vector<charts::Marker> markers;  // the valid states, named by their numbers
  std::vector<std::string> legend;      // one line for every state, "3  Invalid: why" for one not drawn
  std::vector<std::size_t> legendOf;    // each marker's line of the legend
  std::vector<charts::CycleState> cycle;  // a fluid's valid states with their shown P, h and s, for the legs
  std::size_t malformed = 0;            // lines that could not be read, each named on err
  std::size_t invalid = 0;              // lines read whose state is invalid
};
ChartStates chartStates(const Substance& substance, const charts::Chart& chart, charts::ChartKind kind,
                        UnitSystem units, std::string_view input, std::string_view inputName, std::ostream& err);

// The picture's chart of a fluid with its states: the window widened to
// hold every state, and with cycle the legs between them along their
// isobars, isentropes and isenthalps; none for a substance without fluid
// charts.
std::optional<charts::Chart> fluidStatesChart(const Substance& substance, charts::ChartKind kind, UnitSystem units,
                                              const ChartStates& states, bool cycle);

// Runs the chart command on its arguments, argv[0] the word "chart"; returns
// its exit status.
Status runChartCommand(int argc, const char* const* argv, Io& io);

}  // namespace props
