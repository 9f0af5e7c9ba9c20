// The program of water and steam: its table in the one shell.

#include "steam/Descriptor.h"
#include "screens/Programs.h"

int main() { return screens::runProgram(steam::kDescriptor); }
