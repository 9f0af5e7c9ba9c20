#include "transport/CriticalEnhancement.h"

#include <cmath>
#include <numbers>

namespace transport {

namespace {

bool positiveFinite(double x) { return std::isfinite(x) && x > 0; }

}  // namespace

std::optional<double> criticalEnhancement(const CriticalEnhancementParameters& fluid,
                                          const CriticalEnhancementState& s) {
  if (!positiveFinite(s.T) || !positiveFinite(s.rho) || !positiveFinite(s.cp) || !positiveFinite(s.cv) ||
      !positiveFinite(s.drhodp) || !std::isfinite(s.drhodpRef) || !positiveFinite(s.viscosity) || s.cv > s.cp)
    return std::nullopt;
  // The excess of the reduced symmetrised susceptibility over its value at
  // the reference temperature; where there is none, neither is the term.
  const double scale = fluid.pc * s.rho / (fluid.rhoc * fluid.rhoc);
  const double dchi = scale * (s.drhodp - fluid.Tref / s.T * s.drhodpRef);
  if (!(dchi > 0)) return 0.0;
  const double xi = fluid.xi0 * std::pow(dchi / fluid.Gamma, fluid.nu / fluid.gamma);  // m
  const double qxi = fluid.qD * xi;
  constexpr double twoOverPi = 2 / std::numbers::pi;
  const double omega = twoOverPi * ((s.cp - s.cv) / s.cp * std::atan(qxi) + s.cv / s.cp * qxi);
  const double reduced = qxi * fluid.rhoc / s.rho;
  const double omega0 = twoOverPi * (1 - std::exp(-1 / (1 / qxi + reduced * reduced / 3)));
  const double lambda =
      s.rho * s.cp * fluid.R0 * fluid.boltzmann * s.T / (6 * std::numbers::pi * s.viscosity * xi) * (omega - omega0);
  if (!std::isfinite(lambda)) return std::nullopt;
  // Omega0 exceeds Omega by rounding alone where the correlation length is a
  // small fraction of the cutoff length; the term is then nil.
  return lambda > 0 ? lambda : 0.0;
}

}  // namespace transport
