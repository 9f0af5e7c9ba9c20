#pragma once
// A substance's full-screen program from its descriptor: the table its
// descriptor names (a fluid's over the rows it makes, before any screen is
// shown; moist air's and the ideal gases' of their own), in the one shell,
// on the real terminal.

#include "substances/Descriptor.h"

namespace screens {

// Returns only when the hand-over to the menu failed, with status 1.
int runProgram(const substances::Descriptor& substance);

}  // namespace screens
