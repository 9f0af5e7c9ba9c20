// The reference-equation fluids' part of the sweep: for each fluid of the
// catalogue, the grid of pairs over its own range (its entry limits, its
// critical point and the band about it, its saturated liquid and vapour,
// the bubble and dew states of a blend) typed into its rows, and the checks
// of each valid row:
//   - the typed values come back within the rounding of the shown texts;
//   - the row's shown values typed back by every other pair of the table
//     give the same shown state: each value of the re-entered row within
//     the rounding of both rows, or else within what the rounding of the
//     re-entered pair moves it by, measured as the reach of the states at
//     the corners and side midpoints of the pair's rounding box (the exact
//     pair lies somewhere in that box, and near the critical point or the
//     saturation line one shown digit can move a state far).
// The checks every row passes (an Invalid row alone, finite values, the
// entry range, typed back in exponent notation) are the shared ones.

#include "FluidsSweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NumberReading.h"
#include "engine/Types.h"
#include "fluids/Catalogue.h"
#include "fluids/Rows.h"

namespace fluids_sweep {

namespace {

using engine::Property;
using engine::RowFault;
using engine::UnitSystem;
using sweep::spread;
using sweep::typed;

constexpr std::array<std::string_view, 5> kTableSubstances{"R134a", "R12", "Steam", "Psych", "Gas"};

bool isTableSubstance(std::string_view name) {
  return std::find(kTableSubstances.begin(), kTableSubstances.end(), name) != kTableSubstances.end();
}

// Without --substance the sweep runs the table substances alone (the dump
// of that run is what the Python tests read); "Fluids" or a fluid's own
// name selects fluids.
bool wants(const sweep::Options& o, const fluids::CatalogueEntry& fluid) {
  for (const std::string& name : o.substances) {
    if (name == "Fluids") return true;
    if (!isTableSubstance(name) && fluids::findFluid(name) == &fluid) return true;
  }
  return false;
}

// Fluids whose rows are known to fail some round trips, with why. Their
// failures are printed and counted but do not fail the reduced grid; the
// full grid holds every fluid to none.
struct NotYetSound {
  std::string_view fluid, why;
};
constexpr std::array<NotYetSound, 1> kNotYetSound{{
    {"R22", "(P, u) and (P, v) typed at the stated critical pressure 4.9900 MPa near Tc: the equation's own "
            "critical point lies 8 nK above the stated one, and its isobar at pc crosses its own two-phase region "
            "between the two, where u jumps from 357.32 to 357.48 kJ/kg; no one-phase state has a u between, and "
            "no mixture lies above the stated Tc"},
}};

const NotYetSound* notYetSound(std::string_view fluid) {
  for (const NotYetSound& n : kNotYetSound) {
    if (n.fluid == fluid) return &n;
  }
  return nullptr;
}

std::size_t idx(Property p) { return static_cast<std::size_t>(p); }
char letterOf(Property p) { return "TPvuhsx"[idx(p)]; }

// Tallies of re-entries that came back otherwise for a reason the rounding
// of the shown pair explains.
constexpr const char* kNotUnique = "re-entries Invalid as not unique";
constexpr const char* kTooWide = "re-entries Invalid as too wide to show";
constexpr const char* kOnTheLine = "re-entries Invalid as T and P on the saturation line";
constexpr const char* kRoundedOut = "re-entries Invalid with a corner of their rounding Invalid too";
constexpr const char* kByCorners = "re-entries within the reach of the corners of their rounding";
constexpr const char* kPastEdge = "re-entries off the rounding with a corner of it Invalid";

// What the flash leaves of a typed pair in a solved value, relative, and a
// floor for values near zero (an h or s of the reference state).
double slack(double y) { return 1e-9 * std::fabs(y) + 1e-9; }

// A value typed with every digit it needs.
std::string exact(double value) { return typed(value, 15); }

// One fluid's grid and checks in one unit system.
class Checks final : public sweep::FluidChecks {
 public:
  Checks(const engine::FluidRows& rows, UnitSystem units, sweep::Grid grid)
      : rows_(rows), units_(units), grid_(grid), facts_(rows.facts()) {}

