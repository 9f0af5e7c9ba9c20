#pragma once
// The transport properties of ordinary water substance: the viscosity of
// IAPWS R12-08 (Release on the IAPWS Formulation 2008 for the Viscosity of
// Ordinary Water Substance) and the thermal conductivity of IAPWS R15-11
// (Release on the IAPWS Formulation 2011 for the Thermal Conductivity of
// Ordinary Water Substance), each with its critical enhancement, and the
// melting temperature that bounds both from below (IAPWS R14-08(2011),
// Revised Release on the Pressure along the Melting and Sublimation Curves
// of Ordinary Water Substance).
//
// Both correlations are functions of temperature and density. Their
// critical enhancements need the reduced isothermal compressibility
// zeta = (drho/dp) at constant T, at the state and at the reference
// temperature TR = 1.5 Tc on the same density, and the conductivity's needs
// cp and cv too: the caller takes them from its equation of state (the
// releases use IAPWS-95; the convenience functions at the end do so with a
// helmholtz::Fluid built from the IAPWS-95 data file). The pressure decides
// only the range of validity.
//
// Pure functions: nothing is kept between calls, nothing throws or prints,
// and no NaN or infinity comes out.

#include <cstdint>
#include <string_view>

namespace helmholtz {
class Fluid;
}

namespace transport::water {

// Whether a value stands for the state asked.
enum class Status : std::uint8_t {
  Ok,          // within the release's range of validity
  OutOfRange,  // outside it: value is the correlation's extrapolation
  BadInput,    // the inputs give no value (non-finite, T <= 0, rho < 0); value is 0
};

struct Result {
  double value = 0;  // viscosity in uPa-s, conductivity in W/m-K
  Status status = Status::BadInput;
  std::string_view range;  // the range of validity in words, where status is not Ok

  bool ok() const { return status == Status::Ok; }
};

// What the correlations read of one state, in SI on a mass basis.
struct State {
  double T = 0;      // K
  double rho = 0;    // kg/m3 (0: the dilute-gas limit)
  double p = 0;      // Pa, for the range of validity only
  double zeta = 0;   // (drho/dp) at constant T at (T, rho), kg/(m3 Pa)
  double zetaR = 0;  // the same at (1.5 Tc, rho)
  double cp = 0;     // J/(kg K), for the conductivity's enhancement
  double cv = 0;     // J/(kg K), likewise
};

// The reference constants of both releases.
inline constexpr double kTc = 647.096;        // K
inline constexpr double kRhoc = 322.0;        // kg/m3
inline constexpr double kPc = 22.064e6;       // Pa
inline constexpr double kTR = 1.5 * kTc;      // the enhancement's reference temperature, K
inline constexpr double kTtriple = 273.16;    // K
inline constexpr double kPtriple = 611.657;   // Pa

// The viscosity's factors, mu = mu0 mu1 mu2 (uPa-s): the dilute gas, the
// finite density and the critical enhancement, with the correlation length
// xi (nm) the enhancement is made of. mu2 is 1 where xi is 0 (far from the
// critical point, where the compressibility difference is not positive).
struct ViscosityTerms {
  double mu0 = 0, mu1 = 0, mu2 = 1;
  double xi = 0;  // nm
};
ViscosityTerms viscosityTerms(double T, double rho, double zeta, double zetaR);

// The viscosity with its critical enhancement, in uPa-s.
Result viscosity(const State& s);
// Without it (mu2 = 1), as the release recommends for industrial use; needs
// neither zeta.
Result viscosityWithoutEnhancement(double T, double rho, double p);

// The conductivity's parts, lambda = lambda0 lambda1 + lambda2 (mW/m-K):
// the dilute gas, the finite density and the critical enhancement, with the
// correlation length xi (nm) of the enhancement and the viscosity (uPa-s,
// itself with its enhancement) it is divided by.
struct ConductivityTerms {
  double lambda0 = 0, lambda1 = 0, lambda2 = 0;
  double xi = 0;  // nm
  double mu = 0;  // uPa-s
};
ConductivityTerms conductivityTerms(const State& s);

// The thermal conductivity with its critical enhancement, in W/m-K.
Result conductivity(const State& s);

// Both at once, the viscosity computed once for the two.
struct Transport {
  Result viscosity;     // uPa-s
  Result conductivity;  // W/m-K
};
Transport transport(const State& s);

// The melting temperature of ice at pressure p (Pa), the lowest
// temperature of the liquid there: on the melting curves of ice Ih, III, V
// and VI, from the triple-point pressure to 2216 MPa; 0 where p lies
// outside that span or is not finite.
double meltingTemperature(double p);

// The words of the two ranges of validity, as Result::range gives them.
inline constexpr std::string_view kViscosityRange =
    "IAPWS R12-08 holds from the melting line to 1173.15 K up to 300 MPa, "
    "to 873.15 K up to 350 MPa, 433.15 K up to 500 MPa and 373.15 K up to 1000 MPa";
inline constexpr std::string_view kConductivityRange =
    "IAPWS R15-11 holds from the melting line to 1173.15 K up to 100 MPa, "
    "to 874 K up to 250 MPa, 573 K up to 687 MPa, 403 K up to 785 MPa and 348 K up to 1000 MPa";

// The state at (T, rho) as IAPWS-95 gives it (p, both zeta, cp, cv), from
// the fluid built from the IAPWS-95 data file: two evaluations of the
// equation, at T and at the reference temperature, so find it once and pass
// it to both correlations. At rho = 0 it is the dilute gas: p = 0 and no
// enhancement. A state the equation gives no finite value for comes back
// with T = 0, which the correlations take as BadInput.
State stateOf(const helmholtz::Fluid& water, double T, double rho);
// The viscosity and conductivity at (T, rho) on that fluid.
Result viscosity(const helmholtz::Fluid& water, double T, double rho);
Result conductivity(const helmholtz::Fluid& water, double T, double rho);

}  // namespace transport::water
