// Region 1, the liquid: the Gibbs free energy of IAPWS R7-97(2012),
// Section 5, and its backward equations T(p,h) and T(p,s).
#pragma once

#include "steam/Properties.h"

namespace steam::region1 {

// Properties at T in K and p in MPa.
Properties at(double T, double p);

// Backward equation T(p,h): p in MPa, h in kJ/kg, result in K.
double temperaturePH(double p, double h);

// Backward equation T(p,s): p in MPa, s in kJ/(kg K), result in K.
double temperaturePS(double p, double s);

}  // namespace steam::region1
