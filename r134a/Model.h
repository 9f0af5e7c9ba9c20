#pragma once
// Refrigerant-134a from the 32-term modified Benedict-Webb-Rubin equation of
// state, per mole, in 64-bit arithmetic. No screen code, no display units.
//
// Units: T in K; molar density rho in mol/L; molar volume v in L/mol;
// u and h in J/mol; s, cv, cp in J/(mol K). The equation of state works with
// pressure in bar; the ancillary estimates, the saturation record and the
// inverse solvers with pressure in kPa (1 bar = 100 kPa).

#include <array>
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

struct StateTerms {  // prepareStateTerms
  double dPdT = 0;        // bar/K at constant rho
  double dPdRho = 0;      // bar L/mol at constant T
  double cvResidual = 0;  // residual cv / R
  double sResidual = 0;   // residual s / R
  double uResidual = 0;   // residual u / (R T)
};

struct Caloric {  // enthalpyFromTD
  double h, cv, cp;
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

// Saturation state at the last temperature or pressure classifyState handled.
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

class Model {
 public:
  // Start-up: loadFluidData, initReferenceState, initCriticalThresholds.
  Model();

  // Start-up steps (public so that they can be exercised one by one).
  void loadFluidData();
  void initEquationConstants();
  void initReferenceState();
  void initCriticalThresholds();

  double molarMass() const;  // g/mol
  const DisplayReferenceOffsets& displayReferenceOffsets() const;
  CriticalConstants criticalConstants() const;

  // Equation of state.
  PressureTerms pressureFromTD(double rho, double T);
  // The same pressure, without the Gibbs energy, or without its slope either.
  PressureSlope pressureSlopeFromTD(double rho, double T);
  double pressureOnlyFromTD(double rho, double T);  // bar
  void prepareStateTerms(double rho, double T);
  const StateTerms& stateTerms() const;
  double pressureFromTV(double T, double v);  // kPa

  // Caloric properties; prepareStateTerms(1/v, T) must be the last state prepared.
  Caloric enthalpyFromTD(double T, double v);
  double entropyFromTD(double T, double v);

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
  SaturationAtT solveSaturationAtT(double T, double rhoL, double rhoV);
  SaturationAtP solveSaturationAtP(double P, double T, double rhoL, double rhoV);
  // The same from the ancillary estimates at T (K), or at P (kPa).
  SaturationAtT saturationAtTFromEstimates(double T);
  SaturationAtP saturationAtPFromEstimates(double P);

  // Single-phase density from (P in bar, T); liquid on the saturation line.
  double densityFromTP(double P, double T);
  // Molar volume from (T, P in kPa).
  double volumeFromTP(double T, double P);

  // Classification of an entered pair; kind "t" or "p", letter one of
  // t p v u h s x (or empty). Values in the units above, P in kPa.
  PhaseCode classifyState(double known, std::string_view kind, std::string_view letter, double value);
  const SaturationRecord& saturationRecord() const;
  // The liquid values classifyState(T, "t", ...) would put in the record, the
  // record itself left as it is; at a temperature above the critical band,
  // where classifyState leaves the record alone, the record's own.
  SaturatedLiquid saturatedLiquidAt(double T);
  // Its vf alone (L/mol), without the caloric values.
  double saturatedLiquidVolumeAt(double T);
  std::int16_t secondPropertyCode() const;  // 1 u, 2 h, 3 s, 4 p or t, 5 v, 6 x
  const CriticalThresholds& criticalThresholds() const;

  // Inverse solvers (P in kPa).
  double pressureFromTH(double T, double h);
  double pressureFromTS(double T, double s);
  double pressureFromTU(double T, double u);
  double temperatureFromPH(double P, double h);
  double temperatureFromPS(double P, double s);
  double temperatureFromPU(double P, double u);
  double temperatureFromPV(double P, double v);

  // Read-only views of the start-up data, and how the last inverse solver stopped.
  const FluidData& fluidData() const { return fluid_; }
  const EquationConstants& equationConstants() const { return eq_; }
  const SolverSettings& solverSettings() const { return settings_; }
  const ReferenceState& referenceState() const { return reference_; }
  const SolverTrace& lastSolverTrace() const { return trace_; }

 private:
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
  // critical point, each when first needed: interpolated, a start some
  // 1e-7 from the solution, so that one Newton step settles an equilibrium
  // the ancillary estimates take three for.
  static constexpr std::size_t kSaturationNodes = 256;
  enum class NodeState : std::uint8_t { Unsolved, Solved, Unsound };
  struct SaturationTable {
    std::array<double, kSaturationNodes> rhoL{};    // mol/L
    std::array<double, kSaturationNodes> lnRhoV{};  // ln(mol/L)
    std::array<NodeState, kSaturationNodes> state{};
    double sFirst = 0, sStep = 0;  // node 0 nearest the critical point
    bool laidOut = false;
  } saturationTable_;
  void buildSaturationTable();
  bool saturationNode(std::size_t k);
  bool tabulatedDensities(double T, StartingDensities& start);
  TrialState evaluateTrial(double T, double P);
  StartState pressureStart(double T);
  StartState temperatureStart(double P);
  double solvePressure(double T, double target, Quantity q);
  double solveTemperature(double P, double target, Quantity q, StartState start, bool damping);
  void computePressureTerms(double T);
  void computeGibbsWeights();
  void computeStateTemperatureTerms(double T);

  FluidData fluid_;
  EquationConstants eq_;
  SolverSettings settings_;
  StartupConstants startup_;
  PressureTemperatureTerms pressureCache_;
  StateTemperatureTerms stateCache_;
  StateTerms stateTerms_;
  ReferenceState reference_;
  DisplayReferenceOffsets displayOffsets_;
  SaturationRecord record_;
  std::int16_t secondPropertyCode_ = 0;
  CriticalThresholds thresholds_;
  SolverTrace trace_;
  // The last saturation solved from the ancillary starts at a temperature and
  // at a pressure: the classification and the inverse solvers of one row ask
  // for the same one, and the solve depends on nothing but its argument.
  struct LastSaturationAtT {
    bool set = false;
    double T = 0;
    SaturationAtT value;
  } lastSaturationAtT_;
  struct LastSaturationAtP {
    bool set = false;
    double P = 0;
    SaturationAtP value;
  } lastSaturationAtP_;
};

}  // namespace r134a
