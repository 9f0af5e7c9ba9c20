// Constants and range limits of the industrial formulation for water and
// steam (IAPWS R7-97(2012), Section 2 and Section 4 of the release).
#pragma once

namespace steam {

inline constexpr double kGasConstant = 0.461526;      // specific gas constant R, kJ/(kg K)
inline constexpr double kCriticalTemperature = 647.096;  // K
inline constexpr double kCriticalPressure = 22.064;      // MPa
inline constexpr double kCriticalDensity = 322.0;        // kg/m3
inline constexpr double kTriplePointTemperature = 273.16;  // K
inline constexpr double kTriplePointPressure = 611.657e-6;  // MPa

inline constexpr double kMinTemperature = 273.15;   // K, lower limit of the formulation
inline constexpr double kTemperature13 = 623.15;    // K, boundary between regions 1 and 3
inline constexpr double kTemperature25 = 1073.15;   // K, boundary between regions 2 and 5
inline constexpr double kTemperatureB23Max = 863.15;  // K, B23 at 100 MPa
inline constexpr double kMaxTemperature = 2273.15;  // K, upper limit of region 5
inline constexpr double kMaxPressure = 100.0;       // MPa, upper limit of regions 1 to 3
inline constexpr double kMaxPressure5 = 50.0;       // MPa, upper limit of region 5

}  // namespace steam
