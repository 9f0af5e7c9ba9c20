// The refrigerants' part of the sweep: the grid of pairs typed into the
// R134a and R12 tables and the checks of each row against the fluid model:
//   - a valid row reproduces the typed values within display rounding
//     (not the entered property of a compressed liquid, which shows the
//     saturated-liquid approximation instead, "CL Approx");
//   - a valid single-phase row satisfies the equation of state at its shown
//     T, P and v within display rounding and lies on the vapour side of
//     saturation below the critical point;
//   - a valid mixture row has 0 <= x <= 1, lies on the saturation line and
//     its v, u, h, s follow the lever rule between the liquid and vapour;
//   - a compressed-liquid row lies on the liquid side of saturation and shows
//     the saturated-liquid values at its temperature;
//   - a P,t row shows the state the T,p row of the same values shows.
// Every row is painted on a table screen over characters no row writes, and
// given to props as a batch line: props must print the very texts the table
// paints (the CSV fields are the cell texts, the table-format line is the
// painted screen row, and its heading the table's).

#include "RefrigerantSweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Conversions.h"
#include "engine/FluidModel.h"
#include "engine/NumberReading.h"
#include "engine/Types.h"
#include "platform/MemoryScreen.h"
#include "platform/TextScreen.h"
#include "props/Batch.h"
#include "props/Output.h"
#include "props/Substances.h"
#include "r12/Profile.h"
#include "r12/Rows.h"
#include "r134a/Profile.h"
#include "r134a/Rows.h"
#include "screens/StateTableScreen.h"

namespace refrigerant_sweep {

namespace {

using engine::PropertySet;
using engine::Property;

using sweep::spread;
using sweep::typed;

std::string huge() { return std::string(sweep::kHuge); }

// The screen row the sweep paints every row on: its cells filled with a
// character no row writes, between the frame's separators, so that any
// character a row's own painting leaves behind shows.
constexpr char kStale = '#';
void fillStale(platform::MemoryScreen& screen, int row) {
  for (const engine::CellSpan& cell : engine::kCells) {
    screen.placeCursor(row, cell.first, platform::CursorShape::Hidden);
    screen.write(std::string(static_cast<std::size_t>(cell.width()), kStale));
  }
}

// Texts typed into any cell regardless of the property: signs, zero, the
// extremes of what fits the number types, and malformed entries.
std::vector<std::string> extremeTexts(char letter) {
  if (letter == 'x') return {"-5", "-0.2", "0", "0.0001", "0.9999", "1", "1.5", "5", huge(), ".", "-", "0.5.5"};
  return {std::string(sweep::kMinusHuge), "-99999999", "-1", "-0", "0", "0.0000001", "99999999", huge(), ".",
          "-", "1.2.3", "+-1"};
}


// --- The fluid model seen from the checks.

// Pressure from the equation of state at (T, v) with its slopes, in the
// model's internal units (kPa for the molar model).
struct EosPoint {
  double P, dPdT, dPdv, scale;  // scale: |P| + rho |dP/drho| + T |dP/dT|
};

// Saturation state in display units.
struct Saturation {
  bool ok = false;
  double T, P, vf, vg, uf, ug, hf, hg, sf, sg;
};

// The equation of state of each fluid at internal (T, v), with its slopes:
// R134a's in bar at (rho, T), given in kPa.
EosPoint eosAt(r134a::Session& model, double T, double v) {
  const double rho = 1 / v;
  const auto terms = model.pressureFromTD(rho, T);  // bar
  model.prepareStateTerms(rho, T);
  const double P = terms.P * 100, dPdRho = terms.dPdRho * 100, dPdT = model.stateTerms().dPdT * 100;
  return {P, dPdT, -rho * rho * dPdRho, std::fabs(P) + rho * std::fabs(dPdRho) + T * std::fabs(dPdT)};
}

// R12's reduced pressure Pr = rhor Tr Z / Zc, so dPr/dTr = rhor (Z + Tr
// dZ/dTr) / Zc and dPr/drhor = Tr (Z + rhor dZ/drhor) / Zc, in 32-bit
// numbers as the model computes.
EosPoint eosAt(r12::Session& model, double T, double v) {
  const double rho = 1 / v;
  const float Tr = static_cast<float>(T), rr = static_cast<float>(rho);
  const float Zc = model.constants().Zc;
  const float Z = model.compressibilityFromTD(Tr, rr);
  const double P = model.pressureFromTD(Tr, rr);
  const double dPdT = rr * (Z + Tr * model.compressibilityTemperatureSlope(Tr, rr)) / Zc;
  const double dPdRho = Tr * (Z + rr * model.densityResidual(Tr, static_cast<float>(P), rr).dZdRho) / Zc;
  return {P, dPdT, -rho * rho * dPdRho, std::fabs(P) + rho * std::fabs(dPdRho) + T * std::fabs(dPdT)};
}

// The checking side: a model instance of its own (the resolver's model and
// caches stay untouched) and the conversions of the unit system.
template <engine::FluidModel M>
class Probe {
 public:
  using Real = engine::ModelReal<M>;
  static constexpr double kEps = std::numeric_limits<Real>::epsilon();

