// Steam's part of the sweep: the grid of pairs typed into the Steam table
// and the checks of each row against the IAPWS-IF97 region equations:
//   - a valid row shows the typed values within the rounding of its texts;
//   - a single-phase row satisfies the equation of its region at its shown
//     values, and a mixture lies on the saturation line and follows the
//     lever rule, within what the shown digits allow;
//   - the row re-entered by each other pair of its shown values comes back
//     to the same shown state within the rounding of the typed pair carried
//     through the state's sensitivities.

#include "SteamSweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/NumberReading.h"
#include "engine/RowEngine.h"
#include "steam/Boundaries.h"
#include "steam/Constants.h"
#include "steam/Region1.h"
#include "steam/Region2.h"
#include "steam/Region3.h"
#include "steam/Region4.h"
#include "steam/Region5.h"
#include "steam/Rows.h"
#include "steam/Steam.h"
#include "units/Units.h"

namespace steam_sweep {

namespace {

using sweep::spread;
using sweep::typed;

std::string huge() { return std::string(sweep::kHuge); }

// Factors from English display units to the model's SI units, with the
// International Table Btu of steam tables.
namespace english {
constexpr double kKelvinPerRankine = 1.0 / units::kRankinePerKelvin;
constexpr double kRankineAtZeroF = units::kRankineAtZeroFahrenheit;
constexpr double kMegapascalPerPsi = units::kMegapascalPerPsi;
constexpr double kCubicMetrePerKgPerCubicFootPerLbm = units::kCubicMetrePerKgPerCubicFootPerLbm;
constexpr double kKilojoulePerKgPerBtuPerLbm = units::kKilojoulePerKgPerBtuPerLbm;
constexpr double kEntropyFactor = units::kKilojoulePerKgKelvinPerBtuPerLbmRankine;  // kJ/(kg K) per Btu/(lbm R)
}  // namespace english

// The counts of the re-entries that came back otherwise, by what the
// rounding of the shown pair explains.
constexpr const char* kNotUnique = "re-entries not unique, by pair";
constexpr const char* kRoundedOut = "re-entries past a range limit by the rounding of the shown pair";
constexpr const char* kTooWide = "re-entries too wide to show";
constexpr const char* kLeftBranch = "re-entries past a fold or the saturation line by rounding";
constexpr const char* kBeyondFirstOrder = "re-entries beyond first order, same state";

using engine::Property;
using engine::RowFault;
using engine::UnitSystem;
using Row = engine::RowResult<double>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::array<Property, 6> kNumbered{Property::T, Property::P, Property::v,
                                            Property::u, Property::h, Property::s};
// The column of a property, 0..6.
std::size_t idx(Property p) {
  const auto i = static_cast<std::size_t>(p);
  return i < 7 ? i : 6;
}
char letterOf(Property p) { return "TPvuhsx"[idx(p)]; }

// --- Display units and the model's units (K, MPa, m3/kg, kJ/kg, kJ/(kg K)).

struct Units {
  bool english;
  // A display value in the model's units.
  double toModel(Property p, double d) const {
    using namespace english;
    switch (p) {
      case Property::T: return english ? (d + kRankineAtZeroF) * kKelvinPerRankine : d + 273.15;
      case Property::P: return english ? d * kMegapascalPerPsi : d;
      default: return d * scale(p);
    }
  }
  double fromModel(Property p, double m) const {
    using namespace english;
    switch (p) {
      case Property::T: return english ? m / kKelvinPerRankine - kRankineAtZeroF : m - 273.15;
      case Property::P: return english ? m / kMegapascalPerPsi : m;
      default: return m / scale(p);
    }
  }
  // Model units per display unit, for differences.
  double scale(Property p) const {
    using namespace english;
    if (!english) return 1;
    switch (p) {
      case Property::T: return kKelvinPerRankine;
      case Property::P: return kMegapascalPerPsi;
      case Property::v: return kCubicMetrePerKgPerCubicFootPerLbm;
      case Property::u:
      case Property::h: return kKilojoulePerKgPerBtuPerLbm;
      case Property::s: return kEntropyFactor;
      case Property::x: return 1;
    }
    return 1;
  }
};

// --- What a row shows.

// One shown number in the model's units, and half a unit of its last printed
// digit (the rounding of the mask), also in the model's units.
using Shown = sweep::ShownNumber;

Shown readShown(const std::string& cell, Property p, const Units& u) {
  Shown n = sweep::readShown(cell);
  if (!n.present) return n;
  n.value = u.toModel(p, n.value);
  n.half *= u.scale(p);
  return n;
}

using ShownRow = std::array<Shown, 7>;  // T P v u h s x

ShownRow readRow(const Row& r, const Units& u) {
  ShownRow s;
  for (Property p : engine::kProperties) s[idx(p)] = readShown(r.texts[idx(p)], p, u);
  if (r.phase != engine::RowPhase::SaturatedMixture) s[idx(Property::x)] = Shown{};
  return s;
}

// The exact state behind a valid row, in the model's units.
std::array<double, 7> exactState(const Row& r, const Units& u) {
  std::array<double, 7> y{};
  for (Property p : engine::kProperties) y[idx(p)] = u.toModel(p, engine::valueOf(r.state, p));
  y[idx(Property::x)] = r.state.x;
  return y;
}

// --- The model seen from the checks: a state and its sensitivities.
//
// A state of one region, with the seven properties and their derivatives in
// two independent variables (a, b): (T, p) on the Gibbs equations of regions
// 1, 2 and 5, (T, v) on region 3's Helmholtz equation, (T, x) in the wet
// region.
struct Local {
  bool ok = false;
  std::array<double, 7> y{};
  std::array<std::array<double, 2>, 7> g{};
};

Local gibbsLocal(steam::Region r, double T, double p) {
  const steam::Properties q = r == steam::Region::One   ? steam::region1::at(T, p)
                              : r == steam::Region::Five ? steam::region5::at(T, p)
                                                         : steam::region2::at(T, p);
  Local l;
  l.y = {T, p, q.v, q.u, q.h, q.s, -1};
  l.g[idx(Property::T)] = {1, 0};
  l.g[idx(Property::P)] = {0, 1};
  l.g[idx(Property::v)] = {q.dvdT, q.dvdp};
  l.g[idx(Property::u)] = {q.cp - 1000 * p * q.dvdT, -1000 * (T * q.dvdT + p * q.dvdp)};
  l.g[idx(Property::h)] = {q.cp, 1000 * (q.v - T * q.dvdT)};
  l.g[idx(Property::s)] = {q.cp / T, -1000 * q.dvdT};
  l.g[idx(Property::x)] = {0, 0};
  l.ok = std::isfinite(q.v) && std::isfinite(q.h) && std::isfinite(q.cp) && q.v > 0;
  return l;
}

Local region3Local(double T, double v) {
  const steam::Properties q = steam::region3::at(1 / v, T);
  Local l;
  l.y = {T, q.p, v, q.u, q.h, q.s, -1};
  l.g[idx(Property::T)] = {1, 0};
  l.g[idx(Property::P)] = {q.dpdT, q.dpdv};
  l.g[idx(Property::v)] = {0, 1};
  l.g[idx(Property::u)] = {q.cv, 1000 * (T * q.dpdT - q.p)};
  l.g[idx(Property::h)] = {q.cv + 1000 * v * q.dpdT, 1000 * (T * q.dpdT + v * q.dpdv)};
  l.g[idx(Property::s)] = {q.cv / T, 1000 * q.dpdT};
  l.g[idx(Property::x)] = {0, 0};
  l.ok = std::isfinite(q.p) && std::isfinite(q.h) && std::isfinite(q.cv);
  return l;
}

// The saturated liquid and vapour at T as seven-property arrays.
struct SatArrays {
  bool ok = false;
  std::array<double, 7> f{}, g{};
};
SatArrays satAt(double T) {
  const steam::Saturation s = steam::saturationAtT(T);
  SatArrays a;
  if (!s.ok) return a;
  a.f = {s.T, s.p, s.liquid.v, s.liquid.u, s.liquid.h, s.liquid.s, 0};
  a.g = {s.T, s.p, s.vapour.v, s.vapour.u, s.vapour.h, s.vapour.s, 1};
  a.ok = true;
  return a;
}

// A wet state at (T, x); the derivatives in T are central differences of the
// saturation states 1e-3 K apart (one-sided next to the critical point).
Local mixtureLocal(double T, double x) {
  Local l;
  const SatArrays m = satAt(T);
  if (!m.ok) return l;
  const double d = 1e-3;
  SatArrays lo = satAt(T - d), hi = satAt(T + d);
  double span = 2 * d;
  if (!hi.ok) hi = m, span = d;
  if (!lo.ok) lo = m, span -= d;
  if (!(span > 0)) return l;
  for (std::size_t k = 0; k < 6; ++k) {
    l.y[k] = m.f[k] + x * (m.g[k] - m.f[k]);
    const double yHi = hi.f[k] + x * (hi.g[k] - hi.f[k]), yLo = lo.f[k] + x * (lo.g[k] - lo.f[k]);
    l.g[k] = {(yHi - yLo) / span, m.g[k] - m.f[k]};
  }
  l.y[idx(Property::T)] = T;
  l.g[idx(Property::T)] = {1, 0};
  l.y[idx(Property::x)] = x;
  l.g[idx(Property::x)] = {0, 1};
  l.ok = true;
  return l;
}

// The equation a state lies on: a Gibbs region in (T, p), region 3 in
// (T, v) or the wet region in (T, x).
enum class Kind { Gibbs, Three, Wet };
struct Branch {
  Kind kind;
  steam::Region region;
  double a, b;  // the state's own variables
};

Local localAt(const Branch& br, double a, double b) {
  switch (br.kind) {
    case Kind::Gibbs: return gibbsLocal(br.region, a, b);
    case Kind::Three: return region3Local(a, b);
    case Kind::Wet: return mixtureLocal(a, b);
  }
  return {};
}

// The model's flash for a pair in its own units.
steam::Flash modelFlash(Property A, double a, Property B, double b) {
  const bool t = A == Property::T;
  switch (B) {
    case Property::T: return steam::stateFromTP(b, a);
    case Property::P: return steam::stateFromTP(a, b);
    case Property::v: return t ? steam::stateFromTV(a, b) : steam::stateFromPV(a, b);
    case Property::u: return t ? steam::stateFromTU(a, b) : steam::stateFromPU(a, b);
    case Property::h: return t ? steam::stateFromTH(a, b) : steam::stateFromPH(a, b);
    case Property::s: return t ? steam::stateFromTS(a, b) : steam::stateFromPS(a, b);
    case Property::x: return t ? steam::stateFromTX(a, b) : steam::stateFromPX(a, b);
  }
  return {};
}

// The branch of the exact state behind a valid row typed as (A, a, B, b):
// the region is the one the model solved the pair on, which next to a
// boundary may be the neighbouring region's equation continued a hair past
// it.
Branch branchOfRow(const Row& r, const Units& u, Property A, const std::string& a, Property B, const std::string& b) {
  const std::array<double, 7> y = exactState(r, u);
  const double T = y[0], p = y[1], v = y[2];
  using steam::Region;
  if (r.phase == engine::RowPhase::SaturatedMixture) return {Kind::Wet, Region::Four, T, y[6]};
  const double bv = engine::readNumber<double>(b).value;
  const steam::Flash f = modelFlash(A, u.toModel(A, engine::readNumber<double>(a).value), B,
                                    B == Property::x ? std::clamp(bv, 0.0, 1.0) : u.toModel(B, bv));
  Region region = f.status == steam::Status::Ok ? f.state.region : steam::regionTP(T, p);
  if (region == Region::Four) region = T <= steam::kTemperature13 ? Region::One : Region::Three;
  if (region == Region::Three) return {Kind::Three, region, T, v};
  return {Kind::Gibbs, region, T, p};
}

// The step between the equations of two neighbouring single-phase regions
// on their boundary at pressure p: region b's properties less region a's at
// the same T and p (1/3 at 623.15 K, 2/3 on B23, 2/5 at 1073.15 K); zero
// for regions that do not meet there.
std::array<double, 7> boundaryStep(steam::Region a, steam::Region b, double p) {
  using steam::Region;
  std::array<double, 7> d{};
  auto props = [](const steam::Properties& q) { return std::array<double, 7>{q.T, q.p, q.v, q.u, q.h, q.s, 0}; };
  auto region3 = [](double t, double pp) -> std::optional<steam::Properties> {
    const steam::region3::Density rho = steam::region3::densityTP(t, pp);
    if (!rho.ok) return std::nullopt;
    return steam::region3::at(rho.rho, t);
  };
  std::optional<steam::Properties> qa, qb;
  auto pairIs = [&](Region x, Region y) { return (a == x && b == y) || (a == y && b == x); };
  auto of = [&](Region r, double t) -> std::optional<steam::Properties> {
    if (r == Region::One) return steam::region1::at(t, p);
    if (r == Region::Two) return steam::region2::at(t, p);
    if (r == Region::Five) return steam::region5::at(t, p);
    return region3(t, p);
  };
  double Tb = 0;
  if (pairIs(Region::One, Region::Three) && p >= steam::region4::kPressure13) Tb = steam::kTemperature13;
  if (pairIs(Region::Two, Region::Three) && p >= steam::region4::kPressure13 && p <= steam::kMaxPressure)
    Tb = steam::b23Temperature(p);
  if (pairIs(Region::Two, Region::Five) && p <= steam::kMaxPressure5) Tb = steam::kTemperature25;
  if (Tb == 0) return d;
  qa = of(a, Tb), qb = of(b, Tb);
  if (!qa || !qb) return d;
  const auto ya = props(*qa), yb = props(*qb);
  for (std::size_t k = 0; k < 7; ++k) d[k] = yb[k] - ya[k];
  return d;
}

// The state on a branch with the pair (A, B) at the values (tA, tB), by
// Newton steps from the branch's own state; ok only when the steps converge
// to a stable state in the range (for a single phase, the state the model
// has at its T and p; for a mixture, a quality of 0 to 1 below the critical
// point).
// converged: the steps reached the pair in the range; region: the model's
// region at the converged T and p.
struct BranchState {
  bool ok = false, converged = false;
  steam::Region region = steam::Region::Four;
  Local l;
};

// Regions whose equations meet with a step between single-phase states (not
// across the saturation line).
bool stepBetween(steam::Region a, steam::Region b) {
  using steam::Region;
  auto is = [&](Region x, Region y) { return (a == x && b == y) || (a == y && b == x); };
  return is(Region::One, Region::Three) || is(Region::Two, Region::Three) || is(Region::Two, Region::Five);
}
BranchState solveOnBranch(const Branch& br, Property A, double tA, Property B, double tB) {
  double a = br.a, b = br.b;
  BranchState out;
  for (int k = 0; k < 40; ++k) {
    const Local l = localAt(br, a, b);
    if (!l.ok) return out;
    const double rA = l.y[idx(A)] - tA, rB = l.y[idx(B)] - tB;
    // relative in T, p and v (a typed p of 0 is never reached), of 1 kJ/kg
    // in u and h, 1e-3 kJ/(kg K) in s
    auto scale = [](Property q, double t) {
      switch (q) {
        case Property::u:
        case Property::h: return std::max(std::fabs(t), 1.0);
        case Property::s: return std::max(std::fabs(t), 1e-3);
        case Property::x: return 1.0;
        default: return std::fabs(t);
      }
    };
    if (std::fabs(rA) <= 1e-11 * scale(A, tA) && std::fabs(rB) <= 1e-11 * scale(B, tB)) {
      out.l = l;
      break;
    }
    const auto& ga = l.g[idx(A)];
    const auto& gb = l.g[idx(B)];
    const double det = ga[0] * gb[1] - ga[1] * gb[0];
    if (!(std::fabs(det) > 0) || !std::isfinite(det)) return out;
    double da = (-rA * gb[1] + rB * ga[1]) / det, db = (-ga[0] * rB + gb[0] * rA) / det;
    da = std::clamp(da, -50.0, 50.0);
    if (br.kind != Kind::Wet) db = std::clamp(db, -0.5 * b, b);
    a += da, b += db;
    if (k == 39) return out;
  }
  const double T = out.l.y[0], p = out.l.y[1];
  if (!(T >= steam::kMinTemperature && T <= steam::kMaxTemperature && p > 0 && p <= steam::kMaxPressure)) return out;
  if (T > steam::kTemperature25 && p > steam::kMaxPressure5) return out;
  if (br.kind == Kind::Wet) {
    out.ok = b >= 0 && b <= 1 && T < steam::kCriticalTemperature;
    return out;
  }
  // the model's own state at this T and p, on the branch's equation
  const steam::Flash f = steam::stateFromTP(T, p);
  out.converged = f.status == steam::Status::Ok;
  out.region = f.state.region;
  out.ok = f.status == steam::Status::Ok && f.state.region == br.region &&
           std::fabs(f.state.v - out.l.y[2]) <= 1e-7 * out.l.y[2];
  return out;
}

// Sensitivities of the seven properties to the pair (A, B) at a state: row k
// holds (dy_k/dA at constant B, dy_k/dB at constant A), from the inverse of
// the pair's Jacobian in the state's own variables. A singular Jacobian (a
// pair that hardly fixes the state there) gives infinite sensitivities.
std::array<std::array<double, 2>, 7> pairSensitivities(const Local& l, Property A, Property B) {
  const auto& ga = l.g[idx(A)];
  const auto& gb = l.g[idx(B)];
  const double det = ga[0] * gb[1] - ga[1] * gb[0];
  std::array<std::array<double, 2>, 7> out{};
  for (std::size_t k = 0; k < 7; ++k) {
    if (!(std::fabs(det) > 0) || !std::isfinite(det)) {
      out[k] = {kInf, kInf};
      continue;
    }
    // (da, db) = J^-1 (dA, dB); J = [[ga0, ga1], [gb0, gb1]]
    const double dadA = gb[1] / det, dadB = -ga[1] / det, dbdA = -gb[0] / det, dbdB = ga[0] / det;
    out[k] = {l.g[k][0] * dadA + l.g[k][1] * dbdA, l.g[k][0] * dadB + l.g[k][1] * dbdB};
  }
  return out;
}

// Slack of a comparison of one property at value y: the flash reproduces its
// pair to 1e-9 relative (of 1 kJ/kg, 1e-3 kJ/(kg K) at least), and a value
// passes a few conversions and roundings of 64-bit arithmetic.
double slack(Property p, double y) {
  switch (p) {
    case Property::u:
    case Property::h: return 2e-9 * std::max(std::fabs(y), 1.0);
    case Property::s: return 2e-9 * std::max(std::fabs(y), 1e-3);
    case Property::x: return 1e-12;
    default: return 2e-9 * std::fabs(y) + 1e-300;
  }
}


// --- The grid.

std::vector<double> knownValues(Property known, sweep::Grid grid) {
  const int n = grid == sweep::Grid::Full ? 100 : grid == sweep::Grid::Reduced ? 16 : 3;
  std::vector<double> v;
  const double Tc = steam::kCriticalTemperature, pc = steam::kCriticalPressure;
  if (known == Property::T) {
    v = spread(273.15, 2273.15, n, false);
    v.insert(v.end(), {273.15, 273.16, 2273.15, Tc - 0.001, Tc + 0.001, 623.15, 1073.15});
    if (grid == sweep::Grid::Smoke) return v;
    v.insert(v.end(), {273.149, 2273.151, 200, 3000, Tc - 1, Tc - 0.1, Tc - 0.01, Tc, Tc + 0.01, Tc + 0.1,
                       Tc + 1, 623.14, 623.16, 1073.14, 1073.16, steam::b23Temperature(50),
                       steam::b23Temperature(90), steam::kTemperatureB23Max, 373.15, 277.13});
  } else {
    v = spread(1e-6, 100, n, true);
    v.insert(v.end(), {100, 50, pc * 0.9999, pc * 1.0001, steam::region4::kPressure13});
    if (grid == sweep::Grid::Smoke) return v;
    v.insert(v.end(), {1e-7, steam::region4::kMinPressure, 0.000611, 0.1013, 100.001, 1000, pc * 0.999,
                       pc * 0.99999, pc, pc * 1.00001, pc * 1.001, 49.999, 50.001, 16.53, 25, 40,
                       steam::b23Pressure(700), 0.001, 1, 10});
  }
  return v;
}

std::vector<std::string> knownTexts(Property known, const Units& u, sweep::Grid grid) {
  std::vector<std::string> t;
  for (double m : knownValues(known, grid)) t.push_back(typed(u.fromModel(known, m), 7));
  t.insert(t.end(), {"0", huge()});
  if (grid != sweep::Grid::Smoke) t.insert(t.end(), {"-1", "-0", ".", "1.2.3", "-", "+-1", std::string(sweep::kMinusHuge)});
  std::sort(t.begin(), t.end());
  t.erase(std::unique(t.begin(), t.end()), t.end());
  return t;
}

// Second-property windows in the model's units: (lo, hi, logarithmic).
struct Window {
  double lo, hi;
  bool logarithmic;
};
Window secondWindow(Property p) {
  switch (p) {
    case Property::T: return {100, 3300, false};
    case Property::P: return {1e-9, 1000, true};
    case Property::v: return {1e-5, 1e9, true};
    case Property::u: return {-500, 6500, false};
    case Property::h: return {-500, 8500, false};
    case Property::s: return {-3, 20, false};
    default: return {-0.5, 1.5, false};
  }
}

// Second values for one known value, typed in display units with six
// significant digits: the window, a hair below, on and above the saturated
// liquid and vapour at the known value, the region boundaries along the
// line, and texts that are no number.
std::vector<std::string> secondTexts(Property known, double knownModel, Property second, const Units& u,
                                     sweep::Grid grid) {
  const Window w = secondWindow(second);
  const int n = grid == sweep::Grid::Full ? 240 : grid == sweep::Grid::Reduced ? 36 : 6;
  std::vector<double> m = spread(w.lo, w.hi, n, w.logarithmic);
  const bool knownT = known == Property::T;
  std::optional<SatArrays> sat;
  if (knownT && knownModel >= steam::kMinTemperature && knownModel < steam::kCriticalTemperature) {
    sat = satAt(knownModel);
  } else if (!knownT && knownModel >= steam::region4::kMinPressure && knownModel < steam::kCriticalPressure) {
    const steam::Saturation s = steam::saturationAtP(knownModel);
    if (s.ok) sat = SatArrays{true, {s.T, s.p, s.liquid.v, s.liquid.u, s.liquid.h, s.liquid.s, 0},
                              {s.T, s.p, s.vapour.v, s.vapour.u, s.vapour.h, s.vapour.s, 1}};
  }
  auto around = [&](double y, double d) {
    for (double k : {-1.0, -1e-2, -1e-4, 0.0, 1e-4, 1e-2, 1.0}) m.push_back(y + k * d);
  };
  if (sat && sat->ok && second != Property::x) {
    const std::size_t k = idx(second);
    if (second == Property::T || second == Property::P) {
      around(sat->f[k], 1e-3 * sat->f[k]);
    } else {
      const double d = 1e-3 * std::fabs(sat->g[k] - sat->f[k]);
      around(sat->f[k], d);
      around(sat->g[k], d);
    }
  }
  if (grid != sweep::Grid::Smoke) {
    if (!knownT && second == Property::T) {
      for (double T : {623.15, 1073.15, steam::kTemperatureB23Max}) around(T, 1e-3);
      if (knownModel > steam::region4::kPressure13 && knownModel <= 100) around(steam::b23Temperature(knownModel), 1e-3);
    }
    if (knownT && second == Property::P) {
      around(50, 1e-3);
      around(100, 1e-3);
      if (knownModel > 623.15 && knownModel <= steam::kTemperatureB23Max) around(steam::b23Pressure(knownModel), 1e-3);
    }
  }
  std::vector<std::string> t;
  for (double y : m) t.push_back(second == Property::x ? typed(y, 6) : typed(u.fromModel(second, y), 6));
  if (second == Property::x) {
    t.insert(t.end(), {"-5", "0", "0.0001", "0.9999", "1", "5", huge(), ".", "0.5.5"});
  } else {
    t.insert(t.end(), {"-1", "0", "-0", "0.0000001", "99999999", huge(), std::string(sweep::kMinusHuge), ".", "-", "1.2.3"});
  }
  std::sort(t.begin(), t.end());
  t.erase(std::unique(t.begin(), t.end()), t.end());
  return t;
}


// --- The checks.

class Checks final : public sweep::FluidChecks {
 public:
  Checks(const engine::FluidRows& rows, UnitSystem units, sweep::Grid grid)
      : rows_(rows), units_(units), u_{units == UnitSystem::English}, grid_(grid) {}

