// The compiled half of the Python module: the command line's rows behind a
// few plain calls. The Python half (thermotables/__init__.py) gives them
// their keywords, enums, objects and documentation; nothing here is meant
// to be called by users directly.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cctype>
#include <cstdint>
#include <span>
#include <optional>
#include <tuple>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/FurtherProperties.h"
#include "engine/RowReasons.h"
#include "props/Batch.h"
#include "props/ChartCommand.h"
#include "props/Command.h"
#include "props/CycleOptions.h"
#include "props/Script.h"
#include "props/Substances.h"

namespace py = pybind11;

namespace {

// A value as a row reads it: a text as given (it may carry a unit), a
// number as its shortest text. Anything else is the caller's error.
std::string valueText(const py::handle& value) {
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (py::isinstance<py::bool_>(value)) throw py::type_error("a value is a number or a text, not True or False");
  if (py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value) ||
      py::hasattr(value, "__float__")) {
    return engine::shortestText(value.cast<double>());
  }
  throw py::type_error("a value is a number or a text such as '300K', not " +
                       py::str(py::type::of(value).attr("__name__")).cast<std::string>());
}

// One state as Python gets it: a tuple the Python half turns into its
// object, the texts and the values as tuples it keeps as they are (a value
// NaN where the row shows none).
py::tuple stateTuple(const props::Substance& substance, const props::Row& row) {
  const std::size_t n = substance.columns().size();
  py::tuple texts(n), values(n);
  // A row too wide only for its cells is printed as any invalid row: blank
  // cells and "Invalid" in the last.
  const bool blank = !row.valid && row.widthOnly;
  for (std::size_t i = 0; i < n; ++i) {
    texts[i] = py::str(!blank ? row.texts[i] : i + 1 == n ? std::string(engine::kInvalidText) : std::string());
    // A row too wide only for its cells keeps its numbers for the faces
    // that print numbers; a script gets them only from a valid row.
    values[i] = py::float_(row.valid && row.hasValue[i] ? row.values[i] : std::numeric_limits<double>::quiet_NaN());
  }
  return py::make_tuple(row.valid, std::move(texts), std::move(values),
                        static_cast<int>(row.valid ? row.kind : engine::StateKind::None),
                        static_cast<int>(row.refusal), std::string(row.phase), row.reason);
}

// The properties beyond the columns of a valid row, in the order of
// kFurther: each (value in the unit system, or None; why absent, or None).
py::tuple furtherTuple(props::UnitSystem units, const props::Row& row) {
  py::tuple out(engine::kFurtherCount);
  for (std::size_t i = 0; i < engine::kFurtherCount; ++i) {
    const engine::Further f = engine::kFurther[i].property;
    const engine::FurtherValue& v = row.further[f];
    if (v.present) {
      out[i] = py::make_tuple(props::furtherIn(units, f, v.si), py::none());
    } else {
      out[i] = py::make_tuple(py::none(), v.reason);
    }
  }
  return out;
}

class Substance {
 public:
  Substance(const std::string& name, const std::string& units, const std::vector<std::pair<std::string, std::string>>& options) {
    std::vector<props::ScriptOption> given;
    for (const auto& [k, v] : options) given.push_back({k, v});
    script_ = props::openSubstance(name, units, given);
    if (!script_.get()) throw py::value_error(script_.problem());
  }

  std::string name() const { return std::string(script_.get()->name()); }
  std::string title() const { return std::string(script_.get()->title()); }
  std::size_t valueCount() const { return script_.get()->valueCount(); }
  std::string rangeText() const { return script_.get()->rangeText(script_.units()); }

