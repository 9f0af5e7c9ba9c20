#pragma once
// The sweep's shared parts: the options, the texts a user types, the walk
// over every pair of a T, P, v, u, h, s, x table, the checks every row of
// such a table must pass, the counting of rows and reasons, the dump of the
// shown rows and the failure file. A substance brings its grid (which texts
// to type) and its own checks of a row against its model; everything else is
// here, once.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FluidRows.h"
#include "engine/RowEngine.h"
#include "engine/Types.h"

namespace sweep {

using engine::Property;
using engine::UnitSystem;

// Grid sizes: the smoke grid (sanitizer builds, where every row costs some
// twenty times more), the reduced grid (ctest) and the full grid (by hand).
enum class Grid { Smoke, Reduced, Full };

struct Options {
  Grid grid = Grid::Reduced;
  std::vector<std::string> substances;  // empty: every substance
  std::string units;                    // empty: both unit systems
  std::string failures, dump;           // files, when given
  int show = 10;                        // failures also printed, per substance and unit system

  bool wants(std::string_view substance) const;
  bool wants(UnitSystem u) const;
};

// Reads the command line; nullopt on an argument it does not know.
std::optional<Options> parseOptions(int argc, char** argv);

// Where the rows and failures of every substance go.
struct Sinks {
  std::ostream* failures = nullptr;
  std::ostream* dump = nullptr;
};

// --- Texts.

std::string trimmed(std::string_view s);
// A value typed as a user types it: fixed notation with at most the given
// number of significant digits and decimals, trailing zeros dropped.
std::string typed(double value, int significant, int maxDecimals = 16);
// n values from lo to hi, evenly or by equal ratios.
std::vector<double> spread(double lo, double hi, int n, bool logarithmic);
// Beyond the range of 32-bit numbers.
inline constexpr std::string_view kHuge = "10000000000000000000000000000000000000000";
inline constexpr std::string_view kMinusHuge = "-10000000000000000000000000000000000000000";
// A shown number in exponent notation with all its significant digits, and
// at least six decimals (%.6e for a text of up to seven digits): the same
// decimal value typed another way.
std::string exponentText(std::string_view shown);
const char* unitsName(UnitSystem u);
const char* faultName(engine::RowFault fault);
// The property's letter as the sweep writes a typed pair: "T" or "P" for the
// known value, the table's lower-case letter for the second.
char knownLetter(Property p);
char secondLetter(Property p);
std::string pairName(Property known, Property second);  // "T,v"

// One number as shown in a cell: its value and half a unit of its last
// printed digit, the rounding the mask applied.
struct ShownNumber {
  bool present = false;  // the cell shows something
  bool finite = false;   // ... and it reads as a finite number
  double value = 0;
  double half = 0;
  std::string text;
};
ShownNumber readShown(std::string_view written);

// --- A typed pair and the walk over a grid of them.

struct Pair {
  Property known = Property::T;
  std::string knownText;
  Property second = Property::P;
  std::string secondText;

  engine::RowEntry entry() const { return {known, knownText, second, secondText}; }
};

// The texts a substance types: known values of T and of P, and for each the
// second values of every other property.
class PairGrid {
 public:
  virtual ~PairGrid() = default;
  virtual std::vector<std::string> knownTexts(Property known) = 0;
  virtual std::vector<std::string> secondTexts(Property known, const std::string& knownText, Property second) = 0;
};

// Every pair of the grid: T with P, v, u, h, s, x and P with T, v, u, h, s, x.
void walkPairs(PairGrid& grid, const std::function<void(const Pair&)>& visit);

// --- Counting and reporting.

struct PairTime {
  long rows = 0;
  double totalMs = 0, slowestMs = 0;
};

struct Counts {
  long rows = 0, valid = 0, compressedLiquid = 0, invalid = 0, inconsistent = 0, nonFinite = 0;
  long unchecked = 0;  // rows without a sound model state to check against
  long reentries = 0;  // rows typed back from a row's shown texts
  long edge = 0;       // re-entries Invalid at a range edge within the rounding of the shown texts
  std::map<std::string, long> invalidBy;    // invalid rows by reason
  std::map<std::string, long> failingBy;    // failing rows by pair
  std::map<std::string, PairTime> timeBy;   // row times by pair
  // Further counts of a substance's own checks, by name and then by pair.
  std::map<std::string, std::map<std::string, long>> tallies;
  double slowestMs = 0, totalMs = 0;
  std::string slowestRow;

  void time(const std::string& pair, const std::string& row, double ms);
  void add(const Counts& o);
  bool ok() const { return inconsistent == 0 && nonFinite == 0; }
};

// The counts and failures of one substance in one unit system (or one
// setting): failures to the file and the first few to standard output, every
// row to the dump, and the summary.
class Recorder {
 public:
  Recorder(std::string label, const Options& o, Sinks sinks);
  const std::string& label() const { return label_; }
  Counts& counts() { return counts_; }
  // A failing row, its problems in words.
  void fail(const std::string& line);
  // A row shown, with its cells' texts each padded to its cell.
  void dump(const std::string& row, const std::array<std::string, 7>& texts);
  bool dumping() const { return sinks_.dump != nullptr; }
  // The summary: counts, reasons, times by pair and the substance's tallies.
  void report() const;

 private:
  std::string label_;
  int show_;
  int shown_ = 0;
  Sinks sinks_;
  Counts counts_;
};

// --- The rows of a fluid of the T, P, v, u, h, s, x table.

// What the checks of one row found.
struct Findings {
  std::vector<std::string> problems;  // inconsistencies
  bool nonFinite = false;
};

// A fluid's own part of its sweep: its grid and the checks of a row against
// its model.
class FluidChecks : public PairGrid {
 public:
  // Checks of every row beyond the shared ones, made before them (how the
  // row paints, what the command line prints for it).
  virtual void checkShown(const Pair&, const engine::FluidRow&, Findings&) {}
  // Checks of a valid row, shown finite and complete, against the model.
  virtual void checkValid(const Pair&, const engine::FluidRow&, Findings&, Counts&) = 0;
};

// The row of a pair, timed into the counts.
engine::FluidRow timedRow(const engine::FluidRows& rows, UnitSystem units, const Pair& pair, Counts& counts,
                          const std::string& label);

// The sweep of a fluid in one unit system: every pair of the grid through
// the fluid's rows, the shared checks (an invalid row shows "Invalid" alone;
// a valid row shows every value, finite, its T and P within the entry range;
// typed back from its shown texts as shown and in exponent notation it shows
// the same row) and the fluid's own.
// True when no row is inconsistent or non-finite.
bool sweepFluid(const engine::FluidRows& rows, UnitSystem units, FluidChecks& checks, Recorder& recorder);

// "R134a SI T=20 p=0.5": a row as the failure lines and the dump name it.
std::string describe(std::string_view label, const Pair& pair);

}  // namespace sweep
