#include "platform/ExecProgramChain.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

ExecutableFolder executableFolder() {
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n < 0) return {"", std::string("cannot read /proc/self/exe: ") + std::strerror(errno)};
  if (static_cast<std::size_t>(n) >= buffer.size()) return {"", "path of the running program is too long"};
  std::string path(buffer.data(), static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {"", "path of the running program has no folder"};
  return {slash == 0 ? "/" : path.substr(0, slash), ""};
}

std::string ExecProgramChain::fail(std::string_view programName, std::string reason) {
  lastFailure_ = HandOverFailure{std::string(programName), reason};
  return reason;
}

std::string ExecProgramChain::handOver(std::string_view programName) {
  if (programName.empty() || programName == "." || programName == ".." ||
      programName.find('/') != std::string_view::npos || programName.find('\0') != std::string_view::npos) {
    return fail(programName, "not a program name (a name is one file name, without '/')");
  }
  const ExecutableFolder folder = executableFolder();
  if (folder.path.empty()) return fail(programName, folder.reason);
  const std::string path = (folder.path == "/" ? "" : folder.path) + "/" + std::string(programName);

  // Check before leaving full-screen mode, so a missing program does not
  // flash the user's own screen.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return fail(programName, path + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fail(programName, path + ": not a regular file");
  if (::access(path.c_str(), X_OK) != 0) return fail(programName, path + ": " + std::strerror(errno));

  if (hooks_.beforeExec) hooks_.beforeExec();
  const std::string name(programName);
  char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  const int error = errno;
  if (hooks_.afterFailedExec) hooks_.afterFailedExec();
  return fail(programName, path + ": " + std::strerror(error));
}

}  // namespace platform
