#include "steam/Region2.h"

#include <cmath>

#include "steam/Gibbs.h"
#include "steam/Region2Coefficients.h"

namespace steam::region2 {

using namespace coefficients;

// gamma = ln pi + sum n0 tau^J0 + sum n pi^I (tau - 0.5)^J, pi = p/1 MPa, tau = 540 K/T
Properties at(double T, double p) {
    return idealPlusResidual(T, p, 540.0, kRegion2IdealJ, kRegion2IdealN, kRegion2Residual, 0.5);
}

Properties metastableAt(double T, double p) {
    return idealPlusResidual(T, p, 540.0, kRegion2IdealJ, kRegion2MetaIdealN, kRegion2MetaResidual, 0.5);
}

// R7-97(2012), Table 19: n1..n5 of the 2b/2c boundary equation
namespace {
constexpr double kBc[5] = {0.90584278514723e3, -0.67955786399241, 0.12809002730136e-3,
                           0.26526571908428e4, 0.45257578905948e1};
}

double boundary2bcPressure(double h) { return kBc[0] + kBc[1] * h + kBc[2] * h * h; }

double boundary2bcEnthalpy(double p) { return kBc[3] + std::sqrt((p - kBc[4]) / kBc[2]); }

double temperaturePH(double p, double h) {
    const double eta = h / 2000.0;
    if (p <= kPressure2ab) return sumTerms(kRegion2aTPH, p, eta - 2.1);
    if (h >= boundary2bcEnthalpy(p)) return sumTerms(kRegion2bTPH, p - 2.0, eta - 2.6);
    return sumTerms(kRegion2cTPH, p + 25.0, eta - 1.8);
}

double temperaturePS(double p, double s) {
    if (p <= kPressure2ab) {
        // pi^I with I in quarters: powers of pi^(1/4)
        return sumTerms(kRegion2aTPS, std::sqrt(std::sqrt(p)), s / 2.0 - 2.0);
    }
    if (s >= kEntropy2bc) return sumTerms(kRegion2bTPS, p, 10.0 - s / 0.7853);
    return sumTerms(kRegion2cTPS, p, 2.0 - s / 2.9251);
}

}  // namespace steam::region2
