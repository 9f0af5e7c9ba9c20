// The Steam program: the property table over the water and steam rows.

#include "screens/Program.h"
#include "steam/Rows.h"

int main() { return screens::runFluidProgram(*steam::makeRows()); }
