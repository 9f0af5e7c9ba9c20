// The sweep's shared checks must catch a faulty row: a sweep that passes
// every row proves nothing. A stand-in fluid shows one row, sound or with one
// fault, and the sweep must count it as the fault it is, write it to the
// failure file and keep the dump in the format the reference dumps use.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SweepCore.h"

namespace {

using engine::Property;
using engine::UnitSystem;

// A fluid with one row for every pair; typed in exponent notation the row
// may come back otherwise, as a fault in number reading would make it.
class OneRow final : public engine::FluidRows {
 public:
  OneRow(engine::FluidRow row, engine::FluidRow exponentRow)
      : row_(std::move(row)), exponentRow_(std::move(exponentRow)) {
    facts_.name = "Fake";
    facts_.compressedLiquidText = "CL Approx";
    facts_.liquidApproximated = true;
    // Known T from -100 to 240, P up to 8, and up to 1 above 200.
    facts_.knownSi = {{-100.001f, 240.001f}, 8.001f};
    facts_.capSi = engine::PressureCap{200.0f, 1.0f};
  }
  const engine::FluidFacts& facts() const override { return facts_; }
  using engine::FluidRows::row;
  engine::FluidRow row(UnitSystem, const engine::RowEntry& entry, engine::RowScratch*) const override {
    return entry.knownText.find('e') != std::string_view::npos ? exponentRow_ : row_;
  }
  bool qualityCellSkipped(double, Property, UnitSystem) const override { return false; }

