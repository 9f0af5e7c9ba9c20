#include "steam/Steam.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "solvers/Roots.h"
#include "steam/Constants.h"
#include "steam/Properties.h"
#include "steam/Region1.h"
#include "steam/Region2.h"
#include "steam/Region3.h"
#include "steam/Region3Volume.h"
#include "steam/Region4.h"
#include "steam/Region5.h"
#include "steam/Saturation.h"

namespace steam {

namespace {

constexpr int kMaxIterations = 100;
// The lowest pressure a solve along an isotherm goes down to, MPa.
constexpr double kLowestPressure = 1e-15;

bool finite(double x) { return std::isfinite(x); }

// ----------------------------------------------------------------------------
// Single-phase points


Properties gibbsRegionAt(Region r, double T, double p) {
    switch (r) {
        case Region::One: return region1::at(T, p);
        case Region::Five: return region5::at(T, p);
        default: return region2::at(T, p);
    }
}

// ----------------------------------------------------------------------------
// The properties a pair can name besides T and p, and their derivatives.

enum class Prop { V, U, H, S };

// The solvers work on ln v rather than v.
double value(const Properties& pr, Prop q) {
    switch (q) {
        case Prop::V: return std::log(pr.v);
        case Prop::U: return pr.u;
        case Prop::H: return pr.h;
        case Prop::S: return pr.s;
    }
    return 0;
}

double targetValue(double y, Prop q) { return q == Prop::V ? std::log(y) : y; }

// Tolerance on a solver's value: ln v, u, h, s.
double solveTolerance(double y, Prop q) {
    switch (q) {
        case Prop::V: return 1e-13;
        case Prop::S: return 1e-13 * std::max(std::fabs(y), 1e-3);
        default: return 1e-13 * std::max(std::fabs(y), 1.0);
    }
}

// Derivatives of the solvers' values (ln v; u, h in kJ/kg; s in kJ/(kg K))
// in T (K), p (MPa) and v (m3/kg); p v in MPa m3/kg is 1000 kJ/kg.

// d value / dT at constant p
double derivativeTp(const Properties& pr, Prop q) {
    switch (q) {
        case Prop::V: return pr.dvdT / pr.v;
        case Prop::U: return pr.cp - 1000.0 * pr.p * pr.dvdT;
        case Prop::H: return pr.cp;
        case Prop::S: return pr.cp / pr.T;
    }
    return 0;
}

// d value / dp at constant T
double derivativePT(const Properties& pr, Prop q) {
    switch (q) {
        case Prop::V: return pr.dvdp / pr.v;
        case Prop::U: return 1000.0 * (-pr.T * pr.dvdT - pr.p * pr.dvdp);
        case Prop::H: return 1000.0 * (pr.v - pr.T * pr.dvdT);
        case Prop::S: return -1000.0 * pr.dvdT;
    }
    return 0;
}

// d value / dv at constant T
double derivativeVT(const Properties& pr, Prop q) {
    switch (q) {
        case Prop::V: return 1.0 / pr.v;
        case Prop::U: return 1000.0 * (pr.T * pr.dpdT - pr.p);
        case Prop::H: return 1000.0 * (pr.T * pr.dpdT + pr.v * pr.dpdv);
        case Prop::S: return 1000.0 * pr.dpdT;
    }
    return 0;
}

// d value / dT at constant v
double derivativeTv(const Properties& pr, Prop q) {
    switch (q) {
        case Prop::V: return 0;
        case Prop::U: return pr.cv;
        case Prop::H: return pr.cv + 1000.0 * pr.v * pr.dpdT;
        case Prop::S: return pr.cv / pr.T;
    }
    return 0;
}

// Newton steps on region 3's equation in (v, T) for p3 = p and value = y;
// well conditioned up to the critical point, where (dp/dv)_T vanishes.
bool newtonRegion3(double p, Prop q, double y, double rho, double T, Properties& out) {
    const double tol = solveTolerance(y, q);
    struct RhoT {
        double rho, T;
    };
    using solvers::Step;
    const auto solved = solvers::cappedNewton(RhoT{rho, T}, 40, [&](RhoT& at) {
        if (!(at.rho > 0 && at.T > 0)) return Step::Failed;
        const Properties pr = region3::at(at.rho, at.T);
        const double f1 = pr.p - p, f2 = value(pr, q) - y;
        if (!finite(f1) || !finite(f2)) return Step::Failed;
        if (std::fabs(f1) <= 1e-13 * p && std::fabs(f2) <= tol) {
            out = pr;
            return Step::Done;
        }
        const double a = pr.dpdv, b = pr.dpdT, c = derivativeVT(pr, q), d = derivativeTv(pr, q);
        const double det = a * d - b * c;
        if (!(std::fabs(det) > 0) || !finite(det)) return Step::Failed;
        double dv = (-f1 * d + b * f2) / det, dT = (-a * f2 + c * f1) / det;
        const double v = pr.v;
        // each step capped at 0.3 v down, 0.5 v up and 20 K
        dv = std::clamp(dv, -0.3 * v, 0.5 * v);
        dT = std::clamp(dT, -20.0, 20.0);
        at.rho = 1.0 / (v + dv);
        at.T += dT;
        return Step::Continue;
    });
    return solved.status == solvers::Status::Converged;
}

// ----------------------------------------------------------------------------
// States

// The phase of a single-phase state of region r: regions 1 and 3 below the
// critical temperature are liquid above the saturation pressure (region 1
// always), regions 2, 3 and 5 are supercritical above both critical values.
// A region 3 state found on one branch of a subcritical line (side Liquid
// or Vapour) is of that branch: next to the saturated states p and psat(T)
// differ by round-off only, and within 3.5e-5 K of Tc the branch ends a hair
// off psat(T).
Phase phaseOf(double T, double p, Region r, region3::Side side = region3::Side::Auto) {
    if (r == Region::One) return Phase::CompressedLiquid;
    if (T >= kCriticalTemperature) return p >= kCriticalPressure ? Phase::Supercritical : Phase::SuperheatedVapour;
    if (r != Region::Three) return Phase::SuperheatedVapour;
    if (p >= kCriticalPressure) return Phase::CompressedLiquid;
    if (side == region3::Side::Liquid) return Phase::CompressedLiquid;
    if (side == region3::Side::Vapour) return Phase::SuperheatedVapour;
    return p >= region4::saturationPressure(T) ? Phase::CompressedLiquid : Phase::SuperheatedVapour;
}

// The phase is judged at the pressure that defines the state: the entered
// one where p was given, so that a state on the critical isobar is
// supercritical (or liquid) whatever the last bit of p3(rho, T) comes to.
State singlePhaseState(const Properties& pr, Region r, double p, region3::Side side = region3::Side::Auto) {
    return {pr.T, pr.p, pr.v, pr.u, pr.h, pr.s, -1.0, r, phaseOf(pr.T, p, r, side)};
}

State fromSaturatedProperties(const Properties& pr, Region r, double x) {
    return {pr.T, pr.p, pr.v, pr.u, pr.h, pr.s, x, r, Phase::SaturatedMixture};
}

State mixture(const SaturatedPair& s, double x) {
    const Properties& f = s.liquid;
    const Properties& g = s.vapour;
    return {f.T,
            f.p,
            f.v + x * (g.v - f.v),
            f.u + x * (g.u - f.u),
            f.h + x * (g.h - f.h),
            f.s + x * (g.s - f.s),
            x,
            Region::Four,
            Phase::SaturatedMixture};
}

Flash invalid(Status st) { return {State{0, 0, 0, 0, 0, 0, -1.0, Region::One, Phase::CompressedLiquid}, st}; }

bool stateFinite(const State& s) {
    return finite(s.T) && finite(s.p) && finite(s.v) && finite(s.u) && finite(s.h) && finite(s.s) && s.v > 0;
}

double stateValue(const State& s, Prop q) {
    switch (q) {
        case Prop::V: return s.v;
        case Prop::U: return s.u;
        case Prop::H: return s.h;
        case Prop::S: return s.s;
    }
    return 0;
}

double propScale(double y, Prop q) {
    switch (q) {
        case Prop::V: return std::fabs(y);
        case Prop::S: return std::max(std::fabs(y), 1e-3);
        default: return std::max(std::fabs(y), 1.0);
    }
}

bool close(double a, double b, double scale) { return std::fabs(a - b) <= kFlashTolerance * scale; }

// The check every flash result passes: it reproduces the entered values.
Flash verified(const State& s, double T, double p, Prop q, double y, bool fixedT) {
    if (!stateFinite(s)) return invalid(Status::NotConverged);
    const bool first = fixedT ? close(s.T, T, T) : close(s.p, p, p);
    const double got = stateValue(s, q);
    if (first && close(got, y, propScale(y, q))) return {s, Status::Ok};
    return invalid(Status::NotConverged);
}

// ----------------------------------------------------------------------------
// Lines of constant T (isotherms) and of constant p (isobars)
//
// A line is a chain of pieces, each in one region and parametrised by x:
// along an isotherm x = ln p in regions 1, 2 and 5 and x = rho in region 3;
// along an isobar x = T everywhere. A saturated mixture is a piece of its own
// (x = quality). A pair has exactly one state when one run of monotone
// segments of one direction covers the value.

struct Piece {
    Region region;
    region3::Side side;
    double a, b;
    bool dome;
    double pa = 0, pb = 0;  // isotherm pieces in regions 1, 2, 5: the pressures at a and b
};

struct Sample {
    double x, y, dy;
    Properties pr{};
    bool ok;
};

struct Line {
    bool isotherm;
    double fixed;  // T in K or p in MPa
    Prop q;
    SaturatedPair sat;
    std::vector<Piece> pieces;
    double satT = 0;          // an isobar's saturation temperature whose
    bool satPending = false;  // region 3 densities are found when first needed
};

// The saturated states of an isobar crossing region 3, found on first use.
bool ensureSaturation(Line& line) {
    if (line.satPending) {
        line.sat = saturatedPair(line.satT, line.fixed);
        line.satPending = false;
    }
    return line.sat.ok;
}

Sample sampleAt(const Line& line, const Piece& pc, double x) {
    Sample s{};
    s.x = x;
    if (pc.dome) {
        const Properties& f = line.sat.liquid;
        const Properties& g = line.sat.vapour;
        const double yf = value(f, line.q), yg = value(g, line.q);
        if (line.q == Prop::V) {
            s.y = std::log(f.v + x * (g.v - f.v));
            s.dy = (g.v - f.v) / (f.v + x * (g.v - f.v));
        } else {
            s.y = yf + x * (yg - yf);
            s.dy = yg - yf;
        }
        s.ok = true;
        return s;
    }
    if (line.isotherm) {
        const double T = line.fixed;
        if (pc.region == Region::Three) {
            s.pr = region3::at(x, T);
            s.dy = -derivativeVT(s.pr, line.q) * s.pr.v * s.pr.v;
        } else {
            const double p = x == pc.a ? pc.pa : x == pc.b ? pc.pb : std::exp(x);
            s.pr = gibbsRegionAt(pc.region, T, p);
            s.dy = derivativePT(s.pr, line.q) * p;
        }
        s.ok = true;
    } else {
        const double p = line.fixed;
        if (pc.region == Region::Three) {
            s.ok = region3::propertiesTP(x, p, pc.side, s.pr);
        } else {
            s.pr = gibbsRegionAt(pc.region, x, p);
            s.ok = true;
        }
        s.dy = derivativeTp(s.pr, line.q);
    }
    s.y = value(s.pr, line.q);
    s.ok = s.ok && finite(s.y) && finite(s.dy);
    return s;
}

// Where the property may have an extremum along the piece, it is sampled.
// Along isotherms h, u and s fall with p in regions 2, 3 and 5 and in the
// wet region; in region 1 h has a minimum above about 520 K (T alpha > 1 near
// saturation), and u and s a maximum below about 277 K (alpha < 0). Along
// isobars h, u and s rise with T everywhere, and v too except in region 1
// below the density maximum near 277 K.
bool mayTurn(const Line& line, const Piece& pc) {
    if (pc.dome || pc.region != Region::One) return false;
    if (!line.isotherm) return line.q == Prop::V;
    switch (line.q) {
        case Prop::V: return false;
        case Prop::H: return line.fixed > 500.0;
        default: return line.fixed < 280.0;
    }
}

struct Segment {
    int piece;
    double xa, xb, ya, yb;
};

// x of the sample positions of a piece: uniform in p (isotherm, Gibbs
// regions), in rho (region 3) or in T (isobar).
double samplePosition(const Line& line, const Piece& pc, int k, int n) {
    const double f = static_cast<double>(k) / (n - 1);
    if (line.isotherm && pc.region != Region::Three && !pc.dome) {
        const double pa = std::exp(pc.a), pb = std::exp(pc.b);
        if (k == 0) return pc.a;
        if (k == n - 1) return pc.b;
        return std::log(pa + f * (pb - pa));
    }
    return pc.a + f * (pc.b - pc.a);
}

// The point between xa and xb where the derivative changes sign, by the
// Illinois variant of regula falsi on the derivative; the value there is
// flat, so 1e-8 in x leaves it exact to far below the solvers' tolerance.
Sample turningPoint(const Line& line, const Piece& pc, Sample lo, Sample hi) {
    using Trial = solvers::Trial<Sample>;
    auto trialOf = [](const Sample& s) { return Trial{s.x, s.dy, s.dy > 0, s, s.ok}; };
    const solvers::Falsi<Sample> turn = solvers::illinois<Sample>(
        [&](double x) { return trialOf(sampleAt(line, pc, x)); }, trialOf(lo), trialOf(hi), solvers::FalsiStops{60},
        [](double a, double b) { return !(std::fabs(b - a) > 1e-8 * std::max(std::fabs(a), 1.0)); });
    if (turn.status == solvers::Status::Failed) return turn.failed.point;
    return std::fabs(turn.lo.f) < std::fabs(turn.hi.f) ? turn.lo.point : turn.hi.point;
}

bool segments(const Line& line, std::vector<Segment>& out) {
    out.clear();
    for (int i = 0; i < static_cast<int>(line.pieces.size()); ++i) {
        const Piece& pc = line.pieces[i];
        const int n = mayTurn(line, pc) ? 3 : 2;  // one turning at most
        Sample prev = sampleAt(line, pc, pc.a);
        if (!prev.ok) return false;
        for (int k = 1; k < n; ++k) {
            Sample cur = sampleAt(line, pc, samplePosition(line, pc, k, n));
            if (!cur.ok) return false;
            if (n > 2 && (cur.dy > 0) != (prev.dy > 0)) {
                Sample t = turningPoint(line, pc, prev, cur);
                if (!t.ok) return false;
                out.push_back({i, prev.x, t.x, prev.y, t.y});
                prev = t;
            }
            out.push_back({i, prev.x, cur.x, prev.y, cur.y});
            prev = cur;
        }
    }
    return true;
}

// Solve value(x) = y inside one monotone segment by Newton steps kept in
// the bracket, with bisection when a step leaves it.
bool solveInSegment(const Line& line, const Segment& sg, double y, double xStart, Sample& out) {
    const Piece& pc = line.pieces[sg.piece];
    const double dir = sg.yb >= sg.ya ? 1.0 : -1.0;
    double lo = std::min(sg.xa, sg.xb), hi = std::max(sg.xa, sg.xb);
    const bool increasingX = sg.xb >= sg.xa;  // g(x) = dir (value - y) grows along xa -> xb
    const double sx = increasingX ? 1.0 : -1.0;
    double x = xStart;
    if (!(x >= lo && x <= hi)) {
        const double f = (sg.yb != sg.ya) ? (y - sg.ya) / (sg.yb - sg.ya) : 0.5;
        x = sg.xa + std::clamp(f, 0.0, 1.0) * (sg.xb - sg.xa);
    }
    const double tol = solveTolerance(y, line.q);
    // g = dir * sx * (value - y) is increasing in x; its Newton step is the
    // value's own.
    const double sign = dir * sx;
    Sample last{};
    const solvers::Root root = solvers::newtonInBracket(
        [&](double at) {
            last = sampleAt(line, pc, at);
            if (!last.ok) return solvers::Eval{0, 0, false};
            return solvers::Eval{sign * (last.y - y), sign * last.dy};
        },
        lo, hi, x, solvers::NewtonStops{kMaxIterations, tol, -1, true}, solvers::Width{0, 1e-15, 1e-300});
    switch (root.status) {
        case solvers::Status::Converged:
        case solvers::Status::Exact: out = last; return true;
        case solvers::Status::Narrowed: out = last; return std::fabs(last.y - y) <= 1e3 * tol;
        case solvers::Status::NotConverged:
        case solvers::Status::Failed: return false;
    }
    return false;
}

// Region 3's equation has its own critical point a hair from the
// formulation's: some 1e-9 K above Tc and 2e-10 MPa above pc, so that at
// the critical density and temperature (dp/drho)_T is -6e-13 MPa m3/kg, not
// zero. A state whose slope falls short of zero by less than this slack is
// as stable as the equation can tell; the critical isobar passes through
// such states next to the critical temperature.
constexpr double kStabilitySlack = 2e-12;  // MPa m3/kg, on (dp/drho)_T

// Whether a region 3 point found by Newton steps lies on the piece of the
// isobar: inside its temperatures, mechanically stable, and on its side of
// the saturation line.
bool onPiece(const Line& line, const Piece& pc, const Properties& pr) {
    const double eps = 1e-9 * pc.b;
    const double dpdrho = -pr.dpdv * pr.v * pr.v;
    if (!(pr.T >= pc.a - eps && pr.T <= pc.b + eps) || !(dpdrho > -kStabilitySlack)) return false;
    if (line.fixed >= kCriticalPressure || !line.sat.ok) return true;
    if (pc.side == region3::Side::Liquid) return pr.v <= line.sat.liquid.v * (1 + 1e-9);
    return pr.v >= line.sat.vapour.v * (1 - 1e-9);
}

// Region 3 along an isobar: Newton steps in (v, T) from the backward
// equations (or the segment), else the bracketing solve in T, polished by
// the same Newton steps.
bool solveRegion3OnIsobar(const Line& line, const Piece& pc, const Segment& sg, double y, double xStart, Sample& out) {
    const double p = line.fixed;
    double T0 = xStart;
    if (!(T0 >= pc.a && T0 <= pc.b)) {
        const double f = (sg.yb != sg.ya) ? (y - sg.ya) / (sg.yb - sg.ya) : 0.5;
        T0 = sg.xa + std::clamp(f, 0.0, 1.0) * (sg.xb - sg.xa);
    }
    double v0 = NAN;
    if (line.q == Prop::H) v0 = region3::volumePH(p, y);
    if (line.q == Prop::S) v0 = region3::volumePS(p, y);
    if (line.q == Prop::V) v0 = std::exp(y);
    if (!(v0 > 0.0005 && v0 < 0.05)) v0 = region3::volumeTP(T0, p, pc.side);
    Properties pr{};
    if (v0 > 0 && newtonRegion3(p, line.q, y, 1.0 / v0, T0, pr) && onPiece(line, pc, pr)) {
        out = {pr.T, value(pr, line.q), derivativeTp(pr, line.q), pr, true};
        return true;
    }
    Sample s{};
    const bool bracketed = solveInSegment(line, sg, y, xStart, s);
    if (s.ok && newtonRegion3(p, line.q, y, 1.0 / s.pr.v, s.pr.T, pr) && onPiece(line, pc, pr)) {
        out = {pr.T, value(pr, line.q), derivativeTp(pr, line.q), pr, true};
        return true;
    }
    out = s;
    return bracketed;
}

enum class Found { One, None, Many, Failed };

struct LineResult {
    Found found;
    Sample sample;
    int piece;
};

// Find the one state with the value y (ln v for V) on an isotherm of
// regions 1 and 2 (up to 623.15 K), where the liquid's value may turn and
// overlap the vapour's and the wet steam's: every piece is split into
// monotone segments first.
LineResult solveOnLine(const Line& line, double y) {
    std::vector<Segment> segs;
    segs.reserve(32);
    if (!segments(line, segs)) return {Found::Failed, {}, 0};
    // runs of segments with the same direction
    int runs = 0;
    int segOfRun = -1;
    for (std::size_t i = 0; i < segs.size();) {
        const bool up = segs[i].yb >= segs[i].ya;
        std::size_t j = i;
        double lo = segs[i].ya, hi = segs[i].ya;
        while (j < segs.size() && ((segs[j].yb >= segs[j].ya) == up || segs[j].yb == segs[j].ya)) {
            lo = std::min({lo, segs[j].ya, segs[j].yb});
            hi = std::max({hi, segs[j].ya, segs[j].yb});
            ++j;
        }
        // half-open at the run's start value unless it is the first run
        const double start = segs[i].ya;
        const double tol = 10 * solveTolerance(y, line.q);
        const bool inside = y >= lo - tol && y <= hi + tol && (i == 0 || y != start);
        if (inside) {
            ++runs;
            segOfRun = -1;
            // the first segment of the run that brackets y; a saturated
            // mixture first, so that a saturated end state keeps its quality
            for (int pass = 0; pass < 2 && segOfRun < 0; ++pass) {
                for (std::size_t k = i; k < j && segOfRun < 0; ++k) {
                    if (pass == 0 && !line.pieces[segs[k].piece].dome) continue;
                    const double a = std::min(segs[k].ya, segs[k].yb), b = std::max(segs[k].ya, segs[k].yb);
                    if (y >= a - tol && y <= b + tol) segOfRun = static_cast<int>(k);
                }
            }
            if (segOfRun < 0) segOfRun = -2;  // y falls into a gap between regions
        }
        i = j;
    }
    if (runs == 0) return {Found::None, {}, 0};
    if (runs > 1) return {Found::Many, {}, 0};
    if (segOfRun < 0) return {Found::None, {}, 0};
    const Segment& sg = segs[segOfRun];
    Sample s{};
    if (!solveInSegment(line, sg, y, NAN, s)) return {Found::Failed, {}, sg.piece};
    return {Found::One, s, sg.piece};
}

// A piece's end value along an isobar, without a density solve where a
// cheaper equation meets region 3 there: region 1 at 623.15 K, region 2 on
// B23; the saturated states at Tsat (found once, shared with the wet piece).
double isobarEnd(Line& line, const Piece& pc, bool upper) {
    const double p = line.fixed, T = upper ? pc.b : pc.a;
    if (pc.dome || (line.satT > 0 && T == line.satT)) {
        if (!ensureSaturation(line)) return NAN;
        const bool liquidEnd = pc.dome ? !upper : pc.side == region3::Side::Liquid || pc.region == Region::One;
        return value(liquidEnd ? line.sat.liquid : line.sat.vapour, line.q);
    }
    if (pc.region == Region::Three) {
        if (T == kTemperature13) return value(region1::at(T, p), line.q);
        return value(region2::at(T, p), line.q);
    }
    return value(gibbsRegionAt(pc.region, T, p), line.q);
}

// A start for the temperature along an isobar inside a region, from the
// backward equations where they exist.
double backwardTemperature(Region r, double p, double y, Prop q) {
    if (q == Prop::H) {
        if (r == Region::One) return region1::temperaturePH(p, y);
        if (r == Region::Two) return region2::temperaturePH(p, y);
        if (r == Region::Three) return region3::temperaturePH(p, y);
    }
    if (q == Prop::S) {
        if (r == Region::One) return region1::temperaturePS(p, y);
        if (r == Region::Two) return region2::temperaturePS(p, y);
        if (r == Region::Three) return region3::temperaturePS(p, y);
    }
    return NAN;
}

// Where two single-phase pieces meet, the equations of the neighbouring
// regions differ by the small steps the formulation allows at its
// boundaries (up to about 0.2 kJ/kg in h); a value inside such a step lies
// on neither piece. It is solved on the Gibbs equation of the boundary (the
// one before it, else the one after it), continued past its end by 1 K
// along an isobar or 2 % in p along an isotherm, far more than any step
// needs.
LineResult bridgeStep(const Line& line, int i, double y) {
    const Piece& before = line.pieces[i - 1];
    const Piece& after = line.pieces[i];
    if (before.dome || after.dome) return {Found::Failed, {}, i};
    const bool extendBefore = before.region != Region::Three;
    if (!extendBefore && after.region == Region::Three) return {Found::Failed, {}, i};
    const int k = extendBefore ? i - 1 : i;
    const Piece& pc = line.pieces[k];
    const double margin = line.isotherm ? std::log(1.02) : 1.0;
    const double x0 = extendBefore ? pc.b : pc.a;
    const double x1 = extendBefore ? pc.b + margin : pc.a - margin;
    const Sample s0 = sampleAt(line, pc, x0), s1 = sampleAt(line, pc, x1);
    if (!s0.ok || !s1.ok) return {Found::Failed, {}, k};
    const double tol = 10 * solveTolerance(y, line.q);
    if (y < std::min(s0.y, s1.y) - tol || y > std::max(s0.y, s1.y) + tol) return {Found::Failed, {}, k};
    Sample s{};
    if (!solveInSegment(line, {k, x0, x1, s0.y, s1.y}, y, NAN, s)) return {Found::Failed, {}, k};
    return {Found::One, s, k};
}

bool solveSegment(const Line& line, const Segment& sg, double y, double xStart, Sample& out) {
    const Piece& pc = line.pieces[sg.piece];
    if (!line.isotherm && pc.region == Region::Three) return solveRegion3OnIsobar(line, pc, sg, y, xStart, out);
    return solveInSegment(line, sg, y, xStart, out);
}

// The one state with the value y on a line that is monotone past its first
// piece: isobars (the value rises with T; v may first fall in cold liquid)
// and isotherms above 623.15 K (the value falls with p). The pieces are
// walked in order and only the ends passed are evaluated.
LineResult walkLine(Line& line, double y) {
    const double dir = line.isotherm ? -1.0 : 1.0;
    const double tol = 10 * solveTolerance(y, line.q);
    const int n = static_cast<int>(line.pieces.size());
    auto endValue = [&line](int i, bool upper) {
        const Piece& pc = line.pieces[i];
        if (!line.isotherm) return isobarEnd(line, pc, upper);
        return sampleAt(line, pc, upper ? pc.b : pc.a).y;
    };
    auto solved = [&](const Segment& sg) -> LineResult {
        const Piece& pc = line.pieces[sg.piece];
        const double x0 = line.isotherm || pc.dome ? NAN : backwardTemperature(pc.region, line.fixed, y, line.q);
        Sample s{};
        if (!solveSegment(line, sg, y, x0, s)) return {Found::Failed, {}, sg.piece};
        return {Found::One, s, sg.piece};
    };
    int first = 0;
    double ya = NAN;  // the value at the start of the line, when needed
    if (!line.isotherm && line.q == Prop::V && line.pieces[0].region == Region::One) {
        // the density maximum of cold liquid: v falls, then rises
        const Piece& pc = line.pieces[0];
        const Sample lo = sampleAt(line, pc, pc.a), hi = sampleAt(line, pc, pc.b);
        if (!lo.ok || !hi.ok) return {Found::Failed, {}, 0};
        if (lo.dy < 0) {
            // the smallest volume: at the turning, or at the piece's end when
            // the saturation temperature comes first
            const bool turns = hi.dy > 0;
            const Sample t = turns ? turningPoint(line, pc, lo, hi) : hi;
            if (!t.ok) return {Found::Failed, {}, 0};
            if (y < t.y - tol) return {Found::None, {}, 0};
            if (turns && std::fabs(y - t.y) <= tol) return {Found::One, t, 0};
            if (y <= lo.y + tol && std::fabs(y - t.y) > tol) return {Found::Many, {}, 0};
            const bool saturatedEnd = std::fabs(y - hi.y) <= tol && n > 1 && line.pieces[1].dome;
            if (turns && y <= hi.y + tol && !saturatedEnd) return solved({0, t.x, pc.b, t.y, hi.y});
            first = 1;
            ya = hi.y;
        }
    }
    for (int i = first; i < n; ++i) {
        const Piece& pc = line.pieces[i];
        if (!line.isotherm && pc.region == Region::Three && line.fixed < kCriticalPressure && !ensureSaturation(line))
            return {Found::Failed, {}, i};
        const double yb = endValue(i, true);
        if (!finite(yb)) return {Found::Failed, {}, i};
        if (dir * (y - yb) <= tol) {
            if (i == 0) {
                ya = endValue(0, false);
                if (!finite(ya)) return {Found::Failed, {}, 0};
                if (dir * (y - ya) < -tol) return {Found::None, {}, 0};
            }
            // a saturated end state belongs to the wet piece that follows
            if (std::fabs(y - yb) <= tol && i + 1 < n && line.pieces[i + 1].dome) {
                ya = yb;
                continue;
            }
            LineResult r = solved({i, pc.a, pc.b, ya, yb});
            // the value may lie in the step at either end of the piece
            for (int j : {i, i + 1}) {
                if (r.found != Found::Failed || j < 1 || j >= n) continue;
                const LineResult bridged = bridgeStep(line, j, y);
                if (bridged.found == Found::One) return bridged;
            }
            // within the small steps between regions the value may belong to
            // the neighbouring piece
            if (r.found == Found::Failed && i + 1 < n && !line.pieces[i + 1].dome) {
                const Piece& next = line.pieces[i + 1];
                const LineResult r2 = solved({i + 1, next.a, next.b, yb, endValue(i + 1, true)});
                if (r2.found == Found::One) return r2;
            }
            return r;
        }
        ya = yb;
    }
    return {Found::None, {}, 0};
}

// The region-3 density at (T, p) on a side, or 0 when it cannot be found.
double density3(double T, double p, region3::Side side) {
    Properties pr{};
    return region3::propertiesTP(T, p, side, pr) ? 1.0 / pr.v : 0.0;
}

// The pieces of the isotherm T (273.15 K to 2273.15 K).
bool buildIsotherm(Line& line) {
    const double T = line.fixed;
    using S = region3::Side;
    line.pieces.clear();
    auto gibbsPiece = [&](Region r, double pa, double pb) {
        line.pieces.push_back({r, S::Auto, std::log(pa), std::log(pb), false, pa, pb});
    };
    if (T > kTemperature25) {
        gibbsPiece(Region::Five, kLowestPressure, kMaxPressure5);
        return true;
    }
    if (T > kTemperatureB23Max) {
        gibbsPiece(Region::Two, kLowestPressure, kMaxPressure);
        return true;
    }
    if (T <= kTemperature13) {
        const double ps = region4::saturationPressure(T);
        line.sat = saturatedPair(T, ps);
        gibbsPiece(Region::Two, kLowestPressure, ps);
        line.pieces.push_back({Region::Four, S::Auto, 1.0, 0.0, true});
        gibbsPiece(Region::One, ps, kMaxPressure);
        return true;
    }
    const double p23 = b23Pressure(T);
    gibbsPiece(Region::Two, kLowestPressure, p23);
    const double rhoMax = density3(T, kMaxPressure, S::Liquid);
    const double rho23 = density3(T, p23, S::Vapour);
    if (rhoMax == 0 || rho23 == 0) return false;
    if (T >= kCriticalTemperature) {
        line.pieces.push_back({Region::Three, S::Liquid, rho23, rhoMax, false});
        return true;
    }
    const double ps = region4::saturationPressure(T);
    line.sat = saturatedPair(T, ps);
    if (!line.sat.ok) return false;
    line.pieces.push_back({Region::Three, S::Vapour, rho23, 1.0 / line.sat.vapour.v, false});
    line.pieces.push_back({Region::Four, S::Vapour, 1.0, 0.0, true});
    line.pieces.push_back({Region::Three, S::Liquid, 1.0 / line.sat.liquid.v, rhoMax, false});
    return true;
}

// The isotherms at 623.15 K and 1073.15 K lie on a boundary whose two
// regions both hold it: region 3 as well as region 1 (above psat), region 5
// as well as region 2. A value in the step between the two equations there
// is found on the other region's piece: the line is rebuilt as that piece.
bool neighbourOnBoundary(Line& line) {
    const double T = line.fixed;
    using S = region3::Side;
    line.pieces.clear();
    if (T == kTemperature25) {
        line.pieces.push_back({Region::Five, S::Auto, std::log(kLowestPressure), std::log(kMaxPressure5), false,
                               kLowestPressure, kMaxPressure5});
        return true;
    }
    if (T != kTemperature13) return false;
    const double rhoSat = density3(T, region4::kPressure13, S::Liquid), rhoMax = density3(T, kMaxPressure, S::Liquid);
    if (rhoSat == 0 || rhoMax == 0) return false;
    line.pieces.push_back({Region::Three, S::Liquid, rhoSat, rhoMax, false});
    return true;
}

// The pieces of the isobar p (0 < p <= 100 MPa).
bool buildIsobar(Line& line) {
    const double p = line.fixed;
    using S = region3::Side;
    line.pieces.clear();
    const double tMax = p <= kMaxPressure5 ? kMaxTemperature : kTemperature25;
    auto addHigh = [&](double from) {
        line.pieces.push_back({Region::Two, S::Vapour, from, kTemperature25, false});
        if (tMax > kTemperature25) line.pieces.push_back({Region::Five, S::Vapour, kTemperature25, tMax, false});
    };
    if (p < region4::kMinPressure) {
        addHigh(kMinTemperature);
        return true;
    }
    if (p <= region4::kPressure13) {
        const double Ts = std::min(region4::saturationTemperature(p), kTemperature13);
        line.satT = Ts;
        line.satPending = true;
        line.pieces.push_back({Region::One, S::Liquid, kMinTemperature, Ts, false});
        line.pieces.push_back({Region::Four, S::Liquid, 0.0, 1.0, true});
        addHigh(Ts);
        return true;
    }
    const double T23 = b23Temperature(p);
    line.pieces.push_back({Region::One, S::Liquid, kMinTemperature, kTemperature13, false});
    if (p < kCriticalPressure) {
        const double Ts = region4::saturationTemperature(p);
        line.satT = Ts;
        line.satPending = true;
        line.pieces.push_back({Region::Three, S::Liquid, kTemperature13, Ts, false});
        line.pieces.push_back({Region::Four, S::Liquid, 0.0, 1.0, true});
        line.pieces.push_back({Region::Three, S::Vapour, Ts, T23, false});
    } else {
        line.pieces.push_back({Region::Three, S::Liquid, kTemperature13, T23, false});
    }
    addHigh(T23);
    return true;
}

State stateOfSample(const Line& line, const Piece& pc, const Sample& s) {
    if (pc.dome) {
        const double x = std::clamp(s.x, 0.0, 1.0);
        return mixture(line.sat, x);
    }
    return singlePhaseState(s.pr, pc.region, line.isotherm ? s.pr.p : line.fixed, pc.side);
}

bool temperatureInRange(double T) { return T >= kMinTemperature && T <= kMaxTemperature; }

bool pressureInRange(double p) { return p > 0 && p <= kMaxPressure; }

Status statusOf(Found f) {
    switch (f) {
        case Found::None: return Status::NoState;
        case Found::Many: return Status::NotUnique;
        default: return Status::NotConverged;
    }
}

// The state with T (isotherm) or p fixed and the value y of q.
Flash flashOnLine(bool isotherm, double fixed, double y, Prop q) {
    if (isotherm ? !temperatureInRange(fixed) : !pressureInRange(fixed)) return invalid(Status::OutOfRange);
    if (!finite(y)) return invalid(Status::OutOfRange);
    if (q == Prop::V && !(y > 0)) return invalid(Status::NoState);
    Line line{isotherm, fixed, q, {}, {}};
    if (!(isotherm ? buildIsotherm(line) : buildIsobar(line))) return invalid(Status::NotConverged);
    const double target = targetValue(y, q);
    LineResult r = isotherm && fixed <= kTemperature13 ? solveOnLine(line, target) : walkLine(line, target);
    if ((r.found == Found::None || r.found == Found::Failed) && isotherm && neighbourOnBoundary(line)) {
        r = walkLine(line, target);
    }
    if (r.found != Found::One) return invalid(statusOf(r.found));
    const State s = stateOfSample(line, line.pieces[r.piece], r.sample);
    return verified(s, isotherm ? fixed : 0, isotherm ? 0 : fixed, q, y, isotherm);
}

// The end of the saturation line: liquid and vapour of any quality are the
// critical state, region 3 at the critical density and temperature (whose
// pressure is the critical pressure to 2e-12).
Flash criticalState(double x) {
    const Properties c = region3::at(kCriticalDensity, kCriticalTemperature);
    return {fromSaturatedProperties(c, Region::Four, x), Status::Ok};
}

Saturation criticalSaturation() {
    const State c = criticalState(0).state;
    State vapour = c;
    vapour.x = 1;
    return {c.T, c.p, c, vapour, true};
}

}  // namespace

// ----------------------------------------------------------------------------

Flash stateFromTP(double T, double p) {
    if (!temperatureInRange(T) || !pressureInRange(p) || (T > kTemperature25 && p > kMaxPressure5))
        return invalid(Status::OutOfRange);
    double ps = 0;  // the saturation pressure below the critical temperature, found once
    if (T < kCriticalTemperature) {
        ps = region4::saturationPressure(T);
        if (std::fabs(p - ps) <= 1e-9 * ps) return invalid(Status::SaturationLineUnfixed);
    }
    const Region r = T <= kTemperature13 ? (p >= ps ? Region::One : Region::Two) : regionTP(T, p);
    Properties pr{};
    if (r == Region::Three) {
        const region3::Side side = (T < kCriticalTemperature && p < ps)
                                       ? region3::Side::Vapour
                                       : region3::Side::Liquid;
        if (!region3::propertiesTP(T, p, side, pr)) return invalid(Status::NotConverged);
    } else {
        pr = gibbsRegionAt(r, T, p);
    }
    const State s = singlePhaseState(pr, r, p);
    if (!stateFinite(s)) return invalid(Status::OutOfRange);
    if (!close(s.p, p, p)) return invalid(Status::NotConverged);
    return {s, Status::Ok};
}

Flash stateFromTX(double T, double x) {
    if (!temperatureInRange(T)) return invalid(Status::OutOfRange);
    // the saturation line ends at the critical point, where every quality
    // names the critical state
    if (T > kCriticalTemperature) return invalid(Status::QualityAboveCritical);
    if (!(x >= 0 && x <= 1)) return invalid(Status::OutOfRange);
    if (T == kCriticalTemperature) return criticalState(x);
    const SaturatedPair s = saturatedPair(T, region4::saturationPressure(T));
    if (!s.ok) return invalid(Status::NotConverged);
    return {mixture(s, x), Status::Ok};
}

Flash stateFromPX(double p, double x) {
    if (!pressureInRange(p)) return invalid(Status::OutOfRange);
    if (p > kCriticalPressure) return invalid(Status::QualityAboveCritical);
    if (p < region4::kMinPressure || !(x >= 0 && x <= 1)) return invalid(Status::OutOfRange);
    if (p == kCriticalPressure) {
        const Flash c = criticalState(x);
        return close(c.state.p, p, p) ? c : invalid(Status::NotConverged);
    }
    const double T = std::min(region4::saturationTemperature(p), kCriticalTemperature);
    const SaturatedPair s = saturatedPair(T, p);
    if (!s.ok) return invalid(Status::NotConverged);
    return {mixture(s, x), Status::Ok};
}

Flash stateFromTV(double T, double v) { return flashOnLine(true, T, v, Prop::V); }
Flash stateFromTU(double T, double u) { return flashOnLine(true, T, u, Prop::U); }
Flash stateFromTH(double T, double h) { return flashOnLine(true, T, h, Prop::H); }
Flash stateFromTS(double T, double s) { return flashOnLine(true, T, s, Prop::S); }
Flash stateFromPV(double p, double v) { return flashOnLine(false, p, v, Prop::V); }
Flash stateFromPU(double p, double u) { return flashOnLine(false, p, u, Prop::U); }
Flash stateFromPH(double p, double h) { return flashOnLine(false, p, h, Prop::H); }
Flash stateFromPS(double p, double s) { return flashOnLine(false, p, s, Prop::S); }

Saturation saturationAtT(double T) {
    Saturation r{T, 0, {}, {}, false};
    if (T == kCriticalTemperature) return criticalSaturation();
    if (!(T >= kMinTemperature && T < kCriticalTemperature)) return r;
    r.p = region4::saturationPressure(T);
    const SaturatedPair s = saturatedPair(T, r.p);
    if (!s.ok) return r;
    r.liquid = fromSaturatedProperties(s.liquid, s.region, 0.0);
    r.vapour = fromSaturatedProperties(s.vapour, s.region == Region::One ? Region::Two : Region::Three, 1.0);
    r.ok = true;
    return r;
}

Saturation saturationAtP(double p) {
    Saturation r{0, p, {}, {}, false};
    if (p == kCriticalPressure) return criticalSaturation();
    if (!(p >= region4::kMinPressure && p < kCriticalPressure)) return r;
    r.T = std::min(region4::saturationTemperature(p), kCriticalTemperature);
    const SaturatedPair s = saturatedPair(r.T, p);
    if (!s.ok) return r;
    r.liquid = fromSaturatedProperties(s.liquid, s.region, 0.0);
    r.vapour = fromSaturatedProperties(s.vapour, s.region == Region::One ? Region::Two : Region::Three, 1.0);
    r.ok = true;
    return r;
}

ShownState shownStateProperties(double T, double p, double v) {
    ShownState best{Properties{}, Region::One, false};
    if (!(finite(T) && finite(p) && finite(v) && T > 0 && p > 0 && v > 0)) return best;
    double bestMiss = kShownStateTolerance;
    auto consider = [&](Region r) {
        Properties pr{};
        double miss = 0;
        if (r == Region::Three) {
            pr = region3::at(1.0 / v, T);
            // (dp/drho)_T = -v^2 (dp/dv)_T; the density the pressure's miss
            // amounts to, or the pressure's own where the isotherm is flat
            // (at the critical point).
            const double stiffness = -v * pr.dpdv;  // rho (dp/drho)_T, MPa
            miss = std::fabs(pr.p - p) / std::max(stiffness, p);
        } else {
            pr = gibbsRegionAt(r, T, p);
            miss = std::fabs(pr.v - v) / v;
        }
        if (finite(miss) && miss <= bestMiss) {
            best = {pr, r, true};
            bestMiss = miss;
        }
    };
    // Most states are on the region of their (T, p): done when it
    // reproduces them.
    const bool inRange = T >= kMinTemperature && T <= kMaxTemperature && p <= kMaxPressure;
    const Region usual = inRange ? regionTP(T, p) : Region::Four;
    if (usual != Region::Four) {
        consider(usual);
        if (best.ok) return best;
    }
    // A saturated vapour below 623.15 K (its (T, p) counts as liquid), or a
    // state a hair past a boundary, on which the flash continued an
    // equation: the equations a kelvin past their boundaries, the closest
    // that reproduces the state.
    constexpr double kSlack = 1.0;
    if (usual != Region::One && T <= kTemperature13 + kSlack) consider(Region::One);
    if (usual != Region::Two && T <= kTemperature25 + kSlack) consider(Region::Two);
    if (usual != Region::Five && T >= kTemperature25 - kSlack && p <= kMaxPressure5) consider(Region::Five);
    if (usual != Region::Three && T >= kTemperature13 - kSlack && T <= kTemperatureB23Max + kSlack) {
        consider(Region::Three);
    }
    return best;
}

}  // namespace steam
