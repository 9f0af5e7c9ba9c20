#include "transport/Gases.h"

#include "transport/CriticalEnhancement.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>

namespace transport::gases {
namespace {

// Boltzmann's constant as the critical enhancement was fitted with (CODATA
// 1986, the value Lemmon & Jacobsen state), J/K. Today's exact 1.380649e-23
// would move a near-critical conductivity by 6.5 parts per million.
constexpr double kBoltzmann = 1.380658e-23;
// Molar gas constant, J/(mol K): CODATA 2018 (exact).
constexpr double kMolarGasConstant = 8.314462618;
// eta0 = (5/16) sqrt(m k T / pi) / (sigma^2 Omega) in uPa-s with M in
// g/mol, T in K and sigma in nm, as Lemmon & Jacobsen print it.
constexpr double kChapmanEnskog = 0.0266958;

// One term N tau^t delta^d exp(-gamma delta^l) of a residual sum; gamma is
// 0 where l is 0 and 1 otherwise.
struct Term {
  double N, t;
  int d, l;
};

// Lemmon & Jacobsen's Table I (the fluid's constants), Tables III and IV
// (the residual viscosity and conductivity), as printed.
struct Correlation {
  double Tc;        // K
  double rhocMolar; // mol/dm3
  double pc;        // MPa
  double M;         // g/mol
  double epsilonK;  // Lennard-Jones energy over Boltzmann's constant, K
  double sigma;     // Lennard-Jones size, nm
  double xi0;       // nm
  double Gamma;
  double qDInverse; // nm
  double Tref;      // K
  // lambda0 = N1 eta0/(uPa-s) + N2 tau^t2 + N3 tau^t3, mW/(m K).
  double N1, N2, t2, N3, t3;
  std::array<Term, 6> viscosity;
  std::size_t viscosityTerms;
  std::array<Term, 7> conductivity;
  std::size_t conductivityTerms;
  // The range of validity: the triple point (air: the lowest temperature
  // of its liquid) to 2000 K; densities to the maximum the published fluid
  // files give these correlations (nitrogen 53.15, oxygen 43.348, argon
  // 50.65 mol/dm3) and, for air, to that of its equation of state (52.09
  // mol/dm3, the liquid at 59.75 K and 2000 MPa).
  double Tmin, Tmax;    // K
  double rhomaxMolar;   // mol/dm3
  std::string_view range;
};

// In the order of Fluid.
constexpr std::array<Correlation, 4> kCorrelations = {{
    // nitrogen
    {126.192, 11.1839, 3.3958, 28.01348, 98.94, 0.3656, 0.17, 0.055, 0.40, 252.384,
     1.511, 2.117, -1.0, -3.332, -0.7,
     {{{10.72, 0.1, 2, 0}, {0.03989, 0.25, 10, 1}, {0.001208, 3.2, 12, 1}, {-7.402, 0.9, 2, 2}, {4.620, 0.3, 1, 3}}},
     5,
     {{{8.862, 0.0, 1, 0}, {31.11, 0.03, 2, 0}, {-73.13, 0.2, 3, 1}, {20.03, 0.8, 4, 2}, {-0.7096, 0.6, 8, 2},
       {0.2672, 1.9, 10, 2}}},
     6, 63.151, 2000.0, 53.15,
     "nitrogen's viscosity and conductivity: 63.151 to 2000 K, densities to 1489 kg/m3"},
    // oxygen
    {154.581, 13.63, 5.043, 31.9988, 118.5, 0.3428, 0.24, 0.055, 0.51, 309.162,
     1.036, 6.283, -0.9, -4.262, -0.6,
     {{{17.67, 0.05, 1, 0}, {0.4042, 0.0, 5, 0}, {0.0001077, 2.10, 12, 0}, {0.3510, 0.0, 8, 1}, {-13.67, 0.5, 1, 2}}},
     5,
     {{{15.31, 0.0, 1, 0}, {8.898, 0.0, 3, 0}, {-0.7336, 0.3, 4, 0}, {6.728, 4.3, 5, 2}, {-4.374, 0.5, 7, 2},
       {-0.4747, 1.8, 10, 2}}},
     6, 54.361, 2000.0, 43.348,
     "oxygen's viscosity and conductivity: 54.361 to 2000 K, densities to 1387 kg/m3"},
    // argon
    {150.687, 13.40743, 4.863, 39.948, 143.2, 0.335, 0.13, 0.055, 0.32, 301.374,
     0.8158, -0.4320, -0.77, 0.0, -1.0,
     {{{12.19, 0.42, 1, 0}, {13.99, 0.0, 2, 0}, {0.005027, 0.95, 10, 0}, {-18.93, 0.5, 5, 2}, {-6.698, 0.9, 1, 4},
       {-3.827, 0.8, 2, 4}}},
     6,
     {{{13.73, 0.0, 1, 0}, {10.07, 0.0, 2, 0}, {0.7375, 0.0, 4, 0}, {-33.96, 0.8, 5, 2}, {20.47, 1.2, 6, 2},
       {-2.274, 0.8, 9, 2}, {-3.973, 0.5, 1, 4}}},
     7, 83.8058, 2000.0, 50.65,
     "argon's viscosity and conductivity: 83.8058 to 2000 K, densities to 2023 kg/m3"},
    // air
    {132.6312, 10.4477, 3.78502, 28.9586, 103.3, 0.360, 0.11, 0.055, 0.31, 265.262,
     1.308, 1.405, -1.1, -1.036, -0.3,
     {{{10.72, 0.2, 1, 0}, {1.122, 0.05, 4, 0}, {0.002019, 2.4, 9, 0}, {-8.876, 0.6, 1, 1}, {-0.02916, 3.6, 8, 1}}},
     5,
     {{{8.743, 0.1, 1, 0}, {14.76, 0.0, 2, 0}, {-16.62, 0.5, 3, 2}, {3.793, 2.7, 7, 2}, {-6.142, 0.3, 7, 2},
       {-0.3778, 1.3, 11, 2}}},
     6, 59.75, 2000.0, 52.09,
     "air's viscosity and conductivity: 59.75 to 2000 K, densities to 1508 kg/m3"},
}};

// The residual sums below rely on every term having d >= 1 and l <= 4.
constexpr bool termsFitTheSums() {
  for (const Correlation& c : kCorrelations) {
    for (std::size_t i = 0; i < c.viscosityTerms; ++i) {
      if (c.viscosity[i].d < 1 || c.viscosity[i].l < 0 || c.viscosity[i].l > 4) return false;
    }
    for (std::size_t i = 0; i < c.conductivityTerms; ++i) {
      if (c.conductivity[i].d < 1 || c.conductivity[i].l < 0 || c.conductivity[i].l > 4) return false;
    }
    if (c.viscosityTerms > c.viscosity.size() || c.conductivityTerms > c.conductivity.size()) return false;
  }
  return true;
}
static_assert(termsFitTheSums());

const Correlation& correlationOf(Fluid fluid) { return kCorrelations[static_cast<std::size_t>(fluid)]; }

// Lemmon & Jacobsen's collision integral, Omega = exp(sum b_i (ln T*)^i)
// (their Table II), an effective one that goes with their own sigma and
// epsilon/k.
double collisionIntegral(double Tstar) {
  constexpr std::array<double, 5> b{0.431, -0.4623, 0.08406, 0.005341, -0.00331};
  const double x = std::log(Tstar);
  double sum = 0;
  for (std::size_t i = b.size(); i-- > 0;) sum = sum * x + b[i];
  return std::exp(sum);
}

// Every term has d >= 1, so the sum vanishes at zero density. Each term is
// one exponential: exp(t ln tau + d ln delta - gamma delta^l).
double sumTerms(const Term* terms, std::size_t count, double tau, double delta) {
  if (delta == 0) return 0;
  const double lnTau = std::log(tau), lnDelta = std::log(delta);
  const std::array<double, 5> deltaToThe{1, delta, delta * delta, delta * delta * delta, delta * delta * delta * delta};
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Term& term = terms[i];
    const double damping = term.l == 0 ? 0.0 : deltaToThe[static_cast<std::size_t>(term.l)];
    sum += term.N * std::exp(term.t * lnTau + term.d * lnDelta - damping);
  }
  return sum;
}

bool inRange(const Correlation& c, double T, double rho) {
  if (!std::isfinite(T) || !std::isfinite(rho)) return false;
  const double rhoMolar = rho / c.M;  // kg/m3 over g/mol is mol/dm3
  return T >= c.Tmin && T <= c.Tmax && rho >= 0 && rhoMolar <= c.rhomaxMolar;
}

Result outOfRange(std::string_view why) { return {0, Status::OutOfRange, why}; }

// A finite positive value, or the state taken as outside the range.
Result checked(double value, std::string_view range) {
  if (std::isfinite(value) && value > 0) return {value, Status::Ok, {}};
  return outOfRange(range);
}

double diluteViscosity(const Correlation& c, double T) {
  return kChapmanEnskog * std::sqrt(c.M * T) / (c.sigma * c.sigma * collisionIntegral(T / c.epsilonK));
}

// Viscosity in uPa-s, dilute and residual parts, inside the range.
struct Viscosity {
  double dilute, total;
};
Viscosity viscosityParts(const Correlation& c, double T, double rho) {
  const double eta0 = diluteViscosity(c, T);
  const double tau = c.Tc / T, delta = rho / c.M / c.rhocMolar;
  return {eta0, eta0 + sumTerms(c.viscosity.data(), c.viscosityTerms, tau, delta)};
}

// The simplified crossover enhancement of Olchowy and Sengers in the form
// Lemmon & Jacobsen give it (their Eqs. 7 to 11), W/(m K):
//   lambda_c = rho cp R0 k T / (6 pi xi eta) (Omega - Omega0)
//   Omega  = (2/pi) [ (cp - cv)/cp arctan(xi qD) + cv/cp xi qD ]
//   Omega0 = (2/pi) [ 1 - exp(-1 / ((xi qD)^-1 + (xi qD rhoc/rho)^2 / 3)) ]
//   xi = xi0 (dchi / Gamma)^(nu/gamma),
//   dchi = chi(T, rho) - chi(Tref, rho) Tref / T,  chi = pc rho / rhoc^2 (drho/dp)_T,
// zero where dchi is not positive. rho in kg/m3, cp and cv in J/(kg K),
// eta in Pa s, lengths in m.
bool usable(const CriticalInputs& eos) {
  return std::isfinite(eos.cp) && std::isfinite(eos.cv) && std::isfinite(eos.drhodp) && std::isfinite(eos.drhodpRef) &&
         eos.cp > 0 && eos.cv > 0 && eos.cv <= eos.cp && eos.drhodp > 0 && eos.drhodpRef > 0;
}

constexpr std::string_view kNoEquationValues =
    "the equation of state gave no usable heat capacities or compressibility for the critical enhancement";

// ---- The other gases, dilute, by kinetic theory --------------------------

// The Lennard-Jones 12-6 collision integral Omega(2,2)* of Neufeld, Janzen
// & Aziz (1972), valid for 0.3 <= T* <= 100.
double lennardJonesOmega22(double Tstar) {
  return 1.16145 * std::pow(Tstar, -0.14874) + 0.52487 * std::exp(-0.77320 * Tstar) +
         2.16178 * std::exp(-2.43787 * Tstar);
}
constexpr double kTstarMin = 0.3, kTstarMax = 100.0;

struct KineticGas {
  double M;         // g/mol, from the standard atomic weights the gas table uses
  double sigma;     // nm (Svehla 1962, via Poling et al. 2001, Table B-1)
  double epsilonK;  // K
  std::string_view range;         // 0.3 to 100 times epsilon/k, in words
  std::string_view noConductivity;  // empty where the kinetic theory gives it
};
// H2, CO, CH4, He, in the order of Gas from Hydrogen on.
constexpr std::array<KineticGas, 4> kKineticGases = {{
    {2 * 1.00794, 0.2827, 59.7, "hydrogen's kinetic-theory viscosity: 17.91 to 5970 K",
     "no thermal conductivity correlation is built for hydrogen"},
    {12.0107 + 15.9994, 0.3690, 91.7, "carbon monoxide's kinetic-theory viscosity: 27.51 to 9170 K",
     "no thermal conductivity correlation is built for carbon monoxide"},
    {12.0107 + 4 * 1.00794, 0.3758, 148.6, "methane's kinetic-theory viscosity: 44.58 to 14860 K",
     "no thermal conductivity correlation is built for methane"},
    {4.002602, 0.2551, 10.22, "helium's kinetic-theory viscosity and conductivity: 3.066 to 1022 K", {}},
}};

// The reference fluid of a gas that has one (isReferenceFluid).
Fluid fluidOf(Gas gas) {
  switch (gas) {
    case Gas::Nitrogen: return Fluid::Nitrogen;
    case Gas::Oxygen: return Fluid::Oxygen;
    case Gas::Argon: return Fluid::Argon;
    case Gas::Air:
    case Gas::Hydrogen:
    case Gas::CarbonMonoxide:
    case Gas::Methane:
    case Gas::Helium: break;
  }
  return Fluid::Air;
}
bool isReferenceFluid(Gas gas) {
  return gas == Gas::Air || gas == Gas::Nitrogen || gas == Gas::Oxygen || gas == Gas::Argon;
}
const KineticGas& kineticOf(Gas gas) {
  return kKineticGases[static_cast<std::size_t>(gas) - static_cast<std::size_t>(Gas::Hydrogen)];
}

bool kineticInRange(const KineticGas& g, double T) {
  if (!std::isfinite(T)) return false;
  const double Tstar = T / g.epsilonK;
  return Tstar >= kTstarMin && Tstar <= kTstarMax;
}
double kineticViscosity(const KineticGas& g, double T) {
  return kChapmanEnskog * std::sqrt(g.M * T) / (g.sigma * g.sigma * lennardJonesOmega22(T / g.epsilonK));
}

}  // namespace