 private:
  engine::FluidFacts facts_;
  engine::FluidRow row_, exponentRow_;
};

// One pair, T=20 with p=0.5, and no checks of its own.
class OnePair final : public sweep::FluidChecks {
 public:
  std::vector<std::string> knownTexts(Property known) override {
    return known == Property::T ? std::vector<std::string>{"20"} : std::vector<std::string>{};
  }
  std::vector<std::string> secondTexts(Property, const std::string&, Property second) override {
    return second == Property::P ? std::vector<std::string>{"0.5"} : std::vector<std::string>{};
  }
  void checkValid(const sweep::Pair&, const engine::FluidRow&, sweep::Findings&, sweep::Counts&) override {}
};

engine::FluidRow validRow(std::array<std::string, 7> texts) {
  engine::FluidRow r;
  r.valid = true;
  r.phase = engine::RowPhase::SuperheatedVapour;
  r.state = {20, 0.5, 0.04, 250, 270, 1.0, 0};
  r.texts = std::move(texts);
  return r;
}

engine::FluidRow invalidRow(std::array<std::string, 7> texts) {
  engine::FluidRow r;
  r.fault = engine::RowFault::NoRoot;
  r.texts = std::move(texts);
  return r;
}

const std::array<std::string, 7> kSound{"20", "0.5", "0.04", "250", "270", "1", ""};

struct Case {
  const char* what;
  engine::FluidRow row;
  engine::FluidRow exponentRow;
  long valid, compressedLiquid, invalid, inconsistent, nonFinite;
};

TEST(SweepFluid, CountsEachRowAsWhatItShowsAndFailsOnEveryFault) {
  engine::FluidRow notFiniteState = validRow(kSound);
  notFiniteState.state.h = std::numeric_limits<double>::quiet_NaN();
  engine::FluidRow liquid = validRow({"20", "0.5", "0.0008", "80", "80.5", "0.3", "CL Approx"});
  const std::vector<Case> cases = {
      {"a sound row", validRow(kSound), validRow(kSound), 1, 0, 0, 0, 0},
      {"a compressed liquid", liquid, liquid, 0, 1, 0, 0, 0},
      {"a sound invalid row", invalidRow({"", "", "", "", "", "", "Invalid"}), invalidRow({}), 0, 0, 1, 0, 0},
      {"an invalid row showing a value", invalidRow({"20", "", "", "", "", "", "Invalid"}), invalidRow({}), 0, 0, 1, 1,
       0},
      {"an invalid row without its word", invalidRow({}), invalidRow({}), 0, 0, 1, 1, 0},
      {"a blank cell", validRow({"20", "0.5", "", "250", "270", "1", ""}), validRow(kSound), 1, 0, 0, 1, 0},
      {"a text that is no number", validRow({"20", "0.5", "nan", "250", "270", "1", ""}), validRow(kSound), 1, 0, 0, 0,
       1},
      {"a quality that is no number", validRow({"20", "0.5", "0.04", "250", "270", "1", "inf"}), validRow(kSound), 1,
       0, 0, 0, 1},
      {"a state that is not finite", notFiniteState, notFiniteState, 1, 0, 0, 0, 1},
      {"a solved temperature past the range", validRow({"240.1", "0.5", "0.04", "250", "270", "1", ""}),
       validRow({"240.1", "0.5", "0.04", "250", "270", "1", ""}), 1, 0, 0, 1, 0},
      {"a temperature on the edge within rounding", validRow({"240", "0.5", "0.04", "250", "270", "1", ""}),
       validRow({"240", "0.5", "0.04", "250", "270", "1", ""}), 1, 0, 0, 0, 0},
      {"a solved pressure past the range", validRow({"20", "8.1", "0.04", "250", "270", "1", ""}),
       validRow({"20", "8.1", "0.04", "250", "270", "1", ""}), 1, 0, 0, 1, 0},
      {"a pressure past the cap above its temperature", validRow({"210", "2", "0.04", "250", "270", "1", ""}),
       validRow({"210", "2", "0.04", "250", "270", "1", ""}), 1, 0, 0, 1, 0},
      {"another row typed in exponent notation", validRow(kSound),
       validRow({"20", "0.5", "0.04", "250", "270.1", "1", ""}), 1, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OneRow rows(c.row, c.exponentRow);
    OnePair checks;
    std::ostringstream failures;
    sweep::Options o;
    o.show = 0;
    sweep::Recorder recorder("Fake SI", o, {&failures, nullptr});
    testing::internal::CaptureStdout();
    const bool ok = sweep::sweepFluid(rows, UnitSystem::SI, checks, recorder);
    testing::internal::GetCapturedStdout();
    const sweep::Counts& n = recorder.counts();
    EXPECT_EQ(n.rows, 1);
    EXPECT_EQ(n.valid, c.valid);
    EXPECT_EQ(n.compressedLiquid, c.compressedLiquid);
    EXPECT_EQ(n.invalid, c.invalid);
    EXPECT_EQ(n.inconsistent, c.inconsistent);
    EXPECT_EQ(n.nonFinite, c.nonFinite);
    const bool faulty = c.inconsistent + c.nonFinite > 0;
    EXPECT_EQ(ok, !faulty);
    // A failing row is named in the failure file, and only a failing one.
    EXPECT_EQ(failures.str().rfind("Fake SI T=20 p=0.5 | shown:", 0) == 0, faulty) << failures.str();
  }
}

TEST(SweepFluid, DumpsEachRowWithItsTextsPaddedToTheirCells) {
  const OneRow rows(invalidRow({"", "", "", "", "", "", "Invalid"}), invalidRow({}));
  OnePair checks;
  std::ostringstream dump;
  sweep::Recorder recorder("Fake SI", sweep::Options{}, {nullptr, &dump});
  testing::internal::CaptureStdout();
  EXPECT_TRUE(sweep::sweepFluid(rows, UnitSystem::SI, checks, recorder));
  testing::internal::GetCapturedStdout();
  // The line format of the committed reference dump: cells 10, 12, 12, 10,
  // 10, 10 and 9 wide.
  EXPECT_EQ(dump.str(),
            "Fake SI T=20 p=0.5|          |            |            |          |          |          |Invalid  \n");
}

std::optional<sweep::Options> parse(std::vector<std::string> args) {
  args.insert(args.begin(), "sweep");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return sweep::parseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(SweepOptions, ReadsTheSubstancesAndRefusesWhatItDoesNotKnow) {
  const std::optional<sweep::Options> o = parse({"--full", "--substance", "R134a,Steam", "--units", "English"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->grid, sweep::Grid::Full);
  EXPECT_EQ(o->substances, (std::vector<std::string>{"R134a", "Steam"}));
  EXPECT_TRUE(o->wants("Steam"));
  EXPECT_FALSE(o->wants("R12"));
  EXPECT_FALSE(o->wants(UnitSystem::SI));
  EXPECT_TRUE(parse({})->wants("Gas"));
  // A file option without its file would otherwise sweep on and write
  // nothing; a unit system misspelt would sweep none.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--dump"}, {"--failures"}, {"--units", "Metric"}, {"--substance"}, {"--grid"}}) {
    EXPECT_FALSE(parse(bad)) << bad.front();
  }
}

}  // namespace
