#pragma once
// Named values as typed on the command line (T=0) or on the lines of a
// batch (T,0,x,1, or a header naming two columns and lines of two values),
// and the batch itself: every line solved independently on all cores, the
// results written in input order.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "props/Output.h"
#include "props/Substance.h"

namespace props {

// The lines of a batch input: without their line ends, a byte-order mark
// and a carriage return before a line end dropped; a last line without an
// end counts, an empty end does not.
std::vector<std::string_view> splitLines(std::string_view input);

// The whole of a file, or of the standard input for "-"; false, with the
// problem in words, when it cannot be read.
bool readInput(const std::string& name, std::istream& in, std::string& text, std::string& problem);

// Whether a text is a number as the table takes one: an optional sign,
// digits with at most one point, at least one digit, an optional exponent.
bool looksLikeNumber(std::string_view text);

// A text in single quotes, for messages.
std::string inQuotes(std::string_view text);

// One value named on the command line, NAME=VALUE; the name is the column
// (Q the quality, D or rho a density given as its specific volume), the
// value may carry a unit ("T=300K") and is then converted into the unit of
// its column in the unit system. text is the number text the row reads.
struct NamedValue {
  std::size_t column = 0;
  std::string text;
};
struct NamedValueReading {
  std::optional<NamedValue> value;
  std::string problem;  // why not, when there is no value
};
NamedValueReading readNamedValue(const Substance& substance, std::string_view argument, UnitSystem units);

// The columns a batch header names, when a line is one (of a substance of one
// value: one column, given as both).
std::optional<std::pair<std::size_t, std::size_t>> readHeader(const Substance& substance, std::string_view line);

// One batch line read into a pair; the texts point into the line.
struct LineReading {
  std::optional<Pair> pair;
  std::string problem;  // why the line is malformed, when there is no pair
};
LineReading readLine(const Substance& substance, std::string_view line,
                     const std::optional<std::pair<std::size_t, std::size_t>>& header);

// A row that says why its input could not be read.
Row malformedRow(const Substance& substance, std::string_view problem);

struct BatchSettings {
  unsigned jobs = 1;
  bool progress = false;         // a progress bar on the error stream when the batch takes long
  std::string inputName = "-";   // named in messages about lines
};

struct BatchOutcome {
  std::size_t rows = 0;
  std::size_t malformed = 0;
};

// Solves every line of input and writes the header and one result per line
// (the header line excepted) to out in input order, and a message naming
// each malformed line to err.
BatchOutcome runBatch(const Substance& substance, const Style& style, std::string_view input,
                      const BatchSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace props
