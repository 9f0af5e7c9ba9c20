#include "steam/Region1.h"

#include "steam/Gibbs.h"
#include "steam/Region1Coefficients.h"

namespace steam::region1 {

using namespace coefficients;

Properties at(double T, double p) {
    // gamma = sum n (7.1 - pi)^I (tau - 1.222)^J, pi = p/16.53 MPa, tau = 1386 K/T
    const double pi = p / 16.53, tau = 1386.0 / T;
    SumDerivatives s = sumWithDerivatives(kRegion1Gibbs, 7.1 - pi, tau - 1.222);
    GibbsDerivatives d{s.f, -pi * s.fa, pi * pi * s.faa, s.fb, s.fbb, -pi * s.fab};
    return gibbsProperties(T, p, tau, d);
}

double temperaturePH(double p, double h) {
    // theta = sum n pi^I (eta + 1)^J, pi = p/1 MPa, eta = h/2500 kJ/kg
    return sumTerms(kRegion1TPH, p, h / 2500.0 + 1.0);
}

double temperaturePS(double p, double s) {
    // theta = sum n pi^I (sigma + 2)^J, pi = p/1 MPa, sigma = s/1 kJ/(kg K)
    return sumTerms(kRegion1TPS, p, s + 2.0);
}

}  // namespace steam::region1
