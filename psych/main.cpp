// The program of moist air: its table in the one shell.

#include "psych/Descriptor.h"
#include "screens/Programs.h"

int main() { return screens::runProgram(psych::kDescriptor); }
