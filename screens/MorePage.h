#pragma once
// The second page of a fluid table (F3): the same seven rows with density,
// cp, cv, speed of sound, viscosity, conductivity and Prandtl number in the
// seven cells, headed in the unit system. Nothing is typed there: the
// cursor keys pick a cell, whose reason (for a value the state has not)
// shows on the message line, and F3 or Esc puts the table back as it was.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FurtherProperties.h"
#include "platform/TextScreen.h"
#include "screens/TableProgram.h"
#include "screens/TableState.h"

namespace screens {

// The properties of the page, cell by cell.
inline constexpr std::array<engine::Further, 7> kMorePageProperties{
    engine::Further::Density,   engine::Further::Cp,           engine::Further::Cv,     engine::Further::SoundSpeed,
    engine::Further::Viscosity, engine::Further::Conductivity, engine::Further::Prandtl};

inline constexpr std::string_view kMorePageHelp = "Cursor Keys = Select Row/Col; F3 = Back to the Table";
static_assert(kMorePageHelp.size() <= 75, "the help line holds 75 characters");

// The page's heading in the unit system: each property's heading and unit
// (none for the Prandtl number).
TableHeading morePageHeading(UnitSystem units);

// One row's cells: each present value in the unit system, five significant
// digits in the cell; blank where the state has none, "n/a" where no
// correlation is built.
std::array<std::string, 7> morePageTexts(const engine::FurtherValues& values, UnitSystem units);

// The further properties of the seven rows (none where a row is not shown).
using MorePageRows = std::array<std::optional<engine::FurtherValues>, kStateRows>;

// Shows the page over the table from the cursor's row (1..7) until F3 or
// Esc, then puts the picture back; the table's one-line help goes back on
// the 24-row terminal's help line.
void showMorePage(platform::TextScreen& screen, UnitSystem units, const MorePageRows& rows, int cursorRow,
                  std::string_view tableCompactHelp);

}  // namespace screens
