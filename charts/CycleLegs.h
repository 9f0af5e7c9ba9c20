#pragma once
// A cycle's legs along their physical paths: between two states at the same
// pressure (as shown) along the isobar, through the liquid, the dome and the
// vapour; at the same entropy along the isentrope; at the same enthalpy (a
// throttle) along the isenthalp; any other leg straight, and dashed, since
// its path is not known. Every point of a path is a row of the row engine.

#include <cstddef>
#include <string>
#include <vector>

#include "charts/Chart.h"
#include "charts/FluidCharts.h"
#include "engine/FluidRows.h"
#include "engine/Types.h"

namespace charts {

// One state of a cycle: where it lies, and the texts of its pressure,
// enthalpy and entropy as the table shows them.
struct CycleState {
  FluidState state;
  std::string P, h, s;
};

enum class LegPath { Isobar, Isentrope, Isenthalp, Straight };

struct CycleLeg {
  std::size_t from = 0, to = 0;  // indices of its states, to the next state and from the last back to the first
  LegPath path = LegPath::Straight;
  std::vector<FluidState> states;  // from the first state to the second, both included
};

// The path a leg takes, from the texts of its two states.
LegPath legPathOf(const CycleState& a, const CycleState& b);

// The legs of a cycle of two states or more, in order and back to the first.
std::vector<CycleLeg> cycleLegs(const engine::FluidRows& rows, engine::UnitSystem units,
                                const std::vector<CycleState>& states);

// The legs as curves of a chart kind, each numbered by the state it starts
// from; a straight leg dashed.
std::vector<Curve> legCurves(const std::vector<CycleLeg>& legs, FluidChartKind kind);

}  // namespace charts