  std::vector<std::string> knownTexts(Property known) override {
    const int n = grid_ == sweep::Grid::Full ? 50 : grid_ == sweep::Grid::Reduced ? 4 : 3;
    const engine::KnownLimits& lim = facts_.known(units_);
    const engine::CriticalPoint& c = facts_.critical(units_);
    const double kelvin = units_ == UnitSystem::English ? 1.8 : 1.0;  // display degrees per kelvin
    std::vector<double> v;
    if (known == Property::T) {
      v = spread(lim.T.lo, lim.T.hi, n, false);
      // The critical point and the band about it: within 1e-3 and 1e-2 K.
      for (double d : {-1e-2, -1e-3, 0.0, 1e-3, 1e-2}) v.push_back(c.T + d * kelvin);
      if (grid_ != sweep::Grid::Smoke) {
        for (double d : {-1.0, -0.1, 0.1, 1.0}) v.push_back(c.T + d * kelvin);
        v.insert(v.end(), {lim.T.lo, lim.T.hi, lim.T.lo - 0.01, lim.T.hi + 0.01, lim.T.lo + 0.01});
      }
    } else {
      const double lo = lowestPressure();
      v = spread(lo, lim.Pmax, n, true);
      // Within 0.1 % of the critical pressure.
      for (double f : {0.999, 0.9999, 1.0, 1.0001, 1.001}) v.push_back(c.P * f);
      if (grid_ != sweep::Grid::Smoke) v.insert(v.end(), {lim.Pmax, lim.Pmax * 1.001, lo * 0.5, c.P * 0.5});
    }
    std::vector<std::string> t;
    for (double y : v) t.push_back(typed(y, 8));
    t.insert(t.end(), {"0", std::string(sweep::kHuge)});
    if (grid_ != sweep::Grid::Smoke) t.insert(t.end(), {"-1", ".", "1.2.3"});
    return unique(std::move(t));
  }

  std::vector<std::string> secondTexts(Property known, const std::string& knownText, Property second) override {
    const int n = grid_ == sweep::Grid::Full ? 150 : grid_ == sweep::Grid::Reduced ? 10 : 5;
    std::vector<double> m;
    if (second == Property::x) {
      m = {-0.5, 0, 1e-4, 0.1, 0.25, 0.5, 0.75, 0.9, 0.9999, 1, 1.5};
      if (grid_ == sweep::Grid::Full) {
        const std::vector<double> more = spread(0, 1, 21, false);
        m.insert(m.end(), more.begin(), more.end());
      }
    } else {
      const auto [lo, hi, logarithmic] = window(second);
      m = spread(lo, hi, n, logarithmic);
    }
    // A hair below, on and above the saturated liquid and vapour (the bubble
    // and dew states of a blend) at the known value.
    if (second != Property::x) {
      const engine::FluidRow f = rows_.row(units_, {known, knownText, Property::x, "0"});
      const engine::FluidRow g = rows_.row(units_, {known, knownText, Property::x, "1"});
      if (f.valid && g.valid) {
        const double yf = engine::valueOf(f.state, second), yg = engine::valueOf(g.state, second);
        const double d = std::max(std::fabs(yg - yf), 1e-3 * std::max(std::fabs(yf), std::fabs(yg)));
        for (double y : {yf, yg}) {
          for (double k : {-1e-1, -1e-3, -1e-5, 0.0, 1e-5, 1e-3, 1e-1}) m.push_back(y + k * d);
        }
      }
    }
    std::vector<std::string> t;
    for (double y : m) t.push_back(typed(y, 7));
    if (second == Property::x) {
      t.insert(t.end(), {"-5", "5", ".", "0.5.5"});
    } else {
      t.insert(t.end(), {"-1", "0", std::string(sweep::kHuge), std::string(sweep::kMinusHuge), "."});
    }
    return unique(std::move(t));
  }

  void checkValid(const sweep::Pair& pair, const engine::FluidRow& r, sweep::Findings& f,
                  sweep::Counts& counts) override {
    std::array<sweep::ShownNumber, 7> s;
    for (std::size_t k = 0; k < 7; ++k) s[k] = sweep::readShown(r.texts[k]);
    checkTyped(r, s, pair, f.problems);
    checkRoundTrips(r, s, pair, f.problems, counts);
  }

