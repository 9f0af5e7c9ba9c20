// A cycle's legs, each point of a path a row of the fluid's table.

#include "charts/CycleLegs.h"

#include <cmath>
#include <optional>
#include <utility>

namespace charts {

// The path a leg takes, from the texts of its two states.
LegPath legPathOf(const CycleState& a, const CycleState& b) {
  if (!a.P.empty() && a.P == b.P) return LegPath::Isobar;
  if (!a.s.empty() && a.s == b.s) return LegPath::Isentrope;
  if (!a.h.empty() && a.h == b.h) return LegPath::Isenthalp;
  return LegPath::Straight;
}

// The legs of a cycle of two states or more, in order and back to the first.
std::vector<CycleLeg> cycleLegs(const engine::FluidRows& fluid, engine::UnitSystem units,
                                const std::vector<CycleState>& states) {
  const engine::ScratchRows rows(fluid);  // every state of the legs in one scratch
  using engine::Property;
  using fluid_chart::stateOf;
  constexpr int kSteps = 40;
  std::vector<CycleLeg> legs;
  if (states.size() < 2) return legs;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::size_t j = (i + 1) % states.size();
    const FluidState& a = states[i].state;
    const FluidState& b = states[j].state;
    CycleLeg leg{i, j, legPathOf(states[i], states[j]), {a}};
    for (int k = 1; k < kSteps && leg.path != LegPath::Straight; ++k) {
      const double t = static_cast<double>(k) / kSteps;
      // Pressures step evenly in their logarithm, enthalpies evenly.
      const double P = a.P * std::pow(b.P / a.P, t);
      std::optional<FluidState> st;
      switch (leg.path) {
        case LegPath::Isobar: st = stateOf(rows, units, Property::P, a.P, Property::h, a.h + t * (b.h - a.h)); break;
        case LegPath::Isentrope: st = stateOf(rows, units, Property::P, P, Property::s, a.s); break;
        case LegPath::Isenthalp: st = stateOf(rows, units, Property::P, P, Property::h, a.h); break;
        case LegPath::Straight: break;
      }
      if (st) leg.states.push_back(*st);
    }
    // A path of which no row could be solved is drawn as a straight leg.
    if (leg.states.size() < 2 && leg.path != LegPath::Straight) leg.path = LegPath::Straight;
    leg.states.push_back(b);
    legs.push_back(std::move(leg));
  }
  return legs;
}

// The legs as curves of a chart kind, each numbered by the state it starts
// from; a straight leg dashed.
std::vector<Curve> legCurves(const std::vector<CycleLeg>& legs, FluidChartKind kind) {
  const fluid_chart::Layout& k = fluid_chart::layoutOf(kind);
  std::vector<Curve> out;
  for (const CycleLeg& leg : legs) {
    Curve c;
    c.ink = Ink::Leg;
    c.series = "cycle-leg";
    c.value = static_cast<double>(leg.from + 1);
    c.dashed = leg.path == LegPath::Straight;
    for (const FluidState& s : leg.states) c.points.push_back(k.at(s));
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace charts
