#include "props/Substances.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <numeric>
#include <vector>

#include "fluids/Rows.h"
#include "props/FluidSubstance.h"
#include "props/GasSubstance.h"
#include "props/PsychSubstance.h"
#include "props/ValueUnits.h"
#include "substances/List.h"

namespace props {

namespace {
// The substances of the list, made once, on first use, in its order: a
// fluid of the T, P, v, u, h, s, x table over its rows, moist air and the
// ideal gases as their own.
std::unique_ptr<const Substance> substanceOf(const substances::Descriptor& d) {
  switch (d.table) {
    case substances::Table::Fluid:
      if (!d.makeRows) return nullptr;  // a family: its members are the substances
      return std::make_unique<FluidSubstance>(d.makeRows());
    case substances::Table::MoistAir: return std::make_unique<PsychSubstance>();
    case substances::Table::IdealGas: return std::make_unique<GasSubstance>();
  }
  return nullptr;
}

struct Registry {
  std::vector<std::unique_ptr<const Substance>> owned;
  std::vector<const Substance*> list;
  Registry() {
    for (const substances::Descriptor* d : substances::list()) {
      if (std::unique_ptr<const Substance> s = substanceOf(*d)) add(std::move(s));
      // A family's members, but those whose names a substance of a table
      // model of its own has (its reference equation comes by --eos).
      for (const fluids::CatalogueEntry& m : d->members) {
        if (!m.tableSubstance.empty()) continue;
        if (fluids::RowsMade made = fluids::makeRows(m); made.rows) {
          add(std::make_unique<FluidSubstance>(std::move(made.rows), m, m.reference));
        }
      }
    }
  }
  void add(std::unique_ptr<const Substance> s) {
    list.push_back(s.get());
    owned.push_back(std::move(s));
  }
};

const Registry& registry() {
  static const Registry r;
  return r;
}

// Levenshtein distance of two texts, any case.
std::size_t editDistance(std::string_view a, std::string_view b) {
  const std::string x = lowered(a), y = lowered(b);
  std::vector<std::size_t> row(y.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= x.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

std::string centred(std::string_view text, int width) {
  const int left = std::max(0, (width - static_cast<int>(text.size())) / 2);
  return std::string(static_cast<std::size_t>(left), ' ') + std::string(text);
}
}  // namespace

std::span<const Substance* const> substances() { return registry().list; }

Column centredColumn(std::string_view name, std::string_view unitSi, std::string_view unitEnglish, int width,
                     std::string_view headingName, std::string_view headingSi, std::string_view headingEnglish) {
  return Column{std::string(name),
                std::string(unitSi),
                std::string(unitEnglish),
                centred(std::string(headingName) + ",", width),
                centred(headingSi, width),
                centred(headingEnglish, width),
                width};
}

engine::FurtherValues Solver::noFurther(const Row& row) {
  if (!row.valid && !row.widthOnly) {
    return engine::FurtherValues::allAbsent(row.reason.empty() ? std::string_view("no state") : row.reason);
  }
  return engine::FurtherValues::allAbsent(kFurtherNotBuiltHere, engine::Absence::NotAvailable);
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

const Substance* findSubstance(std::string_view name) {
  const std::string wanted = lowered(name);
  for (const Substance* s : substances()) {
    if (lowered(s->name()) == wanted) return s;
    for (std::string_view alias : aliasesOf(*s)) {
      if (lowered(alias) == wanted) return s;
    }
  }
  return nullptr;
}

std::span<const std::string_view> aliasesOf(const Substance& substance) {
  const substances::Descriptor* d = substances::find(substance.name());
  if (!d) return {};
  if (const fluids::CatalogueEntry* m = substances::member(*d, substance.name())) return m->otherNames();
  return d->otherNames();
}

std::string nearestFirst(std::span<const std::string> names, std::string_view wanted) {
  std::vector<std::pair<std::size_t, std::size_t>> order;  // distance, index
  for (std::size_t i = 0; i < names.size(); ++i) order.emplace_back(editDistance(names[i], wanted), i);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [distance, i] : order) {
    if (!out.empty()) out += ", ";
    out += names[i];
  }
  return out;
}

std::string knownSubstanceNames(std::string_view wanted) {
  std::vector<std::string> names;
  for (const Substance* s : substances()) names.emplace_back(s->name());
  for (const Substance* s : substances()) {
    for (std::string_view alias : aliasesOf(*s)) names.emplace_back(alias);
  }
  // The nearest dozen names: the rest are a --list away.
  constexpr std::size_t kShown = 12;
  std::string out = nearestFirst(names, wanted);
  std::size_t end = 0;
  for (std::size_t i = 0; i < kShown && end != std::string::npos; ++i) end = out.find(", ", end + (i ? 2 : 0));
  if (end == std::string::npos) return out;
  return out.substr(0, end) + ", and " + std::to_string(names.size() - kShown) + " more in props --list";
}

std::string optionOwnerWords(std::span<const Substance* const> owners) {
  if (owners.size() > 3) return "the fluids of the reference equations";
  std::string out;
  for (std::size_t i = 0; i < owners.size(); ++i) {
    out += (i == 0 ? "" : i + 1 == owners.size() ? " and " : ", ") + std::string(owners[i]->name());
  }
  return out;
}

std::string knownPropertyNames(const Substance& substance, std::string_view wanted) {
  std::vector<std::string> names;
  for (const Column& c : substance.columns()) names.push_back(c.name);
  if (columnNamed(substance, "x") < substance.columns().size()) names.emplace_back("Q");
  if (densityColumn(substance) < substance.columns().size()) {
    names.emplace_back("D");
    names.emplace_back("rho");
  }
  return nearestFirst(names, wanted);
}

std::size_t columnNamed(const Substance& substance, std::string_view name) {
  const std::span<const Column> columns = substance.columns();
  // Exact spelling first: names such as h and H may one day be different columns.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == name) return i;
  }
  const std::string wanted = lowered(name);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (lowered(columns[i].name) == wanted) return i;
  }
  // Q, the quality as other property programs name it.
  if (wanted == "q") {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].name == "x") return i;
    }
  }
  return columns.size();
}

}  // namespace props
