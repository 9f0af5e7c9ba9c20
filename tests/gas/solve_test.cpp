// Entry of one value per row: every column solves back to its temperature,
// the columns are monotonic, and values outside the table are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "gas/Model.h"

namespace {

using gas::Gas;
using gas::Quantity;
using gas::Status;

constexpr Quantity kEnterable[] = {Quantity::h, Quantity::u, Quantity::s0, Quantity::Pr, Quantity::vr};

std::vector<Gas> allGases() {
  std::vector<Gas> g;
  for (int i = 0; i < gas::kGasCount; ++i) g.push_back(static_cast<Gas>(i));
  return g;
}

// Temperatures across the table, its bounds and both sides of the 1000 K join.
std::vector<double> temperatures() {
  std::vector<double> T{200.0, 200.001, 999.999, 1000.0, 1000.001, 2999.999, 3000.0};
  for (double t = 213.7; t < 3000; t += 47.3) T.push_back(t);
  return T;
}

TEST(Solve, EveryColumnSolvesBackToItsTemperature) {
  for (Gas g : allGases()) {
    for (double T : temperatures()) {
      for (bool perMass : {false, true}) {
        const gas::Properties row = perMass ? gas::massProperties(g, T) : gas::molarProperties(g, T);
        for (Quantity q : kEnterable) {
          const double v = gas::quantityOf(row, q);
          const gas::Solved s = gas::stateFrom(g, q, v, perMass);
          ASSERT_EQ(s.status, Status::Ok) << gas::info(g).formula << " T=" << T << " q=" << int(q);
          EXPECT_NEAR(s.molar.T, T, 1e-7 * T) << gas::info(g).formula << " q=" << int(q);
          const gas::Properties back = perMass ? gas::toMass(g, s.molar) : s.molar;
          EXPECT_LE(std::fabs(gas::quantityOf(back, q) - v), 1e-10 * std::fabs(v));
          EXPECT_LE(s.iterations, 8);
        }
      }
    }
  }
}

TEST(Solve, TemperatureEntryGivesTheRow) {
  const gas::Solved s = gas::stateFrom(Gas::CO2, Quantity::T, 750.0, true);
  ASSERT_EQ(s.status, Status::Ok);
  const gas::Properties p = gas::molarProperties(Gas::CO2, 750.0);
  EXPECT_EQ(s.molar.h, p.h);
  EXPECT_EQ(s.molar.vr, p.vr);
  EXPECT_EQ(s.molar.cp, p.cp);
}

TEST(Solve, ColumnsAreMonotonicInTemperature) {
  for (Gas g : allGases()) {
    gas::Properties prev = gas::molarProperties(g, 200.0);
    for (double T = 201.0; T <= 3000.0; T += 1.0) {
      const gas::Properties p = gas::molarProperties(g, T);
      ASSERT_GT(p.h, prev.h) << gas::info(g).formula << " " << T;
      ASSERT_GT(p.u, prev.u) << gas::info(g).formula << " " << T;
      ASSERT_GT(p.s0, prev.s0) << gas::info(g).formula << " " << T;
      ASSERT_GT(p.Pr, prev.Pr) << gas::info(g).formula << " " << T;
      ASSERT_LT(p.vr, prev.vr) << gas::info(g).formula << " " << T;
      ASSERT_GT(p.cp, 0.0);
      prev = p;
    }
  }
}

TEST(Solve, RefusesValuesOutsideTheTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (Gas g : allGases()) {
    for (bool perMass : {false, true}) {
      for (Quantity q : {Quantity::T, Quantity::h, Quantity::u, Quantity::s0, Quantity::Pr, Quantity::vr}) {
        const gas::Range r = gas::range(g, q, perMass);
        const double span = r.hi - r.lo;
        EXPECT_EQ(gas::stateFrom(g, q, r.lo, perMass).status, Status::Ok);
        EXPECT_EQ(gas::stateFrom(g, q, r.hi, perMass).status, Status::Ok);
        EXPECT_EQ(gas::stateFrom(g, q, r.lo - 1e-6 * span, perMass).status, Status::OutOfRange);
        EXPECT_EQ(gas::stateFrom(g, q, r.hi + 1e-6 * span, perMass).status, Status::OutOfRange);
        // A millionth beyond each bound, of that bound: Pr spans seven decades.
        EXPECT_EQ(gas::stateFrom(g, q, r.lo * (1 - 1e-6), perMass).status, Status::OutOfRange);
        EXPECT_EQ(gas::stateFrom(g, q, r.hi * (1 + 1e-6), perMass).status, Status::OutOfRange);
        EXPECT_EQ(gas::stateFrom(g, q, nan, perMass).status, Status::NotFinite);
        EXPECT_EQ(gas::stateFrom(g, q, -inf, perMass).status, Status::NotFinite);
      }
      EXPECT_EQ(gas::stateFrom(g, Quantity::cp, gas::molarProperties(g, 500).cp, perMass).status,
                Status::NotEnterable);
    }
  }
  const gas::Solved bad = gas::stateFrom(Gas::Air, Quantity::h, -1.0, false);
  EXPECT_EQ(bad.molar.T, 0.0);
  EXPECT_EQ(bad.molar.h, 0.0);
}

TEST(Solve, RangesAreTheValuesAtTheTableEnds) {
  const gas::Properties lo = gas::massProperties(Gas::Air, 200), hi = gas::massProperties(Gas::Air, 3000);
  EXPECT_EQ(gas::range(Gas::Air, Quantity::h, true).lo, lo.h);
  EXPECT_EQ(gas::range(Gas::Air, Quantity::h, true).hi, hi.h);
  EXPECT_EQ(gas::range(Gas::Air, Quantity::vr, true).lo, hi.vr);  // vr falls with T
  EXPECT_EQ(gas::range(Gas::Air, Quantity::vr, true).hi, lo.vr);
  EXPECT_EQ(gas::range(Gas::Air, Quantity::T, false).lo, 200.0);
  EXPECT_EQ(gas::range(Gas::Air, Quantity::T, false).hi, 3000.0);
}

TEST(Solve, MassAndMolarRowsDifferByTheMolarMass) {
  for (Gas g : allGases()) {
    const double M = gas::info(g).molarMass;
    const gas::Properties m = gas::molarProperties(g, 640.0), k = gas::massProperties(g, 640.0);
    EXPECT_DOUBLE_EQ(k.h * M, m.h);
    EXPECT_DOUBLE_EQ(k.u * M, m.u);
    EXPECT_DOUBLE_EQ(k.s0 * M, m.s0);
    EXPECT_DOUBLE_EQ(k.cp * M, m.cp);
    EXPECT_EQ(k.Pr, m.Pr);
    EXPECT_EQ(k.vr, m.vr);
    // u = h − R T
    EXPECT_NEAR(m.h - m.u, 8.314462618 * 640.0, 1e-9);
  }
}

// ln Pr = s°/R + const and vr ∝ T/Pr, each gas with its own R.
TEST(Solve, RelativePressureAndVolumeFollowTheEntropy) {
  for (Gas g : allGases()) {
    const double R = 8.314462618;
    const gas::Properties a = gas::molarProperties(g, 350.0), b = gas::molarProperties(g, 2400.0);
    EXPECT_NEAR(b.Pr / a.Pr, std::exp((b.s0 - a.s0) / R), 1e-12 * b.Pr / a.Pr);
    EXPECT_NEAR(b.vr / a.vr, (2400.0 / 350.0) * (a.Pr / b.Pr), 1e-12 * a.vr / b.vr);
  }
}

TEST(Solve, TemperatureOutsideTheTableIsTakenAtTheBound) {
  EXPECT_EQ(gas::molarProperties(Gas::N2, 50.0).h, gas::molarProperties(Gas::N2, 200.0).h);
  EXPECT_EQ(gas::molarProperties(Gas::N2, 1e9).h, gas::molarProperties(Gas::N2, 3000.0).h);
  EXPECT_TRUE(std::isfinite(gas::molarProperties(Gas::N2, std::nan("")).s0));
}

}  // namespace
