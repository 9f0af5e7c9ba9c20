#pragma once
// The density of the stable phase at (T, p). Below Tc the phase follows
// from the saturation pressure: liquid above it, vapour below it (a blend:
// liquid at or above its bubble pressure, vapour at or below its dew
// pressure, two phases between). The guess's vapour pressure decides where
// p lies more than 5 % away from it (a paper's ancillary equation is good to
// far better than that), the saturation state itself where p is closer. The
// root is then found on that branch only (Solve.h), so a metastable or
// spinodal root is never returned.

#include <cmath>

#include "helmholtz/Model.h"
#include "helmholtz/Saturation.h"
#include "helmholtz/Solve.h"

namespace helmholtz {

enum class DensityStatus {
  Ok,
  OnSaturation,  // a pure fluid at its vapour pressure (within 1e-9): liquid and vapour both have (T, p)
  TwoPhase,      // a blend between its dew and bubble pressures at T
  AboveRhoMax,   // the root lies above the equation's highest density
  NotConverged,
};

struct Density {
  DensityStatus status = DensityStatus::NotConverged;
  int iterations = 0;  // evaluations of the equation
  Branch branch = Branch::Single;
  Properties state;
  Saturation saturation;  // where it was solved to choose the phase (else its status is NotConverged)
};

// How far from the guess's vapour pressure the guess alone chooses the phase.
inline constexpr double kGuessPressureMargin = 0.05;
// How close to a pure fluid's vapour pressure (T, p) fixes no single state.
inline constexpr double kOnSaturationBand = 1e-9;

template <Model M>
Density densityAt(Evaluator<M>& at, double T, double p) {
  Density out;
  const int start = at.count;
  // (A blend's liquid or vapour near Tc may lie on the far side of the
  // stated rhoc, where its branch does not reach: as its bubble and dew
  // states are, it is then found on the whole isotherm, without a loop.)
  auto solve = [&](Branch b, double rho0) {
    out.branch = b;
    const DensityRoot r = at.model.isBlend() && b != Branch::Single ? detail::blendState(at, T, p, b, rho0)
                                                                     : densityOnBranch(at, T, p, b, rho0);
    out.state = r.state;
    out.status = r.status == DensityRoot::Status::Ok            ? DensityStatus::Ok
                 : r.status == DensityRoot::Status::AboveRhoMax ? DensityStatus::AboveRhoMax
                                                                : DensityStatus::NotConverged;
    out.iterations = at.count - start;
    return out;
  };
  const CriticalPoint c = at.model.critical();
  const auto g = T < c.T ? at.saturationGuess(T) : std::nullopt;
  if (!g) {
    // One branch: start from an ideal gas with the critical compressibility
    // factor 0.3, which Newton in ln rho corrects in a step or two.
    const double rho0 = std::min(c.rho * (p / c.p) * (c.T / T) / 0.3, 0.9 * at.model.limits().rhomax);
    return solve(Branch::Single, rho0);
  }
  if (at.model.isBlend()) {
    if (p >= g->pBubble) return solve(Branch::Liquid, g->rhoL);
    if (p <= g->pDew) return solve(Branch::Vapour, g->rhoV * p / g->pDew);
    out.status = DensityStatus::TwoPhase;
    return out;
  }
  if (p > g->pBubble * (1 + kGuessPressureMargin)) return solve(Branch::Liquid, g->rhoL);
  if (p < g->pBubble * (1 - kGuessPressureMargin)) return solve(Branch::Vapour, g->rhoV * p / g->pBubble);
  out.saturation = saturationAtT(at, T);
  if (out.saturation.status == SaturationStatus::Unresolved) {
    // Within a hair of Tc, where the two phases are not told apart: the
    // isotherm is one branch, as at Tc.
    const double rho0 = std::min(c.rho * (p / c.p) * (c.T / T) / 0.3, 0.9 * at.model.limits().rhomax);
    return solve(Branch::Whole, rho0);
  }
  if (!out.saturation.ok()) {
    out.iterations = at.count - start;
    return out;
  }
  const double ps = out.saturation.p;
  if (p > ps * (1 + kOnSaturationBand)) return solve(Branch::Liquid, out.saturation.liquid.rho);
  if (p < ps * (1 - kOnSaturationBand)) return solve(Branch::Vapour, out.saturation.vapour.rho * p / ps);
  out.status = DensityStatus::OnSaturation;
  out.iterations = at.count - start;
  return out;
}

template <Model M>
Density densityAt(const M& m, double T, double p) {
  Evaluator<M> at{m};
  return densityAt(at, T, p);
}

}  // namespace helmholtz
