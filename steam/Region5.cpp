#include "steam/Region5.h"

#include <cmath>

#include "steam/Gibbs.h"
#include "steam/Region5Coefficients.h"

namespace steam::region5 {

using namespace coefficients;

// gamma = ln pi + sum n0 tau^J0 + sum n pi^I tau^J, pi = p/1 MPa, tau = 1000 K/T
Properties at(double T, double p) {
    return idealPlusResidual(T, p, 1000.0, kRegion5IdealJ, kRegion5IdealN, kRegion5Residual, 0.0);
}

}  // namespace steam::region5
