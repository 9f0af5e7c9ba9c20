// The R12 program: the property table over the R12 rows.

#include "r12/Rows.h"
#include "screens/FluidProgram.h"

int main() { return screens::runFluidProgram(*r12::makeRows()); }