  std::vector<std::string> knownTexts(Property known) override { return steam_sweep::knownTexts(known, u_, grid_); }
  std::vector<std::string> secondTexts(Property known, const std::string& knownText, Property second) override {
    const double km = u_.toModel(known, engine::readNumber<double>(knownText).value);
    return steam_sweep::secondTexts(known, km, second, u_, grid_);
  }

  void checkValid(const sweep::Pair& pair, const engine::FluidRow& r, sweep::Findings& f,
                  sweep::Counts& counts) override {
    counts_ = &counts;
    const ShownRow s = readRow(r, u_);
    checkTyped(r, s, pair.known, pair.knownText, pair.second, pair.secondText, f.problems);
    checkForward(r, s, f.problems);
    checkRoundTrips(r, s, pair.known, pair.knownText, pair.second, pair.secondText, f.problems);
    counts_ = nullptr;
  }

 private:
  static std::string mismatch(const char* what, Property p, const Shown& s, double expected, double tol) {
    std::ostringstream o;
    o.precision(10);
    o << what << " " << letterOf(p) << ": shown " << s.text << " (" << s.value << "), expected " << expected
      << " +- " << tol;
    return o.str();
  }

  // The typed values come back within the rounding of the shown texts (a
  // quality as the table stores it, clamped to 0..1).
  void checkTyped(const Row& r, const ShownRow& s, Property known, const std::string& a, Property second,
                  const std::string& b, std::vector<std::string>& problems) const {
    for (auto [p, text] : {std::pair{known, a}, std::pair{second, b}}) {
      double entered = engine::readNumber<double>(text).value;
      if (p == Property::x) entered = std::clamp(entered, 0.0, 1.0);
      else entered = u_.toModel(p, entered);
      const Shown& shown = s[idx(p)];
      if (p == Property::x && r.phase != engine::RowPhase::SaturatedMixture) {
        problems.push_back("a quality was typed but the row is no mixture");
        continue;
      }
      const double tol = shown.half + slack(p, entered);
      if (!(std::fabs(shown.value - entered) <= tol)) problems.push_back(mismatch("typed value not shown", p, shown, entered, tol));
    }
  }

