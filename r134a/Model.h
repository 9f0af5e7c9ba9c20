#pragma once
// Refrigerant-134a from the 32-term modified Benedict-Webb-Rubin equation of
// state, per mole, in 64-bit arithmetic. No screen code, no display units.
//
// Units: T in K; molar density rho in mol/L; molar volume v in L/mol;
// u and h in J/mol; s, cv, cp in J/(mol K). The equation of state works with
// pressure in bar; the ancillary estimates, the saturation record and the
// inverse solvers with pressure in kPa (1 bar = 100 kPa).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "r134a/FluidData.h"

namespace r134a {

using Real = double;
using PhaseCode = std::int16_t;  // 0 compressed liquid, 1 superheated/supercritical, 2 mixture

struct PressureTerms {  // pressureFromTD
  double P;       // bar
  double dPdRho;  // bar L/mol
  double G;       // L bar/mol, Gibbs energy up to a function of T alone
};

struct PressureSlope {  // pressureSlopeFromTD
  double P;       // bar
  double dPdRho;  // bar L/mol
};

struct StateTerms {  // stateTermsAt
  double dPdT = 0;        // bar/K at constant rho
  double dPdRho = 0;      // bar L/mol at constant T
  double cvResidual = 0;  // residual cv / R
  double sResidual = 0;   // residual s / R
  double uResidual = 0;   // residual u / (R T)
};

struct Caloric {  // enthalpyFromTD
  double h, cv, cp;
};

// The thermodynamic properties of one single-phase state at (T, rho), from
// the equation's analytic derivatives and the ideal-gas cp0 (singlePhaseAt).
struct SinglePhase {
  double P = 0;       // kPa
  double cv = 0;      // J/(mol K): cp0 - R plus the residual integral of T (d2P/dT2) / rho^2 over density
  double cp = 0;      // J/(mol K): cv + T (dP/dT)^2 / (rho^2 dP/drho)
  double w = 0;       // m/s: w^2 = (cp/cv) (dP/drho)_T per unit mass
  double dPdT = 0;    // kPa/K at constant rho
  double dPdRho = 0;  // kPa L/mol (J/mol) at constant T
};

struct CriticalConstants {
  double Tc;  // K
  double Pc;  // kPa
  double vc;  // L/mol
};

struct SaturationAtT {  // solveSaturationAtT
  double P;  // bar
  double rhoL, rhoV;
  bool converged = false;  // the Newton density steps met their tolerance
  int iterations = 0;      // outer Newton iterations used
};

struct SaturationAtP {  // solveSaturationAtP
  double T;  // K
  double rhoL, rhoV;
  bool converged = false;  // pressure or temperature tolerance met, last equilibrium sound
  int iterations = 0;      // false-position steps used
};

// Saturation state at the temperature or pressure classifyState handled.
struct SaturationRecord {
  double Tsat = 0, Psat = 0;  // K, kPa
  double vf = 0, vg = 0, uf = 0, ug = 0, hf = 0, hg = 0, sf = 0, sg = 0;
  double vfg = 0, ufg = 0, hfg = 0, sfg = 0;
  // False when the record is not a physically sound two-phase state (a value
  // is not finite, or the phase-equilibrium solution did not hold); rows that
  // depend on it must not be shown as right.
  bool valid = true;
};

// The saturated-liquid values of the record classifyState fills at a
// temperature, without the vapour's.
struct SaturatedLiquid {
  double Tsat = 0, Psat = 0;  // K, kPa
  double vf = 0, uf = 0, hf = 0, sf = 0;
};

struct CriticalThresholds {  // saturated liquid at the critical pressure
  double uCrit = 0, vCrit = 0, hCrit = 0, sCrit = 0;
};

struct DisplayReferenceOffsets {  // saturated liquid at 233.15 K, internal scale
  double hRef40 = 0, sRef40 = 0, uRef40 = 0;
};

// How an inverse solver ended: its result and the iterations it took.
struct InverseSolution {
  double value = 0;        // the solved pressure (kPa) or temperature (K)
  int iterations = 0;      // evaluations or passes used
  bool converged = false;  // the residual met the tolerance
  bool stagnated = false;  // stopped because the residual no longer changed, not because it was small
  double residual = 0;     // target minus value at the last evaluated state (kPa for volume)
  int dampedFrom = 0;      // iteration at which damping was switched on, 0 if never
};

// What a caller keeps between calls of one piece of work (one row): the
// temperature functions of the last temperature evaluated and the last
// saturation solved at a temperature and at a pressure, each depending on
// its key alone, so that no result depends on what the workspace held
// before; and the saturation record and second-property code of the last
// classification, which the letter interface reads back.
struct Workspace {
  PressureTemperatureTerms pressure;
  StateTemperatureTerms state;
  struct LastSaturationAtT {
    bool set = false;
    double T = 0;
    SaturationAtT value;
  } lastSaturationAtT;
  struct LastSaturationAtP {
    bool set = false;
    double P = 0;
    SaturationAtP value;
  } lastSaturationAtP;
  SaturationRecord record;
  std::int16_t secondPropertyCode = 0;
};

// The model itself: constants and tables fixed at construction, every
// operation const, so that one instance serves any number of threads, each
// with its own Workspace.
class Model {
 public:
  // Start-up: the coefficient data, the equation constants and the
  // equilibrium table, the reference state, the critical thresholds.
  Model();

