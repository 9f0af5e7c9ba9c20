// Timing of the water and steam model: each flash over states spread over
// the regions (liquid, vapour, near-critical, supercritical, region 5 and
// wet steam), cycling through them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/FluidRows.h"
#include "steam/Rows.h"
#include "steam/Steam.h"

namespace {

// Single-phase states over regions 1, 2, 3 and 5, and wet states.
std::vector<steam::State> steamStates(bool withMixtures) {
    std::vector<steam::State> states;
    for (double T : {300.0, 400.0, 500.0, 600.0, 640.0, 650.0, 700.0, 800.0, 900.0, 1200.0, 1800.0}) {
        for (double p : {0.01, 0.1, 1.0, 5.0, 15.0, 21.0, 25.0, 50.0, 90.0}) {
            const steam::Flash f = steam::stateFromTP(T, p);
            if (f.status == steam::Status::Ok) states.push_back(f.state);
        }
    }
    if (withMixtures) {
        for (double T : {300.0, 373.15, 450.0, 550.0, 630.0, 645.0}) {
            for (double x : {0.1, 0.5, 0.9}) states.push_back(steam::stateFromTX(T, x).state);
        }
    }
    return states;
}

// States of region 3 only (near-critical liquid, vapour and supercritical
// fluid) and wet steam between 623.15 K and the critical point.
std::vector<steam::State> region3States() {
    std::vector<steam::State> states;
    for (double T : {630.0, 640.0, 645.0, 650.0, 660.0, 700.0, 800.0}) {
        for (double p : {18.0, 21.0, 22.5, 25.0, 40.0, 90.0}) {
            const steam::Flash f = steam::stateFromTP(T, p);
            if (f.status == steam::Status::Ok && f.state.region == steam::Region::Three) states.push_back(f.state);
        }
    }
    for (double T : {625.0, 635.0, 645.0}) states.push_back(steam::stateFromTX(T, 0.5).state);
    return states;
}

template <typename F>
void runOver(benchmark::State& bench, const std::vector<steam::State>& states, F flash) {
    std::size_t i = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(flash(states[i]));
        if (++i == states.size()) i = 0;
    }
}

template <typename F>
void runFlash(benchmark::State& bench, bool withMixtures, F flash) {
    const std::vector<steam::State> states = steamStates(withMixtures);
    std::size_t i = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(flash(states[i]));
        if (++i == states.size()) i = 0;
    }
}

void BM_SteamTP(benchmark::State& b) {
    runFlash(b, false, [](const steam::State& s) { return steam::stateFromTP(s.T, s.p); });
}
void BM_SteamTX(benchmark::State& b) {
    runFlash(b, true, [](const steam::State& s) { return steam::stateFromTX(s.T, s.x < 0 ? 0.5 : s.x); });
}
void BM_SteamPX(benchmark::State& b) {
    runFlash(b, true, [](const steam::State& s) { return steam::stateFromPX(s.p, s.x < 0 ? 0.5 : s.x); });
}
void BM_SteamPH(benchmark::State& b) {
    runFlash(b, true, [](const steam::State& s) { return steam::stateFromPH(s.p, s.h); });
}
void BM_SteamPS(benchmark::State& b) {
    runFlash(b, true, [](const steam::State& s) { return steam::stateFromPS(s.p, s.s); });
}
void BM_SteamPV(benchmark::State& b) {
    runFlash(b, true, [](const steam::State& s) { return steam::stateFromPV(s.p, s.v); });
}
void BM_SteamPU(benchmark::State& b) {
    runFlash(b, true, [](const steam::State& s) { return steam::stateFromPU(s.p, s.u); });
}
void BM_SteamTV(benchmark::State& b) {
    runFlash(b, true, [](const steam::State& s) { return steam::stateFromTV(s.T, s.v); });
}
void BM_SteamTU(benchmark::State& b) {
    runFlash(b, true, [](const steam::State& s) { return steam::stateFromTU(s.T, s.u); });
}
void BM_SteamTH(benchmark::State& b) {
    runFlash(b, true, [](const steam::State& s) { return steam::stateFromTH(s.T, s.h); });
}
void BM_SteamTS(benchmark::State& b) {
    runFlash(b, true, [](const steam::State& s) { return steam::stateFromTS(s.T, s.s); });
}

void BM_SteamTPRegion3(benchmark::State& b) {
    runOver(b, region3States(), [](const steam::State& s) { return steam::stateFromTP(s.T, s.p); });
}
void BM_SteamPHRegion3(benchmark::State& b) {
    runOver(b, region3States(), [](const steam::State& s) { return steam::stateFromPH(s.p, s.h); });
}
void BM_SteamPSRegion3(benchmark::State& b) {
    runOver(b, region3States(), [](const steam::State& s) { return steam::stateFromPS(s.p, s.s); });
}
void BM_SteamTHRegion3(benchmark::State& b) {
    runOver(b, region3States(), [](const steam::State& s) { return steam::stateFromTH(s.T, s.h); });
}

// --- Whole table rows through the row engine, as typed.

