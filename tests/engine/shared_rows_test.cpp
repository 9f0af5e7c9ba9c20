// One FluidRows instance of each fluid shared by eight threads (half of them
// each with a scratch kept from row to row) gives every row exactly as one
// thread alone does: no resolution leaves anything behind that another row
// reads, none reads what a concurrent row is writing, and what a scratch
// keeps never changes a row.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/FluidRows.h"
#include "r12/Rows.h"
#include "r134a/Rows.h"
#include "steam/Rows.h"

namespace {

using engine::FluidRow;
using engine::FluidRows;
using engine::Property;
using engine::UnitSystem;

struct Entry {
  UnitSystem units;
  Property known;
  std::string knownText;
  Property second;
  std::string secondText;
};

std::string typed(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

FluidRow rowOf(const FluidRows& rows, const Entry& e) {
  return rows.row(e.units, {e.known, e.knownText, e.second, e.secondText});
}

// Rows of every pair type, both unit systems, over the whole entry range:
// a grid of (T, x), (T, P) and (P, x) rows, each typed across the range,
// and from the texts of every valid one the pairs the other properties make
// with its T and with its P, so that most rows land on real states of every
// phase (with the near-critical band and the edges of range among them).
std::vector<Entry> variedEntries(const FluidRows& rows) {
  std::vector<Entry> seeds;
  for (UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
    const engine::KnownLimits& lim = rows.facts().known(units);
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
      const double T = lim.T.lo + (lim.T.hi - lim.T.lo) * i / kSteps;
      const double P = lim.Pmax * (i + 0.5) / (kSteps + 1);
      for (const char* x : {"0", "0.35", "1"}) {
        seeds.push_back({units, Property::T, typed(T), Property::x, x});
        seeds.push_back({units, Property::P, typed(P), Property::x, x});
      }
      for (int j = 1; j <= 6; ++j) {
        seeds.push_back({units, Property::T, typed(T), Property::P, typed(lim.Pmax * j * j / 36.0)});
      }
    }
  }
  std::vector<Entry> entries = seeds;
  for (const Entry& s : seeds) {
    const FluidRow r = rowOf(rows, s);
    if (!r.valid) continue;
    const auto text = [&](Property p) { return trimmed(r.texts[static_cast<std::size_t>(engine::columnOf(p) - 1)]); };
    for (Property known : {Property::T, Property::P}) {
      for (Property second : engine::kProperties) {
        if (second == known || (second == Property::x && text(second).empty())) continue;
        if (text(second) == std::string(rows.facts().compressedLiquidText)) continue;
        entries.push_back({s.units, known, text(known), second, text(second)});
      }
    }
  }
  return entries;
}

void expectSameRow(const FluidRow& a, const FluidRow& b) {
  EXPECT_EQ(a.valid, b.valid);
  EXPECT_EQ(a.fault, b.fault);
  EXPECT_EQ(a.phase, b.phase);
  EXPECT_EQ(a.texts, b.texts);
  EXPECT_EQ(a.reason, b.reason);
  EXPECT_EQ(a.phaseWords, b.phaseWords);
}

TEST(SharedRows, EightThreadsOnOneInstanceGiveTheSingleThreadRows) {
  struct Fluid {
    const char* name;
    std::unique_ptr<FluidRows> rows;
  };
  Fluid fluids[] = {{"R134a", r134a::makeRows()}, {"R12", r12::makeRows()}, {"Steam", steam::makeRows()}};
  for (const Fluid& f : fluids) {
    SCOPED_TRACE(f.name);
    const FluidRows& rows = *f.rows;
    const std::vector<Entry> entries = variedEntries(rows);
    ASSERT_GT(entries.size(), 1000u);
    std::vector<FluidRow> expected;
    std::size_t valid = 0;
    for (const Entry& e : entries) {
      expected.push_back(rowOf(rows, e));
      valid += expected.back().valid ? 1 : 0;
    }
    EXPECT_GT(valid, entries.size() / 2);  // real states, not a table of faults

    // Each thread takes every row, starting at a different place, so that
    // the threads are at different rows of different phases at any time;
    // the odd threads keep a scratch of their own from row to row, which
    // must not change a row either.
    constexpr std::size_t kThreads = 8;
    std::vector<std::vector<FluidRow>> got(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        const engine::ScratchRows kept(rows);
        const FluidRows& mine = t % 2 == 1 ? static_cast<const FluidRows&>(kept) : rows;
        std::vector<FluidRow>& out = got[t];
        out.resize(entries.size());
        const std::size_t start = t * entries.size() / kThreads;
        for (std::size_t k = 0; k < entries.size(); ++k) {
          const std::size_t i = (start + k) % entries.size();
          out[i] = rowOf(mine, entries[i]);
        }
      });
    }
    for (std::thread& th : threads) th.join();
    for (std::size_t t = 0; t < kThreads; ++t) {
      for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "thread " << t << ": " << entries[i].knownText << ", "
                                        << entries[i].secondText);
        expectSameRow(got[t][i], expected[i]);
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

}  // namespace