  // (name, unit) of each column, in the unit system.
  std::vector<std::pair<std::string, std::string>> columns() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const props::Column& c : script_.get()->columns()) {
      out.emplace_back(c.name, std::string(c.unit(script_.units())));
    }
    return out;
  }

  // The names a value may be given by.
  std::string propertyNames() const { return props::knownPropertyNames(*script_.get(), ""); }

  py::tuple state(const std::vector<std::pair<std::string, py::object>>& values) const {
    std::vector<props::NamedText> named;
    for (const auto& [k, v] : values) named.push_back({k, valueText(v)});
    props::ScriptState s;
    {
      py::gil_scoped_release free;
      s = props::solveState(script_, named);
    }
    if (!s.problem.empty()) throw py::value_error(s.problem);
    return stateTuple(*script_.get(), s.row);
  }

  // The properties beyond the columns of the state the same values give,
  // as furtherTuple gives them: asked for only when a script reads one.
  py::tuple further(const std::vector<std::pair<std::string, py::object>>& values) const {
    std::vector<props::NamedText> named;
    for (const auto& [k, v] : values) named.push_back({k, valueText(v)});
    props::ScriptState s;
    {
      py::gil_scoped_release free;
      s = props::solveState(script_, named, true);
    }
    if (!s.problem.empty()) throw py::value_error(s.problem);
    return furtherTuple(script_.units(), s.row);
  }

  // The row text of one value given for every row of many: a text with its
  // unit converted as a single state converts it.
  std::string constantText(const std::string& name, const py::object& value) const {
    const props::NamedValueReading r =
        props::readNamedValue(*script_.get(), name + "=" + valueText(value), script_.units());
    if (!r.value) throw py::value_error(r.problem);
    return r.value->text;
  }

  // Many states: inputs as (name, array or None, text); the arrays are
  // one-dimensional float64 arrays of count values, or of one value for
  // every row.
  // further: the names of the properties beyond the columns to give too.
  py::dict many(const std::vector<std::tuple<std::string, py::object, std::string>>& inputs, std::size_t count,
                unsigned jobs, const std::vector<std::string>& further) const {
    const props::Substance& substance = *script_.get();
    for (const auto& input : inputs) {
      const props::ScriptColumn c = props::scriptColumn(script_, std::get<0>(input));
      if (!c.problem.empty()) throw py::value_error(c.problem);
    }
    if (inputs.size() != substance.valueCount()) {
      throw py::value_error(std::string(substance.name()) + " takes " +
                            (substance.valueCount() == 1 ? "one value" : "two values") + ", got " +
                            std::to_string(inputs.size()));
    }
    std::vector<props::ManyInput> in(inputs.size());
    std::vector<py::array_t<double, py::array::forcecast>> arrays;
    arrays.reserve(inputs.size());
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const auto& [name, array, text] = inputs[k];
      in[k].column = props::scriptColumn(script_, name);
      if (!in[k].column.problem.empty()) throw py::value_error(in[k].column.problem);
      if (array.is_none()) {
        in[k].text = text;
        in[k].numbers = nullptr;
        continue;
      }
      arrays.push_back(py::array_t<double, py::array::forcecast>::ensure(array));
      const auto& a = arrays.back();
      if (!a || a.ndim() != 1 || (a.shape(0) != static_cast<py::ssize_t>(count) && a.shape(0) != 1)) {
        throw py::value_error("the values of " + name + " are not one number or " + std::to_string(count));
      }
      in[k].numbers = a.data();
      in[k].stride = a.shape(0) == 1 ? 0 : a.strides(0) / static_cast<py::ssize_t>(sizeof(double));
    }
    const std::size_t n = substance.columns().size();
    std::vector<py::array_t<double>> values;
    props::ManyOutput out;
    out.count = count;
    for (std::size_t c = 0; c < n; ++c) {
      values.emplace_back(static_cast<py::ssize_t>(count));
      out.values.push_back(values.back().mutable_data());
    }
    std::vector<std::pair<std::string, py::array_t<double>>> furtherValues;
    for (const std::string& name : further) {
      const std::optional<engine::Further> f = engine::furtherNamed(name);
      if (!f) throw py::value_error("unknown property " + props::inQuotes(name));
      // A name the table has for a column of its own (Gas's cp and Pr) is
      // kept apart as the further one, as props names it.
      const bool taken = props::columnNamed(substance, name) < n &&
                         substance.columns()[props::columnNamed(substance, name)].name == name;
      furtherValues.emplace_back(taken ? name + "_further" : name, py::array_t<double>(static_cast<py::ssize_t>(count)));
      out.further.emplace_back(*f, furtherValues.back().second.mutable_data());
    }
    py::array_t<std::uint8_t> kinds(static_cast<py::ssize_t>(count)), refusals(static_cast<py::ssize_t>(count));
    py::array_t<bool> valid(static_cast<py::ssize_t>(count));
    out.kinds = kinds.mutable_data();
    out.refusals = refusals.mutable_data();
    out.valid = valid.mutable_data();
    {
      py::gil_scoped_release free;
      props::solveMany(script_, in, out, jobs);
    }
    py::dict result;
    for (std::size_t c = 0; c < n; ++c) result[py::str(substance.columns()[c].name)] = values[c];
    for (auto& [name, array] : furtherValues) result[py::str(name)] = array;
    result["phase"] = kinds;
    result["valid"] = valid;
    result["reason"] = refusals;
    return result;
  }

  // A table: its columns (name, unit), its rows as state tuples, and the
  // note on rows left out.
  py::tuple table(const std::string& kind, const std::string& from, const std::string& to, const std::string& step,
                  const std::string& at) const {
    props::Table t;
    {
      py::gil_scoped_release free;
      t = props::scriptTable(script_, kind, from, to, step, at);
    }
    if (!t.problem.empty()) throw py::value_error(t.problem);
    std::vector<std::pair<std::string, std::string>> columns;
    for (const props::SheetColumn& c : t.sheet.columns) columns.emplace_back(c.name, c.unit);
    py::list rows;
    for (const props::Row& r : t.rows) {
      py::list texts, values;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        texts.append(r.texts[i]);
        values.append(r.hasValue[i] ? py::cast(r.values[i]) : py::none());
      }
      rows.append(py::make_tuple(r.valid, texts, values, static_cast<int>(r.valid ? r.kind : engine::StateKind::None),
                                 static_cast<int>(r.refusal), std::string(r.phase), r.reason));
    }
    return py::make_tuple(columns, rows, t.note);
  }

 private:
  props::ScriptSubstance script_;
};

