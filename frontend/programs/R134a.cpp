// The R134a program: the property table front end over the R134a model.

#include "frontend/FluidProgram.h"
#include "frontend/StateResolver.h"
#include "platform/FullScreenProgram.h"
#include "r134a/Model.h"

int main() {
  using Resolver = frontend::StateResolver<r134a::Model>;
  // The model's start-up (coefficients, constants, reference state) runs
  // here, before any screen is shown.
  Resolver resolver;
  frontend::FluidProgram<frontend::Fluid::R134a, Resolver> program(resolver);
  return platform::runFullScreenProgram(
      "R134a", [&](platform::TextScreen& screen, platform::ProgramChain& chain) { return program.run(screen, chain); });
}
