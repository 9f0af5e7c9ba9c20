// One solver shared by eight threads, as the batch shares it: moist air and
// the ideal gases give every row exactly the texts, values, phase and reason
// that one thread alone gives it. The rows are the golden inputs (every
// pair type, barometric pressure, gas, basis and unit system) and, for the
// gases, each column of rows across the temperature range typed back.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/RowReasons.h"
#include "TestSupport.h"
#include "props/Substances.h"

namespace props {
namespace {

namespace fs = std::filesystem;

// A typed pair by column index, owning its texts.
struct Typed {
  std::size_t first = 0, second = 0;
  std::string firstText, secondText;
  Pair pair() const { return Pair{first, firstText, second, secondText}; }
};

// The substance of one golden input, its unit system and its typed rows.
struct RowSet {
  std::string name;
  std::unique_ptr<const Substance> owned;  // the substance with its options
  const Substance* substance = nullptr;
  UnitSystem units = UnitSystem::SI;
  std::vector<Typed> rows;
};

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

using props_test::trimmed;

// The golden inputs of one substance: "# props Psych --units SI --pressure 50
// --batch", then lines of NAME,VALUE[,NAME,VALUE].
std::vector<RowSet> goldenSets(std::string_view substance) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(GOLDEN_ROWS)) {
    if (e.path().extension() == ".in" && e.path().filename().string().starts_with(std::string(substance) + "-")) {
      files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<RowSet> sets;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::string head;
    std::getline(in, head);
    const std::vector<std::string> words = split(head, ' ');
    RowSet set;
    set.name = file.filename().string();
    const Substance* base = findSubstance(words.at(2));
    std::vector<OptionValue> options;
    for (std::size_t i = 3; i + 1 < words.size(); i += 2) {
      if (words[i] == "--units") {
        set.units = words[i + 1] == "English" ? UnitSystem::English : UnitSystem::SI;
      } else {
        options.push_back(OptionValue{words[i], words[i + 1]});
      }
    }
    Configured c = base->configure(options, set.units);
    EXPECT_TRUE(c.problem.empty()) << set.name << ": " << c.problem;
    set.owned = std::move(c.substance);
    set.substance = set.owned ? set.owned.get() : base;
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> f = split(line, ',');
      if (f.size() < 2) continue;
      Typed t;
      t.first = columnNamed(*set.substance, f[0]);
      t.firstText = f[1];
      t.second = f.size() >= 4 ? columnNamed(*set.substance, f[2]) : t.first;
      t.secondText = f.size() >= 4 ? f[3] : f[1];
      set.rows.push_back(std::move(t));
    }
    sets.push_back(std::move(set));
  }
  return sets;
}

// Everything a row shows, values by their bits.
std::string signature(const Row& r) {
  std::ostringstream s;
  s << (r.valid ? "valid " : "invalid ") << (r.widthOnly ? "wide " : "") << r.phase << '|' << r.reason;
  for (std::size_t i = 0; i < r.texts.size(); ++i) {
    s << '|' << r.texts[i];
    if (r.hasValue[i]) s << '=' << std::bit_cast<std::uint64_t>(r.values[i]);
  }
  return std::move(s).str();
}

// Each gas set gains the rows of each of its columns typed back from rows
// across the temperature range (and past its ends), as shown and at full
// precision.
void addTypedBack(RowSet& set) {
  const Substance& s = *set.substance;
  const std::unique_ptr<const Solver> solver = s.makeSolver();
  const std::size_t T = columnNamed(s, "T");
  for (double t = 20; t < 7000; t *= 1.23) {
    const std::string text = engine::shortestText(t);
    const Row row = solver->solve(set.units, Pair{T, text, T, text});
    for (std::size_t c = 0; c < s.columns().size(); ++c) {
      if (!row.hasValue[c]) continue;
      for (const std::string& typed : {trimmed(row.texts[c]), engine::shortestText(row.values[c])}) {
        if (!typed.empty()) set.rows.push_back(Typed{c, c, typed, typed});
      }
    }
  }
}

// The rows of every set solved by eight threads on one solver per set, each
// thread through every row from a start of its own, compared with the rows
// one thread solved first; the rows that differ.
int rowsDifferingUnderThreads(const std::vector<RowSet>& sets) {
  constexpr int kThreads = 8;
  std::atomic<int> differing{0};
  for (const RowSet& set : sets) {
    const std::unique_ptr<const Solver> shared = set.substance->makeSolver();
    std::vector<std::string> alone;
    alone.reserve(set.rows.size());
    for (const Typed& t : set.rows) alone.push_back(signature(shared->solve(set.units, t.pair())));
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k) {
      threads.emplace_back([&, k] {
        const std::size_t n = set.rows.size(), start = n * static_cast<std::size_t>(k) / kThreads;
        for (std::size_t j = 0; j < n; ++j) {
          const std::size_t i = (start + j) % n;
          if (signature(shared->solve(set.units, set.rows[i].pair())) != alone[i]) ++differing;
        }
      });
    }
    for (std::thread& t : threads) t.join();
  }
  return differing.load();
}

std::size_t rowCount(const std::vector<RowSet>& sets) {
  std::size_t n = 0;
  for (const RowSet& s : sets) n += s.rows.size();
  return n;
}

TEST(SharedSolver, MoistAirRowsFromEightThreadsAreTheSingleThreadRows) {
  const std::vector<RowSet> sets = goldenSets("Psych");
  ASSERT_EQ(sets.size(), 6u);  // three pressures in each unit system
  ASSERT_GE(rowCount(sets), 2000u);
  EXPECT_EQ(rowsDifferingUnderThreads(sets), 0);
}

TEST(SharedSolver, GasRowsFromEightThreadsAreTheSingleThreadRows) {
  std::vector<RowSet> sets = goldenSets("Gas");
  ASSERT_EQ(sets.size(), 40u);  // every gas, per mass and per mole, in each unit system
  for (RowSet& s : sets) addTypedBack(s);
  ASSERT_GE(rowCount(sets), 4000u);
  EXPECT_EQ(rowsDifferingUnderThreads(sets), 0);
}

}  // namespace
}  // namespace props
