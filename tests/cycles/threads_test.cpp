// One working fluid serves cycles on several threads at once, each getting
// what it gets alone.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "cycles/Cycles.h"
#include "cycles_support.h"

namespace cycles {
namespace {

std::vector<double> valuesOf(const Analysis& a) {
  std::vector<double> v;
  for (const Result& r : a.results) v.push_back(r.value);
  for (const State& s : a.states) v.insert(v.end(), {s.T, s.P, s.h, s.s});
  return v;
}

TEST(Threads, SharedFluidsGiveTheSameCycles) {
  const auto r410a = rowsOf("R410A"), steam = rowsOf("Steam");
  const auto refrigerant = rowFluid(*r410a, UnitSystem::SI), water = rowFluid(*steam, UnitSystem::SI);
  const auto air = idealGas(gas::Gas::Air, UnitSystem::SI);
  VaporCompression v;
  v.evaporator = {Saturation::By::Temperature, 0};
  v.condenser = {Saturation::By::Temperature, 45};
  v.superheat = 6;
  v.compressorEfficiency = 0.7;
  v.suctionExchanger = 0.4;
  Rankine r;
  r.boilerP = 12;
  r.turbineInletT = 540;
  r.reheat = Rankine::Reheat{3, 540};
  r.feedwaterHeaterP = 0.8;
  r.turbineEfficiency = 0.88;
  r.condenser = {Saturation::By::Pressure, 0.008};
  Brayton b;
  b.inletT = 290;
  b.inletP = 0.1;
  b.pressureRatio = 12;
  b.turbineInletT = 1500;
  b.regenerator = 0.6;
  b.compressorEfficiency = 0.86;
  auto all = [&] {
    std::vector<double> out = valuesOf(vaporCompression(*refrigerant, v));
    for (const std::vector<double>& more : {valuesOf(rankine(*water, r)), valuesOf(brayton(*air, b))}) {
      out.insert(out.end(), more.begin(), more.end());
    }
    return out;
  };
  const std::vector<double> alone = all();
  ASSERT_GT(alone.size(), 60u);
  std::vector<std::vector<double>> got(4);
  std::vector<std::thread> threads;
  for (std::vector<double>& g : got) {
    threads.emplace_back([&g, &all] {
      for (int k = 0; k < 25; ++k) g = all();
    });
  }
  for (std::thread& t : threads) t.join();
  for (const std::vector<double>& g : got) EXPECT_EQ(g, alone);
}

}  // namespace
}  // namespace cycles
