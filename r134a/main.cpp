// The R134a program: the property table over the R134a rows.

#include "r134a/Rows.h"
#include "screens/FluidProgram.h"

int main() { return screens::runFluidProgram(*r134a::makeRows()); }
