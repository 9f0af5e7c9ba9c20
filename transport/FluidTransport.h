#pragma once
// The transport properties and surface tension of one fluid's states, from
// the correlations built for it: which correlation serves which fluid, the
// equation of state that gives their critical enhancements, and the values
// as the faces show them (present, blank with the range missed, or "n/a"
// where no correlation is built).
//
// | fluid (data file) | viscosity              | conductivity                   | surface tension            |
// |-------------------|------------------------|--------------------------------|----------------------------|
// | Water             | IAPWS R12-08           | IAPWS R15-11                   | IAPWS R1-76(2014)          |
// | R134a             | Huber et al. 2003      | Perkins et al. 2000            | Mulero et al. 2012         |
// | CO2               | Laesecke & Muzny 2017  | Huber et al. 2016              | Mulero et al. 2012         |
// | Nitrogen, Air     | Lemmon & Jacobsen 2004 | Lemmon & Jacobsen 2004         | Mulero (nitrogen); none    |
// | the other fluids  | none                   | none                           | Mulero where it has them   |
//
// The critical enhancements take cp, cv and (drho/dp)_T at the state and
// on the reference isotherm from the fluid's reference equation, evaluated
// at the state's temperature and density whichever model solved the state
// (IF97 and the 32-term R134a equation as well).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FurtherProperties.h"
#include "engine/Types.h"
#include "helmholtz/Fluid.h"

namespace transport {

// The state whose transport properties are asked, in SI: K, kg/m3, Pa,
// with what the caller's equation of state gives at it (cp, cv in J/kg-K,
// (drho/dp) at constant T in kg/(m3 Pa); 0: not given, then the fluid's
// reference equation gives them at (T, rho)).
struct TransportState {
  double T = 0, rho = 0, p = 0;
  bool twoPhase = false;  // a liquid-vapour mixture: no viscosity or conductivity
  double cp = 0, cv = 0, drhodp = 0;
};

class FluidTransport {
 public:
  // The correlations of the fluid of that data-file name ("Water", "R134a",
  // "CO2", "Nitrogen", "Air", ...) and its display name for the reasons
  // ("R-32"); a fluid without any has all of them "n/a".
  FluidTransport(std::string_view fluidFile, std::string_view displayName);
  // The same with the fluid's reference equation already built.
  FluidTransport(std::string_view fluidFile, std::string_view displayName, const helmholtz::Fluid& eos);
  // It keeps its equation's reference isotherm, which refers to the
  // equation it holds: built in place, never copied or moved.
  FluidTransport(const FluidTransport&) = delete;
  FluidTransport& operator=(const FluidTransport&) = delete;

  // Sets Viscosity, Conductivity and SurfaceTension of out; the groups made
  // of them are the caller's (engine::setGroups, after the heat capacity).
  void fill(engine::FurtherValues& out, const TransportState& state) const;
  // The same of a state as a table row shows it (T in C or F, P in MPa or
  // psia, by the units), at density rho (kg/m3), with the row's model's
  // derivatives where it gave them.
  void fillShown(engine::FurtherValues& out, engine::UnitSystem units, const engine::ResolvedState<double>& shown,
                 double rho, bool twoPhase, const engine::SinglePhaseDerivatives* derivatives) const;

 private:
  enum class Source : std::uint8_t { None, Water, R134a, CarbonDioxide, Nitrogen, Air };
  Source source_ = Source::None;
  std::optional<helmholtz::Fluid> eos_;  // the reference equation of the enhancement
  // The enhancement's reference isotherm, its temperature's part of the
  // equation computed once: every state's (drho/dp) there at its density.
  std::optional<helmholtz::Fluid::Isotherm> reference_;
  int surface_ = -1;                     // transport::surface::Fluid, or -1 for none
  std::string name_;

  void choose(std::string_view fluidFile);
  void prepare();
  // (drho/dp) at constant T on the reference isotherm at rho; 0 where the
  // equation gives none.
  double referenceDrhodp(double rho) const;
};

}  // namespace transport
