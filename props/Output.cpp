#include "props/Output.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace props {

namespace {

// Cells of full-precision numbers in the table format: a blank and the
// longest shortest text of a double.
constexpr int kPreciseWidth = 25;

std::string_view trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

int cellWidth(const SheetColumn& column, const Style& style) {
  return style.precise ? std::max(column.width, kPreciseWidth) : column.width;
}

// A text in a cell of the given width: cut at the width, padded with blanks.
void appendCell(std::string& out, std::string_view text, int width) {
  const std::size_t w = static_cast<std::size_t>(width);
  out.append(text.substr(0, w));
  if (text.size() < w) out.append(w - text.size(), ' ');
}

void endLine(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += '\n';
}

void appendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\n\r") == std::string_view::npos) {
    out.append(field);
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      constexpr char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

// Whether a cell has a finite value to print at full precision.
bool showsNumber(const Row& row, std::size_t i) { return row.hasValue[i] && std::isfinite(row.values[i]); }

// The text a cell shows in the style: the table's digits, or the full
// precision of a value where the cell shows a number.
std::string_view cellText(const Sheet& sheet, const Style& style, const Row& row, std::size_t i, std::string& scratch) {
  if (style.precise && showsNumber(row, i)) {
    scratch = preciseText(row.values[i], sheet.singlePrecision);
    return scratch;
  }
  return row.texts[i];
}

// What of a row's words (its phase or reason) a block of a table prints: all
// of them in a sheet printed whole; in blocks, the phase and the reason go
// with the last block, and a reason across the cells of a sheet without a
// phase place with the first.
struct Words {
  bool phase = true;   // the phase line or column
  bool reason = true;  // an invalid row's reason across the cells (PhasePlace::None)
  const Sheet* whole = nullptr;  // the sheet a block is part of, which names the row's cells
};

void appendRule(std::string& out, const Sheet& sheet, const Style& style) {
  for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
    if (i > 0) out += style.glyphs.cross;
    for (int k = 0; k < cellWidth(sheet.columns[i], style); ++k) out += style.glyphs.horizontal;
  }
}

// Under a state's phase line, why its further properties that are absent
// are: one line per reason, naming the columns it holds for.
void appendAbsentLines(std::string& out, const Sheet& sheet, const Row& row) {
  std::vector<bool> said(row.absentReasons.size(), false);
  for (std::size_t i = 0; i < row.absentReasons.size(); ++i) {
    if (said[i]) continue;
    std::string names;
    for (std::size_t j = i; j < row.absentReasons.size(); ++j) {
      if (said[j] || row.absentReasons[j].second != row.absentReasons[i].second) continue;
      said[j] = true;
      const std::size_t cell = row.absentReasons[j].first;
      if (cell < sheet.columns.size()) names += (names.empty() ? "" : ", ") + sheet.columns[cell].name;
    }
    out += "    " + names + ": " + row.absentReasons[i].second + "\n";
  }
}

void appendTableRow(std::string& out, const Sheet& sheet, const Style& style, const Row& row, bool first,
                    Words words = {}) {
  const std::size_t n = sheet.columns.size();
  const bool phaseLine = sheet.phase == PhasePlace::Line && words.phase;
  if (!first && phaseLine) {
    appendRule(out, sheet, style);
    out += '\n';
  }
  std::string scratch;
  for (std::size_t i = 0; i < n; ++i) {
    // Without a phase place an invalid row says why across the cells after
    // its first.
    if (!row.valid && sheet.phase == PhasePlace::None && i == 1) {
      if (words.reason) {
        out += style.glyphs.vertical;
        out += " Invalid: ";
        out += row.reason;
      }
      break;
    }
    if (i > 0) out += style.glyphs.vertical;
    std::string_view text = cellText(sheet, style, row, i, scratch);
    if (style.precise && showsNumber(row, i)) {
      out += ' ';
      appendCell(out, text, cellWidth(sheet.columns[i], style) - 1);
    } else {
      appendCell(out, text, cellWidth(sheet.columns[i], style));
    }
  }
  if (sheet.phase == PhasePlace::Column && words.phase) {
    out += style.glyphs.vertical;
    out += ' ';
    out += row.valid ? std::string_view(row.phase) : std::string_view(row.reason);
  }
  endLine(out);
  if (phaseLine) {
    out += row.valid ? "    " : "    Invalid: ";
    out += row.valid ? std::string_view(row.phase) : std::string_view(row.reason);
    out += '\n';
    if (row.valid) appendAbsentLines(out, words.whole ? *words.whole : sheet, row);
  }
}

