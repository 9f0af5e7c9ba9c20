// What the charts plot, checked against the models by other routes than the
// ones that made the curves: each dome point's pressure gives back its
// temperature as a saturation temperature, each isotherm point has its
// temperature and each isobar point its pressure, the markers sit at the
// rows' states; the psychrometric curves have their humidity and wet bulb.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "charts/CycleLegs.h"
#include "charts/FluidCharts.h"
#include "charts/PsychCharts.h"
#include "engine/FluidRows.h"
#include "psych/Model.h"
#include "r12/Rows.h"
#include "r134a/Rows.h"
#include "steam/Rows.h"

namespace {

using charts::FluidState;
using engine::Property;
using engine::UnitSystem;

// Saturation temperatures come back to the solves' own tolerance (about
// 1e-5 relative in pressure); in R12's single precision to 2e-3 K.
void checkFluid(const engine::FluidRows& rows, UnitSystem units, double dT) {
  SCOPED_TRACE(std::string(rows.facts().name) + (units == UnitSystem::SI ? " SI" : " English"));
  const charts::FluidCurves c = charts::fluidCurves(rows, units);
  ASSERT_GE(c.liquid.size(), 60u);
  ASSERT_EQ(c.liquid.size(), c.vapour.size());

  // The dome: both sides at one T and P, that P's saturation temperature T.
  for (std::size_t i = 0; i < c.liquid.size(); i += 7) {
    const FluidState& l = c.liquid[i];
    const FluidState& g = c.vapour[i];
    EXPECT_EQ(l.T, g.T);
    EXPECT_NEAR(g.P, l.P, 1e-5 * l.P);
    const auto back = charts::fluid_chart::stateOf(rows, units, Property::P, l.P, Property::x, 0.5);
    ASSERT_TRUE(back) << l.T;
    EXPECT_NEAR(back->T, l.T, dT) << l.P;
    EXPECT_LT(l.h, g.h);
    EXPECT_LT(l.s, g.s);
  }
  // Finer towards the critical point: the last step is a small part of the first.
  const std::size_t n = c.liquid.size();
  EXPECT_LT(c.liquid[n - 1].T - c.liquid[n - 2].T, 0.1 * (c.liquid[1].T - c.liquid[0].T));
  // The dome's top is round: where the model's saturation line reaches the
  // critical point, its last points on either side stand within a small part
  // of its width of each other; where it ends short of it (R12), the dome
  // goes up to within a hundredth of a degree of that end.
  const double Tc = rows.facts().critical(units).T;
  const double width = c.vapour.front().s - c.liquid.front().s;
  const double last = c.liquid[n - 1].T;
  if (Tc - last < 1e-3 * (Tc - c.liquid.front().T)) {
    EXPECT_LT(c.vapour[n - 1].s - c.liquid[n - 1].s, 0.03 * width) << last;
  } else {
    EXPECT_FALSE(charts::fluid_chart::stateOf(rows, units, Property::T, last + 0.01, Property::x, 1.0))
        << "the dome stops at " << last << " though the model has a saturated vapour above it";
  }
  EXPECT_NEAR(c.critical.T, Tc, 1e-6 * std::fabs(Tc) + 1e-9);
  EXPECT_GT(c.critical.h, c.liquid.back().h);
  EXPECT_LT(c.critical.h, c.vapour.back().h);

  ASSERT_GE(c.isotherms.size(), 3u);
  for (const charts::FluidLine& line : c.isotherms) {
    ASSERT_GE(line.states.size(), 10u) << line.value;
    for (const FluidState& s : line.states) EXPECT_NEAR(s.T, line.value, 1e-6 * (std::fabs(line.value) + 1)) << line.value;
  }
  ASSERT_GE(c.isobars.size(), 3u);
  for (const charts::FluidLine& line : c.isobars) {
    ASSERT_GE(line.states.size(), 10u) << line.value;
    for (const FluidState& s : line.states) EXPECT_NEAR(s.P, line.value, 1e-5 * line.value) << line.value;
  }

  // The rows as markers, at (h, P) and (s, T), named by their row.
  charts::TableRows table;
  table[2] = FluidState{c.liquid[20].T, c.liquid[20].P, c.liquid[20].v, c.liquid[20].h, c.liquid[20].s};
  table[6] = FluidState{1, 2, 3, 4, 5};
  const charts::Chart ph = charts::pressureEnthalpyChart(c, rows.facts().name, table);
  const charts::Chart ts = charts::temperatureEntropyChart(c, rows.facts().name, table);
  ASSERT_EQ(ph.markers.size(), 2u);
  EXPECT_EQ(ph.markers[0].name, "3");
  EXPECT_EQ(ph.markers[0].at.x, table[2]->h);
  EXPECT_EQ(ph.markers[0].at.y, table[2]->P);
  EXPECT_EQ(ph.markers[1].name, "7");
  EXPECT_EQ(ts.markers[1].at.x, 5);
  EXPECT_EQ(ts.markers[1].at.y, 1);
  EXPECT_TRUE(ph.y.logarithmic);
  EXPECT_FALSE(ts.y.logarithmic);
  EXPECT_LE(ph.y.lo, c.liquid.front().P);
  EXPECT_LE(ph.x.lo, c.liquid.front().h);
}

TEST(FluidCharts, CurvesLieOnTheirStates) {
  const auto r134a = r134a::makeRows();
  const auto r12 = r12::makeRows();
  const auto steam = steam::makeRows();
  checkFluid(*r134a, UnitSystem::SI, 1e-3);
  checkFluid(*r134a, UnitSystem::English, 2e-3);
  checkFluid(*r12, UnitSystem::SI, 2e-3);
  checkFluid(*steam, UnitSystem::SI, 1e-3);
  checkFluid(*steam, UnitSystem::English, 2e-3);
}

TEST(PsychChart, CurvesHaveTheirHumidityAndWetBulb) {
  for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
    const psych::Units u = units == UnitSystem::SI ? psych::Units::SI : psych::Units::InchPound;
    for (const double p : {psych::standardPressure(u), psych::pressureRange(u).min}) {
      charts::AirRows rows;
      rows[1] = charts::AirPoint{20, 0.01};
      const charts::Chart chart = charts::psychrometricChart(units, p, rows);
      int rhLines = 0, wetBulbLines = 0;
      for (const charts::Curve& curve : chart.curves) {
        ASSERT_GE(curve.points.size(), 2u);
        const bool wetBulb = curve.label.rfind("Twb ", 0) == 0;
        const double value = curve.label.empty() ? 100 : std::stod(curve.label.substr(wetBulb ? 4 : 0));
        for (const charts::Point& pt : curve.points) {
          const psych::Solved s = psych::stateFrom(u, p, psych::Quantity::DryBulb, pt.x, psych::Quantity::HumidityRatio, pt.y);
          ASSERT_EQ(s.status, psych::Status::Ok) << curve.label << " " << pt.x;
          if (wetBulb) {
            EXPECT_NEAR(s.state.Twb, value, 1e-6) << pt.x;
          } else {
            EXPECT_NEAR(s.state.RH, value, 1e-6 * value) << pt.x;
          }
        }
        (wetBulb ? wetBulbLines : rhLines) += 1;
      }
      EXPECT_EQ(rhLines, 10);  // saturation and 10 % to 90 %
      EXPECT_GE(wetBulbLines, 3);
      ASSERT_EQ(chart.markers.size(), 1u);
      EXPECT_EQ(chart.markers[0].name, "2");
      EXPECT_EQ(chart.markers[0].at.y, 0.01);
      EXPECT_GT(chart.y.hi, 0.02);
    }
  }
}

}  // namespace

