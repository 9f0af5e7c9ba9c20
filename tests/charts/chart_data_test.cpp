// What the charts plot, checked against the models by other routes than the
// ones that made the curves: each dome point's pressure gives back its
// temperature as a saturation temperature, each isotherm point has its
// temperature and each isobar point its pressure, the markers sit at the
// rows' states; the psychrometric curves have their humidity and wet bulb.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "charts/FluidCharts.h"
#include "charts/PsychCharts.h"
#include "engine/StateResolver.h"
#include "psych/Model.h"
#include "r12/Profile.h"
#include "r134a/Profile.h"
#include "steam/Resolver.h"

namespace {

using charts::FluidState;
using engine::Property;
using engine::UnitSystem;

// Saturation temperatures come back to the solves' own tolerance (about
// 1e-5 relative in pressure); in R12's single precision to 2e-3 K.
template <class Profile>
void checkFluid(UnitSystem units, double dT) {
  SCOPED_TRACE(std::string(Profile::name) + (units == UnitSystem::SI ? " SI" : " English"));
  typename engine::ResolverFor<Profile>::type resolver;
  const charts::FluidCurves c = charts::fluidCurves<Profile>(resolver, units);
  ASSERT_GE(c.liquid.size(), 60u);
  ASSERT_EQ(c.liquid.size(), c.vapour.size());

  // The dome: both sides at one T and P, that P's saturation temperature T.
  for (std::size_t i = 0; i < c.liquid.size(); i += 7) {
    const FluidState& l = c.liquid[i];
    const FluidState& g = c.vapour[i];
    EXPECT_EQ(l.T, g.T);
    EXPECT_NEAR(g.P, l.P, 1e-5 * l.P);
    const auto back = charts::fluid_chart::stateOf<Profile>(resolver, units, Property::P, l.P, Property::x, 0.5);
    ASSERT_TRUE(back) << l.T;
    EXPECT_NEAR(back->T, l.T, dT) << l.P;
    EXPECT_LT(l.h, g.h);
    EXPECT_LT(l.s, g.s);
  }
  // Finer towards the critical point: the last step is a small part of the first.
  const std::size_t n = c.liquid.size();
  EXPECT_LT(c.liquid[n - 1].T - c.liquid[n - 2].T, 0.1 * (c.liquid[1].T - c.liquid[0].T));
  const double Tc = units == UnitSystem::English ? Profile::criticalEnglish.T : Profile::criticalSi.T;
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
  charts::TableRows rows;
  rows[2] = FluidState{c.liquid[20].T, c.liquid[20].P, c.liquid[20].v, c.liquid[20].h, c.liquid[20].s};
  rows[6] = FluidState{1, 2, 3, 4, 5};
  const charts::Chart ph = charts::pressureEnthalpyChart(c, Profile::name, rows);
  const charts::Chart ts = charts::temperatureEntropyChart(c, Profile::name, rows);
  ASSERT_EQ(ph.markers.size(), 2u);
  EXPECT_EQ(ph.markers[0].name, "3");
  EXPECT_EQ(ph.markers[0].at.x, rows[2]->h);
  EXPECT_EQ(ph.markers[0].at.y, rows[2]->P);
  EXPECT_EQ(ph.markers[1].name, "7");
  EXPECT_EQ(ts.markers[1].at.x, 5);
  EXPECT_EQ(ts.markers[1].at.y, 1);
  EXPECT_TRUE(ph.y.logarithmic);
  EXPECT_FALSE(ts.y.logarithmic);
  EXPECT_LE(ph.y.lo, c.liquid.front().P);
  EXPECT_LE(ph.x.lo, c.liquid.front().h);
}

TEST(FluidCharts, CurvesLieOnTheirStates) {
  checkFluid<r134a::Profile>(UnitSystem::SI, 1e-3);
  checkFluid<r134a::Profile>(UnitSystem::English, 2e-3);
  checkFluid<r12::Profile>(UnitSystem::SI, 2e-3);
  checkFluid<steam::Profile>(UnitSystem::SI, 1e-3);
  checkFluid<steam::Profile>(UnitSystem::English, 2e-3);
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
