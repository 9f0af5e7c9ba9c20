// The Gas program: ideal-gas tables per mass and per mole.

#include "gas/Program.h"
#include "screens/Program.h"

int main() {
  gas::GasTable table;
  return screens::runTableProgram(gas::GasTable::kProgramName, table);
}
