// Region 3, near the critical point: the Helmholtz free energy of IAPWS
// R7-97(2012), Section 7, and the backward equations T(p,h), v(p,h), T(p,s)
// and v(p,s) of IAPWS SR3-03(2014).
#pragma once

#include "steam/Properties.h"
#include "steam/Region3Volume.h"

namespace steam::region3 {

// Properties at density rho in kg/m3 and T in K.
Properties at(double rho, double T);

// Only the pressure in MPa and (dp/drho)_T in MPa m3/kg at rho in kg/m3 and
// T in K, for the density solvers.
struct PressureDerivative {
    double p, dpdrho;
};
PressureDerivative pressureAt(double rho, double T);

// Density in kg/m3 where p3(rho, T) = p (T in K, p in MPa), by Newton steps
// from the backward equation v(T,p) of the subregion, kept inside a bracket
// once one is known. ok only when the pressure is reproduced to 1e-13 on the
// mechanically stable branch ((dp/drho)_T > 0). Below the critical point the
// side says which root is meant.
struct Density {
    double rho;
    bool ok;
};
Density densityTP(double T, double p, Side side = Side::Auto);

// Properties at T in K and p in MPa on the given side of the saturation line
// (only meaningful below the critical point); false when the density solve
// fails, out left as it was.
bool propertiesTP(double T, double p, Side side, Properties& out);

// The 3a/3b boundary in (p,h): enthalpy in kJ/kg at p in MPa.
double boundary3abEnthalpy(double p);

// The 3a/3b boundary in (p,s): the critical entropy, kJ/(kg K).
inline constexpr double kEntropy3ab = 4.41202148223476;

// Backward equations: p in MPa, h in kJ/kg, s in kJ/(kg K); T in K, v in m3/kg.
double temperaturePH(double p, double h);
double volumePH(double p, double h);
double temperaturePS(double p, double s);
double volumePS(double p, double s);

}  // namespace steam::region3
