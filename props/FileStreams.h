#pragma once
// Streams over file descriptors that remember why a read or a write failed
// (the standard streams lose the reason), and a file written under a
// temporary name beside its target and renamed onto it only when complete,
// so that a failed or interrupted write never leaves half a file under the
// target's name.

#include <cerrno>
#include <cstdint>
#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace props {

// Buffered writes to a file descriptor. After the first failed write every
// later one fails too, and error() keeps its errno.
class FdOutBuf : public std::streambuf {
 public:
  explicit FdOutBuf(int fd, std::size_t size = 1 << 16);
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool drain();
  bool writeAll(const char* s, std::size_t n);
  int fd_;
  int error_ = 0;
  std::vector<char> buffer_;
};

// Buffered reads from a file descriptor; error() keeps the errno of a read
// that failed (end of input is no error).
class FdInBuf : public std::streambuf {
 public:
  explicit FdInBuf(int fd, std::size_t size = 1 << 16);
  int error() const { return error_; }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  int error_ = 0;
  std::vector<char> buffer_;
};

// Why a stream failed, in words: the reason its descriptor gave, or a
// general one when the stream is not over a descriptor; empty while it has
// not failed.
std::string streamProblem(const std::ios& stream);
// The errno behind a failed stream over a descriptor, or 0.
int streamErrno(const std::ios& stream);

// A file opened for reading by name, its errno kept when it cannot be.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  bool isOpen() const { return fd_ >= 0; }
  int openError() const { return openError_; }
  // The size of a regular file, 0 for anything else (a pipe, a device).
  std::uint64_t size() const { return size_; }
  std::istream& stream() { return stream_; }

 private:
  int openError_;  // set by the opening of fd_, so declared before it
  int fd_;
  std::uint64_t size_ = 0;
  FdInBuf buf_;
  std::istream stream_;
};

// A file written under a temporary name in the target's folder (with the
// permissions of the file it replaces, or of a new file); commit() flushes,
// syncs, closes and renames it onto the target, and without a commit the
// temporary file is removed. A symbolic link is followed to its file; a
// target that is no regular file (/dev/null, a pipe) is written directly.
class ReplacingFile {
 public:
  explicit ReplacingFile(const std::string& target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Empty when the temporary file is open, else why not.
  const std::string& problem() const { return file_.problem; }
  std::ostream& stream() { return stream_; }
  // Empty when the target now holds everything written, else why not.
  std::string commit();

 private:
  struct Opened {
    int fd = -1;
    std::string name, target, temporary, problem;
  };
  static Opened open(const std::string& name);
  explicit ReplacingFile(Opened opened);

  Opened file_;
  FdOutBuf buf_;
  std::ostream stream_;
};

// The problem "cannot write NAME: reason" or "cannot read NAME: reason".
std::string cannotWrite(const std::string& name, int error);
std::string cannotRead(const std::string& name, int error);

}  // namespace props
