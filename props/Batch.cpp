#include "props/Batch.h"

#include "props/Further.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <new>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/NumberReading.h"
#include "props/Substances.h"
#include "props/FileStreams.h"
#include "props/ValueUnits.h"

namespace props {

namespace {

std::string_view trimmedField(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The fields of a line at a separator, as views into it; at most most of
// them, to tell a line of too many fields (count most + 1). With quotes, a
// field in double quotes may hold the separator; its view leaves out the
// quotes and keeps a doubled quote doubled.
struct Fields {
  static constexpr std::size_t kCapacity = kMaxCells + 4;
  std::array<std::string_view, kCapacity> field;
  std::size_t count = 0;
};
Fields splitFields(std::string_view line, char separator, std::size_t most, bool quotes = false) {
  Fields f;
  most = std::min(most, Fields::kCapacity);
  while (f.count < most) {
    std::size_t end = line.find(separator);
    if (quotes) {
      const std::string_view lead = trimmedField(line.substr(0, end));
      const std::size_t open = line.find_first_not_of(" \t");
      if (!lead.empty() && lead.front() == '"' && open != std::string_view::npos) {
        std::size_t close = open + 1;
        while ((close = line.find('"', close)) != std::string_view::npos && close + 1 < line.size() &&
               line[close + 1] == '"') {
          close += 2;
        }
        if (close != std::string_view::npos) {
          f.field[f.count++] = line.substr(open + 1, close - open - 1);
          end = line.find(separator, close);
          if (end == std::string_view::npos) return f;
          line.remove_prefix(end + 1);
          continue;
        }
      }
    }
    f.field[f.count++] = trimmedField(line.substr(0, end));
    if (end == std::string_view::npos) return f;
    line.remove_prefix(end + 1);
  }
  f.count = most + 1;
  return f;
}

// A quoted CSV field's text with its doubled quotes made single.
std::string unquoted(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    out += field[i];
    if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
  }
  return out;
}

std::string columnList(const Substance& substance) {
  std::string out;
  for (const Column& c : substance.columns()) {
    if (!out.empty()) out += ", ";
    out += c.name;
  }
  return out;
}

std::string unknownName(const Substance& substance, std::string_view name) {
  return "unknown property " + inQuotes(name) + " (" + std::string(substance.name()) + " has " + columnList(substance) +
         ")";
}

std::string notANumber(std::string_view text) { return inQuotes(text) + " is not a number"; }

// A header field: a name and the unit in brackets after it, "T [Deg C]".
struct NameAndUnit {
  std::string_view name, unit;
};
NameAndUnit nameAndUnit(std::string_view field) {
  const std::size_t open = field.find('[');
  if (open == std::string_view::npos || field.back() != ']') return {field, {}};
  return {trimmedField(field.substr(0, open)), trimmedField(field.substr(open + 1, field.size() - open - 2))};
}

// Whether a unit written in a header is the column's own in the unit system,
// so that its values are read as they are.
bool ownUnit(const Substance& substance, std::size_t column, std::string_view unit, UnitSystem units) {
  return unit.empty() || lowered(unit) == lowered(substance.columns()[column].unit(units));
}

// A value under a header column with a unit: the number text the row reads,
// converted into the column's own unit where it is another.
bool convertValue(const Substance& substance, std::size_t column, std::string_view unit, UnitSystem units,
                  std::string_view& text, std::string& storage, std::string& problem) {
  if (ownUnit(substance, column, unit, units)) return true;
  if (!looksLikeNumber(text)) return true;  // named as not a number below
  UnitReading u = valueInUnits(substance, column, text, unit, units);
  if (!u.problem.empty()) {
    problem = std::move(u.problem);
    return false;
  }
  storage = std::move(u.text);
  text = storage;
  return true;
}

// Whether a header's name is that of a column --properties adds (its name,
// or with "_further" where the substance has a column of that name; in a
// saturation table, with "f" or "g"), rather than a column of the
// substance's own as written.
bool isFurtherColumn(const Substance& substance, std::string_view name) {
  for (const Column& c : substance.columns()) {
    if (c.name == name) return false;
  }
  constexpr std::string_view kApart = "_further";
  if (name.size() > kApart.size() && name.substr(name.size() - kApart.size()) == kApart) {
    name.remove_suffix(kApart.size());
  }
  return engine::furtherNamed(name).has_value();
}

// Of a line of props' own output: the values that give back its row. The
// first column (the temperature, the dry bulb) with the quality where the row
// has a number there (a saturated mixture), else with the pressure (a fluid)
// or the humidity ratio (moist air).
void readWholeRow(const Substance& substance, std::string_view line, const LineFormat& format, LineReading& r,
                  Pair& pair) {
  const Header& h = *format.header;
  const Fields f = splitFields(line, format.separator, h.fields, true);
  if (f.count != h.fields) {
    r.problem = "expected " + std::to_string(h.fields) + " fields, as the header names";
    return;
  }
  const auto fieldOf = [&](std::string_view name) {
    const std::size_t c = columnNamed(substance, name);
    return c < substance.columns().size() ? h.fieldOf[c] : std::string_view::npos;
  };
  const std::size_t firstField = h.fieldOf[0];
  if (f.field[firstField].empty()) {
    const std::string reason = h.reasonField < f.count ? unquoted(f.field[h.reasonField]) : std::string();
    r.problem = "an Invalid state" + (reason.empty() ? std::string() : ": " + reason);
    return;
  }
  pair.first = 0;
  pair.firstText = f.field[firstField];
  pair.second = 0;
  pair.secondText = pair.firstText;
  if (substance.valueCount() == 2) {
    std::size_t second = fieldOf("x");
    if (second == std::string_view::npos || !looksLikeNumber(f.field[second])) second = fieldOf("P");
    if (second == std::string_view::npos) second = fieldOf("W");
    if (second == std::string_view::npos) {
      r.problem = "no second value to read";
      return;
    }
    pair.secondText = f.field[second];
    for (std::size_t c = 0; c < substance.columns().size(); ++c) {
      if (h.fieldOf[c] == second) pair.second = c;
    }
  }
  if (!looksLikeNumber(pair.firstText)) {
    r.problem = notANumber(pair.firstText);
    return;
  }
  if (!looksLikeNumber(pair.secondText)) {
    r.problem = notANumber(pair.secondText);
    return;
  }
  const bool convertFirst = !ownUnit(substance, pair.first, h.unitOf[pair.first], format.units);
  const bool convertSecond = !ownUnit(substance, pair.second, h.unitOf[pair.second], format.units);
  if (convertFirst || convertSecond) {
    r.converted = std::make_unique<std::array<std::string, 2>>();
    if (!convertValue(substance, pair.first, h.unitOf[pair.first], format.units, pair.firstText,
                      (*r.converted)[0], r.problem) ||
        !convertValue(substance, pair.second, h.unitOf[pair.second], format.units, pair.secondText,
                      (*r.converted)[1], r.problem)) {
      return;
    }
    if (substance.valueCount() == 1) pair.secondText = pair.firstText;
  }
  r.pair = pair;
}

// The rows of one chunk of lines formatted into out, and a message for each
// malformed line into messages.
struct ChunkResult {
  std::string out, messages;
  std::size_t malformed = 0;
};

// A window's piece of the input: the lines' bytes, where each line lies and
// its number in the input, and its results once solved.
struct Chunk {
  struct Line {
    std::size_t offset = 0, length = 0, number = 0;
    bool tooLong = false;
  };
  std::string text;
  std::vector<Line> lines;
  bool first = false;  // holds the first row after the header
  std::uint64_t bytesEnd = 0;
  ChunkResult result;
  bool done = false, outOfMemory = false;
};

void solveChunk(const Substance& substance, const Solver& solver, const Sheet& sheet, const Style& style,
                const LineFormat& format, const std::string& inputName, const std::atomic<bool>& stop, Chunk& chunk) {
  ChunkResult& result = chunk.result;
  result.out.reserve(chunk.lines.size() * 96);
  for (std::size_t i = 0; i < chunk.lines.size() && !stop.load(std::memory_order_relaxed); ++i) {
    const Chunk::Line& at = chunk.lines[i];
    const std::string_view line(chunk.text.data() + at.offset, at.length);
    LineReading reading;
    if (at.tooLong) {
      reading.problem = "longer than " + std::to_string(LineSource::kMaxLine) + " characters";
    } else {
      reading = readLine(substance, line, format);
    }
    const bool first = chunk.first && i == 0;
    if (reading.pair) {
      appendRow(result.out, sheet, style, solveShown(solver, sheet, style.units, *reading.pair), first);
    } else {
      ++result.malformed;
      result.messages += "props: " + inputName + ":" + std::to_string(at.number) + ": " + reading.problem + "\n";
      appendRow(result.out, sheet, style, malformedRow(substance, reading.problem), first);
    }
  }
}

// A progress bar on one terminal line of the error stream: the share of the
// input read when its size is known, and the rows written.
void drawProgress(std::ostream& err, std::uint64_t bytes, std::uint64_t total, std::size_t rows) {
  constexpr int kBar = 40;
  err << "\rprops: ";
  if (total > 0) {
    const double f = std::min(1.0, static_cast<double>(bytes) / static_cast<double>(total));
    const int filled = static_cast<int>(f * kBar);
    err << "[" << std::string(static_cast<std::size_t>(filled), '#')
        << std::string(static_cast<std::size_t>(kBar - filled), '.') << "] " << static_cast<int>(f * 100) << "% ";
  }
  err << rows << " rows\x1b[K" << std::flush;
}
void clearProgress(std::ostream& err) { err << "\r\x1b[K" << std::flush; }

}  // namespace

bool isSkippedLine(std::string_view line) {
  const std::string_view t = trimmedField(line);
  return t.empty() || t.front() == '#';
}

LineSource::LineSource(std::istream& in) : in_(in), buffer_(kMaxLine) {}

bool LineSource::refill() {
  begin_ = end_ = 0;
  if (atEnd_) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  end_ = static_cast<std::size_t>(in_.gcount());
  bytesRead_ += end_;
  if (!in_) {
    atEnd_ = true;
    problem_ = streamProblem(in_);
  }
  return end_ > 0;
}

bool LineSource::next(std::string_view& line, bool& tooLong) {
  tooLong = false;
  carry_.clear();
  bool partial = false;
  const auto keep = [&](const char* data, std::size_t n) {
    const std::size_t room = kMaxLine - std::min(kMaxLine, carry_.size());
    if (n > room) tooLong = true;
    carry_.append(data, std::min(n, room));
    partial = true;
  };
  for (;;) {
    if (begin_ == end_ && !refill()) {
      if (!problem_.empty() || !partial) return false;
      line = carry_;
      break;
    }
    const char* from = buffer_.data() + begin_;
    const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end_ - begin_));
    if (newline != nullptr) {
      const std::size_t n = static_cast<std::size_t>(newline - from);
      begin_ += n + 1;
      if (partial) {
        keep(from, n);
        line = carry_;
      } else {
        line = std::string_view(from, n);
      }
      break;
    }
    keep(from, end_ - begin_);
    begin_ = end_;
  }
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!started_ && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a byte-order mark
  started_ = true;
  ++lineNumber_;
  return true;
}

