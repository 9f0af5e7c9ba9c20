#include "transport/SurfaceTension.h"

#include <cmath>
#include <cstddef>

namespace transport::surface {

namespace {

// Mulero, Cachadina & Parra (2012), Table 2: for each fluid Tc (K), the
// coefficients sigma_i (N/m) and exponents n_i, and the temperature range
// (K) of the data selected for the fit.
constexpr std::array<Correlation, 13> kCorrelations{{
    {"R134a", 374.21, {{{0.05801, 1.241}}}, 1, 243.15, 373.15,
     "Mulero et al. (2012) correlate R134a from 243.15 K to 373.15 K"},
    {"R12", 385.12, {{{-0.000124, 0.4318}, {0.05662, 1.263}}}, 2, 130.01, 383.94,
     "Mulero et al. (2012) correlate R12 from 130.01 K to 383.94 K"},
    {"R22", 369.295, {{{3.0587, 1.41809}, {-2.99856, 1.42291}}}, 2, 117.01, 368.25,
     "Mulero et al. (2012) correlate R22 from 117.01 K to 368.25 K"},
    {"R32", 351.255, {{{0.07147, 1.246}}}, 1, 174.15, 343.15,
     "Mulero et al. (2012) correlate R32 from 174.15 K to 343.15 K"},
    {"R125", 339.173, {{{0.05252, 1.237}}}, 1, 233.15, 333.15,
     "Mulero et al. (2012) correlate R125 from 233.15 K to 333.15 K"},
    {"R1234yf", 367.85, {{{0.06274, 1.394}}}, 1, 273.21, 338.38,
     "Mulero et al. (2012) correlate R1234yf from 273.21 K to 338.38 K"},
    {"R1234zeE", 382.51, {{{0.06158, 1.281}, {-0.8247, 6.505}}}, 2, 253.0, 373.14,
     "Mulero et al. (2012) correlate R1234ze(E) from 253 K to 373.14 K"},
    {"CO2", 304.128, {{{0.07863, 1.254}}}, 1, 216.55, 304.11,
     "Mulero et al. (2012) correlate CO2 from 216.55 K to 304.11 K"},
    {"Ammonia", 405.4, {{{0.1028, 1.211}, {-0.09453, 5.585}}}, 2, 197.85, 403.15,
     "Mulero et al. (2012) correlate ammonia from 197.85 K to 403.15 K"},
    {"Propane", 369.89, {{{0.05334, 1.235}, {-0.01748, 4.404}}}, 2, 193.15, 366.48,
     "Mulero et al. (2012) correlate propane from 193.15 K to 366.48 K"},
    {"Isobutane", 407.81, {{{-0.01639, 2.102}, {0.06121, 1.304}}}, 2, 203.15, 403.96,
     "Mulero et al. (2012) correlate isobutane from 203.15 K to 403.96 K"},
    {"Nitrogen", 126.192, {{{0.02898, 1.246}}}, 1, 64.8, 120.24,
     "Mulero et al. (2012) correlate nitrogen from 64.8 K to 120.24 K"},
    {"Water", 647.096, {{{-0.1306, 2.471}, {0.2151, 1.233}}}, 2, 233.22, 646.15,
     "Mulero et al. (2012) correlate water from 233.22 K to 646.15 K"},
}};

// IAPWS R1-76(2014), Eq. (1): B (mN/m), b, mu and Tc (K).
constexpr double kB = 235.8;
constexpr double kb = -0.625;
constexpr double kMu = 1.256;
constexpr double kTcWater = 647.096;
constexpr double kTtripleWater = 273.16;
// A temperature converted from Celsius can miss a bound by the last bit
// (0.01 C + 273.15 falls short of 273.16 K); this much outside still
// counts as on it.
constexpr double kBoundSlack = 1e-9;  // K

constexpr std::string_view kWaterRange =
    "IAPWS R1-76(2014) holds from the triple point, 273.16 K, to the critical point, 647.096 K";

}  // namespace

Result sumForm(const Correlation& c, double T) {
  if (!std::isfinite(T) || T <= 0) return {0, Status::BadInput, c.range};
  // No interface at or above the critical temperature.
  if (T >= c.Tc) return {0, Status::OutOfRange, c.range};
  const double tau = 1 - T / c.Tc;
  double sigma = 0;
  for (int i = 0; i < c.termCount; ++i) sigma += c.terms[i].sigma * std::pow(tau, c.terms[i].n);
  sigma *= 1e3;  // N/m to mN/m
  if (!std::isfinite(sigma) || sigma < 0) return {0, Status::OutOfRange, c.range};
  if (T < c.Tmin - kBoundSlack || T > c.Tmax + kBoundSlack) return {sigma, Status::OutOfRange, c.range};
  return {sigma, Status::Ok, {}};
}

Result water(double T) {
  if (!std::isfinite(T) || T <= 0) return {0, Status::BadInput, kWaterRange};
  if (T > kTcWater) return {0, Status::OutOfRange, kWaterRange};
  const double tau = 1 - T / kTcWater;
  const double sigma = kB * std::pow(tau, kMu) * (1 + kb * tau);
  if (!std::isfinite(sigma) || sigma < 0) return {0, Status::OutOfRange, kWaterRange};
  if (T < kTtripleWater - kBoundSlack) return {sigma, Status::OutOfRange, kWaterRange};
  return {sigma, Status::Ok, {}};
}

Result surfaceTension(Fluid f, double T) {
  if (f == Fluid::Water) return water(T);
  return sumForm(kCorrelations[static_cast<std::size_t>(f)], T);
}

std::optional<Fluid> fluidNamed(std::string_view name) {
  for (std::size_t i = 0; i < kCorrelations.size(); ++i) {
    if (kCorrelations[i].name == name) return static_cast<Fluid>(i);
  }
  return std::nullopt;
}

std::string_view nameOf(Fluid f) { return kCorrelations[static_cast<std::size_t>(f)].name; }

std::span<const Correlation> correlations() { return kCorrelations; }

}  // namespace transport::surface
