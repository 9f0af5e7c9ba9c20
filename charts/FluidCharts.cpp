// The charts of a fluid, computed through its rows: every point of a curve
// is what the table would show for it.

#include "charts/FluidCharts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "charts/Scale.h"
#include "engine/RowEngine.h"

namespace charts {
namespace fluid_chart {

// A value as a typed text the table reads: fixed notation with nine or so
// significant digits, no exponent.
std::string typed(double value) {
  const double a = std::fabs(value);
  const int decimals = a > 0 ? std::clamp(8 - static_cast<int>(std::floor(std::log10(a))), 0, 15) : 1;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

namespace {

// A row's state, and whether the row is a saturated mixture; none for a
// row that shows "Invalid".
std::optional<std::pair<FluidState, bool>> stateAndMixture(const engine::FluidRows& rows, engine::UnitSystem units,
                                                           engine::Property known, double knownValue,
                                                           engine::Property second, double secondValue) {
  const std::string k = typed(knownValue), s = typed(secondValue);
  const engine::FluidRow row = rows.row(units, engine::RowEntry{known, k, second, s});
  if (!row.valid) return std::nullopt;
  const auto& st = row.state;
  return std::pair{FluidState{st.T, st.P, st.v, st.h, st.s}, row.phase == engine::RowPhase::SaturatedMixture};
}

}  // namespace

std::optional<FluidState> stateOf(const engine::FluidRows& rows, engine::UnitSystem units, engine::Property known,
                                  double knownValue, engine::Property second, double secondValue) {
  const auto st = stateAndMixture(rows, units, known, knownValue, second, secondValue);
  return st ? std::optional<FluidState>(st->first) : std::nullopt;
}

// A fluid's chart region: its own where it names one, else the whole entry
// range of temperature.
ChartRegion regionOf(const engine::FluidFacts& facts, engine::UnitSystem units) {
  const bool english = units == engine::UnitSystem::English;
  const std::optional<double>& Pmax = english ? facts.chartPmaxEnglish : facts.chartPmaxSi;
  if (facts.chartRegionSi && facts.chartRegionEnglish) {
    const std::array<double, 3>& r = english ? *facts.chartRegionEnglish : *facts.chartRegionSi;
    ChartRegion region{r[0], r[1], r[2], Pmax.value_or(0), std::nullopt};
    if (facts.mollierSi && facts.mollierEnglish) region.mollier = english ? *facts.mollierEnglish : *facts.mollierSi;
    return region;
  }
  const engine::KnownLimits& known = facts.known(units);
  return ChartRegion{std::ceil(static_cast<double>(known.T.lo) - 0.01),
                     std::floor(static_cast<double>(known.T.hi) + 0.01), 1e300, Pmax.value_or(0), std::nullopt};
}

namespace {

// Round pressures for isobars between lo and hi: 1, 2 and 5 times the
// decades over a range of a few decades, the decades alone over a wider one.
std::vector<double> roundPressures(double lo, double hi) {
  std::vector<double> decades = decadesIn(lo, hi);
  if (decades.size() >= 5) return decades;
  std::vector<double> out;
  for (double d = decadeBelow(lo); d <= hi * (1 + 1e-9) && out.size() < 40; d *= 10) {
    for (double m : {1.0, 2.0, 5.0}) {
      if (m * d >= lo * (1 - 1e-9) && m * d <= hi * (1 + 1e-9)) out.push_back(m * d);
    }
  }
  return out;
}

std::string_view temperatureUnit(engine::UnitSystem u) { return u == engine::UnitSystem::English ? "F" : "C"; }
std::string_view pressureUnit(engine::UnitSystem u) { return u == engine::UnitSystem::English ? "psia" : "MPa"; }

const std::vector<FluidLine>& linesOf(const FluidCurves& c, Family f) {
  switch (f) {
    case Family::Isotherm: return c.isotherms;
    case Family::Isobar: return c.isobars;
    case Family::Isentrope: return c.isentropes;
    case Family::Quality: return c.qualities;
  }
  return c.isotherms;
}

}  // namespace

std::string_view seriesOf(Family f) {
  switch (f) {
    case Family::Isotherm: return "isotherm";
    case Family::Isobar: return "isobar";
    case Family::Isentrope: return "isentrope";
    case Family::Quality: return "quality";
  }
  return "line";
}

namespace {

std::string labelOf(Family f, double value, engine::UnitSystem units) {
  switch (f) {
    case Family::Isotherm: return tickText(value) + " " + std::string(temperatureUnit(units));
    case Family::Isobar: return tickText(value) + " " + std::string(pressureUnit(units));
    case Family::Isentrope: return "s " + tickText(value);
    case Family::Quality: return "x " + tickText(value);
  }
  return tickText(value);
}

}  // namespace

const Layout& layoutOf(FluidChartKind kind) {
  static constexpr Layout kPh{"p-h", "h, kJ/kg", "h, Btu/lbm", "P, MPa", "P, psia", false, true,
                              [](const FluidState& s) { return Point{s.h, s.P}; },
                              {Family::Isotherm, Family::Isentrope, Family::Quality}};
  static constexpr Layout kTs{"T-s", "s, kJ/kg-K", "s, Btu/lbm-R", "T, Deg C", "T, Deg F", false, false,
                              [](const FluidState& s) { return Point{s.s, s.T}; },
                              {Family::Isobar, Family::Quality, std::nullopt}};
  static constexpr Layout kHs{"h-s", "s, kJ/kg-K", "s, Btu/lbm-R", "h, kJ/kg", "h, Btu/lbm", false, false,
                              [](const FluidState& s) { return Point{s.s, s.h}; },
                              {Family::Isobar, Family::Isotherm, Family::Quality}};
  static constexpr Layout kPv{"P-v", "v, m3/kg", "v, ft3/lbm", "P, MPa", "P, psia", true, true,
                              [](const FluidState& s) { return Point{s.v, s.P}; },
                              {Family::Isotherm, std::nullopt, std::nullopt}};
  switch (kind) {
    case FluidChartKind::PressureEnthalpy: return kPh;
    case FluidChartKind::TemperatureEntropy: return kTs;
    case FluidChartKind::EnthalpyEntropy: return kHs;
    case FluidChartKind::PressureVolume: return kPv;
  }
  return kPh;
}

namespace {

// A range of values widened to take another.
struct Span {
  double lo = 1e300, hi = -1e300;
  void take(double v) {
    if (!std::isfinite(v)) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  bool empty() const { return !(hi >= lo); }
};

// An axis's window from the span of what it must show: a margin of a
// fiftieth each side (a tenth of a decade on a logarithmic axis).
void setWindow(Axis& axis, Span span) {
  if (span.empty()) span = Span{0, 1};
  if (axis.logarithmic) {
    if (!(span.lo > 0)) span.lo = span.hi > 0 ? span.hi / 1e4 : 1e-4;
    if (!(span.hi > span.lo)) span.hi = span.lo * 10;
    axis.lo = span.lo / std::pow(10.0, 0.1);
    axis.hi = span.hi * std::pow(10.0, 0.1);
  } else {
    if (!(span.hi > span.lo)) span = Span{span.lo - 0.5, span.lo + 0.5};
    const double margin = 0.02 * (span.hi - span.lo);
    axis.lo = span.lo - margin;
    axis.hi = span.hi + margin;
  }
}

// Whether a state lies in the region the chart shows by default.
bool inRegion(const FluidCurves& c, const FluidState& s) {
  return s.T >= c.region.Tlo - 1e-9 && s.T <= c.region.Thi + 1e-9 && s.h <= c.region.hMax;
}

}  // namespace

// The chart of a kind. The default window holds the dome and the lines'
// states inside the fluid's chart region (the region of common cycles; an
// h-s chart of a fluid with a Mollier region of its own, that region),
// widened to hold every extra point given (and, in a picture, every
// marker); a window by hand replaces it on its axis.
Chart fluidChart(const FluidCurves& c, std::string_view fluid, FluidChartKind kind, ChartDetail detail,
                        const std::vector<Marker>& markers, const std::vector<Point>& alsoShow,
                        const ChartWindow& window) {
  const Layout& k = layoutOf(kind);
  const bool english = c.units == engine::UnitSystem::English;
  Chart chart;
  chart.title = std::string(fluid) + " " + std::string(k.name) + " chart, " + (english ? "English" : "SI");
  chart.x.title = std::string(english ? k.xEnglish : k.xSi);
  chart.y.title = std::string(english ? k.yEnglish : k.ySi);
  chart.x.logarithmic = k.logarithmicX;
  chart.y.logarithmic = k.logarithmicY;

  Span xs, ys;
  auto take = [&](const Point& p) {
    xs.take(p.x);
    ys.take(p.y);
  };
  const bool ownMollier = kind == FluidChartKind::EnthalpyEntropy && c.region.mollier.has_value();
  if (ownMollier) {
    const std::array<double, 4>& m = *c.region.mollier;
    take({m[0], m[2]});
    take({m[1], m[3]});
  }
  for (const FluidState& s : c.liquid) {
    if (!ownMollier) take(k.at(s));
  }
  for (const FluidState& s : c.vapour) {
    if (!ownMollier) take(k.at(s));
  }
  // The lines of the first family fill the region: on a P-v chart that is
  // the isotherms' whole length, elsewhere their part inside the region.
  if (const std::optional<Family> first = k.families[0]; first && !ownMollier) {
    for (const FluidLine& l : linesOf(c, *first)) {
      for (const FluidState& s : l.states) {
        if (inRegion(c, s)) take(k.at(s));
      }
    }
  }
  // A picture widens its window to every state it is given; the screen
  // keeps its window and shows a row beyond it at the edge.
  if (detail == ChartDetail::Picture) {
    for (const Marker& m : markers) take(m.at);
  }
  for (const Point& p : alsoShow) take(p);
  setWindow(chart.x, xs);
  setWindow(chart.y, ys);
  if (window.x) {
    chart.x.lo = window.x->first;
    chart.x.hi = window.x->second;
  }
  if (window.y) {
    chart.y.lo = window.y->first;
    chart.y.hi = window.y->second;
  }

  Curve liquid{{}, Ink::Dome, "", 0, "dome-liquid", 0}, vapour{{}, Ink::Dome, "", 0, "dome-vapour", 0};
  for (const FluidState& s : c.liquid) liquid.points.push_back(k.at(s));
  for (const FluidState& s : c.vapour) vapour.points.push_back(k.at(s));
  if (!c.liquid.empty()) {
    liquid.points.push_back(k.at(c.critical));
    vapour.points.push_back(k.at(c.critical));
    chart.critical = k.at(c.critical);
  }
  chart.curves.push_back(std::move(liquid));
  chart.curves.push_back(std::move(vapour));
  const std::size_t families = detail == ChartDetail::Screen ? 1 : k.families.size();
  for (std::size_t f = 0; f < families; ++f) {
    if (!k.families[f]) continue;
    const Family family = *k.families[f];
    for (const FluidLine& l : linesOf(c, family)) {
      Curve curve{{}, Ink::Line, labelOf(family, l.value, c.units), l.middle, std::string(seriesOf(family)),
                  l.value};
      for (const FluidState& s : l.states) curve.points.push_back(k.at(s));
      chart.curves.push_back(std::move(curve));
    }
  }
  chart.markers = markers;
  return chart;
}

namespace {

// The markers of the table's rows, named by their row.
std::vector<Marker> rowMarkers(const TableRows& rows, FluidChartKind kind) {
  std::vector<Marker> out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]) out.push_back({layoutOf(kind).at(*rows[i]), std::to_string(i + 1)});
  }
  return out;
}
}  // namespace

}  // namespace fluid_chart

