#include "transport/FluidTransport.h"

#include <cmath>

#include "fluids/DataFiles.h"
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

// The enhancement's inputs from the equation of state at (T, rho) and on
// the reference isotherm at the same density.
CriticalEnhancementState crossoverOf(const helmholtz::Fluid& eos, double T, double rho, double Tref, double muPaS) {
  const helmholtz::Properties at = eos.at(T, rho);
  const helmholtz::Properties ref = eos.at(Tref, rho);
  return {T, rho, at.cp, at.cv, 1 / at.dpdrho, 1 / ref.dpdrho, muPaS};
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
}

FluidTransport::FluidTransport(std::string_view fluidFile, std::string_view displayName, const helmholtz::Fluid& eos)
    : name_(displayName) {
  choose(fluidFile);
  if (source_ != Source::None) eos_ = eos;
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
  const helmholtz::Fluid& eos = *eos_;
  switch (source_) {
    case Source::Water: {
      water::State w = water::stateOf(eos, s.T, s.rho);
      w.p = s.p;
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
      const CriticalEnhancementParameters& cross = r134a ? kR134aCrossover : kCo2Crossover;
      const CriticalEnhancementState crossover = crossoverOf(eos, s.T, s.rho, cross.Tref, mu.value * 1e-6);
      const RefrigerantValue k = r134a ? r134aConductivity(state, crossover) : co2Conductivity(state, crossover);
      put(out, Further::Conductivity, mu.status != RefrigerantStatus::NoState && k.ok(), k.value, k.range);
      return;
    }
    case Source::Nitrogen:
    case Source::Air: {
      const gases::Fluid g = source_ == Source::Nitrogen ? gases::Fluid::Nitrogen : gases::Fluid::Air;
      const gases::Result mu = gases::viscosity(g, s.T, s.rho);
      put(out, Further::Viscosity, mu.ok(), mu.value, mu.why);
      const helmholtz::Properties at = eos.at(s.T, s.rho);
      const helmholtz::Properties ref = eos.at(gases::referenceTemperature(g), s.rho);
      const gases::Result k =
          gases::conductivity(g, s.T, s.rho, {at.cp, at.cv, 1 / at.dpdrho, 1 / ref.dpdrho});
      put(out, Further::Conductivity, k.ok(), k.value, k.why);
      return;
    }
    case Source::None: return;
  }
}

}  // namespace transport