  explicit Probe(engine::UnitSystem units) : units_(units) {}

  M& model() { return model_; }
  bool english() const { return units_ == engine::UnitSystem::English; }

  static Real* slot(PropertySet<Real>& p, char letter) {
    switch (letter) {
      case 't': return &p.T;
      case 'p': return &p.P;
      case 'v': return &p.v;
      case 'u': return &p.u;
      case 'h': return &p.h;
      default: return &p.s;
    }
  }
  double in(char letter, double display) const {
    PropertySet<Real> d{};
    *slot(d, letter) = static_cast<Real>(display);
    PropertySet<Real> i = engine::displayToInternal(model_, units_, d);
    return *slot(i, letter);
  }
  double out(char letter, double internal) const {
    PropertySet<Real> i{};
    *slot(i, letter) = static_cast<Real>(internal);
    PropertySet<Real> d = engine::internalToDisplay(model_, units_, i);
    return *slot(d, letter);
  }
  double criticalT() const { return engine::criticalTemperature(model_); }
  double criticalP() const { return engine::criticalPressure(model_); }

  // Size of the conversion rounding of a display value: the working
  // precision's unit roundoff applied to the value and to the offset of its
  // display scale (the -40 degree reference, the Celsius or Fahrenheit
  // zero), eight times over for the few operations of a conversion in and
  // out. Negligible in 64-bit; in 32-bit a few 1e-5 of a kJ/kg.
  double conversionSlack(char letter, double display) const {
    double offset = 0;
    if (letter == 't') offset = english() ? 460 : 273.15;
    if (letter == 'u' || letter == 'h') offset = english() ? 80 : 200;
    if (letter == 's') offset = english() ? 0.12 : 0.5;
    return 8 * kEps * (std::fabs(display) + offset);
  }

  // Saturation state at an internal temperature or pressure strictly below
  // the critical value, or not ok.
  Saturation saturationAt(char kind, double known) {
    Saturation s;
    const double critical = kind == 't' ? criticalT() : criticalP();
    if (!(known > 0 && known <= critical)) return s;
    model_.classifyState(static_cast<Real>(known), kind == 't' ? "t" : "p", "x", Real(0.5));
    const auto& r = model_.saturationRecord();
    if (!r.valid) return s;
    const PropertySet<Real> f = engine::internalToDisplay(model_, units_, PropertySet<Real>{r.Tsat, r.Psat, r.vf, r.uf, r.hf, r.sf});
    const PropertySet<Real> g = engine::internalToDisplay(model_, units_, PropertySet<Real>{r.Tsat, r.Psat, r.vg, r.ug, r.hg, r.sg});
    s = {true, f.T, f.P, f.v, g.v, f.u, g.u, f.h, g.h, f.s, g.s};
    for (double x : {s.T, s.P, s.vf, s.vg, s.uf, s.ug, s.hf, s.hg, s.sf, s.sg}) {
      if (!std::isfinite(x)) s.ok = false;
    }
    return s;
  }

  // Saturated-liquid h corrected to pressure Pdisplay, h = hf + vf (P - Psat),
  // at the internal temperature T (display units); NaN without a sound record.
  double liquidEnthalpy(double Tinternal, double Pdisplay) {
    if (!saturationAt('t', Tinternal).ok) return std::numeric_limits<double>::quiet_NaN();
    const auto& r = model_.saturationRecord();
    const Real P = static_cast<Real>(in('p', Pdisplay));
    const Real h = r.hf + r.vf * (P - r.Psat) * engine::pressureVolumeFactor(model_);
    return out('h', h);
  }