  // The equations at the shown values. The true state lies within half a
  // unit of each shown digit of the row's two independent variables, so a
  // property computed from their shown values may differ from its own shown
  // value by its own half unit plus, to first order, |dy/da| da + |dy/db| db
  // with the model's derivatives there; where the rounding is coarse (a
  // pressure shown as 0.000001 MPa) the property's range over the corners
  // of the rounding box is allowed instead. Near a region boundary the shown
  // digits may not tell the region; the row passes on any region its
  // rounding reaches.
  void checkForward(const Row& r, const ShownRow& s, std::vector<std::string>& problems) {
    const Shown &T = s[0], &P = s[1];
    auto within = [&](const Branch& br, std::size_t ib, std::vector<std::string>* out) {
      const Local l = localAt(br, T.value, s[ib].value);
      bool ok = l.ok;
      std::vector<Local> corners;
      for (double da : {-T.half, T.half}) {
        for (double db : {-s[ib].half, s[ib].half}) {
          const double b = std::max(s[ib].value + db, 1e-3 * s[ib].half);
          corners.push_back(localAt(br, T.value + da, b));
        }
      }
      for (Property p : {Property::P, Property::v, Property::u, Property::h, Property::s}) {
        const std::size_t k = idx(p);
        if (!ok || k == ib) continue;
        const double own = s[k].half + slack(p, s[k].value);
        const double tol = own + std::fabs(l.g[k][0]) * T.half + std::fabs(l.g[k][1]) * s[ib].half;
        if (std::fabs(l.y[k] - s[k].value) <= tol) continue;
        double lo = kInf, hi = -kInf;
        for (const Local& c : corners) {
          if (c.ok) lo = std::min(lo, c.y[k]), hi = std::max(hi, c.y[k]);
        }
        if (s[k].value >= lo - own && s[k].value <= hi + own) continue;
        ok = false;
        if (out) out->push_back(mismatch("equation at the shown values:", p, s[k], l.y[k], tol));
      }
      return ok;
    };
    if (r.phase == engine::RowPhase::SaturatedMixture) {
      // On the saturation line, by the lever rule, over the interval of the
      // shown T (cut at the critical point, where the line ends) and of the
      // shown x.
      const double Tc = steam::kCriticalTemperature;
      std::array<double, 7> lo, hi;
      lo.fill(kInf), hi.fill(-kInf);
      bool any = false;
      // both sides of 623.15 K, where the saturated states pass from
      // regions 1 and 2 to region 3
      // Near the critical point the lever rule's properties may turn inside
      // the interval, so it is sampled at nine temperatures and at the
      // row's own.
      const double tHi = std::min(T.value + T.half, Tc), tLo = T.value - T.half;
      std::vector<double> temperatures{u_.toModel(Property::T, r.state.T)};
      for (int i = 0; i < 9; ++i) temperatures.push_back(tLo + (tHi - tLo) * i / 8.0);
      if (T.value - T.half <= steam::kTemperature13 && T.value + T.half > steam::kTemperature13)
        temperatures.insert(temperatures.end(), {steam::kTemperature13, steam::kTemperature13 * (1 + 1e-13)});
      for (double t : temperatures) {
        const SatArrays m = satAt(t);
        if (!m.ok) continue;
        any = true;
        for (double x : {std::max(0.0, s[6].value - s[6].half), std::min(1.0, s[6].value + s[6].half), r.state.x}) {
          for (std::size_t k = 1; k < 6; ++k) {
            const double y = m.f[k] + x * (m.g[k] - m.f[k]);
            lo[k] = std::min(lo[k], y), hi[k] = std::max(hi[k], y);
          }
        }
      }
      if (!any) {
        ++counts_->unchecked;
        return;
      }
      for (std::size_t k = 1; k < 6; ++k) {
        const Property p = engine::kProperties[k];
        const double tol = s[k].half + slack(p, s[k].value);
        if (!(s[k].value >= lo[k] - tol && s[k].value <= hi[k] + tol)) {
          problems.push_back(mismatch("mixture off the saturation line or the lever rule:", p, s[k],
                                      0.5 * (lo[k] + hi[k]), 0.5 * (hi[k] - lo[k]) + tol));
        }
      }
      return;
    }
    // Candidate regions: those of the corners of the rounding box of (T, p),
    // on the row's side of the saturation line.
    using steam::Region;
    const bool liquid = r.phase == engine::RowPhase::CompressedLiquid;
    std::vector<Region> regions;
    for (double t : {T.value - T.half, T.value + T.half}) {
      for (double p : {P.value - P.half, P.value + P.half}) {
        const double tt = std::clamp(t, steam::kMinTemperature, steam::kMaxTemperature);
        const double pp = std::clamp(p, 1e-300, steam::kMaxPressure);
        Region g = steam::regionTP(tt, pp);
        if (tt <= steam::kTemperature13) g = liquid ? Region::One : Region::Two;
        if (std::find(regions.begin(), regions.end(), g) == regions.end()) regions.push_back(g);
      }
    }
    std::vector<std::string> why;
    for (Region g : regions) {
      const bool three = g == Region::Three;
      const std::size_t ib = three ? idx(Property::v) : idx(Property::P);
      why.clear();
      if (within(Branch{three ? Kind::Three : Kind::Gibbs, g, 0, 0}, ib, &why)) return;
    }
    for (const std::string& w : why) problems.push_back(w);
  }

