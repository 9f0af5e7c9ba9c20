// The searches find their roots, say how they ended, and never run past
// their step limits, including on functions that give them nothing to find.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "solvers/Roots.h"

namespace {

using solvers::Status;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// x^3 - 2, increasing, root 2^(1/3); convex, so that Newton from the wrong
// side of the root overshoots.
solvers::Eval cube(double x) { return {x * x * x - 2, 3 * x * x}; }
const double kCubeRoot = std::cbrt(2.0);

TEST(Bisection, FindsTheRootToTheWidthOrStopsAtTheStepLimit) {
  int calls = 0;
  auto f = [&](double x) {
    ++calls;
    return x * x * x - 2;
  };
  const solvers::Bisection b = solvers::bisectSign(f, 0.0, 2.0, -2.0, 200, solvers::Width{1e-12, 0, 0});
  EXPECT_EQ(b.root.status, Status::Converged);
  EXPECT_NEAR(b.root.x, kCubeRoot, 1e-12);
  EXPECT_LE(b.lo, kCubeRoot);
  EXPECT_GE(b.hi, kCubeRoot);
  EXPECT_EQ(b.root.iterations, calls);

  // Without a width test every one of the steps is taken, and no more (on
  // a step function that no midpoint zeroes).
  calls = 0;
  const solvers::Bisection all = solvers::bisectSign(
      [&](double x) {
        ++calls;
        return x > 1.0 / 3 ? 1.0 : -1.0;
      },
      0.0, 2.0, -1.0, 60, solvers::kNoWidth);
  EXPECT_EQ(all.root.status, Status::NotConverged);
  EXPECT_EQ(calls, 60);
  EXPECT_NEAR(all.root.x, 1.0 / 3, 1e-15);

  // A midpoint on the root ends the search there.
  const solvers::Bisection exact = solvers::bisectSign([](double x) { return x - 1; }, 0.0, 2.0, -1.0, 60,
                                                       solvers::kNoWidth);
  EXPECT_EQ(exact.root.status, Status::Exact);
  EXPECT_EQ(exact.root.x, 1.0);
  EXPECT_EQ(exact.root.iterations, 1);

  // A trial that cannot be evaluated ends it, named.
  const solvers::Bisection failed = solvers::bisect(
      0.0, 2.0, [](double m) { return m < 1.2 ? solvers::Side::Below : solvers::Side::Failed; }, 60,
      solvers::kNoWidth);
  EXPECT_EQ(failed.root.status, Status::Failed);
}

TEST(NewtonInBracket, EachStopEndsTheSearchAsItSays) {
  // To a residual: the trial that met it.
  const solvers::Root r = solvers::newtonInBracket(cube, 0.0, 2.0, 2.0, {50, 1e-14, -1, false});
  EXPECT_TRUE(r.found());
  EXPECT_LE(std::fabs(cube(r.x).f), 1e-14);
  EXPECT_LT(r.iterations, 10);

  // To a step: the step's end.
  const solvers::Root s = solvers::newtonInBracket(cube, 0.0, 2.0, 2.0, {50, 0, 1e-13, false});
  EXPECT_TRUE(s.found());
  EXPECT_NEAR(s.x, kCubeRoot, 1e-13);

  // From the wrong side Newton's first step leaves [1.2, 2] (to 0.94): the
  // bracket's midpoint is taken instead, and the root is still found.
  int calls = 0;
  const solvers::Root inside = solvers::newtonInBracket(
      [&](double x) {
        ++calls;
        EXPECT_TRUE(x >= 1.2 && x <= 2.0) << x;
        return cube(x);
      },
      1.2, 2.0, 1.2, {50, 1e-14, -1, true});
  EXPECT_TRUE(inside.found());
  EXPECT_EQ(inside.iterations, calls);

  // A bracket narrowed to the caller's width returns its last trial, not a root.
  // (from 2 the second trial, 1.5, leaves [1, 1.5]).
  const solvers::Root narrow = solvers::newtonInBracket(cube, 1.0, 2.0, 2.0, {50, 0, -1, false},
                                                        solvers::Width{0.9, 0, 0});
  EXPECT_EQ(narrow.status, Status::Narrowed);
  EXPECT_EQ(narrow.x, 1.5);
  EXPECT_EQ(narrow.iterations, 2);

  // Nothing to find: a function with no root in the bracket, and one that
  // cannot be evaluated.
  const solvers::Root none = solvers::newtonInBracket([](double x) { return solvers::Eval{x * x + 1, 2 * x}; }, -1.0,
                                                      1.0, 0.5, {40, 0, -1, false});
  EXPECT_EQ(none.status, Status::NotConverged);
  EXPECT_EQ(none.iterations, 40);
  const solvers::Root nan = solvers::newtonInBracket([](double) { return solvers::Eval{kNaN, kNaN, false}; }, 0.0,
                                                     1.0, 0.5, {40, 0, -1, false});
  EXPECT_EQ(nan.status, Status::Failed);
  EXPECT_EQ(nan.iterations, 1);
}

TEST(NewtonFromEnds, StepsFromTheKnownEndWhereTheLatestTrialsStepWouldLeave) {
  // ln x - ln 3 is concave: Newton from the right of the root lands left of
  // the bracket's low end; the step from the low end stays inside.
  auto f = [](double x) { return solvers::Eval{std::log(x) - std::log(3.0), 1 / x}; };
  int calls = 0;
  const solvers::Root r = solvers::newtonFromEnds(
      [&](double x) {
        ++calls;
        EXPECT_TRUE(x >= 1.0 && x <= 40.0) << x;
        return f(x);
      },
      {1.0, f(1.0), true}, {40.0, f(40.0), true}, 30.0, 1e-12, 100);
  EXPECT_TRUE(r.found());
  EXPECT_NEAR(r.x, 3.0, 1e-12);
  EXPECT_EQ(r.iterations, calls);

  const solvers::Root bounded = solvers::newtonFromEnds(
      [](double x) { return solvers::Eval{x < 2 ? -1.0 : 1.0, 0}; }, {1.0, {-1, 0}, true}, {3.0, {1, 0}, true}, 2.5,
      0, 30);
  EXPECT_EQ(bounded.status, Status::NotConverged);
  EXPECT_EQ(bounded.iterations, 30);
}

TEST(Illinois, ClosesOnTheSignChangeAndKeepsTheCallersPoints) {
  struct Point {
    double square;
  };
  auto at = [](double x) { return solvers::Trial<Point>{x, x * x - 2, x * x > 2, {x * x}, true}; };
  auto narrow = [](double a, double b) { return std::fabs(b - a) <= 1e-12; };
  // Both secants, to the width; the halving keeps an end from staying put.
  for (const solvers::Secant secant : {solvers::Secant::FromLo, solvers::Secant::Weighted}) {
    const solvers::Falsi<Point> r = solvers::illinois<Point>(at, at(0.0), at(2.0), {60, secant}, narrow);
    EXPECT_EQ(r.status, Status::Converged);
    EXPECT_NEAR(r.lo.x, std::sqrt(2.0), 1e-12);
    EXPECT_EQ(r.lo.point.square, r.lo.x * r.lo.x);
    EXPECT_LT(r.iterations, 20);
  }
  // To a residual: both ends close on the trial that met it.
  const solvers::Falsi<Point> close = solvers::illinois<Point>(at, at(0.0), at(2.0), {60, {}, 1e-6}, narrow);
  EXPECT_EQ(close.lo.x, close.hi.x);
  EXPECT_LE(std::fabs(close.lo.f), 1e-6);

  // Ends on adjacent numbers leave no room for a trial.
  const double a = std::sqrt(2.0), b = std::nextafter(a, 2.0);
  const solvers::Falsi<Point> tight =
      solvers::illinois<Point>(at, at(a), at(b), {60, solvers::Secant::Weighted, -1, true}, [](double, double) {
        return false;
      });
  EXPECT_EQ(tight.status, Status::Narrowed);
  EXPECT_EQ(tight.iterations, 0);

  const solvers::Falsi<Point> failed = solvers::illinois<Point>(
      [&](double x) { return solvers::Trial<Point>{x, 0, false, {}, false}; }, at(0.0), at(2.0), {60}, narrow);
  EXPECT_EQ(failed.status, Status::Failed);
  EXPECT_EQ(failed.iterations, 1);
}

TEST(GoldenMinimumAndCappedNewton, StopWithinTheirLimits) {
  const solvers::Minimum m = solvers::goldenMinimum([](double x) { return (x - 1.25) * (x - 1.25); }, 0.0, 4.0,
                                                    1e-9, 80);
  EXPECT_EQ(m.status, Status::Converged);
  EXPECT_NEAR(m.x, 1.25, 1e-9);
  EXPECT_EQ(solvers::goldenMinimum([](double x) { return x; }, 0.0, 4.0, 0.0, 20).iterations, 20);

  // Newton for the square root of 2, and an iteration that never settles.
  const auto root = solvers::cappedNewton(1.0, 40, [](double& x) {
    const double next = 0.5 * (x + 2 / x);
    const bool done = next == x;
    x = next;
    return done ? solvers::Step::Done : solvers::Step::Continue;
  });
  EXPECT_EQ(root.status, Status::Converged);
  EXPECT_NEAR(root.state, std::sqrt(2.0), 1e-15);
  const auto forever = solvers::cappedNewton(0, 40, [](int& n) {
    ++n;
    return solvers::Step::Continue;
  });
  EXPECT_EQ(forever.status, Status::NotConverged);
  EXPECT_EQ(forever.state, 40);
}

}  // namespace