  // Equation of state at internal (T, v) with its own slopes.
  EosPoint eos(double T, double v) { return eosAt(model_, T, v); }

 private:
  engine::UnitSystem units_;
  M model_;
};

// A screen row up to the last cell in UTF-8, trailing blanks dropped, as
// props prints a line of the table format.
std::string utf8Line(const std::string& row) {
  std::string line;
  for (int k = 0; k < engine::kCells.back().last; ++k) line += platform::cp437ToUtf8(row[static_cast<std::size_t>(k)]);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}


// --- One row.

struct Case {
  int knownKind;  // 1: T, 2: P
  std::string knownText;
  char letter;
  std::string secondText;
};

enum class Shown { Valid, ClApprox, Invalid };


// Second-property windows in display units, from far below to far above
// anything physical for either fluid: (lo, hi, logarithmic).
struct Window {
  double lo, hi;
  bool logarithmic;
};
Window secondWindow(char letter, bool english) {
  switch (letter) {
    case 't': return english ? Window{-240, 750, false} : Window{-150, 400, false};
    case 'p': return english ? Window{1e-3, 4500, true} : Window{1e-5, 30, true};
    case 'v': return english ? Window{1.6e-4, 1.6e4, true} : Window{1e-5, 1e3, true};
    case 'u': return english ? Window{-90, 260, false} : Window{-200, 600, false};
    case 'h': return english ? Window{-90, 300, false} : Window{-200, 700, false};
    case 's': return english ? Window{-0.25, 0.72, false} : Window{-1, 3, false};
    default: return Window{-0.25, 1.25, false};
  }
}

template <engine::FluidModel M>
std::vector<std::string> knownTexts(Probe<M>& p, int kind, sweep::Grid grid) {
  const bool english = p.english();
  std::vector<double> values;
  const int n = grid == sweep::Grid::Full ? 60 : grid == sweep::Grid::Reduced ? 8 : 3;
  const bool smoke = grid == sweep::Grid::Smoke;
  if (kind == 1) {
    const double lo = english ? -148 : -100, hi = english ? 460 : 240;
    values = spread(lo, hi, n, false);
    const double Tc = p.out('t', p.criticalT());
    if (smoke) {
      values.insert(values.end(), {Tc - 0.01, Tc + 0.01, lo - 0.002, hi + 0.002});
    } else {
      for (double d : {-1.0, -0.1, -0.01, 0.0, 0.01, 0.03, 0.05, 0.1, 1.0}) values.push_back(Tc + d);
      for (double d : {-1000.0, -1.0, -0.002, -0.001, 0.0}) values.push_back(lo + d);
      for (double d : {0.0, 0.001, 0.002, 1.0, 500.0}) values.push_back(hi + d);
    }
  } else {
    const double hi = english ? 1160 : 8;
    values = spread(english ? 0.08 : 0.0005, hi, n, true);
    const double Pc = p.out('p', p.criticalP());
    if (smoke) {
      values.insert(values.end(), {Pc * 0.999, Pc * 1.00005, 0.0, hi + 0.0011});
    } else {
      for (double f : {0.999, 0.99999, 1.0, 1.00005, 1.0002, 1.001, 1.01}) values.push_back(Pc * f);
      for (double d : {-1.0, 0.0, 1e-7, english ? 0.01 : 1e-4, english ? 0.08165 : 0.000562}) values.push_back(d);
      for (double d : {0.0, 0.001, 0.0011, 0.01, 1e6}) values.push_back(hi + d);
    }
  }
  std::vector<std::string> texts;
  for (double v : values) texts.push_back(typed(v, 7, 12));
  if (smoke) texts.push_back(huge());
  else if (kind == 1) texts.insert(texts.end(), {std::string(sweep::kMinusHuge), huge(), ".", "1.2.3"});
  else texts.insert(texts.end(), {"-0", huge(), ".", "1.2.3"});
  return texts;
}

// Second values for one known value: the window, values a hair below, on and
// above the saturated liquid and vapour at the known value, the
// critical-pressure thresholds, and the extremes.
template <engine::FluidModel M>
std::vector<std::string> secondTexts(Probe<M>& p, int kind, const std::string& knownText, char letter,
                                     sweep::Grid grid) {
  using Real = engine::ModelReal<M>;
  const Window w = secondWindow(letter, p.english());
  const int n = grid == sweep::Grid::Full ? 150 : grid == sweep::Grid::Reduced ? 24 : 6;
  std::vector<double> values = spread(w.lo, w.hi, n, w.logarithmic);
  const double known = engine::readNumber<Real>(knownText).value;
  const double knownInternal = p.in(kind == 1 ? 't' : 'p', known);
  const Saturation s = p.saturationAt(kind == 1 ? 't' : 'p', knownInternal);
  auto around = [&](double y, double d) {
    for (double k : {-1.0, -1e-2, 0.0, 1e-2, 1.0}) values.push_back(y + k * d);
  };
  if (s.ok) {
    if (letter == 'p') around(s.P, 1e-3 * s.P);
    if (letter == 't') around(s.T, 0.5);
    if (letter == 'v') {
      around(s.vf, 1e-3 * (s.vg - s.vf));
      around(s.vg, 1e-3 * (s.vg - s.vf));
    }
    if (letter == 'u') {
      around(s.uf, 1e-3 * (s.ug - s.uf));
      around(s.ug, 1e-3 * (s.ug - s.uf));
    }
    if (letter == 'h') {
      around(s.hf, 1e-3 * (s.hg - s.hf));
      around(s.hg, 1e-3 * (s.hg - s.hf));
    }
    if (letter == 's') {
      around(s.sf, 1e-3 * (s.sg - s.sf));
      around(s.sg, 1e-3 * (s.sg - s.sf));
    }
  }
  if (kind == 2 && letter != 't' && letter != 'x') {
    const Saturation c = p.saturationAt('p', p.criticalP() * (1 - 1e-6));
    if (c.ok) {
      const double y = letter == 'v' ? c.vf : letter == 'u' ? c.uf : letter == 'h' ? c.hf : c.sf;
      for (double k : {-1e-3, 0.0, 1e-3}) values.push_back(y + k * std::fabs(y) + (y == 0 ? k : 0));
    }
  }
  std::vector<std::string> texts;
  for (double v : values) texts.push_back(typed(v, 6, 12));
  for (const std::string& t : extremeTexts(letter)) texts.push_back(t);
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  return texts;
}


// Whether the typed pressure lies within 0.1 % of the saturation pressure at
// the typed temperature (display units), or the pair within 1e-4 of the
// critical temperature and 0.1 % of the critical pressure.
template <engine::FluidModel M>
bool nearSaturationLine(Probe<M>& p, const std::string& pressureText, const std::string& temperatureText) {
  using Real = engine::ModelReal<M>;
  const double P = engine::readNumber<Real>(pressureText).value;
  const double T = engine::readNumber<Real>(temperatureText).value;
  const double Ti = p.in('t', T), Pi = p.in('p', P);
  if (std::fabs(Ti / p.criticalT() - 1) < 1e-4 && std::fabs(Pi / p.criticalP() - 1) < 1e-3) return true;
  const Saturation s = p.saturationAt('t', Ti);
  return s.ok && std::fabs(P / s.P - 1) < 1e-3;
}


// What the checks of one row found so far.
struct Verdict {
  Shown shown = Shown::Invalid;
  std::vector<std::string> problems;
};

Case caseOf(const sweep::Pair& pair) {
  return {pair.known == Property::T ? 1 : 2, pair.knownText, sweep::secondLetter(pair.second), pair.secondText};
}

template <engine::SubstanceProfile Profile>
class Checks final : public sweep::FluidChecks {
 public:
  using M = typename Profile::Session;
  using Real = typename Profile::Real;

