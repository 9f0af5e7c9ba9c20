#include "props/Batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/NumberReading.h"
#include "props/Substances.h"
#include "props/ValueUnits.h"

namespace props {

namespace {

std::string_view trimmedField(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The fields of a line without quotes, as views into it; at most five, to
// tell a line of too many fields.
struct Fields {
  std::array<std::string_view, 5> field;
  std::size_t count = 0;
};
Fields splitFields(std::string_view line) {
  Fields f;
  while (f.count < f.field.size()) {
    const std::size_t comma = line.find(',');
    f.field[f.count++] = trimmedField(line.substr(0, comma));
    if (comma == std::string_view::npos) return f;
    line.remove_prefix(comma + 1);
  }
  f.count = f.field.size() + 1;
  return f;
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

using Header = std::optional<std::pair<std::size_t, std::size_t>>;


// The rows of lines [begin, end) formatted into out, and a message for each
// malformed line into messages.
struct ChunkResult {
  std::string out, messages;
  std::size_t malformed = 0;
};
void solveChunk(const Substance& substance, Solver& solver, const Sheet& sheet, const Style& style,
                const std::vector<std::string_view>& lines, std::size_t begin, std::size_t end, std::size_t firstRow,
                const Header& header, const std::string& inputName, ChunkResult& result) {
  result.out.reserve((end - begin) * 96);
  for (std::size_t i = begin; i < end; ++i) {
    const LineReading reading = readLine(substance, lines[i], header);
    if (reading.pair) {
      appendRow(result.out, sheet, style, solver.solve(style.units, *reading.pair), i == firstRow);
    } else {
      ++result.malformed;
      result.messages += "props: " + inputName + ":" + std::to_string(i + 1) + ": " + reading.problem + "\n";
      appendRow(result.out, sheet, style, malformedRow(substance, reading.problem), i == firstRow);
    }
  }
}

// A progress bar on one terminal line of the error stream.
void drawProgress(std::ostream& err, std::size_t done, std::size_t total) {
  constexpr int kBar = 40;
  const double f = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  const int filled = static_cast<int>(f * kBar);
  err << "\rprops: [" << std::string(static_cast<std::size_t>(filled), '#')
      << std::string(static_cast<std::size_t>(kBar - filled), '.') << "] " << static_cast<int>(f * 100) << "% "
      << done << " of " << total << " rows\x1b[K" << std::flush;
}
void clearProgress(std::ostream& err) { err << "\r\x1b[K" << std::flush; }

}  // namespace

// The lines of the input: without their line ends, a carriage return before
// one dropped; a last line without an end counts, an empty end does not.
std::vector<std::string_view> splitLines(std::string_view input) {
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1);
  if (input.substr(0, 3) == "\xEF\xBB\xBF") input.remove_prefix(3);  // a byte-order mark
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return lines;
}

// The whole of a file, or of the standard input for "-".
bool readInput(const std::string& name, std::istream& in, std::string& text, std::string& problem) {
  std::ifstream file;
  std::istream* source = &in;
  if (name != "-") {
    file.open(name, std::ios::binary);
    if (!file) {
      problem = "cannot read " + name + ": " + std::strerror(errno);
      return false;
    }
    source = &file;
  }
  std::ostringstream all;
  all << source->rdbuf();
  text = std::move(all).str();
  if (source->bad()) {
    problem = "cannot read " + name;
    return false;
  }
  return true;
}

std::string inQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  out += text;
  out += '\'';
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

Header readHeader(const Substance& substance, std::string_view line) {
  if (line.find('"') != std::string_view::npos) return std::nullopt;
  const Fields f = splitFields(line);
  if (f.count != substance.valueCount()) return std::nullopt;
  const std::size_t n = substance.columns().size();
  const std::size_t a = columnNamed(substance, f.field[0]), b = f.count == 1 ? a : columnNamed(substance, f.field[1]);
  if (a == n || b == n) return std::nullopt;
  return std::pair{a, b};
}

LineReading readLine(const Substance& substance, std::string_view line, const Header& header) {
  LineReading r;
  if (trimmedField(line).empty()) {
    r.problem = "empty line";
    return r;
  }
  if (line.find('"') != std::string_view::npos) {
    r.problem = "quoted fields are not read";
    return r;
  }
  const Fields f = splitFields(line);
  const std::size_t n = substance.columns().size();
  Pair pair;
  if (substance.valueCount() == 1) {
    // NAME,VALUE, or a value under a header naming its column.
    if (f.count == 2) {
      pair = Pair{columnNamed(substance, f.field[0]), f.field[1], columnNamed(substance, f.field[0]), f.field[1]};
      if (pair.first == n) r.problem = unknownName(substance, f.field[0]);
    } else if (f.count == 1 && header) {
      pair = Pair{header->first, f.field[0], header->first, f.field[0]};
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
  } else {
    r.problem = header ? "expected two values, or NAME,VALUE,NAME,VALUE" : "expected NAME,VALUE,NAME,VALUE";
  }
  if (r.problem.empty() && !looksLikeNumber(pair.firstText)) r.problem = notANumber(pair.firstText);
  if (r.problem.empty() && !looksLikeNumber(pair.secondText)) r.problem = notANumber(pair.secondText);
  if (r.problem.empty()) r.pair = pair;
  return r;
}

Row malformedRow(const Substance& substance, std::string_view problem) {
  Row row;
  row.texts[substance.columns().size() - 1] = "Invalid";
  row.reason = "malformed line: " + std::string(problem);
  return row;
}

BatchOutcome runBatch(const Substance& substance, const Style& style, std::string_view input,
                      const BatchSettings& settings, std::ostream& out, std::ostream& err) {
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string_view> lines = splitLines(input);
  const Header header = lines.empty() ? Header{} : readHeader(substance, lines.front());
  const std::size_t firstRow = header ? 1 : 0;
  const std::size_t rows = lines.size() - std::min(lines.size(), firstRow);
  const Sheet sheet = stateSheet(substance, style.units);
  out << sheetHeader(sheet, style);

  // Chunks small enough to keep every core busy to the end (rows differ in
  // cost by a factor of twenty), large enough to make the hand-out cheap.
  const unsigned jobs = std::max(1u, settings.jobs);
  const std::size_t chunkRows = std::clamp<std::size_t>(rows / (std::size_t{jobs} * 32), 64, 4096);
  const std::size_t chunks = (rows + chunkRows - 1) / chunkRows;
  std::vector<ChunkResult> results(chunks);
  std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[chunks]);
  for (std::size_t c = 0; c < chunks; ++c) done[c] = false;
  std::atomic<std::size_t> next{0}, rowsDone{0};
  std::mutex mutex;
  std::condition_variable finished;

  auto work = [&] {
    const std::unique_ptr<Solver> solver = substance.makeSolver();
    for (std::size_t c = next++; c < chunks; c = next++) {
      const std::size_t begin = firstRow + c * chunkRows, end = std::min(lines.size(), begin + chunkRows);
      solveChunk(substance, *solver, sheet, style, lines, begin, end, firstRow, header, settings.inputName,
                 results[c]);
      rowsDone += end - begin;
      {
        const std::lock_guard<std::mutex> lock(mutex);
        done[c] = true;
      }
      finished.notify_one();
    }
  };
  std::vector<std::thread> workers;
  const std::size_t threads = std::min<std::size_t>(jobs, chunks);
  workers.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(work);

  // The chunks are written as they complete, in order; meanwhile the bar.
  BatchOutcome outcome;
  outcome.rows = rows;
  bool barShown = false;
  auto lastDrawn = start;
  for (std::size_t c = 0; c < chunks; ++c) {
    std::unique_lock<std::mutex> lock(mutex);
    while (!done[c]) {
      finished.wait_for(lock, std::chrono::milliseconds(100));
      const auto now = std::chrono::steady_clock::now();
      if (settings.progress && now - start > std::chrono::seconds(1) &&
          now - lastDrawn >= std::chrono::milliseconds(100)) {
        drawProgress(err, rowsDone, rows);
        barShown = true;
        lastDrawn = now;
      }
    }
    lock.unlock();
    ChunkResult& r = results[c];
    out.write(r.out.data(), static_cast<std::streamsize>(r.out.size()));
    if (!r.messages.empty()) {
      if (barShown) clearProgress(err);
      err << r.messages << std::flush;
    }
    outcome.malformed += r.malformed;
    r = ChunkResult{};
  }
  for (std::thread& w : workers) w.join();
  if (barShown) clearProgress(err);
  out.flush();
  return outcome;
}

}  // namespace props
