#include "gas/Model.h"

#include <array>
#include <cmath>

#include "gas/Coefficients.h"
#include "solvers/Roots.h"
#include "units/Units.h"

namespace gas {
namespace {

constexpr double kR = kMolarGasConstant;
constexpr double kTMin = 200.0, kTMax = 3000.0;  // K
constexpr double kT298 = 298.15;                 // K

// Air's classic datum: s° = 1.70203 kJ/(kg K) at 300 K. Pr and vr of every gas
// are fixed at the classic air table's 300 K values, Pr = 1.3860 and
// vr = 621.2; then ln Pr = (s° − s°(300 K))/R + ln 1.3860 and
// vr = 621.2 (T/300 K)(1.3860/Pr), so that ratios of Pr follow
// exp(Δs°/R) and vr ∝ T/Pr for each gas with its own s°.
constexpr double kAirS300 = 1.70203;  // kJ/(kg K)
constexpr double kTRef = 300.0;       // K
constexpr double kPrRef = 1.3860;
constexpr double kVrRef = 621.2;

constexpr std::array<GasInfo, kGasCount> kInfoShell = {{
    {"Air", "dry air", 0, kTMin, kTMax},
    {"N2", "nitrogen", 0, kTMin, kTMax},
    {"O2", "oxygen", 0, kTMin, kTMax},
    {"H2", "hydrogen", 0, kTMin, kTMax},
    {"CO", "carbon monoxide", 0, kTMin, kTMax},
    {"CO2", "carbon dioxide", 0, kTMin, kTMax},
    {"H2O", "water vapour (ideal gas)", 0, kTMin, kTMax},
    {"Ar", "argon", 0, kTMin, kTMax},
    {"He", "helium", 0, kTMin, kTMax},
    {"CH4", "methane", 0, kTMin, kTMax},
}};

// One temperature range in evaluation form (per R):
//   cp/R = c0 + c1 T + c2 T² + c3 T³ + c4 T⁴
//   h = R [c0 T + c1 T²/2 + … + c4 T⁵/5] + hShift   (kJ/kmol, 0 at 0 K)
//   s° = R [c0 ln T + c1 T + c2 T²/2 + … + c4 T⁴/4] + sShift   (kJ/(kmol K), 1 atm)
struct Segment {
  std::array<double, 5> cp;  // c0..c4
  std::array<double, 5> h;   // c0, c1/2, c2/3, c3/4, c4/5
  std::array<double, 4> s;   // c1, c2/2, c3/3, c4/4
  double hShift = 0, sShift = 0;
};

struct Table {
  Segment low, high;
  double molarMass = 0;
  double s300 = 0;  // s° at 300 K, kJ/(kmol K)
  std::array<Range, 7> molarRange{};
  // Each function a temperature solve finds the root of (Target: h, u, s°,
  // φ), at the ends of its bracket, kTMin and kTMax: the start of every
  // solve, the same for all of them.
  std::array<std::array<double, 2>, 4> atBounds{};
};

Segment segmentOf(const data::Nasa7& a) {
  Segment g;
  g.cp = {a[0], a[1], a[2], a[3], a[4]};
  g.h = {a[0], a[1] / 2, a[2] / 3, a[3] / 4, a[4] / 5};
  g.s = {a[1], a[2] / 2, a[3] / 3, a[4] / 4};
  return g;
}

// The polynomial parts, per R: h/R without the shift, s°/R without the shift.
double hPoly(const Segment& g, double T) {
  return T * (g.h[0] + T * (g.h[1] + T * (g.h[2] + T * (g.h[3] + T * g.h[4]))));
}
double sPoly(const Segment& g, double T, double lnT) {
  return g.cp[0] * lnT + T * (g.s[0] + T * (g.s[1] + T * (g.s[2] + T * g.s[3])));
}
double cpPoly(const Segment& g, double T) {
  return g.cp[0] + T * (g.cp[1] + T * (g.cp[2] + T * (g.cp[3] + T * g.cp[4])));
}

// The high range is shifted so that h and s° are continuous at 1000 K; the
// published fits meet there to within their rounding (below 0.01 J/mol).
void joinAtBreak(Table& t) {
  const double Tb = data::kTBreak, lnTb = std::log(Tb);
  t.high.hShift = t.low.hShift + kR * (hPoly(t.low, Tb) - hPoly(t.high, Tb));
  t.high.sShift = t.low.sShift + kR * (sPoly(t.low, Tb, lnTb) - sPoly(t.high, Tb, lnTb));
}

struct Core {  // what a temperature solve needs
  double h, s, cp;
};

const Segment& segmentAt(const Table& t, double T) { return T < data::kTBreak ? t.low : t.high; }

Core coreAt(const Table& t, double T, double lnT) {
  const Segment& g = segmentAt(t, T);
  return {kR * hPoly(g, T) + g.hShift, kR * sPoly(g, T, lnT) + g.sShift, kR * cpPoly(g, T)};
}

Properties rowAt(const Table& t, double T) {
  const double lnT = std::log(T);
  const Core c = coreAt(t, T, lnT);
  const double e = std::exp((c.s - t.s300) / kR);
  Properties p;
  p.T = T;
  p.h = c.h;
  p.u = c.h - kR * T;
  p.s0 = c.s;
  p.Pr = kPrRef * e;
  p.vr = kVrRef * (T / kTRef) / e;
  p.cp = c.cp;
  return p;
}

// The increasing function of T whose root the solve finds, and its slope.
// Pr is solved as s°, vr as φ = s° − R ln T (φ' = cv/T > 0).
enum class Target { h, u, s, phi };

struct Eval {
  double g, slope;
};

Eval evaluate(const Table& t, Target k, double T) {
  const double lnT = std::log(T);
  const Core c = coreAt(t, T, lnT);
  switch (k) {
    case Target::h: return {c.h, c.cp};
    case Target::u: return {c.h - kR * T, c.cp - kR};
    case Target::s: return {c.s, c.cp / T};
    case Target::phi: return {c.s - kR * lnT, (c.cp - kR) / T};
  }
  return {0, 1};
}

void finish(Table& t) {
  joinAtBreak(t);
  for (int k = 0; k < 4; ++k) {
    t.atBounds[k] = {evaluate(t, static_cast<Target>(k), kTMin).g, evaluate(t, static_cast<Target>(k), kTMax).g};
  }
  t.s300 = coreAt(t, kTRef, std::log(kTRef)).s;
  const Properties a = rowAt(t, kTMin), b = rowAt(t, kTMax);
  for (int q = 0; q < 7; ++q) {
    const double va = quantityOf(a, static_cast<Quantity>(q));
    const double vb = quantityOf(b, static_cast<Quantity>(q));
    t.molarRange[q] = va <= vb ? Range{va, vb} : Range{vb, va};
  }
  Range cp{a.cp, a.cp};  // cp need not be monotonic: scan a 10 K grid
  for (double T = kTMin; T <= kTMax; T += 10.0) {
    const double v = kR * cpPoly(segmentAt(t, T), T);
    cp.lo = std::fmin(cp.lo, v);
    cp.hi = std::fmax(cp.hi, v);
  }
  t.molarRange[static_cast<int>(Quantity::cp)] = cp;
}

Table pureTable(const data::Species& sp) {
  Table t;
  t.molarMass = sp.molarMass;
  t.low = segmentOf(sp.low);
  t.high = segmentOf(sp.high);
  // h(T) = [H(T) − H(298.15 K)] + [H(298.15 K) − H(0)]
  t.low.hShift = sp.dH298 - kR * hPoly(t.low, kT298);
  // s° at 1 atm from the polynomials' 1 bar: s°(1 atm) = s°(1 bar) − R ln(101.325/100).
  t.low.sShift = kR * sp.low[6] - kR * std::log(units::kKilopascalPerAtmosphere / units::kKilopascalPerBar);
  finish(t);
  return t;
}

// Air as one polynomial: the mole-fraction sums of its parts' coefficients
// and of their enthalpy offsets. Its entropy constant is fixed by the
// classic datum s°(300 K) = 1.70203 kJ/(kg K). That constant absorbs the
// entropy of mixing, −R Σ x ln x = 4.7152 kJ/(kmol K): air's s° is its
// absolute entropy at 1 atm, mixing included, less 5.16461 kJ/(kg K).
// Differences of s° are the mixture's either way.
Table airTable() {
  data::Nasa7 low{}, high{};
  double M = 0, dH = 0;
  for (const data::AirPart& part : data::kAir) {
    const data::Species& sp = data::kSpecies[part.species];
    for (int i = 0; i < 7; ++i) {
      low[i] += part.moleFraction * sp.low[i];
      high[i] += part.moleFraction * sp.high[i];
    }
    M += part.moleFraction * sp.molarMass;
    dH += part.moleFraction * sp.dH298;
  }
  Table t;
  t.molarMass = M;
  t.low = segmentOf(low);
  t.high = segmentOf(high);
  t.low.hShift = dH - kR * hPoly(t.low, kT298);
  t.low.sShift = kAirS300 * M - kR * sPoly(t.low, kTRef, std::log(kTRef));
  finish(t);
  return t;
}

struct Tables {
  std::array<Table, kGasCount> gas;
  std::array<GasInfo, kGasCount> info;
};

const Tables& tables() {
  static const Tables all = [] {
    Tables t;
    t.gas[0] = airTable();
    for (int i = 1; i < kGasCount; ++i) t.gas[i] = pureTable(data::kSpecies[i - 1]);
    for (int i = 0; i < kGasCount; ++i) {
      t.info[i] = kInfoShell[i];
      t.info[i].molarMass = t.gas[i].molarMass;
    }
    return t;
  }();
  return all;
}

const Table& tableOf(Gas gas) { return tables().gas[static_cast<int>(gas)]; }

double clampT(double T) {
  if (!std::isfinite(T)) return kTMin;
  return std::fmin(std::fmax(T, kTMin), kTMax);
}

Solved failed(Status s) {
  Solved r;
  r.status = s;
  return r;
}

}  // namespace

const GasInfo& info(Gas gas) { return tables().info[static_cast<int>(gas)]; }

double quantityOf(const Properties& p, Quantity q) {
  switch (q) {
    case Quantity::T: return p.T;
    case Quantity::h: return p.h;
    case Quantity::u: return p.u;
    case Quantity::s0: return p.s0;
    case Quantity::Pr: return p.Pr;
    case Quantity::vr: return p.vr;
    case Quantity::cp: return p.cp;
  }
  return 0;
}

Properties molarProperties(Gas gas, double T) { return rowAt(tableOf(gas), clampT(T)); }

Properties toMass(Gas gas, const Properties& m) {
  const double M = tableOf(gas).molarMass;
  Properties p = m;
  p.h /= M;
  p.u /= M;
  p.s0 /= M;
  p.cp /= M;
  return p;
}

Properties massProperties(Gas gas, double T) { return toMass(gas, molarProperties(gas, T)); }

Range range(Gas gas, Quantity q, bool perMass) {
  const Table& t = tableOf(gas);
  Range r = t.molarRange[static_cast<int>(q)];
  const bool perMassQuantity = q == Quantity::h || q == Quantity::u || q == Quantity::s0 || q == Quantity::cp;
  if (perMass && perMassQuantity) {
    r.lo /= t.molarMass;
    r.hi /= t.molarMass;
  }
  return r;
}

// Safeguarded Newton iteration on T within [200 K, 3000 K]: a step that leaves
// the bracket of the root is replaced by bisection. At most 60 steps; the
// solved row is then checked against the entered value, whatever the
// iteration's own status.
Solved stateFrom(Gas gas, Quantity q, double value, bool perMass) {
  if (q == Quantity::cp) return failed(Status::NotEnterable);
  if (!std::isfinite(value)) return failed(Status::NotFinite);
  const Table& t = tableOf(gas);
  const Range r = t.molarRange[static_cast<int>(q)];
  const bool perMassQuantity = q == Quantity::h || q == Quantity::u || q == Quantity::s0;
  const double v = perMass && perMassQuantity ? value * t.molarMass : value;
  // A value computed at a bound and passed through the per-mass conversion
  // may sit an ulp or so outside: admit a relative 1e-12 beyond each bound,
  // relative to that bound (Pr spans seven decades, so a slack taken from
  // the upper bound would let in values well below the lower one).
  if (!(v >= r.lo - 1e-12 * std::fabs(r.lo) && v <= r.hi + 1e-12 * std::fabs(r.hi))) {
    return failed(Status::OutOfRange);
  }
  const double vIn = std::fmin(std::fmax(v, r.lo), r.hi);

  Solved out;
  if (q == Quantity::T) {
    out.molar = rowAt(t, vIn);
    return out;
  }

  Target k = Target::h;
  double target = vIn;
  switch (q) {
    case Quantity::h: k = Target::h; break;
    case Quantity::u: k = Target::u; break;
    case Quantity::s0: k = Target::s; break;
    case Quantity::Pr:
      k = Target::s;
      target = t.s300 + kR * std::log(vIn / kPrRef);
      break;
    case Quantity::vr:
      k = Target::phi;
      target = t.s300 - kR * std::log(kTRef) - kR * std::log(vIn / kVrRef);
      break;
    default: break;
  }

  const double a = kTMin, b = kTMax;
  const double ga = t.atBounds[static_cast<int>(k)][0], gb = t.atBounds[static_cast<int>(k)][1];
  const double frac = gb > ga ? std::fmin(std::fmax((target - ga) / (gb - ga), 0.0), 1.0) : 0.5;
  // Start: h and u are nearly linear in T, s° and φ nearly linear in ln T.
  const double T = (k == Target::h || k == Target::u) ? a + frac * (b - a) : a * std::exp(frac * std::log(b / a));
  // Newton steps kept inside the bracket, to a step of 1e-13 T or an exact root.
  constexpr solvers::NewtonStops kStops{60, 0, 1e-13, false};
  const solvers::Root root = solvers::newtonInBracket(
      [&](double x) {
        const Eval e = evaluate(t, k, x);
        return solvers::Eval{e.g - target, e.slope};
      },
      a, b, T, kStops);
  out.iterations = root.iterations;

  out.molar = rowAt(t, root.x);
  const double back = quantityOf(out.molar, q);
  if (!(std::fabs(back - v) <= kRelativeTolerance * std::fabs(v))) return failed(Status::NotConverged);
  return out;
}

}  // namespace gas
