// Continuity of the formulation across its region boundaries, and its
// reference state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "steam/Boundaries.h"
#include "steam/Constants.h"
#include "steam/Region1.h"
#include "steam/Region2.h"
#include "steam/Region3.h"
#include "steam/Region4.h"
#include "steam/Region5.h"

namespace {

using steam::Properties;

// The largest differences between two equations met along a boundary.
struct Jump {
    double v = 0, h = 0, s = 0, cp = 0, w = 0, g = 0;  // v, cp, w relative; h, g in kJ/kg; s in kJ/(kg K)
    void add(const Properties& a, const Properties& b) {
        v = std::max(v, std::fabs(a.v - b.v) / a.v);
        h = std::max(h, std::fabs(a.h - b.h));
        s = std::max(s, std::fabs(a.s - b.s));
        cp = std::max(cp, std::fabs(a.cp - b.cp) / a.cp);
        w = std::max(w, std::fabs(a.w - b.w) / a.w);
        g = std::max(g, std::fabs((a.h - a.T * a.s) - (b.h - b.T * b.s)));
    }
};

// The permissible inconsistencies at region boundaries the release states
// (R7-97(2012), Section 10): 0.05 % in v, 0.2 kJ/kg in h and g,
// 0.2 J/(kg K) in s, 1 % in cp and w.
void expectWithinPrague(const Jump& j) {
    EXPECT_LT(j.v, 0.05e-2);
    EXPECT_LT(j.h, 0.2);
    EXPECT_LT(j.g, 0.2);
    EXPECT_LT(j.s, 0.2e-3);
    EXPECT_LT(j.cp, 1e-2);
    EXPECT_LT(j.w, 1e-2);
}

Properties region3At(double T, double p) {
    const steam::region3::Density d = steam::region3::densityTP(T, p);
    EXPECT_TRUE(d.ok) << T << " K, " << p << " MPa";
    return steam::region3::at(d.rho, T);
}

TEST(SteamBoundaries, Regions1And3At623K) {
    Jump j;
    for (double p = steam::region4::kPressure13 + 1e-6; p <= 100.0; p += 2.0)
        j.add(steam::region1::at(623.15, p), region3At(623.15, p));
    expectWithinPrague(j);
}

TEST(SteamBoundaries, Regions2And3AlongB23) {
    Jump j;
    for (double T = 623.15 + 1e-6; T <= 863.15; T += 5.0) {
        const double p = steam::b23Pressure(T);
        j.add(steam::region2::at(T, p), region3At(T, p));
    }
    expectWithinPrague(j);
}

TEST(SteamBoundaries, Regions2And5At1073K) {
    Jump j;
    for (double p = 1e-4; p <= 50.0; p += 1.0) j.add(steam::region2::at(1073.15, p), steam::region5::at(1073.15, p));
    expectWithinPrague(j);
}

TEST(SteamBoundaries, RegionSelection) {
    using steam::Region;
    EXPECT_EQ(steam::regionTP(300, 1), Region::One);
    EXPECT_EQ(steam::regionTP(300, 0.001), Region::Two);
    EXPECT_EQ(steam::regionTP(650, 30), Region::Three);
    EXPECT_EQ(steam::regionTP(650, 15), Region::Two);
    EXPECT_EQ(steam::regionTP(900, 100), Region::Two);
    EXPECT_EQ(steam::regionTP(1500, 10), Region::Five);
}

TEST(SteamBoundaries, ReferenceStateIsTheTriplePointLiquid) {
    const double T = steam::kTriplePointTemperature;
    const double p = steam::region4::saturationPressure(T);
    EXPECT_NEAR(p, steam::kTriplePointPressure, 1e-10);
    const Properties liquid = steam::region1::at(T, p);
    EXPECT_NEAR(liquid.u, 0.0, 1e-7);
    EXPECT_NEAR(liquid.s, 0.0, 1e-7);
}

}  // namespace
