// Compressibility polynomial in reduced density, its density solve, and the
// energy, enthalpy and entropy that follow from it and the ideal-gas cp0.

#include <cmath>

#include "r12/Model.h"

namespace r12 {

[[gnu::hot]] Model::Betas Model::betas(float Tr) const {
  const auto& A = tables_.A;
  const float i1 = 1.0f / Tr;
  const float i2 = i1 * i1;
  const float i3 = i2 * i1;
  return {A[1] + A[2] * i1 + A[3] * i2 + A[4] * i3,
          A[5] + A[6] * i1 + A[7] * i2,
          A[8] + A[9] * i1 + A[10] * i2,
          A[11] + A[12] * i1,
          A[13] + A[14] * i1,
          A[15]};
}

// Z = 1 + b1 rhor + b2 rhor^2 + b3 rhor^3 + b4 rhor^4 + b5 rhor^6 + b6 rhor^8.
float Model::compressibilityFromTD(float Tr, float rhor) const {
  const Betas b = betas(Tr);
  const float r2 = rhor * rhor;
  const float poly = ((((b.b6 * r2 + b.b5) * r2 + b.b4) * rhor + b.b3) * rhor + b.b2) * rhor + b.b1;
  return 1.0f + poly * rhor;
}

// Pr = rhor Tr Z / Zc.
[[gnu::hot]] float Model::pressureFromTD(float Tr, float rhor) const {
  const float Z = compressibilityFromTD(Tr, rhor);
  return rhor * Tr * Z / constants_.Zc;
}

// |Z - 1| <= B = rhor (|b1| + |b2| rhor + |b3| rhor^2 + |b4| rhor^3 + |b5| rhor^5 +
// |b6| rhor^7) for the betas as computed; Horner's rule in single precision
// adds at most some twelve roundings (a part in 1e6) to the sum, and the
// products and quotient of the pressure four more: 1e-5 of headroom covers
// them many times over.
double Model::pressureBoundFromTD(float Tr, float rhor) const {
  const Betas b = betas(Tr);
  const double r = std::fabs(static_cast<double>(rhor)), r2 = r * r;
  const double B =
      r * (std::fabs(b.b1) +
           r * (std::fabs(b.b2) + r * (std::fabs(b.b3) + r * (std::fabs(b.b4) + r2 * (std::fabs(b.b5) + r2 * std::fabs(b.b6))))));
  return r * std::fabs(static_cast<double>(Tr)) * (1.0 + 1.01 * B) * (1.0 + 1e-5) / static_cast<double>(constants_.Zc);
}

// Residual of the equation of state at a trial density and its density slope.
[[gnu::hot]] DensityResidual Model::densityResidual(float Tr, float Pr, float rhor) const {
  const Betas b = betas(Tr);
  const float r2 = rhor * rhor;
  // Z as compressibilityFromTD forms it, from the betas at hand.
  const float poly = ((((b.b6 * r2 + b.b5) * r2 + b.b4) * rhor + b.b3) * rhor + b.b2) * rhor + b.b1;
  const float Z = 1.0f + poly * rhor;
  const float r3 = r2 * rhor;
  const float r5 = r3 * r2;
  const float r7 = r5 * r2;
  DensityResidual out{};
  out.f = Pr * constants_.Zc / Tr - rhor * Z;
  out.dZdRho = b.b1 + 2.0f * b.b2 * rhor + 3.0f * b.b3 * r2 + 4.0f * b.b4 * r3 + 6.0f * b.b5 * r5 +
               8.0f * b.b6 * r7;
  out.slope = -Z - rhor * out.dZdRho;
  return out;
}

float Model::densityFromTP(float Tr, float Pr) const { return densityFromTPDetailed(Tr, Pr).rhor; }

// Vapour or gas density at (Tr, Pr): Newton on Pr Zc/Tr = rhor Z, started
// from the ideal gas above the critical band and from the saturated-vapour
// estimate below it; exactly 1 inside the band.
[[gnu::hot]] DensitySolution Model::densityFromTPDetailed(float Tr, float Pr) const {
  const Constants& c = constants_;
  DensitySolution out;
  float rhor = 0.0f;
  if (Tr >= kCriticalBand) {
    rhor = Pr * c.Zc / Tr;
  } else if (Tr <= 0.9999f) {
    const auto& E = tables_.E;
    const float thv = 1.0f - Tr * c.Tc / c.Tv;
    const float S = E[6] * std::pow(thv, kMinusFiveThirds) + E[11] + E[13] * std::pow(thv, kTwoThirds) +
                    E[22] * std::pow(thv, kElevenThirds) + E[23] * std::pow(thv, 4.0f) +
                    E[24] * std::pow(thv, kThirteenThirds);
    const float scale = c.rhoV * c.Vc;
    rhor = std::exp(S * scale);
  } else {
    out.rhor = 1.0f;
    out.converged = true;
    out.settled = true;
    return out;
  }
  if (!std::isfinite(rhor)) {
    out.rhor = 1.0f;  // no usable start: report the critical density, unconverged
    return out;
  }

  // The residual and slope of densityResidual, with the temperature terms
  // formed once for the isotherm rather than twice a step: the same
  // operations in the same order, so the same iterates.
  const Betas b = betas(Tr);
  const float target = Pr * c.Zc / Tr;
  float err = 1.0f;
  int count = 0;
  while (err > 5e-5f && count <= 20) {
    ++count;
    const float old = rhor;
    const float r2 = old * old;
    const float r3 = r2 * old;
    const float r5 = r3 * r2;
    const float r7 = r5 * r2;
    const float poly = ((((b.b6 * r2 + b.b5) * r2 + b.b4) * old + b.b3) * old + b.b2) * old + b.b1;
    const float Z = 1.0f + poly * old;
    const float f = target - old * Z;
    const float dZdRho =
        b.b1 + 2.0f * b.b2 * old + 3.0f * b.b3 * r2 + 4.0f * b.b4 * r3 + 6.0f * b.b5 * r5 + 8.0f * b.b6 * r7;
    const float slope = -Z - old * dZdRho;
    // A flat residual or a step that leaves the finite numbers ends the
    // iteration on the last iterate.
    if (slope == 0.0f || !std::isfinite(slope) || !std::isfinite(f)) break;
    const float next = old - f / slope;
    if (!std::isfinite(next)) break;
    rhor = next;
    err = 100.0f * std::fabs(rhor - old) / std::fabs(rhor);
  }
  out.rhor = rhor;
  out.steps = count;
  out.converged = err <= 5e-5f;
  out.lastChange = err;
  out.settled = err <= 1e-3f;
  return out;
}

// Density powers, the ideal-gas cv0 coefficients in reduced temperature and
// the temperature differences from the ice point for one state.
[[gnu::hot]] StateTerms Model::stateTermsAt(float Tr, float rhor) const {
  const Constants& c = constants_;
  const auto& C = tables_.C;
  StateTerms t;
  const float r2 = rhor * rhor;
  const float r4 = r2 * r2;
  t.q2 = r2 / 2.0f;
  t.q3 = r2 * rhor / 3.0f;
  t.q4 = r4 / 4.0f;
  t.q6 = r4 * r2 / 6.0f;
  t.q8 = r4 * r4 / 8.0f;

  const float Tc2 = c.Tc * c.Tc;
  t.g1 = C[1] / c.Tc;
  t.g2 = C[2] - c.R / c.M;
  t.g3 = C[3] * c.Tc;
  t.g4 = C[4] * Tc2;
  t.g5 = C[5] * Tc2 * c.Tc;
  t.g6 = C[6] * Tc2 * Tc2;

  const float a = Tr;
  const float b = c.Tr0;
  t.t0 = a / b;
  t.t1 = a - b;
  t.t2 = a * a - b * b;
  t.t3 = a * a * a - b * b * b;
  t.t4 = a * a * a * a - b * b * b * b;
  t.t5 = a * a * a * a * a - b * b * b * b * b;
  return t;
}

// s* = -(ln rhor + sum d(Tr bk)/dTr rhor^nk/nk) + integral of cv0/T from T0 + s0*.
[[gnu::hot]] float Model::entropyFromTD(float Tr, float rhor, const StateTerms& terms) const {
  const auto& A = tables_.A;
  const Constants& c = constants_;
  const StateTerms& t = terms;
  const float i2 = 1.0f / (Tr * Tr);
  const float i3 = i2 / Tr;
  const float sumT = (A[1] - A[3] * i2 - 2.0f * A[4] * i3) * rhor + (A[5] - A[7] * i2) * t.q2 +
                     (A[8] - A[10] * i2) * t.q3 + A[11] * t.q4 + A[13] * t.q6 + A[15] * t.q8;
  const float MR = c.M / c.R;
  const float Is = MR * (t.g1 * (1.0f / c.Tr0 - 1.0f / Tr) + t.g2 * std::log(t.t0) + t.g3 * t.t1 +
                         t.g4 * t.t2 / 2.0f + t.g5 * t.t3 / 3.0f + t.g6 * t.t4 / 4.0f);
  return -(std::log(rhor) + sumT) + Is + c.s0;
}

// u* = -sum Tr^2 dbk/dTr rhor^nk/nk + integral of cv0 from T0 + u0*.
[[gnu::hot]] float Model::internalEnergyFromTD(float Tr, float rhor, const StateTerms& terms) const {
  const auto& A = tables_.A;
  const Constants& c = constants_;
  const StateTerms& t = terms;
  const float i1 = 1.0f / Tr;
  const float sumU = (-A[2] - 2.0f * A[3] * i1 - 3.0f * A[4] * i1 * i1) * rhor + (-A[6] - 2.0f * A[7] * i1) * t.q2 +
                     (-A[9] - 2.0f * A[10] * i1) * t.q3 - A[12] * t.q4 - A[14] * t.q6;
  const float MR = c.M / c.R;
  const float Iu = MR * (t.g1 * std::log(t.t0) + t.g2 * t.t1 + t.g3 * t.t2 / 2.0f + t.g4 * t.t3 / 3.0f +
                         t.g5 * t.t4 / 4.0f + t.g6 * t.t5 / 5.0f);
  return -sumU + Iu + c.u0;
}

// h* = u* + Pr Zc / rhor, with the caller's pressure in the flow work.
[[gnu::hot]] float Model::enthalpyFromTD(float Tr, float rhor, float Pr, const StateTerms& terms) const {
  const float u = internalEnergyFromTD(Tr, rhor, terms);
  return u + Pr * constants_.Zc / rhor;
}

// cp0/Rs = (M/R) sum Ci T^(i-2), T = Tr Tc in K.
float Model::idealHeatCapacity(float Tr) const {
  const auto& C = tables_.C;
  const Constants& c = constants_;
  const float T = Tr * c.Tc;
  const float cp0 = C[1] / T + C[2] + C[3] * T + C[4] * T * T + C[5] * T * T * T + C[6] * T * T * T * T;
  return c.M / c.R * cp0;
}

// (dZ/dTr) at constant rhor.
float Model::compressibilityTemperatureSlope(float Tr, float rhor) const {
  const auto& A = tables_.A;
  const float i1 = 1.0f / Tr;
  const float i2 = i1 * i1;
  const float d1 = -(A[2] + 2.0f * A[3] * i1 + 3.0f * A[4] * i2) * i2;
  const float d2 = -(A[6] + 2.0f * A[7] * i1) * i2;
  const float d3 = -(A[9] + 2.0f * A[10] * i1) * i2;
  const float d4 = -A[12] * i2;
  const float d5 = -A[14] * i2;
  const float r2 = rhor * rhor;
  return ((((d5 * r2 + d4) * rhor + d3) * rhor + d2) * rhor + d1) * rhor;
}

// (ds*/drhor) at constant Tr, the density derivative of entropyFromTD.
float Model::entropyDensitySlope(float Tr, float rhor) const {
  const auto& A = tables_.A;
  const float i2 = 1.0f / (Tr * Tr);
  const float i3 = i2 / Tr;
  const float r2 = rhor * rhor;
  const float r3 = r2 * rhor;
  const float r5 = r3 * r2;
  const float r7 = r5 * r2;
  return -(1.0f / rhor + (A[1] - A[3] * i2 - 2.0f * A[4] * i3) + (A[5] - A[7] * i2) * rhor +
           (A[8] - A[10] * i2) * r2 + A[11] * r3 + A[13] * r5 + A[15] * r7);
}

// (ds*/dTr) at constant rhor = cv/(Rs Tr).
float Model::entropyTemperatureSlope(float Tr, float rhor, const StateTerms& terms) const {
  const auto& A = tables_.A;
  const Constants& c = constants_;
  const StateTerms& t = terms;
  const float MR = c.M / c.R;
  const float ideal = MR * (t.g1 / (Tr * Tr) + t.g2 / Tr + t.g3 + t.g4 * Tr + t.g5 * Tr * Tr + t.g6 * Tr * Tr * Tr);
  const float i3 = 1.0f / (Tr * Tr * Tr);
  const float residual =
      rhor * (2.0f * A[3] + 6.0f * A[4] / Tr) * i3 + (2.0f * A[7] * i3) * t.q2 + (2.0f * A[10] * i3) * t.q3;
  return ideal - residual;
}

// (dh*/dTr) at constant rhor = cv/Rs + d(Tr Z)/dTr.
float Model::enthalpyTemperatureSlope(float Tr, float rhor, const StateTerms& terms) const {
  const auto& A = tables_.A;
  const Constants& c = constants_;
  const StateTerms& t = terms;
  const float MR = c.M / c.R;
  const float ideal =
      MR * (t.g1 / Tr + t.g2 + t.g3 * Tr + t.g4 * Tr * Tr + t.g5 * Tr * Tr * Tr + t.g6 * Tr * Tr * Tr * Tr);
  const float i2 = 1.0f / (Tr * Tr);
  const float residual =
      rhor * (2.0f * A[3] + 6.0f * A[4] / Tr) * i2 + (2.0f * A[7] * i2) * t.q2 + (2.0f * A[10] * i2) * t.q3;
  const float Z = compressibilityFromTD(Tr, rhor);
  const float dZdT = compressibilityTemperatureSlope(Tr, rhor);
  return ideal - residual + Z + Tr * dZdT;
}

// With phi = sum bk rhor^nk / nk the residual Helmholtz energy over RT:
//   Pr = rhor Tr Z / Zc, so dPr/dTr = rhor (Z + Tr dZ/dTr) / Zc and
//   dPr/drhor = Tr (Z + rhor dZ/drhor) / Zc;
//   cv/Rs = cv0/Rs - Tr d2(Tr phi)/dTr2 (the density integral of
//   T (d2P/dT2) / rho^2), where only b1, b2 and b3 are curved in 1/Tr;
//   cp = cv + T (dP/dT)^2 / (rho^2 dP/drho), in reduced units
//   cp/Rs = cv/Rs + Zc Tr (dPr/dTr)^2 / (rhor^2 dPr/drhor);
//   w^2 = (cp/cv) (dP/drho)_T with rho = rhor M/Vc in kg/m3.
SinglePhase Model::singlePhaseAt(float Tr, float rhor) const {
  const auto& A = tables_.A;
  const Constants& c = constants_;
  const StateTerms t = stateTermsAt(Tr, rhor);
  const float MR = c.M / c.R;
  const float ideal =
      MR * (t.g1 / Tr + t.g2 + t.g3 * Tr + t.g4 * Tr * Tr + t.g5 * Tr * Tr * Tr + t.g6 * Tr * Tr * Tr * Tr);
  const float i2 = 1.0f / (Tr * Tr);
  const float residual =
      rhor * (2.0f * A[3] + 6.0f * A[4] / Tr) * i2 + (2.0f * A[7] * i2) * t.q2 + (2.0f * A[10] * i2) * t.q3;
  const DensityResidual dz = densityResidual(Tr, 0.0f, rhor);
  const float Z = compressibilityFromTD(Tr, rhor);
  SinglePhase out;
  out.Pr = rhor * Tr * Z / c.Zc;
  out.dPdT = rhor * (Z + Tr * compressibilityTemperatureSlope(Tr, rhor)) / c.Zc;
  out.dPdRho = Tr * (Z + rhor * dz.dZdRho) / c.Zc;
  out.cv = ideal - residual;
  out.cp = out.cv + c.Zc * Tr * out.dPdT * out.dPdT / (rhor * rhor * out.dPdRho);
  // Pa m3/kg per unit of dPr/drhor: Pc in MPa, Vc in L/mol over M in g/mol.
  const float slopeScale = c.Pc * 1e6f * c.Vc / c.M;
  const float w2 = out.cp / out.cv * out.dPdRho * slopeScale;
  out.w = w2 > 0.0f && std::isfinite(w2) ? std::sqrt(w2) : 0.0f;
  return out;
}

}  // namespace r12