  double molarMass() const;  // g/mol
  const DisplayReferenceOffsets& displayReferenceOffsets() const;
  CriticalConstants criticalConstants() const;

  // Equation of state.
  PressureTerms pressureFromTD(double rho, double T, Workspace& ws) const;
  // The same pressure, without the Gibbs energy, or without its slope either.
  PressureSlope pressureSlopeFromTD(double rho, double T, Workspace& ws) const;
  double pressureOnlyFromTD(double rho, double T, Workspace& ws) const;  // bar
  StateTerms stateTermsAt(double rho, double T, Workspace& ws) const;
  double pressureFromTV(double T, double v, Workspace& ws) const;  // kPa

  // Caloric properties at T and v from the state terms at (1/v, T).
  Caloric enthalpyFromTD(double T, double v, const StateTerms& terms, Workspace& ws) const;
  double entropyFromTD(double T, double v, const StateTerms& terms) const;
  // cv, cp, the speed of sound and the two pressure slopes at T (K) and
  // rho (mol/L), the pressure with them. A state where the isotherm does not
  // rise (dP/drho <= 0) has no speed of sound: w is 0 there.
  SinglePhase singlePhaseAt(double T, double rho, Workspace& ws) const;

  // Ancillary estimates (pressures in kPa).
  double estimateSaturationPressure(double T) const;
  double estimateLiquidDensity(double T) const;
  // The same correlation with its slope, one power for both: for guessing
  // where a liquid volume is reached, not for starting an equilibrium.
  struct DensityWithSlope {
    double rho, dRhodT;  // mol/L, mol/(L K)
  };
  DensityWithSlope liquidDensityCorrelation(double T) const;
  double estimateVaporDensity(double T, double P) const;
  double estimateSaturationTemperature(double P) const;

  // Phase equilibrium on the equation of state (pressures in bar).
  SaturationAtT solveSaturationAtT(double T, double rhoL, double rhoV, Workspace& ws) const;
  SaturationAtP solveSaturationAtP(double P, double T, double rhoL, double rhoV, Workspace& ws) const;
  // The same from the ancillary estimates at T (K), or at P (kPa).
  SaturationAtT saturationAtTFromEstimates(double T, Workspace& ws) const;
  SaturationAtP saturationAtPFromEstimates(double P, Workspace& ws) const;

  // Single-phase density from (P in bar, T); liquid on the saturation line.
  double densityFromTP(double P, double T, Workspace& ws) const;
  // Molar volume from (T, P in kPa).
  double volumeFromTP(double T, double P, Workspace& ws) const;

  // Classification of an entered pair; kind "t" or "p", letter one of
  // t p v u h s x (or empty). Values in the units above, P in kPa. The
  // saturation record and the second-property code go to ws.record and
  // ws.secondPropertyCode (1 u, 2 h, 3 s, 4 p or t, 5 v, 6 x).
  PhaseCode classifyState(double known, std::string_view kind, std::string_view letter, double value,
                          Workspace& ws) const;
  // The liquid values classifyState(T, "t", ...) would put in the record, the
  // record itself left as it is; at a temperature above the critical band,
  // where classifyState leaves the record alone, the record's own.
  SaturatedLiquid saturatedLiquidAt(double T, Workspace& ws) const;
  // Its vf alone (L/mol), without the caloric values.
  double saturatedLiquidVolumeAt(double T, Workspace& ws) const;
  const CriticalThresholds& criticalThresholds() const;

