// The program of Refrigerant-134a: its table in the one shell.

#include "r134a/Descriptor.h"
#include "screens/Programs.h"

int main() { return screens::runProgram(r134a::kDescriptor); }
