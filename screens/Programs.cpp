#include "screens/Programs.h"

#include <memory>
#include <vector>

#include "engine/FluidRows.h"
#include "fluids/Rows.h"
#include "screens/FluidTable.h"
#include "screens/IdealGasTable.h"
#include "screens/MoistAirTable.h"
#include "screens/Program.h"

namespace screens {

FamilyRows familyRows(std::span<const fluids::CatalogueEntry> members) {
  FamilyRows out;
  for (const fluids::CatalogueEntry& m : members) {
    std::vector<const engine::FluidRows*> references;
    for (fluids::RowsMade& made : fluids::makeRows(m, fluids::referencesOf(m))) {
      if (!made.rows) continue;
      references.push_back(made.rows.get());
      out.owned.push_back(std::move(made.rows));
    }
    if (!references.empty()) out.choices.push_back(std::move(references));
  }
  return out;
}

int runProgram(const substances::Descriptor& substance) {
  switch (substance.table) {
    case substances::Table::Fluid: {
      if (!substance.members.empty()) {
        FamilyRows family = familyRows(substance.members);
        if (family.choices.empty()) return 1;
        FluidTable table(std::move(family.choices));
        return runTableProgram(substance.name, table);
      }
      const std::unique_ptr<engine::FluidRows> rows = substance.makeRows();
      FluidTable table(*rows);
      return runTableProgram(substance.name, table);
    }
    case substances::Table::MoistAir: {
      MoistAirTable table;
      return runTableProgram(substance.name, table);
    }
    case substances::Table::IdealGas: {
      IdealGasTable table;
      return runTableProgram(substance.name, table);
    }
  }
  return 1;
}

}  // namespace screens