 private:
  static std::vector<std::string> unique(std::vector<std::string> t) {
    std::sort(t.begin(), t.end());
    t.erase(std::unique(t.begin(), t.end()), t.end());
    return t;
  }

  // The lowest pressure of the grid: the saturation pressure at the lowest
  // temperature (the triple point, or the bubble point of a blend there),
  // else a ten-thousandth of the critical pressure.
  double lowestPressure() const {
    const engine::KnownLimits& lim = facts_.known(units_);
    const engine::FluidRow r = rows_.row(units_, {Property::T, typed(lim.T.lo, 8), Property::x, "0"});
    if (r.valid && r.state.P > 0) return r.state.P;
    return 1e-4 * facts_.critical(units_).P;
  }

  // Second values: the fluid's own range of the property, and beyond it on
  // both sides.
  struct Window {
    double lo, hi;
    bool logarithmic;
  };
  Window window(Property p) const {
    const engine::KnownLimits& lim = facts_.known(units_);
    const engine::ResolvedLimits& res = facts_.resolved(units_);
    auto widened = [](engine::Interval i) {
      const double span = i.hi - i.lo;
      return Window{i.lo - 0.1 * span, i.hi + 0.1 * span, false};
    };
    switch (p) {
      case Property::T: return widened(lim.T);
      case Property::P: return {0.5 * lowestPressure(), 1.1 * lim.Pmax, true};
      case Property::v: return {0.5 * res.v.lo, 2 * res.v.hi, true};
      case Property::u: return widened(res.u);
      case Property::h: return widened(res.h);
      default: return widened(res.s);
    }
  }

  static std::string mismatch(const std::string& what, Property p, const sweep::ShownNumber& s, double lo,
                              double hi) {
    std::ostringstream o;
    o.precision(10);
    o << what << " " << letterOf(p) << ": shown " << s.text << ", expected " << lo;
    if (hi != lo) o << " .. " << hi;
    return o.str();
  }

  // The typed values come back within the rounding of the shown texts (a
  // quality as the table stores it, clamped to 0..1).
  void checkTyped(const engine::FluidRow& r, const std::array<sweep::ShownNumber, 7>& s, const sweep::Pair& pair,
                  std::vector<std::string>& problems) const {
    for (auto [p, text] : {std::pair{pair.known, pair.knownText}, std::pair{pair.second, pair.secondText}}) {
      double entered = engine::readNumber<double>(text).value;
      if (p == Property::x) {
        if (r.phase != engine::RowPhase::SaturatedMixture) {
          problems.push_back("a quality was typed but the row is no mixture");
          continue;
        }
        entered = std::clamp(entered, 0.0, 1.0);
      }
      const sweep::ShownNumber& shown = s[idx(p)];
      if (!(std::fabs(shown.value - entered) <= shown.half + slack(entered))) {
        problems.push_back(mismatch("typed value not shown", p, shown, entered, entered));
      }
    }
  }

