#pragma once
// Ideal gases with temperature-dependent heat capacity, as rows of a classic
// gas table: T, h, u, s°, Pr, vr, cp. No screen code, no formatting.
//
// Units: T in K; molar values in kJ/kmol and kJ/(kmol K); per-mass values
// (massProperties, perMass entry) in kJ/kg and kJ/(kg K), the molar values
// divided by the molar mass in kg/kmol. Pr and vr are dimensionless ratios.
//
// h and u are counted from 0 at 0 K; s° is the entropy at 1 atm, absolute
// (third-law) for the pure gases and on the classic air table's datum for air;
// Pr and vr are relative pressure and relative volume (see Model.cpp).

#include <string_view>

namespace gas {

// Molar gas constant, kJ/(kmol K): CODATA 2018 (N_A k, exact), to ten figures.
inline constexpr double kMolarGasConstant = 8.314462618;

enum class Gas { Air, N2, O2, H2, CO, CO2, H2O, Ar, He, CH4 };
inline constexpr int kGasCount = 10;

enum class Quantity { T, h, u, s0, Pr, vr, cp };

enum class Status {
  Ok,
  OutOfRange,    // the value lies outside the values at Tmin and Tmax
  NotFinite,     // NaN or infinity entered
  NotEnterable,  // cp is shown, not entered
  NotConverged,  // the temperature solve did not reproduce the value
};

struct Properties {
  double T = 0;   // K
  double h = 0;   // kJ/kmol or kJ/kg
  double u = 0;   // kJ/kmol or kJ/kg
  double s0 = 0;  // kJ/(kmol K) or kJ/(kg K), at 1 atm
  double Pr = 0;  // relative pressure
  double vr = 0;  // relative volume
  double cp = 0;  // kJ/(kmol K) or kJ/(kg K)
};

struct GasInfo {
  std::string_view formula, name;
  double molarMass;   // kg/kmol
  double Tmin, Tmax;  // K
};

const GasInfo& info(Gas gas);

// The row at T (K), molar or per mass. T is expected within [Tmin, Tmax];
// a T outside (or not finite) is taken at the nearest bound. stateFrom is the
// checked entry.
Properties molarProperties(Gas gas, double T);
Properties massProperties(Gas gas, double T);

// One column of a row.
double quantityOf(const Properties& p, Quantity q);

// The entry range of a quantity: its values at Tmin and Tmax, in increasing
// order (vr decreases with T). cp has the range of its values over the table.
struct Range {
  double lo, hi;
};
Range range(Gas gas, Quantity q, bool perMass);

// The row (always molar) determined by one entered value of T, h, u, s0, Pr
// or vr (per mass when perMass; T, Pr and vr are the same either way). On Ok
// the solved row reproduces the entered value to kRelativeTolerance of the
// value; otherwise molar is all zeros and status tells why.
inline constexpr double kRelativeTolerance = 1e-10;
struct Solved {
  Properties molar;
  Status status = Status::Ok;
  int iterations = 0;  // Newton or bisection steps of the temperature solve
};
Solved stateFrom(Gas gas, Quantity q, double value, bool perMass);

// The per-mass row of a molar row.
Properties toMass(Gas gas, const Properties& molar);

}  // namespace gas
