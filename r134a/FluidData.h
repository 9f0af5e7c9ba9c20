#pragma once
// Data records of the Refrigerant-134a model: the parsed coefficient text, the
// equation-of-state constants, the solver settings and the per-temperature
// caches. All owned by one Model object.

#include <array>

namespace r134a {

// The fifteen coefficient lines as numbers: group 1 (5 items), group 2 (4), group 3 (42).
struct FluidData {
  double molarMass = 0;             // g/mol
  double referenceTemperature = 0;  // K, temperature of the internal reference state
  std::array<double, 3> unusedGroup1{};  // critical T (K), P (kPa), v (L/mol) of group 1, not used
  std::array<double, 4> cp0{};           // c1..c4 of cp0(T) = c1 + c2 T + c3 T^2 + c4 T^3, J/(mol K)
  std::array<double, 42> group3{};       // b1..b32, Pc, rhoc, Tc, R, Ptp, rhotp, Ttp, three unused
};

// Constants of the modified Benedict-Webb-Rubin equation (P in bar, rho in mol/L, T in K).
struct EquationConstants {
  std::array<double, 33> b{};  // b[1]..b[32]; b[0] unused
  double Pc = 0;               // bar
  double rhoc = 0;             // mol/L
  double Tc = 0;               // K
  double R = 0;                // L bar/(mol K)
  double Ptp = 0;              // bar, triple point
  double rhotp = 0;            // mol/L, saturated liquid at the triple point
  double Ttp = 0;              // K
  double gamma = 0;            // (L/mol)^2, 1/rhoc^2
  std::array<double, 6> gammaInverse{};  // gamma^-k, k = 0..5: weights of the exponential integrals
};

struct SolverSettings {
  double pressureFloor = 0;         // kPa
  double convergenceTolerance = 0;  // J/mol or J/(mol K)
  int iterationLimit = 0;
};

// Constants fixing the internal enthalpy and entropy scale and the ideal-gas start.
struct StartupConstants {
  double referenceEnthalpy = 0;  // J/mol, 200 kJ/kg at 102.03 g/mol
  double referenceEntropy = 0;   // J/(mol K), 1 kJ/(kg K) at 102.03 g/mol
  double molarGasConstant = 0;   // J/(mol K)
};

// Temperature functions a1..a15 and the integration weights of pressureFromTD.
// The arrays are left unset until the terms of a temperature are computed
// (each row starts a workspace of its own, and zeroing them there would
// cost more than a light row's whole resolution): the keys say what they hold.
struct PressureTemperatureTerms {
  double key = -1;           // K, temperature the terms belong to
  double weightsKey = -1;    // K, temperature D and C belong to
  std::array<double, 16> a;   // a[1]..a[15]
  std::array<double, 16> na;  // n a[n] for n = 1..9, (n - 9) a[n] for n = 10..15: the slope's weights
  std::array<double, 10> D;   // D[1]..D[9], polynomial Helmholtz weights
  std::array<double, 7> C;    // C[1]..C[6], exponential Helmholtz weights
};

// Six columns per temperature function for stateTermsAt: a, a', a'',
// then the integration coefficients of U = a - T a', K = -a'', S = -a'.
// Unset until computed, as above.
struct StateTemperatureTerms {
  double key = -1;
  std::array<std::array<double, 6>, 16> X;  // X[n][j], n = 1..15, j = 0..5
};

struct ReferenceState {
  double T0 = 0;    // K
  double vRef = 0;  // L/mol
  double HREF = 0;  // J/mol
  double SREF = 0;  // J/(mol K)
};

}  // namespace r134a