  Checks(const engine::FluidRows& rows, engine::UnitSystem units, sweep::Grid grid)
      : rows_(rows), units_(units), grid_(grid), probe_(units), props_(*props::findSubstance(Profile::name)),
        propsSolver_(props_.makeSolver()), propsSheet_(props::stateSheet(props_, units)) {}

  std::vector<std::string> knownTexts(Property known) override {
    return refrigerant_sweep::knownTexts(probe_, known == Property::T ? 1 : 2, grid_);
  }
  std::vector<std::string> secondTexts(Property known, const std::string& knownText, Property second) override {
    return refrigerant_sweep::secondTexts(probe_, known == Property::T ? 1 : 2, knownText,
                                          sweep::secondLetter(second), grid_);
  }

  void checkShown(const sweep::Pair& pair, const engine::FluidRow& computed, sweep::Findings& f) override {
    const Case c = caseOf(pair);
    Verdict res;
    // The row as the table paints it, over characters no row writes.
    platform::MemoryScreen screen;
    screens::drawTableFrame(screen);
    const int row = screens::kFirstStateScreenRow;
    fillStale(screen, row);
    screens::paintRow(screen, row, computed.texts);

    // What the screen shows is exactly what this row's resolution wrote:
    // every cell blank but for its text, the separators intact.
    const std::string line = screen.rowText(row);
    if (line.find(kStale) != std::string::npos) res.problems.push_back("a character of an earlier row survives");
    for (std::size_t i = 0; i + 1 < engine::kCells.size(); ++i) {
      if (line[static_cast<std::size_t>(engine::kCells[i].last)] != platform::cp437::Vertical) {
        res.problems.push_back("a text crosses a cell separator");
      }
    }
    for (std::size_t k = 0; k < 7; ++k) {
      const engine::CellSpan& cell = engine::kCells[k];
      const std::string& text = computed.texts[k];
      if (screen.text(row, cell.first, cell.width()) !=
          text + std::string(static_cast<std::size_t>(cell.width()) - text.size(), ' ')) {
        res.problems.push_back("the painted cell is not the row's text");
      }
    }
    checkProps(c, computed.texts, line, res);

    // One state, one row, whichever of T and P is typed first; except
    // within 0.1 % of the saturation pressure, where the saturation
    // temperature at P and the saturation pressure at T, each solved to its
    // own tolerance, may place a pair typed with six digits on different
    // sides of the line.
    if (pair.known == Property::P && pair.second == Property::T &&
        !nearSaturationLine(probe_, pair.knownText, pair.secondText)) {
      const engine::FluidRow swapped =
          rows_.row(units_, {Property::T, pair.secondText, Property::P, pair.knownText});
      for (std::size_t i = 0; i < 7; ++i) {
        if (sweep::trimmed(swapped.texts[i]) != sweep::trimmed(computed.texts[i])) {
          res.problems.push_back("typed T first the row shows [" + sweep::trimmed(swapped.texts[i]) +
                                 "] in cell " + std::to_string(i + 1));
          break;
        }
      }
    }
    for (std::string& p : res.problems) f.problems.push_back(std::move(p));
  }

