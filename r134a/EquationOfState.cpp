// Modified Benedict-Webb-Rubin equation of state for Refrigerant-134a:
//   P(rho, T) = sum_{n=1..9} a_n(T) rho^n + exp(-gamma rho^2) sum_{n=10..15} a_n(T) rho^(2n-17)
// with P in bar, rho in mol/L, T in K.

#include <array>
#include <cmath>

#include "r134a/Model.h"

namespace r134a {

namespace {

struct Term {
  int n;       // temperature function a_n it belongs to
  int b;       // coefficient b_b
  double p;    // power of T
};

// a_n(T) as sums of b_k T^p; a_1 = R T is handled apart.
constexpr Term kTerms[] = {
    {2, 1, 1.0},   {2, 2, 0.5},   {2, 3, 0.0},   {2, 4, -1.0},  {2, 5, -2.0},  {3, 6, 1.0},
    {3, 7, 0.0},   {3, 8, -1.0},  {3, 9, -2.0},  {4, 10, 1.0},  {4, 11, 0.0},  {4, 12, -1.0},
    {5, 13, 0.0},  {6, 14, -1.0}, {6, 15, -2.0}, {7, 16, -1.0}, {8, 17, -1.0}, {8, 18, -2.0},
    {9, 19, -2.0}, {10, 20, -2.0}, {10, 21, -3.0}, {11, 22, -2.0}, {11, 23, -4.0}, {12, 24, -2.0},
    {12, 25, -3.0}, {13, 26, -2.0}, {13, 27, -4.0}, {14, 28, -2.0}, {14, 29, -3.0}, {15, 30, -2.0},
    {15, 31, -3.0}, {15, 32, -4.0},
};

// T^p for the integer and half-integer powers that occur (from T^1 down to
// T^-6), as products of 1/T and sqrt(T): the per-temperature terms are
// refilled at every new temperature a solver tries, and pow() dominated them.
class PowersOfT {
 public:
  explicit PowersOfT(double T) : T_(T), root_(std::sqrt(T)) {
    inverse_[0] = 1.0;
    for (int k = 1; k < kMost; ++k) inverse_[k] = inverse_[k - 1] / T;
  }
  double operator()(double p) const {
    const double whole = std::floor(p);
    const int k = static_cast<int>(whole);
    const double integer = k >= 0 ? (k == 0 ? 1.0 : T_) : inverse_[-k];
    return p == whole ? integer : integer * root_;
  }