struct SteamTypedPair {
    engine::Property known;
    std::string knownText;
    engine::Property second;
    std::string secondText;
};

std::string trimmedCell(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The pairs of one type typed from the shown rows of states spread over the
// regions (SI): liquid, vapour, near-critical and supercritical fluid,
// region 5 and wet steam; only pairs whose row shows a state.
std::vector<SteamTypedPair> steamRowPairs(engine::Property known, engine::Property second) {
    using engine::Property;
    const std::unique_ptr<const engine::FluidRows> rows = steam::makeRows();
    std::vector<SteamTypedPair> pairs;
    const bool quality = second == Property::x;
    for (const steam::State& st : steamStates(true)) {
        const bool wet = st.phase == steam::Phase::SaturatedMixture;
        if (wet != quality && !(wet && second != Property::T && second != Property::P)) continue;
        char t[32], p[32], x[32];
        std::snprintf(t, sizeof t, "%.6g", st.T - 273.15);
        std::snprintf(p, sizeof p, "%.6g", st.p);
        std::snprintf(x, sizeof x, "%.4g", st.x);
        const engine::FluidRow shown = wet ? rows->row(engine::UnitSystem::SI, {Property::T, t, Property::x, x})
                                           : rows->row(engine::UnitSystem::SI, {Property::T, t, Property::P, p});
        if (!shown.valid) continue;
        const SteamTypedPair pair{known, trimmedCell(shown.texts[static_cast<std::size_t>(known)]), second,
                                  trimmedCell(shown.texts[static_cast<std::size_t>(second)])};
        if (rows->row(engine::UnitSystem::SI, {pair.known, pair.knownText, pair.second, pair.secondText}).valid) {
            pairs.push_back(pair);
        }
    }
    return pairs;
}

void runRows(benchmark::State& bench, engine::Property known, engine::Property second) {
    const std::vector<SteamTypedPair> pairs = steamRowPairs(known, second);
    if (pairs.empty()) {
        bench.SkipWithError("no pairs");
        return;
    }
    const std::unique_ptr<const engine::FluidRows> rows = steam::makeRows();
    std::size_t i = 0;
    for (auto _ : bench) {
        const SteamTypedPair& p = pairs[i];
        benchmark::DoNotOptimize(rows->row(engine::UnitSystem::SI, {p.known, p.knownText, p.second, p.secondText}));
        if (++i == pairs.size()) i = 0;
    }
    bench.counters["states"] = static_cast<double>(pairs.size());
}

using engine::Property;
void BM_SteamRowTP(benchmark::State& b) { runRows(b, Property::T, Property::P); }
void BM_SteamRowTV(benchmark::State& b) { runRows(b, Property::T, Property::v); }
void BM_SteamRowTU(benchmark::State& b) { runRows(b, Property::T, Property::u); }
void BM_SteamRowTH(benchmark::State& b) { runRows(b, Property::T, Property::h); }
void BM_SteamRowTS(benchmark::State& b) { runRows(b, Property::T, Property::s); }
void BM_SteamRowTX(benchmark::State& b) { runRows(b, Property::T, Property::x); }
void BM_SteamRowPT(benchmark::State& b) { runRows(b, Property::P, Property::T); }
void BM_SteamRowPV(benchmark::State& b) { runRows(b, Property::P, Property::v); }
void BM_SteamRowPU(benchmark::State& b) { runRows(b, Property::P, Property::u); }
void BM_SteamRowPH(benchmark::State& b) { runRows(b, Property::P, Property::h); }
void BM_SteamRowPS(benchmark::State& b) { runRows(b, Property::P, Property::s); }
void BM_SteamRowPX(benchmark::State& b) { runRows(b, Property::P, Property::x); }

}  // namespace

BENCHMARK(BM_SteamRowTP);
BENCHMARK(BM_SteamRowTV);
BENCHMARK(BM_SteamRowTU);
BENCHMARK(BM_SteamRowTH);
BENCHMARK(BM_SteamRowTS);
BENCHMARK(BM_SteamRowTX);
BENCHMARK(BM_SteamRowPT);
BENCHMARK(BM_SteamRowPV);
BENCHMARK(BM_SteamRowPU);
BENCHMARK(BM_SteamRowPH);
BENCHMARK(BM_SteamRowPS);
BENCHMARK(BM_SteamRowPX);
BENCHMARK(BM_SteamTP);
BENCHMARK(BM_SteamTX);
BENCHMARK(BM_SteamPX);
BENCHMARK(BM_SteamPH);
BENCHMARK(BM_SteamPS);
BENCHMARK(BM_SteamPV);
BENCHMARK(BM_SteamPU);
BENCHMARK(BM_SteamTV);
BENCHMARK(BM_SteamTU);
BENCHMARK(BM_SteamTH);
BENCHMARK(BM_SteamTS);
BENCHMARK(BM_SteamTPRegion3);
BENCHMARK(BM_SteamPHRegion3);
BENCHMARK(BM_SteamPSRegion3);
BENCHMARK(BM_SteamTHRegion3);
