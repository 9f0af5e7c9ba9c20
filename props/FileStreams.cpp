#include "props/FileStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace props {

FdOutBuf::FdOutBuf(int fd, std::size_t size) : fd_(fd), buffer_(size) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool FdOutBuf::writeAll(const char* s, std::size_t n) {
  if (error_ != 0) return false;
  if (fd_ < 0) {
    error_ = EBADF;
    return false;
  }
  while (n > 0) {
    const ssize_t w = ::write(fd_, s, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    s += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool FdOutBuf::drain() {
  const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return writeAll(buffer_.data(), n);
}

FdOutBuf::int_type FdOutBuf::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize FdOutBuf::xsputn(const char* s, std::streamsize n) {
  if (error_ != 0) return 0;
  const auto room = static_cast<std::streamsize>(epptr() - pptr());
  if (n <= room) {
    std::memcpy(pptr(), s, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  // A large write goes out at once rather than through the buffer.
  if (!drain() || !writeAll(s, static_cast<std::size_t>(n))) return 0;
  return n;
}

int FdOutBuf::sync() { return drain() ? 0 : -1; }

FdInBuf::FdInBuf(int fd, std::size_t size) : fd_(fd), buffer_(size) {}

FdInBuf::int_type FdInBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (error_ != 0) return traits_type::eof();
  if (fd_ < 0) {
    error_ = EBADF;
    return traits_type::eof();
  }
  for (;;) {
    const ssize_t r = ::read(fd_, buffer_.data(), buffer_.size());
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) error_ = errno;
    if (r <= 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + r);
    return traits_type::to_int_type(*gptr());
  }
}

int streamErrno(const std::ios& stream) {
  if (const auto* out = dynamic_cast<const FdOutBuf*>(stream.rdbuf())) return out->error();
  if (const auto* in = dynamic_cast<const FdInBuf*>(stream.rdbuf())) return in->error();
  return 0;
}

std::string streamProblem(const std::ios& stream) {
  if (const int error = streamErrno(stream); error != 0) return std::strerror(error);
  return stream.bad() ? "input/output error" : "";
}

std::string cannotWrite(const std::string& name, int error) {
  return "cannot write " + name + ": " + std::strerror(error);
}
std::string cannotRead(const std::string& name, int error) {
  return "cannot read " + name + ": " + std::strerror(error);
}

namespace {

int openForReading(const std::string& path, int& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    error = EISDIR;
    return -1;
  }
  return fd;
}

}  // namespace

// Where the bytes for target go: a temporary file beside it (beside the file
// a symbolic link names), or the target itself when it is no regular file
// (a device such as /dev/null, a pipe), which cannot be replaced.
ReplacingFile::Opened ReplacingFile::open(const std::string& name) {
  Opened o;
  o.name = name;
  o.target = name;
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(name.c_str(), resolved) != nullptr) o.target = resolved;
  }
  const bool exists = ::stat(o.target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    o.problem = cannotWrite(name, EISDIR);
    return o;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    o.fd = ::open(o.target.c_str(), O_WRONLY | O_CLOEXEC);
    if (o.fd < 0) o.problem = cannotWrite(name, errno);
    return o;
  }
  const std::size_t slash = o.target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : o.target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? o.target : o.target.substr(slash + 1);
  std::string pattern = folder + "." + base + ".XXXXXX";
  o.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (o.fd < 0) {
    o.problem = cannotWrite(name, errno);
    return o;
  }
  o.temporary = pattern;
  // The permissions a new file gets (or those of the file it replaces), not
  // the temporary file's owner-only ones.
  mode_t mode = st.st_mode & 07777;
  if (!exists) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(o.fd, mode);
  return o;
}

InputFile::InputFile(const std::string& path)
    : openError_(0), fd_(openForReading(path, openError_)), buf_(fd_), stream_(&buf_) {
  struct stat st {};
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = static_cast<std::uint64_t>(st.st_size);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

ReplacingFile::ReplacingFile(const std::string& target) : ReplacingFile(open(target)) {}

ReplacingFile::ReplacingFile(Opened opened) : file_(std::move(opened)), buf_(file_.fd), stream_(&buf_) {}

ReplacingFile::~ReplacingFile() {
  if (file_.fd >= 0) ::close(file_.fd);
  if (!file_.temporary.empty()) ::unlink(file_.temporary.c_str());
}

std::string ReplacingFile::commit() {
  if (!file_.problem.empty()) return file_.problem;
  stream_.flush();
  int error = buf_.error();
  if (error == 0 && !file_.temporary.empty() && ::fsync(file_.fd) != 0) error = errno;
  if (::close(file_.fd) != 0 && error == 0) error = errno;
  file_.fd = -1;
  if (error == 0 && !file_.temporary.empty() && ::rename(file_.temporary.c_str(), file_.target.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) return cannotWrite(file_.name, error);
  file_.temporary.clear();
  return {};
}

}  // namespace props
