// Region 5, high-temperature steam (1073.15 K to 2273.15 K, up to 50 MPa):
// the Gibbs free energy of IAPWS R7-97(2012), Section 9.
#pragma once

#include "steam/Properties.h"

namespace steam::region5 {

// Properties at T in K and p in MPa.
Properties at(double T, double p);

}  // namespace steam::region5