void appendTableHeader(std::string& out, const Sheet& sheet, const Style& style, bool phaseColumn) {
  const bool column = sheet.phase == PhasePlace::Column && phaseColumn;
  for (const bool units : {false, true}) {
    for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
      const SheetColumn& c = sheet.columns[i];
      if (i > 0) out += style.glyphs.vertical;
      appendCell(out, units ? c.headingUnit : c.headingName, cellWidth(c, style));
    }
    if (column) {
      out += style.glyphs.vertical;
      if (!units) out += " phase";
    }
    endLine(out);
  }
  appendRule(out, sheet, style);
  if (column) {
    out += style.glyphs.cross;
    for (int k = 0; k < 20; ++k) out += style.glyphs.horizontal;
  }
  out += '\n';
}

// A row as the style prints it: one too wide only for its cells is a state
// where numbers are printed and "Invalid" with its reason elsewhere.
Row asShown(const Sheet& sheet, const Row& row, const Style& style) {
  Row shown = row;
  shown.widthOnly = false;
  if (showsState(row, style)) {
    shown.valid = true;
    shown.reason.clear();
  } else {
    shown.phase = {};
    shown.texts = {};
    shown.hasValue = {};
    shown.absentReasons.clear();
    if (sheet.ownColumns() > 0) shown.texts[sheet.ownColumns() - 1] = std::string(engine::kInvalidText);
  }
  return shown;
}

void appendCsvRow(std::string& out, const Sheet& sheet, const Style& style, const Row& row) {
  std::string scratch;
  for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
    if (i > 0) out += ',';
    appendCsvField(out, trimmed(cellText(sheet, style, row, i, scratch)));
  }
  if (sheet.phase != PhasePlace::None) {
    out += ',';
    appendCsvField(out, row.phase);
  }
  out += ',';
  appendCsvField(out, row.reason);
  out += '\n';
}

void appendJsonRow(std::string& out, const Sheet& sheet, const Style& style, const Row& row) {
  out += "{\"substance\":";
  appendJsonString(out, sheet.substance);
  out += ",\"unitSystem\":";
  appendJsonString(out, style.units == UnitSystem::English ? "English" : "SI");
  out += ",\"reference\":";
  if (sheet.reference.empty()) {
    out += "null";
  } else {
    appendJsonString(out, sheet.reference);
  }
  out += ",\"valid\":";
  out += row.valid ? "true" : "false";
  if (sheet.phase != PhasePlace::None) {
    out += ",\"phase\":";
    if (row.valid) {
      appendJsonString(out, row.phase);
    } else {
      out += "null";
    }
  }
  out += ",\"reason\":";
  if (row.valid) {
    out += "null";
  } else {
    appendJsonString(out, row.reason);
  }
  out += ",\"values\":{";
  for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
    if (i > 0) out += ',';
    appendJsonString(out, sheet.columns[i].name);
    out += ':';
    out += showsNumber(row, i) ? preciseText(row.values[i], sheet.singlePrecision) : std::string("null");
  }
  out += "},\"texts\":{";
  for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
    if (i > 0) out += ',';
    appendJsonString(out, sheet.columns[i].name);
    out += ':';
    appendJsonString(out, trimmed(row.texts[i]));
  }
  out += "},\"units\":{";
  for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
    if (i > 0) out += ',';
    appendJsonString(out, sheet.columns[i].name);
    out += ':';
    appendJsonString(out, sheet.columns[i].unit);
  }
  out += '}';
  // Why each further property absent from a state is absent.
  if (!sheet.further.empty()) {
    out += ",\"absent\":{";
    bool firstReason = true;
    for (const auto& [cell, reason] : row.absentReasons) {
      if (cell >= sheet.columns.size()) continue;
      if (!firstReason) out += ',';
      firstReason = false;
      appendJsonString(out, sheet.columns[cell].name);
      out += ':';
      appendJsonString(out, reason);
    }
    out += '}';
  }
  out += "}\n";
}

}  // namespace