// The whole of a file, or of the standard input for "-".
bool readInput(const std::string& name, std::istream& in, std::string& text, std::string& problem) {
  const std::string shown = name == "-" ? "standard input" : name;
  std::unique_ptr<InputFile> file;
  std::istream* source = &in;
  if (name != "-") {
    file = std::make_unique<InputFile>(name);
    if (!file->isOpen()) {
      problem = cannotRead(printable(shown), file->openError());
      return false;
    }
    source = &file->stream();
  }
  std::ostringstream all;
  char buffer[1 << 14];
  while (*source) {
    source->read(buffer, sizeof buffer);
    all.write(buffer, source->gcount());
  }
  const std::string why = streamProblem(*source);
  if (!why.empty()) {
    problem = "cannot read " + printable(shown) + ": " + why;
    return false;
  }
  text = std::move(all).str();
  return true;
}

std::string inQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  out += printable(text);
  out += '\'';
  return out;
}

std::string printable(std::string_view text) {
  constexpr const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
      // A control character of the C1 set written in UTF-8 (U+009B opens a
      // control sequence as ESC [ does).
      out += "\\u00";
      out += kHex[next >> 4];
      out += kHex[next & 15];
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool looksLikeNumber(std::string_view text) { return engine::isNumberText(text); }

NamedValueReading readNamedValue(const Substance& substance, std::string_view argument, UnitSystem units) {
  NamedValueReading r;
  const std::size_t eq = argument.find('=');
  if (eq == std::string_view::npos) {
    r.problem = "expected NAME=VALUE, got " + inQuotes(argument);
    return r;
  }
  const std::string_view name = argument.substr(0, eq), text = argument.substr(eq + 1);
  const bool density = isDensityName(name) && densityColumn(substance) < substance.columns().size();
  const std::size_t column = density ? densityColumn(substance) : columnNamed(substance, name);
  if (column == substance.columns().size()) {
    r.problem = "unknown property " + inQuotes(name) + " (" + std::string(substance.name()) + " has " +
                knownPropertyNames(substance, name) + ")";
    return r;
  }
  if (text.empty()) {
    r.problem = "missing value for " + std::string(name);
    return r;
  }
  const UnitSplit split = splitUnit(text);
  const UnitReading reading = density ? densityAsVolume(substance, split.number, split.unit, units)
                                      : valueInUnits(substance, column, split.number, split.unit, units);
  if (!reading.problem.empty()) {
    r.problem = reading.problem;
  } else {
    r.value = NamedValue{column, reading.text};
  }
  return r;
}

FormatReading readFormat(const Substance& substance, std::string_view line, UnitSystem units) {
  FormatReading r;
  LineFormat& format = r.format;
  format.units = units;
  format.separator = line.find('\t') != std::string_view::npos   ? '\t'
                     : line.find(';') != std::string_view::npos ? ';'
                                                                : ',';
  if (line.find('"') != std::string_view::npos) return r;
  const Fields f = splitFields(line, format.separator, Fields::kCapacity);
  if (f.count > Fields::kCapacity) return r;
  const std::size_t n = substance.columns().size();
  const auto checkUnit = [&](std::size_t column, std::string_view unit) {
    if (!r.problem.empty() || ownUnit(substance, column, unit, units)) return;
    UnitReading u = valueInUnits(substance, column, "1", unit, units);
    r.problem = std::move(u.problem);
  };
  Header h;
  if (f.count == substance.valueCount()) {
    // The columns of the values on the lines below.
    const NameAndUnit a = nameAndUnit(f.field[0]), b = nameAndUnit(f.field[f.count - 1]);
    h.first = columnNamed(substance, a.name);
    h.second = columnNamed(substance, b.name);
    if (h.first == n || h.second == n) return r;
    h.units = {std::string(a.unit), std::string(b.unit)};
    checkUnit(h.first, a.unit);
    checkUnit(h.second, b.unit);
    format.header = std::move(h);
    return r;
  }
  // props' own header: every column once, and the phase and the reason.
  h.wholeRows = true;
  h.fields = f.count;
  h.fieldOf.fill(std::string_view::npos);
  h.reasonField = std::string_view::npos;
  for (std::size_t i = 0; i < f.count; ++i) {
    const NameAndUnit field = nameAndUnit(f.field[i]);
    const std::string name = lowered(field.name);
    if (name == "reason" && field.unit.empty()) {
      h.reasonField = i;
      continue;
    }
    if (name == "phase" && field.unit.empty()) continue;
    // The columns --properties added are passed over: a row is read back by
    // its own columns. A column's own name, written as it is, stays the
    // column's (Psych's humidity ratio W beside a speed of sound w).
    if (isFurtherColumn(substance, field.name)) continue;
    const std::size_t c = columnNamed(substance, field.name);
    if (c == n || h.fieldOf[c] != std::string_view::npos) return r;
    h.fieldOf[c] = i;
    h.unitOf[c] = std::string(field.unit);
  }
  for (std::size_t c = 0; c < n; ++c) {
    if (h.fieldOf[c] == std::string_view::npos) return r;
  }
  for (std::size_t c = 0; c < n; ++c) checkUnit(c, h.unitOf[c]);
  format.header = std::move(h);
  return r;
}

LineReading readLine(const Substance& substance, std::string_view line, const LineFormat& format) {
  LineReading r;
  if (trimmedField(line).empty()) {
    r.problem = "empty line";
    return r;
  }
  const std::optional<Header>& header = format.header;
  Pair pair;
  if (header && header->wholeRows) {
    readWholeRow(substance, line, format, r, pair);
    return r;
  }
  if (line.find('"') != std::string_view::npos) {
    r.problem = "quoted fields are not read";
    return r;
  }
  const Fields f = splitFields(line, format.separator, 5);
  const std::size_t n = substance.columns().size();
  bool underHeader = false;  // the values are those of the header's columns
  if (substance.valueCount() == 1) {
    // NAME,VALUE, or a value under a header naming its column.
    if (f.count == 2) {
      pair = Pair{columnNamed(substance, f.field[0]), f.field[1], columnNamed(substance, f.field[0]), f.field[1]};
      if (pair.first == n) r.problem = unknownName(substance, f.field[0]);
    } else if (f.count == 1 && header) {
      pair = Pair{header->first, f.field[0], header->first, f.field[0]};
      underHeader = true;
    } else {
      r.problem = header ? "expected one value, or NAME,VALUE" : "expected NAME,VALUE";
    }
  } else if (f.count == 4) {
    pair.first = columnNamed(substance, f.field[0]);
    pair.second = columnNamed(substance, f.field[2]);
    pair.firstText = f.field[1];
    pair.secondText = f.field[3];
    if (pair.first == n) r.problem = unknownName(substance, f.field[0]);
    else if (pair.second == n) r.problem = unknownName(substance, f.field[2]);
  } else if (f.count == 2 && header) {
    pair = Pair{header->first, f.field[0], header->second, f.field[1]};
    underHeader = true;
  } else {
    r.problem = header ? "expected two values, or NAME,VALUE,NAME,VALUE" : "expected NAME,VALUE,NAME,VALUE";
  }
  if (r.problem.empty() && !looksLikeNumber(pair.firstText)) r.problem = notANumber(pair.firstText);
  if (r.problem.empty() && !looksLikeNumber(pair.secondText)) r.problem = notANumber(pair.secondText);
  if (r.problem.empty() && underHeader && !(header->units[0].empty() && header->units[1].empty())) {
    r.converted = std::make_unique<std::array<std::string, 2>>();
    const bool one = substance.valueCount() == 1;
    if (convertValue(substance, pair.first, header->units[0], format.units, pair.firstText, (*r.converted)[0],
                     r.problem) &&
        (one || convertValue(substance, pair.second, header->units[1], format.units, pair.secondText,
                             (*r.converted)[1], r.problem)) &&
        one) {
      pair.secondText = pair.firstText;
    }
  }
  if (r.problem.empty()) r.pair = pair;
  return r;
}

Row malformedRow(const Substance& substance, std::string_view problem) {
  Row row;
  row.texts[substance.columns().size() - 1] = "Invalid";
  row.refusal = engine::Refusal::Malformed;
  row.reason = "malformed line: " + std::string(problem);
  return row;
}

BatchOutcome runBatch(const Substance& substance, const Style& style, std::istream& input,
                      const BatchSettings& settings, std::ostream& out, std::ostream& err) {
  const auto start = std::chrono::steady_clock::now();
  const std::string inputName = printable(settings.inputName);
  BatchOutcome outcome;
  LineSource source(input);
  const auto unreadable = [&] {
    outcome.end = BatchEnd::Unreadable;
    outcome.problem = "cannot read " + inputName + ": " + source.problem();
  };

  // The first line that is not passed over tells the separator and whether
  // it is a header.
  std::string_view line;
  bool tooLong = false, pending = false, ended = false;
  while (!pending && !ended) {
    if (!source.next(line, tooLong)) ended = true;
    else pending = !isSkippedLine(line);
  }
  if (!source.problem().empty()) {
    unreadable();
    return outcome;
  }
  LineFormat format;
  if (pending) {
    FormatReading f = readFormat(substance, line, style.units);
    if (!f.problem.empty()) {
      outcome.end = BatchEnd::Unreadable;
      outcome.problem = inputName + ":" + std::to_string(source.lineNumber()) + ": " + f.problem;
      return outcome;
    }
    format = std::move(f.format);
    if (format.header) pending = false;
  }

  // The window: chunks read and not yet written, in input order. Chunks
  // start small, so that a short batch spreads over the threads too, and
  // grow to a size that makes the hand-out cheap; the window holds a few per
  // thread, enough to keep every core busy (rows differ in cost by a factor
  // of twenty) while memory stays bounded.
  constexpr std::size_t kMostRows = 2048, kMostBytes = std::size_t{1} << 20;
  const unsigned jobs = std::clamp(settings.jobs, 1u, 4096u);
  const std::size_t windowChunks = std::min<std::size_t>(2 * std::size_t{jobs} + 2, 48);
  const std::size_t threadsWanted = std::min<std::size_t>(jobs, windowChunks);
  std::size_t chunkRows = 64;
  bool firstPending = true;
  const auto fill = [&](Chunk& chunk) {
    const auto keep = [&] {
      chunk.lines.push_back(Chunk::Line{chunk.text.size(), line.size(), source.lineNumber(), tooLong});
      chunk.text.append(line);
    };
    if (pending) {
      keep();
      pending = false;
    }
    while (!ended && chunk.lines.size() < chunkRows && chunk.text.size() < kMostBytes) {
      if (!source.next(line, tooLong)) {
        ended = true;
      } else if (!isSkippedLine(line)) {
        keep();
      }
    }
    chunk.bytesEnd = source.bytesRead();
    chunk.first = firstPending && !chunk.lines.empty();
    if (chunk.first) firstPending = false;
    chunkRows = std::min(kMostRows, chunkRows * 2);
  };

  Sheet sheet = stateSheet(substance, style.units);
  addFurtherColumns(sheet, settings.further, style.units);
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable work, finished;
  std::deque<Chunk*> queue;  // read and not yet taken by a thread
  bool closing = false;
  std::deque<std::unique_ptr<Chunk>> window;
  std::vector<std::thread> workers;
  std::size_t working = 0;  // threads started and not ended
  // One solver for every thread: a row depends on nothing but its line, and
  // solving changes nothing in the solver. Made before any thread starts.
  std::unique_ptr<const Solver> solver;
  auto worker = [&] {
    for (;;) {
      Chunk* chunk = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex);
        work.wait(lock, [&] { return closing || !queue.empty(); });
        if (queue.empty()) {
          --working;
          return;
        }
        chunk = queue.front();
        queue.pop_front();
      }
      bool outOfMemory = false;
      try {
        solveChunk(substance, *solver, sheet, style, format, inputName, stop, *chunk);
      } catch (const std::bad_alloc&) {
        outOfMemory = true;
      }
      {
        const std::lock_guard<std::mutex> lock(mutex);
        chunk->done = true;
        chunk->outOfMemory = outOfMemory;
        // A thread that ran out of memory ends, giving back what it held;
        // its chunk is solved again on the main thread.
        if (outOfMemory) --working;
      }
      finished.notify_one();
      if (outOfMemory) return;
    }
  };
  const auto stopWorkers = [&] {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      closing = true;
    }
    work.notify_all();
    for (std::thread& w : workers) w.join();
    workers.clear();
  };

  std::size_t rowsWritten = 0;
  bool barShown = false;
  auto lastDrawn = start;
  try {
    solver = substance.makeSolver();
    // The first chunk is read in full before anything is written, so that an
    // input that cannot be read writes nothing.
    auto first = std::make_unique<Chunk>();
    fill(*first);
    if (!source.problem().empty()) {
      unreadable();
      return outcome;
    }
    out << sheetHeader(sheet, style);
    if (!first->lines.empty()) window.push_back(std::move(first));
    std::size_t queued = 0;  // chunks of the window handed to the threads
    for (;;) {
      // Read on while the window has room, and hand out what is read.
      while (!ended && window.size() < windowChunks) {
        auto chunk = std::make_unique<Chunk>();
        fill(*chunk);
        if (!chunk->lines.empty()) window.push_back(std::move(chunk));
      }
      for (; queued < window.size(); ++queued) {
        {
          const std::lock_guard<std::mutex> lock(mutex);
          queue.push_back(window[queued].get());
        }
        if (workers.size() < threadsWanted) {
          try {
            const std::lock_guard<std::mutex> lock(mutex);
            workers.emplace_back(worker);
            ++working;
          } catch (const std::system_error&) {
            // No more threads to be had: those started do the work.
          }
        }
        work.notify_one();
      }
      if (window.empty()) break;
      Chunk& front = *window.front();
      bool solveHere = false;
      {
        std::unique_lock<std::mutex> lock(mutex);
        while (!front.done && working > 0) {
          finished.wait_for(lock, std::chrono::milliseconds(100));
          const auto now = std::chrono::steady_clock::now();
          if (settings.progress && now - start > std::chrono::seconds(1) &&
              now - lastDrawn >= std::chrono::milliseconds(100)) {
            drawProgress(err, front.bytesEnd, settings.inputBytes, rowsWritten);
            barShown = true;
            lastDrawn = now;
          }
        }
        // No thread is left to solve it, or its thread ran out of memory.
        if (!front.done || front.outOfMemory) {
          const auto waiting = std::find(queue.begin(), queue.end(), &front);
          if (waiting != queue.end()) queue.erase(waiting);
          solveHere = true;
        }
      }
      if (solveHere) {
        front.result = ChunkResult{};
        solveChunk(substance, *solver, sheet, style, format, inputName, stop, front);
        front.done = true;
        front.outOfMemory = false;
      }
      ChunkResult& r = front.result;
      out.write(r.out.data(), static_cast<std::streamsize>(r.out.size()));
      if (!r.messages.empty()) {
        if (barShown) clearProgress(err);
        err << r.messages << std::flush;
      }
      if (!out) {
        outcome.end = BatchEnd::WriteFailed;
        break;
      }
      outcome.malformed += r.malformed;
      outcome.rows += front.lines.size();
      rowsWritten += front.lines.size();
      window.pop_front();
      --queued;
    }
    if (outcome.end == BatchEnd::Complete && !source.problem().empty()) unreadable();
  } catch (const std::bad_alloc&) {
    outcome.end = BatchEnd::OutOfMemory;
    outcome.problem = "out of memory";
  }
  stop = true;
  stopWorkers();
  if (barShown) clearProgress(err);
  if (outcome.end != BatchEnd::WriteFailed) {
    out.flush();
    if (!out) outcome.end = BatchEnd::WriteFailed;
  }
  return outcome;
}

}  // namespace props
