#include "steam/Boundaries.h"

#include <cmath>

#include "steam/Constants.h"
#include "steam/Region4.h"

namespace steam {

namespace {
// R7-97(2012), Table 1: n1..n5 of the B23 equation
constexpr double kB23[5] = {0.34805185628969e3, -0.11671859879975e1, 0.10192970039326e-2,
                            0.57254459862746e3, 0.13918839778870e2};
}  // namespace

double b23Pressure(double T) { return kB23[0] + kB23[1] * T + kB23[2] * T * T; }

double b23Temperature(double p) { return kB23[3] + std::sqrt((p - kB23[4]) / kB23[2]); }

Region regionTP(double T, double p) {
    if (T > kTemperature25) return Region::Five;
    if (T <= kTemperature13) return p >= region4::saturationPressure(T) ? Region::One : Region::Two;
    if (T > kTemperatureB23Max || p < b23Pressure(T)) return Region::Two;
    return Region::Three;
}

}  // namespace steam
