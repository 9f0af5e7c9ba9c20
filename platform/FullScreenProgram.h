#pragma once
// Entry point shared by the programs of the suite. A program's main() is
//
//   int main() { return platform::runFullScreenProgram("R134a", run); }
//
// with `int run(platform::TextScreen&, platform::ProgramChain&)` its body.
//
// runFullScreenProgram:
//  - when standard input or output is not a terminal, or the terminal cannot
//    be used (TERM not set, an unknown type or one without cursor
//    addressing, no file descriptor left), writes one line saying why to
//    standard error and returns 2, with nothing drawn;
//  - takes over the terminal (TerminalScreen) with its signal handling and
//    hands the body the screen and a ProgramChain that replaces the process
//    by a program found beside the running executable;
//  - gives the terminal back when the body returns, and returns its status;
//  - if a hand-over failed (the body saw handOver() return, cleared the
//    screen and returned), writes "<program>: cannot start <name>: <reason>"
//    to standard error after the terminal is restored, and returns the
//    body's status, or 1 if the body returned 0;
//  - on a signal that asks the program to end (INT, TERM, HUP, USR1, ALRM,
//    PIPE, a real-time signal, ...; seen by the body's next pollKey() or
//    flush(), which throw ProgramEnded: bodies must let it pass), gives the
//    terminal back and ends by the same signal; a core-dumping signal gives
//    the terminal back at once and ends the program by that signal;
//  - a signal that arrives during a hand-over is not lost: before the exec it
//    ends the program that is leaving (handOver() throws ProgramEnded, which
//    the body lets pass), after it the program that is starting, which gives
//    the terminal back on it like on any other; one the body never polled
//    for ends the program when the body returns;
//  - on an exception escaping the body, gives the terminal back, writes its
//    message to standard error and returns 70.

#include <functional>
#include <string_view>

#include "platform/ProgramChain.h"
#include "platform/TextScreen.h"

namespace platform {

using ProgramBody = std::function<int(TextScreen&, ProgramChain&)>;

int runFullScreenProgram(std::string_view programName, const ProgramBody& body);

}  // namespace platform
