#include "r134a/Rows.h"

#include <cmath>

#include "engine/ProfileRows.h"
#include "units/Units.h"
#include "r134a/Profile.h"

namespace r134a {

std::unique_ptr<engine::FluidRows> makeRows() { return std::make_unique<engine::ProfileRows<Profile>>(); }

// The shown state back in the model's units, its derivatives at (T, rho) and
// those per unit mass: M g/mol is M/1000 kg/mol, and kPa L/mol is J/mol.
std::optional<engine::SinglePhaseDerivatives> Profile::singlePhaseDerivatives(
    const Model& model, engine::UnitSystem units, const engine::ResolvedState<double>& state,
    bool approximatedLiquid) {
  const DisplaySet shown{state.T, state.P, state.v, state.u, state.h, state.s};
  const DisplaySet in =
      units == engine::UnitSystem::English ? englishToInternal(model, shown) : siToInternal(model, shown);
  if (!(in.T > 0 && in.v > 0 && std::isfinite(in.T) && std::isfinite(in.v))) return std::nullopt;
  const double rho = 1.0 / in.v;
  Workspace ws;
  const SinglePhase sp = model.singlePhaseAt(in.T, rho, ws);
  // The equation's pressure at the shown density is the shown pressure, to
  // what a part in ten thousand of the density moves it (and a part in a
  // billion of the pressure where the isotherm is flat, at the critical
  // point): a saturated state at a typed pressure lies on the equation at
  // the saturation temperature solved to its tolerance, some 1e-5 of the
  // pressure off the typed one.
  const double allowed = 1e-4 * rho * std::fabs(sp.dPdRho) + 1e-9 * in.P;
  if (!approximatedLiquid && !(std::fabs(sp.P - in.P) <= allowed)) return std::nullopt;
  const double kgPerMol = model.molarMass() / 1000.0;
  return engine::SinglePhaseDerivatives{in.T,
                                        rho * model.molarMass(),
                                        sp.cv / kgPerMol,
                                        sp.cp / kgPerMol,
                                        sp.w,
                                        sp.dPdT * 1000.0,
                                        sp.dPdRho / kgPerMol};
}

}  // namespace r134a
