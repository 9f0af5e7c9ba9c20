// The state from every pair of the table's values: round trips over the
// whole range, the pairs that do not fix a state, and the invalid entries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "steam/Boundaries.h"
#include "steam/Constants.h"
#include "steam/Region1.h"
#include "steam/Region2.h"
#include "steam/Region3.h"
#include "steam/Region4.h"
#include "steam/Region5.h"
#include "steam/Steam.h"

namespace {

using steam::Flash;
using steam::Phase;
using steam::Region;
using steam::State;
using steam::Status;

enum Pair { TP, TV, TU, TH, TS, TX, PV, PU, PH, PS, PX, kPairs };
const char* const kPairNames[kPairs] = {"TP", "TV", "TU", "TH", "TS", "TX", "PV", "PU", "PH", "PS", "PX"};

Flash solve(Pair pair, const State& s) {
    switch (pair) {
        case TP: return steam::stateFromTP(s.T, s.p);
        case TV: return steam::stateFromTV(s.T, s.v);
        case TU: return steam::stateFromTU(s.T, s.u);
        case TH: return steam::stateFromTH(s.T, s.h);
        case TS: return steam::stateFromTS(s.T, s.s);
        case TX: return steam::stateFromTX(s.T, s.x);
        case PV: return steam::stateFromPV(s.p, s.v);
        case PU: return steam::stateFromPU(s.p, s.u);
        case PH: return steam::stateFromPH(s.p, s.h);
        case PS: return steam::stateFromPS(s.p, s.s);
        case PX: return steam::stateFromPX(s.p, s.x);
        default: return steam::stateFromTP(s.T, s.p);
    }
}

// Two states agree; the tolerances allow the small steps of the formulation
// at its region boundaries.
void expectSameState(const State& got, const State& want, const std::string& what) {
    EXPECT_NEAR(got.T, want.T, 1e-6 * want.T) << what;
    EXPECT_NEAR(got.p, want.p, 1e-6 * want.p) << what;
    EXPECT_NEAR(got.v, want.v, 1e-6 * want.v) << what;
    EXPECT_NEAR(got.h, want.h, 1e-6 * std::max(1.0, std::fabs(want.h))) << what;
    EXPECT_NEAR(got.x, want.x, 1e-7) << what;
    EXPECT_EQ(got.phase, want.phase) << what;
}

struct Start {
    const char* name;
    double T, p_or_x;  // K and MPa, or K and quality for a mixture
    bool mixture;
    unsigned notUnique;  // bit mask of the pairs that have a second state
    unsigned onlyT = 0;  // pairs that fix T but hardly p (u and h of a near-ideal gas)
};

constexpr unsigned bit(Pair p) { return 1u << p; }

TEST(SteamFlash, EveryPairComesBackToTheSameState) {
    const Start starts[] = {
        {"cold liquid", 300, 10, false, bit(TH)},
        {"hot liquid", 550, 50, false, bit(TH)},
        {"liquid at 100 MPa", 600, 100, false, bit(TH)},
        {"low-pressure vapour", 400, 0.01, false, 0},
        {"superheated vapour", 700, 1, false, 0},
        {"very low pressure vapour", 500, 1e-6, false, 0, bit(TU) | bit(TH)},
        {"dense vapour region 2", 850, 90, false, 0},
        {"near-critical liquid", 645, 21.5, false, 0},
        {"near-critical vapour", 645, 20.5, false, 0},
        {"supercritical", 660, 30, false, 0},
        {"just above the critical point", 647.2, 22.1, false, 0},
        {"region 3 high pressure", 700, 80, false, 0},
        {"region 5", 1500, 30, false, 0},
        {"region 5 low pressure", 2000, 0.01, false, 0},
        {"wet steam", 373.15, 0.5, true, 0},
        {"wet steam region 3", 640, 0.3, true, 0},
        {"wet steam near critical", 647.0, 0.6, true, 0},
        {"saturated liquid", 450, 0.0, true, 0},
        {"saturated vapour", 630, 1.0, true, 0},
    };
    for (const Start& st : starts) {
        const Flash f = st.mixture ? steam::stateFromTX(st.T, st.p_or_x) : steam::stateFromTP(st.T, st.p_or_x);
        ASSERT_EQ(f.status, Status::Ok) << st.name;
        const State& s = f.state;
        for (int k = 0; k < kPairs; ++k) {
            const Pair pair = static_cast<Pair>(k);
            const bool quality = pair == TX || pair == PX;
            if (quality != st.mixture && (quality || pair == TP)) continue;
            const Flash r = solve(pair, s);
            const std::string what = std::string(st.name) + " from " + kPairNames[k];
            if (st.notUnique & bit(pair)) {
                EXPECT_EQ(r.status, Status::NotUnique) << what;
                continue;
            }
            ASSERT_EQ(r.status, Status::Ok) << what;
            if (st.onlyT & bit(pair)) {
                EXPECT_EQ(r.state.T, s.T) << what;
                EXPECT_EQ(r.state.phase, s.phase) << what;
                continue;
            }
            expectSameState(r.state, s, what);
        }
    }
}

TEST(SteamFlash, ResultsReproduceTheEnteredValues) {
    // A spread of entries, each solved (or out of the range: no state) and
    // checked on its own values.
    int solved = 0;
    for (double p : {0.001, 0.1, 3.0, 16.0, 20.0, 22.0, 25.0, 60.0, 100.0}) {
        for (double h : {50.0, 500.0, 1500.0, 2000.0, 2600.0, 3500.0, 6000.0}) {
            const Flash f = steam::stateFromPH(p, h);
            ASSERT_TRUE(f.status == Status::Ok || f.status == Status::NoState) << p << " MPa, " << h << " kJ/kg";
            if (f.status != Status::Ok) continue;
            ++solved;
            EXPECT_NEAR(f.state.h, h, steam::kFlashTolerance * h) << p << " MPa, " << h << " kJ/kg";
            EXPECT_NEAR(f.state.p, p, 1e-12 * p);
        }
        for (double s : {0.5, 2.0, 4.0, 5.0, 6.5, 9.0}) {
            const Flash f = steam::stateFromPS(p, s);
            ASSERT_TRUE(f.status == Status::Ok || f.status == Status::NoState) << p << " MPa, " << s << " kJ/(kg K)";
            if (f.status != Status::Ok) continue;
            ++solved;
            EXPECT_NEAR(f.state.s, s, steam::kFlashTolerance * s);
        }
    }
    EXPECT_GT(solved, 100);
}

TEST(SteamFlash, PhasesAndQuality) {
    const State liquid = steam::stateFromTP(300, 10).state;
    EXPECT_EQ(liquid.phase, Phase::CompressedLiquid);
    EXPECT_EQ(liquid.region, Region::One);
    EXPECT_EQ(liquid.x, -1.0);
    EXPECT_EQ(steam::stateFromTP(700, 1).state.phase, Phase::SuperheatedVapour);
    EXPECT_EQ(steam::stateFromTP(700, 30).state.phase, Phase::Supercritical);
    EXPECT_EQ(steam::stateFromTP(1500, 30).state.region, Region::Five);
    const State wet = steam::stateFromPX(0.1, 0.25).state;
    EXPECT_EQ(wet.phase, Phase::SaturatedMixture);
    EXPECT_EQ(wet.region, Region::Four);
    EXPECT_NEAR(wet.T, 372.755919, 1e-6);
    const steam::Saturation sat = steam::saturationAtP(0.1);
    ASSERT_TRUE(sat.ok);
    EXPECT_NEAR(wet.h, sat.liquid.h + 0.25 * (sat.vapour.h - sat.liquid.h), 1e-9);
    // 0 to 0.01 C below the triple-point pressure: vapour
    EXPECT_EQ(steam::stateFromTP(273.155, 0.0005).state.phase, Phase::SuperheatedVapour);
}

TEST(SteamFlash, PairsWithTwoStates) {
    // Cold liquid at 0.1 MPa: v has its minimum near 4 C, so a volume
    // between that and the volume at 0 C is met twice, and a smaller one never.
    const double v0 = steam::stateFromTP(273.15, 0.1).state.v;
    const double v4 = steam::stateFromTP(277.13, 0.1).state.v;
    EXPECT_EQ(steam::stateFromPV(0.1, 0.5 * (v0 + v4)).status, Status::NotUnique);
    EXPECT_EQ(steam::stateFromPV(0.1, v4 * (1 - 1e-6)).status, Status::NoState);
    EXPECT_EQ(steam::stateFromPV(0.1, v0 * 1.001).status, Status::Ok);
    // Below 4 C the liquid's entropy grows with pressure: an entropy above the
    // saturated liquid's is also a wet mixture's.
    const State cold = steam::stateFromTP(274.15, 5).state;
    EXPECT_EQ(steam::stateFromTS(274.15, cold.s).status, Status::NotUnique);
    // A compressed liquid whose enthalpy exceeds the saturated liquid's at the
    // same T is also a wet mixture of low quality: the pair does not fix it.
    const State liquid = steam::stateFromTP(300, 10).state;
    const steam::Saturation sat = steam::saturationAtT(300);
    ASSERT_TRUE(sat.ok);
    const double x = (liquid.h - sat.liquid.h) / (sat.vapour.h - sat.liquid.h);
    EXPECT_NEAR(steam::stateFromTX(300, x).state.h, liquid.h, 1e-9);
    EXPECT_EQ(steam::stateFromTH(300, liquid.h).status, Status::NotUnique);
    // The same enthalpy at 400 C is met once on the vapour side.
    EXPECT_EQ(steam::stateFromTH(673.15, 3000).status, Status::Ok);
}

TEST(SteamFlash, InvalidEntries) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { Flash f; Status want; const char* what; };
    const Case cases[] = {
        {steam::stateFromTP(273.0, 1), Status::OutOfRange, "below 0 C"},
        {steam::stateFromTP(2300, 1), Status::OutOfRange, "above 2000 C"},
        {steam::stateFromTP(500, 0), Status::OutOfRange, "zero pressure"},
        {steam::stateFromTP(500, 101), Status::OutOfRange, "above 100 MPa"},
        {steam::stateFromTP(1500, 60), Status::OutOfRange, "region 5 above 50 MPa"},
        {steam::stateFromTP(nan, 1), Status::OutOfRange, "not a number"},
        {steam::stateFromPH(nan, 1000), Status::OutOfRange, "not a number"},
        {steam::stateFromTS(500, nan), Status::OutOfRange, "not a number"},
        {steam::stateFromTX(std::nextafter(647.096, 700.0), 0.5), Status::QualityAboveCritical, "x a hair above Tc"},
        {steam::stateFromTX(700, 0.5), Status::QualityAboveCritical, "x above Tc"},
        {steam::stateFromPX(std::nextafter(22.064, 30.0), 0.5), Status::QualityAboveCritical, "x a hair above pc"},
        {steam::stateFromPX(30, 0.5), Status::QualityAboveCritical, "x above pc"},
        {steam::stateFromTX(400, 1.5), Status::OutOfRange, "x above 1"},
        {steam::stateFromPX(1e-4, 0.5), Status::OutOfRange, "Tsat below 0 C"},
        {steam::stateFromTP(400, steam::region4::saturationPressure(400)), Status::SaturationLineUnfixed,
         "T and p on the saturation line"},
        {steam::stateFromTV(400, 1e-4), Status::NoState, "denser than at 100 MPa"},
        {steam::stateFromTV(400, -1), Status::NoState, "negative volume"},
        {steam::stateFromPH(10, 8000), Status::NoState, "hotter than 2000 C"},
        {steam::stateFromPH(60, 5000), Status::NoState, "above 800 C over 50 MPa"},
        {steam::stateFromPH(10, -100), Status::NoState, "colder than 0 C"},
        {steam::stateFromTS(500, -1), Status::NoState, "entropy below the liquid's at 100 MPa"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.f.status, c.want) << c.what;
}

TEST(SteamFlash, LowestPressures) {
    for (double p : {1e-6, 1e-9, 1e-12}) {
        const Flash f = steam::stateFromTP(300, p);
        ASSERT_EQ(f.status, Status::Ok) << p;
        EXPECT_TRUE(std::isfinite(f.state.v) && std::isfinite(f.state.s)) << p;
        const Flash back = steam::stateFromPS(p, f.state.s);
        ASSERT_EQ(back.status, Status::Ok) << p;
        EXPECT_NEAR(back.state.T, 300, 1e-6) << p;
        EXPECT_EQ(steam::stateFromTV(300, f.state.v).status, Status::Ok) << p;
    }
}

TEST(SteamFlash, CriticalNeighbourhoodIsSound) {
    // Every entry near the critical point gives a state that reproduces the
    // entry (each flash checks that) with the liquid denser than the vapour.
    const Flash c = steam::stateFromTP(steam::kCriticalTemperature, steam::kCriticalPressure);
    ASSERT_EQ(c.status, Status::Ok);
    EXPECT_NEAR(1.0 / c.state.v, steam::kCriticalDensity, 0.5);
    EXPECT_EQ(steam::stateFromPH(steam::kCriticalPressure, c.state.h).status, Status::Ok);
    for (double dT : {1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7}) {
        const steam::Saturation s = steam::saturationAtT(steam::kCriticalTemperature - dT);
        ASSERT_TRUE(s.ok) << dT;
        EXPECT_LT(s.liquid.v, s.vapour.v) << dT;
        for (double x : {0.0, 0.5, 1.0}) {
            const Flash f = steam::stateFromTX(steam::kCriticalTemperature - dT, x);
            EXPECT_EQ(f.status, Status::Ok) << dT;
        }
        for (double h : {2000.0, 2087.0, 2100.0}) {
            const Flash below = steam::stateFromPH(steam::kCriticalPressure - dT, h);
            EXPECT_EQ(below.status, Status::Ok) << dT;
            const Flash above = steam::stateFromPH(steam::kCriticalPressure + dT, h);
            EXPECT_EQ(above.status, Status::Ok) << dT;
        }
    }
    EXPECT_TRUE(steam::saturationAtT(steam::kCriticalTemperature - 1e-3).ok);
}

// Where two regions meet, their equations differ by a small step; a value
// inside the step (midway between the two equations' values at the
// boundary) still has its state, next to the boundary: along isobars
// across 623.15 K (1/3), B23 (2/3) and 1073.15 K (2/5), along isotherms
// across B23, and along the isotherms 623.15 K and 1073.15 K themselves.
TEST(SteamFlash, ValuesInTheStepBetweenRegionsResolve) {
    using steam::Properties;
    auto region3 = [](double T, double p) {
        const steam::region3::Density d = steam::region3::densityTP(T, p);
        EXPECT_TRUE(d.ok);
        return steam::region3::at(d.rho, T);
    };
    struct Boundary {
        const char* name;
        double T, p;
        Properties a, b;
    };
    std::vector<Boundary> boundaries;
    for (double p : {20.0, 50.0, 100.0}) {
        boundaries.push_back({"1/3", 623.15, p, steam::region1::at(623.15, p), region3(623.15, p)});
        const double T = steam::b23Temperature(p);
        boundaries.push_back({"2/3", T, p, steam::region2::at(T, p), region3(T, p)});
    }
    for (double p : {1.0, 25.0, 50.0}) {
        boundaries.push_back({"2/5", 1073.15, p, steam::region2::at(1073.15, p), steam::region5::at(1073.15, p)});
    }
    for (const Boundary& b : boundaries) {
        const std::string where = std::string(b.name) + " at " + std::to_string(b.p) + " MPa";
        const Flash isobar[] = {steam::stateFromPV(b.p, 0.5 * (b.a.v + b.b.v)),
                                steam::stateFromPU(b.p, 0.5 * (b.a.u + b.b.u)),
                                steam::stateFromPH(b.p, 0.5 * (b.a.h + b.b.h)),
                                steam::stateFromPS(b.p, 0.5 * (b.a.s + b.b.s))};
        for (const Flash& f : isobar) {
            ASSERT_EQ(f.status, Status::Ok) << where;
            EXPECT_NEAR(f.state.T, b.T, 1.0) << where;
        }
        // Along the isotherm (623.15 K and 1073.15 K lie on their boundary):
        // v and s fix p to within the step; u of the nearly ideal gas at
        // 1073.15 K hardly does.
        const Flash v = steam::stateFromTV(b.T, 0.5 * (b.a.v + b.b.v));
        const Flash s = steam::stateFromTS(b.T, 0.5 * (b.a.s + b.b.s));
        const Flash u = steam::stateFromTU(b.T, 0.5 * (b.a.u + b.b.u));
        for (const Flash* f : {&v, &s, &u}) ASSERT_EQ(f->status, Status::Ok) << where << " along the isotherm";
        EXPECT_NEAR(v.state.p, b.p, 0.02 * b.p) << where << " along the isotherm";
        EXPECT_NEAR(s.state.p, b.p, 0.02 * b.p) << where << " along the isotherm";
    }
}

}  // namespace
