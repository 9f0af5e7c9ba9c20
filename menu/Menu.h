#pragma once
// The menu program: the title screen with the substances of the list and
// Quit in two columns, a highlight moved by the cursor keys, the credit
// screen of a substance that has one, and the hand-over to the chosen
// program by name.

#include <span>
#include <string>
#include <string_view>

#include "platform/ProgramChain.h"
#include "platform/TextScreen.h"

namespace menu {

// Draws the title screen, runs the selection loop until Enter and returns
// the name of the program to start ("Steam", "R12", "R134a", "Gas",
// "Psych") or "Quit".
std::string runMenu(platform::TextScreen& screen);

// Shows a substance's credit (for the Refrigerant-134a property routines),
// waits for any key and clears the screen.
void showCreditScreen(platform::TextScreen& screen, std::span<const std::string_view> lines);

// The whole program: menu, credit screen before R134a, hand-over. Returns 0
// on Quit and 1 when the hand-over did not take place (the screen cleared).
int runDriver(platform::TextScreen& screen, platform::ProgramChain& chain);

}  // namespace menu
