// The release's derived properties of every region agree with each other:
// cp and cv come from the second derivatives in tau, the expansion
// coefficient alpha_v and the compressibility kappa_T from the mixed and the
// pi (or delta) ones, w from all of them, and they must meet
//   cp - cv = T v alpha_v^2 / kappa_T   and   w^2 = (cp/cv) v / kappa_T.
// And a state shown by its (T, p, v) is found again on its own region.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "steam/Properties.h"
#include "steam/Region1.h"
#include "steam/Region2.h"
#include "steam/Region3.h"
#include "steam/Region4.h"
#include "steam/Region5.h"
#include "steam/Steam.h"

namespace steam_derivatives_test {

using steam::Properties;

std::vector<Properties> statesOfEveryRegion() {
  std::vector<Properties> out;
  for (double T : {280.0, 350.0, 450.0, 550.0, 620.0}) {
    for (double p : {1.0, 20.0, 100.0}) {
      if (p > steam::region4::saturationPressure(T)) out.push_back(steam::region1::at(T, p));
    }
    for (double p : {1e-4, 1e-3}) {
      if (p < steam::region4::saturationPressure(T)) out.push_back(steam::region2::at(T, p));
    }
  }
  for (double T : {700.0, 900.0, 1070.0}) {
    for (double p : {0.01, 1.0, 10.0}) out.push_back(steam::region2::at(T, p));
  }
  // Region 3 above the critical temperature, and a dense liquid below it.
  for (double T : {660.0, 750.0, 860.0}) {
    for (double rho : {150.0, 250.0, 450.0, 650.0}) out.push_back(steam::region3::at(rho, T));
  }
  out.push_back(steam::region3::at(650, 630));
  for (double T : {1100.0, 1600.0, 2270.0}) {
    for (double p : {0.01, 5.0, 50.0}) out.push_back(steam::region5::at(T, p));
  }
  return out;
}

TEST(SteamDerivatives, HeatCapacitiesExpansionCompressibilityAndSoundSpeedAgree) {
  for (const Properties& pr : statesOfEveryRegion()) {
    const double alpha = steam::expansionCoefficient(pr), kappa = steam::isothermalCompressibility(pr);
    ASSERT_GT(kappa, 0) << pr.T << " K, " << pr.p << " MPa";
    // MPa m3/kg is 1e3 kJ/kg; a ninth digit, the precision of the release's
    // own check values, is some 1e-9 of cp.
    const double difference = pr.T * pr.v * alpha * alpha / kappa * 1e3;
    EXPECT_NEAR(pr.cp - pr.cv, difference, 1e-9 * pr.cp) << pr.T << " K, " << pr.p << " MPa";
    const double w2 = pr.cp / pr.cv * pr.v / kappa * 1e6;
    EXPECT_NEAR(pr.w * pr.w, w2, 1e-9 * w2) << pr.T << " K, " << pr.p << " MPa";
  }
}

TEST(SteamDerivatives, AShownStateIsFoundOnItsRegion) {
  // A saturated vapour below 623.15 K, whose (T, p) counts as liquid; a
  // liquid; a region 3 state by its density; region 5.
  const steam::Saturation sat = steam::saturationAtT(450);
  ASSERT_TRUE(sat.ok);
  struct Case {
    steam::State state;
    steam::Region region;
  };
  const Case cases[] = {{sat.vapour, steam::Region::Two},
                        {sat.liquid, steam::Region::One},
                        {steam::stateFromTV(650, 1.0 / 500).state, steam::Region::Three},
                        {steam::stateFromTP(1500, 30).state, steam::Region::Five}};
  for (const Case& c : cases) {
    const steam::ShownState shown = steam::shownStateProperties(c.state.T, c.state.p, c.state.v);
    ASSERT_TRUE(shown.ok) << c.state.T;
    EXPECT_EQ(shown.region, c.region) << c.state.T;
    EXPECT_NEAR(shown.properties.v, c.state.v, 1e-12 * c.state.v);
  }
  // A (T, p, v) no region's equation has: none, rather than a wrong state.
  EXPECT_FALSE(steam::shownStateProperties(450, 1, 0.5).ok);
  EXPECT_FALSE(steam::shownStateProperties(450, 1, std::nan("")).ok);
}

}  // namespace steam_derivatives_test
