#pragma once
// What the command line needs of a substance: its columns with their names
// and unit labels, its entry ranges in words, and a solver that turns two
// named values into one row of cell texts exactly as the substance's table
// shows it. Each substance the command knows implements this once; the
// formats, the batch and the textbook tables see nothing else of it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/FluidRows.h"
#include "engine/RowReasons.h"
#include "engine/Types.h"

namespace props {

using engine::UnitSystem;

// Columns of the widest table a substance may have.
inline constexpr std::size_t kMaxColumns = 12;
// Cells of the widest row printed: a table's own columns and after them the
// properties beyond them (twice in a saturation table: liquid and vapour).
inline constexpr std::size_t kMaxCells = kMaxColumns + 2 * engine::kFurtherCount;

// One column of a substance's table: the name by which a value is typed
// ("T"), its unit label in words per unit system ("Deg C"; empty for a
// quality), the heading texts of its cell as the table paints them, and the
// width of its cell.
struct Column {
  std::string name;
  std::string unitSi, unitEnglish;
  std::string headingName, headingSi, headingEnglish;
  int width = 0;

  std::string_view unit(UnitSystem units) const { return units == UnitSystem::English ? unitEnglish : unitSi; }
  std::string_view headingUnit(UnitSystem units) const {
    return units == UnitSystem::English ? headingEnglish : headingSi;
  }
};

// Two named values as given: column indices into the substance's columns
// and the typed texts. A substance whose state one value fixes reads only
// the first.
struct Pair {
  std::size_t first = 0;
  std::string_view firstText;
  std::size_t second = 0;
  std::string_view secondText;
  // The numbers the texts read as, where the caller holds them (a script's
  // columns of numbers): each text is then the shortest text of a normal
  // double or of zero. A solver may take them rather than read the texts.
  std::optional<double> firstNumber = std::nullopt, secondNumber = std::nullopt;
};

// One row: the cell texts as the table writes them (untrimmed, an invalid
// row with only "Invalid" in its last cell), each cell's value at full
// precision where the cell shows a number, the phase and, for an invalid
// row, why, in words.
struct Row {
  bool valid = false;
  // Invalid only because a value needs more places than its cell has: the
  // values and the phase are there, for the faces that print numbers.
  bool widthOnly = false;
  std::string_view phase;   // empty when invalid
  std::string reason;       // empty when valid
  engine::StateKind kind = engine::StateKind::None;  // the phase as a kind
  engine::Refusal refusal = engine::Refusal::None;   // the reason as a kind
  std::array<std::string, kMaxCells> texts;
  std::array<double, kMaxCells> values{};
  std::array<bool, kMaxCells> hasValue{};
  // The properties beyond the columns of the state the row shows, in SI,
  // where the row was solved with them (Solver::solveWithFurther).
  engine::FurtherValues further;
  // Of the cells that show those properties, each absent one and why.
  std::vector<std::pair<std::size_t, std::string>> absentReasons;
};

// The numbers of one row without its texts, for the faces that keep only
// numbers (a script's arrays): valid, its kind of state or of refusal, and
// the values, where the row shows them, exactly as a Row carries them.
struct RowValues {
  bool valid = false;
  engine::StateKind kind = engine::StateKind::None;
  engine::Refusal refusal = engine::Refusal::None;
  std::array<double, kMaxColumns> values{};
  std::array<bool, kMaxColumns> hasValue{};
};

// Solves rows of one substance. A row depends on nothing but its arguments
// and a solver changes nothing as it solves, so one solver serves every
// thread of a batch at once.
class Solver {
 public:
  virtual ~Solver() = default;
  virtual Row solve(UnitSystem units, const Pair& pair) const = 0;
  // Whether solveValues takes a pair's numbers in place of their texts: a
  // value given as a number only, its text empty.
  virtual bool takesNumbers() const { return false; }
  // The numbers of the row solve gives; a solver may give them without
  // building the texts.
  virtual RowValues solveValues(UnitSystem units, const Pair& pair) const {
    const Row row = solve(units, pair);
    RowValues v;
    v.valid = row.valid;
    v.kind = row.valid ? row.kind : engine::StateKind::None;
    v.refusal = row.refusal;
    if (row.valid) {
      std::copy_n(row.values.begin(), kMaxColumns, v.values.begin());
      std::copy_n(row.hasValue.begin(), kMaxColumns, v.hasValue.begin());
    }
    return v;
  }
  // The row of the substance's own table kind (an index into its
  // tableKinds()) at one stepped value; an invalid row keeps the value in its
  // first cell.
  virtual Row tableRow(std::size_t /*kind*/, UnitSystem /*units*/, std::string_view /*value*/) const { return {}; }

