#pragma once
// The command's rows for a script: a substance named as props names it,
// set up by its own options in a unit system, and its states solved one at
// a time from named values (with units written on them, "300K") or many at
// once from columns of numbers, each row exactly the row props prints.
// No interpreter here: the Python module marshals its arguments into these.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FurtherProperties.h"
#include "engine/Types.h"
#include "props/Substance.h"
#include "props/Tables.h"
#include "props/ValueUnits.h"

namespace props {

// An option of one substance by its name without the dashes ("pressure")
// and its text.
struct ScriptOption {
  std::string name, text;
};

// A substance ready to solve: found by name or alias (any case), in the
// unit system named ("SI", "English" or "SI-base", any case), configured by
// its own options. Moves, but does not copy.
class ScriptSubstance {
 public:
  // The substance, or null with problem() saying why in words.
  const Substance* get() const { return substance_; }
  UnitSystem units() const { return units_; }
  const std::string& problem() const { return problem_; }

  // The substance's solver, made once: it serves every thread at once.
  const Solver& solver() const { return *solver_; }

  friend ScriptSubstance openSubstance(std::string_view name, std::string_view units,
                                       std::span<const ScriptOption> options);

 private:
  const Substance* substance_ = nullptr;
  std::unique_ptr<const Solver> solver_;
  UnitSystem units_ = UnitSystem::SI;
  std::string problem_;
  std::unique_ptr<const Substance> configured_, based_;
};
ScriptSubstance openSubstance(std::string_view name, std::string_view units, std::span<const ScriptOption> options);

// Every option name any substance takes, without dashes, and whether a
// substance takes one.
std::vector<std::string> scriptOptionNames();

// A value named as typed ("T", "Q", "rho") with its text, which may carry a
// unit ("300K").
struct NamedText {
  std::string name, text;
};

// One state: the row, or, when the values themselves cannot be taken (an
// unknown name, a unit that does not fit, too many or too few values), why,
// as props says it before it solves anything.
struct ScriptState {
  Row row;
  std::string problem;
};

// A further property's SI value in the unit system (English, or SI for SI
// and SI-base).
double furtherIn(UnitSystem units, engine::Further property, double si);
// With further, the row carries the properties beyond its columns
// (Row::further), which cost one more evaluation of the state.
ScriptState solveState(const ScriptSubstance& substance, std::span<const NamedText> values, bool further = false);

// The column a named value of many states goes to: a column of the
// substance, or its specific volume for a density; or why the name is none.
struct ScriptColumn {
  std::size_t column = 0;
  bool density = false;
  std::string problem;
};
ScriptColumn scriptColumn(const ScriptSubstance& substance, std::string_view name);

// The number text a row reads for one of many values: the shortest text of
// the number, or of its specific volume for a density; or why a density
// has none (it is not above 0).
UnitReading scriptValueText(const ScriptSubstance& substance, const ScriptColumn& column, double value);

// One input of many states: a column of numbers, stride apart (0 for one
// number for every row), or one text for every row, already read as the
// row's own (a value with its unit converted).
struct ManyInput {
  ScriptColumn column;
  const double* numbers = nullptr;
  std::ptrdiff_t stride = 1;
  std::string text;  // used when numbers is null
};

// Where the rows of many states go, count rows each: a value per column
// (NaN where the row shows none), the kind of state, the kind of refusal,
// and validity; and a value per property asked for beyond the columns (in
// the unit system's units, NaN where the state has none).
struct ManyOutput {
  std::size_t count = 0;
  std::vector<double*> values;  // one per column of the substance
  std::vector<std::pair<engine::Further, double*>> further;
  std::uint8_t* kinds = nullptr;
  std::uint8_t* refusals = nullptr;
  bool* valid = nullptr;
};

// Solves rows 0 .. count-1, split into jobs contiguous parts on as many
// threads (1 on this thread); each row is independent of every other, so
// the results are the same for every number of jobs.
void solveMany(const ScriptSubstance& substance, std::span<const ManyInput> inputs, const ManyOutput& out,
               unsigned jobs);

// A textbook table, or one of the substance's own, as the command builds
// it: the kind by name, the steps and the fixed value as texts.
Table scriptTable(const ScriptSubstance& substance, std::string_view kind, std::string_view from,
                  std::string_view to, std::string_view step, std::string_view at);

}  // namespace props