  // The shown values typed back by every other pair. The re-entered row's
  // values agree with the first row's within the rounding of both rows, or
  // else lie within the range of the property over the rows of the corners
  // of the rounding box of the re-entered pair and the first row's exact
  // state (the exact state behind the shown pair lies in that box).
  void checkRoundTrips(const engine::FluidRow& r, const std::array<sweep::ShownNumber, 7>& s,
                       const sweep::Pair& pair, std::vector<std::string>& problems, sweep::Counts& counts) const {
    const bool wet = r.phase == engine::RowPhase::SaturatedMixture;
    for (Property A : {Property::T, Property::P}) {
      for (Property B : engine::kProperties) {
        if (B == A || (A == pair.known && B == pair.second)) continue;
        if (B == Property::x && !wet) continue;
        if (wet && (B == Property::T || B == Property::P)) continue;  // T and P fix no mixture
        ++counts.reentries;
        const std::string name = std::string(1, letterOf(A)) + "," + letterOf(B);
        const sweep::ShownNumber &a = s[idx(A)], &b = s[idx(B)];
        const engine::FluidRow r2 = rows_.row(units_, {A, a.text, B, b.text});
        if (!r2.valid) {
          if (r2.fault == RowFault::NotUnique) {
            ++counts.tallies[kNotUnique][name];
            continue;
          }
          if (r2.fault == RowFault::TooWideToShow) {
            ++counts.tallies[kTooWide][name];
            continue;
          }
          // The critical point shown to its digits: the saturation line
          // passes through the rounding of a shown T and P.
          if (r2.fault == RowFault::SaturationLineUnfixed) {
            ++counts.tallies[kOnTheLine][name];
            continue;
          }
          // A pair at the edge of the range or of the wet region may be
          // rounded past it; one whose every corner is valid is not.
          if (!corners(A, a, B, b).complete) {
            ++counts.tallies[kRoundedOut][name];
            continue;
          }
          problems.push_back("re-entered by " + name + " (" + a.text + ", " + b.text + "): Invalid, " +
                             sweep::faultName(r2.fault) + ", but every corner of its rounding is valid");
          continue;
        }
        std::array<sweep::ShownNumber, 7> s2;
        for (std::size_t k = 0; k < 7; ++k) s2[k] = sweep::readShown(r2.texts[k]);
        if (agrees(s, s2)) continue;
        const Box box = corners(A, a, B, b);
        const std::vector<engine::FluidRow> line = lineStates(A, a);
        bool lineCrossed = false;
        const std::vector<std::string> found = withinBox(r, r2, box.rows, line, s, s2, lineCrossed);
        if (found.empty()) {
          ++counts.tallies[kByCorners][name];
          continue;
        }
        // Where the rounding of the pair reaches past the range, past a
        // fold of the line (h along a gas isotherm is highest at zero
        // pressure), past the end of the saturation line or into a pair with
        // no state, the box has no state at that corner and the valid
        // corners do not bound the row.
        if (!box.complete || (lineCrossed && line.size() < 4)) {
          ++counts.tallies[kPastEdge][name];
          continue;
        }
        std::string shown2;
        for (const std::string& t : r2.texts) shown2 += " [" + sweep::trimmed(t) + "]";
        for (const std::string& why : found) {
          problems.push_back("re-entered by " + name + " (" + a.text + ", " + b.text + ") it shows" + shown2 + ": " +
                             why);
        }
      }
    }
  }

  // Every shown value within the rounding of both rows; a quality on both
  // or neither.
  static bool agrees(const std::array<sweep::ShownNumber, 7>& s, const std::array<sweep::ShownNumber, 7>& s2) {
    for (std::size_t k = 0; k < 7; ++k) {
      if (s[k].present != s2[k].present) return false;
      if (!s[k].present) continue;
      if (!(std::fabs(s2[k].value - s[k].value) <= s[k].half + s2[k].half + slack(s[k].value))) return false;
    }
    return true;
  }

  // The valid rows of the four corners of the rounding box of a shown pair,
  // then of the midpoints of its four sides (a property may turn inside a
  // box as wide as a pressure shown to one digit).
  struct Box {
    std::vector<engine::FluidRow> rows;
    bool complete = false;  // every corner has a state
  };
  Box corners(Property A, const sweep::ShownNumber& a, Property B, const sweep::ShownNumber& b) const {
    Box box;
    std::vector<engine::FluidRow>& out = box.rows;
    auto add = [&](double da, double db) {
      double vb = b.value + db;
      if (B == Property::x) vb = std::clamp(vb, 0.0, 1.0);
      engine::FluidRow c = rows_.row(units_, {A, exact(a.value + da), B, exact(vb)});
      if (c.valid) out.push_back(std::move(c));
    };
    for (double da : {-a.half, a.half}) {
      for (double db : {-b.half, b.half}) add(da, db);
    }
    box.complete = out.size() == 4;
    for (double da : {-a.half, a.half}) add(da, 0);
    for (double db : {-b.half, b.half}) add(0, db);
    return box;
  }

  // The saturated liquid and vapour (bubble and dew states) at both ends of
  // the rounding of a shown T or P.
  std::vector<engine::FluidRow> lineStates(Property A, const sweep::ShownNumber& a) const {
    std::vector<engine::FluidRow> out;
    for (double da : {-a.half, a.half}) {
      for (const char* x : {"0", "1"}) {
        engine::FluidRow c = rows_.row(units_, {A, exact(a.value + da), Property::x, x});
        if (c.valid) out.push_back(std::move(c));
      }
    }
    return out;
  }