  // The round trip. The typed pair (A, B) is known to half a unit of its
  // last shown digit, dA and dB; the state it names lies within
  // |dy/dA| dA + |dy/dB| dB of the first row's exact state in every property
  // y, to first order with the sensitivities of the pair at the state. The
  // sensitivities are taken at both states, the first row's and the
  // re-entered one's, and the larger kept, so that a pair whose rounding
  // reaches across a phase or region boundary is judged with the slopes of
  // both sides; where the two rows lie in neighbouring regions, the step
  // between the regions' equations at the boundary, seen through the pair,
  // is allowed on top. The shown values of both rows add their own half
  // units.
  //
  // Beyond first order the rounding of the pair may reach past a fold of the
  // line (the density maximum of cold water, the extremum of h along a hot
  // liquid isotherm), past the saturation line or out of the range. So a row
  // that does not come back is followed along the first row's own branch to
  // the exact typed pair: if the branch has a stable state there that the
  // re-entered row is not, the pair has two states and the model took one
  // of them as unique; if the branch has none, the rounding left it, and the
  // row is counted apart.
  void checkRoundTrips(const Row& r, const ShownRow& s, Property known, const std::string& a, Property second,
                       const std::string& b, std::vector<std::string>& problems) {
    const bool wet = r.phase == engine::RowPhase::SaturatedMixture;
    const Branch br1 = branchOfRow(r, u_, known, a, second, b);
    const Local l1 = localAt(br1, br1.a, br1.b);
    const std::array<double, 7> y1 = exactState(r, u_);
    for (Property A : {Property::T, Property::P}) {
      for (Property B : engine::kProperties) {
        if (B == A || (A == known && B == second)) continue;
        if (B == Property::x && !wet) continue;
        if (wet && (B == Property::T || B == Property::P)) continue;  // T and p fix no mixture
        ++counts_->reentries;
        const std::string pair = std::string(1, letterOf(A)) + "," + letterOf(B);
        const std::string ta = s[idx(A)].text, tb = s[idx(B)].text;
        const Row r2 = rows_.row(units_, {A, ta, B, tb});
        const double dA = s[idx(A)].half, dB = s[idx(B)].half;
        const auto sens1 = l1.ok ? pairSensitivities(l1, A, B) : std::array<std::array<double, 2>, 7>{};
        auto allowance = [&](const std::array<std::array<double, 2>, 7>& sens, std::size_t k) {
          return std::fabs(sens[k][0]) * dA + std::fabs(sens[k][1]) * dB;
        };
        // The typed pair in the model's units, as the re-entered row reads it.
        const double tA = s[idx(A)].value, tB = s[idx(B)].value;
        auto onBranch = [&]() { return solveOnBranch(br1, A, tA, B, tB); };
        if (!r2.valid) {
          if (r2.fault == RowFault::NotUnique) {
            ++counts_->tallies[kNotUnique][pair];
            continue;
          }
          if (r2.fault == RowFault::TooWideToShow) {
            ++counts_->tallies[kTooWide][pair];  // a neighbouring state past what the cells can show
            continue;
          }
          // The first row's branch followed to the exact typed pair: a state
          // there, or the pair reached a hair past the boundary with the next
          // region (in the step between the two equations, which has its state
          // next to the boundary), means the row should have been found.
          const BranchState br = onBranch();
          const bool missed = br.ok || (br.converged && stepBetween(br1.region, br.region));
          // Otherwise T and p as the pair names them, a typed one exactly as
          // shown, a solved one anywhere within its allowance about the first
          // state, may lie past a limit of the range or of the wet region; or
          // the rounding has left the branch past a fold or the saturation
          // line.
          const bool typedT = A == Property::T || B == Property::T, typedP = A == Property::P || B == Property::P;
          const double T = typedT ? s[0].value : y1[0], p = typedP ? s[1].value : y1[1];
          const double aT = typedT || !l1.ok ? 0 : allowance(sens1, 0), aP = typedP || !l1.ok ? 0 : allowance(sens1, 1);
          const bool out = T - aT < steam::kMinTemperature || T + aT > steam::kMaxTemperature ||
                           p - aP <= 0 || p + aP > steam::kMaxPressure ||
                           (T + aT > steam::kTemperature25 && p + aP > steam::kMaxPressure5) ||
                           (B == Property::x && (T + aT >= steam::kCriticalTemperature ||
                                                 p + aP >= steam::kCriticalPressure ||
                                                 p - aP < steam::region4::kMinPressure));
          if (!missed) {
            ++counts_->tallies[out ? kRoundedOut : kLeftBranch][pair];
            continue;
          }
          const BranchState& b = br;
          std::ostringstream o;
          o.precision(10);
          o << "re-entered by " << pair << " (" << ta << ", " << tb << "): Invalid, " << sweep::faultName(r2.fault)
            << ", but the state at T " << b.l.y[0] << " K, p " << b.l.y[1] << " MPa has the pair";
          problems.push_back(o.str());
          continue;
        }
        const ShownRow s2 = readRow(r2, u_);
        const Branch br2 = branchOfRow(r2, u_, A, ta, B, tb);
        const Local l2 = localAt(br2, br2.a, br2.b);
        const auto sens2 = l2.ok ? pairSensitivities(l2, A, B) : std::array<std::array<double, 2>, 7>{};
        if (!l1.ok && !l2.ok) {
          ++counts_->unchecked;
          continue;
        }
        const std::array<double, 7> step = boundaryStep(br1.region, br2.region, y1[1]);
        std::vector<std::string> found;
        for (std::size_t k = 0; k < 7; ++k) {
          const Property p = engine::kProperties[k];
          double allow = 0;
          for (const auto* sens : {l1.ok ? &sens1 : nullptr, l2.ok ? &sens2 : nullptr}) {
            if (!sens) continue;
            const double viaStep = std::fabs(step[k]) + std::fabs((*sens)[k][0] * step[idx(A)]) +
                                   std::fabs((*sens)[k][1] * step[idx(B)]);
            allow = std::max(allow, allowance(*sens, k) + viaStep);
          }
          if (p == Property::x) {
            const bool w1 = s[6].present, w2 = s2[6].present;
            if (!w1 && !w2) continue;
            if (w1 && w2) {
              const double tol = allow + s[6].half + s2[6].half + slack(p, 1);
              if (!(std::fabs(s2[6].value - s[6].value) <= tol))
                found.push_back("re-entered by " + pair + ": " + mismatch("", p, s2[6], s[6].value, tol));
              continue;
            }
            // One row a mixture, the other single-phase: the mixture lies
            // within the allowance of the saturated liquid or vapour.
            const Shown& m = w1 ? s[6] : s2[6];
            const double tol = allow + m.half + slack(p, 1);
            if (!(m.value <= tol || m.value >= 1 - tol))
              found.push_back("re-entered by " + pair + ": a mixture " + m.text + " and a single-phase row");
            continue;
          }
          const double tol = allow + s[k].half + s2[k].half + slack(p, s[k].value);
          if (!(std::fabs(s2[k].value - s[k].value) <= tol)) {
            found.push_back("re-entered by " + pair + " (" + ta + ", " + tb + "): " +
                            mismatch("", p, s2[k], s[k].value, tol));
          }
        }
        if (found.empty()) continue;
        const BranchState b = onBranch();
        const std::array<double, 7> y2 = exactState(r2, u_);
        if (!b.ok) {
          ++counts_->tallies[kLeftBranch][pair];
          continue;
        }
        if (std::fabs(b.l.y[0] - y2[0]) <= 1e-6 * y2[0] && std::fabs(b.l.y[1] - y2[1]) <= 1e-6 * y2[1] &&
            std::fabs(b.l.y[2] - y2[2]) <= 1e-6 * y2[2]) {
          ++counts_->tallies[kBeyondFirstOrder][pair];  // the same state: the first-order allowance was short
          continue;
        }
        std::ostringstream o;
        o.precision(10);
        o << "re-entered by " << pair << ": the pair has two states, the row's and the one at T " << b.l.y[0]
          << " K, p " << b.l.y[1] << " MPa on the first row's branch";
        problems.push_back(o.str());
        for (const std::string& f : found) problems.push_back(f);
      }
    }
  }


  const engine::FluidRows& rows_;
  UnitSystem units_;
  Units u_;
  sweep::Grid grid_;
  sweep::Counts* counts_ = nullptr;  // the counts of the row being checked
};

}  // namespace

bool sweepSteam(UnitSystem units, const sweep::Options& o, sweep::Sinks sinks) {
  const std::unique_ptr<engine::FluidRows> rows = steam::makeRows();
  sweep::Recorder recorder(std::string("Steam ") + sweep::unitsName(units), o, sinks);
  Checks checks(*rows, units, o.grid);
  return sweep::sweepFluid(*rows, units, checks, recorder);
}

}  // namespace steam_sweep
