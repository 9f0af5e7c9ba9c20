#include "transport/Water.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "helmholtz/Fluid.h"

namespace transport::water {

namespace {

// IAPWS R12-08, Table 1: the coefficients H_i of the dilute-gas viscosity,
// Eq. (11).
constexpr double kH0[4] = {1.67752, 2.20462, 0.6366564, -0.241605};
// IAPWS R12-08, Table 2: the coefficients H_ij of the finite-density factor,
// Eq. (12); row i multiplies (1/Tbar - 1)^i, column j (rhobar - 1)^j. The
// release lists 21 of them; the others are zero.
constexpr double kH1[6][7] = {
    {5.20094e-1, 2.22531e-1, -2.81378e-1, 1.61913e-1, -3.25372e-2, 0, 0},
    {8.50895e-2, 9.99115e-1, -9.06851e-1, 2.57399e-1, 0, 0, 0},
    {-1.08374, 1.88797, -7.72479e-1, 0, 0, 0, 0},
    {-2.89555e-1, 1.26613, -4.89837e-1, 0, 6.98452e-2, 0, -4.35673e-3},
    {0, 0, -2.57040e-1, 0, 0, 8.72102e-3, 0},
    {0, 1.20573e-1, 0, 0, 0, 0, -5.93264e-4},
};
// IAPWS R12-08, Table 3: the critical-region constants. The correlation
// length's (xi0, Gamma0, nu, gamma, TR) are shared by R15-11's Table 3.
constexpr double kXmu = 0.068;    // critical exponent of the viscosity
constexpr double kQcInv = 1.9;    // 1/qC, nm
constexpr double kQdInv = 1.1;    // 1/qD, nm
constexpr double kNu = 0.630;     // critical exponent of the correlation length
constexpr double kGamma = 1.239;  // critical exponent of the susceptibility
constexpr double kXi0 = 0.13;     // amplitude of the correlation length, nm
constexpr double kGamma0 = 0.06;  // amplitude of the susceptibility
constexpr double kTRbar = 1.5;    // reduced reference temperature
// Eq. (15) holds up to this correlation length, Eq. (16) beyond it, nm.
constexpr double kXiSeries = 0.3817016416;

// IAPWS R15-11, Table 1: the coefficients L_k of the dilute-gas
// conductivity, Eq. (16).
constexpr double kL0[5] = {2.443221e-3, 1.323095e-2, 6.770357e-3, -3.454586e-3, 4.096266e-4};
// IAPWS R15-11, Table 2: the coefficients L_ij of the finite-density factor,
// Eq. (17); row i multiplies (1/Tbar - 1)^i, column j (rhobar - 1)^j.
constexpr double kL1[5][6] = {
    {1.60397357, -0.646013523, 0.111443906, 0.102997357, -0.0504123634, 0.00609859258},
    {2.33771842, -2.78843778, 1.53616167, -0.463045512, 0.0832827019, -0.00719201245},
    {2.19650529, -4.54580785, 3.55777244, -1.40944978, 0.275418278, -0.0205938816},
    {-1.21051378, 1.60812989, -0.621178141, 0.0716373224, 0, 0},
    {-2.7203370, 4.57586331, -3.18369245, 1.1168348, -0.19268305, 0.012913842},
};
// IAPWS R15-11, Table 3 and Eq. (18)-(21): the enhancement's amplitude, its
// wave number and the specific gas constant that reduces cp.
constexpr double kLambdaAmp = 177.8514;
constexpr double kQdInvLambda = 0.40;       // 1/qD, nm
constexpr double kGasConstant = 461.51805;  // J/(kg K), R = 0.46151805 kJ/(kg K)
// Z(y) is 0 below this y (Eq. (20)); reduced cp and cp/cv are capped at
// kCapped where the equation gives a negative or larger value (close to the
// critical point), as the release directs.
constexpr double kZThreshold = 1.2e-7;
constexpr double kCapped = 1e13;

bool finite(double x) { return std::isfinite(x); }

bool usable(double T, double rho) { return finite(T) && T > 0 && finite(rho) && rho >= 0; }

// The correlation length xi (nm) of Eq. (21) of R12-08 (Eq. (22) of
// R15-11): from the difference of the reduced susceptibilities at T and at
// the reference temperature on the same density; 0 where that difference is
// not positive.
double correlationLength(double Tbar, double rhobar, double zeta, double zetaR) {
  const double reduce = kPc / kRhoc;
  const double dchi = rhobar * (zeta * reduce - zetaR * reduce * kTRbar / Tbar);
  if (!finite(dchi) || dchi <= 0) return 0;
  const double xi = kXi0 * std::pow(dchi / kGamma0, kNu / kGamma);
  return finite(xi) ? xi : 0;
}

// The viscosity's enhancement function Y of R12-08, Eq. (15) for a short
// correlation length and Eq. (16) beyond.
double enhancementY(double xi) {
  const double qc = xi / kQcInv;  // qC xi
  const double qd = xi / kQdInv;  // qD xi
  if (xi <= kXiSeries) {
    return 0.2 * qc * std::pow(qd, 5) * (1 - qc + qc * qc - 765.0 / 504.0 * qd * qd);
  }
  const double psiD = std::acos(1 / std::sqrt(1 + qd * qd));
  const double w = std::sqrt(std::fabs((qc - 1) / (qc + 1))) * std::tan(psiD / 2);
  const double L = qc > 1 ? std::log((1 + w) / (1 - w)) : 2 * std::atan(std::fabs(w));
  return std::sin(3 * psiD) / 12 - std::sin(2 * psiD) / (4 * qc) +
         (1 - 1.25 * qc * qc) * std::sin(psiD) / (qc * qc) -
         ((1 - 1.5 * qc * qc) * psiD - std::pow(std::fabs(qc * qc - 1), 1.5) * L) / (qc * qc * qc);
}

// sum c_k x^k by Horner's rule.
template <std::size_t N>
double polynomial(const double (&c)[N], double x) {
  double sum = 0;
  for (std::size_t k = N; k-- > 0;) sum = sum * x + c[k];
  return sum;
}

// R12-08, Eq. (11): sum H_i / Tbar^i, a polynomial in 1/Tbar.
double dilute(double Tbar) { return 100 * std::sqrt(Tbar) / polynomial(kH0, 1 / Tbar); }

double finiteDensity(double Tbar, double rhobar) {
  const double t = 1 / Tbar - 1, d = rhobar - 1;
  double sum = 0, ti = 1;
  for (const auto& row : kH1) {
    double inner = 0, dj = 1;
    for (double h : row) {
      inner += h * dj;
      dj *= d;
    }
    sum += ti * inner;
    ti *= t;
  }
  return std::exp(rhobar * sum);
}

// R15-11, Eq. (16): sum L_k / Tbar^k, likewise.
double conductivityDilute(double Tbar) { return std::sqrt(Tbar) / polynomial(kL0, 1 / Tbar); }

double conductivityFiniteDensity(double Tbar, double rhobar) {
  const double t = 1 / Tbar - 1, d = rhobar - 1;
  double sum = 0, ti = 1;
  for (const auto& row : kL1) {
    double inner = 0, dj = 1;
    for (double l : row) {
      inner += l * dj;
      dj *= d;
    }
    sum += ti * inner;
    ti *= t;
  }
  return std::exp(rhobar * sum);
}

// Both releases bound the temperature from above by steps in pressure.
struct Step {
  double pMax;  // Pa
  double TMax;  // K
};
constexpr Step kViscositySteps[] = {{300e6, 1173.15}, {350e6, 873.15}, {500e6, 433.15}, {1000e6, 373.15}};
constexpr Step kConductivitySteps[] = {
    {100e6, 1173.15}, {250e6, 874}, {687e6, 573}, {785e6, 403}, {1000e6, 348}};

// A temperature converted from Celsius can miss a bound by the last bit
// (0.01 C + 273.15 falls short of 273.16 K), and the melting temperature
// come out a hair above the triple point at its pressure; this much outside
// a bound still counts as on it.
constexpr double kBoundSlack = 1e-9;  // K

bool stateUsable(const State& s) {
  return usable(s.T, s.rho) && finite(s.p) && finite(s.zeta) && finite(s.zetaR) && finite(s.cp) &&
         finite(s.cv);
}

// The ice Ih-III-liquid triple point, where ice Ih's melting curve ends.
constexpr double kIhIIIT = 251.165;   // K
constexpr double kIhIIIp = 208.566e6;  // Pa

// IAPWS R14-08(2011), Eq. (1): the melting pressure of ice Ih, 251.165 K
// to 273.16 K, in Pa.
double meltingPressureIh(double T) {
  constexpr double a[3] = {0.119539337e7, 0.808183159e5, 0.333826860e4};
  constexpr double b[3] = {0.300000e1, 0.257500e2, 0.103750e3};
  const double theta = T / kTtriple;
  double pi = 1;
  for (int i = 0; i < 3; ++i) pi += a[i] * (1 - std::pow(theta, b[i]));
  return pi * kPtriple;
}

}  // namespace

double meltingTemperature(double p) {
  if (!finite(p) || p < kPtriple) return 0;
  // Ice Ih, whose melting pressure falls as T rises: halve the bracket to a
  // picokelvin (some 45 halvings; 200 at most).
  if (p <= kIhIIIp) {
    double lo = kIhIIIT, hi = kTtriple;
    for (int i = 0; i < 200 && hi - lo > 1e-12; ++i) {
      const double mid = 0.5 * (lo + hi);
      (meltingPressureIh(mid) > p ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  }
  // Ice III, V and VI, Eqs. (2)-(4): p/p* = 1 - a (1 - theta^b) with
  // theta = T/T*, each solved for theta.
  struct Curve {
    double Tstar, pstar, a, b, pTop;
  };
  constexpr Curve kCurves[] = {
      {251.165, 208.566e6, 0.299948, 60, 350.1e6},  // ice III, to the III-V-liquid point
      {256.164, 350.1e6, 1.18721, 8, 632.4e6},      // ice V, to the V-VI-liquid point
      {273.31, 632.4e6, 1.07476, 4.6, 2216e6},      // ice VI, to the VI-VII-liquid point
  };
  for (const Curve& c : kCurves) {
    if (p <= c.pTop) return c.Tstar * std::pow(1 - (1 - p / c.pstar) / c.a, 1 / c.b);
  }
  return 0;
}

namespace {

// Whether T lies at or above the lowest temperature of the releases' ranges
// at p: the triple point below the triple-point pressure, the melting line
// above it. Where ice Ih bounds the liquid its melting pressure falls as T
// rises, so the test compares pressures and needs no search; above the
// triple-point temperature no ice Ih is stable at all.
bool aboveMelting(double T, double p) {
  if (p < kPtriple) return T >= kTtriple - kBoundSlack;
  if (p <= kIhIIIp) return T >= kTtriple - kBoundSlack || (T >= kIhIIIT && meltingPressureIh(T) <= p);
  // Ice III, V and VI: one power each.
  return T >= meltingTemperature(p) - kBoundSlack;
}

template <std::size_t N>
bool inRange(const Step (&steps)[N], double T, double p) {
  for (const Step& s : steps) {
    if (p <= s.pMax) return T <= s.TMax + kBoundSlack && aboveMelting(T, p);
  }
  return false;
}

}  // namespace

ViscosityTerms viscosityTerms(double T, double rho, double zeta, double zetaR) {
  ViscosityTerms t;
  if (!usable(T, rho) || !finite(zeta) || !finite(zetaR)) return {0, 0, 1, 0};
  const double Tbar = T / kTc, rhobar = rho / kRhoc;
  t.mu0 = dilute(Tbar);
  t.mu1 = finiteDensity(Tbar, rhobar);
  t.xi = correlationLength(Tbar, rhobar, zeta, zetaR);
  t.mu2 = t.xi > 0 ? std::exp(kXmu * enhancementY(t.xi)) : 1;
  return t;
}

namespace {

Result finish(double value, bool inside, std::string_view range) {
  if (!finite(value) || value < 0) return {0, Status::BadInput, range};
  if (!inside) return {value, Status::OutOfRange, range};
  return {value, Status::Ok, {}};
}

}  // namespace

Result viscosity(const State& s) {
  if (!stateUsable(s)) return {0, Status::BadInput, kViscosityRange};
  const ViscosityTerms t = viscosityTerms(s.T, s.rho, s.zeta, s.zetaR);
  return finish(t.mu0 * t.mu1 * t.mu2, inRange(kViscositySteps, s.T, s.p), kViscosityRange);
}

Result viscosityWithoutEnhancement(double T, double rho, double p) {
  if (!usable(T, rho) || !finite(p)) return {0, Status::BadInput, kViscosityRange};
  const double Tbar = T / kTc, rhobar = rho / kRhoc;
  return finish(dilute(Tbar) * finiteDensity(Tbar, rhobar), inRange(kViscositySteps, T, p), kViscosityRange);
}

namespace {

// The conductivity's parts on the viscosity's, computed once for both.
ConductivityTerms conductivityOn(const State& s, const ViscosityTerms& v) {
  ConductivityTerms c;
  const double Tbar = s.T / kTc, rhobar = s.rho / kRhoc;
  c.lambda0 = conductivityDilute(Tbar);
  c.lambda1 = conductivityFiniteDensity(Tbar, rhobar);
  c.mu = v.mu0 * v.mu1 * v.mu2;
  c.xi = v.xi;
  // Eqs. (18)-(20): lambda2 = Lambda rhobar cpbar Tbar / mubar Z(y), y = qD xi.
  const double y = c.xi / kQdInvLambda;
  if (rhobar <= 0 || !(y >= kZThreshold) || !(c.mu > 0)) return c;
  double cpbar = s.cp / kGasConstant;
  if (!finite(cpbar) || cpbar < 0 || cpbar > kCapped) cpbar = kCapped;
  double kappa = s.cv != 0 ? s.cp / s.cv : kCapped;
  if (!finite(kappa) || kappa < 0 || kappa > kCapped) kappa = kCapped;
  const double Z = 2 / (std::numbers::pi * y) *
                   (((1 - 1 / kappa) * std::atan(y) + y / kappa) -
                    (1 - std::exp(-1 / (1 / y + y * y / (3 * rhobar * rhobar)))));
  c.lambda2 = kLambdaAmp * rhobar * cpbar * Tbar / c.mu * Z;
  if (!finite(c.lambda2)) c.lambda2 = 0;
  return c;
}

Result conductivityOf(const State& s, const ConductivityTerms& c) {
  // lambda* = 1 mW/(m K).
  return finish((c.lambda0 * c.lambda1 + c.lambda2) * 1e-3, inRange(kConductivitySteps, s.T, s.p),
                kConductivityRange);
}

}  // namespace

ConductivityTerms conductivityTerms(const State& s) {
  if (!stateUsable(s)) return {};
  return conductivityOn(s, viscosityTerms(s.T, s.rho, s.zeta, s.zetaR));
}

Result conductivity(const State& s) {
  if (!stateUsable(s)) return {0, Status::BadInput, kConductivityRange};
  return conductivityOf(s, conductivityTerms(s));
}

Transport transport(const State& s) {
  if (!stateUsable(s)) return {{0, Status::BadInput, kViscosityRange}, {0, Status::BadInput, kConductivityRange}};
  const ViscosityTerms v = viscosityTerms(s.T, s.rho, s.zeta, s.zetaR);
  return {finish(v.mu0 * v.mu1 * v.mu2, inRange(kViscositySteps, s.T, s.p), kViscosityRange),
          conductivityOf(s, conductivityOn(s, v))};
}

State stateOf(const helmholtz::Fluid& water, double T, double rho) {
  if (!usable(T, rho)) return {};
  if (rho == 0) return State{T, 0, 0, 0, 0, 0, 0};
  const helmholtz::Properties at = water.at(T, rho);
  const helmholtz::Properties ref = water.at(kTR, rho);
  if (!at.finite || !ref.finite || at.dpdrho == 0 || ref.dpdrho == 0) return {};
  return State{T, rho, at.p, 1 / at.dpdrho, 1 / ref.dpdrho, at.cp, at.cv};
}

Result viscosity(const helmholtz::Fluid& water, double T, double rho) {
  return viscosity(stateOf(water, T, rho));
}

Result conductivity(const helmholtz::Fluid& water, double T, double rho) {
  return conductivity(stateOf(water, T, rho));
}

}  // namespace transport::water
