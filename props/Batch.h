#pragma once
// Named values as typed on the command line (T=0) or on the lines of a
// batch (T,0,x,1, or a header naming two columns and lines of two values, or
// props' own CSV output), and the batch itself: read a window at a time,
// every line solved independently on all cores, the results written in input
// order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "props/Output.h"
#include "props/Substance.h"

namespace props {

// Whether a batch line is passed over: blank, or a comment (its first
// character other than a blank is '#').
bool isSkippedLine(std::string_view line);

// The lines of a batch input read one at a time from a stream in bounded
// memory: without their line ends, a byte-order mark and a carriage return
// before a line end dropped; a last line without an end counts, an empty end
// does not. A line longer than kMaxLine keeps its first kMaxLine bytes and is
// marked too long.
class LineSource {
 public:
  static constexpr std::size_t kMaxLine = 1 << 16;
  explicit LineSource(std::istream& in);
  // The next line (valid until the next call), or false at the end or when
  // the input cannot be read (then problem() says why).
  bool next(std::string_view& line, bool& tooLong);
  std::size_t lineNumber() const { return lineNumber_; }  // of the line last given, from 1
  std::uint64_t bytesRead() const { return bytesRead_; }
  const std::string& problem() const { return problem_; }

 private:
  bool refill();
  std::istream& in_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  std::string carry_;
  std::size_t lineNumber_ = 0;
  std::uint64_t bytesRead_ = 0;
  bool atEnd_ = false, started_ = false;
  std::string problem_;
};

// The whole of a file, or of the standard input for "-"; false, with the
// problem in words, when it cannot be read (a folder, a closed standard
// input, a read error).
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

// A batch header: a line naming the columns of the values that follow (two,
// or one for a substance of one value), or props' own CSV header naming every
// column and "phase" and "reason"; a name may carry its unit in brackets,
// "T [Deg C]".
struct Header {
  std::size_t first = 0, second = 0;  // the columns of a header of names
  std::array<std::string, 2> units;    // the units written on them
  // props' own header: the field of each column (npos when absent), its unit
  // and the fields of a line.
  bool wholeRows = false;
  std::array<std::size_t, kMaxColumns> fieldOf{};
  std::array<std::string, kMaxColumns> unitOf;
  std::size_t fields = 0, reasonField = 0;
};

// How the lines of a batch read, found from its first line that is not
// passed over: the separator (a tab, a semicolon or a comma, in that order
// of precedence) and the header, when that line is one.
struct LineFormat {
  char separator = ',';
  std::optional<Header> header;
  UnitSystem units = UnitSystem::SI;
};
struct FormatReading {
  LineFormat format;
  std::string problem;  // a header whose unit does not fit its column
};
FormatReading readFormat(const Substance& substance, std::string_view firstLine, UnitSystem units);

// One batch line read into a pair; the texts point into the line, or into
// the reading's own storage for a value converted from a header's unit.
struct LineReading {
  std::optional<Pair> pair;
  std::string problem;  // why the line is malformed, when there is no pair
  std::unique_ptr<std::array<std::string, 2>> converted;
};
LineReading readLine(const Substance& substance, std::string_view line, const LineFormat& format);

// A row that says why its input could not be read.
Row malformedRow(const Substance& substance, std::string_view problem);

struct BatchSettings {
  unsigned jobs = 1;
  bool progress = false;          // a progress bar on the error stream when the batch takes long
  std::string inputName = "-";    // named in messages about lines
  std::uint64_t inputBytes = 0;   // the input's size for the bar, 0 when not known
  std::vector<engine::Further> further;  // the properties added after the table's columns
};

// How a batch ended: every line written, or stopped by an input that cannot
// be read, an output that cannot be written or memory that ran out.
enum class BatchEnd { Complete, Unreadable, WriteFailed, OutOfMemory };

struct BatchOutcome {
  std::size_t rows = 0;
  std::size_t malformed = 0;
  BatchEnd end = BatchEnd::Complete;
  std::string problem;    // why it stopped, in words
};

// Reads input a window of lines at a time, solves the lines on
// settings.jobs threads and writes the header and one result per line (the
// header line and the lines passed over excepted) to out in input order as
// they complete, and a message naming each malformed line to err. Memory
// stays bounded whatever the input's length. An input that cannot be read
// before the first row is complete writes nothing; a failed write stops the
// batch at once.
BatchOutcome runBatch(const Substance& substance, const Style& style, std::istream& input,
                      const BatchSettings& settings, std::ostream& out, std::ostream& err);

// A text as a message shows it on a terminal: control characters written as
// escapes (\x1b, \t, \u009b), so that no text typed or read can steer the
// terminal.
std::string printable(std::string_view text);

}  // namespace props
