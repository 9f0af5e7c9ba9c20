#include "props/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <thread>

#include "engine/RowReasons.h"
#include "props/Batch.h"
#include "props/Substances.h"

namespace props {

namespace {

// The option of a substance named name (any case, without dashes), or null.
const SubstanceOption* optionNamed(const Substance& substance, std::string_view name) {
  const std::string wanted = "--" + lowered(name);
  for (const SubstanceOption& o : substance.options()) {
    if (lowered(o.name) == wanted) return &o;
  }
  return nullptr;
}

std::string valueWords(std::size_t n) { return n == 1 ? "one value" : "two values"; }

}  // namespace

std::vector<std::string> scriptOptionNames() {
  std::vector<std::string> names;
  for (const Substance* s : substances()) {
    for (const SubstanceOption& o : s->options()) {
      std::string name(o.name.substr(o.name.find_first_not_of('-')));
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
  }
  return names;
}

ScriptSubstance openSubstance(std::string_view name, std::string_view units, std::span<const ScriptOption> options) {
  ScriptSubstance out;
  const Substance* substance = findSubstance(name);
  if (!substance) {
    out.problem_ = "unknown substance " + inQuotes(name) + " (" + knownSubstanceNames(name) + ")";
    return out;
  }
  const std::string u = lowered(units);
  if (u != "si" && u != "english" && u != "si-base") {
    out.problem_ = "units must be SI, English or SI-base, not " + inQuotes(units);
    return out;
  }
  out.units_ = u == "english" ? UnitSystem::English : UnitSystem::SI;

  // The options as the command takes them, each checked to be the
  // substance's own.
  std::vector<OptionValue> given;
  for (const ScriptOption& o : options) {
    const SubstanceOption* own = optionNamed(*substance, o.name);
    if (!own) {
      std::vector<const Substance*> owners;
      for (const Substance* other : substances()) {
        if (optionNamed(*other, o.name)) owners.push_back(other);
      }
      if (!owners.empty()) {
        out.problem_ = o.name + " belongs to " + optionOwnerWords(owners) + ", not to " + std::string(substance->name());
        return out;
      }
      out.problem_ = "unknown option " + inQuotes(o.name);
      return out;
    }
    given.push_back(OptionValue{own->name, o.text});
  }
  if (!given.empty()) {
    Configured c = substance->configure(given, out.units_);
    if (!c.problem.empty()) {
      out.problem_ = std::move(c.problem);
      return out;
    }
    out.configured_ = std::move(c.substance);
    if (out.configured_) substance = out.configured_.get();
  }
  if (u == "si-base") {
    out.based_ = inBaseUnits(*substance);
    if (!out.based_) {
      out.problem_ = "units SI-base are for R134a, R12, Steam and Gas; " + std::string(substance->name()) +
                     " gives its states in SI or English units";
      return out;
    }
    substance = out.based_.get();
  }
  out.substance_ = substance;
  out.solver_ = substance->makeSolver();
  return out;
}

ScriptState solveState(const ScriptSubstance& script, std::span<const NamedText> values, bool further) {
  ScriptState out;
  const Substance& substance = *script.get();
  const std::size_t n = substance.valueCount();
  // A misspelt name is said as such, with the names the substance takes,
  // before the count of the values.
  for (const NamedText& v : values) {
    ScriptColumn c = scriptColumn(script, v.name);
    if (!c.problem.empty()) {
      out.problem = std::move(c.problem);
      return out;
    }
  }
  if (values.size() != n) {
    out.problem = std::string(substance.name()) + " takes " + valueWords(n) + ", got " + std::to_string(values.size());
    return out;
  }
  std::array<NamedValue, 2> named;
  for (std::size_t i = 0; i < n; ++i) {
    const NamedValueReading r = readNamedValue(substance, values[i].name + "=" + values[i].text, script.units());
    if (!r.value) {
      out.problem = r.problem;
      return out;
    }
    named[i] = *r.value;
  }
  const NamedValue& second = named[n - 1];
  const Pair pair{named[0].column, named[0].text, second.column, second.text};
  out.row = further ? script.solver().solveWithFurther(script.units(), pair) : script.solver().solve(script.units(), pair);
  return out;
}

ScriptColumn scriptColumn(const ScriptSubstance& script, std::string_view name) {
  ScriptColumn c;
  const Substance& substance = *script.get();
  const std::size_t n = substance.columns().size();
  c.density = isDensityName(name) && densityColumn(substance) < n;
  c.column = c.density ? densityColumn(substance) : columnNamed(substance, name);
  if (c.column == n) {
    c.problem = "unknown property " + inQuotes(name) + " (" + std::string(substance.name()) + " has " +
                knownPropertyNames(substance, name) + ")";
  }
  return c;
}

UnitReading scriptValueText(const ScriptSubstance& script, const ScriptColumn& column, double value) {
  std::string text = engine::shortestText(value);
  if (!column.density) return UnitReading{std::move(text), {}};
  return densityAsVolume(*script.get(), text, {}, script.units());
}

double furtherIn(UnitSystem units, engine::Further property, double si) {
  return units == UnitSystem::English ? si * engine::infoOf(property).englishPerSi : si;
}

void solveMany(const ScriptSubstance& script, std::span<const ManyInput> inputs, const ManyOutput& out,
               unsigned jobs) {
  const Substance& substance = *script.get();
  const std::size_t columns = substance.columns().size();
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  const bool takesNumbers = script.solver().takesNumbers();
  const auto solveRange = [&](std::size_t begin, std::size_t end) {
    std::array<std::string, 2> texts;
    std::array<std::array<char, 32>, 2> buffers;  // 32 characters hold the shortest text of any double
    std::array<std::string_view, 2> views;
    for (std::size_t i = begin; i < end; ++i) {
      RowValues row;
      std::string problem;
      std::array<std::optional<double>, 2> numbers;
      for (std::size_t k = 0; k < inputs.size() && k < texts.size(); ++k) {
        const ManyInput& in = inputs[k];
        if (!in.numbers) {
          views[k] = in.text;
          continue;
        }
        const double value = in.numbers[static_cast<std::ptrdiff_t>(i) * in.stride];
        if (!in.column.density) {
          // The shortest text of a normal number or of zero reads back as
          // the number exactly: a solver that takes numbers takes it
          // without the text. Any other number is given as its text.
          numbers[k] = std::isnormal(value) || value == 0 ? std::optional<double>(value) : std::nullopt;
          if (numbers[k] && takesNumbers) {
            views[k] = {};
            continue;
          }
          const auto r = std::to_chars(buffers[k].data(), buffers[k].data() + buffers[k].size(), value);
          views[k] = std::string_view(buffers[k].data(), static_cast<std::size_t>(r.ptr - buffers[k].data()));
          continue;
        }
        UnitReading r = scriptValueText(script, in.column, value);
        if (!r.problem.empty() && problem.empty()) problem = std::move(r.problem);
        texts[k] = std::move(r.text);
        views[k] = texts[k];
      }
      const ManyInput& second = inputs.back();
      const Pair pair{inputs.front().column.column, views[0], second.column.column, views[inputs.size() - 1],
                      numbers[0], numbers[inputs.size() - 1]};
      if (problem.empty() && !out.further.empty()) {
        // The properties beyond the columns come with the whole row.
        const Row whole = script.solver().solveWithFurther(script.units(), pair);
        row.valid = whole.valid;
        row.kind = whole.valid ? whole.kind : engine::StateKind::None;
        row.refusal = whole.refusal;
        if (whole.valid) {
          std::copy_n(whole.values.begin(), kMaxColumns, row.values.begin());
          std::copy_n(whole.hasValue.begin(), kMaxColumns, row.hasValue.begin());
        }
        for (const auto& [property, values] : out.further) {
          const engine::FurtherValue& v = whole.further[property];
          values[i] = whole.valid && v.present ? furtherIn(script.units(), property, v.si) : kNone;
        }
      } else if (problem.empty()) {
        row = script.solver().solveValues(script.units(), pair);
      } else {
        row.refusal = engine::Refusal::OutOfRange;
        for (const auto& further : out.further) further.second[i] = kNone;
      }
      for (std::size_t c = 0; c < columns; ++c) {
        out.values[c][i] = row.valid && row.hasValue[c] ? row.values[c] : kNone;
      }
      out.kinds[i] = static_cast<std::uint8_t>(row.valid ? row.kind : engine::StateKind::None);
      out.refusals[i] = static_cast<std::uint8_t>(row.refusal);
      out.valid[i] = row.valid;
    }
  };
  const std::size_t n = out.count;
  const std::size_t parts = std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(n, 1));
  if (parts == 1) {
    solveRange(0, n);
    return;
  }
  // The first share on this thread; a share whose thread cannot be started is solved
  // here too, after it.
  std::vector<std::thread> threads;
  threads.reserve(parts - 1);
  const std::size_t each = n / parts, extra = n % parts;
  std::size_t begin = 0, firstEnd = 0;
  std::vector<std::pair<std::size_t, std::size_t>> here;
  for (std::size_t p = 0; p < parts; ++p) {
    const std::size_t end = begin + each + (p < extra ? 1 : 0);
    if (p == 0) {
      firstEnd = end;
    } else {
      try {
        threads.emplace_back(solveRange, begin, end);
      } catch (const std::system_error&) {
        here.emplace_back(begin, end);
      }
    }
    begin = end;
  }
  solveRange(0, firstEnd);
  for (const auto& [b, e] : here) solveRange(b, e);
  for (std::thread& t : threads) t.join();
}

Table scriptTable(const ScriptSubstance& script, std::string_view kind, std::string_view from, std::string_view to,
                  std::string_view step, std::string_view at) {
  const Substance& substance = *script.get();
  const TableKindReading k = readTableKind(substance, kind);
  Table t;
  if (!k.problem.empty()) {
    t.problem = k.problem;
    return t;
  }
  const bool singlePhase = k.kind == TableKind::Superheated || k.kind == TableKind::CompressedLiquid;
  if (!at.empty() && !singlePhase) {
    t.problem = "at belongs to the superheated and compressed-liquid tables";
    return t;
  }
  TableRequest request;
  request.kind = k.kind;
  request.own = k.own;
  request.from = std::string(from);
  request.to = std::string(to);
  request.step = std::string(step);
  request.at = std::string(at);
  return buildTable(substance, script.units(), request);
}

}  // namespace props
