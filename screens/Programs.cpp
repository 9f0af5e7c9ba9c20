#include "screens/Programs.h"

#include <memory>

#include "engine/FluidRows.h"
#include "screens/FluidTable.h"
#include "screens/IdealGasTable.h"
#include "screens/MoistAirTable.h"
#include "screens/Program.h"

namespace screens {

int runProgram(const substances::Descriptor& substance) {
  switch (substance.table) {
    case substances::Table::Fluid: {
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