 private:
  static constexpr int kMost = 7;  // down to T^-6
  double T_, root_;
  double inverse_[kMost];
};

// gamma^-k for k = 0..5, the weights of the exponential integrals.
std::array<double, 6> inversePowersOf(double gamma) {
  std::array<double, 6> out{};
  out[0] = 1.0;
  for (int k = 1; k < 6; ++k) out[k] = out[k - 1] / gamma;
  return out;
}

double factorial(int k) {
  double f = 1.0;
  for (int i = 2; i <= k; ++i) f *= i;
  return f;
}

}  // namespace

// Temperature functions and Helmholtz weights of pressureFromTD, with a 10 K floor.
void Model::computePressureTerms(double T) {
  auto& c = pressureCache_;
  c.key = T;
  const double Tf = T < 10.0 ? 10.0 : T;
  c.a.fill(0.0);
  c.a[1] = eq_.R * Tf;
  const PowersOfT power(Tf);
  for (const Term& t : kTerms) c.a[t.n] += eq_.b[t.b] * power(t.p);
  c.D[1] = 0.0;
  for (int n = 2; n <= 9; ++n) c.D[n] = c.a[n] / ((n - 1) * c.a[1]);
  // C_i = sum_{j=i..6} a_{9+j} (j-1)! gamma^-(j-i) / ((i-1)! a_1)
  const std::array<double, 6> gammaInverse = inversePowersOf(eq_.gamma);
  for (int i = 1; i <= 6; ++i) {
    double sum = 0.0;
    for (int j = i; j <= 6; ++j) sum += c.a[9 + j] * factorial(j - 1) * gammaInverse[j - i];
    c.C[i] = sum / (factorial(i - 1) * c.a[1]);
  }
}

// Pressure (bar), its density slope (bar L/mol) and the Gibbs energy up to a
// function of T (L bar/mol) at rho (mol/L) and T (K).
PressureTerms Model::pressureFromTD(double rho, double T) {
  if (T != pressureCache_.key) computePressureTerms(T);
  const auto& c = pressureCache_;
  double s1 = 0, s2 = 0, s3 = 0;
  for (int n = 9; n >= 1; --n) {
    s1 = s1 * rho + c.a[n];
    s2 = s2 * rho + n * c.a[n];
    s3 = s3 * rho + c.D[n];
  }
  const double r2 = rho * rho;
  double s4 = 0, s5 = 0, s6 = 0;
  for (int n = 15; n >= 10; --n) {
    s4 = (s4 + c.a[n]) * r2;
    s5 = (s5 + (n - 9) * c.a[n]) * r2;
  }
  for (int i = 6; i >= 1; --i) s6 = s6 * r2 + c.C[i];
  const double g = eq_.gamma;
  const double E = std::exp(-g * r2);
  double P = rho * (s1 + E * s4);
  if (P == 0.0) P = 1e-34;
  const double a1 = c.a[1];
  const double Z = P / (rho * a1);
  const double dPdRho = s2 + E * (s4 + 2.0 * (s5 - g * r2 * s4));
  const double G = a1 * (s3 - (E * s6 - c.C[1]) / (2.0 * g) + std::log(rho * a1) + Z - 1.0);
  return {P, dPdRho, G};
}

// Columns a, a', a'', and the integration coefficients of a - T a', -a'', -a'
// for each temperature function at T (no temperature floor).
void Model::computeStateTemperatureTerms(double T) {
  auto& c = stateCache_;
  c.key = T;
  for (auto& row : c.X) row.fill(0.0);
  c.X[1][0] = eq_.R * T;
  c.X[1][1] = eq_.R;
  const PowersOfT power(T);
  for (const Term& t : kTerms) {
    const double b = eq_.b[t.b];
    c.X[t.n][0] += b * power(t.p);
    if (t.p != 0.0) c.X[t.n][1] += b * t.p * power(t.p - 1.0);
    if (t.p != 0.0 && t.p != 1.0) c.X[t.n][2] += b * t.p * (t.p - 1.0) * power(t.p - 2.0);
  }
  for (int n = 2; n <= 15; ++n) {
    c.X[n][3] = c.X[n][0] - T * c.X[n][1];
    c.X[n][4] = -c.X[n][2];
    c.X[n][5] = -c.X[n][1];
  }
  const std::array<double, 6> gammaInverse = inversePowersOf(eq_.gamma);
  for (int j = 3; j <= 5; ++j) {
    for (int n = 2; n <= 9; ++n) c.X[n][j] /= (n - 1);
    // Y'_n = sum_{k=n..15} Y_k (k-10)! gamma^-(k-n) / (n-10)!, upward so each uses untransformed Y_k
    for (int n = 10; n <= 15; ++n) {
      double sum = 0.0;
      for (int k = n; k <= 15; ++k) sum += c.X[k][j] * factorial(k - 10) * gammaInverse[k - n];
      c.X[n][j] = sum / factorial(n - 10);
    }
  }
}

// dP/dT, dP/drho and the residual cv, s and u at (rho, T), into StateTerms.
void Model::prepareStateTerms(double rho, double T) {
  if (T != stateCache_.key) computeStateTemperatureTerms(T);
  const auto& X = stateCache_.X;
  const double g = eq_.gamma;
  const double r2 = rho * rho;
  const double E = std::exp(-g * r2);
  double Q[6] = {}, Qd[6] = {}, W[6] = {}, Wd[6] = {};
  for (int j = 0; j < 6; ++j) {
    for (int n = 9; n >= 1; --n) {
      Q[j] = Q[j] * rho + X[n][j];
      Qd[j] = Qd[j] * rho + n * X[n][j];
    }
    for (int n = 15; n >= 10; --n) {
      W[j] = W[j] * r2 + X[n][j];
      Wd[j] = Wd[j] * r2 + (n - 9) * X[n][j];
    }
  }
  double V[3];
  for (int j = 0; j < 3; ++j) V[j] = rho * (Q[j] + r2 * E * W[j]);
  const double dPdRho = Qd[0] + r2 * ((1.0 - 2.0 * g * r2) * E * W[0] + 2.0 * Wd[0] * E);
  double I[6] = {};
  for (int j = 3; j < 6; ++j) I[j] = Q[j] + (X[10][j] - E * W[j]) / (2.0 * g);
  const double R = eq_.R;
  stateTerms_.dPdT = V[1];
  stateTerms_.dPdRho = dPdRho;
  stateTerms_.uResidual = I[3] / (R * T);
  stateTerms_.cvResidual = T * I[4] / R;
  stateTerms_.sResidual = I[5] / R;
}

// Pressure in kPa from T (K) and molar volume v (L/mol).
double Model::pressureFromTV(double T, double v) { return 100.0 * pressureFromTD(1.0 / v, T).P; }

}  // namespace r134a
