#pragma once
// The working fluids of the cycle tests, by name.
#include <memory>
#include <string_view>

#include "engine/FluidRows.h"
#include "fluids/Rows.h"
#include "substances/List.h"

namespace cycles {

// The rows of a substance of the list or of a member of the Fluids family.
inline std::unique_ptr<engine::FluidRows> rowsOf(std::string_view name) {
  const substances::Descriptor* d = substances::find(name);
  if (d && d->makeRows) return d->makeRows();
  if (d) {
    if (const fluids::CatalogueEntry* m = substances::member(*d, name)) return fluids::makeRows(*m).rows;
  }
  return nullptr;
}

}  // namespace cycles
