#pragma once
// props cycle: a vapour-compression, Rankine or Brayton cycle from its
// defining numbers, printed as a table of its states and a table of its
// results, and drawn on the fluid's chart when asked.

#include "props/Command.h"

namespace props {

// Runs the cycle command on its arguments, argv[0] the word "cycle";
// returns its exit status.
Status runCycleCommand(int argc, const char* const* argv, Io& io);

}  // namespace props
