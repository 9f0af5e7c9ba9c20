// Single-phase inverse solvers: pressure from T and h, s or u; temperature
// from P and h, s, u or v. A first step from a local slope, then secant steps
// (Newton for entropy at known pressure, a bracketing secant for volume).
// Each returns its last estimate when its iteration limit is reached.

#include <cmath>

#include "r134a/Model.h"

namespace r134a {

namespace {

// Damping of the temperature solvers: it starts when the estimate before the
// last and the new one lie within 10 % of each other while the last step
// moved more than 1 K (the iteration is oscillating).
bool dampingStarts(double older, double last, double next) {
  const double r = older / next;
  return r > double(0.9f) && r < double(1.1f) && std::fabs(older - last) > 1.0;
}

}  // namespace

// Properties at (T in K, P in kPa) with the density from the density solver.
Model::TrialState Model::evaluateTrial(double T, double P, Workspace& ws) const {
  TrialState st{};
  st.v = volumeFromTP(T, P, ws);
  const StateTerms terms = stateTermsAt(1.0 / st.v, T, ws);
  const Caloric c = enthalpyFromTD(T, st.v, terms, ws);
  st.h = c.h;
  st.cv = c.cv;
  st.cp = c.cp;
  st.s = entropyFromTD(T, st.v, terms);
  st.u = st.h - P * st.v;
  return st;
}

// Starting pressure (kPa) and volume for the solvers at known T: the
// saturation pressure below Tc (the volume is then that of the vapour, since
// the kPa-to-bar scaling lands just below Psat), the critical pressure above.
Model::StartState Model::pressureStart(double T, Workspace& ws) const {
  const CriticalConstants crit = criticalConstants();
  const double P0 = T < crit.Tc ? 100.0 * saturationAtTFromEstimates(T, ws).P : crit.Pc;
  return {P0, volumeFromTP(T, P0, ws)};
}

// Starting temperature (K) and volume for the solvers at known P (kPa): the
// saturated vapour below the critical pressure, the critical point above.
Model::StartState Model::temperatureStart(double P, Workspace& ws) const {
  const CriticalConstants crit = criticalConstants();
  if (P < crit.Pc) {
    const SaturationAtP sat = saturationAtPFromEstimates(P, ws);
    return {sat.T, 1.0 / sat.rhoV};
  }
  return {crit.Tc, crit.vc};
}

// Pressure (kPa) at which the property q at T matches target: Newton first
// step with (dh/dP)_T = v (1 - T v (dP/dT)/(dP/drho)) for h and u, or
// P1 = P0 (1 - (s - s0)/8.314) for s; then secant steps in P (in ln P for s).
InverseSolution Model::solvePressure(double T, double target, Quantity q, Workspace& ws) const {
  InverseSolution out;
  const double floorP = settings_.pressureFloor;
  const double tol = settings_.convergenceTolerance;
  const double stagnation = double(0.02f) * tol;
  auto pick = [q](const TrialState& st) { return q == Quantity::h ? st.h : (q == Quantity::u ? st.u : st.s); };

  const StartState start = pressureStart(T, ws);
  double P0 = start.x;
  const double v0 = start.v;
  const StateTerms st = stateTermsAt(1.0 / v0, T, ws);
  const Caloric c0 = enthalpyFromTD(T, v0, st, ws);
  const double y0 = q == Quantity::h ? c0.h : (q == Quantity::u ? c0.h - P0 * v0 : entropyFromTD(T, v0, st));
  double d0 = target - y0;

  double P1 = 0;
  if (q == Quantity::s) {
    P1 = P0 - P0 * d0 / double(8.314f);
    if (!(P1 > floorP)) P1 = P0 / 2.0;
  } else {
    const double slope = v0 * (1.0 - T * v0 * st.dPdT / st.dPdRho);  // L/mol = J/(mol kPa)
    P1 = P0 + d0 / slope;
    const double guard = q == Quantity::h ? floorP : 0.0;
    if (!(P1 > guard)) P1 = P0 / 2.0;
  }

  double L0 = std::log(P0), L1 = std::log(P1);
  double lastEvaluated = P0;
  for (int i = 1; i <= settings_.iterationLimit; ++i) {
    const double P = q == Quantity::s ? std::exp(L1) : P1;
    const double d1 = target - pick(evaluateTrial(T, P, ws));
    lastEvaluated = P;
    out.iterations = i;
    out.residual = d1;
    if (std::fabs(d1) < tol || std::fabs(d1 - d0) < stagnation) {
      out.converged = std::fabs(d1) < tol;
      out.stagnated = !out.converged;
      out.value = P;
      return out;
    }
    if (q == Quantity::s) {
      const double Ln = L1 - (L1 - L0) * d1 / (d1 - d0);
      const double Pn = std::exp(Ln);
      if (!std::isfinite(Pn) || !(Pn > 0)) {  // beyond the range of a pressure
        out.value = lastEvaluated;
        return out;
      }
      L0 = L1;
      L1 = Ln;
    } else {
      double Pn = P1 - (P1 - P0) * d1 / (d1 - d0);
      if (!std::isfinite(Pn)) {
        out.value = P1;
        return out;
      }
      if (!(Pn > 0)) Pn = P1 / 2.0;  // a pressure must stay positive
      P0 = P1;
      P1 = Pn;
    }
    d0 = d1;
  }
  out.value = q == Quantity::s ? lastEvaluated : P1;
  return out;
}

InverseSolution Model::pressureFromTH(double T, double h, Workspace& ws) const {
  return solvePressure(T, h, Quantity::h, ws);
}
InverseSolution Model::pressureFromTS(double T, double s, Workspace& ws) const {
  return solvePressure(T, s, Quantity::s, ws);
}
InverseSolution Model::pressureFromTU(double T, double u, Workspace& ws) const {
  return solvePressure(T, u, Quantity::u, ws);
}

// Temperature (K) at which the property q (h or u) at P (kPa) matches target:
// first step with cp (h) or cv (u), then secant steps in T. With damping on,
// once two iterates more than 1 K apart bracket the new estimate within 10 %,
// every new estimate is replaced by (2 T_new + T_last)/3.
InverseSolution Model::solveTemperature(double P, double target, Quantity q, StartState start, bool damping,
                                        Workspace& ws) const {
  InverseSolution out;
  const double tol = settings_.convergenceTolerance;
  const double stagnation = double(0.02f) * tol;
  double T0 = start.x;
  const double v0 = start.v;
  const Caloric c0 = enthalpyFromTD(T0, v0, stateTermsAt(1.0 / v0, T0, ws), ws);
  double d0 = target - (q == Quantity::h ? c0.h : c0.h - P * v0);
  double T1 = T0 + d0 / (q == Quantity::h ? c0.cp : c0.cv);
  if (!(T1 > 0) || !std::isfinite(T1)) T1 = T0 / 2.0;
  bool damped = false;
  for (int i = 1; i <= settings_.iterationLimit; ++i) {
    const TrialState st = evaluateTrial(T1, P, ws);
    const double d1 = target - (q == Quantity::h ? st.h : st.u);
    out.iterations = i;
    out.residual = d1;
    if (std::fabs(d1) < tol || std::fabs(d1 - d0) < stagnation) {
      out.converged = std::fabs(d1) < tol;
      out.stagnated = !out.converged;
      out.value = T1;
      return out;
    }
    double Tn = T1 - (T1 - T0) * d1 / (d1 - d0);
    if (!std::isfinite(Tn)) {
      out.value = T1;
      return out;
    }
    if (damping && i >= 2 && !damped) {
      if (dampingStarts(T0, T1, Tn)) {
        damped = true;
        out.dampedFrom = i;
      }
    }
    if (damped) Tn = (2.0 * Tn + T1) / 3.0;
    if (!(Tn > 0)) Tn = T1 / 2.0;  // a temperature must stay positive
    T0 = T1;
    T1 = Tn;
    d0 = d1;
  }
  out.value = T1;
  return out;
}

// Temperature from P (kPa) and h (J/mol), starting from the saturated vapour
// of the saturation record, which classifyState at this P has just filled.
InverseSolution Model::temperatureFromPH(double P, double h, Workspace& ws) const {
  const CriticalConstants crit = criticalConstants();
  StartState start{crit.Tc, crit.vc};
  const SaturationRecord& r = ws.record;
  if (P < crit.Pc && r.Tsat > 0 && r.vg > 0) start = {r.Tsat, r.vg};
  return solveTemperature(P, h, Quantity::h, start, true, ws);
}

InverseSolution Model::temperatureFromPU(double P, double u, Workspace& ws) const {
  return solveTemperature(P, u, Quantity::u, temperatureStart(P, ws), false, ws);
}

// Temperature from P (kPa) and s (J/(mol K)) by Newton's method with
// (ds/dT)_P = cp/T, until the step is below 0.0005 % or after 21 passes.
InverseSolution Model::temperatureFromPS(double P, double s, Workspace& ws) const {
  InverseSolution out;
  const StartState start = temperatureStart(P, ws);
  double Tnew = start.x, v = start.v, Tprev = 0, err = 1.0;
  bool damped = false;
  int k = 0;
  while (err > double(0.0005f) && k <= 20) {
    ++k;
    const double T = Tnew;
    if (k > 1) v = volumeFromTP(T, P, ws);
    const StateTerms terms = stateTermsAt(1.0 / v, T, ws);
    const double s1 = entropyFromTD(T, v, terms);
    const double cp = enthalpyFromTD(T, v, terms, ws).cp;
    Tnew = T - (s1 - s) / (cp / T);
    out.iterations = k;
    out.residual = s - s1;
    if (!std::isfinite(Tnew)) {
      out.value = T;
      return out;
    }
    err = 100.0 * std::fabs((Tnew - T) / Tnew);
    if (k > 1 && !damped) {
      if (dampingStarts(Tprev, T, Tnew)) {
        damped = true;
        out.dampedFrom = k;
      }
    }
    if (damped) Tnew = (2.0 * Tnew + T) / 3.0;
    if (!(Tnew > 0)) Tnew = T / 2.0;  // a temperature must stay positive
    Tprev = T;
  }
  out.converged = !(err > double(0.0005f));
  out.value = Tnew;
  return out;
}

// Temperature from P (kPa) and v (L/mol): secant on F(T) = P(T, v) - P that
// bisects once both signs are known and limits each step to -20 % / +10 %.
InverseSolution Model::temperatureFromPV(double P, double v, Workspace& ws) const {
  InverseSolution out;
  const CriticalConstants crit = criticalConstants();
  double T1 = 0, T2 = 0;
  if (P < crit.Pc) {
    T1 = saturationAtPFromEstimates(P, ws).T;
    T2 = P * v / startup_.molarGasConstant;  // ideal gas, kPa L/mol = J/mol
  } else {
    T1 = crit.Tc;
    T2 = (v > crit.vc ? double(1.05f) : double(0.95f)) * crit.Tc;
  }
  if (!(T2 > 0) || !std::isfinite(T2)) T2 = T1;
  double F1 = 0, Tneg = 0, Tpos = 0;
  bool haveNeg = false, havePos = false;
  for (int n = 1; n <= settings_.iterationLimit; ++n) {
    const double T = n == 1 ? T1 : T2;
    const double F = pressureFromTV(T, v, ws) - P;
    out.iterations = n;
    out.residual = -F;
    if (std::fabs(F) < settings_.pressureFloor) {
      out.converged = true;
      out.value = T;
      return out;
    }
    if (F < 0) {
      Tneg = T;
      haveNeg = true;
    } else {
      Tpos = T;
      havePos = true;
    }
    if (n == 1) {
      F1 = F;
      continue;
    }
    double T3 = T2 - F * (T2 - T1) / (F - F1);
    if (!std::isfinite(T3)) T3 = F < 0 ? double(1.1f) * T2 : double(0.8f) * T2;  // P rises with T at fixed v
    if (haveNeg && havePos) {
      const double a = std::fmin(Tneg, Tpos), b = std::fmax(Tneg, Tpos);
      if (T3 < a || T3 > b) T3 = 0.5 * (Tneg + Tpos);
    }
    if (T3 > double(1.1f) * T2) {
      T3 = double(1.1f) * T2;
    } else if (T3 < double(0.8f) * T2) {
      T3 = double(0.8f) * T2;
    }
    T1 = T2;
    F1 = F;
    T2 = T3;
  }
  out.value = T2;
  return out;
}

}  // namespace r134a
