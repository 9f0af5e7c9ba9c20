#pragma once
// Viscosity and thermal conductivity of air, nitrogen, oxygen and argon at
// any fluid state, and of the other ideal gases of the gas table in the
// dilute limit (zero density).
//
//   nitrogen, oxygen, argon, air (pseudo-pure)
//       Lemmon, E. W.; Jacobsen, R. T. Viscosity and thermal conductivity
//       equations for nitrogen, oxygen, argon, and air. Int. J. Thermophys.
//       25, 21-69 (2004): dilute gas from Chapman-Enskog theory with the
//       paper's collision integral, residual terms in (tau, delta), and the
//       conductivity's critical enhancement (simplified crossover form of
//       Olchowy and Sengers).
//
// The gases of the gas table, in the dilute limit:
//
//   gas   viscosity                               conductivity
//   Air   Lemmon & Jacobsen 2004                   Lemmon & Jacobsen 2004
//   N2    Lemmon & Jacobsen 2004                   Lemmon & Jacobsen 2004
//   O2    Lemmon & Jacobsen 2004                   Lemmon & Jacobsen 2004
//   Ar    Lemmon & Jacobsen 2004                   Lemmon & Jacobsen 2004
//   H2    kinetic theory, Lennard-Jones 12-6 (a)   n/a: no correlation built
//   CO    kinetic theory, Lennard-Jones 12-6 (a)   n/a: no correlation built
//   CH4   kinetic theory, Lennard-Jones 12-6 (a)   n/a: no correlation built
//   He    kinetic theory, Lennard-Jones 12-6 (a)   kinetic theory of a monatomic gas (b)
//   CO2   Laesecke & Muzny 2017 (the CO2 correlations, not here)
//         and Huber, Sykioti, Assael & Perkins 2016 at zero density
//   H2O   IAPWS R12-08 and R15-11 at zero density (the water correlations,
//         not here)
//
//   (a) eta0 = (5/16) sqrt(m k T / pi) / (sigma^2 Omega22*(T*)), with the
//       Lennard-Jones parameters of Svehla, NASA TR R-132 (1962), as
//       tabulated by Poling, Prausnitz & O'Connell, The Properties of Gases
//       and Liquids, 5th ed. (2001), Appendix B, and the collision integral
//       of the same potential as correlated by Neufeld, Janzen & Aziz,
//       J. Chem. Phys. 57, 1100 (1972), valid for 0.3 <= T* <= 100.
//   (b) lambda0 = (15/4) (R/M) eta0, the first Chapman-Enskog approximation
//       for a gas without internal degrees of freedom (Chapman & Cowling,
//       The Mathematical Theory of Non-uniform Gases, 3rd ed., 1970).
//
// Units: T in K, rho in kg/m3; viscosity in uPa-s, conductivity in W/m-K.
// Every function is pure; a result is a finite positive number with status
// Ok, or 0 with the status and the range of validity (or the reason) in
// words. Nothing throws.

#include <cstdint>
#include <string_view>

namespace transport::gases {

enum class Status : std::uint8_t {
  Ok,
  OutOfRange,    // the state lies outside the correlation's range of validity
  NotBuilt,      // no correlation is built for this property of this gas
  InvalidInput,  // the equation-of-state values handed in are not usable
};

struct Result {
  double value = 0;       // uPa-s or W/m-K when Ok, else 0
  Status status = Status::Ok;
  // When not Ok, in words: the range of validity (OutOfRange) or the reason
  // ("no thermal conductivity correlation is built for methane").
  std::string_view why;
  bool ok() const { return status == Status::Ok; }
};

// The four fluids of Lemmon & Jacobsen, at any state of their range.
enum class Fluid : std::uint8_t { Nitrogen, Oxygen, Argon, Air };

// What the conductivity's critical enhancement needs from the caller's
// equation of state at the state (T, rho), and the isothermal
// compressibility at the same density on the reference isotherm Tref (far
// enough above the critical point that the enhancement vanishes there).
// From a helmholtz::Fluid: at = fluid.at(T, rho), ref = fluid.at(Tref, rho),
// then {at.cp, at.cv, 1 / at.dpdrho, 1 / ref.dpdrho}.
struct CriticalInputs {
  double cp = 0, cv = 0;   // J/(kg K) at (T, rho)
  double drhodp = 0;       // (drho/dp) at constant T at (T, rho), kg/m3 per Pa
  double drhodpRef = 0;    // (drho/dp) at constant T at (Tref, rho), kg/m3 per Pa
};

// The reference temperature of the enhancement (twice Tc, as the paper
// prints it) and the critical point the correlations are reduced by.
double referenceTemperature(Fluid fluid);  // K
double criticalTemperature(Fluid fluid);   // K
double criticalDensity(Fluid fluid);       // kg/m3

// Viscosity at (T, rho): dilute gas plus the residual term. rho = 0 is the
// dilute gas.
Result viscosity(Fluid fluid, double T, double rho);
// Thermal conductivity at (T, rho): dilute gas, residual term and critical
// enhancement. At rho = 0 the enhancement vanishes and eos is not read.
Result conductivity(Fluid fluid, double T, double rho, const CriticalInputs& eos);

// The ideal gases of the gas table that this file serves, at zero density.
enum class Gas : std::uint8_t { Air, Nitrogen, Oxygen, Argon, Hydrogen, CarbonMonoxide, Methane, Helium };

Result diluteViscosity(Gas gas, double T);
Result diluteConductivity(Gas gas, double T);

}  // namespace transport::gases
