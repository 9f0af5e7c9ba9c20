// Ideal-gas table rows as the Gas table computes them from the typed text
// (reading, the temperature solve, the seven cell texts): a row from its
// temperature, and a row from each of the other enterable columns, per mass;
// and the model's solves alone.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "gas/Display.h"
#include "gas/Model.h"
#include "screens/IdealGasTable.h"

namespace {

constexpr std::array<double, 5> kTemperatures = {250.0, 640.0, 1000.0, 1730.0, 2900.0};

void BM_GasRowFromT(benchmark::State& state) {
  const auto g = static_cast<gas::Gas>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gas::stateFrom(g, gas::Quantity::T, kTemperatures[i], true));
    i = (i + 1) % kTemperatures.size();
  }
}
BENCHMARK(BM_GasRowFromT)->Name("kernel/Gas/rowFromT")->Arg(0)->Arg(9);

// Arguments: gas, column (1 h, 2 u, 3 s0, 4 Pr, 5 vr).
void BM_GasRowFromValue(benchmark::State& state) {
  const auto g = static_cast<gas::Gas>(state.range(0));
  const auto q = static_cast<gas::Quantity>(state.range(1));
  std::array<double, kTemperatures.size()> values{};
  for (std::size_t k = 0; k < values.size(); ++k) {
    values[k] = gas::quantityOf(gas::massProperties(g, kTemperatures[k]), q);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gas::stateFrom(g, q, values[i], true));
    i = (i + 1) % values.size();
  }
}
BENCHMARK(BM_GasRowFromValue)
    ->Name("kernel/Gas/rowFromValue")
    ->ArgsProduct({{0, 6, 9}, {1, 2, 3, 4, 5}});

// Arguments: gas, column (0 T, 1 h, 2 u, 3 s0, 4 Pr, 5 vr). The typed
// texts are the values as the row shows them.
void BM_GasTableRow(benchmark::State& state) {
  screens::IdealGasTable table;
  for (long k = 0; k < state.range(0); ++k) table.onSettingsKey(platform::keys::Right);
  const auto column = static_cast<std::size_t>(state.range(1));
  std::array<screens::PairEntry, kTemperatures.size()> pairs;
  std::array<std::string, kTemperatures.size()> texts;
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const gas::display::ShownRow row = gas::display::shownRow(table.gas(), engine::UnitSystem::SI,
                                                              gas::display::Basis::Mass, gas::display::Column::T,
                                                              kTemperatures[k]);
    texts[k] = row.texts[column].substr(row.texts[column].find_first_not_of(' '));
    pairs[k].firstColumn = static_cast<std::int16_t>(column + 1);
    pairs[k].firstText = texts[k];
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.rowTexts(1, pairs[i], 0));
    i = (i + 1) % pairs.size();
  }
}
BENCHMARK(BM_GasTableRow)->Name("row/Gas")->ArgsProduct({{0, 6, 9}, {0, 1, 2, 3, 4, 5}});

}  // namespace
