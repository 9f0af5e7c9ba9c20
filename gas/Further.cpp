#include "gas/Further.h"

#include <cmath>
#include <string>

namespace gas {

engine::FurtherValues furtherOf(Gas gas, const Properties& molar, std::optional<double> pressureKpa) {
  using engine::Further;
  engine::FurtherValues out;
  const double M = info(gas).molarMass;  // kg/kmol
  const double T = molar.T;
  const double cp = molar.cp;                 // kJ/(kmol K)
  const double cv = cp - kMolarGasConstant;  // kJ/(kmol K)
  if (!(std::isfinite(T) && T > 0 && std::isfinite(cp) && cv > 0)) {
    return engine::FurtherValues::allAbsent("the row shows no state");
  }
  out.set(Further::Cp, cp / M);
  out.set(Further::Cv, cv / M);
  out.set(Further::HeatCapacityRatio, cp / cv);
  // R/M in kJ/(kg K) times 1000 is J/(kg K), and J/kg is m2/s2.
  out.set(Further::SoundSpeed, std::sqrt(cp / cv * kMolarGasConstant / M * 1000.0 * T));
  // h of an ideal gas depends on T alone: no temperature change on throttling.
  out.set(Further::JouleThomson, 0.0);
  out.set(Further::Expansivity, 1.0 / T);
  constexpr const char* kNoPressure = "an ideal-gas row fixes no pressure";
  if (pressureKpa && std::isfinite(*pressureKpa) && *pressureKpa > 0) {
    // kPa over kJ/(kg K) times K is kg/m3.
    out.set(Further::Density, *pressureKpa * M / (kMolarGasConstant * T));
    out.set(Further::Compressibility, 1.0 / (*pressureKpa / 1000.0));
  } else {
    out.absent(Further::Density, kNoPressure);
    out.absent(Further::Compressibility, kNoPressure);
  }
  out.notAvailable(Further::Viscosity, "no viscosity correlation is built for this gas");
  out.notAvailable(Further::Conductivity, "no thermal conductivity correlation is built for this gas");
  out.absent(Further::SurfaceTension, "an ideal gas has no liquid surface");
  engine::setGroups(out);
  return out;
}

}  // namespace gas
