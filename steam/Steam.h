// The state of water and steam from any pair of the property table's values
// (T or p first, then the other of p or T, or v, u, h, s or x), on the
// industrial formulation IAPWS-IF97 (IAPWS R7-97(2012)).
//
// Units: T in K, p in MPa, v in m3/kg, u and h in kJ/kg, s in kJ/(kg K).
// Reference state: u = 0 and s = 0 for the saturated liquid at the triple
// point (273.16 K).
// Range: 273.15 K to 1073.15 K at 0 < p <= 100 MPa, and 1073.15 K to
// 2273.15 K at 0 < p <= 50 MPa.
#pragma once

#include "steam/Boundaries.h"
#include "steam/Properties.h"

namespace steam {

enum class Phase { CompressedLiquid, SaturatedMixture, SuperheatedVapour, Supercritical };

// Why a pair gives no state: OutOfRange (a value lies outside the range of
// the formulation, or is not a number), QualityAboveCritical (a quality
// above the critical temperature or pressure), SaturationLineUnfixed (T and
// p both on the saturation line), NoState (no state in the range has the
// pair), NotUnique (more than one state has it), NotConverged (a solve did
// not reproduce the pair).
enum class Status { Ok, OutOfRange, QualityAboveCritical, SaturationLineUnfixed, NoState, NotUnique, NotConverged };

// x is the quality of a saturated mixture, else -1. A mixture has region Four.
struct State {
    double T, p, v, u, h, s, x;
    Region region;
    Phase phase;
};

// state is meaningful only when status is Ok.
struct Flash {
    State state;
    Status status;
};

// Every state returned with Ok reproduces both entered values on the forward
// equations to within this relative tolerance (of the value, or of
// 1 kJ/kg for u and h, 1e-3 kJ/(kg K) for s).
inline constexpr double kFlashTolerance = 1e-9;

// Pairs that can have two states (NotUnique):
// - (p, v): liquid colder than its density maximum (near 4 C at low p) has
//   the volume of a warmer liquid too;
// - (T, s) and (T, u): below about 4 C a compressed liquid's s (and, at
//   high p, u) exceeds the saturated liquid's, so a wet mixture has it too;
// - (T, h): a compressed liquid's h exceeds hf(T) almost everywhere below
//   about 520 K, and above it h has a minimum along the isotherm, so wet
//   steam of low quality, or a second liquid state, has the same h.
// Every (p, h), (p, s), (p, u) and (T, v) has one state at most. Isotherms
// are followed down to 1e-15 MPa. A value inside the small step between the
// equations of two regions at their boundary (623.15 K, B23, 1073.15 K) is
// solved on one of them continued a hair past the boundary, and on the
// isotherms 623.15 K and 1073.15 K on whichever of the two regions that
// share it reaches the value.

Flash stateFromTP(double T, double p);
Flash stateFromTV(double T, double v);
Flash stateFromTU(double T, double u);
Flash stateFromTH(double T, double h);
Flash stateFromTS(double T, double s);
Flash stateFromTX(double T, double x);
Flash stateFromPV(double p, double v);
Flash stateFromPU(double p, double u);
Flash stateFromPH(double p, double h);
Flash stateFromPS(double p, double s);
Flash stateFromPX(double p, double x);

// The saturated liquid and vapour at T in K (273.15 K <= T <= Tc) or at p in
// MPa (psat(273.15 K) <= p <= pc); ok is false outside. Within about 3.5e-5 K
// of Tc the saturation pressure lies a hair above the loop of region 3's
// isotherm and the states are taken at the loop's top; at Tc or pc both are
// the critical state.
struct Saturation {
    double T, p;
    State liquid, vapour;
    bool ok;
};
Saturation saturationAtT(double T);
Saturation saturationAtP(double p);

// A single-phase state as a table shows it, (T in K, p in MPa, v in m3/kg),
// on the region's equation that gives it, with every derivative: regions 1,
// 2 and 5 at (T, p), region 3 at (1/v, T). A state on the saturation line
// or a hair past a region boundary is on whichever equation reproduces the
// other of v or p; ok is false when none does to within kShownStateTolerance
// (of v, or of the density the pressure's difference amounts to).
struct ShownState {
    Properties properties;
    Region region;
    bool ok;
};
inline constexpr double kShownStateTolerance = 1e-7;
ShownState shownStateProperties(double T, double p, double v);

}  // namespace steam
