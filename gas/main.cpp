// The program of the ideal gases: its table in the one shell.

#include "gas/Descriptor.h"
#include "screens/Programs.h"

int main() { return screens::runProgram(gas::kDescriptor); }
