#include "props/Command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "props/Batch.h"
#include "props/ChartCommand.h"
#include "props/CycleCommand.h"
#include "props/FileStreams.h"
#include "props/Further.h"
#include "props/Output.h"
#include "props/SubstanceOptions.h"
#include "props/Substances.h"
#include "props/Tables.h"
#include "props/ValueUnits.h"
#include "substances/List.h"

namespace props {

namespace {

constexpr const char* kExamples = R"(Examples:
  props R134a T=0 x=1                       saturated vapour at 0 C
  props R12 --units English P=100 h=90      by pressure and enthalpy, English units
  props R134a --format json x=0.5 T=-20     the two values in either order
  props Water T=300K P=1atm                 units on the values
  props R-134a --units SI-base T=273.15 Q=1 in K, Pa, m3/kg, J/kg, J/kg-K
  props R134a --batch states.csv            one result per line of T,0,x,1 or a header
  props R134a --batch in.csv -o out.csv     out.csv written whole, or not at all
  printf 'P,h\n1,400\n' | props R134a --batch -
  props R134a --table saturation-T --from -40 --to 100 --step 5
  props R134a --table saturation-P --from 0.1 --to 4 --step 0.1
  props R134a --table superheated --at P=0.5 --from 0 --to 200 --step 10
  props Steam --table compressed-liquid --at P=10 --from 20 --to 300 --step 20
  props Psych Tdb=25 RH=50                  moist air at the standard atmosphere
  props Psych --pressure 84.5 Tdb=30 Twb=20 at a barometric pressure of 84.5 kPa
  props Psych --table saturation --from -20 --to 50 --step 5
  props Gas T=300                           air at 300 K, per kg
  props Gas --gas CO2 --basis mole h=20000  carbon dioxide by its molar enthalpy
  props Gas --table gas --from 300 --to 2000 --step 100
  props R32 T=0 x=1                         R-32 on its reference equation
  props R410A --reference ASHRAE P=1 x=0.5  a blend, h and s from -40 C
  props R134a --eos reference T=0 x=1       R-134a on its reference equation
  props chart R134a --type ts -o dome.svg   the T-s chart of the saturation dome
  props chart R134a --states cycle.csv --cycle -o cycle.png
  props cycle vcr --evaporator-T -10 --condenser-T 40  a refrigerator's cycle

Properties: T, P, v, u, h, s, x (any case; Q for x, D or rho for a density
1/v). The first of the two values is the known one as typed first in the
table. Without T or P, two of h, s, u, v (or x with one of them) are
searched for the one state that shows both: props Steam h=3000 s=7.
A value may carry its unit, read whatever --units says: T=300K, T=77F,
P=1bar, P=14.7psia (psi is absolute), h=250kJ/kg, D=1.2kg/m3.
ALIASES
Psych: Tdb, Twb, Tdp, RH (%), W, h, v; any two that fix the air.
Gas: one value of T, h, u, s0, Pr or vr (cp is shown, not entered).

Exit status:
  0  the state is valid; every batch line was read; the table was printed
  1  the state is invalid (the reason is printed); a batch line was malformed
  2  usage error: unknown substance, property or option, a missing value;
     an input that cannot be read or an output that cannot be written
  141 standard output closed early (ended by SIGPIPE, as a pipe ends it)
)";

std::string unitsWord(UnitSystem units) { return units == UnitSystem::English ? "English" : "SI"; }

std::string substanceList() {
  std::string out;
  for (const Substance* s : substances()) {
    if (!out.empty()) out += ", ";
    out += s->name();
  }
  return out;
}

void writeList(std::ostream& out) {
  for (const Substance* s : substances()) {
    out << s->name() << "  " << s->title() << "\n";
    if (const std::span<const std::string_view> aliases = aliasesOf(*s); !aliases.empty()) {
      out << "  also:";
      for (std::size_t i = 0; i < aliases.size(); ++i) out << (i == 0 ? " " : ", ") << aliases[i];
      out << "\n";
    }
    for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
      out << "  " << unitsWord(units) << ": " << s->rangeText(units) << "\n    units:";
      for (const Column& c : s->columns()) {
        out << (&c == s->columns().data() ? " " : ", ") << c.name << " " << (c.unit(units).empty() ? "(none)" : c.unit(units));
      }
      out << "\n";
      if (const std::string limits = s->limitsText(units); !limits.empty()) out << "    lowest: " << limits << "\n";
    }
    for (const SubstanceOption& o : s->options()) out << "  " << o.name << ": " << o.help << "\n";
  }
  out << "Properties beyond the columns (--properties NAME,NAME,... or all):\n";
  for (const engine::FurtherInfo& info : engine::kFurther) {
    auto unit = [](std::string_view u) { return u == "-" ? std::string("(none)") : std::string(u); };
    out << "  " << info.name << "  " << furtherWords(info.property) << "; SI: " << unit(info.unitSi)
        << ", English: " << unit(info.unitEnglish) << "\n";
  }
}