// props chart with these arguments (after the word "chart") and this
// standard input: its exit status and what it wrote on its error stream.
std::pair<int, std::string> runChart(const std::vector<std::string>& args, const std::string& input) {
  std::vector<const char*> argv{"chart"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  props::Io io{in, out, err};
  props::Status status;
  {
    py::gil_scoped_release free;
    status = props::runChartCommand(static_cast<int>(argv.size()), argv.data(), io);
  }
  return {static_cast<int>(status), err.str()};
}

// The options of a cycle as keywords: "evaporator_T" for --evaporator-T.
std::vector<std::string> cycleKeywords(props::CycleKind kind) {
  std::vector<std::string> names;
  for (const props::CycleOption& o : props::cycleOptions(kind)) {
    names.push_back(props::optionWord(o.name, props::OptionStyle::Keyword));
  }
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// A cycle from its keywords, read as props cycle reads its options: a
// tuple the Python half turns into its object, (ok, leg, problem, the
// fluid's name as props names it, its substance's name, the columns (name,
// unit), the states found (label, valid, texts, values, kind of state,
// phase in words), the results (name, value, unit, meaning)). A cycle
// names the state it could not find by its leg and reason only: the states
// it gives all exist. A request props would
// refuse as a usage error raises ValueError with props' reason, the
// options named as keywords.
py::tuple runCycle(const std::string& kindName, const std::string& fluidName, const std::string& gasName,
                   const std::string& unitsName, const std::vector<std::pair<std::string, py::object>>& options) {
  const std::optional<props::CycleKind> kind = props::cycleKindNamed(kindName);
  if (!kind) {
    throw py::value_error("unknown cycle " + props::inQuotes(kindName) + " (the cycles are vcr, rankine, brayton)");
  }
  std::string unitsLower = unitsName;
  for (char& c : unitsLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (unitsLower != "si" && unitsLower != "english") {
    throw py::value_error("units: a cycle is computed in SI or English, not " + props::inQuotes(unitsName));
  }
  const props::UnitSystem units = unitsLower == "english" ? props::UnitSystem::English : props::UnitSystem::SI;
  const std::span<const props::CycleOption> kindOptions = props::cycleOptions(*kind);
  // The texts given, by option; an unknown keyword is refused before
  // anything is read.
  std::vector<std::pair<const props::CycleOption*, std::string>> texts;
  for (const auto& [name, value] : options) {
    const props::CycleOption* cycleOption = nullptr;
    for (const props::CycleOption& o : kindOptions) {
      if (props::optionWord(o.name, props::OptionStyle::Keyword) == name) cycleOption = &o;
    }
    if (!cycleOption) {
      throw py::value_error("a " + std::string(props::cycleKindName(*kind)) + " cycle has no option " +
                            props::inQuotes(name) + " (its options are " + joined(cycleKeywords(*kind)) +
                            "; and fluid, gas, units)");
    }
    // None, or an empty text, is an option not given.
    if (value.is_none()) continue;
    std::string text = valueText(value);
    if (!text.empty()) texts.emplace_back(cycleOption, std::move(text));
  }
  props::CycleFluidOpening opening =
      props::openCycleFluid(*kind, fluidName, gasName, units, props::OptionStyle::Keyword);
  if (!opening.fluid) throw py::value_error(opening.problem);
  const props::CycleFluid& fluid = *opening.fluid;
  props::CycleValues values;
  for (const auto& [cycleOption, text] : texts) {
    const props::CycleValueReading r = props::readCycleValue(*cycleOption, text, fluid, units, props::OptionStyle::Keyword);
    if (!r.value) throw py::value_error(r.problem);
    values[std::string(cycleOption->name)] = *r.value;
  }
  props::CycleRun run;
  {
    py::gil_scoped_release free;
    run = props::runCycle(*kind, fluid, values, props::OptionStyle::Keyword);
  }
  if (!run.analysis) throw py::value_error(run.problem);
  const cycles::Analysis& a = *run.analysis;

  const props::Sheet sheet = props::cycleStatesSheet(fluid, units);
  const std::size_t n = sheet.columns.size() - 1;  // the label's column first
  std::vector<std::pair<std::string, std::string>> columns;
  for (std::size_t i = 1; i < sheet.columns.size(); ++i) {
    columns.emplace_back(sheet.columns[i].name, sheet.columns[i].unit);
  }
  py::list states;
  for (const cycles::State& st : a.states) {
    const props::Row row = props::cycleStateRow(st, fluid.gas);
    py::tuple cells(n), numbers(n);
    for (std::size_t i = 0; i < n; ++i) {
      cells[i] = py::str(row.texts[i + 1]);
      numbers[i] = py::float_(row.valid && row.hasValue[i + 1] ? row.values[i + 1]
                                                               : std::numeric_limits<double>::quiet_NaN());
    }
    states.append(py::make_tuple(st.label, row.valid, std::move(cells), std::move(numbers),
                                 static_cast<int>(row.valid ? row.kind : engine::StateKind::None),
                                 std::string(row.phase)));
  }
  py::list results;
  for (const cycles::Result& r : a.results) {
    results.append(py::make_tuple(std::string(r.name), r.value, std::string(r.unit(units)), std::string(r.words)));
  }
  return py::make_tuple(a.ok, a.leg, a.problem, fluid.name, std::string(fluid.substance->name()), columns, states,
                        results);
}

}  // namespace

PYBIND11_MODULE(_thermotables, m) {
  m.doc() = "The compiled rows behind thermotables; use the thermotables module.";
  m.attr("__version__") = THERMOTABLES_VERSION;
  m.def("option_names", &props::scriptOptionNames);
  m.def("substance_names", [] {
    std::vector<std::string> names;
    for (const props::Substance* s : props::substances()) names.emplace_back(s->name());
    return names;
  });
  m.def("aliases", [](const std::string& name) {
    std::vector<std::string> names;
    if (const props::Substance* s = props::findSubstance(name)) {
      for (std::string_view a : props::aliasesOf(*s)) names.emplace_back(a);
    }
    return names;
  });
  m.def("value_text", [](const py::object& v) { return valueText(v); });
  // The properties beyond the columns: (name, SI unit, English unit) each.
  m.def("further_properties", [] {
    std::vector<std::tuple<std::string, std::string, std::string>> out;
    for (const engine::FurtherInfo& info : engine::kFurther) {
      out.emplace_back(std::string(info.name), std::string(info.unitSi), std::string(info.unitEnglish));
    }
    return out;
  });
  m.def("run_chart", &runChart);
  m.def("run_cycle", &runCycle);
  py::class_<Substance>(m, "Substance")
      .def(py::init<const std::string&, const std::string&, const std::vector<std::pair<std::string, std::string>>&>())
      .def_property_readonly("name", &Substance::name)
      .def_property_readonly("title", &Substance::title)
      .def_property_readonly("value_count", &Substance::valueCount)
      .def_property_readonly("columns", &Substance::columns)
      .def_property_readonly("range_text", &Substance::rangeText)
      .def_property_readonly("property_names", &Substance::propertyNames)
      .def("state", &Substance::state)
      .def("further", &Substance::further)
      .def("constant_text", &Substance::constantText)
      .def("many", &Substance::many)
      .def("table", &Substance::table);
}
