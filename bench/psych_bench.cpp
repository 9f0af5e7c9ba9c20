// Moist air: one table row from each pair it takes, as the Psych table
// computes it from the typed texts (reading, solving, the seven cell texts),
// in three kinds of air; and the kernels the solves spend their time in.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "psych/Display.h"
#include "psych/Model.h"
#include "screens/MoistAirTable.h"

namespace {

using psych::Quantity;
using psych::Units;

// The pairs a row can be typed as: the known value, then the second.
constexpr std::pair<Quantity, Quantity> kPairs[] = {
    {Quantity::DryBulb, Quantity::WetBulb},          {Quantity::DryBulb, Quantity::DewPoint},
    {Quantity::DryBulb, Quantity::RelativeHumidity}, {Quantity::DryBulb, Quantity::HumidityRatio},
    {Quantity::DryBulb, Quantity::Enthalpy},         {Quantity::DryBulb, Quantity::Volume},
    {Quantity::HumidityRatio, Quantity::DryBulb},    {Quantity::HumidityRatio, Quantity::WetBulb},
    {Quantity::HumidityRatio, Quantity::RelativeHumidity}, {Quantity::HumidityRatio, Quantity::Enthalpy},
    {Quantity::HumidityRatio, Quantity::Volume},
};

double valueOf(const psych::MoistAir& a, Quantity q) {
  switch (q) {
    case Quantity::DryBulb: return a.Tdb;
    case Quantity::WetBulb: return a.Twb;
    case Quantity::DewPoint: return a.Tdp;
    case Quantity::RelativeHumidity: return a.RH;
    case Quantity::HumidityRatio: return a.W;
    case Quantity::Enthalpy: return a.h;
    case Quantity::Volume: return a.v;
  }
  return 0;
}

// Air of three kinds at the standard atmosphere, by dry bulb (°C) and φ:
// a room, frost (wet bulb over ice), and hot air above the boiling point.
psych::MoistAir airOfKind(Units u, int kind) {
  static constexpr double kTdbC[] = {25, -20, 150};
  static constexpr double kRH[] = {50, 60, 15};
  const double t = u == Units::SI ? kTdbC[kind] : kTdbC[kind] * 1.8 + 32;
  return psych::stateFrom(u, psych::standardPressure(u), Quantity::DryBulb, t, Quantity::RelativeHumidity, kRH[kind])
      .state;
}

// The column of a quantity, 1..7.
int columnOf(Quantity q) {
  for (std::size_t i = 0; i < psych::display::kColumns.size(); ++i) {
    if (psych::display::quantityOf(psych::display::kColumns[i]) == q) return static_cast<int>(i) + 1;
  }
  return 1;
}

// Arguments: the pair (index into kPairs) and the kind of air. The typed
// texts are the state's values as its row shows them.
template <Units U>
void BM_PsychRow(benchmark::State& state) {
  const auto [known, second] = kPairs[state.range(0)];
  const psych::MoistAir a = airOfKind(U, static_cast<int>(state.range(1)));
  screens::MoistAirTable table;
  if (U == Units::InchPound) table.onSettingsKey(platform::keys::Down);
  const int kc = columnOf(known), sc = columnOf(second);
  const std::string kt = psych::display::cellText(psych::display::kColumns[kc - 1], valueOf(a, known));
  const std::string st = psych::display::cellText(psych::display::kColumns[sc - 1], valueOf(a, second));
  screens::PairEntry pair;
  pair.firstColumn = static_cast<std::int16_t>(kc);
  pair.firstText = kt.substr(kt.find_first_not_of(' '));
  pair.secondText = st.substr(st.find_first_not_of(' '));
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.rowTexts(1, pair, sc));
  }
}
BENCHMARK(BM_PsychRow<Units::SI>)
    ->Name("row/Psych/SI")
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PsychRow<Units::InchPound>)
    ->Name("row/Psych/IP")
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

void BM_PsychSaturationPressure(benchmark::State& state) {
  double t = 20;
  for (auto _ : state) {
    t = t == 20 ? -20 : 20;
    benchmark::DoNotOptimize(psych::saturationPressure(Units::SI, t));
  }
}
BENCHMARK(BM_PsychSaturationPressure)->Name("kernel/Psych/saturationPressure");

// The dew point: the inverse of the saturation pressure, over water and over ice.
void BM_PsychSaturationTemperature(benchmark::State& state) {
  const double pws = state.range(0) == 0 ? 2.3 : 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(psych::saturationTemperature(Units::SI, pws));
  }
}
BENCHMARK(BM_PsychSaturationTemperature)->Name("kernel/Psych/saturationTemperature")->Arg(0)->Arg(1);

void BM_PsychSaturationRow(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(psych::saturationAt(Units::SI, 101.325, 25));
  }
}
BENCHMARK(BM_PsychSaturationRow)->Name("kernel/Psych/saturationAt");

}  // namespace
