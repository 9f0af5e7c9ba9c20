// The program of Refrigerant-12: its table in the one shell.

#include "r12/Descriptor.h"
#include "screens/Programs.h"

int main() { return screens::runProgram(r12::kDescriptor); }
