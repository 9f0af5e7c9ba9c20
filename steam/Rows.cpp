#include "steam/Rows.h"

#include <cmath>

#include "engine/ProfileRows.h"
#include "units/Units.h"
#include "steam/Resolver.h"

namespace steam {

std::unique_ptr<engine::FluidRows> makeRows() { return std::make_unique<engine::ProfileRows<Profile>>(); }

// The shown state in the model's units (K, MPa, m3/kg) on its region's
// equation, and its derivatives in SI: kJ to J, MPa to Pa, and
// (dp/drho)_T = -v^2 (dp/dv)_T.
std::optional<engine::SinglePhaseDerivatives> Profile::singlePhaseDerivatives(
    engine::UnitSystem units, const engine::ResolvedState<double>& state, bool /*approximatedLiquid*/) {
  using namespace english;
  const bool inEnglish = units == engine::UnitSystem::English;
  const double T = inEnglish ? (state.T + kRankineAtZeroF) * kKelvinPerRankine : state.T + units::kKelvinAtZeroCelsius;
  const double p = inEnglish ? state.P * kMegapascalPerPsi : state.P;
  const double v = inEnglish ? state.v * kCubicMetrePerKgPerCubicFootPerLbm : state.v;
  const ShownState shown = shownStateProperties(T, p, v);
  if (!shown.ok) return std::nullopt;
  const Properties& pr = shown.properties;
  return engine::SinglePhaseDerivatives{pr.T,         1.0 / pr.v,   pr.cv * 1e3, pr.cp * 1e3, pr.w, pr.dpdT * 1e6,
                                        -pr.v * pr.v * pr.dpdv * 1e6};
}

}  // namespace steam