namespace {

using charts::ChartDetail;
using charts::FluidChartKind;

// The row of a typed pair, for re-solving what a chart drew.
engine::FluidRow rowOf(const engine::FluidRows& rows, UnitSystem units, Property known, double k, Property second,
                       double s) {
  const std::string kt = charts::fluid_chart::typed(k), st = charts::fluid_chart::typed(s);
  return rows.row(units, engine::RowEntry{known, kt, second, st});
}

void checkFamiliesAndWindow(const engine::FluidRows& rows, UnitSystem units) {
  SCOPED_TRACE(std::string(rows.facts().name) + (units == UnitSystem::SI ? " SI" : " English"));
  const double criticalP = rows.facts().critical(units).P;
  const charts::FluidCurves c = charts::fluidCurves(rows, units, ChartDetail::Picture);

  // Eight to twelve isotherms at round steps; isobars, several inside the dome.
  EXPECT_GE(c.isotherms.size(), 7u);
  EXPECT_LE(c.isotherms.size(), 12u);
  int inside = 0;
  for (const charts::FluidLine& l : c.isobars) inside += l.value < criticalP ? 1 : 0;
  EXPECT_GE(inside, 3);
  // Isentropes: every point's (P, h) gives back its entropy, in the vapour.
  ASSERT_GE(c.isentropes.size(), 4u);
  for (const charts::FluidLine& l : c.isentropes) {
    ASSERT_GE(l.states.size(), 5u) << l.value;
    for (std::size_t i = 0; i < l.states.size(); i += 5) {
      const auto row = rowOf(rows, units, Property::P, l.states[i].P, Property::h, l.states[i].h);
      ASSERT_TRUE(row.valid) << l.value;
      EXPECT_NEAR(row.state.s, l.value, 2e-4 * (std::fabs(l.value) + 0.1)) << l.value << " at P " << l.states[i].P;
      EXPECT_NE(row.phase, engine::RowPhase::SaturatedMixture);
    }
  }
  // Lines of quality 0.1 to 0.9: every point's (T, h) is a mixture of that quality.
  ASSERT_EQ(c.qualities.size(), 9u);
  for (const charts::FluidLine& l : c.qualities) {
    for (std::size_t i = 0; i + 1 < l.states.size(); i += 9) {
      const auto row = rowOf(rows, units, Property::T, l.states[i].T, Property::h, l.states[i].h);
      ASSERT_TRUE(row.valid);
      EXPECT_NEAR(row.state.x, l.value, 2e-3) << l.value << " at T " << l.states[i].T;
    }
  }

  // Every kind's default window holds the whole dome and every state given,
  // in a picture; the screen's window stays the dome's and lines'.
  const charts::FluidState far{c.region.Thi + 50, c.Pmax * 0.9, 1, c.vapour.front().h * 1.5, c.vapour.front().s * 1.5};
  const std::vector<charts::Marker> markers{{{far.h, far.P}, "1"}};
  for (const FluidChartKind kind : {FluidChartKind::PressureEnthalpy, FluidChartKind::TemperatureEntropy,
                                    FluidChartKind::EnthalpyEntropy, FluidChartKind::PressureVolume}) {
    const auto& k = charts::fluid_chart::layoutOf(kind);
    const std::vector<charts::Marker> given{{k.at(far), "1"}};
    const charts::Chart chart = charts::fluid_chart::fluidChart(c, rows.facts().name, kind, ChartDetail::Picture, given, {}, {});
    auto holds = [&](charts::Point p) {
      return p.x >= chart.x.lo && p.x <= chart.x.hi && p.y >= chart.y.lo && p.y <= chart.y.hi;
    };
    // Steam's h-s chart shows the region of turbine expansions instead.
    const bool ownWindow = kind == FluidChartKind::EnthalpyEntropy && c.region.mollier;
    for (const charts::FluidState& s : c.liquid) {
      if (!ownWindow) {
        EXPECT_TRUE(holds(k.at(s))) << k.name << " liquid at " << s.T;
      }
    }
    for (const charts::FluidState& s : c.vapour) {
      if (!ownWindow) {
        EXPECT_TRUE(holds(k.at(s))) << k.name << " vapour at " << s.T;
      }
    }
    EXPECT_TRUE(holds(k.at(far))) << k.name;
    std::set<std::string> series;
    for (const charts::Curve& curve : chart.curves) series.insert(curve.series);
    EXPECT_TRUE(series.count("dome-liquid") && series.count("dome-vapour")) << k.name;
    for (const auto& f : k.families) {
      if (f) {
        EXPECT_TRUE(series.count(std::string(charts::fluid_chart::seriesOf(*f)))) << k.name;
      }
    }
  }
  (void)markers;
}

TEST(FluidCharts, PictureLineFamiliesAndDefaultWindow) {
  const auto r134a = r134a::makeRows();
  checkFamiliesAndWindow(*r134a, UnitSystem::SI);
  checkFamiliesAndWindow(*r134a, UnitSystem::English);
  checkFamiliesAndWindow(*r12::makeRows(), UnitSystem::SI);
  checkFamiliesAndWindow(*steam::makeRows(), UnitSystem::SI);
}

// Steam's dome fills its charts: T-s up to 800 C, p-h up to 4000 kJ/kg, by
// default, unless a state lies beyond.
TEST(FluidCharts, SteamWindowIsTheRegionOfCommonCycles) {
  const charts::FluidCurves c = charts::fluidCurves(*steam::makeRows(), UnitSystem::SI, ChartDetail::Picture);
  const charts::Chart ts = charts::fluid_chart::fluidChart(c, "Water", FluidChartKind::TemperatureEntropy,
                                                           ChartDetail::Picture, {}, {}, {});
  EXPECT_GE(ts.y.hi, 800);
  EXPECT_LE(ts.y.hi, 850);
  const charts::Chart ph = charts::fluid_chart::fluidChart(c, "Water", FluidChartKind::PressureEnthalpy,
                                                           ChartDetail::Picture, {}, {}, {});
  EXPECT_LE(ph.x.hi, 4100);
  const charts::Chart hot = charts::fluid_chart::fluidChart(
      c, "Water", FluidChartKind::TemperatureEntropy, ChartDetail::Picture, {{{8, 1200}, "1"}}, {}, {});
  EXPECT_GE(hot.y.hi, 1200);
  // A window by hand.
  charts::ChartWindow w;
  w.x = std::pair{5.0, 9.0};
  const charts::Chart byHand =
      charts::fluid_chart::fluidChart(c, "Water", FluidChartKind::EnthalpyEntropy, ChartDetail::Picture, {}, {}, w);
  EXPECT_EQ(byHand.x.lo, 5.0);
  EXPECT_EQ(byHand.x.hi, 9.0);
  // The Mollier chart: the region of turbine expansions.
  const charts::Chart hs =
      charts::fluid_chart::fluidChart(c, "Water", FluidChartKind::EnthalpyEntropy, ChartDetail::Picture, {}, {}, {});
  EXPECT_NEAR(hs.x.lo, 5.0, 0.2);
  EXPECT_NEAR(hs.x.hi, 9.5, 0.2);
  EXPECT_NEAR(hs.y.lo, 1800, 60);
  EXPECT_NEAR(hs.y.hi, 4000, 60);
}

// A cycle's states from rows, with the texts of their P, h and s.
charts::CycleState cycleState(const engine::FluidRows& rows, UnitSystem units, Property known, const std::string& k,
                              Property second, const std::string& s) {
  const engine::FluidRow row = rows.row(units, engine::RowEntry{known, k, second, s});
  EXPECT_TRUE(row.valid) << k << " " << s;
  auto trim = [](const std::string& t) {
    const auto b = t.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
  };
  const auto& st = row.state;
  return charts::CycleState{
      charts::FluidState{st.T, st.P, st.v, st.h, st.s},
      trim(row.texts[1]), trim(row.texts[4]), trim(row.texts[5])};
}

// Each leg's points lie on its path, re-solved through the row engine: an
// isobar's (P, h) give back a state at that pressure, an isentrope's (P, h)
// its entropy, an isenthalp's points keep their enthalpy.
void checkLegs(const engine::FluidRows& rows, const std::vector<charts::CycleState>& states,
               const std::vector<charts::LegPath>& paths, UnitSystem units, double relative) {
  const std::vector<charts::CycleLeg> legs = charts::cycleLegs(rows, units, states);
  ASSERT_EQ(legs.size(), paths.size());
  for (std::size_t i = 0; i < legs.size(); ++i) {
    SCOPED_TRACE("leg " + std::to_string(i + 1));
    const charts::CycleLeg& leg = legs[i];
    EXPECT_EQ(leg.path, paths[i]);
    const charts::FluidState& a = states[leg.from].state;
    if (leg.path == charts::LegPath::Straight) {
      EXPECT_EQ(leg.states.size(), 2u);
      continue;
    }
    ASSERT_GE(leg.states.size(), 20u);
    for (const charts::FluidState& s : leg.states) {
      const auto row = rowOf(rows, units, Property::P, s.P, Property::h, s.h);
      ASSERT_TRUE(row.valid) << s.P << " " << s.h;
      switch (leg.path) {
        case charts::LegPath::Isobar: EXPECT_NEAR(s.P, a.P, relative * a.P); break;
        case charts::LegPath::Isentrope: EXPECT_NEAR(row.state.s, a.s, relative * (std::fabs(a.s) + 1)); break;
        case charts::LegPath::Isenthalp: EXPECT_NEAR(s.h, a.h, relative * (std::fabs(a.h) + 1)); break;
        case charts::LegPath::Straight: break;
      }
      EXPECT_NEAR(row.state.T, s.T, 0.05) << s.P << " " << s.h;
    }
  }
}

TEST(CycleLegs, LegsFollowTheirPhysicalPaths) {
  using charts::LegPath;
  {
    // An R134a refrigerator between -10 C and 1 MPa: isentropic compression,
    // condensing at 1 MPa, throttling, evaporating back at -10 C.
    const auto r = r134a::makeRows();
    const UnitSystem si = UnitSystem::SI;
    const charts::CycleState s1 = cycleState(*r, si, Property::T, "-10", Property::x, "1");
    const charts::CycleState s2 = cycleState(*r, si, Property::P, "1", Property::s, s1.s);
    const charts::CycleState s3 = cycleState(*r, si, Property::P, "1", Property::x, "0");
    const charts::CycleState s4 = cycleState(*r, si, Property::T, "-10", Property::h, s3.h);
    checkLegs(*r, {s1, s2, s3, s4},
                              {LegPath::Isentrope, LegPath::Isobar, LegPath::Isenthalp, LegPath::Isobar}, si, 1e-4);
  }
  {
    // A Rankine cycle at 8 MPa and 480 C to 0.01 MPa: the boiler's isobar
    // runs through the liquid, along the dome at the saturation temperature
    // and up the vapour.
    const auto r = steam::makeRows();
    const UnitSystem si = UnitSystem::SI;
    const charts::CycleState s1 = cycleState(*r, si, Property::P, "0.01", Property::x, "0");
    const charts::CycleState s2 = cycleState(*r, si, Property::P, "8", Property::s, s1.s);
    const charts::CycleState s3 = cycleState(*r, si, Property::P, "8", Property::T, "480");
    const charts::CycleState s4 = cycleState(*r, si, Property::P, "0.01", Property::s, s3.s);
    checkLegs(*r, {s1, s2, s3, s4},
                              {LegPath::Isentrope, LegPath::Isobar, LegPath::Isentrope, LegPath::Isobar}, si, 1e-4);
    const std::vector<charts::CycleLeg> legs = charts::cycleLegs(*r, si, {s1, s2, s3, s4});
    const auto tsat = cycleState(*r, si, Property::P, "8", Property::x, "0").state.T;
    int alongTheDome = 0;
    for (const charts::FluidState& s : legs[1].states) alongTheDome += std::fabs(s.T - tsat) < 1e-3 ? 1 : 0;
    EXPECT_GE(alongTheDome, 10);
    // As curves: numbered by the state each leg starts from; straight ones dashed.
    const std::vector<charts::Curve> curves = charts::legCurves(legs, FluidChartKind::TemperatureEntropy);
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_EQ(curves[2].series, "cycle-leg");
    EXPECT_EQ(curves[2].value, 3);
    EXPECT_FALSE(curves[2].dashed);
    // An isentrope is vertical on T-s.
    for (const charts::Point& p : curves[2].points) EXPECT_NEAR(p.x, curves[2].points.front().x, 1e-4);
  }
  {
    // Two states that share nothing: a straight, dashed leg each way.
    const auto r = r12::makeRows();
    const charts::CycleState a = cycleState(*r, UnitSystem::SI, Property::T, "0", Property::x, "1");
    const charts::CycleState b = cycleState(*r, UnitSystem::SI, Property::T, "60", Property::P, "0.5");
    checkLegs(*r, {a, b}, {LegPath::Straight, LegPath::Straight}, UnitSystem::SI, 1e-4);
  }
}

}  // namespace