  void checkValid(const sweep::Pair& pair, const engine::FluidRow& computed, sweep::Findings& f,
                  sweep::Counts& counts) override {
    const Case c = caseOf(pair);
    Verdict res;
    const std::string xText = sweep::trimmed(computed.texts[6]);
    res.shown = xText == Profile::compressedLiquidText ? Shown::ClApprox : Shown::Valid;
    Numbers n;
    for (std::size_t k = 0; k < 6; ++k) n[k] = sweep::readShown(computed.texts[k]);
    sweep::ShownNumber x;
    if (res.shown == Shown::Valid && !xText.empty()) x = sweep::readShown(xText);
    const long before = unchecked_;
    check(c, n, x, res);
    counts.unchecked += unchecked_ - before;
    for (std::string& p : res.problems) f.problems.push_back(std::move(p));
  }

 private:
  using ShownNumber = sweep::ShownNumber;
  using Numbers = std::array<ShownNumber, 7>;

  // The row as props prints it from the same pair typed as a batch line:
  // its CSV fields are the table's cell texts and its table-format line is
  // the painted screen row.
  void checkProps(const Case& c, const std::array<std::string, 7>& texts, const std::string& painted,
                  Verdict& res) {
    const std::string line = std::string(c.knownKind == 1 ? "T," : "P,") + c.knownText + "," +
                             static_cast<char>(c.letter == 't' ? 'T' : c.letter == 'p' ? 'P' : c.letter) + "," +
                             c.secondText;
    const props::LineReading reading = props::readLine(props_, line, props::LineFormat{});
    const props::Row row = reading.pair ? propsSolver_->solve(units_, *reading.pair)
                                        : props::malformedRow(props_, reading.problem);
    // props refuses a quality outside 0..1 that the table clamps into its cell.
    if (c.letter == 'x') {
      const auto x = engine::readNumber<double>(c.secondText);
      if (x.wellFormed && !(x.value >= 0 && x.value <= 1)) {
        if (row.valid) res.problems.push_back("props does not refuse the quality " + c.secondText);
        return;
      }
    }
    props::Style style;
    style.units = units_;
    std::string csv;
    props::appendRow(csv, propsSheet_, style, row, true);
    const std::vector<std::string> fields = props::splitCsv(csv.substr(0, csv.size() - 1));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i >= fields.size() || fields[i] != sweep::trimmed(texts[i])) {
        res.problems.push_back("props prints [" + (i < fields.size() ? fields[i] : std::string()) + "] in cell " +
                               std::to_string(i + 1));
        return;
      }
    }
    style.format = props::Format::Table;
    style.glyphs = props::kBoxGlyphs;
    std::string table;
    props::appendRow(table, propsSheet_, style, row, true);
    if (table.substr(0, table.find('\n')) != utf8Line(painted)) {
      res.problems.push_back("props prints another table line");
    }
  }

