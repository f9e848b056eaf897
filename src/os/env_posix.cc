// The environment on POSIX systems: plain file descriptors, no stdio.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "os/real_env.h"

namespace zirel {

namespace {

// Writes all `n` bytes: 0, or the errno of the write that failed (errno is
// left set to it too).
int write_all(int fd, const uint8_t* bytes, size_t n) {
  while (n > 0) {
    const ssize_t r = ::write(fd, bytes, n);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return errno;
    if (r == 0) return errno = EIO;
    bytes += r;
    n -= static_cast<size_t>(r);
  }
  return 0;
}

// What `info` describes, when stat or fstat filled it.
PathKind kind_of(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return PathKind::REGULAR_FILE;
  if (S_ISDIR(info.st_mode)) return PathKind::DIRECTORY;
  return PathKind::OTHER;
}

}  // namespace

bool stat_name(const char* path, PathInfo* info) {
  struct stat st;
  if (stat(path, &st) != 0) return false;
  info->kind = kind_of(st);
  info->size = info->kind == PathKind::REGULAR_FILE ? static_cast<uint64_t>(st.st_size) : 0;
  return true;
}

Status identity_of(const char* path, FileIdentity* id) {
  struct stat st;
  if (stat(path, &st) != 0) return status_from_errno(errno);
  id->device = static_cast<uint64_t>(st.st_dev);
  id->file = static_cast<uint64_t>(st.st_ino);
  return Status();
}

RealEnv::RealEnv() {
  // A reader that goes away is a failed write (EPIPE), which each program
  // answers as it documents, rather than a signal that ends the run without
  // a word.
  signal(SIGPIPE, SIG_IGN);
}

UiLanguage RealEnv::ui_language() {
  return language_of_locale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                            std::getenv("LANG"));
}

Utf8Console::Utf8Console() {}
Utf8Console::~Utf8Console() {}

Status open_descriptor(const char* path, int* fd) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; such a
  // name is refused right after, like every name that is not a regular file.
  *fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return *fd < 0 ? status_from_errno(errno) : Status();
}

Status kind_of_descriptor(int fd, PathKind* kind) {
  struct stat info;
  if (fstat(fd, &info) != 0) return status_from_errno(errno);
  *kind = kind_of(info);
  return Status();
}

Status RealEnv::read_at(File file, uint64_t offset, uint8_t* buffer, size_t n,
                        size_t* got) {
  *got = 0;
  while (*got < n) {
    const ssize_t r = pread(file, buffer + *got, n - *got,
                            static_cast<off_t>(offset + *got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return status_from_errno(errno);
    if (r == 0) break;
    *got += static_cast<size_t>(r);
  }
  return Status();
}

void RealEnv::close_file(File file) { close(file); }

bool RealEnv::write(const uint8_t* bytes, size_t n) { return write_output(bytes, n).ok(); }

Status RealEnv::write_output(const uint8_t* bytes, size_t n) {
  const int error = write_all(STDOUT_FILENO, bytes, n);
  if (error == 0) return Status();
  // SIGPIPE is ignored (see the constructor), so a closed pipe is EPIPE.
  return error == EPIPE ? Status::failure(reason::OUTPUT_CLOSED) : status_from_errno(error);
}

void RealEnv::write_error(const char* text) {
  write_all(STDERR_FILENO, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

bool RealEnv::error_is_terminal() { return isatty(STDERR_FILENO) == 1; }

uint64_t RealEnv::milliseconds() {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return 0;
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

Status RealEnv::read_standard_input(uint8_t* buffer, size_t n, size_t* got) {
  *got = 0;
  for (;;) {
    const ssize_t r = read(STDIN_FILENO, buffer, n);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return status_from_errno(errno);
    *got = static_cast<size_t>(r);
    return Status();
  }
}

Status replace_file(const char* path, const uint8_t* bytes, size_t n) {
  static const char ENDING[] = ".tmp-XXXXXX";
  char* temp = temporary_name(path, sizeof ENDING);
  if (temp == nullptr) return Status::failure(reason::IO_ERROR);
  std::strcat(temp, ENDING);
  const int fd = mkstemp(temp);
  if (fd < 0) {
    const int error = errno;
    std::free(temp);
    return status_from_errno(error);
  }
  // mkstemp makes the file for its owner only; give it what a new file gets.
  const mode_t mask = umask(0);
  umask(mask);
  // On the disk before it takes the old file's place, so that a crash
  // leaves the old file or the new one, never an empty one.
  bool good = fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, bytes, n) == 0 && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && good) {
    good = false;
    error = errno;
  }
  if (good && rename(temp, path) != 0) {
    good = false;
    error = errno;
  }
  if (!good) unlink(temp);
  std::free(temp);
  return good ? Status() : status_from_errno(error);
}

}  // namespace zirel
