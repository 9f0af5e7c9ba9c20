#pragma once
// Fixed data of the Refrigerant-12 model: physical constants, the coefficient
// tables of the equation of state and of the saturation correlations, and the
// single-precision fractional exponents they are evaluated with.

#include <array>

namespace r12 {

struct Constants;

// Fractional powers, stored as the nearest single-precision values.
inline constexpr float kOneThird = 0.33333334f;
inline constexpr float kTwoThirds = 0.6666667f;
inline constexpr float kMinusFiveThirds = -1.6666666f;
inline constexpr float kElevenThirds = 3.6666667f;
inline constexpr float kThirteenThirds = 4.3333335f;

// Edge of the band around the critical point treated as critical, reduced.
inline constexpr float kCriticalBand = 1.0001f;

// Coefficient tables; A, B, C, D are indexed from 1 (slot 0 stays zero), E from 0.
struct CoefficientTables {
  std::array<float, 16> A{};  // compressibility polynomial in reduced density
  std::array<float, 6> B{};   // vapour pressure: ln(Pr) Tr = sum Bi theta^ni
  std::array<float, 7> C{};   // ideal-gas cp0 in kJ/(kg K), powers T^(i-2) with T in K
  std::array<float, 7> D{};   // saturated-liquid density: 1 + sum Di theta^(i/3)
  std::array<float, 25> E{};  // saturated-vapour density estimate, slot j: power (j-11)/3
};

CoefficientTables loadCoefficientTables();

// Physical constants, then the derived reduced constants s0*, u0*, Zc, Tr0.
Constants loadConstants();

}  // namespace r12
