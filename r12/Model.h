#pragma once
// Refrigerant-12 from a compressibility polynomial in reduced density, with
// saturation from correlations, in 32-bit arithmetic. No screen code.
//
// Every quantity is reduced by critical values: Tr = T/Tc, Pr = P/Pc,
// rhor = rho*Vc, vr = 1/rhor, u* = u/(Rs Tc), h* = h/(Rs Tc), s* = s/Rs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "r12/Coefficients.h"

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

// densityFromTP with the way its Newton iteration ended.
struct DensitySolution {
  float rhor = 0;
  int steps = 0;           // Newton steps taken (0 in the critical band)
  bool converged = false;  // the change fell within the tolerance (always true in the critical band)
  float lastChange = 0;    // the last relative change in percent (0 in the critical band)
  // Converged, or the last change within 1e-3 percent: the iterate sits on a
  // root to within single-precision noise. Near the critical point the
  // residual's rounding noise keeps iterates alternating by more than the
  // 5e-5 percent tolerance although they do not move off the root.
  bool settled = false;
};

// saturationTemperature with the way its Newton iteration on theta ended.
struct SaturationTemperatureSolution {
  float Tr = 1;
  int steps = 0;
  bool converged = false;
};

// One of the seven inverse solvers with the way it ended. value is the
// density (T known) or the temperature (P known) the plain operation returns.
struct SolverReport {
  float value = 0;
  float rhor = 0;          // P known: the density solved at the last iterate; T known: the result
  int steps = 0;           // Newton steps, shared across restarts (at most 21)
  int restarts = 0;        // restarts after a negative iterate
  float lastStart = 0;     // the value the iteration last started from (scaled after a restart)
  bool converged = false;  // the change fell within the tolerance before the cap
};

// The thermodynamic properties of one single-phase state at (Tr, rhor), in
// the model's 32-bit arithmetic (singlePhaseAt): the reduced pressure, the
// heat capacities over Rs = R/M, the pressure's slopes in reduced units and
// the speed of sound.
struct SinglePhase {
  float Pr = 0;
  float cv = 0, cp = 0;  // cv/Rs, cp/Rs
  float dPdT = 0;        // (dPr/dTr) at constant rhor
  float dPdRho = 0;      // (dPr/drhor) at constant Tr
  float w = 0;           // m/s; 0 where the isotherm does not rise
};

// Saturation state at the reduced temperature or pressure classified.
struct SaturationRecord {
  float Tsat = 0, Psat = 0;
  float vf = 0, vg = 0, uf = 0, ug = 0, hf = 0, hg = 0, sf = 0, sg = 0;
  float vfg = 0, ufg = 0, hfg = 0, sfg = 0;
  // False when the record is not physically sound: just below the critical
  // temperature the vapour came out on the dense root (at least as dense as
  // the liquid or the critical point) or on the unstable middle root, or the
  // vapour solve did not settle on a root, or a value was not finite (then
  // replaced by 0). Within 1e-4 of Tc the vapour is taken at the critical
  // density by construction and the record counts as sound.
  bool valid = true;
  bool vaporSettled = true;  // the vapour density solve ended on a root (DensitySolution::settled)
  bool vaporStable = true;   // and on a mechanically stable one, dPr/drhor > 0
  // The vapour solve missed the vapour, which bracketSaturatedVapour then
  // found as the lowest root of the isotherm (just below the critical band).
  bool vaporBracketed = false;
};

// Terms of one (Tr, rhor) state shared by the energy, entropy and slope
// operations of that state.
struct StateTerms {
  float q2 = 0, q3 = 0, q4 = 0, q6 = 0, q8 = 0;          // rhor^n / n
  float g1 = 0, g2 = 0, g3 = 0, g4 = 0, g5 = 0, g6 = 0;  // cv0 in kJ/(kg K) as a polynomial in Tr
  float t0 = 0, t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0;  // Tr/Tr0 and Tr^n - Tr0^n
};

// What a caller keeps between the calls of one piece of work (one row): the
// saturation record and second-property code of the last classification,
// which the letter interface reads back, the state terms the record's
// computation left, and the last two records computed, by kind and value:
// a row at a known pressure asks for the record there, at the critical
// pressure and there again. A record depends on nothing but its kind and
// value, so that no result depends on what the workspace held before. A
// record by pressure keeps its saturation-temperature solution, which the
// temperature solvers of the same row start from; every record keeps the
// state terms of its saturated vapour, which a record found again leaves
// for the reads that follow without computing them again.
struct Workspace {
  SaturationRecord record;
  std::int16_t secondCode = 0;
  StateTerms terms;
  struct KeptRecord {
    bool set = false;
    bool byTemperature = false;
    float value = 0;
    float rhog = 0;
    SaturationRecord record;
    SaturationTemperatureSolution saturationTemperature;  // of a record by pressure, as solved
    StateTerms vapourTerms;                               // stateTermsAt(record.Tsat, rhog)
  };
  std::array<KeptRecord, 2> kept{};
  std::size_t nextKept = 0;
};