  static const ShownNumber& cell(const std::array<ShownNumber, 7>& n, char letter) {
    return n[static_cast<std::size_t>(std::string_view("tpvuhs").find(letter))];
  }

  // The value the program reads from a typed text (a quality clamped to
  // 0..1 as the table stores it).
  static double enteredValue(const std::string& text, char letter) {
    double v = engine::readNumber<Real>(text).value;
    if (letter == 'x') v = std::clamp(v, 0.0, 1.0);
    return v;
  }

  // A shown value reproduces a typed one when the typed value lies within the
  // rounding interval of the shown text, widened by the conversion rounding
  // of the working precision (the value went into internal units and back).
  bool reproduces(const ShownNumber& s, char letter, double entered) const {
    const double slack = letter == 'x' ? 8 * Probe<M>::kEps : probe_.conversionSlack(letter, entered);
    return std::fabs(s.value - entered) <= s.half + slack;
  }

  static std::string describe(const char* what, const ShownNumber& s, double expectedLo, double expectedHi) {
    std::ostringstream o;
    o.precision(9);
    o << what << ": shown " << s.text << ", expected " << expectedLo;
    if (expectedHi != expectedLo) o << " .. " << expectedHi;
    return o.str();
  }

  void check(const Case& c, const Numbers& n, const ShownNumber& x, Verdict& res) {
    Probe<M>& p = probe_;
    const char knownLetter = c.knownKind == 1 ? 't' : 'p';
    const ShownNumber& T = cell(n, 't');
    const ShownNumber& P = cell(n, 'p');
    const ShownNumber& v = cell(n, 'v');

    // Known value, then the entered second property. In R12 the pressure of a
    // single-phase state is the equation of state's at the solved state and
    // may differ from the typed one in the last digits; the equation-of-state
    // check below covers it.
    const double known = enteredValue(c.knownText, knownLetter);
    const bool recomputedP =
        std::is_same_v<Real, float> && res.shown == Shown::Valid && x.text.empty();
    if (!(knownLetter == 'p' && recomputedP) && !reproduces(cell(n, knownLetter), knownLetter, known)) {
      res.problems.push_back(describe("known value not reproduced", cell(n, knownLetter), known, known));
    }
    if (res.shown == Shown::Valid) {
      const double entered = enteredValue(c.secondText, c.letter);
      if (c.letter == 'x') {
        if (x.text.empty()) {
          res.problems.push_back("quality entered but none shown");
        } else if (!reproduces(x, 'x', entered)) {
          res.problems.push_back(describe("quality not reproduced", x, entered, entered));
        }
      } else if (!reproduces(cell(n, c.letter), c.letter, entered)) {
        res.problems.push_back(describe("entered property not reproduced", cell(n, c.letter), entered, entered));
      }
    }

    // Half units of the shown T, P, v in internal units.
    // The temperature interval is widened by the conversion rounding of the
    // working precision: near the critical point the saturated values are
    // steep enough that a few roundings of T move them by a shown digit.
    const double Ti = p.in('t', T.value);
    const double dT = std::fabs(p.in('t', T.value + T.half + p.conversionSlack('t', T.value)) - Ti);
    const double Pi = p.in('p', P.value);
    const double dP = std::fabs(p.in('p', P.value + P.half) - Pi);
    const double vi = p.in('v', v.value);
    const double dv = std::fabs(p.in('v', v.value + v.half) - vi);
    const double Tc = p.criticalT();
    const double Pc = p.criticalP();

    if (res.shown == Shown::Valid && x.text.empty()) {
      // Equation of state at the shown T and v against the shown P. The true
      // state lies within half a unit of each shown digit, so to first order
      // |P(T, v) - P| <= |dP/dT| dT + |dP/dv| dv + dP, with the slopes of the
      // model at the shown state. On top, 64 roundings of the working
      // precision in each of T, v and P (the conversions of the shown texts
      // and the evaluation of the equation itself): 64 eps (|P| + T |dP/dT| +
      // rho |dP/drho|), which is what a relative error of 64 eps in T, v
      // and P moves the pressure by.
      if (vi > 0 && Ti > 0) {
        const EosPoint e = p.eos(Ti, vi);
        const double tol = std::fabs(e.dPdT) * dT + std::fabs(e.dPdv) * dv + dP + 64 * Probe<M>::kEps * e.scale;
        if (!std::isfinite(e.P) || std::fabs(e.P - Pi) > tol) {
          res.problems.push_back(describe("equation of state: P(T, v)", P, p.out('p', e.P - tol), p.out('p', e.P + tol)));
        }
      } else {
        res.problems.push_back("non-positive T or v");
      }
      // Vapour side of saturation: below the critical temperature and
      // pressure P <= Psat(T) and v >= vg(T). With the shown digits the true
      // T is at most T + dT, where Psat is higher and vg lower.
      const double Thi = Ti + dT;
      if (Thi < Tc && Pi + dP < Pc) {
        const Saturation s = p.saturationAt('t', Thi);
        if (s.ok) {
          if (P.value - P.half > s.P + p.conversionSlack('p', s.P)) {
            res.problems.push_back(describe("single-phase state above Psat(T)", P, s.P, s.P));
          }
          if (v.value + v.half < s.vg - p.conversionSlack('v', s.vg)) {
            res.problems.push_back(describe("single-phase state denser than the saturated vapour", v, s.vg, s.vg));
          }
        }
      }
      return;
    }

    // Saturation states over the interval of the shown temperature, its
    // upper end cut at the critical temperature. Near the critical point the
    // saturated values change steeply, so a check needs both ends of the
    // interval; without a sound saturation state at either end the row is
    // counted as unchecked.
    std::vector<Saturation> sats;
    const Saturation lower = p.saturationAt('t', Ti - dT);
    const Saturation middle = p.saturationAt('t', Ti);
    const Saturation upper = p.saturationAt('t', std::min(Ti + dT, Tc));
    if (lower.ok && upper.ok) {
      sats = {lower, upper};
      if (middle.ok) sats.push_back(middle);
    }
    if (sats.empty()) {
      ++unchecked_;
      return;
    }
    auto within = [&](const ShownNumber& s, char letter, double lo, double hi, const char* what) {
      const double slack = s.half + p.conversionSlack(letter, std::max(std::fabs(lo), std::fabs(hi)));
      if (s.value < lo - slack || s.value > hi + slack) res.problems.push_back(describe(what, s, lo, hi));
    };

    if (res.shown == Shown::Valid) {
      // Mixture: on the saturation line, 0 <= x <= 1, and every property
      // between the liquid and vapour values by the lever rule
      // y = yf + x (yg - yf), x within the rounding of its shown digits.
      if (x.value < 0 || x.value > 1) res.problems.push_back(describe("quality outside 0..1", x, 0, 1));
      double plo = sats.front().P, phi = plo;
      for (const Saturation& s : sats) {
        plo = std::min(plo, s.P);
        phi = std::max(phi, s.P);
      }
      // Up to 1.0001 times the critical pressure a known pressure still has
      // a saturation state, the one at the critical point; a mixture there
      // shows its entered pressure at the critical temperature.
      if (Ti + dT >= Tc) phi = std::max(phi, p.out('p', engine::kCriticalBand<Real> * Pc));
      within(P, 'p', plo, phi, "mixture off the saturation line: P vs Psat(T)");
      struct Pair {
        char letter;
        double Saturation::*f;
        double Saturation::*g;
        const char* what;
      };
      const Pair props[] = {{'v', &Saturation::vf, &Saturation::vg, "mixture v off the lever rule"},
                            {'u', &Saturation::uf, &Saturation::ug, "mixture u off the lever rule"},
                            {'h', &Saturation::hf, &Saturation::hg, "mixture h off the lever rule"},
                            {'s', &Saturation::sf, &Saturation::sg, "mixture s off the lever rule"}};
      for (const Pair& pr : props) {
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const Saturation& s : sats) {
          for (double q : {std::max(0.0, x.value - x.half), std::min(1.0, x.value + x.half)}) {
            const double y = s.*pr.f + q * (s.*pr.g - s.*pr.f);
            lo = std::min(lo, y);
            hi = std::max(hi, y);
          }
        }
        within(cell(n, pr.letter), pr.letter, lo, hi, pr.what);
      }
      return;
    }

