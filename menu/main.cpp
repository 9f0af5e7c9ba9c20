// The menu program of the suite.
#include "menu/Menu.h"
#include "platform/FullScreenProgram.h"
#include "platform/ProgramChain.h"

int main() { return platform::runFullScreenProgram(platform::kMenuProgramName, menu::runDriver); }
