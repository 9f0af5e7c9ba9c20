// Inverse solvers: density at a known reduced temperature from u*, h* or s*,
// and temperature at a known reduced pressure from u*, h*, s* or density.
// Restartable Newton iterations on the equation of state with a shared cap
// of 21 steps; the temperature family halves its steps from the tenth on.

#include <cmath>

#include "r12/Model.h"

namespace r12 {

namespace {

constexpr float kTolerance = 5e-6f;  // relative change in percent
constexpr int kLastStep = 20;        // steps 1..21

bool finite(float x) { return std::isfinite(x); }

}  // namespace

// Ideal-gas density at s* anchored at saturated vapour at -40 C (Tr 0.606,
// rhor 0.007387), with cv0 taken at the mean temperature.
float Model::entropySearchStart(float Tr, float s) const {
  const Constants& c = constants_;
  const float cv = idealHeatCapacity((Tr + 0.606f) / 2.0f) - 1.0f;
  // 0.1745 Btu/(lbm R) on the English display scale, offset removed, in units of Rs.
  const float sA = (0.1745f - 0.1155431f) * 1.897830417724662f * c.M / (0.45359237f * c.R);
  return 0.007387f * std::exp(cv * std::log(Tr / 0.606f) - (s - sA));
}

SolverReport Model::solveDensityAtT(DensityTarget kind, float Tr, float target) const {
  float start = 0.0f;
  if (kind == DensityTarget::Entropy) {
    start = entropySearchStart(Tr, target);
    if (!(start > 0.0f) || !finite(start)) start = densityFromTP(Tr, saturationPressure(Tr));
  } else {
    start = densityFromTP(Tr, saturationPressure(Tr));
  }

  SolverReport out;
  int n = 0;
  float rho = 0.0f;
  auto restart = [&] {
    const float previous = rho;
    ++n;
    rho = start;
    if (previous < 0.0f) rho = std::pow(0.5f, static_cast<float>(n)) * rho;
    out.lastStart = rho;
  };
  restart();

  float err = 1.0f;
  int count = 0;
  bool stopped = false;
  while (err > kTolerance && count <= kLastStep) {
    ++count;
    const float old = rho;
    const StateTerms terms = stateTermsAt(Tr, old);
    float property = 0.0f;
    float slope = 0.0f;
    if (kind == DensityTarget::Entropy) {
      property = entropyFromTD(Tr, old, terms);
      slope = entropyDensitySlope(Tr, old);
    } else {
      // K = Tr^2 (dZ/dTr)/rhor; -K is (du*/drhor) at constant Tr.
      const auto& A = tables_.A;
      const float i1 = 1.0f / Tr;
      const float K = (-A[2] - 2.0f * A[3] * i1 - 3.0f * A[4] * i1 * i1) + (-A[6] - 2.0f * A[7] * i1) * old +
                      (-A[9] - 2.0f * A[10] * i1) * old * old - A[12] * old * old * old -
                      A[14] * old * old * old * old * old;
      if (kind == DensityTarget::Enthalpy) {
        const float Pr = pressureFromTD(Tr, old);
        property = enthalpyFromTD(Tr, old, Pr, terms);
        slope = Tr * densityResidual(Tr, Pr, old).dZdRho - K;
      } else {
        property = internalEnergyFromTD(Tr, old, terms);
        slope = -K;
      }
    }
    const float next = old + (target - property) / slope;
    if (!finite(next)) {  // a flat slope or a state off the finite numbers: keep the last iterate
      stopped = true;
      break;
    }
    rho = next;
    err = 100.0f * std::fabs(rho - old) / std::fabs(rho);
    if (rho <= 0.0f) restart();
  }
  out.value = rho;
  out.rhor = rho;
  out.steps = count;
  out.restarts = n - 1;
  out.converged = !stopped && err <= kTolerance;
  return out;
}

// The temperature family; for Density the target is a reduced density and
// the step is Newton on f = target - Pr Zc/(Z Tr) with Z at the density
// solved for each iterate (no prepared terms needed).
SolverReport Model::solveTemperatureAtP(TemperatureTarget kind, float Pr, float target, const Workspace& ws) const {
  const float start =
      Pr < 1.0f ? saturationTemperatureDetailed(Pr, ws).Tr : (kind == TemperatureTarget::Density ? 1.05f : 1.0f);

  SolverReport out;
  int n = 0;
  float Tr = 0.0f;
  auto restart = [&] {
    const float previous = Tr;
    ++n;
    Tr = start;
    if (previous < 0.0f) Tr = std::pow(1.1f, static_cast<float>(n)) * Tr;
    out.lastStart = Tr;
  };
  restart();

  // In single precision the iterates often settle into alternating between
  // two neighbouring values before the halving from the tenth step ends it:
  // the densities of the last two temperatures are kept, not solved again.
  struct Known {
    float Tr = -1, rho = 0;
  } known[2];
  auto densityAt = [&](float T) {
    for (const Known& k : known) {
      if (k.Tr == T) return k.rho;
    }
    known[1] = known[0];
    known[0] = {T, densityFromTP(T, Pr)};
    return known[0].rho;
  };

  float err = 1.0f;
  int count = 0;
  bool stopped = false;
  while (err > kTolerance && count <= kLastStep) {
    ++count;
    const float old = Tr;
    const float rho = densityAt(old);
    out.rhor = rho;
    if (kind == TemperatureTarget::Entropy && rho < 0.0f) {
      restart();
      continue;
    }
    float step = 0.0f;
    switch (kind) {
      case TemperatureTarget::Enthalpy:
      {
        const StateTerms terms = stateTermsAt(old, rho);
        step = (target - enthalpyFromTD(old, rho, Pr, terms)) / enthalpyTemperatureSlope(old, rho, terms);
      }
        break;
      case TemperatureTarget::InternalEnergy: {
        const StateTerms terms = stateTermsAt(old, rho);
        // cv/Rs: the enthalpy slope less the slope of the flow work.
        const float Z = compressibilityFromTD(old, rho);
        const float cv =
            enthalpyTemperatureSlope(old, rho, terms) - Z - old * compressibilityTemperatureSlope(old, rho);
        step = (target - internalEnergyFromTD(old, rho, terms)) / cv;
        break;
      }
      case TemperatureTarget::Entropy:
      {
        const StateTerms terms = stateTermsAt(old, rho);
        step = (target - entropyFromTD(old, rho, terms)) / entropyTemperatureSlope(old, rho, terms);
      }
        break;
      case TemperatureTarget::Density: {
        const float Z = compressibilityFromTD(old, rho);
        const float dZdT = compressibilityTemperatureSlope(old, rho);
        const float ZT = Z * old;
        const float f = target - Pr * constants_.Zc / ZT;
        const float df = Pr * constants_.Zc * (1.0f / old + dZdT / Z) / ZT;
        step = -f / df;
        break;
      }
    }
    float next = old + step;
    if (!finite(next)) {
      stopped = true;
      break;
    }
    err = 100.0f * std::fabs(next - old) / std::fabs(next);
    if (count >= 10) next = (next + old) / 2.0f;
    Tr = next;
    if (Tr <= 0.0f) restart();
  }
  out.value = Tr;
  out.steps = count;
  out.restarts = n - 1;
  out.converged = !stopped && err <= kTolerance;
  return out;
}

SolverReport Model::densityFromTUDetailed(float Tr, float u) const {
  return solveDensityAtT(DensityTarget::InternalEnergy, Tr, u);
}
SolverReport Model::densityFromTHDetailed(float Tr, float h) const {
  return solveDensityAtT(DensityTarget::Enthalpy, Tr, h);
}
SolverReport Model::densityFromTSDetailed(float Tr, float s) const {
  return solveDensityAtT(DensityTarget::Entropy, Tr, s);
}
SolverReport Model::temperatureFromPUDetailed(float Pr, float u, const Workspace& ws) const {
  return solveTemperatureAtP(TemperatureTarget::InternalEnergy, Pr, u, ws);
}
SolverReport Model::temperatureFromPHDetailed(float Pr, float h, const Workspace& ws) const {
  return solveTemperatureAtP(TemperatureTarget::Enthalpy, Pr, h, ws);
}
SolverReport Model::temperatureFromPSDetailed(float Pr, float s, const Workspace& ws) const {
  return solveTemperatureAtP(TemperatureTarget::Entropy, Pr, s, ws);
}
// Tr at which the equation-of-state density at Pr equals the target density.
SolverReport Model::temperatureFromPDDetailed(float Pr, float rhor, const Workspace& ws) const {
  return solveTemperatureAtP(TemperatureTarget::Density, Pr, rhor, ws);
}

}  // namespace r12
