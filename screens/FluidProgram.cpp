#include "screens/FluidProgram.h"

#include "screens/FluidTable.h"
#include "screens/Program.h"

namespace screens {

int runFluidProgram(const engine::FluidRows& rows) {
  FluidTable table(rows);
  return runTableProgram(rows.facts().programName, table);
}

}  // namespace screens
