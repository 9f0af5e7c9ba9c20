#pragma once
// The program of a fluid of the T, P, v, u, h, s, x tables (R134a, R12,
// Steam): its table over the fluid's rows, the shell, and the real terminal.

#include "engine/FluidRows.h"

namespace screens {

// Runs the program over rows made (the model's start-up run) before any
// screen is shown. Returns only when the hand-over to the menu failed.
int runFluidProgram(const engine::FluidRows& rows);

}  // namespace screens
