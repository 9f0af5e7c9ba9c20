// Every cycle's energy balance closes and no ideal cycle beats Carnot, over
// fluids of every kind, the options of each cycle and both unit systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cycles/Cycles.h"
#include "cycles_support.h"

namespace cycles {
namespace {

enum class CycleKind { Vcr, Rankine, Brayton };

struct CycleCase {
  std::string what;
  CycleKind kind;
  bool ideal;  // every machine isentropic
  std::function<Analysis()> run;
};

double valueOf(const Analysis& a, std::string_view name) {
  const Result* r = a.result(name);
  EXPECT_TRUE(r) << name;
  return r ? r->value : 0;
}

class Fluids {
 public:
  const WorkingFluid& operator()(const std::string& name, UnitSystem units) {
    const std::string key = name + (units == UnitSystem::English ? "/E" : "/SI");
    if (auto f = fluids_.find(key); f != fluids_.end()) return *f->second;
    if (name == "Gas:Air" || name == "Gas:CO2") {
      fluids_[key] = idealGas(name == "Gas:Air" ? gas::Gas::Air : gas::Gas::CO2, units);
    } else {
      rows_.push_back(rowsOf(name));
      EXPECT_TRUE(rows_.back()) << name;
      fluids_[key] = rowFluid(*rows_.back(), units);
    }
    return *fluids_[key];
  }

