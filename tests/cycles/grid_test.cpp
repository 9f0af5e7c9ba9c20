// Cycles over a grid of inputs on every working fluid: each either closes
// its balance with finite results or stops at a named leg with a reason;
// none throws, hangs or gives a number that is not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cycles/Cycles.h"
#include "cycles_support.h"
#include "fluids/Catalogue.h"

namespace cycles {
namespace {

// What every analysis must be, whichever way it ended; counts the cycles
// found.
void expectSound(const Analysis& a, double in, double out, double work, int& found) {
  if (!a.ok) {
    EXPECT_FALSE(a.leg.empty());
    EXPECT_FALSE(a.problem.empty()) << a.leg;
    EXPECT_TRUE(a.results.empty());
    return;
  }
  ++found;
  for (const Result& r : a.results) EXPECT_TRUE(std::isfinite(r.value)) << r.name;
  for (const State& st : a.states) {
    EXPECT_TRUE(st.valid);
    EXPECT_TRUE(std::isfinite(st.T) && std::isfinite(st.P) && std::isfinite(st.h) && std::isfinite(st.s));
  }
  EXPECT_LE(std::fabs(in - out - work), 1e-9 * std::max(std::fabs(in), std::fabs(out))) << a.states.size();
}

double at(const Analysis& a, std::string_view name) { return a.ok ? a.result(name)->value : 0; }

TEST(Grid, VapourCompressionOnEveryFluid) {
  std::vector<std::string> names{"R134a", "R12"};
  for (const fluids::CatalogueEntry& e : fluids::catalogue()) names.emplace_back(e.name);
  for (const std::string& name : names) {
    if (name == "Water") continue;  // water freezes below the evaporators of this grid
    SCOPED_TRACE(name);
    const auto rows = rowsOf(name);
    ASSERT_TRUE(rows);
    const auto fluid = rowFluid(*rows, UnitSystem::SI);
    int found = 0;
    for (double evap : {-40.0, -10.0, 10.0}) {
      for (double cond : {30.0, 55.0}) {
        for (double superheat : {0.0, 10.0}) {
          for (double efficiency : {1.0, 0.7}) {
            for (std::optional<double> exchanger : {std::optional<double>{}, std::optional<double>{0.5}}) {
              VaporCompression v;
              v.evaporator = {Saturation::By::Temperature, evap};
              v.condenser = {Saturation::By::Temperature, cond};
              v.superheat = superheat;
              v.subcooling = superheat / 2;
              v.compressorEfficiency = efficiency;
              v.suctionExchanger = exchanger;
              const Analysis a = vaporCompression(*fluid, v);
              expectSound(a, at(a, "q_evap"), at(a, "q_cond"), -at(a, "w_comp"), found);
            }
          }
        }
      }
    }
    // The refrigerants make their cycles (R32's hottest discharges lie
    // above its equation's range, CO2 cannot condense at 55 C); nitrogen
    // and air, far above their critical points here, make none.
    if (name == "Nitrogen" || name == "DryAir") EXPECT_EQ(found, 0);
    else EXPECT_GT(found, 0);
  }
}

TEST(Grid, RankineOnBothWaters) {
  for (const char* name : {"Steam", "Water"}) {
    SCOPED_TRACE(name);
    const auto rows = rowsOf(name);
    const auto fluid = rowFluid(*rows, UnitSystem::SI);
    int found = 0;
    for (double boiler : {1.0, 10.0, 30.0}) {
      for (double inletT : {250.0, 450.0, 750.0}) {
        for (double cond : {0.005, 0.1}) {
          for (int options = 0; options < 8; ++options) {
            Rankine r;
            r.boilerP = boiler;
            r.turbineInletT = inletT;
            r.condenser = {Saturation::By::Pressure, cond};
            r.pumpEfficiency = options & 4 ? 0.8 : 1;
            r.turbineEfficiency = options & 4 ? 0.85 : 1;
            if (options & 1) r.reheat = Rankine::Reheat{boiler / 5, inletT};
            if (options & 2) r.feedwaterHeaterP = boiler / 10;
            const Analysis a = rankine(*fluid, r);
            expectSound(a, at(a, "q_in"), at(a, "q_out"), at(a, "w_net"), found);
          }
        }
      }
    }
    EXPECT_GT(found, 20);
  }
}

TEST(Grid, BraytonOnEveryGas) {
  int found = 0;
  for (int g = 0; g < gas::kGasCount; ++g) {
    const auto fluid = idealGas(static_cast<gas::Gas>(g), UnitSystem::SI);
    for (double ratio : {2.0, 10.0, 40.0}) {
      for (double inletT : {800.0, 1600.0, 2900.0}) {
        for (std::optional<double> regen : {std::optional<double>{}, std::optional<double>{0.8}}) {
          Brayton b;
          b.inletT = 300;
          b.inletP = 0.1;
          b.pressureRatio = ratio;
          b.turbineInletT = inletT;
          b.compressorEfficiency = 0.85;
          b.turbineEfficiency = 0.9;
          b.regenerator = regen;
          const Analysis a = brayton(*fluid, b);
          expectSound(a, at(a, "q_in"), at(a, "q_out"), at(a, "w_net"), found);
        }
      }
    }
  }
  EXPECT_GT(found, 100);
}

}  // namespace
}  // namespace cycles
