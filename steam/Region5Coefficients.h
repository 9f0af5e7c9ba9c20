// Coefficient tables of region 5 (IAPWS R7-97(2012)).
// Included only by Region5.cpp; the numbers are those of the published tables.
#pragma once

#include "steam/Polynomial.h"

namespace steam::coefficients {

// IAPWS R7-97(2012), Table 37: J0 of the ideal-gas part
constexpr int kRegion5IdealJ[] = {0, 1, -3, -2, -1, 2};
// IAPWS R7-97(2012), Table 37: n0 of the ideal-gas part
constexpr double kRegion5IdealN[] = {-13.179983674201, 6.8540841634434, -0.024805148933466, 0.36901534980333, -3.1161318213925, -0.32961626538917};
// IAPWS R7-97(2012), Table 38: residual part
constexpr Term kRegion5Residual[] = {
    {1, 1, 0.0015736404855259},
    {1, 2, 0.00090153761673944},
    {1, 3, -0.0050270077677648},
    {2, 3, 2.2440037409485e-06},
    {2, 9, -4.1163275453471e-06},
    {3, 7, 3.7919454822955e-08},
};

}  // namespace steam::coefficients
