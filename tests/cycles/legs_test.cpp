// An ideal cycle's states share the shown texts of the property its legs
// keep, so that its chart draws each leg along its path: the compression
// and expansion along the isentrope, the heat exchanges along the isobar,
// the throttle along the isenthalp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/CycleLegs.h"
#include "cycles/Cycles.h"
#include "cycles_support.h"

namespace cycles {
namespace {

using charts::LegPath;

std::vector<LegPath> pathsOf(const Analysis& a) {
  std::vector<charts::CycleState> states;
  for (const State& st : a.states) {
    const engine::FluidRow& r = std::get<engine::FluidRow>(st.row);
    auto shown = [](const std::string& t) { return t.substr(t.find_first_not_of(' ')); };
    states.push_back({charts::FluidState{st.T, st.P, st.v, st.h, st.s}, shown(r.texts[1]), shown(r.texts[4]),
                      shown(r.texts[5])});
  }
  std::vector<LegPath> paths;
  for (std::size_t i = 0; i < states.size(); ++i) {
    paths.push_back(charts::legPathOf(states[i], states[(i + 1) % states.size()]));
  }
  return paths;
}

TEST(Legs, IdealCyclesFollowTheirPaths) {
  const auto r134a = rowsOf("R134a"), steam = rowsOf("Steam"), co2 = rowsOf("CO2");
  VaporCompression v;
  v.evaporator = {Saturation::By::Pressure, 0.14};
  v.condenser = {Saturation::By::Pressure, 0.8};
  v.superheat = 4;
  EXPECT_EQ(pathsOf(vaporCompression(*rowFluid(*r134a, UnitSystem::SI), v)),
            (std::vector<LegPath>{LegPath::Isentrope, LegPath::Isobar, LegPath::Isenthalp, LegPath::Isobar}));
  VaporCompression t;
  t.evaporator = {Saturation::By::Temperature, -5};
  t.gasCooler = VaporCompression::GasCooler{10, 35};
  EXPECT_EQ(pathsOf(vaporCompression(*rowFluid(*co2, UnitSystem::SI), t)),
            (std::vector<LegPath>{LegPath::Isentrope, LegPath::Isobar, LegPath::Isenthalp, LegPath::Isobar}));
  Rankine r;
  r.boilerP = 15;
  r.turbineInletT = 600;
  r.reheat = Rankine::Reheat{4, 600};
  r.condenser = {Saturation::By::Pressure, 0.01};
  EXPECT_EQ(pathsOf(rankine(*rowFluid(*steam, UnitSystem::SI), r)),
            (std::vector<LegPath>{LegPath::Isentrope, LegPath::Isobar, LegPath::Isentrope, LegPath::Isobar,
                                  LegPath::Isentrope, LegPath::Isobar}));
}

}  // namespace
}  // namespace cycles
