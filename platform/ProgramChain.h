#pragma once
// Hand-over of control between the programs of the suite by name.

#include <string>
#include <string_view>

namespace platform {

// The menu program's name: every table program hands control back to it.
inline constexpr std::string_view kMenuProgramName = "driver";

class ProgramChain {
 public:
  virtual ~ProgramChain() = default;
  // Replace the running program by the program of the given name. Returns
  // only when the hand-over did not take place, with the reason in words; a
  // program asked to end by a signal ends instead (ProgramEnded passes).
  virtual std::string handOver(std::string_view programName) = 0;
};

}  // namespace platform
