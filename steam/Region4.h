// Region 4, the saturation line: the saturation-pressure and
// saturation-temperature equations of IAPWS R7-97(2012), Section 8.
#pragma once

namespace steam::region4 {

// Saturation pressure in MPa at T in K (273.15 K to 647.096 K).
double saturationPressure(double T);

// Saturation temperature in K at p in MPa (611.213 Pa to 22.064 MPa).
double saturationTemperature(double p);

// The ends of the line: the saturation pressure at 273.15 K and at 623.15 K.
inline constexpr double kMinPressure = 611.212677e-6;  // MPa, psat(273.15 K)
inline constexpr double kPressure13 = 16.5291642526;   // MPa, psat(623.15 K)

}  // namespace steam::region4