// Computes the curves of a fluid in a unit system: for the screen the dome,
// a few isotherms and the isobars (some hundreds of rows, about a
// millisecond; a program keeps them for the run), for a picture also more
// isotherms, the isentropes and the lines of quality (some thousands).
FluidCurves fluidCurves(const engine::FluidRows& fluid, engine::UnitSystem units, ChartDetail detail) {
  // Every state of the curves in one scratch, one saturation state or
  // temperature starting the next.
  const engine::ScratchRows rows(fluid);
  using engine::Property;
  using fluid_chart::stateOf;
  FluidCurves c;
  c.units = units;
  const bool picture = detail == ChartDetail::Picture;
  const engine::FluidFacts& facts = rows.facts();
  const engine::KnownLimits& known = facts.known(units);
  const engine::CriticalPoint& cp = facts.critical(units);
  c.region = fluid_chart::regionOf(facts, units);
  const double Tlo = c.region.Tlo, Thi = c.region.Thi;
  c.Pmax = c.region.Pmax > 0 ? c.region.Pmax : std::floor(static_cast<double>(known.Pmax) * 1000 + 0.5) / 1000;

  // The dome, sampled more finely towards the critical point: evenly in the
  // square root of the distance below it, then a last few points within a
  // thousandth of the range, where the two sides turn into each other.
  constexpr int kDomeSteps = 90;
  std::vector<double> domeT;
  for (int i = 0; i < kDomeSteps; ++i) {
    const double u = 1.0 - static_cast<double>(i) / kDomeSteps;
    domeT.push_back(cp.T - (cp.T - Tlo) * u * u);
  }
  for (double f : {1e-4, 3e-5, 1e-5}) domeT.push_back(cp.T - (cp.T - Tlo) * f);
  // A temperature's two sides of the dome, when the model has both (a
  // liquid that is its vapour is the critical point, added on its own below).
  auto domeAt = [&](double T) {
    const auto liquid = stateOf(rows, units, Property::T, T, Property::x, 0.0);
    const auto vapour = stateOf(rows, units, Property::T, T, Property::x, 1.0);
    const bool two = liquid && vapour && !(liquid->v == vapour->v && liquid->h == vapour->h);
    return two ? std::optional<std::pair<FluidState, FluidState>>(std::pair{*liquid, *vapour}) : std::nullopt;
  };
  double lastT = 0, missedT = 0;
  bool missed = false;
  for (double T : domeT) {
    if (const auto sides = domeAt(T)) {
      c.liquid.push_back(sides->first);
      c.vapour.push_back(sides->second);
      lastT = T;
    } else if (!c.liquid.empty() && !missed) {
      missed = true;
      missedT = T;
    }
  }
  // Where a model's saturation line ends short of its critical point (R12's
  // correlation leaves its equation of state without a vapour half a kelvin
  // below it), the dome is followed by halving up to where it ends, so that
  // its top is round as far as the model goes.
  if (missed && missedT > lastT) {
    double lo = lastT, hi = missedT;
    for (int i = 0; i < 12; ++i) {
      const double mid = 0.5 * (lo + hi);
      if (const auto sides = domeAt(mid); sides && mid > c.liquid.back().T) {
        c.liquid.push_back(sides->first);
        c.vapour.push_back(sides->second);
        lo = mid;
      } else {
        hi = mid;
      }
    }
  }
  if (!c.liquid.empty()) {
    const FluidState& l = c.liquid.back();
    const FluidState& g = c.vapour.back();
    c.critical = {cp.T, cp.P, 0.5 * (l.v + g.v), 0.5 * (l.h + g.h), 0.5 * (l.s + g.s)};
    if (const auto at = stateOf(rows, units, Property::T, cp.T, Property::v, c.critical.v)) {
      c.critical = *at;
    }
    c.Plo = decadeBelow(c.liquid.front().P);
  } else {
    c.Plo = c.Pmax / 1e4;
  }

  // Isotherms at round temperatures, eight to twelve over the region in a
  // picture, four or five on the screen: the vapour at low pressure through
  // the dome to the liquid.
  constexpr int kPressureSteps = 48;
  for (double T : multiplesIn(Tlo, Thi, niceStep(Thi - Tlo, picture ? 11 : 6))) {
    FluidLine line{T, {}, 0};
    const auto liquid = stateOf(rows, units, Property::T, T, Property::x, 0.0);
    const auto vapour = stateOf(rows, units, Property::T, T, Property::x, 1.0);
    const double Psat = liquid ? liquid->P : -1;
    std::vector<FluidState> gas, liq;
    for (int i = 0; i <= kPressureSteps; ++i) {
      const double P = c.Plo * std::pow(c.Pmax / c.Plo, static_cast<double>(i) / kPressureSteps);
      if (Psat > 0 && std::fabs(P - Psat) < 1e-6 * Psat) continue;
      const auto st = stateOf(rows, units, Property::T, T, Property::P, P);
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

  // Isobars at round pressures, several of them inside the dome: the liquid
  // at low temperature through the dome to the vapour.
  constexpr int kTemperatureSteps = 60;
  const double PlowestShown = c.liquid.empty() ? c.Plo : c.liquid.front().P;
  for (double P : fluid_chart::roundPressures(PlowestShown, c.Pmax)) {
    FluidLine line{P, {}, 0};
    const auto liquid = stateOf(rows, units, Property::P, P, Property::x, 0.0);
    const auto vapour = stateOf(rows, units, Property::P, P, Property::x, 1.0);
    const double Tsat = liquid ? liquid->T : -1e300;
    std::vector<FluidState> liq, gas;
    for (int i = 0; i <= kTemperatureSteps; ++i) {
      const double T = Tlo + (Thi - Tlo) * i / kTemperatureSteps;
      const auto st = stateOf(rows, units, Property::P, P, Property::T, T);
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

  // Isentropes at round entropies through the vapour, where compressions
  // run: from the critical point's entropy to the vapour's at the lowest
  // pressure and the region's highest temperature, each from the saturated
  // vapour up (its part inside the dome is left to the lines of quality).
  if (picture && !c.liquid.empty()) {
    const double sLo = c.critical.s;
    double sHi = c.vapour.front().s;
    if (const auto top = stateOf(rows, units, Property::P, c.liquid.front().P, Property::T, Thi)) {
      sHi = std::max(sHi, top->s);
    }
    for (double s : multiplesIn(sLo, sHi, niceStep(sHi - sLo, 10))) {
      FluidLine line{s, {}, 0};
      for (int i = 0; i <= kPressureSteps; ++i) {
        const double P = c.Plo * std::pow(c.Pmax / c.Plo, static_cast<double>(i) / kPressureSteps);
        const auto st = fluid_chart::stateAndMixture(rows, units, Property::P, P, Property::s, s);
        if (st && !st->second && st->first.T <= Thi && st->first.s >= c.critical.s - 1e-9) {
          line.states.push_back(st->first);
        }
      }
      line.middle = line.states.size() / 2;
      // One that meets the vapour only in a corner by the critical point
      // is left out.
      if (line.states.size() >= 5) c.isentropes.push_back(std::move(line));
    }
  }

  // Lines of constant quality inside the dome, 0.1 to 0.9.
  for (int q = 1; q <= 9 && picture; ++q) {
    FluidLine line{q / 10.0, {}, 0};
    for (const FluidState& l : c.liquid) {
      if (const auto st = stateOf(rows, units, Property::T, l.T, Property::x, q / 10.0)) {
        line.states.push_back(*st);
      }
    }
    if (!line.states.empty()) line.states.push_back(c.critical);
    line.middle = line.states.size() / 4;
    if (line.states.size() >= 2) c.qualities.push_back(std::move(line));
  }
  return c;
}

// The pressure-enthalpy chart of the table's rows, as the screen shows it:
// h across, log P up, with isotherms.
Chart pressureEnthalpyChart(const FluidCurves& c, std::string_view fluid, const TableRows& rows) {
  const FluidChartKind kind = FluidChartKind::PressureEnthalpy;
  return fluid_chart::fluidChart(c, fluid, kind, ChartDetail::Screen, fluid_chart::rowMarkers(rows, kind), {}, {});
}

// The temperature-entropy chart of the table's rows, as the screen shows
// it: s across, T up, with isobars.
Chart temperatureEntropyChart(const FluidCurves& c, std::string_view fluid, const TableRows& rows) {
  const FluidChartKind kind = FluidChartKind::TemperatureEntropy;
  return fluid_chart::fluidChart(c, fluid, kind, ChartDetail::Screen, fluid_chart::rowMarkers(rows, kind), {}, {});
}

}  // namespace charts
