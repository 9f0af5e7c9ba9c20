// Round trips of the moist-air and ideal-gas tables over their whole range.
//
// Every row is typed as a user types it and computed as the table computes
// it (the shown row of its Display.h). Each valid row is then re-entered from
// its own shown texts, by every other pair (moist air: a known Tdb or W with
// any other shown value) or every other single value (ideal gases: T, h, u,
// s0, Pr, vr), and must come back within display rounding: each value of the
// re-entered row lies within what the rounding of the two texts allows. That
// allowance is measured, not guessed: the pair is solved again at the
// corners of its rounding box (each text plus or minus half a unit of its
// last place), and the original value must lie within the span of those
// rows (as the table computes them, edges within rounding included), widened
// by half a unit of its own last place. Where a corner lies
// past the edge of the valid states (rounded air just above saturation or
// below dry, a value beyond the gas's range), the span takes the last valid
// point on the way from the centre to that corner instead, found by
// bisection. A re-entered pair may itself be "Invalid" only for being past
// such an edge (the row it came from lies within the pair's rounding box, so
// the box then straddles the edge). Nothing shown may be non-finite.

#include "TableSweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Formatting.h"
#include "engine/NumberReading.h"
#include "gas/Display.h"
#include "psych/Display.h"

namespace table_sweep {

namespace {

using engine::UnitSystem;

// A shown text read back as it would be typed: finite, or nothing.
std::optional<double> shownValue(std::string_view text) {
  const std::string t = sweep::trimmed(text);
  if (t.empty()) return std::nullopt;
  const engine::NumberReading<double> r = engine::readNumber<double>(t);
  if (!r.wellFormed || !std::isfinite(r.value)) return std::nullopt;
  return r.value;
}

// "25.5", the shortest text of a typed value.
std::string typed(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", value);
  return buf;
}

// The span of a value over the rows at the corners of a rounding box.
struct Span {
  double lo = INFINITY, hi = -INFINITY;
  void add(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  bool holds(double v, double slack) const { return v >= lo - slack && v <= hi + slack; }
};

// The spans of the seven values over a rounding box of half-widths (e1, e2)
// about a pair (an interval when e2 is 0), from solve(d1, d2), which gives
// the row's seven values at the pair moved by (d1, d2), or nothing where
// that is no valid state. Each value changes monotonically with the two
// inputs, so over the valid part of the box it takes its extremes at valid
// corners or where the edge of the valid states crosses the box's sides
// (along that edge, saturation say, it is monotonic too). The sides are
// sampled in eight steps each and every change of validity between two
// samples is bisected to the crossing; so are the rays from a valid centre
// to the corners and the middles of the sides.
struct BoxSpans {
  std::array<Span, 7> spans;
};

template <class Solve>
BoxSpans boxSpans(Solve&& solve, double e1, double e2) {
  using Values = std::array<double, 7>;
  BoxSpans box;
  auto addRow = [&](const Values& v) {
    for (std::size_t i = 0; i < v.size(); ++i) box.spans[i].add(v[i]);
  };
  const std::optional<Values> centre = solve(0.0, 0.0);
  if (centre) addRow(*centre);
  constexpr int kBisections = 40;
  // The last valid point from (f1, f2) = in to out of the segment at(f).
  auto crossing = [&](auto&& at, double in, double out, Values last) {
    for (int b = 0; b < kBisections; ++b) {
      const double mid = 0.5 * (in + out);
      if (const std::optional<Values> r = at(mid)) {
        in = mid;
        last = *r;
      } else {
        out = mid;
      }
    }
    addRow(last);
  };

  // From a valid centre, along rays to the corners and the middles of the
  // sides: where the valid states are a thin band through the centre (air
  // so cold that a rounded enthalpy spans dry to saturated), the band's
  // edges are found here.
  if (centre) {
    for (double f1 : {-1.0, 0.0, 1.0}) {
      for (double f2 : {-1.0, 0.0, 1.0}) {
        if ((f1 == 0 && f2 == 0) || (f2 != 0 && e2 == 0)) continue;
        auto at = [&](double f) { return solve(f * f1 * e1, f * f2 * e2); };
        if (!at(1.0)) crossing(at, 0.0, 1.0, *centre);
      }
    }
  }

  struct Side {
    double a1, a2, b1, b2;  // from (a1, a2) to (b1, b2)
  };
  std::vector<Side> sides;
  if (e2 == 0) {
    sides.push_back({-e1, 0, e1, 0});
  } else {
    sides = {{-e1, -e2, e1, -e2}, {e1, -e2, e1, e2}, {e1, e2, -e1, e2}, {-e1, e2, -e1, -e2}};
  }
  constexpr int kSteps = 8;
  for (const Side& side : sides) {
    auto at = [&](double f) { return solve(side.a1 + f * (side.b1 - side.a1), side.a2 + f * (side.b2 - side.a2)); };
    std::optional<Values> previous = at(0);
    if (previous) addRow(*previous);
    for (int k = 1; k <= kSteps; ++k) {
      const double f0 = static_cast<double>(k - 1) / kSteps, f1 = static_cast<double>(k) / kSteps;
      const std::optional<Values> next = at(f1);
      if (next) addRow(*next);
      if (previous.has_value() != next.has_value()) {
        crossing(at, previous ? f0 : f1, previous ? f1 : f0, previous ? *previous : *next);
      }
      previous = next;
    }
  }
  return box;
}

// ---- moist air ----------------------------------------------------------

namespace pd = psych::display;
using AirColumn = pd::Column;


// The verdicts of a pair past an edge of the valid states: above saturation,
// outside the model's range, or no moist air at all (drier than dry air). The row
// re-entered lies inside the rounding box of its texts, so an invalid centre
// of that box with one of these verdicts is rounding across the edge; any
// other verdict is a fault.
bool beyondAnEdge(psych::Status s) {
  return s == psych::Status::AboveSaturation || s == psych::Status::OutOfRange ||
         s == psych::Status::HumidityRatioOutOfRange || s == psych::Status::NoState;
}

// Dry bulbs and relative humidities of the typed rows, in the unit system.
std::vector<double> dryBulbs(UnitSystem units, sweep::Grid grid) {
  const double step = grid == sweep::Grid::Full ? 2.5 : grid == sweep::Grid::Reduced ? 7.5 : 30;
  std::vector<double> t;
  for (double c = -100; c <= 200 + 1e-9; c += step) t.push_back(c);
  for (double c : {-99.9, -0.2, 0.0, 0.2, 81.0, 99.9, 104.9, 199.9}) t.push_back(c);
  if (units == UnitSystem::English) {
    for (double& x : t) x = std::round((x * 1.8 + 32) * 100) / 100;
  }
  return t;
}

std::vector<double> humidities(sweep::Grid grid) {
  if (grid == sweep::Grid::Smoke) return {0, 1, 50, 100};
  std::vector<double> rh{0, 0.1, 1, 3};
  const double step = grid == sweep::Grid::Full ? 5 : 12.5;
  for (double x = step; x < 100; x += step) rh.push_back(x);
  rh.push_back(99.5);
  rh.push_back(100);
  return rh;
}

void sweepAir(UnitSystem units, sweep::Grid grid, sweep::Recorder& failures) {
  sweep::Counts& tally = failures.counts();
  const psych::Range pr = psych::pressureRange(pd::modelUnits(units));
  const double pressures[] = {pr.min, psych::standardPressure(pd::modelUnits(units)), pr.max};
  for (double p : pressures) {
    for (double tdb : dryBulbs(units, grid)) {
      for (double rh : humidities(grid)) {
        ++tally.rows;
        const engine::NumberReading<double> a = engine::readNumber<double>(typed(tdb));
        const engine::NumberReading<double> b = engine::readNumber<double>(typed(rh));
        const pd::ShownRow row = pd::shownRow(units, p, AirColumn::Tdb, a.value, AirColumn::RH, b.value);
        if (failures.dumping()) {
          failures.dump(failures.label() + " p=" + typed(p) + " Tdb=" + typed(tdb) + " RH=" + typed(rh), row.texts);
        }
        if (!row.valid()) continue;
        ++tally.valid;
        const psych::MoistAir& state = row.solved.state;

        std::array<std::optional<double>, 7> shown;
        bool finite = true;
        for (std::size_t i = 0; i < pd::kColumns.size(); ++i) {
          if (!std::isfinite(pd::valueOf(state, pd::kColumns[i]))) finite = false;
          if (row.shows(pd::kColumns[i])) {
            shown[i] = shownValue(row.texts[i]);
            if (!shown[i]) finite = false;
          }
        }
        if (!finite) {
          ++tally.nonFinite;
          failures.fail("Psych " + std::string(sweep::unitsName(units)) + " p " + typed(p) + " Tdb " + typed(tdb) + " RH " +
                       typed(rh) + ": a value is not finite");
          continue;
        }

        for (std::size_t k = 0; k < pd::kColumns.size(); ++k) {
          const AirColumn known = pd::kColumns[k];
          if (!shown[k]) continue;
          for (std::size_t s = 0; s < pd::kColumns.size(); ++s) {
            const AirColumn second = pd::kColumns[s];
            // Tdb and W lead with any other, as the table's known values;
            // every other pair once, led as the command line leads it. W
            // with Tdp gives the vapour pressure twice.
            if (s == k || !shown[s] || (psych::display::leadRank(known) > 1 && psych::display::leadRank(second) < psych::display::leadRank(known))) continue;
            if (known == AirColumn::W && second == AirColumn::Tdp) continue;
            if (known == AirColumn::W && second == AirColumn::RH && *shown[k] == 0) continue;  // dry air: any Tdb
            // A wet bulb shown at the freezing point with h: on a wet wick there
            // the enthalpy is the same whatever the dry bulb.
            const double freezing = psych::freezingPoint(pd::modelUnits(units));
            if (known == AirColumn::Twb && second == AirColumn::h && *shown[k] == freezing) continue;
            ++tally.reentries;
            const double ka = *shown[k], sa = *shown[s];
            const double ek = engine::halfUnitOfLastPlace(sweep::trimmed(row.texts[k])), es = engine::halfUnitOfLastPlace(sweep::trimmed(row.texts[s]));
            const pd::ShownRow again = pd::shownRow(units, p, known, ka, second, sa);
            const BoxSpans box = boxSpans(
                [&](double dk, double ds) -> std::optional<std::array<double, 7>> {
                  const pd::ShownRow r = pd::shownRow(units, p, known, ka + dk, second, sa + ds);
                  if (r.solved.status != psych::Status::Ok) return std::nullopt;
                  std::array<double, 7> v{};
                  for (std::size_t i = 0; i < v.size(); ++i) v[i] = pd::valueOf(r.solved.state, pd::kColumns[i]);
                  return v;
                },
                ek, es);
            const std::array<Span, 7>& spans = box.spans;
            auto where = [&] {
              return "Psych " + std::string(sweep::unitsName(units)) + " p " + typed(p) + " Tdb " + typed(tdb) + " RH " +
                     typed(rh) + " re-entered as " + std::string(pd::textOf(known).name) + " " +
                     std::string(sweep::trimmed(row.texts[k])) + ", " + std::string(pd::textOf(second).name) + " " +
                     std::string(sweep::trimmed(row.texts[s]));
            };
            if (!again.valid()) {
              if (beyondAnEdge(again.solved.status)) {
                ++tally.edge;
              } else {
                ++tally.inconsistent;
                failures.fail(where() + ": Invalid (verdict " +
                             std::to_string(static_cast<int>(again.solved.status)) + ")");
              }
              continue;
            }
            for (std::size_t i = 0; i < pd::kColumns.size(); ++i) {
              if (!shown[i] || !row.shows(pd::kColumns[i]) || !again.shows(pd::kColumns[i])) continue;
              const double original = pd::valueOf(state, pd::kColumns[i]);
              const double slack = engine::halfUnitOfLastPlace(sweep::trimmed(row.texts[i])) + 1e-9 * std::fabs(original);
              if (!spans[i].holds(original, slack)) {
                ++tally.inconsistent;
                failures.fail(where() + ": " + std::string(pd::textOf(pd::kColumns[i]).name) + " " +
                             std::string(sweep::trimmed(again.texts[i])) + " for " + std::string(sweep::trimmed(row.texts[i])));
                break;
              }
            }
          }
        }
      }
    }
  }
}

// ---- ideal gases ----------------------------------------------------------

namespace gd = gas::display;
using GasColumn = gd::Column;

void sweepGas(UnitSystem units, gd::Basis basis, sweep::Grid grid, sweep::Recorder& failures) {
  sweep::Counts& tally = failures.counts();
  const double step = grid == sweep::Grid::Full ? 1 : grid == sweep::Grid::Reduced ? 10 : 100;
  for (int g = 0; g < gas::kGasCount; ++g) {
    const gas::Gas gasKind = static_cast<gas::Gas>(g);
    const gas::GasInfo& info = gas::info(gasKind);
    std::vector<double> temperatures;
    for (double t = info.Tmin; t <= info.Tmax + 1e-9; t += step) temperatures.push_back(t);
    for (double t : {info.Tmin + 0.01, 298.15, 999.99, 1000.0, 1000.01, info.Tmax - 0.01}) temperatures.push_back(t);
    for (double tK : temperatures) {
      const double t = units == UnitSystem::English ? std::round(tK * 1.8 * 100) / 100 : tK;
      ++tally.rows;
      const gd::ShownRow row = gd::shownRow(gasKind, units, basis, GasColumn::T, t);
      if (failures.dumping()) {
        failures.dump(failures.label() + " " + std::string(info.formula) +
                          (basis == gd::Basis::Mole ? " mole" : " mass") + " T=" + typed(t),
                      row.texts);
      }
      if (!row.valid()) {
        failures.fail("Gas " + std::string(info.formula) + " " + std::string(sweep::unitsName(units)) + " T " + typed(t) +
                     ": Invalid inside the range");
        ++tally.inconsistent;
        continue;
      }
      ++tally.valid;
      std::array<std::optional<double>, 7> shown;
      bool finite = true;
      for (std::size_t i = 0; i < gd::kColumns.size(); ++i) {
        shown[i] = shownValue(row.texts[i]);
        if (!shown[i] || !std::isfinite(gas::quantityOf(row.shown, gd::quantityOf(gd::kColumns[i])))) finite = false;
      }
      if (!finite) {
        ++tally.nonFinite;
        failures.fail("Gas " + std::string(info.formula) + " T " + typed(t) + ": a value is not finite");
        continue;
      }
      for (std::size_t k = 1; k + 1 < gd::kColumns.size(); ++k) {  // h, u, s0, Pr, vr
        const GasColumn c = gd::kColumns[k];
        ++tally.reentries;
        const double e = engine::halfUnitOfLastPlace(sweep::trimmed(row.texts[k]));
        const gd::ShownRow again = gd::shownRow(gasKind, units, basis, c, *shown[k]);
        const BoxSpans box = boxSpans(
            [&](double d, double) -> std::optional<std::array<double, 7>> {
              const gd::ShownRow r = gd::shownRow(gasKind, units, basis, c, *shown[k] + d);
              if (r.status != gas::Status::Ok) return std::nullopt;
              std::array<double, 7> v{};
              for (std::size_t i = 0; i < v.size(); ++i) v[i] = gas::quantityOf(r.shown, gd::quantityOf(gd::kColumns[i]));
              return v;
            },
            e, 0.0);
        const std::array<Span, 7>& spans = box.spans;
        auto where = [&] {
          return "Gas " + std::string(info.formula) + " " + std::string(sweep::unitsName(units)) +
                 (basis == gd::Basis::Mole ? " mole" : " mass") + " T " + typed(t) + " re-entered as " +
                 std::string(gd::nameOf(c)) + " " + std::string(sweep::trimmed(row.texts[k]));
        };
        if (!again.valid()) {
          if (again.status == gas::Status::OutOfRange) {
            ++tally.edge;
          } else {
            ++tally.inconsistent;
            failures.fail(where() + ": Invalid");
          }
          continue;
        }
        for (std::size_t i = 0; i < gd::kColumns.size(); ++i) {
          const double original = gas::quantityOf(row.shown, gd::quantityOf(gd::kColumns[i]));
          const double slack = engine::halfUnitOfLastPlace(sweep::trimmed(row.texts[i])) + 1e-9 * std::fabs(original);
          if (!spans[i].holds(original, slack)) {
            ++tally.inconsistent;
            failures.fail(where() + ": " + std::string(gd::nameOf(gd::kColumns[i])) + " " +
                         std::string(sweep::trimmed(again.texts[i])) + " for " + std::string(sweep::trimmed(row.texts[i])));
            break;
          }
        }
      }
    }
  }
}

}  // namespace

bool sweepPsych(UnitSystem units, const sweep::Options& o, sweep::Sinks sinks) {
  sweep::Recorder recorder(std::string("Psych ") + sweep::unitsName(units), o, sinks);
  sweepAir(units, o.grid, recorder);
  sweep::Counts& c = recorder.counts();
  c.invalid = c.rows - c.valid;
  recorder.report();
  return c.ok();
}

bool sweepGas(UnitSystem units, const sweep::Options& o, sweep::Sinks sinks) {
  sweep::Recorder recorder(std::string("Gas ") + sweep::unitsName(units), o, sinks);
  for (const gd::Basis basis : {gd::Basis::Mass, gd::Basis::Mole}) sweepGas(units, basis, o.grid, recorder);
  sweep::Counts& c = recorder.counts();
  c.invalid = c.rows - c.valid;
  recorder.report();
  return c.ok();
}

}  // namespace table_sweep
