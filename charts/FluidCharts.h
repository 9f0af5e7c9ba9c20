#pragma once
// The p-h and T-s charts of a fluid of the table programs: the saturation
// dome, the critical point, a few isotherms (p-h) and isobars (T-s) over the
// table's range, every one of their points a row of the row engine (what the
// table would show for it), and the table's own rows. In the display units
// of the unit system.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "charts/Chart.h"
#include "charts/Scale.h"
#include "engine/Profile.h"
#include "engine/RowEngine.h"
#include "engine/RowResolver.h"
#include "engine/Types.h"

namespace charts {

// One state in display units.
struct FluidState {
  double T = 0, P = 0, v = 0, h = 0, s = 0;
};

// A line of constant temperature or pressure: its value and its states in
// order along it (liquid, the saturated liquid and vapour, vapour).
struct FluidLine {
  double value = 0;
  std::vector<FluidState> states;
  std::size_t middle = 0;  // the state its label goes beside
};

struct FluidCurves {
  engine::UnitSystem units = engine::UnitSystem::SI;
  std::vector<FluidState> liquid, vapour;  // the dome, by temperature up to the critical point
  FluidState critical;
  std::vector<FluidLine> isotherms, isobars;
  double Tlo = 0, Thi = 0, Plo = 0, Pmax = 0;  // the chart's window in T and P
};

namespace fluid_chart {

// A value as a typed text the table reads: fixed notation with nine or so
// significant digits, no exponent.
inline std::string typed(double value) {
  const double a = std::fabs(value);
  const int decimals = a > 0 ? std::clamp(8 - static_cast<int>(std::floor(std::log10(a))), 0, 15) : 1;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

template <engine::SubstanceProfile Profile, class Resolver>
std::optional<FluidState> stateOf(Resolver& resolver, engine::UnitSystem units, engine::Property known,
                                  double knownValue, engine::Property second, double secondValue) {
  const std::string k = typed(knownValue), s = typed(secondValue);
  const engine::RowResult<typename Profile::Real> row =
      engine::computeRow<Profile>(resolver, units, engine::RowEntry{known, k, second, s});
  if (!row.valid) return std::nullopt;
  const auto& st = row.state;
  return FluidState{static_cast<double>(st.T), static_cast<double>(st.P), static_cast<double>(st.v),
                    static_cast<double>(st.h), static_cast<double>(st.s)};
}

}  // namespace fluid_chart

// Computes the curves of a fluid in a unit system (some hundreds of rows,
// a few milliseconds; a program keeps them for the run).
template <engine::SubstanceProfile Profile, class Resolver>
  requires engine::RowResolver<Resolver, typename Profile::Real>
FluidCurves fluidCurves(Resolver& resolver, engine::UnitSystem units) {
  using engine::Property;
  using fluid_chart::stateOf;
  FluidCurves c;
  c.units = units;
  const engine::KnownLimits& known = engine::knownLimits<Profile>(units);
  const engine::CriticalPoint& cp = units == engine::UnitSystem::English ? Profile::criticalEnglish
                                                                          : Profile::criticalSi;
  c.Tlo = std::ceil(static_cast<double>(known.T.lo) - 0.01);
  c.Thi = std::floor(static_cast<double>(known.T.hi) + 0.01);
  c.Pmax = std::floor(static_cast<double>(known.Pmax) * 1000 + 0.5) / 1000;

  // The dome, sampled more finely towards the critical point.
  constexpr int kDomeSteps = 90;
  for (int i = 0; i <= kDomeSteps; ++i) {
    const double u = 1.0 - static_cast<double>(i) / kDomeSteps;
    const double T = cp.T - (cp.T - c.Tlo) * u * u;
    const auto liquid = stateOf<Profile>(resolver, units, Property::T, T, Property::x, 0.0);
    const auto vapour = stateOf<Profile>(resolver, units, Property::T, T, Property::x, 1.0);
    // a liquid that is its vapour is the critical point, added on its own below
    if (liquid && vapour && !(liquid->v == vapour->v && liquid->h == vapour->h)) {
      c.liquid.push_back(*liquid);
      c.vapour.push_back(*vapour);
    }
  }
  if (!c.liquid.empty()) {
    const FluidState& l = c.liquid.back();
    const FluidState& g = c.vapour.back();
    c.critical = {cp.T, cp.P, 0.5 * (l.v + g.v), 0.5 * (l.h + g.h), 0.5 * (l.s + g.s)};
    if (const auto at = stateOf<Profile>(resolver, units, Property::T, cp.T, Property::v, c.critical.v)) {
      c.critical = *at;
    }
    c.Plo = decadeBelow(c.liquid.front().P);
  } else {
    c.Plo = c.Pmax / 1e4;
  }

  // Isotherms, the vapour at low pressure through the dome to the liquid.
  constexpr int kPressureSteps = 48;
  for (double T : multiplesIn(c.Tlo, c.Thi, niceStep(c.Thi - c.Tlo, 5))) {
    FluidLine line{T, {}, 0};
    const auto liquid = stateOf<Profile>(resolver, units, Property::T, T, Property::x, 0.0);
    const auto vapour = stateOf<Profile>(resolver, units, Property::T, T, Property::x, 1.0);
    const double Psat = liquid ? liquid->P : -1;
    std::vector<FluidState> gas, liq;
    for (int i = 0; i <= kPressureSteps; ++i) {
      const double P = c.Plo * std::pow(c.Pmax / c.Plo, static_cast<double>(i) / kPressureSteps);
      if (Psat > 0 && std::fabs(P - Psat) < 1e-6 * Psat) continue;
      const auto st = stateOf<Profile>(resolver, units, Property::T, T, Property::P, P);
      if (!st) continue;
      (Psat > 0 && P > Psat ? liq : gas).push_back(*st);
    }
    line.states = gas;
    line.middle = gas.empty() ? 0 : gas.size() / 2;
    if (vapour) line.states.push_back(*vapour);
    if (liquid) line.states.push_back(*liquid);
    line.states.insert(line.states.end(), liq.begin(), liq.end());
    if (line.states.size() >= 2) c.isotherms.push_back(std::move(line));
  }

  // Isobars, the liquid at low temperature through the dome to the vapour.
  constexpr int kTemperatureSteps = 60;
  std::vector<double> pressures = decadesIn(c.Plo * 1.0001, c.Pmax);
  if (pressures.size() > 5) {
    std::vector<double> every;
    for (std::size_t i = pressures.size() % 2; i < pressures.size(); i += 2) every.push_back(pressures[i]);
    pressures = every;
  }
  for (double P : pressures) {
    FluidLine line{P, {}, 0};
    const auto liquid = stateOf<Profile>(resolver, units, Property::P, P, Property::x, 0.0);
    const auto vapour = stateOf<Profile>(resolver, units, Property::P, P, Property::x, 1.0);
    const double Tsat = liquid ? liquid->T : -1e300;
    std::vector<FluidState> liq, gas;
    for (int i = 0; i <= kTemperatureSteps; ++i) {
      const double T = c.Tlo + (c.Thi - c.Tlo) * i / kTemperatureSteps;
      const auto st = stateOf<Profile>(resolver, units, Property::P, P, Property::T, T);
      if (!st) continue;
      (liquid && T < Tsat ? liq : gas).push_back(*st);
    }
    line.states = liq;
    if (liquid) line.states.push_back(*liquid);
    if (vapour) line.states.push_back(*vapour);
    line.middle = line.states.size() + gas.size() / 2;
    line.states.insert(line.states.end(), gas.begin(), gas.end());
    if (line.middle >= line.states.size()) line.middle = line.states.size() / 2;
    if (line.states.size() >= 2) c.isobars.push_back(std::move(line));
  }
  return c;
}

// The rows of the table, each a state or none.
using TableRows = std::array<std::optional<FluidState>, 7>;

namespace fluid_chart {
inline std::string_view temperatureUnit(engine::UnitSystem u) { return u == engine::UnitSystem::English ? "F" : "C"; }
inline std::string_view pressureUnit(engine::UnitSystem u) { return u == engine::UnitSystem::English ? "psia" : "MPa"; }

// One of the two charts: its axes' titles, the property across and the one
// up, and its lines (isotherms or isobars) with the unit of their labels.
struct Layout {
  std::string_view name, xSi, xEnglish, ySi, yEnglish;
  bool logarithmicY;
  Point (*at)(const FluidState&);
  const std::vector<FluidLine> FluidCurves::*lines;
  std::string_view (*lineUnit)(engine::UnitSystem);
};

// The chart of a layout: the window across spans the dome and the lines
// with a margin, the window up the curves' T or P range.
inline Chart fluidChart(const FluidCurves& c, std::string_view fluid, const TableRows& rows, const Layout& k) {
  const bool english = c.units == engine::UnitSystem::English;
  Chart chart;
  chart.title = std::string(fluid) + " " + std::string(k.name) + " chart, " + (english ? "English" : "SI");
  chart.x.title = std::string(english ? k.xEnglish : k.xSi);
  chart.y.title = std::string(english ? k.yEnglish : k.ySi);
  chart.y.logarithmic = k.logarithmicY;
  chart.y.lo = k.logarithmicY ? c.Plo : c.Tlo;
  chart.y.hi = k.logarithmicY ? c.Pmax : c.Thi;
  double lo = 1e300, hi = -1e300;
  auto widen = [&](const FluidState& s) {
    lo = std::min(lo, k.at(s).x);
    hi = std::max(hi, k.at(s).x);
  };
  for (const FluidState& s : c.liquid) widen(s);
  for (const FluidState& s : c.vapour) widen(s);
  for (const FluidLine& l : c.*k.lines) {
    for (const FluidState& s : l.states) widen(s);
  }
  if (!(hi > lo)) lo = 0, hi = 1;
  const double margin = 0.03 * (hi - lo);
  chart.x.lo = lo - margin;
  chart.x.hi = hi + margin;

  Curve liquid{{}, Ink::Dome, "", 0}, vapour{{}, Ink::Dome, "", 0};
  for (const FluidState& s : c.liquid) liquid.points.push_back(k.at(s));
  for (const FluidState& s : c.vapour) vapour.points.push_back(k.at(s));
  if (!c.liquid.empty()) {
    liquid.points.push_back(k.at(c.critical));
    vapour.points.push_back(k.at(c.critical));
    chart.critical = k.at(c.critical);
  }
  chart.curves.push_back(std::move(liquid));
  chart.curves.push_back(std::move(vapour));
  for (const FluidLine& l : c.*k.lines) {
    Curve curve{{}, Ink::Line, tickText(l.value) + " " + std::string(k.lineUnit(c.units)), l.middle};
    for (const FluidState& s : l.states) curve.points.push_back(k.at(s));
    chart.curves.push_back(std::move(curve));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]) chart.markers.push_back({k.at(*rows[i]), std::to_string(i + 1)});
  }
  return chart;
}
}  // namespace fluid_chart

// The pressure-enthalpy chart: h across, log P up, with isotherms.
inline Chart pressureEnthalpyChart(const FluidCurves& c, std::string_view fluid, const TableRows& rows) {
  static constexpr fluid_chart::Layout kLayout{
      "p-h", "h, kJ/kg", "h, Btu/lbm", "P, MPa", "P, psia", true,
      [](const FluidState& s) { return Point{s.h, s.P}; }, &FluidCurves::isotherms, fluid_chart::temperatureUnit};
  return fluid_chart::fluidChart(c, fluid, rows, kLayout);
}

// The temperature-entropy chart: s across, T up, with isobars.
inline Chart temperatureEntropyChart(const FluidCurves& c, std::string_view fluid, const TableRows& rows) {
  static constexpr fluid_chart::Layout kLayout{
      "T-s", "s, kJ/kg-K", "s, Btu/lbm-R", "T, Deg C", "T, Deg F", false,
      [](const FluidState& s) { return Point{s.s, s.T}; }, &FluidCurves::isobars, fluid_chart::pressureUnit};
  return fluid_chart::fluidChart(c, fluid, rows, kLayout);
}

}  // namespace charts