namespace {

// The width of a line of the columns [begin, end) after the first column.
int blockWidth(const Sheet& sheet, const Style& style, std::size_t begin, std::size_t end) {
  int w = cellWidth(sheet.columns[0], style);
  for (std::size_t i = begin; i < end; ++i) w += 1 + cellWidth(sheet.columns[i], style);
  return w;
}

// The widest phase column a row of the sheet needs: a separator, a blank
// and the longest phase or reason.
int phaseColumnWidth(const Sheet& sheet, std::span<const Row> rows) {
  if (sheet.phase != PhasePlace::Column) return 0;
  std::size_t longest = std::string_view(" phase").size();
  for (const Row& r : rows) longest = std::max(longest, 1 + (r.valid ? r.phase.size() : r.reason.size()));
  return 1 + static_cast<int>(longest);
}

// Whether the table format of the rows is wider than the style allows.
bool tooWide(const Sheet& sheet, const Style& style, std::span<const Row> rows) {
  const std::size_t n = sheet.columns.size();
  return style.format == Format::Table && style.width > 0 && n >= 2 &&
         blockWidth(sheet, style, 1, n) + phaseColumnWidth(sheet, rows) > style.width;
}

// The rows in blocks of as many columns as fit beside the first one (at
// least one each), each block with its heading, a blank line between
// blocks; the phase column goes with the last block when it fits there,
// else in a block of its own.
std::string blocks(const Sheet& sheet, const Style& style, std::span<const Row> rows) {
  const std::size_t n = sheet.columns.size();
  const int phaseWidth = phaseColumnWidth(sheet, rows);
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (std::size_t begin = 1; begin < n;) {
    std::size_t end = begin + 1;
    while (end < n && blockWidth(sheet, style, begin, end + 1) <= style.width) ++end;
    spans.emplace_back(begin, end);
    begin = end;
  }
  if (phaseWidth > 0 && blockWidth(sheet, style, spans.back().first, n) + phaseWidth > style.width) {
    spans.emplace_back(n, n);
  }
  std::string out;
  for (std::size_t b = 0; b < spans.size(); ++b) {
    const bool lastBlock = b + 1 == spans.size();
    Sheet part = sheet;
    part.columns.assign(1, sheet.columns[0]);
    for (std::size_t i = spans[b].first; i < spans[b].second; ++i) part.columns.push_back(sheet.columns[i]);
    if (b > 0) out += '\n';
    appendTableHeader(out, part, style, lastBlock);
    const Words words{lastBlock, b == 0, &sheet};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const Row whole = rows[r].widthOnly ? asShown(sheet, rows[r], style) : rows[r];
      Row row = whole;
      std::size_t k = 1;
      for (std::size_t i = spans[b].first; i < spans[b].second; ++i, ++k) {
        row.texts[k] = whole.texts[i];
        row.values[k] = whole.values[i];
        row.hasValue[k] = whole.hasValue[i];
      }
      for (; k < row.texts.size(); ++k) {
        row.texts[k].clear();
        row.hasValue[k] = false;
      }
      appendTableRow(out, part, style, row, r == 0, words);
    }
  }
  return out;
}

}  // namespace


Sheet stateSheet(const Substance& substance, UnitSystem units) {
  Sheet sheet;
  for (const Column& c : substance.columns()) {
    sheet.columns.push_back(
        SheetColumn{c.name, std::string(c.unit(units)), c.headingName, std::string(c.headingUnit(units)), c.width});
  }
  sheet.phase = PhasePlace::Line;
  sheet.singlePrecision = substance.singlePrecision();
  sheet.substance = std::string(substance.name());
  sheet.reference = substance.referenceWords(units);
  return sheet;
}

std::string preciseText(double value, bool singlePrecision) {
  if (value == 0) value = 0;  // no "-0"
  char buf[40];
  const auto r = singlePrecision ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value))
                                 : std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string sheetHeader(const Sheet& sheet, const Style& style) {
  std::string out;
  if (style.format == Format::Json) return out;
  if (style.format == Format::Csv) {
    for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
      const SheetColumn& c = sheet.columns[i];
      if (i > 0) out += ',';
      appendCsvField(out, c.unit.empty() ? c.name : c.name + " [" + c.unit + "]");
    }
    if (sheet.phase != PhasePlace::None) out += ",phase";
    out += ",reason\n";
    return out;
  }
  // A sheet too wide for the style's width is headed block by block, with
  // each row (a batch streams its rows).
  if (tooWide(sheet, style, {})) return out;
  appendTableHeader(out, sheet, style, true);
  return out;
}

bool showsState(const Row& row, const Style& style) {
  return row.valid || (row.widthOnly && (style.precise || style.format == Format::Json));
}

void appendRow(std::string& out, const Sheet& sheet, const Style& style, const Row& row, bool first) {
  if (row.widthOnly) {
    appendRow(out, sheet, style, asShown(sheet, row, style), first);
    return;
  }
  switch (style.format) {
    case Format::Table:
      if (tooWide(sheet, style, std::span<const Row>(&row, 1))) {
        if (!first) out += '\n';
        out += blocks(sheet, style, std::span<const Row>(&row, 1));
        return;
      }
      appendTableRow(out, sheet, style, row, first);
      return;
    case Format::Csv: appendCsvRow(out, sheet, style, row); return;
    case Format::Json: appendJsonRow(out, sheet, style, row); return;
  }
}

std::string renderSheet(const Sheet& sheet, const Style& style, std::span<const Row> rows) {
  if (tooWide(sheet, style, rows)) return blocks(sheet, style, rows);
  std::string out = sheetHeader(sheet, style);
  for (std::size_t i = 0; i < rows.size(); ++i) appendRow(out, sheet, style, rows[i], i == 0);
  return out;
}

std::vector<std::string> splitCsv(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace props
