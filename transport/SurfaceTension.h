#pragma once
// The surface tension of a fluid's saturated liquid against its own vapour,
// a function of temperature alone: water by IAPWS R1-76(2014) (Revised
// Release on Surface Tension of Ordinary Water Substance), the refrigerants
// and the other fluids by the correlations of Mulero, A.; Cachadina, I.;
// Parra, M. I. Recommended correlations for the surface tension of common
// fluids. J. Phys. Chem. Ref. Data 41, 043105 (2012):
//   sigma = sum_i sigma_i (1 - T/Tc)^n_i,
// with each fluid's own Tc and coefficients from that paper and its range of
// temperature. The paper correlates pure fluids only: the pseudo-pure
// blends (R404A, R407C, R410A, R507A) and air have none here.
//
// Pure functions: nothing throws or prints, and no NaN comes out.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace transport::surface {

// Whether a value stands for the temperature asked.
enum class Status : std::uint8_t {
  Ok,          // within the correlation's range of temperature
  OutOfRange,  // outside it: below, the correlation's extrapolation; at or above Tc, 0
  BadInput,    // T not finite or not positive; value is 0
};

struct Result {
  double value = 0;  // mN/m
  Status status = Status::BadInput;
  std::string_view range;  // the range of temperature in words, where status is not Ok

  bool ok() const { return status == Status::Ok; }
};

// The fluids with a surface-tension correlation, by the name of their data
// file (fluids/data/NAME.fluid).
enum class Fluid : std::uint8_t {
  R134a,
  R12,
  R22,
  R32,
  R125,
  R1234yf,
  R1234zeE,
  CO2,
  Ammonia,
  Propane,
  Isobutane,
  Nitrogen,
  Water,
};

// One term sigma_i (1 - T/Tc)^n_i.
struct Term {
  double sigma = 0;  // N/m, as the paper gives it
  double n = 0;
};

// One fluid's correlation of the sum form: its name, critical temperature,
// one to three terms and the range of temperature of the data it was fitted
// to.
struct Correlation {
  std::string_view name;  // the data file's fluid name
  double Tc = 0;          // K, the paper's (it may differ from the equation of state's)
  std::array<Term, 3> terms{};
  int termCount = 0;
  double Tmin = 0, Tmax = 0;  // K
  std::string_view range;     // the range in words
};

// The surface tension of the sum form at T (K), in mN/m.
Result sumForm(const Correlation& c, double T);

// IAPWS R1-76(2014): sigma = B tau^mu (1 + b tau), tau = 1 - T/Tc, from the
// triple point to the critical point (it extrapolates reasonably into
// supercooled water, to -25 C at least, which is reported out of range).
Result water(double T);

// The fluid's surface tension at T (K), in mN/m: water by IAPWS R1-76, the
// others by their sum-form correlation.
Result surfaceTension(Fluid f, double T);

// The fluid of a data file's name ("R134a", "R1234zeE", "CO2", "Water"), or
// none for a fluid without a correlation.
std::optional<Fluid> fluidNamed(std::string_view name);
std::string_view nameOf(Fluid f);

// The sum-form correlations of Mulero, Cachadina & Parra, in the order of
// the enum (water's from the same paper, which water() does not use: the
// IAPWS release is the standard).
std::span<const Correlation> correlations();

// The words for a fluid that has no correlation.
inline constexpr std::string_view kNoCorrelation =
    "no surface-tension correlation is built for this fluid (Mulero, Cachadina & Parra 2012 "
    "correlate pure fluids only)";

}  // namespace transport::surface