// The model itself: tables and constants fixed at construction, every
// operation const, so that one instance serves any number of threads, each
// with its own Workspace.
class Model {
 public:
  Model();  // the start-up step: tables, constants, derived constants

  const Constants& constants() const;

  // Equation of state and departure functions.
  float compressibilityFromTD(float Tr, float rhor) const;
  float pressureFromTD(float Tr, float rhor) const;
  // A bound that pressureFromTD(Tr, rhor), as computed in single precision,
  // never exceeds: the ideal-gas pressure times 1 + sum |b_k| rhor^k, with
  // room for the rounding of the polynomial.
  double pressureBoundFromTD(float Tr, float rhor) const;
  DensityResidual densityResidual(float Tr, float Pr, float rhor) const;
  float densityFromTP(float Tr, float Pr) const;
  DensitySolution densityFromTPDetailed(float Tr, float Pr) const;
  StateTerms stateTermsAt(float Tr, float rhor) const;
  // The operations below that take StateTerms read the terms of their own (Tr, rhor).
  float entropyFromTD(float Tr, float rhor, const StateTerms& terms) const;
  float internalEnergyFromTD(float Tr, float rhor, const StateTerms& terms) const;
  float enthalpyFromTD(float Tr, float rhor, float Pr, const StateTerms& terms) const;
  float idealHeatCapacity(float Tr) const;  // cp0/Rs
  float compressibilityTemperatureSlope(float Tr, float rhor) const;
  float entropyDensitySlope(float Tr, float rhor) const;
  float entropyTemperatureSlope(float Tr, float rhor, const StateTerms& terms) const;
  float enthalpyTemperatureSlope(float Tr, float rhor, const StateTerms& terms) const;
  SinglePhase singlePhaseAt(float Tr, float rhor) const;

  // Saturation.
  float saturationPressure(float Tr) const;
  float saturationTemperature(float Pr) const;
  SaturationTemperatureSolution saturationTemperatureDetailed(float Pr) const;
  // The same, taken from a record by pressure the workspace keeps.
  SaturationTemperatureSolution saturationTemperatureDetailed(float Pr, const Workspace& ws) const;
  float saturatedLiquidDensity(float Tr) const;
  float lowestVapourRoot(float Tr, float Pr) const;
  float vaporizationEntropy(float Tr, float Pr, float rhof, float rhog) const;
  // Into ws.record.
  void computeSaturationRecord(std::string_view kind, float value, Workspace& ws) const;
  // Rebuilds an unsound ws.record just below the critical band on the
  // lowest root of the isotherm at its saturation pressure, when that root is
  // a stable vapour; true when the record is then sound.
  bool bracketSaturatedVapour(Workspace& ws) const;

  // Classification: the phase, with the second-property code (1 u, 2 h,
  // 3 s, 4 p or t, 5 v, 6 x) and, at or below the critical band, the record
  // left in ws.
  PhaseCode classifyState(float known, std::string_view knownLetter, std::string_view otherLetter, float value,
                          Workspace& ws) const;
  // The phase of the pair against ws.record, as classifyState gives it,
  // without computing the record again (after bracketSaturatedVapour has
  // rebuilt it).
  PhaseCode classifyAgainstRecord(std::string_view knownLetter, std::string_view otherLetter, float value,
                                  Workspace& ws) const;

  // The inverse solvers with the way each ended. value is the density (T
  // known) or the temperature (P known); those at a known pressure start from
  // the saturation temperature of a record ws keeps.
  SolverReport densityFromTUDetailed(float Tr, float u) const;
  SolverReport densityFromTHDetailed(float Tr, float h) const;
  SolverReport densityFromTSDetailed(float Tr, float s) const;
  SolverReport temperatureFromPUDetailed(float Pr, float u, const Workspace& ws) const;
  SolverReport temperatureFromPHDetailed(float Pr, float h, const Workspace& ws) const;
  SolverReport temperatureFromPSDetailed(float Pr, float s, const Workspace& ws) const;
  SolverReport temperatureFromPDDetailed(float Pr, float rhor, const Workspace& ws) const;

 private:
  // Temperature functions of the compressibility polynomial at one Tr.
  struct Betas {
    float b1, b2, b3, b4, b5, b6;
  };
  Betas betas(float Tr) const;

  enum class DensityTarget { InternalEnergy, Enthalpy, Entropy };
  enum class TemperatureTarget { InternalEnergy, Enthalpy, Entropy, Density };
  SolverReport solveDensityAtT(DensityTarget kind, float Tr, float target) const;
  SolverReport solveTemperatureAtP(TemperatureTarget kind, float Pr, float target, const Workspace& ws) const;
  float entropySearchStart(float Tr, float s) const;
  PhaseCode classifyWith(bool haveRecord, std::string_view knownLetter, std::string_view otherLetter, float value,
                         Workspace& ws) const;
  void fillSaturationRecord(SaturationRecord& r, float rhof, float rhog, bool sound, Workspace& ws) const;

  CoefficientTables tables_;
  Constants constants_;
};

}  // namespace r12