    // Compressed liquid: the liquid side of saturation, P >= Psat(T) (the
    // true T is at least T - dT, where Psat is lower), and the saturated-liquid
    // values at T with h = hf + vf (P - Psat).
    {
      const Saturation s = p.saturationAt('t', Ti - dT);
      if (s.ok && P.value + P.half < s.P - p.conversionSlack('p', s.P)) {
        res.problems.push_back(describe("compressed liquid below Psat(T)", P, s.P, s.P));
      }
    }
    struct Liquid {
      char letter;
      double Saturation::*f;
      const char* what;
    };
    const Liquid props[] = {{'v', &Saturation::vf, "liquid v is not vf(T)"},
                            {'u', &Saturation::uf, "liquid u is not uf(T)"},
                            {'s', &Saturation::sf, "liquid s is not sf(T)"}};
    for (const Liquid& pr : props) {
      double lo = std::numeric_limits<double>::infinity(), hi = -lo;
      for (const Saturation& s : sats) {
        lo = std::min(lo, s.*pr.f);
        hi = std::max(hi, s.*pr.f);
      }
      within(cell(n, pr.letter), pr.letter, lo, hi, pr.what);
    }
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (double t : {Ti - dT, Ti, std::min(Ti + dT, Tc)}) {
      for (double q : {P.value - P.half, P.value + P.half}) {
        const double h = p.liquidEnthalpy(t, q);
        if (std::isfinite(h)) {
          lo = std::min(lo, h);
          hi = std::max(hi, h);
        }
      }
    }
    if (lo <= hi) within(cell(n, 'h'), 'h', lo, hi, "liquid h is not hf(T) + vf (P - Psat)");
  }

  const engine::FluidRows& rows_;
  engine::UnitSystem units_;
  sweep::Grid grid_;
  Probe<M> probe_;
  const props::Substance& props_;
  std::unique_ptr<props::Solver> propsSolver_;
  props::Sheet propsSheet_;
  long unchecked_ = 0;
};


