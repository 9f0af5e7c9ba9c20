#pragma once
// Refrigerant-12 from a compressibility polynomial in reduced density, with
// saturation from correlations, in 32-bit arithmetic. No screen code.
//
// Every quantity is reduced by critical values: Tr = T/Tc, Pr = P/Pc,
// rhor = rho*Vc, vr = 1/rhor, u* = u/(Rs Tc), h* = h/(Rs Tc), s* = s/Rs.

#include <cstdint>
#include <string_view>

namespace r12 {

using Real = float;
using PhaseCode = std::int16_t;  // 0 compressed liquid, 1 superheated/supercritical, 2 mixture

struct Constants {
  float rhoV, Tv, Pc, Vc, Tc, M, R, T0, uref, sref;  // Pc MPa, Vc L/mol, Tc K, M g/mol, R J/(mol K)
  float s0, u0, Zc, Tr0;                             // derived: s0*, u0*, Zc, Tr0
};

struct DensityResidual {
  float f;       // Pr Zc/Tr - rhor Z
  float slope;   // df/drhor
  float dZdRho;  // dZ/drhor at constant Tr
};

struct TemperatureAndDensity {  // temperatureFromPD
  float Tr;
  float rhor;  // the last density solved
};

// Saturation state at the last reduced temperature or pressure classified.
struct SaturationRecord {
  float Tsat = 0, Psat = 0;
  float vf = 0, vg = 0, uf = 0, ug = 0, hf = 0, hg = 0, sf = 0, sg = 0;
  float vfg = 0, ufg = 0, hfg = 0, sfg = 0;
  // False when the record is not physically sound: the vapour came out at
  // least as dense as the liquid (the dense root just below the critical
  // temperature), the vapour solve did not converge, or a value is not finite.
  bool valid = true;
};

class Model {
 public:
  Model();  // the start-up step: tables, constants, derived constants

  const Constants& constants() const;

  // Equation of state and departure functions.
  float compressibilityFromTD(float Tr, float rhor) const;
  float pressureFromTD(float Tr, float rhor) const;
  DensityResidual densityResidual(float Tr, float Pr, float rhor) const;
  float densityFromTP(float Tr, float Pr) const;
  void prepareStateTerms(float Tr, float rhor);
  float entropyFromTD(float Tr, float rhor) const;
  float internalEnergyFromTD(float Tr, float rhor) const;
  float enthalpyFromTD(float Tr, float rhor, float Pr) const;
  float idealHeatCapacity(float Tr) const;  // cp0/Rs
  float compressibilityTemperatureSlope(float Tr, float rhor) const;
  float entropyDensitySlope(float Tr, float rhor) const;
  float entropyTemperatureSlope(float Tr, float rhor) const;
  float enthalpyTemperatureSlope(float Tr, float rhor) const;

  // Saturation.
  float saturationPressure(float Tr) const;
  float saturationTemperature(float Pr) const;
  float saturatedLiquidDensity(float Tr) const;
  float vaporizationEntropy(float Tr, float Pr, float rhof, float rhog) const;
  void computeSaturationRecord(std::string_view kind, float value);

  // Classification and solvers.
  PhaseCode classifyState(float known, std::string_view knownLetter, std::string_view otherLetter, float value);
  const SaturationRecord& saturationRecord() const;
  std::int16_t secondPropertyCode() const;  // 1 u, 2 h, 3 s, 4 p or t, 5 v, 6 x

  float densityFromTU(float Tr, float u);
  float densityFromTH(float Tr, float h);
  float densityFromTS(float Tr, float s);
  float temperatureFromPU(float Pr, float u);
  float temperatureFromPH(float Pr, float h);
  float temperatureFromPS(float Pr, float s);
  TemperatureAndDensity temperatureFromPD(float Pr, float rhor);

 private:
  // Owned by the model implementation: the coefficient tables, Constants,
  // StateTerms, SaturationRecord and SecondPropertyCode.
};

}  // namespace r12
