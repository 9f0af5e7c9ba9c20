#include "props/Further.h"

#include <algorithm>

#include "props/Batch.h"

namespace props {

namespace {

std::string_view trimmedName(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string centredIn(std::string_view text, int width) {
  const int left = std::max(0, (width - static_cast<int>(text.size())) / 2);
  return std::string(static_cast<std::size_t>(left), ' ') + std::string(text);
}

}  // namespace

FurtherList readFurtherList(std::string_view text) {
  FurtherList out;
  if (trimmedName(text) == "all") {
    for (const engine::FurtherInfo& info : engine::kFurther) out.properties.push_back(info.property);
    return out;
  }
  for (std::size_t b = 0; b <= text.size();) {
    const std::size_t e = std::min(text.find(',', b), text.size());
    const std::string_view name = trimmedName(text.substr(b, e - b));
    const std::optional<engine::Further> f = engine::furtherNamed(name);
    if (!f) {
      out.properties.clear();
      out.problem = "--properties: " + (name.empty() ? std::string("an empty name") : inQuotes(name)) +
                    " is not a property (the properties are " + furtherNames() + ", or all)";
      return out;
    }
    if (std::find(out.properties.begin(), out.properties.end(), *f) != out.properties.end()) {
      out.properties.clear();
      out.problem = "--properties: " + inQuotes(name) + " is asked for twice";
      return out;
    }
    out.properties.push_back(*f);
    b = e + 1;
  }
  return out;
}

std::string_view furtherWords(engine::Further property) {
  using engine::Further;
  switch (property) {
    case Further::Density: return "density";
    case Further::Cv: return "heat capacity at constant volume";
    case Further::Cp: return "heat capacity at constant pressure";
    case Further::HeatCapacityRatio: return "ratio of the heat capacities cp/cv";
    case Further::SoundSpeed: return "speed of sound";
    case Further::JouleThomson: return "Joule-Thomson coefficient (dT/dP at constant h)";
    case Further::Compressibility: return "isothermal compressibility";
    case Further::Expansivity: return "volume expansivity";
    case Further::Viscosity: return "dynamic viscosity";
    case Further::Conductivity: return "thermal conductivity";
    case Further::Prandtl: return "Prandtl number cp mu / k";
    case Further::KinematicViscosity: return "kinematic viscosity mu / rho";
    case Further::ThermalDiffusivity: return "thermal diffusivity k / (rho cp)";
    case Further::SurfaceTension: return "surface tension of the saturated liquid at T";
  }
  return {};
}

std::string furtherNames() {
  std::string out;
  for (const engine::FurtherInfo& info : engine::kFurther) out += (out.empty() ? "" : ", ") + std::string(info.name);
  return out;
}

std::string furtherNamesWithUnits(UnitSystem units) {
  std::string out;
  for (const engine::FurtherInfo& info : engine::kFurther) {
    const std::string_view unit = units == UnitSystem::English ? info.unitEnglish : info.unitSi;
    out += (out.empty() ? "" : ", ") + std::string(info.name) + " " + std::string(unit == "-" ? "(none)" : unit);
  }
  return out;
}

void addFurtherColumns(Sheet& sheet, std::span<const engine::Further> properties, UnitSystem units,
                       std::string_view suffix) {
  if (sheet.further.empty()) sheet.furtherAt = sheet.columns.size();
  for (const engine::Further f : properties) {
    const engine::FurtherInfo& info = engine::infoOf(f);
    const std::string_view unit = units == UnitSystem::English ? info.unitEnglish : info.unitSi;
    std::string name = std::string(info.name) + std::string(suffix);
    // A name the table already has for a column of its own (the ideal
    // gases' cp and relative pressure Pr) is kept apart as the further one.
    for (std::size_t i = 0; i < sheet.ownColumns(); ++i) {
      if (sheet.columns[i].name == name) name += "_further";
    }
    // A ratio or a group has no unit: its header is its name alone.
    const std::string shownUnit = unit == "-" ? std::string() : std::string(unit);
    const std::string heading = suffix.empty() ? std::string(info.heading) : name;
    sheet.columns.push_back(SheetColumn{name, shownUnit, centredIn(heading + ",", kFurtherWidth),
                                        centredIn(shownUnit, kFurtherWidth), kFurtherWidth});
    sheet.further.push_back(f);
  }
}

void putFurther(Row& row, std::size_t first, std::span<const engine::Further> properties,
                const engine::FurtherValues& values, UnitSystem units) {
  for (std::size_t j = 0; j < properties.size() && first + j < row.texts.size(); ++j) {
    const std::size_t cell = first + j;
    const engine::FurtherValue& v = values[properties[j]];
    if (v.present) {
      const double shown = units == UnitSystem::English ? v.si * engine::infoOf(properties[j]).englishPerSi : v.si;
      row.values[cell] = shown;
      row.hasValue[cell] = true;
      row.texts[cell] = " " + engine::formatFurther(shown, kFurtherWidth - 1);
    } else {
      row.hasValue[cell] = false;
      row.texts[cell] = v.absence == engine::Absence::NotAvailable ? " " + std::string(engine::kNotAvailableText)
                                                                   : std::string();
      row.absentReasons.emplace_back(cell, v.reason);
    }
  }
}

Row solveShown(const Solver& solver, const Sheet& sheet, UnitSystem units, const Pair& pair) {
  if (sheet.further.empty()) return solver.solve(units, pair);
  Row row = solver.solveWithFurther(units, pair);
  if (row.valid || row.widthOnly) putFurther(row, sheet.furtherAt, sheet.further, row.further, units);
  return row;
}

}  // namespace props