// The help of --properties: the names, each with its units in SI and in
// English units.
std::string propertiesHelp() {
  std::string out = "add columns of further properties after the table's own, comma-separated, or all:";
  for (const engine::FurtherInfo& info : engine::kFurther) {
    out += " " + std::string(info.name);
    if (info.unitSi != "-") out += " (" + std::string(info.unitSi) + ", " + std::string(info.unitEnglish) + ")";
    out += info.property == engine::kFurther.back().property ? "" : ",";
  }
  return out;
}

struct Usage {
  std::string problem;
};


// The number of batch threads as typed: decimal digits only, 1 to 4096.
std::optional<unsigned> readJobs(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return {};
  const unsigned n = static_cast<unsigned>(std::stoul(text));
  if (n < 1 || n > 4096) return {};
  return n;
}

// The end of a command that wrote its output: the output file renamed onto
// its name, or standard output flushed. A failed write wins over the
// command's own status; a closed pipe ends the command as a pipe does.
Status finish(Io& io, ReplacingFile* file, Status status) {
  if (file) {
    const std::string problem = file->commit();
    return problem.empty() ? status : usage(io, problem);
  }
  io.out.flush();
  if (io.out) return status;
  if (streamErrno(io.out) == EPIPE) return Status::BrokenPipe;
  return usage(io, "cannot write standard output: " + streamProblem(io.out));
}

// The help's examples and notes, with the other names of each substance
// from the list of substances, in lines of at most 78 columns.
std::string helpFooter() {
  std::string footer(kExamples);
  std::string aliases = "Aliases:";
  std::size_t lineStart = 0;
  // Each substance's other names, and those of each member of a family.
  std::vector<std::pair<std::string_view, std::span<const std::string_view>>> named;
  for (const substances::Descriptor* d : substances::list()) {
    named.emplace_back(d->name, d->otherNames());
    for (const fluids::CatalogueEntry& m : d->members) {
      if (m.tableSubstance.empty()) named.emplace_back(m.name, m.otherNames());
    }
  }
  for (const auto& [who, names] : named) {
    if (names.empty()) continue;
    std::string item;
    for (std::string_view name : names) item += (item.empty() ? "" : ", ") + std::string(name);
    item += " (" + std::string(who) + ");";
    for (std::size_t b = 0, e; b < item.size(); b = e + 1) {  // a word at a time
      e = std::min(item.find(' ', b), item.size());
      const std::string word = item.substr(b, e - b);
      if (aliases.size() - lineStart + 1 + word.size() > 78) {
        lineStart = aliases.size() + 1;
        aliases += "\n" + word;
      } else {
        aliases += " " + word;
      }
    }
  }
  aliases.back() = '.';
  const std::size_t at = footer.find("ALIASES");
  return footer.replace(at, std::string_view("ALIASES").size(), aliases);
}

}  // namespace

Status usage(Io& io, const std::string& problem) {
  io.err << "props: " << printable(problem) << "\n" << std::flush;
  return Status::Usage;
}

