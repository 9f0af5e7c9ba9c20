#include "psych/Further.h"

#include <cmath>

#include "psych/Coefficients.h"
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
  out.notAvailable(Further::Viscosity, "no viscosity correlation is built for moist air");
  out.notAvailable(Further::Conductivity, "no thermal conductivity correlation is built for moist air");
  out.absent(Further::SurfaceTension, "moist air has no liquid surface");
  engine::setGroups(out);
  return out;
}

}  // namespace psych
