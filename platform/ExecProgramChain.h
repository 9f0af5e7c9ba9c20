#pragma once
// Hand-over by replacing the running process: the program of the given name
// is looked up only in the folder of the running executable (never through
// PATH or the current folder) and started with no arguments.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ProgramChain.h"

namespace platform {

struct HandOverFailure {
  std::string program;  // the name asked for
  std::string reason;   // why it did not start, in words
};

class ExecProgramChain final : public ProgramChain {
 public:
  // beforeExec gives the terminal back to its ordinary state just before the
  // process is replaced; afterFailedExec takes it over again when the
  // replacement failed, so the program can clear its screen and end. What
  // beforeExec throws (ProgramEnded, when a signal has already asked the
  // program to end) stops the hand-over and passes to the caller.
  struct TerminalHooks {
    std::function<void()> beforeExec;
    std::function<void()> afterFailedExec;
  };

  explicit ExecProgramChain(TerminalHooks hooks = {}) : hooks_(std::move(hooks)) {}

  std::string handOver(std::string_view programName) override;

  // The last hand-over that did not take place, if any.
  const std::optional<HandOverFailure>& lastFailure() const { return lastFailure_; }

 private:
  std::string fail(std::string_view programName, std::string reason);

  TerminalHooks hooks_;
  std::optional<HandOverFailure> lastFailure_;
};

// Folder holding the running executable (from /proc/self/exe), or nothing
// with the reason in `reason`.
struct ExecutableFolder {
  std::string path;    // empty when it could not be found
  std::string reason;  // why, when path is empty
};
ExecutableFolder executableFolder();

}  // namespace platform