Status runCommand(int argc, const char* const* argv, Io& io) {
  // props chart ...: a picture file of a chart, with options of its own.
  if (argc >= 2 && std::string_view(argv[1]) == "chart") return runChartCommand(argc - 1, argv + 1, io);
  if (argc >= 2 && std::string_view(argv[1]) == "cycle") return runCycleCommand(argc - 1, argv + 1, io);
  CLI::App app{"The state of a refrigerant, water and steam, moist air or an ideal gas, as the property table "
               "shows it.",
               "props"};
  app.set_version_flag("--version", std::string("props ") + PROPS_VERSION);
  app.footer(helpFooter());

  std::string substanceName, unitsName = "SI", formatName, batchName, tableName, from, to, step, at, jobsText,
      outputName, propertiesText;
  std::vector<std::string> values;
  bool precise = false, list = false;
  app.add_option("substance", substanceName, "the substance (see --list)");
  app.add_option("values", values, "two values NAME=VALUE (one for Gas), e.g. T=0 x=1");
  app.add_option("--units", unitsName,
                 "SI (default), English, or SI-base (K, Pa, m3/kg, J/kg, J/kg-K at full precision; not Psych)")
      ->check(CLI::IsMember({"SI", "English", "SI-base"}, CLI::ignore_case));
  app.add_option("--format", formatName, "table (default on a terminal), csv (default otherwise) or json")
      ->check(CLI::IsMember({"table", "csv", "json"}, CLI::ignore_case));
  app.add_flag("--precise", precise, "full-precision numbers instead of the table's digits");
  app.add_option("--properties", propertiesText, propertiesHelp())->type_name("LIST");
  app.add_option("--batch", batchName, "solve every line of FILE (- for standard input)");
  app.add_option("--jobs", jobsText, "batch threads, 1 to 4096 (default: the machine's cores)");
  app.add_option("-o,--output", outputName, "write to FILE (complete, or not at all) instead of standard output");
  std::vector<std::string> kinds(kTextbookKinds.begin(), kTextbookKinds.end());
  for (const Substance* s : substances()) {
    for (std::string_view k : s->tableKinds()) {
      if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.emplace_back(k);
    }
  }
  app.add_option("--table", tableName,
                 "a textbook table: saturation-T, saturation-P, superheated or compressed-liquid; "
                 "saturation (Psych); gas (Gas)")
      ->check(CLI::IsMember(kinds, CLI::ignore_case));
  app.add_option("--from", from, "first value of the table");
  app.add_option("--to", to, "last value of the table");
  app.add_option("--step", step, "step between the table's values");
  app.add_option("--at", at, "the fixed value of a superheated or compressed-liquid table, P=VALUE");
  app.add_flag("--list", list, "the substances and their ranges");
  // The options of single substances, each kept with the substance it belongs to.
  SubstanceOptions own(app, [](const Substance&) { return true; });

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    io.out << app.help();
    return finish(io, nullptr, Status::Ok);
  } catch (const CLI::CallForVersion& e) {
    io.out << e.what() << "\n";
    return finish(io, nullptr, Status::Ok);
  } catch (const CLI::ParseError& e) {
    return usage(io, e.what());
  }
  unsigned jobs = io.cores;
  if (!jobsText.empty()) {
    const std::optional<unsigned> n = readJobs(jobsText);
    if (!n) return usage(io, "--jobs: " + inQuotes(jobsText) + " is not a whole number from 1 to 4096");
    jobs = *n;
  }

  if (list) {
    writeList(io.out);
    return finish(io, nullptr, Status::Ok);
  }
  std::vector<engine::Further> further;
  if (!propertiesText.empty()) {
    FurtherList asked = readFurtherList(propertiesText);
    if (!asked.problem.empty()) return usage(io, asked.problem);
    further = std::move(asked.properties);
  }
  if (substanceName.empty()) return usage(io, "which substance? (" + substanceList() + "; see --help)");
  const Substance* substance = findSubstance(substanceName);
  if (!substance) {
    return usage(io, "unknown substance " + inQuotes(substanceName) + " (" + knownSubstanceNames(substanceName) + ")");
  }
  const UnitSystem units = lowered(unitsName) == "english" ? UnitSystem::English : UnitSystem::SI;
  const SubstanceOptions::Outcome configured = own.configure(*substance, units);
  if (!configured.problem.empty()) return usage(io, configured.problem);
  substance = configured.substance;
  // SI-base: the substance's rows in K, Pa, m3/kg, J/kg and J/kg-K, read and
  // printed at full precision (the table's digits are for its own units).
  const bool siBase = lowered(unitsName) == "si-base";
  const std::unique_ptr<const Substance> based = siBase ? inBaseUnits(*substance) : nullptr;
  if (siBase && !based) {
    return usage(io, "--units SI-base is for R134a, R12, Steam and Gas; " + std::string(substance->name()) +
                         " prints in SI or English units");
  }
  if (based) substance = based.get();
  const std::size_t valueCount = substance->valueCount();
  const std::string valuesWords = valueCount == 1 ? "one value" : "two values";

  const bool batch = !batchName.empty(), table = !tableName.empty();
  const int modes = static_cast<int>(batch) + static_cast<int>(table) + static_cast<int>(!values.empty());
  if (modes != 1) {
    return usage(io, batch || table || !values.empty()
                         ? "give " + valuesWords + ", --batch or --table, only one of them"
                         : "give " + valuesWords + " NAME=VALUE, --batch FILE or --table KIND (see --help)");
  }
  if (!table && (!from.empty() || !to.empty() || !step.empty() || !at.empty())) {
    return usage(io, "--from, --to, --step and --at belong to --table");
  }

  Style style;
  style.units = units;
  const bool toTerminal = io.outIsTerminal && outputName.empty();
  const std::string format = lowered(formatName.empty() ? (toTerminal ? "table" : "csv") : formatName);
  style.format = format == "table" ? Format::Table : format == "json" ? Format::Json : Format::Csv;
  style.precise = precise || siBase;
  style.glyphs = io.utf8 ? kBoxGlyphs : kAsciiGlyphs;
  style.width = io.outIsTerminal ? io.columns : 0;

  std::unique_ptr<InputFile> input;
  if (batch && batchName != "-") {
    input = std::make_unique<InputFile>(batchName);
    if (!input->isOpen()) return usage(io, cannotRead(batchName, input->openError()));
  }
  // The output file, written under a temporary name until it is complete.
  std::unique_ptr<ReplacingFile> file;
  if (!outputName.empty()) {
    file = std::make_unique<ReplacingFile>(outputName);
    if (!file->problem().empty()) return usage(io, file->problem());
  }
  std::ostream& out = file ? file->stream() : io.out;

  if (batch) {
    BatchSettings settings;
    settings.jobs = jobs;
    settings.progress = io.errIsTerminal;
    settings.inputName = batchName == "-" ? "standard input" : batchName;
    settings.inputBytes = input ? input->size() : 0;
    settings.further = further;
    const BatchOutcome outcome =
        runBatch(*substance, style, input ? input->stream() : io.in, settings, out, io.err);
    switch (outcome.end) {
      case BatchEnd::Complete:
      case BatchEnd::WriteFailed: return finish(io, file.get(), outcome.malformed == 0 ? Status::Ok : Status::Invalid);
      case BatchEnd::Unreadable:
      case BatchEnd::OutOfMemory: out.flush(); return usage(io, outcome.problem);
    }
  }

  if (table) {
    const TableKindReading kind = readTableKind(*substance, tableName);
    if (!kind.problem.empty()) return usage(io, kind.problem);
    TableRequest request;
    request.kind = kind.kind;
    request.own = kind.own;
    if (from.empty() || to.empty() || step.empty()) return usage(io, "--table needs --from, --to and --step");
    const bool singlePhase = request.kind == TableKind::Superheated || request.kind == TableKind::CompressedLiquid;
    if (!at.empty() && !singlePhase) return usage(io, "--at belongs to --table superheated or compressed-liquid");
    request.from = from;
    request.to = to;
    request.step = step;
    request.at = at;
    request.further = further;
    const Table t = buildTable(*substance, style.units, request);
    if (!t.problem.empty()) return usage(io, t.problem);
    out << renderSheet(t.sheet, style, t.rows);
    if (!t.note.empty()) io.err << "props: " << t.note << "\n";
    return finish(io, file.get(), Status::Ok);
  }

  if (values.size() != valueCount) {
    return usage(io, "give " + valuesWords + " NAME=VALUE, got " + std::to_string(values.size()));
  }
  std::vector<NamedValue> named;
  for (const std::string& v : values) {
    const NamedValueReading r = readNamedValue(*substance, v, units);
    if (!r.value) return usage(io, r.problem);
    named.push_back(*r.value);
  }
  Sheet sheet = stateSheet(*substance, style.units);
  addFurtherColumns(sheet, further, style.units);
  const NamedValue& second = named.back();
  const Row row = solveShown(*substance->makeSolver(), sheet, style.units,
                             Pair{named[0].column, named[0].text, second.column, second.text});
  out << renderSheet(sheet, style, std::span<const Row>(&row, 1));
  return finish(io, file.get(), showsState(row, style) ? Status::Ok : Status::Invalid);
}

}  // namespace props
