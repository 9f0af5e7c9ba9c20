// Enthalpy, heat capacities and entropy: ideal-gas part from cp0(T) plus the
// residual part of the state terms; and the fixing of the reference state.

#include <cmath>

#include "r134a/Model.h"

namespace r134a {

namespace {
constexpr double kThird = 0.3333333333333333;
}

// h (J/mol), cv and cp (J/(mol K)) at T (K) and v (L/mol):
//   h = Hig(T) - HREF + R T u_res + (P v - R T),
//   cv = cp0(T) - R + R cv_res,  cp = cv + T (dP/dT)^2 / (rho^2 dP/drho).
[[gnu::hot]] Caloric Model::enthalpyFromTD(double T, double v, const StateTerms& terms, Workspace& ws) const {
  const double rho = 1.0 / v;
  const double P = pressureOnlyFromTD(rho, T, ws);
  const auto& c = fluid_.cp0;
  const double R100 = 100.0 * eq_.R;
  const double T2 = T * T;
  const double Hig = c[0] * T + c[1] * T2 / 2.0 + c[2] * T2 * T * kThird + c[3] * T2 * T2 / 4.0;
  double h = Hig - reference_.HREF;
  h = h + R100 * T * terms.uResidual;
  h = h + (100.0 * P / rho - R100 * T);
  const double cv = (c[0] - R100) + c[1] * T + c[2] * T2 + c[3] * T2 * T + R100 * terms.cvResidual;
  const double cp = cv + 100.0 * T * terms.dPdT * terms.dPdT / (rho * rho * terms.dPdRho);
  return {h, cv, cp};
}

// The heat capacities of enthalpyFromTD with the slopes of the same state
// terms, in kPa: w^2 = (cp/cv) (dP/drho)_T, where dP/drho in J/mol over the
// molar mass in kg/mol is m2/s2.
SinglePhase Model::singlePhaseAt(double T, double rho, Workspace& ws) const {
  const StateTerms terms = stateTermsAt(rho, T, ws);
  const Caloric caloric = enthalpyFromTD(T, 1.0 / rho, terms, ws);
  SinglePhase out;
  out.P = 100.0 * pressureOnlyFromTD(rho, T, ws);
  out.cv = caloric.cv;
  out.cp = caloric.cp;
  out.dPdT = 100.0 * terms.dPdT;
  out.dPdRho = 100.0 * terms.dPdRho;
  const double w2 = caloric.cp / caloric.cv * out.dPdRho / (molarMass() / 1000.0);
  out.w = w2 > 0 && std::isfinite(w2) ? std::sqrt(w2) : 0.0;
  return out;
}

// s (J/(mol K)) at T (K) and v (L/mol): the isochoric ideal-gas integral from
// T0, R ln(v/vRef) and the residual entropy, less SREF.
[[gnu::hot]] double Model::entropyFromTD(double T, double v, const StateTerms& terms) const {
  const auto& c = fluid_.cp0;
  const double R100 = 100.0 * eq_.R;
  const double T0 = reference_.T0;
  const double ideal = (c[0] - R100) * std::log(T / T0) + c[1] * (T - T0) + c[2] * (T * T - T0 * T0) / 2.0 +
                       c[3] * (T * T * T - T0 * T0 * T0) * kThird;
  return ideal - reference_.SREF + R100 * std::log(v / reference_.vRef) + R100 * terms.sResidual;
}

// Sets h = 200 kJ/kg and s = 1 kJ/(kg K) for the saturated liquid at T0, then
// records the saturated-liquid h, s, u at 233.15 K for the display scale.
void Model::initReferenceState() {
  initEquationConstants();
  Workspace ws;

  reference_.T0 = fluid_.referenceTemperature;
  reference_.HREF = 0.0;
  reference_.SREF = 0.0;
  reference_.vRef = 1.0;

  const double T0 = reference_.T0;
  const SaturationAtT sat0 = saturationAtTFromEstimates(T0, ws);
  const double vL = 1.0 / sat0.rhoL;
  const StateTerms terms0 = stateTermsAt(sat0.rhoL, T0, ws);
  const double h = enthalpyFromTD(T0, vL, terms0, ws).h;
  reference_.vRef = vL;
  const double s = entropyFromTD(T0, vL, terms0);
  reference_.HREF = h - startup_.referenceEnthalpy;
  reference_.SREF = s - startup_.referenceEntropy;

  const double T40 = double(233.15f);
  const SaturationAtT sat40 = saturationAtTFromEstimates(T40, ws);
  const double vL40 = 1.0 / sat40.rhoL;
  const StateTerms terms40 = stateTermsAt(sat40.rhoL, T40, ws);
  displayOffsets_.hRef40 = enthalpyFromTD(T40, vL40, terms40, ws).h;
  displayOffsets_.sRef40 = entropyFromTD(T40, vL40, terms40);
  displayOffsets_.uRef40 = displayOffsets_.hRef40 - 100.0 * sat40.P * vL40;
}

}  // namespace r134a