 private:
  std::vector<std::unique_ptr<engine::FluidRows>> rows_;
  std::map<std::string, std::unique_ptr<WorkingFluid>> fluids_;
};

std::vector<CycleCase> cases(Fluids& f) {
  using By = Saturation::By;
  std::vector<CycleCase> out;
  auto vcr = [&](std::string what, std::string fluid, UnitSystem u, VaporCompression v) {
    const bool ideal = v.compressorEfficiency == 1;
    out.push_back({what, CycleKind::Vcr, ideal, [&f, fluid, u, v] { return vaporCompression(f(fluid, u), v); }});
  };
  auto rk = [&](std::string what, std::string fluid, UnitSystem u, Rankine r) {
    const bool ideal = r.pumpEfficiency == 1 && r.turbineEfficiency == 1;
    out.push_back({what, CycleKind::Rankine, ideal, [&f, fluid, u, r] { return rankine(f(fluid, u), r); }});
  };
  auto br = [&](std::string what, std::string fluid, UnitSystem u, Brayton b) {
    const bool ideal = b.compressorEfficiency == 1 && b.turbineEfficiency == 1;
    out.push_back({what, CycleKind::Brayton, ideal, [&f, fluid, u, b] { return brayton(f(fluid, u), b); }});
  };
  VaporCompression v;
  v.evaporator = {By::Temperature, -10};
  v.condenser = {By::Temperature, 40};
  vcr("R134a ideal", "R134a", UnitSystem::SI, v);
  v.superheat = 5;
  v.subcooling = 3;
  v.compressorEfficiency = 0.75;
  v.capacity = 10;
  vcr("R134a superheat, subcooling, 75 %", "R134a", UnitSystem::SI, v);
  vcr("R12 (32-bit) the same", "R12", UnitSystem::SI, v);
  v.suctionExchanger = 0.6;
  vcr("R410A with a suction exchanger", "R410A", UnitSystem::SI, v);
  vcr("Propane with a suction exchanger", "Propane", UnitSystem::SI, v);
  VaporCompression e;
  e.evaporator = {By::Pressure, 20};
  e.condenser = {By::Pressure, 150};
  e.superheat = 9;
  vcr("R134a English by pressures", "R134a", UnitSystem::English, e);
  VaporCompression co2;
  co2.evaporator = {By::Temperature, -5};
  co2.gasCooler = VaporCompression::GasCooler{10, 35};
  vcr("CO2 transcritical ideal", "CO2", UnitSystem::SI, co2);
  co2.compressorEfficiency = 0.7;
  co2.suctionExchanger = 0.5;
  vcr("CO2 transcritical, 70 %, exchanger", "CO2", UnitSystem::SI, co2);

  Rankine r;
  r.boilerP = 10;
  r.turbineInletT = 500;
  r.condenser = {By::Temperature, 45};
  rk("Steam ideal", "Steam", UnitSystem::SI, r);
  r.reheat = Rankine::Reheat{2, 500};
  r.feedwaterHeaterP = 0.5;
  rk("Steam reheat, heater below it", "Steam", UnitSystem::SI, r);
  r.pumpEfficiency = 0.8;
  r.turbineEfficiency = 0.85;
  r.feedwaterHeaterP = 4;
  rk("Steam reheat, heater above it, actual", "Steam", UnitSystem::SI, r);
  r.feedwaterHeaterP = 2;
  rk("Steam bled at the reheat pressure", "Steam", UnitSystem::SI, r);
  Rankine re;
  re.boilerP = 1000;
  re.turbineInletT = 1000;
  re.condenser = {By::Pressure, 2};
  rk("Steam English", "Steam", UnitSystem::English, re);
  rk("Water on its reference equation", "Water", UnitSystem::English, re);

  Brayton b;
  b.inletT = 300;
  b.inletP = 0.1;
  b.pressureRatio = 10;
  b.turbineInletT = 1400;
  br("Gas air ideal", "Gas:Air", UnitSystem::SI, b);
  b.compressorEfficiency = 0.85;
  b.turbineEfficiency = 0.9;
  b.regenerator = 0.7;
  b.pressureRatio = 5;
  br("Gas CO2 actual with a regenerator", "Gas:CO2", UnitSystem::SI, b);
  Brayton be;
  be.inletT = 540;
  be.inletP = 14.7;
  be.pressureRatio = 12;
  be.turbineInletT = 2500;
  be.regenerator = 0.5;
  br("Gas air English with a regenerator", "Gas:Air", UnitSystem::English, be);
  Brayton d = b;
  d.inletT = 20;
  d.turbineInletT = 1100;
  br("DryAir actual with a regenerator", "DryAir", UnitSystem::SI, d);
  return out;
}

TEST(Balance, EveryCycleClosesAndIdealOnesStayBelowCarnot) {
  Fluids fluids;
  for (const CycleCase& c : cases(fluids)) {
    SCOPED_TRACE(c.what);
    const Analysis a = c.run();
    ASSERT_TRUE(a.ok) << a.message();
    double in = 0, out = 0, work = 0, performance = 0, carnot = 0;
    switch (c.kind) {
      case CycleKind::Vcr:
        in = valueOf(a, "q_evap");
        out = valueOf(a, "q_cond");
        work = -valueOf(a, "w_comp");
        performance = valueOf(a, "COP_cooling");
        carnot = valueOf(a, "COP_carnot");
        break;
      case CycleKind::Rankine:
      case CycleKind::Brayton:
        in = valueOf(a, "q_in");
        out = valueOf(a, "q_out");
        work = valueOf(a, "w_net");
        performance = valueOf(a, "efficiency");
        carnot = valueOf(a, "efficiency_carnot");
        break;
    }
    // q_in - q_out = w_net, relative to the larger heat.
    const double residual = (in - out - work) / std::max(std::fabs(in), std::fabs(out));
    EXPECT_LE(std::fabs(residual), 1e-9) << "residual " << residual;
    if (c.ideal) {
      EXPECT_LE(performance, carnot);
    }
    EXPECT_GT(performance, 0);
  }
}

// The cycle is the same in either unit system: its efficiency and COP are
// ratios, and its heats convert by the energy unit.
TEST(Balance, UnitSystemsAgree) {
  const auto steam = rowsOf("Steam"), r134a = rowsOf("R134a");
  Rankine si;
  si.boilerP = 8;
  si.turbineInletT = 480;
  si.condenser = {Saturation::By::Pressure, 0.008};
  si.reheat = Rankine::Reheat{0.7, 440};
  Rankine en = si;
  en.boilerP = 8 / 0.006894757293168361;
  en.turbineInletT = 480 * 1.8 + 32;
  en.condenser.value = 0.008 / 0.006894757293168361;
  en.reheat = Rankine::Reheat{0.7 / 0.006894757293168361, 440 * 1.8 + 32};
  const Analysis a = rankine(*rowFluid(*steam, UnitSystem::SI), si);
  const Analysis b = rankine(*rowFluid(*steam, UnitSystem::English), en);
  ASSERT_TRUE(a.ok && b.ok) << a.message() << b.message();
  EXPECT_NEAR(a.result("efficiency")->value, b.result("efficiency")->value, 1e-6);
  EXPECT_NEAR(a.result("w_net")->value, b.result("w_net")->value * 2.326, 1e-3);
  EXPECT_NEAR(a.result("steam_rate")->value, b.result("steam_rate")->value * 0.45359237, 1e-5);

  Brayton k;
  k.inletT = 300;
  k.inletP = 0.1;
  k.pressureRatio = 8;
  k.turbineInletT = 1300;
  Brayton r = k;
  r.inletT = 540;
  r.inletP = 0.1 / 0.006894757293168361;
  r.turbineInletT = 2340;
  const Analysis g = brayton(*idealGas(gas::Gas::Air, UnitSystem::SI), k);
  const Analysis h = brayton(*idealGas(gas::Gas::Air, UnitSystem::English), r);
  ASSERT_TRUE(g.ok && h.ok) << g.message() << h.message();
  EXPECT_NEAR(g.result("efficiency")->value, h.result("efficiency")->value, 1e-9);
  EXPECT_NEAR(g.states[1].v, h.states[1].v / 16.01846337396, 1e-9);

  VaporCompression c;
  c.evaporator = {Saturation::By::Temperature, -20};
  c.condenser = {Saturation::By::Temperature, 30};
  c.superheat = 10;
  c.capacity = 3.5;  // kW
  VaporCompression f = c;
  f.evaporator.value = -4;
  f.condenser.value = 86;
  f.superheat = 18;
  f.capacity = 3.5 * 3600 / 1.05435026;  // Btu/h, in the refrigerant tables' thermochemical Btu
  const Analysis x = vaporCompression(*rowFluid(*r134a, UnitSystem::SI), c);
  const Analysis y = vaporCompression(*rowFluid(*r134a, UnitSystem::English), f);
  ASSERT_TRUE(x.ok && y.ok) << x.message() << y.message();
  EXPECT_NEAR(x.result("COP_cooling")->value, y.result("COP_cooling")->value, 1e-6);
  EXPECT_NEAR(x.result("mass_flow")->value * 3600 / 0.45359237, y.result("mass_flow")->value, 1e-3);
}

// The suction exchanger at effectiveness 0 is the plain cycle; at 1 it
// heats the suction vapour to the liquid's temperature (both within the
// refrigerant rows' solve of a state from its pressure and enthalpy).
TEST(Balance, SuctionExchangerSpansNoneToAll) {
  const auto rows = rowsOf("R134a");
  const auto fluid = rowFluid(*rows, UnitSystem::SI);
  VaporCompression v;
  v.evaporator = {Saturation::By::Temperature, -15};
  v.condenser = {Saturation::By::Temperature, 45};
  v.subcooling = 2;
  const Analysis plain = vaporCompression(*fluid, v);
  v.suctionExchanger = 0;
  const Analysis none = vaporCompression(*fluid, v);
  v.suctionExchanger = 1;
  const Analysis all = vaporCompression(*fluid, v);
  ASSERT_TRUE(plain.ok && none.ok && all.ok);
  ASSERT_EQ(plain.states.size(), 4u);
  ASSERT_EQ(all.states.size(), 6u);
  EXPECT_NEAR(none.result("COP_cooling")->value, plain.result("COP_cooling")->value, 1e-6);
  EXPECT_NEAR(all.states[1].T, 43, 1e-3);                // compressor inlet at the liquid's 43 C
  EXPECT_GT(all.result("q_evap")->value, plain.result("q_evap")->value);  // colder liquid to the valve
  EXPECT_LT(all.states[4].T, all.states[3].T);          // and the liquid cooled
}

}  // namespace
}  // namespace cycles
