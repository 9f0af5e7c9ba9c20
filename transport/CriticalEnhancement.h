#pragma once
// The critical enhancement of thermal conductivity in the simplified
// crossover form of Olchowy and Sengers (Int. J. Thermophys. 10, 417
// (1989)), as the reference correlations of refrigerants, carbon dioxide,
// air and nitrogen use it. Near the critical point the long-range density
// fluctuations carry heat on top of the molecular conduction; the term
// grows without bound at the critical point and fades to nothing far from
// it, where the correlation length falls to zero.
//
// The fluid's equation of state supplies the thermodynamics (cp, cv and the
// isothermal (drho/dp) at the state and at the reference temperature) and
// the fluid's viscosity correlation supplies mu; the function only combines
// them. Pure: nothing is kept between calls.

#include <optional>

namespace transport {

// One fluid's constants of the crossover term, as its correlation's paper
// states them (the papers give the cutoff as qD^-1; here it is qD itself).
struct CriticalEnhancementParameters {
  double R0 = 0;     // universal amplitude ratio (about 1.0)
  double nu = 0;     // critical exponent of the correlation length (0.63)
  double gamma = 0;  // critical exponent of the susceptibility (1.239)
  double xi0 = 0;    // m, amplitude of the correlation length
  double Gamma = 0;  // amplitude of the susceptibility
  double qD = 0;     // 1/m, the effective cutoff wave number
  double Tref = 0;   // K, where the fluctuations are taken as gone (about 1.5 Tc)
  double pc = 0;     // Pa, the critical pressure of the equation of state
  double rhoc = 0;   // kg/m3, its critical density
  // J/K, Boltzmann's constant as the correlation was fitted with: today's
  // exact value unless its paper computed with an earlier one (Lemmon and
  // Jacobsen's 1.380658e-23 moves a near-critical value by 6.5 ppm).
  double boltzmann = 1.380649e-23;
};

// The state, with what the equation of state and the viscosity give at it.
struct CriticalEnhancementState {
  double T = 0;          // K
  double rho = 0;        // kg/m3
  double cp = 0, cv = 0; // J/(kg K) at (T, rho)
  double drhodp = 0;     // (drho/dp) at constant T at (T, rho), kg/(m3 Pa)
  double drhodpRef = 0;  // (drho/dp) at constant T at (Tref, rho)
  double viscosity = 0;  // Pa s at (T, rho)
};

// The enhancement in W/(m K): zero where the state's susceptibility does not
// exceed its value at Tref scaled by Tref/T (far from the critical point);
// none where an input is not a positive finite number (cp and cv below zero,
// a zero viscosity, a state at the critical point itself where cp is
// infinite), so that no such value is shown as a conductivity.
std::optional<double> criticalEnhancement(const CriticalEnhancementParameters& fluid,
                                          const CriticalEnhancementState& state);

}  // namespace transport