  // Inverse solvers (P in kPa). temperatureFromPH starts from the saturated
  // vapour of ws.record, which classifyState at this P has just filled.
  InverseSolution pressureFromTH(double T, double h, Workspace& ws) const;
  InverseSolution pressureFromTS(double T, double s, Workspace& ws) const;
  InverseSolution pressureFromTU(double T, double u, Workspace& ws) const;
  InverseSolution temperatureFromPH(double P, double h, Workspace& ws) const;
  InverseSolution temperatureFromPS(double P, double s, Workspace& ws) const;
  InverseSolution temperatureFromPU(double P, double u, Workspace& ws) const;
  InverseSolution temperatureFromPV(double P, double v, Workspace& ws) const;

  // Read-only views of the start-up data.
  const FluidData& fluidData() const { return fluid_; }
  const EquationConstants& equationConstants() const { return eq_; }
  const SolverSettings& solverSettings() const { return settings_; }
  const ReferenceState& referenceState() const { return reference_; }

 private:
  void loadFluidData();
  void initEquationConstants();
  void initReferenceState();
  void initCriticalThresholds();

  enum class Quantity { h, u, s };  // property an inverse solver matches
  struct TrialState {               // one evaluated (T, P) state of an inverse solver
    double v, h, u, s, cv, cp;
  };
  struct StartState {
    double x;  // starting pressure (kPa) or temperature (K)
    double v;  // its molar volume, L/mol
  };
  struct EstimateBand {
    double lo, hi;  // K
    // The estimate's root (K) and its slope there (kPa/K), where they are
    // good enough to tell a midpoint's side of the tolerance without
    // evaluating it (predicts).
    double root = 0, slope = 0;
    bool predicts = false;
  };
  EstimateBand estimateBand(double P, double tol) const;
  struct StartingDensities {
    double rhoL, rhoV;  // mol/L
  };
  StartingDensities startingDensities(double T, double P) const;
  double liquidDensityEstimate(double x, double xBeta) const;
  double vaporDensityEstimate(double T, double P, double x, double xBeta) const;
  // The pressure estimate tabulated along the saturation line, uniform in
  // 1/T from the triple point to the critical point: where the band's
  // Newton steps start.
  static constexpr std::size_t kEstimateNodes = 64;
  struct EstimateTable {
    std::array<double, kEstimateNodes> lnPr{};     // ln(Pest/Pc) of the ancillary
    std::array<double, kEstimateNodes> inverseT{};  // 1/K
    bool built = false;
  } estimateTable_;
  void buildEstimateTable();
  double estimateTemperatureStart(double lnPr) const;
  // Equilibrium densities solved on the equation of state at nodes uniform
  // in (1 - T/Tc)^(1/3), from the triple point to a little short of the
  // critical point: interpolated, a start some 1e-7 from the solution, so
  // that one Newton step settles an equilibrium the ancillary estimates take
  // three for. Each node is solved the first time a start near it is wanted,
  // by whichever thread wants it first; its value depends on nothing but the
  // node, so two threads that solve it at once store the same bits, and no
  // result depends on which nodes were solved before.
  static constexpr std::size_t kSaturationNodes = 256;
  enum class NodeState : std::uint8_t { Unsolved, Solved, Unsound };
  struct SaturationTable {
    mutable std::array<std::atomic<double>, kSaturationNodes> rhoL{};    // mol/L
    mutable std::array<std::atomic<double>, kSaturationNodes> lnRhoV{};  // ln(mol/L)
    mutable std::array<std::atomic<NodeState>, kSaturationNodes> state{};
    double sFirst = 0, sStep = 0;  // node 0 nearest the critical point
    bool laidOut = false;
  } saturationTable_;
  void buildSaturationTable();
  // Node k's state, solved now when it has not been.
  NodeState saturationNode(std::size_t k) const;
  bool tabulatedDensities(double T, StartingDensities& start) const;
  TrialState evaluateTrial(double T, double P, Workspace& ws) const;
  StartState pressureStart(double T, Workspace& ws) const;
  StartState temperatureStart(double P, Workspace& ws) const;
  InverseSolution solvePressure(double T, double target, Quantity q, Workspace& ws) const;
  InverseSolution solveTemperature(double P, double target, Quantity q, StartState start, bool damping,
                                   Workspace& ws) const;
  void computePressureTerms(double T, PressureTemperatureTerms& c) const;
  void computeGibbsWeights(PressureTemperatureTerms& c) const;
  void computeStateTemperatureTerms(double T, StateTemperatureTerms& c) const;

  FluidData fluid_;
  EquationConstants eq_;
  SolverSettings settings_;
  StartupConstants startup_;
  ReferenceState reference_;
  DisplayReferenceOffsets displayOffsets_;
  CriticalThresholds thresholds_;
};

}  // namespace r134a