  // The row solve gives, with Row::further: the properties beyond the
  // columns of the state it shows, all absent (for its reason) when it
  // shows none. A substance whose model gives none of them leaves each one
  // not available.
  virtual Row solveWithFurther(UnitSystem units, const Pair& pair) const {
    Row row = solve(units, pair);
    row.further = noFurther(row);
    return row;
  }
  // The row tableRow gives, with Row::further as solveWithFurther gives it.
  virtual Row tableRowWithFurther(std::size_t kind, UnitSystem units, std::string_view value) const {
    Row row = tableRow(kind, units, value);
    row.further = noFurther(row);
    return row;
  }

 protected:
  // None of the properties beyond the columns: absent for the row's reason
  // when it shows no state, not available when it does.
  static engine::FurtherValues noFurther(const Row& row);
};

inline constexpr std::string_view kFurtherNotBuiltHere = "not built for this substance";

inline constexpr std::string_view kNotANumberWords = engine::kNotANumberWords;
inline constexpr std::string_view kSamePropertyTwice = "the same property is given twice";

// An option of one substance, "--pressure", and its help text.
struct SubstanceOption {
  std::string_view name, help;
};
// An option as given on the command line: its name and text.
struct OptionValue {
  std::string_view name;
  std::string text;
};

class Substance;
// A substance set up by its options, or why the options cannot be taken.
struct Configured {
  std::unique_ptr<const Substance> substance;  // null: the substance as it is
  std::string problem;
};

class Substance {
 public:
  virtual ~Substance() = default;
  virtual std::string_view name() const = 0;   // as typed on the command line, "R134a"
  virtual std::string_view title() const = 0;  // in words, "Refrigerant-134a"
  virtual std::span<const Column> columns() const = 0;
  // Whether the substance computes in 32-bit numbers, whose full precision
  // is printed as such.
  virtual bool singlePrecision() const = 0;
  // The entry ranges and the reference state in words, one line.
  virtual std::string rangeText(UnitSystem units) const = 0;
  // The lowest states the model accepts and why, in words, one line (empty:
  // none beyond the entry ranges).
  virtual std::string limitsText(UnitSystem /*units*/) const { return {}; }
  // The state the energies and entropies are counted from, in words (empty:
  // none to name).
  virtual std::string referenceWords(UnitSystem /*units*/) const { return {}; }
  // A value derived from a column's values (a latent heat from enthalpies)
  // printed by that column's number rules.
  virtual std::string formatLike(std::size_t column, double value) const = 0;
  virtual std::unique_ptr<Solver> makeSolver() const = 0;
  // The rows of a fluid of the T, P, v, u, h, s, x table, for the faces that
  // compute more than one row of it (its charts); null for any other.
  virtual const engine::FluidRows* fluidRows() const { return nullptr; }

  // How many named values fix a state: two, or one (an ideal gas).
  virtual std::size_t valueCount() const { return 2; }
  // The options of the substance's own, beside those of every substance.
  virtual std::span<const SubstanceOption> options() const { return {}; }
  // The substance with the given options of its own in the unit system
  // (values such as a pressure are read in its units).
  virtual Configured configure(std::span<const OptionValue> /*given*/, UnitSystem /*units*/) const { return {}; }
  // Tables the substance lays out itself (kinds as typed after --table) and
  // the columns of each; their rows come from Solver::tableRow.
  virtual std::span<const std::string_view> tableKinds() const { return {}; }
  virtual std::vector<Column> tableColumns(std::size_t /*kind*/) const { return {}; }
};

// Index of the column named name (case-insensitive), or columns().size().
std::size_t columnNamed(const Substance& substance, std::string_view name);

// A column whose heading texts are its name (with a comma) and its unit
// labels, each centred in the cell as the tables centre their own.
Column centredColumn(std::string_view name, std::string_view unitSi, std::string_view unitEnglish, int width,
                     std::string_view headingName, std::string_view headingSi, std::string_view headingEnglish);

// Lower-case copy of an ASCII text, for case-insensitive names.
std::string lowered(std::string_view text);

}  // namespace props
