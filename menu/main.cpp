// The menu program of the suite.
#include "menu/Menu.h"
#include "platform/FullScreenProgram.h"

int main() { return platform::runFullScreenProgram("driver", menu::runDriver); }
