// Saturation record at a known temperature or pressure and the phase of an
// entered second property against it.

#include <cmath>

#include "r134a/Model.h"

namespace r134a {

namespace {

// Replaces every non-finite field by 0; true when all were finite.
bool makeFinite(SaturationRecord& r) {
  double* fields[] = {&r.Tsat, &r.Psat, &r.vf, &r.vg, &r.uf, &r.ug, &r.hf,
                      &r.hg,   &r.sf,   &r.sg, &r.vfg, &r.ufg, &r.hfg, &r.sfg};
  bool finite = true;
  for (double* x : fields) {
    if (!std::isfinite(*x)) {
      *x = 0.0;
      finite = false;
    }
  }
  return finite;
}

}  // namespace

SaturatedLiquid Model::saturatedLiquidAt(double T) {
  if (!(T <= double(1.0001f) * criticalConstants().Tc)) {
    return {record_.Tsat, record_.Psat, record_.vf, record_.uf, record_.hf, record_.sf};
  }
  const SaturationAtT sat = saturationAtTFromEstimates(T);
  SaturatedLiquid l;
  l.Tsat = T;
  l.Psat = 100.0 * sat.P;
  l.vf = 1.0 / sat.rhoL;
  prepareStateTerms(sat.rhoL, T);
  l.hf = enthalpyFromTD(T, l.vf).h;
  l.sf = entropyFromTD(T, l.vf);
  l.uf = l.hf - l.Psat * l.vf;
  for (double* x : {&l.Tsat, &l.Psat, &l.vf, &l.uf, &l.hf, &l.sf}) {
    if (!std::isfinite(*x)) *x = 0.0;  // as the record's non-finite fields
  }
  return l;
}

double Model::saturatedLiquidVolumeAt(double T) {
  if (!(T <= double(1.0001f) * criticalConstants().Tc)) return record_.vf;
  const double vf = 1.0 / saturationAtTFromEstimates(T).rhoL;
  return std::isfinite(vf) ? vf : 0.0;
}

// Fills the saturation record at the known T (K, kind "t") or P (kPa, kind
// "p") and classifies the second property: 0 compressed liquid,
// 1 superheated or supercritical, 2 mixture. Values on a limit count as mixture.
PhaseCode Model::classifyState(double known, std::string_view kind, std::string_view letter, double value) {
  PhaseCode phase = -1;
  const double nearCritical = double(1.0001f);
  const CriticalConstants crit = criticalConstants();
  bool saturated = false;
  double rhoL = 0, rhoV = 0;
  bool solverSound = false;

  if (kind == "t" && known <= nearCritical * crit.Tc) {
    const SaturationAtT sat = saturationAtTFromEstimates(known);
    record_.Tsat = known;
    record_.Psat = 100.0 * sat.P;
    rhoL = sat.rhoL;
    rhoV = sat.rhoV;
    solverSound = sat.converged;
    saturated = true;
  } else if (kind == "p" && known <= nearCritical * crit.Pc) {
    const SaturationAtP sat = saturationAtPFromEstimates(known);
    record_.Tsat = sat.T;
    record_.Psat = known;
    rhoL = sat.rhoL;
    rhoV = sat.rhoV;
    solverSound = sat.converged;
    saturated = true;
  }

  if (saturated) {
    SaturationRecord& r = record_;
    const double T = r.Tsat;
    r.vf = 1.0 / rhoL;
    r.vg = 1.0 / rhoV;
    prepareStateTerms(rhoL, T);
    r.hf = enthalpyFromTD(T, r.vf).h;
    r.sf = entropyFromTD(T, r.vf);
    prepareStateTerms(rhoV, T);
    r.hg = enthalpyFromTD(T, r.vg).h;
    r.sg = entropyFromTD(T, r.vg);
    r.hfg = r.hg - r.hf;
    r.sfg = r.sg - r.sf;
    r.ug = r.hg - r.Psat * r.vg;
    r.uf = r.hf - r.Psat * r.vf;
    r.ufg = r.ug - r.uf;
    r.vfg = r.vg - r.vf;
    // A sound two-phase state lies between the triple and critical points,
    // with a converged equilibrium, a denser liquid and a positive latent heat.
    const bool finite = makeFinite(r);
    r.valid = finite && solverSound && T < eq_.Tc && T >= eq_.Ttp && r.Psat > 0 && rhoL > rhoV &&
              rhoV > 0 && r.hfg > 0;
  }

  auto code = [](std::string_view l) -> std::int16_t {
    if (l == "u") return 1;
    if (l == "h") return 2;
    if (l == "s") return 3;
    if (l == "t" || l == "p") return 4;
    if (l == "v") return 5;
    if (l == "x") return 6;
    return 0;
  };

  if (saturated) {
    const SaturationRecord& r = record_;
    auto between = [&phase, value](double upper, double lower) {
      phase = value > upper ? 1 : (value < lower ? 0 : 2);
    };
    if (letter == "u") between(r.ug, r.uf);
    else if (letter == "h") between(r.hg, r.hf);
    else if (letter == "s") between(r.sg, r.sf);
    else if (letter == "t") between(r.Tsat, r.Tsat);
    else if (letter == "p") phase = value < r.Psat ? 1 : (value > r.Psat ? 0 : 2);
    else if (letter == "v") between(r.vg, r.vf);
    else if (letter == "x") phase = 2;
    if (phase != -1) secondPropertyCode_ = code(letter);
  }
  if (phase == -1) {
    phase = 1;
    const std::int16_t c = code(letter);
    if (c >= 1 && c <= 5) secondPropertyCode_ = c;
  }
  return phase;
}

// Saturated-liquid u, v, h, s at the critical pressure, the limits a
// known-pressure entry is compared against.
void Model::initCriticalThresholds() {
  classifyState(criticalConstants().Pc, "p", "", 0.0);
  thresholds_.uCrit = record_.uf;
  thresholds_.vCrit = record_.vf;
  thresholds_.hCrit = record_.hf;
  thresholds_.sCrit = record_.sf;
}

}  // namespace r134a