// The heading props prints in the table format is the table's heading, rows
// 7 and 8 of the screen.
template <engine::SubstanceProfile Profile>
bool propsHeadingMatches(engine::UnitSystem units) {
  platform::MemoryScreen screen;
  screens::drawTableFrame(screen);
  screens::drawTableHeading(screen, Profile::heading, units);
  const props::Substance& substance = *props::findSubstance(Profile::name);
  props::Style style;
  style.format = props::Format::Table;
  style.units = units;
  style.glyphs = props::kBoxGlyphs;
  std::istringstream heading(props::sheetHeader(props::stateSheet(substance, units), style));
  for (int row : {7, 8}) {
    std::string printed;
    std::getline(heading, printed);
    const std::string painted = utf8Line(screen.rowText(row));
    if (printed != painted) {
      std::printf("  props prints the heading row %d as [%s], the table as [%s]\n", row, printed.c_str(),
                  painted.c_str());
      return false;
    }
  }
  return true;
}


template <engine::SubstanceProfile Profile>
bool sweepRefrigerant(const engine::FluidRows& rows, engine::UnitSystem units, const sweep::Options& o,
                      sweep::Sinks sinks) {
  sweep::Recorder recorder(std::string(Profile::name) + " " + sweep::unitsName(units), o, sinks);
  Checks<Profile> checks(rows, units, o.grid);
  const bool headingMatches = propsHeadingMatches<Profile>(units);
  return sweep::sweepFluid(rows, units, checks, recorder) && headingMatches;
}

}  // namespace

bool sweepR134a(engine::UnitSystem units, const sweep::Options& o, sweep::Sinks sinks) {
  return sweepRefrigerant<r134a::Profile>(*r134a::makeRows(), units, o, sinks);
}

bool sweepR12(engine::UnitSystem units, const sweep::Options& o, sweep::Sinks sinks) {
  return sweepRefrigerant<r12::Profile>(*r12::makeRows(), units, o, sinks);
}

}  // namespace refrigerant_sweep
