// Inputs that make no cycle are refused before any state, and a state that
// does not exist stops the cycle at its leg with the row's own reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cycles/Cycles.h"
#include "cycles_support.h"

namespace cycles {
namespace {

struct Refused {
  std::string what;
  std::function<Analysis()> run;
  std::string leg, problemHas;
  std::size_t statesFound;
};

TEST(Refusal, NamesTheLegAndWhy) {
  const auto r134a = rowsOf("R134a"), steam = rowsOf("Steam"), co2 = rowsOf("CO2");
  const auto refrigerant = rowFluid(*r134a, UnitSystem::SI), water = rowFluid(*steam, UnitSystem::SI),
             carbonDioxide = rowFluid(*co2, UnitSystem::SI);
  const auto air = idealGas(gas::Gas::Air, UnitSystem::SI);
  using By = Saturation::By;
  auto vcr = [&](double evapT, double condT, auto&& tweak) {
    VaporCompression v;
    v.evaporator = {By::Temperature, evapT};
    v.condenser = {By::Temperature, condT};
    tweak(v);
    return [&refrigerant, v] { return vaporCompression(*refrigerant, v); };
  };
  auto same = [](auto&) {};
  Rankine plant;
  plant.boilerP = 3;
  plant.turbineInletT = 350;
  plant.condenser = {By::Pressure, 0.075};
  auto rk = [&](auto&& tweak) {
    Rankine r = plant;
    tweak(r);
    return [&water, r] { return rankine(*water, r); };
  };
  Brayton turbine;
  turbine.inletT = 300;
  turbine.inletP = 0.1;
  turbine.pressureRatio = 8;
  turbine.turbineInletT = 1300;
  auto br = [&](auto&& tweak) {
    Brayton b = turbine;
    tweak(b);
    return [&air, b] { return brayton(*air, b); };
  };

  const std::vector<Refused> cases{
      {"evaporator above the condenser", vcr(30, 20, same), "the evaporator", "is not below the condenser's", 0},
      {"evaporator at the condenser", vcr(25, 25, same), "the evaporator", "is not below", 0},
      {"condenser above the critical point", vcr(-10, 110, same), "the condenser's saturated liquid", "critical",
       0},
      {"evaporator below the table's range", vcr(-120, 40, same), "the evaporator's saturated vapour", "range", 0},
      {"compressor efficiency of zero", vcr(-10, 40, [](auto& v) { v.compressorEfficiency = 0; }), "the inputs",
       "compressor efficiency", 0},
      {"negative superheat", vcr(-10, 40, [](auto& v) { v.superheat = -1; }), "the inputs", "superheat", 0},
      {"capacity and flow both", vcr(-10, 40, [](auto& v) { v.capacity = 1; v.massFlow = 1; }), "the inputs",
       "not both", 0},
      {"effectiveness above one", vcr(-10, 40, [](auto& v) { v.suctionExchanger = 1.5; }), "the inputs",
       "effectiveness", 0},
      {"not a number", vcr(-10, 40, [](auto& v) { v.subcooling = std::nan(""); }), "the inputs", "finite", 0},
      {"superheat past the table", vcr(-10, 40, [](auto& v) { v.superheat = 400; }), "state 1, evaporator exit",
       "range", 0},
      {"CO2 gas cooler below the evaporator",
       [&] {
         VaporCompression v;
         v.evaporator = {By::Temperature, 10};
         v.gasCooler = VaporCompression::GasCooler{3, 35};
         return vaporCompression(*carbonDioxide, v);
       },
       "the evaporator", "gas cooler's", 0},
      {"boiler above the steam table", rk([](auto& r) { r.boilerP = 200; }), "state 2, pump exit", "above", 1},
      {"turbine inlet still liquid", rk([](auto& r) { r.turbineInletT = 150; }), "state 3, turbine inlet",
       "compressed liquid", 3},
      {"condenser above the boiler", rk([](auto& r) { r.condenser.value = 5; }), "the condenser", "not below", 0},
      {"heater outside the pressures", rk([](auto& r) { r.feedwaterHeaterP = 4; }), "the inputs",
       "feedwater heater", 0},
      {"reheat outside the pressures", rk([](auto& r) { r.reheat = Rankine::Reheat{0.01, 300}; }), "the inputs",
       "reheat", 0},
      {"turbine inlet hotter than the gas table", br([](auto& b) { b.turbineInletT = 3500; }),
       "the turbine inlet", "3000", 2},
      {"pressure ratio of one", br([](auto& b) { b.pressureRatio = 1; }), "the inputs", "pressure ratio", 0},
      {"turbine inlet below the compressor exit", br([](auto& b) { b.turbineInletT = 400; }), "the combustor",
       "no hotter", 2},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    const Analysis a = c.run();
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.leg, c.leg) << a.message();
    EXPECT_NE(a.problem.find(c.problemHas), std::string::npos) << a.message();
    EXPECT_TRUE(a.results.empty());
    EXPECT_EQ(a.states.size(), c.statesFound) << a.message();
  }
}

}  // namespace
}  // namespace cycles
