#include "transport/Refrigerants.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace transport {

namespace {

constexpr double kAvogadro = 6.02214076e23;    // 1/mol, exact in the SI since 2019
constexpr double kMolarGas = 8.314462618;      // J/(mol K)

bool positiveFinite(double x) { return std::isfinite(x) && x > 0; }
// A state solved at the highest pressure of a range gives back that pressure
// to within the solver's tolerance, a little above it as often as below.
bool atMost(double p, double pmax) { return p <= pmax * (1 + 1e-9); }
bool isState(const RefrigerantState& s) {
  return positiveFinite(s.T) && positiveFinite(s.rho) && std::isfinite(s.p) && s.p >= 0;
}

// A viscosity or a conductivity is a positive number; where a correlation
// gives none (far outside its range) there is no value.
RefrigerantValue judged(double value, bool inside, std::string_view range) {
  if (!positiveFinite(value)) return {0, RefrigerantStatus::NoState, range};
  return {value, inside ? RefrigerantStatus::Ok : RefrigerantStatus::OutsideRange, range};
}

// The reduced second viscosity virial coefficient of Rainwater and Friend
// with the coefficients of Vogel et al. (1998), as both viscosity
// correlations use it: B*(T*) = sum_{i=0..6} b_i T*^(-i/4) + b_7 T*^-2.5
// + b_8 T*^-5.5, every power a product of q = T*^(-1/4).
constexpr std::array<double, 9> kVirialB = {-19.572881, 219.73999,  -1015.3226, 2471.0125, -3375.1717,
                                            2491.6597,  -787.26086, 14.085455,  -0.34664158};

double reducedSecondVirial(double Tstar) {
  const double q = 1 / std::sqrt(std::sqrt(Tstar));
  double sum = 0, power = 1;
  for (std::size_t i = 0; i < 7; ++i, power *= q) sum += kVirialB[i] * power;
  const double q10 = power * q * q * q;  // power is q^7 here: q^10 = T*^-2.5
  const double q22 = q10 * q10 * q * q;               // T*^-5.5
  return sum + kVirialB[7] * q10 + kVirialB[8] * q22;
}

// --- R-134a ---------------------------------------------------------------

constexpr double kR134aMolarMass = 102.031;  // g/mol, as the viscosity paper uses it
// The correlations' own critical point (Huber et al. 2003), which reduces T
// and rho in the higher-density viscosity term and the crossover term.
constexpr double kR134aTc = 374.21;                           // K
constexpr double kR134aRhoc = 5.017053 * kR134aMolarMass;     // kg/m3
constexpr double kR134aPc = 4.05928e6;                        // Pa

// The range: that of the reference equation of state both R-134a
// correlations were fitted with, 169.85 K (the triple point) to 455 K at
// pressures up to 70 MPa. In the cold compressed liquid near the triple
// point at the highest pressures the density reaches the viscosity's
// close-packed limit, where it has no value.
constexpr std::string_view kR134aRange = "169.85 K to 455 K at pressures up to 70 MPa";
bool insideR134a(const RefrigerantState& s) { return s.T >= 169.85 && s.T <= 455 && atMost(s.p, 70e6); }

// Huber et al. (2003): the Lennard-Jones parameters and the collision
// integral ln Omega = sum a_i (ln T*)^i of the dilute gas.
constexpr double kR134aEpsilonK = 299.363;  // K
constexpr double kR134aSigma = 0.468932;    // nm
constexpr std::array<double, 3> kR134aOmega = {0.355404, -0.464337, 0.257353e-1};

// Higher-density term, Huber et al. (2003): e1 delta + (e2/Tr^6 + e3/Tr^2 +
// e4/Tr^0.5 + e5 Tr^2) delta^2 + e6 delta^3 and the free-volume term
// e_f (1/(delta0 - delta) - 1/delta0), where delta0(Tr), the reduced
// close-packed density, is 3.163695636 over a quadratic in Tr; e in mPa s.
// The free-volume term carries the liquid's steep rise with density.
constexpr std::array<double, 6> kR134aDense = {-0.206900719e-1, 0.356029549e-3,  0.211101816e-2,
                                               0.139601415e-1,  -0.456435020e-2, -0.351593275e-2};
constexpr double kR134aFreeVolume = 0.21476332;  // mPa s
constexpr std::array<double, 3> kR134aDelta0 = {3.163695636, -0.0890173375, 0.100035295};

// Perkins et al. (2000): the dilute gas, a linear function of T, and the
// residual, sum B_i (rho/rhoref)^i times lambdaref.
constexpr std::array<double, 2> kR134aDiluteK = {-1.05248e-2, 8.00982e-5};  // W/(m K), W/(m K^2)
constexpr std::array<double, 4> kR134aResidualK = {1.836526, 5.126143, -1.436883, 0.626144};
constexpr double kR134aLambdaRef = 2.055e-3;                     // W/(m K)
constexpr double kR134aRhoRef = 5.049886 * kR134aMolarMass;      // kg/m3

// --- carbon dioxide ---------------------------------------------------------

constexpr double kCo2MolarMass = 44.0098e-3;  // kg/mol, Span and Wagner's
constexpr double kCo2Tc = 304.1282;           // K, Span and Wagner's critical point
constexpr double kCo2Rhoc = 467.6;            // kg/m3
constexpr double kCo2Pc = 7.3773e6;           // Pa

// Laesecke & Muzny (2017): gaseous states from 100 K to 2000 K; compressed
// and supercritical liquid states from 220 K to 700 K up to 8000 MPa. A
// state is taken as gaseous below the critical density.
constexpr std::string_view kCo2ViscosityRange =
    "gas (below 467.6 kg/m3) from 100 K to 2000 K; denser states from 220 K to 700 K up to 8000 MPa";
bool insideCo2Viscosity(const RefrigerantState& s) {
  if (s.T >= 220 && s.T <= 700 && atMost(s.p, 8000e6)) return true;
  return s.T >= 100 && s.T <= 2000 && s.rho < kCo2Rhoc;
}
// Huber et al. (2016): the triple point to 1100 K at pressures up to 200 MPa.
constexpr std::string_view kCo2ConductivityRange = "216.592 K to 1100 K at pressures up to 200 MPa";
bool insideCo2Conductivity(const RefrigerantState& s) { return s.T >= 216.592 && s.T <= 1100 && atMost(s.p, 200e6); }

// Laesecke & Muzny (2017): the dilute gas, 1.0055 sqrt(T) over
// a0 + a1 T^(1/6) + a2 exp(a3 T^(1/3)) + (a4 + a5 T^(1/3)) / exp(T^(1/3)) + a6 sqrt(T),
// in mPa s.
constexpr std::array<double, 7> kCo2Dilute = {1749.354893188350, -369.069300007128, 5423856.34887691,
                                              -2.21283852168356, -269503.247933569, 73145.021531826,
                                              5.34368649509278};
// The initial density dependence, N_A sigma^3 B*(T/(eps/k)) times the dilute gas.
constexpr double kCo2EpsilonK = 200.760;  // K
constexpr double kCo2Sigma = 0.378421e-9; // m
// The residual, eta_tL (c1 Tr rhor^3 + (rhor^2 + rhor^gamma) / (Tr - c2)),
// reduced by the triple point and the density of its liquid.
constexpr double kCo2Ttriple = 216.592;       // K
constexpr double kCo2RhoTripleLiquid = 1178.53;  // kg/m3
constexpr double kCo2ResidualC1 = 0.360603235428487;
constexpr double kCo2ResidualC2 = 0.121550806591497;
constexpr double kCo2ResidualGamma = 8.06282737481277;

// Huber et al. (2016): the dilute gas, sqrt(Tr) / sum L_k/Tr^k, mW/(m K).
constexpr std::array<double, 4> kCo2DiluteL = {1.51874307e-2, 2.80674040e-2, 2.28564190e-2, -7.41624210e-3};
// The residual, sum (B1_i + B2_i Tr) (rho/rhoc)^i, W/(m K).
constexpr std::array<double, 6> kCo2ResidualB1 = {1.00128e-2, 5.60488e-2, -8.11620e-2,
                                                  6.24337e-2, -2.06336e-2, 2.53248e-3};
constexpr std::array<double, 6> kCo2ResidualB2 = {4.30829e-3, -3.58563e-2, 6.71480e-2,
                                                  -5.22855e-2, 1.74571e-2, -1.96414e-3};

}  // namespace

