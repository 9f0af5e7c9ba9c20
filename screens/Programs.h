#pragma once
// A substance's full-screen program from its descriptor: the table its
// descriptor names (a fluid's over the rows it makes, before any screen is
// shown; moist air's and the ideal gases' of their own), in the one shell,
// on the real terminal.

#include <memory>
#include <span>
#include <vector>

#include "engine/FluidRows.h"
#include "fluids/Catalogue.h"
#include "substances/Descriptor.h"

namespace screens {

// A family's rows: every member's on every reference state it takes, made
// at start and chosen on the settings line; the choices point into owned.
struct FamilyRows {
  std::vector<std::unique_ptr<engine::FluidRows>> owned;
  std::vector<std::vector<const engine::FluidRows*>> choices;
};
FamilyRows familyRows(std::span<const fluids::CatalogueEntry> members);

// Returns only when the hand-over to the menu failed, with status 1.
int runProgram(const substances::Descriptor& substance);

}  // namespace screens