  // The re-entered row's shown values against the first row's: each within
  // the reach of the box (the farthest of its states from the re-entered
  // row's) and the rounding of both rows' texts. Where the box holds
  // single-phase states and mixtures both, the saturation line crosses it:
  // the reach takes in the saturated states at the ends of the rounding of
  // the known value (the line's kink lies between the corners), and the row
  // may be either; a quality is judged only where every state of the box is
  // a mixture.
  static std::vector<std::string> withinBox(const engine::FluidRow& r, const engine::FluidRow& r2,
                                            std::vector<engine::FluidRow> box,
                                            const std::vector<engine::FluidRow>& line,
                                            const std::array<sweep::ShownNumber, 7>& s1,
                                            const std::array<sweep::ShownNumber, 7>& s2, bool& lineCrossed) {
    std::vector<std::string> found;
    bool anyWet = false, anyDry = false;
    for (const engine::FluidRow* c : {&r, &r2}) {
      const bool w = c->phase == engine::RowPhase::SaturatedMixture;
      anyWet = anyWet || w;
      anyDry = anyDry || !w;
    }
    for (const engine::FluidRow& c : box) {
      const bool w = c.phase == engine::RowPhase::SaturatedMixture;
      anyWet = anyWet || w;
      anyDry = anyDry || !w;
    }
    lineCrossed = anyWet && anyDry;
    if (lineCrossed) box.insert(box.end(), line.begin(), line.end());
    const bool wet2 = s2[6].present;
    if ((wet2 && !anyWet) || (!wet2 && !anyDry)) {
      found.push_back(wet2 ? "a mixture where the whole rounding is single-phase"
                           : "single-phase where the whole rounding is a mixture");
      return found;
    }
    for (Property p : engine::kProperties) {
      if (p == Property::x && (!wet2 || anyDry)) continue;
      // How far the box's states lie from the re-entered row's: what the
      // rounding of the pair moves the property by. The first row's exact
      // state must lie within that of the re-entered row (measured against
      // the box's own location, a flash that is off by the same amount at
      // every corner would pass).
      const double y2 = engine::valueOf(r2.state, p), y1 = engine::valueOf(r.state, p);
      double reach = 0;
      for (const engine::FluidRow& c : box) reach = std::max(reach, std::fabs(engine::valueOf(c.state, p) - y2));
      const sweep::ShownNumber& y = s2[idx(p)];
      const double tol = reach + y.half + s1[idx(p)].half + slack(std::max(std::fabs(y1), std::fabs(y2)));
      if (!(std::fabs(y.value - y1) <= tol)) found.push_back(mismatch("off its rounding", p, y, y1 - tol, y1 + tol));
    }
    return found;
  }

  const engine::FluidRows& rows_;
  UnitSystem units_;
  sweep::Grid grid_;
  const engine::FluidFacts& facts_;
};

}  // namespace

bool selects(std::string_view name) {
  return name == "Fluids" || (!isTableSubstance(name) && fluids::findFluid(name) != nullptr);
}

bool sweepRows(const engine::FluidRows& rows, UnitSystem units, sweep::Grid grid, sweep::Recorder& recorder) {
  Checks checks(rows, units, grid);
  return sweep::sweepFluid(rows, units, checks, recorder);
}

bool sweepFluids(UnitSystem units, const sweep::Options& o, sweep::Sinks sinks) {
  bool ok = true;
  for (const fluids::CatalogueEntry& fluid : fluids::catalogue()) {
    if (!wants(o, fluid)) continue;
    const std::string label = std::string(fluid.name) + " " + sweep::unitsName(units);
    const fluids::RowsMade made = fluids::makeRows(fluid);
    if (!made.rows) {
      std::printf("%-13s the rows cannot be made: %s\n", label.c_str(), made.problem.c_str());
      ok = false;
      continue;
    }
    sweep::Recorder recorder(label, o, sinks);
    const bool sound = sweepRows(*made.rows, units, o.grid, recorder);
    const NotYetSound* known = notYetSound(fluid.name);
    if (!sound && known && o.grid != sweep::Grid::Full) {
      std::printf("      not yet sound, not failing the run: %.*s\n", static_cast<int>(known->why.size()),
                  known->why.data());
      continue;
    }
    ok = sound && ok;
  }
  return ok;
}

}  // namespace fluids_sweep