// Perkins et al. (2000): R0, nu, gamma, xi0, Gamma, qD = 1/qD^-1, Tref, on
// the correlations' critical pressure and density.
const CriticalEnhancementParameters kR134aCrossover{1.03,    0.63,     1.239,    1.94e-10, 0.0496,
                                                    1 / 5.285356e-10, 561.411, kR134aPc, kR134aRhoc};
// Huber et al. (2016).
const CriticalEnhancementParameters kCo2Crossover{1.02, 0.63, 1.239, 1.50e-10, 0.052, 1 / 4.0e-10, 456.19,
                                                  kCo2Pc, kCo2Rhoc};

RefrigerantValue r134aViscosity(const RefrigerantState& s) {
  if (!isState(s)) return {0, RefrigerantStatus::NoState, kR134aRange};
  const double Tstar = s.T / kR134aEpsilonK;
  const double lnT = std::log(Tstar);
  const double omega = std::exp(kR134aOmega[0] + lnT * (kR134aOmega[1] + lnT * kR134aOmega[2]));
  const double eta0 = 0.021357 * std::sqrt(kR134aMolarMass * s.T) / (kR134aSigma * kR134aSigma * omega);  // uPa s
  // B_eta = N_A sigma^3 B*, in L/mol; the density in mol/L.
  const double sigmaM = kR134aSigma * 1e-9;
  const double Beta = kAvogadro * sigmaM * sigmaM * sigmaM * 1e3 * reducedSecondVirial(Tstar);
  const double rhoMolar = s.rho / kR134aMolarMass;  // mol/L
  const double eta1 = eta0 * Beta * rhoMolar;
  const double Tr = s.T / kR134aTc, delta = s.rho / kR134aRhoc;
  const auto& e = kR134aDense;
  const double Tr2 = Tr * Tr, Tr6 = Tr2 * Tr2 * Tr2;
  double dense = delta * (e[0] + delta * (e[1] / Tr6 + e[2] / Tr2 + e[3] / std::sqrt(Tr) + e[4] * Tr2 +
                                          delta * e[5]));  // mPa s
  const double delta0 = kR134aDelta0[0] / (1 + kR134aDelta0[1] * Tr + kR134aDelta0[2] * Tr * Tr);
  // The free-volume term diverges where delta reaches delta0, beyond the
  // densest liquid of the range; past it there is no value.
  if (!(delta < delta0)) return {0, RefrigerantStatus::NoState, kR134aRange};
  dense += kR134aFreeVolume * (1 / (delta0 - delta) - 1 / delta0);
  return judged(eta0 + eta1 + 1e3 * dense, insideR134a(s), kR134aRange);
}

