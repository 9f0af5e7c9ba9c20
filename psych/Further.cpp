#include "psych/Further.h"

#include <cmath>
#include <string>
#include <utility>

#include "psych/Coefficients.h"
#include "transport/Gases.h"
#include "units/Units.h"

namespace psych {

engine::FurtherValues furtherOf(Units u, const MoistAir& state) {
  using engine::Further;
  const detail::UnitSet& c = detail::unitSet(u);
  const bool ip = u == Units::InchPound;
  if (!(std::isfinite(state.W) && state.W >= 0 && std::isfinite(state.v) && state.v > 0)) {
    return engine::FurtherValues::allAbsent("the row shows no state");
  }
  engine::FurtherValues out = engine::FurtherValues::allAbsent(
      "not given by the moist-air model", engine::Absence::NotAvailable);
  // Btu/lb-F is 4.1868 kJ/kg-K.
  const double cp = c.cpAir + state.W * c.cpVapour;
  out.set(Further::Cp, ip ? cp * units::kKilojoulePerKgKelvinPerBtuPerLbmRankine : cp);
  // lb/ft3 to kg/m3.
  const double rho = (1.0 + state.W) / state.v;
  out.set(Further::Density, ip ? rho * units::kKilogramPerPound / units::kCubicMetrePerCubicFoot : rho);
  // The viscosity and conductivity of the dry air at its own density
  // (Lemmon and Jacobsen 2004): the water vapour's share of a moist air is
  // a few per cent at most, and no correlation of the mixture is built. The
  // air is an ideal gas here, its susceptibility the same on every
  // isotherm, so the conductivity's critical enhancement is nil.
  const double T = ip ? (state.Tdb + units::kRankineAtZeroFahrenheit) / units::kRankinePerKelvin
                      : state.Tdb + units::kKelvinAtZeroCelsius;
  const double dryAir = ip ? 1.0 / state.v * units::kKilogramPerPound / units::kCubicMetrePerCubicFoot : 1.0 / state.v;
  namespace g = transport::gases;
  constexpr double kAirGasConstant = 8.314462618 / 0.0289586;  // J/(kg K), the molar mass of the air equation
  const double Tref = g::referenceTemperature(g::Fluid::Air);
  const g::CriticalInputs ideal{1.0, 0.5, 1 / (kAirGasConstant * T), 1 / (kAirGasConstant * Tref)};
  const g::Result mu = g::viscosity(g::Fluid::Air, T, dryAir);
  const g::Result k = g::conductivity(g::Fluid::Air, T, dryAir, ideal);
  for (const auto& [f, r] : {std::pair{Further::Viscosity, mu}, std::pair{Further::Conductivity, k}}) {
    if (r.ok()) {
      out.set(f, r.value);
    } else {
      out.absent(f, std::string(r.why));
    }
  }
  out.absent(Further::SurfaceTension, "moist air has no liquid surface");
  engine::setGroups(out);
  return out;
}

}  // namespace psych