double referenceTemperature(Fluid fluid) { return correlationOf(fluid).Tref; }
double criticalTemperature(Fluid fluid) { return correlationOf(fluid).Tc; }
double criticalDensity(Fluid fluid) {
  const Correlation& c = correlationOf(fluid);
  return c.rhocMolar * c.M;
}

Result viscosity(Fluid fluid, double T, double rho) {
  const Correlation& c = correlationOf(fluid);
  if (!inRange(c, T, rho)) return outOfRange(c.range);
  return checked(viscosityParts(c, T, rho).total, c.range);
}

Result conductivity(Fluid fluid, double T, double rho, const CriticalInputs& eos) {
  const Correlation& c = correlationOf(fluid);
  if (!inRange(c, T, rho)) return outOfRange(c.range);
  const Viscosity eta = viscosityParts(c, T, rho);
  const double tau = c.Tc / T, delta = rho / c.M / c.rhocMolar;
  const double lambda0 = c.N1 * eta.dilute + c.N2 * std::pow(tau, c.t2) + c.N3 * std::pow(tau, c.t3);
  const double lambdaR = sumTerms(c.conductivity.data(), c.conductivityTerms, tau, delta);
  double lambdaC = 0;
  if (rho > 0) {
    if (!usable(eos)) return {0, Status::InvalidInput, kNoEquationValues};
    // The crossover term with the paper's R0, nu and gamma (1.01, 0.63,
    // 1.2415) and Boltzmann's constant as it computed with.
    const CriticalEnhancementParameters e{1.01, 0.63, 1.2415, c.xi0 * 1e-9, c.Gamma, 1 / (c.qDInverse * 1e-9),
                                          c.Tref, c.pc * 1e6, c.rhocMolar * c.M, kBoltzmann};
    const std::optional<double> enhancement =
        criticalEnhancement(e, {T, rho, eos.cp, eos.cv, eos.drhodp, eos.drhodpRef, eta.total * 1e-6});
    if (!enhancement) return {0, Status::InvalidInput, kNoEquationValues};
    lambdaC = *enhancement;
  }
  // lambda0 and lambdaR are in mW/(m K).
  return checked((lambda0 + lambdaR) * 1e-3 + lambdaC, c.range);
}

Result diluteViscosity(Gas gas, double T) {
  if (isReferenceFluid(gas)) return viscosity(fluidOf(gas), T, 0);
  const KineticGas& g = kineticOf(gas);
  if (!kineticInRange(g, T)) return outOfRange(g.range);
  return checked(kineticViscosity(g, T), g.range);
}

Result diluteConductivity(Gas gas, double T) {
  if (isReferenceFluid(gas)) return conductivity(fluidOf(gas), T, 0, {});
  const KineticGas& g = kineticOf(gas);
  if (!g.noConductivity.empty()) return {0, Status::NotBuilt, g.noConductivity};
  if (!kineticInRange(g, T)) return outOfRange(g.range);
  // (15/4) (R/M) eta, with eta in Pa s and M in kg/mol.
  return checked(3.75 * kMolarGasConstant / (g.M * 1e-3) * kineticViscosity(g, T) * 1e-6, g.range);
}

}  // namespace transport::gases
