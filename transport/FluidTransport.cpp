#include "transport/FluidTransport.h"

#include <cmath>

#include "fluids/DataFiles.h"
#include "units/Units.h"
#include "transport/Gases.h"
#include "transport/Refrigerants.h"
#include "transport/SurfaceTension.h"
#include "transport/Water.h"

namespace transport {

namespace {

using engine::Further;

std::optional<helmholtz::Fluid> embedded(std::string_view file) {
  for (const fluids::DataFile& f : fluids::dataFiles()) {
    if (f.name == file) return helmholtz::Fluid::fromText(f.text).fluid;
  }
  return std::nullopt;
}

// A value as the faces show it: present when the correlation stands for
// the state, blank with the range or the reason otherwise.
void put(engine::FurtherValues& out, Further f, bool ok, double value, std::string_view why) {
  if (ok && std::isfinite(value) && value > 0) {
    out.set(f, value);
  } else {
    out.absent(f, why.empty() ? std::string("outside the correlation's range") : std::string(why));
  }
}

}  // namespace

void FluidTransport::choose(std::string_view fluidFile) {
  if (fluidFile == "Water") source_ = Source::Water;
  if (fluidFile == "R134a") source_ = Source::R134a;
  if (fluidFile == "CO2") source_ = Source::CarbonDioxide;
  if (fluidFile == "Nitrogen") source_ = Source::Nitrogen;
  if (fluidFile == "Air") source_ = Source::Air;
  if (fluidFile != "Water") {
    if (const std::optional<surface::Fluid> s = surface::fluidNamed(fluidFile)) surface_ = static_cast<int>(*s);
  }
}

FluidTransport::FluidTransport(std::string_view fluidFile, std::string_view displayName) : name_(displayName) {
  choose(fluidFile);
  if (source_ != Source::None) {
    eos_ = embedded(fluidFile);
    if (!eos_) source_ = Source::None;
  }
  prepare();
}

FluidTransport::FluidTransport(std::string_view fluidFile, std::string_view displayName, const helmholtz::Fluid& eos)
    : name_(displayName) {
  choose(fluidFile);
  if (source_ != Source::None) eos_ = eos;
  prepare();
}

void FluidTransport::prepare() {
  if (!eos_) return;
  double Tref = 0;
  switch (source_) {
    case Source::Water: Tref = water::kTR; break;
    case Source::R134a: Tref = kR134aCrossover.Tref; break;
    case Source::CarbonDioxide: Tref = kCo2Crossover.Tref; break;
    case Source::Nitrogen: Tref = gases::referenceTemperature(gases::Fluid::Nitrogen); break;
    case Source::Air: Tref = gases::referenceTemperature(gases::Fluid::Air); break;
    case Source::None: return;
  }
  reference_.emplace(*eos_, Tref);
}

double FluidTransport::referenceDrhodp(double rho) const {
  const helmholtz::Properties ref = reference_->at(rho);
  return ref.finite && ref.dpdrho != 0 ? 1 / ref.dpdrho : 0;
}

void FluidTransport::fill(engine::FurtherValues& out, const TransportState& s) const {
  // The surface tension is the saturated interface's at T, whatever the
  // state's phase.
  if (source_ == Source::Water) {
    const surface::Result r = surface::water(s.T);
    put(out, Further::SurfaceTension, r.ok(), r.value, r.range);
  } else if (surface_ >= 0) {
    const surface::Result r = surface::surfaceTension(static_cast<surface::Fluid>(surface_), s.T);
    put(out, Further::SurfaceTension, r.ok(), r.value, r.range);
  } else {
    out.notAvailable(Further::SurfaceTension, "no surface tension correlation is built for " + name_);
  }

  if (s.twoPhase) {
    out.absent(Further::Viscosity, std::string(engine::kUndefinedInMixture));
    out.absent(Further::Conductivity, std::string(engine::kUndefinedInMixture));
    return;
  }
  if (source_ == Source::None) {
    out.notAvailable(Further::Viscosity, "no viscosity correlation is built for " + name_);
    out.notAvailable(Further::Conductivity, "no thermal conductivity correlation is built for " + name_);
    return;
  }
  // The state's own cp, cv and (drho/dp)_T where the caller's equation gave
  // them, else the reference equation's at (T, rho).
  double cp = s.cp, cv = s.cv, drhodp = s.drhodp;
  if (!(cp > 0 && cv > 0 && drhodp > 0) && s.rho > 0) {
    const helmholtz::Properties at = eos_->at(s.T, s.rho);
    cp = at.finite ? at.cp : 0;
    cv = at.finite ? at.cv : 0;
    drhodp = at.finite && at.dpdrho != 0 ? 1 / at.dpdrho : 0;
  }
  const double drhodpRef = s.rho > 0 ? referenceDrhodp(s.rho) : 0;
  switch (source_) {
    case Source::Water: {
      const water::State w{s.T, s.rho, s.p, drhodp, drhodpRef, cp, cv};
      const water::Transport t = water::transport(w);
      put(out, Further::Viscosity, t.viscosity.ok(), t.viscosity.value, t.viscosity.range);
      put(out, Further::Conductivity, t.conductivity.ok(), t.conductivity.value, t.conductivity.range);
      return;
    }
    case Source::R134a:
    case Source::CarbonDioxide: {
      const bool r134a = source_ == Source::R134a;
      const RefrigerantState state{s.T, s.rho, s.p};
      const RefrigerantValue mu = r134a ? r134aViscosity(state) : co2Viscosity(state);
      put(out, Further::Viscosity, mu.ok(), mu.value, mu.range);
      const CriticalEnhancementState crossover{s.T, s.rho, cp, cv, drhodp, drhodpRef, mu.value * 1e-6};
      const RefrigerantValue k = r134a ? r134aConductivity(state, crossover) : co2Conductivity(state, crossover);
      put(out, Further::Conductivity, mu.status != RefrigerantStatus::NoState && k.ok(), k.value, k.range);
      return;
    }
    case Source::Nitrogen:
    case Source::Air: {
      const gases::Fluid g = source_ == Source::Nitrogen ? gases::Fluid::Nitrogen : gases::Fluid::Air;
      const gases::Result mu = gases::viscosity(g, s.T, s.rho);
      put(out, Further::Viscosity, mu.ok(), mu.value, mu.why);
      const gases::Result k = gases::conductivity(g, s.T, s.rho, {cp, cv, drhodp, drhodpRef});
      put(out, Further::Conductivity, k.ok(), k.value, k.why);
      return;
    }
    case Source::None: return;
  }
}

// The shown state's temperature and pressure in SI by the units' exact
// definitions: the correlations read the pressure for their ranges only.
void FluidTransport::fillShown(engine::FurtherValues& out, engine::UnitSystem units,
                               const engine::ResolvedState<double>& shown, double rho, bool twoPhase,
                               const engine::SinglePhaseDerivatives* d) const {
  const bool english = units == engine::UnitSystem::English;
  const double T = english ? (shown.T + units::kRankineAtZeroFahrenheit) / units::kRankinePerKelvin
                           : shown.T + units::kKelvinAtZeroCelsius;
  const double p = english ? shown.P * units::kPascalPerPsi : shown.P * 1e6;
  TransportState s{T, rho, p, twoPhase};
  if (d && d->dPdrho > 0) {
    s.cp = d->cp;
    s.cv = d->cv;
    s.drhodp = 1 / d->dPdrho;
  }
  fill(out, s);
}

}  // namespace transport
