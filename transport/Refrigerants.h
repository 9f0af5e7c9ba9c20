#pragma once
// Viscosity and thermal conductivity of R-134a and carbon dioxide from their
// published correlations, as functions of temperature and density:
//   R-134a viscosity: Huber, Laesecke & Perkins, Ind. Eng. Chem. Res. 42,
//     3163 (2003): dilute gas, initial density dependence, higher-density
//     (hard-sphere) term.
//   R-134a conductivity: Perkins, Laesecke, Howley, Ramires, Gurova & Cusco,
//     NISTIR 6605 (2000): dilute gas, residual, critical enhancement.
//   CO2 viscosity: Laesecke & Muzny, J. Phys. Chem. Ref. Data 46, 013107
//     (2017): dilute gas, initial density dependence, residual.
//   CO2 conductivity: Huber, Sykioti, Assael & Perkins, J. Phys. Chem. Ref.
//     Data 45, 013102 (2016): dilute gas, residual, critical enhancement.
//
// The caller solves the state on its equation of state and passes T, rho and
// p (p only to judge the correlation's range); the conductivities also take
// what the critical enhancement needs, from the same equation of state, and
// the state's viscosity. Pure: nothing is kept between calls, no exception,
// no NaN out.

#include <cstdint>
#include <string_view>

#include "transport/CriticalEnhancement.h"

namespace transport {

// A single-phase state: K, kg/m3, Pa.
struct RefrigerantState {
  double T = 0, rho = 0, p = 0;
};

enum class RefrigerantStatus : std::uint8_t {
  Ok,            // inside the correlation's range of validity
  OutsideRange,  // computed, but outside the range the paper states (shown blank)
  NoState,       // an input is not a positive finite number (or p negative); value 0
};

// A viscosity in uPa s or a conductivity in W/(m K), with its standing;
// range names the correlation's range of validity in words.
struct RefrigerantValue {
  double value = 0;
  RefrigerantStatus status = RefrigerantStatus::NoState;
  std::string_view range;
  bool ok() const { return status == RefrigerantStatus::Ok; }
};

// The crossover constants of each conductivity correlation, for the caller
// to find Tref (where it evaluates (drho/dp)_T at the state's density).
extern const CriticalEnhancementParameters kR134aCrossover;
extern const CriticalEnhancementParameters kCo2Crossover;

RefrigerantValue r134aViscosity(const RefrigerantState& state);
// state.T, state.rho must agree with crossover.T, crossover.rho; the
// crossover's viscosity is the state's, in Pa s.
RefrigerantValue r134aConductivity(const RefrigerantState& state, const CriticalEnhancementState& crossover);

RefrigerantValue co2Viscosity(const RefrigerantState& state);
RefrigerantValue co2Conductivity(const RefrigerantState& state, const CriticalEnhancementState& crossover);

// The conductivity without the critical enhancement (the dilute gas and the
// residual), W/(m K); 0 where T or rho is not a positive finite number.
double r134aBackgroundConductivity(double T, double rho);
double co2BackgroundConductivity(double T, double rho);

}  // namespace transport
