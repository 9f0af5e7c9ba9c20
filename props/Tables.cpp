#include "props/Tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "props/Batch.h"
#include "props/Further.h"

namespace props {

namespace {

// Rows a table may have, so that a mistyped step cannot run for hours.
constexpr double kMaxTableRows = 100000;

int decimalsOf(std::string_view text) {
  const std::size_t point = text.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

double valueOf(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// A heading text of a column: the name and a comma, centred in the cell as
// the table centres its own.
std::string centredHeading(std::string_view name, int width) {
  const std::string text = std::string(name) + ",";
  const int left = std::max(0, (width - static_cast<int>(text.size())) / 2);
  return std::string(static_cast<std::size_t>(left), ' ') + text;
}

struct Source {
  std::size_t T, P, v, u, h, s, x, n;
};
Source sourceColumns(const Substance& substance) {
  return {columnNamed(substance, "T"), columnNamed(substance, "P"), columnNamed(substance, "v"),
          columnNamed(substance, "u"), columnNamed(substance, "h"), columnNamed(substance, "s"),
          columnNamed(substance, "x"), substance.columns().size()};
}

// One column of a saturation table: its name, the column of the rows it
// comes from and which of the two rows (0 liquid, 1 vapour, 2 the
// difference vapour less liquid).
struct SaturationColumn {
  std::string_view name;
  std::size_t source;
  int which;
};

Table saturationTable(const Substance& substance, UnitSystem units, const Source& c, bool byPressure,
                      const std::vector<std::string>& steps, const std::vector<engine::Further>& further) {
  const std::size_t known = byPressure ? c.P : c.T, other = byPressure ? c.T : c.P;
  std::vector<SaturationColumn> layout{
      {byPressure ? "P" : "T", known, 0}, {byPressure ? "T" : "P", other, 0}, {"vf", c.v, 0}, {"vg", c.v, 1},
      {"uf", c.u, 0}, {"ug", c.u, 1}, {"hf", c.h, 0}, {"hfg", c.h, 2}, {"hg", c.h, 1}, {"sf", c.s, 0},
      {"sg", c.s, 1}};
  // A blend's liquid and vapour at one temperature lie at its bubble and dew
  // pressures, at one pressure at its bubble and dew temperatures: both are
  // named where a pure fluid's table has its one saturation value.
  if (const engine::FluidRows* rows = substance.fluidRows(); rows && rows->facts().glide) {
    layout[1] = {byPressure ? "Tbubble" : "Pbubble", other, 0};
    layout.insert(layout.begin() + 2, {byPressure ? "Tdew" : "Pdew", other, 1});
  }
  Table table;
  const std::span<const Column> columns = substance.columns();
  for (const SaturationColumn& s : layout) {
    const Column& from = columns[s.source];
    table.sheet.columns.push_back(SheetColumn{std::string(s.name), std::string(from.unit(units)),
                                              centredHeading(s.name, from.width),
                                              std::string(from.headingUnit(units)), from.width});
  }
  table.sheet.phase = PhasePlace::None;
  table.sheet.singlePrecision = substance.singlePrecision();
  table.sheet.substance = std::string(substance.name());
  table.sheet.reference = substance.referenceWords(units);
  // The further properties of the saturated liquid, then of the vapour.
  addFurtherColumns(table.sheet, further, units, "f");
  addFurtherColumns(table.sheet, further, units, "g");

  // A saturation table ends at the critical point: above it liquid and
  // vapour are no longer told apart, so those rows are left out (and said so
  // once) rather than shown as invalid.
  const std::string_view aboveCritical = engine::faultWords(engine::RowFault::QualityAboveCritical);
  std::vector<std::string_view> leftOut;
  const std::unique_ptr<Solver> solver = substance.makeSolver();
  for (const std::string& step : steps) {
    const bool withFurther = !further.empty();
    const Pair liquidPair{known, step, c.x, "0"}, vapourPair{known, step, c.x, "1"};
    const Row liquid = withFurther ? solver->solveWithFurther(units, liquidPair) : solver->solve(units, liquidPair);
    const Row vapour = withFurther ? solver->solveWithFurther(units, vapourPair) : solver->solve(units, vapourPair);
    if (liquid.reason == aboveCritical || vapour.reason == aboveCritical) {
      leftOut.push_back(step);
      continue;
    }
    Row row;
    row.valid = liquid.valid && vapour.valid;
    if (!row.valid) {
      // The typed value in the first cell, the reason after it.
      const double value = valueOf(step);
      row.texts[0] = substance.formatLike(known, value);
      row.values[0] = value;
      row.hasValue[0] = true;
      row.reason = liquid.valid ? vapour.reason : liquid.reason;
      row.refusal = liquid.valid ? vapour.refusal : liquid.refusal;
      table.rows.push_back(std::move(row));
      continue;
    }
    for (std::size_t i = 0; i < layout.size(); ++i) {
      const SaturationColumn& s = layout[i];
      if (s.which == 2) {
        row.values[i] = vapour.values[s.source] - liquid.values[s.source];
        row.texts[i] = substance.formatLike(s.source, row.values[i]);
      } else {
        const Row& from = s.which == 0 ? liquid : vapour;
        row.values[i] = from.values[s.source];
        row.texts[i] = from.texts[s.source];
      }
      row.hasValue[i] = true;
    }
    if (withFurther) {
      putFurther(row, table.sheet.furtherAt, further, liquid.further, units);
      putFurther(row, table.sheet.furtherAt + further.size(), further, vapour.further, units);
    }
    table.rows.push_back(std::move(row));
  }
  if (!leftOut.empty()) {
    const Column& k = columns[known];
    const std::string unit = k.unit(units).empty() ? std::string() : " " + std::string(k.unit(units));
    const std::string which = leftOut.size() == 1 ? "the row at " + std::string(leftOut[0]) + unit + " was"
                                                  : "the " + std::to_string(leftOut.size()) + " rows from " +
                                                        std::string(leftOut.front()) + " to " +
                                                        std::string(leftOut.back()) + unit + " were";
    table.note = which + " left out: above the critical point there is no saturated liquid or vapour";
  }
  return table;
}

// The substance's own table: its columns, a row at each stepped value.
Table ownTable(const Substance& substance, UnitSystem units, std::size_t kind, const std::vector<std::string>& steps,
               const std::vector<engine::Further>& further) {
  Table table;
  for (const Column& c : substance.tableColumns(kind)) {
    table.sheet.columns.push_back(
        SheetColumn{c.name, std::string(c.unit(units)), c.headingName, std::string(c.headingUnit(units)), c.width});
  }
  table.sheet.phase = PhasePlace::None;
  table.sheet.singlePrecision = substance.singlePrecision();
  table.sheet.substance = std::string(substance.name());
  table.sheet.reference = substance.referenceWords(units);
  addFurtherColumns(table.sheet, further, units);
  const std::unique_ptr<Solver> solver = substance.makeSolver();
  for (const std::string& step : steps) {
    if (further.empty()) {
      table.rows.push_back(solver->tableRow(kind, units, step));
      continue;
    }
    Row row = solver->tableRowWithFurther(kind, units, step);
    if (row.valid) putFurther(row, table.sheet.furtherAt, further, row.further, units);
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace

bool hasTextbookTables(const Substance& substance) {
  const Source c = sourceColumns(substance);
  return c.T != c.n && c.P != c.n && c.v != c.n && c.u != c.n && c.h != c.n && c.s != c.n && c.x != c.n;
}

TableKindReading readTableKind(const Substance& substance, std::string_view name) {
  TableKindReading r;
  const std::string kind = lowered(name);
  const std::span<const std::string_view> ownKinds = substance.tableKinds();
  const auto ownKind =
      std::find_if(ownKinds.begin(), ownKinds.end(), [&](std::string_view k) { return lowered(k) == kind; });
  const bool textbook = hasTextbookTables(substance) &&
                        std::find_if(kTextbookKinds.begin(), kTextbookKinds.end(), [&](std::string_view k) {
                          return lowered(k) == kind;
                        }) != kTextbookKinds.end();
  if (ownKind == ownKinds.end() && !textbook) {
    std::string has;
    if (hasTextbookTables(substance)) {
      for (std::string_view k : kTextbookKinds) has += (has.empty() ? "" : ", ") + std::string(k);
    }
    for (std::string_view k : ownKinds) has += (has.empty() ? "" : ", ") + std::string(k);
    r.problem = std::string(substance.name()) + " has no table " + inQuotes(name) + " (it has " +
                (has.empty() ? std::string("none") : has) + ")";
    return r;
  }
  r.kind = ownKind != ownKinds.end() ? TableKind::Own
           : kind == "saturation-t"  ? TableKind::SaturationT
           : kind == "saturation-p"  ? TableKind::SaturationP
           : kind == "superheated"   ? TableKind::Superheated
                                     : TableKind::CompressedLiquid;
  r.own = static_cast<std::size_t>(ownKind - ownKinds.begin());
  return r;
}

Steps steppedTexts(std::string_view from, std::string_view to, std::string_view step) {
  Steps steps;
  for (std::string_view t : {from, to, step}) {
    if (!looksLikeNumber(t)) {
      steps.problem = inQuotes(t) + " is not a number";
      return steps;
    }
  }
  const double a = valueOf(from), b = valueOf(to), d = valueOf(step);
  if (d == 0) {
    steps.problem = "the step must not be zero";
    return steps;
  }
  const double span = (b - a) / d;
  if (span < 0) {
    steps.problem = "the step leads away from --to";
    return steps;
  }
  if (span + 1 > kMaxTableRows) {
    steps.problem = "the table would have more than 100000 rows";
    return steps;
  }
  const int decimals = std::max(decimalsOf(from), decimalsOf(step));
  const long count = static_cast<long>(std::floor(span + 1e-9)) + 1;
  for (long k = 0; k < count; ++k) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, a + static_cast<double>(k) * d, std::chars_format::fixed,
                                 decimals);
    std::string text(buf, r.ptr);
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    steps.texts.push_back(std::move(text));
  }
  return steps;
}

Table buildTable(const Substance& substance, UnitSystem units, const TableRequest& request) {
  Table table;
  const Source c = sourceColumns(substance);
  if (request.kind == TableKind::Own ? request.own >= substance.tableKinds().size() : !hasTextbookTables(substance)) {
    table.problem = std::string(substance.name()) + (request.kind == TableKind::Own ? " has no such table"
                                                                                    : " has no textbook tables");
    return table;
  }
  const Steps steps = steppedTexts(request.from, request.to, request.step);
  if (!steps.problem.empty()) {
    table.problem = steps.problem;
    return table;
  }
  if (request.kind == TableKind::Own) return ownTable(substance, units, request.own, steps.texts, request.further);
  if (request.kind == TableKind::SaturationT || request.kind == TableKind::SaturationP) {
    return saturationTable(substance, units, c, request.kind == TableKind::SaturationP, steps.texts,
                           request.further);
  }

  // Single-phase states along the fixed pressure (rows (P, T)) or
  // temperature (rows (T, P)).
  const NamedValueReading at = readNamedValue(substance, request.at, units);
  if (!at.value || (at.value->column != c.P && at.value->column != c.T)) {
    table.problem = request.at.empty() ? std::string("a single-phase table needs --at P=VALUE")
                    : at.value        ? "--at takes P=VALUE or T=VALUE"
                                      : "--at: " + at.problem;
    return table;
  }
  if (!looksLikeNumber(at.value->text)) {
    table.problem = "--at: " + inQuotes(at.value->text) + " is not a number";
    return table;
  }
  const std::size_t stepped = at.value->column == c.P ? c.T : c.P;
  table.sheet = stateSheet(substance, units);
  table.sheet.phase = PhasePlace::Column;
  addFurtherColumns(table.sheet, request.further, units);
  const std::unique_ptr<Solver> solver = substance.makeSolver();
  for (const std::string& step : steps.texts) {
    table.rows.push_back(solveShown(*solver, table.sheet, units, Pair{at.value->column, at.value->text, stepped, step}));
  }
  return table;
}

}  // namespace props
