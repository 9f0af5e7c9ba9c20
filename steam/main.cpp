// The Steam program: the property table over the water and steam rows.

#include "screens/FluidProgram.h"
#include "steam/Rows.h"

int main() { return screens::runFluidProgram(*steam::makeRows()); }
