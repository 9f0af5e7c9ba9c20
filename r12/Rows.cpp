#include "r12/Rows.h"

#include <cmath>

#include "engine/ProfileRows.h"
#include "r12/Profile.h"

namespace r12 {

std::unique_ptr<engine::FluidRows> makeRows() { return std::make_unique<engine::ProfileRows<Profile>>(); }

// The shown state back in the model's reduced units, its derivatives at
// (Tr, rhor) and those in SI per unit mass, all in 32-bit arithmetic; only
// the results become 64-bit.
std::optional<engine::SinglePhaseDerivatives> Profile::singlePhaseDerivatives(
    const Model& model, engine::UnitSystem units, const engine::ResolvedState<double>& state,
    bool approximatedLiquid) {
  const DisplaySet shown{static_cast<float>(state.T), static_cast<float>(state.P), static_cast<float>(state.v),
                         static_cast<float>(state.u), static_cast<float>(state.h), static_cast<float>(state.s)};
  const DisplaySet in =
      units == engine::UnitSystem::English ? englishToInternal(model, shown) : siToInternal(model, shown);
  if (!(in.T > 0.0f && in.v > 0.0f && std::isfinite(in.T) && std::isfinite(in.v))) return std::nullopt;
  const float rhor = 1.0f / in.v;
  const SinglePhase sp = model.singlePhaseAt(in.T, rhor);
  // The equation's pressure at the shown density is the shown pressure, to
  // what a part in a thousand of the density moves it (the density solves
  // settle to some 1e-5 in single precision) and a part in ten thousand of
  // the pressure where the isotherm is flat: in the critical band the
  // density is taken as the critical one.
  const float allowed = 1e-3f * rhor * std::fabs(sp.dPdRho) + 1e-4f * in.P;
  if (!approximatedLiquid && !(std::fabs(sp.Pr - in.P) <= allowed)) return std::nullopt;
  const Constants& c = model.constants();
  const float Rs = c.R / c.M * 1000.0f;          // J/(kg K)
  const float PcPa = c.Pc * 1e6f;                // Pa
  const float densityScale = c.M / c.Vc;         // kg/m3 per unit of rhor
  return engine::SinglePhaseDerivatives{static_cast<double>(in.T * c.Tc),
                                        static_cast<double>(rhor * densityScale),
                                        static_cast<double>(sp.cv * Rs),
                                        static_cast<double>(sp.cp * Rs),
                                        static_cast<double>(sp.w),
                                        static_cast<double>(sp.dPdT * PcPa / c.Tc),
                                        static_cast<double>(sp.dPdRho * PcPa / densityScale)};
}

}  // namespace r12