double r134aBackgroundConductivity(double T, double rho) {
  if (!positiveFinite(T) || !positiveFinite(rho)) return 0;
  double residual = 0, power = 1;
  const double delta = rho / kR134aRhoRef;
  for (const double b : kR134aResidualK) residual += b * (power *= delta);
  return kR134aDiluteK[0] + kR134aDiluteK[1] * T + kR134aLambdaRef * residual;
}

RefrigerantValue r134aConductivity(const RefrigerantState& s, const CriticalEnhancementState& crossover) {
  if (!isState(s)) return {0, RefrigerantStatus::NoState, kR134aRange};
  const auto critical = criticalEnhancement(kR134aCrossover, crossover);
  if (!critical) return {0, RefrigerantStatus::NoState, kR134aRange};
  return judged(r134aBackgroundConductivity(s.T, s.rho) + *critical, insideR134a(s), kR134aRange);
}

RefrigerantValue co2Viscosity(const RefrigerantState& s) {
  if (!isState(s)) return {0, RefrigerantStatus::NoState, kCo2ViscosityRange};
  const double& T = s.T;
  const double t6 = std::pow(T, 1.0 / 6), t3 = std::cbrt(T), t2 = std::sqrt(T);
  const auto& a = kCo2Dilute;
  const double eta0 =
      1.0055 * t2 / (a[0] + a[1] * t6 + a[2] * std::exp(a[3] * t3) + (a[4] + a[5] * t3) / std::exp(t3) + a[6] * t2);
  // B_eta = N_A sigma^3 B*(T*), m3/mol, with the molar density in mol/m3.
  const double Beta = kAvogadro * kCo2Sigma * kCo2Sigma * kCo2Sigma * reducedSecondVirial(T / kCo2EpsilonK);
  const double eta1 = eta0 * Beta * s.rho / kCo2MolarMass;
  // The residual on the scale of the triple-point liquid, eta_tL =
  // rho_tL^(2/3) sqrt(R T_t) / (M^(1/6) N_A^(1/3)), in Pa s.
  const double etaTL = std::pow(kCo2RhoTripleLiquid, 2.0 / 3) * std::sqrt(kMolarGas * kCo2Ttriple) /
                       (std::pow(kCo2MolarMass, 1.0 / 6) * std::cbrt(kAvogadro));
  const double Tr = T / kCo2Ttriple, rr = s.rho / kCo2RhoTripleLiquid;
  const double residual =
      etaTL * (kCo2ResidualC1 * Tr * rr * rr * rr + (rr * rr + std::pow(rr, kCo2ResidualGamma)) / (Tr - kCo2ResidualC2));
  return judged(1e3 * (eta0 + eta1) + 1e6 * residual, insideCo2Viscosity(s), kCo2ViscosityRange);
}

double co2BackgroundConductivity(double T, double rho) {
  if (!positiveFinite(T) || !positiveFinite(rho)) return 0;
  const double Tr = T / kCo2Tc, rr = rho / kCo2Rhoc;
  double sum = 0, inverse = 1;
  for (const double L : kCo2DiluteL) {
    sum += L * inverse;
    inverse /= Tr;
  }
  const double dilute = 1e-3 * std::sqrt(Tr) / sum;  // W/(m K)
  double residual = 0, power = 1;
  for (std::size_t i = 0; i < kCo2ResidualB1.size(); ++i)
    residual += (kCo2ResidualB1[i] + kCo2ResidualB2[i] * Tr) * (power *= rr);
  return dilute + residual;
}

RefrigerantValue co2Conductivity(const RefrigerantState& s, const CriticalEnhancementState& crossover) {
  if (!isState(s)) return {0, RefrigerantStatus::NoState, kCo2ConductivityRange};
  const auto critical = criticalEnhancement(kCo2Crossover, crossover);
  if (!critical) return {0, RefrigerantStatus::NoState, kCo2ConductivityRange};
  return judged(co2BackgroundConductivity(s.T, s.rho) + *critical, insideCo2Conductivity(s), kCo2ConductivityRange);
}

}  // namespace transport
