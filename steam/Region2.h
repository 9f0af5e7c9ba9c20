// Region 2, the vapour: the Gibbs free energy of IAPWS R7-97(2012),
// Section 6 (with the metastable-vapour equation of Section 6.2), the
// boundary between subregions 2b and 2c, and the backward equations T(p,h)
// and T(p,s) of subregions 2a, 2b and 2c.
#pragma once

#include "steam/Properties.h"

namespace steam::region2 {

// Properties at T in K and p in MPa.
Properties at(double T, double p);

// The metastable-vapour equation at T in K and p in MPa (p <= 10 MPa,
// between the saturated-vapour line and the 5 % equilibrium-moisture line).
Properties metastableAt(double T, double p);

// The 2b/2c boundary: pressure in MPa from h in kJ/kg, and back.
double boundary2bcPressure(double h);
double boundary2bcEnthalpy(double p);

// The 2a/2b boundary is the isobar 4 MPa; the 2b/2c boundary in (p,s) is
// the isentrope 5.85 kJ/(kg K).
inline constexpr double kPressure2ab = 4.0;
inline constexpr double kEntropy2bc = 5.85;

// Backward equation T(p,h): p in MPa, h in kJ/kg, result in K.
double temperaturePH(double p, double h);

// Backward equation T(p,s): p in MPa, s in kJ/(kg K), result in K.
double temperaturePS(double p, double s);

}  // namespace steam::region2
