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
    if (liquid && vapour) {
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

inline void addMarkers(Chart& chart, const TableRows& rows, bool ph) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    chart.markers.push_back({ph ? Point{rows[i]->h, rows[i]->P} : Point{rows[i]->s, rows[i]->T}, std::to_string(i + 1)});
  }
}
}  // namespace fluid_chart

// The pressure-enthalpy chart: h across, log P up.
inline Chart pressureEnthalpyChart(const FluidCurves& c, std::string_view fluid, const TableRows& rows) {
  const bool english = c.units == engine::UnitSystem::English;
  Chart chart;
  chart.title = std::string(fluid) + " p-h chart, " + (english ? "English" : "SI");
  chart.x.title = english ? "h, Btu/lbm" : "h, kJ/kg";
  chart.y.title = std::string("P, ") + std::string(fluid_chart::pressureUnit(c.units));
  chart.y.logarithmic = true;
  chart.y.lo = c.Plo;
  chart.y.hi = c.Pmax;
  double hlo = 1e300, hhi = -1e300;
  auto widen = [&](const FluidState& s) {
    hlo = std::min(hlo, s.h);
    hhi = std::max(hhi, s.h);
  };
  for (const FluidState& s : c.liquid) widen(s);
  for (const FluidState& s : c.vapour) widen(s);
  for (const FluidLine& l : c.isotherms) {
    for (const FluidState& s : l.states) widen(s);
  }
  if (!(hhi > hlo)) hlo = 0, hhi = 1;
  const double margin = 0.03 * (hhi - hlo);
  chart.x.lo = hlo - margin;
  chart.x.hi = hhi + margin;

  Curve liquid{{}, Ink::Dome, "", 0}, vapour{{}, Ink::Dome, "", 0};
  for (const FluidState& s : c.liquid) liquid.points.push_back({s.h, s.P});
  for (const FluidState& s : c.vapour) vapour.points.push_back({s.h, s.P});
  if (!c.liquid.empty()) {
    liquid.points.push_back({c.critical.h, c.critical.P});
    vapour.points.push_back({c.critical.h, c.critical.P});
    chart.critical = Point{c.critical.h, c.critical.P};
  }
  chart.curves.push_back(std::move(liquid));
  chart.curves.push_back(std::move(vapour));
  for (const FluidLine& l : c.isotherms) {
    Curve curve{{}, Ink::Line, tickText(l.value) + " " + std::string(fluid_chart::temperatureUnit(c.units)), l.middle};
    for (const FluidState& s : l.states) curve.points.push_back({s.h, s.P});
    chart.curves.push_back(std::move(curve));
  }
  fluid_chart::addMarkers(chart, rows, true);
  return chart;
}

// The temperature-entropy chart: s across, T up.
inline Chart temperatureEntropyChart(const FluidCurves& c, std::string_view fluid, const TableRows& rows) {
  const bool english = c.units == engine::UnitSystem::English;
  Chart chart;
  chart.title = std::string(fluid) + " T-s chart, " + (english ? "English" : "SI");
  chart.x.title = english ? "s, Btu/lbm-R" : "s, kJ/kg-K";
  chart.y.title = english ? "T, Deg F" : "T, Deg C";
  chart.y.lo = c.Tlo;
  chart.y.hi = c.Thi;
  double slo = 1e300, shi = -1e300;
  auto widen = [&](const FluidState& s) {
    slo = std::min(slo, s.s);
    shi = std::max(shi, s.s);
  };
  for (const FluidState& s : c.liquid) widen(s);
  for (const FluidState& s : c.vapour) widen(s);
  for (const FluidLine& l : c.isobars) {
    for (const FluidState& s : l.states) widen(s);
  }
  if (!(shi > slo)) slo = 0, shi = 1;
  const double margin = 0.03 * (shi - slo);
  chart.x.lo = slo - margin;
  chart.x.hi = shi + margin;

  Curve liquid{{}, Ink::Dome, "", 0}, vapour{{}, Ink::Dome, "", 0};
  for (const FluidState& s : c.liquid) liquid.points.push_back({s.s, s.T});
  for (const FluidState& s : c.vapour) vapour.points.push_back({s.s, s.T});
  if (!c.liquid.empty()) {
    liquid.points.push_back({c.critical.s, c.critical.T});
    vapour.points.push_back({c.critical.s, c.critical.T});
    chart.critical = Point{c.critical.s, c.critical.T};
  }
  chart.curves.push_back(std::move(liquid));
  chart.curves.push_back(std::move(vapour));
  for (const FluidLine& l : c.isobars) {
    Curve curve{{}, Ink::Line, tickText(l.value) + " " + std::string(fluid_chart::pressureUnit(c.units)), l.middle};
    for (const FluidState& s : l.states) curve.points.push_back({s.s, s.T});
    chart.curves.push_back(std::move(curve));
  }
  fluid_chart::addMarkers(chart, rows, false);
  return chart;
}

}  // namespace charts
