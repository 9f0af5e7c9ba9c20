// The R12 program: the property table front end over the R12 model.

#include "frontend/FluidProgram.h"
#include "frontend/StateResolver.h"
#include "platform/FullScreenProgram.h"
#include "r12/Model.h"

int main() {
  using Resolver = frontend::StateResolver<r12::Model>;
  // The model's start-up (coefficients, constants, reference state) runs
  // here, before any screen is shown.
  Resolver resolver;
  frontend::FluidProgram<frontend::Fluid::R12, Resolver> program(resolver);
  return platform::runFullScreenProgram(
      "R12", [&](platform::TextScreen& screen, platform::ProgramChain& chain) { return program.run(screen, chain); });
}
