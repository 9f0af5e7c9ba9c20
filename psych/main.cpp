// The Psych program: the moist-air table at a barometric pressure.

#include "psych/Program.h"
#include "screens/Program.h"

int main() {
  psych::PsychTable table;
  return screens::runTableProgram(psych::PsychTable::kProgramName, table);
}
