// The environment on POSIX systems: plain file descriptors, no stdio.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "os/real_env.h"

namespace zirel {

namespace {

bool write_all(int fd, const uint8_t* bytes, size_t n) {
  while (n > 0) {
    const ssize_t r = ::write(fd, bytes, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    bytes += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

// What `info` describes, when stat or fstat filled it.
PathKind kind_of(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return PathKind::REGULAR_FILE;
  if (S_ISDIR(info.st_mode)) return PathKind::DIRECTORY;
  return PathKind::OTHER;
}

// stat on `path`; a name that does not exist gives MISSING, not a failure.
Status stat_path(const char* path, struct stat* info, PathKind* kind) {
  if (stat(path, info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      *kind = PathKind::MISSING;
      return Status();
    }
    return status_from_errno(errno);
  }
  *kind = kind_of(*info);
  return Status();
}

}  // namespace

RealEnv::RealEnv() {
  // A reader that goes away is a failed write, reported like any other,
  // rather than a signal that ends the run without a word.
  signal(SIGPIPE, SIG_IGN);
}

Status RealEnv::open_file(const char* path, File* file) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; such a
  // name is refused right after, like every name that is not a regular file.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return status_from_errno(errno);
  struct stat info;
  Status status;
  if (fstat(fd, &info) != 0) {
    status = status_from_errno(errno);
  } else if (kind_of(info) == PathKind::DIRECTORY) {
    status = Status::failure(reason::A_DIRECTORY);
  } else if (kind_of(info) != PathKind::REGULAR_FILE) {
    status = Status::failure(reason::NOT_A_REGULAR_FILE);
  }
  if (!status.ok()) {
    close(fd);
    return status;
  }
  *file = fd;
  return status;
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

bool RealEnv::write(const uint8_t* bytes, size_t n) {
  return write_all(STDOUT_FILENO, bytes, n);
}

void RealEnv::write_error(const char* text) {
  write_all(STDERR_FILENO, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

Status RealEnv::read_standard_input(std::string* bytes) {
  bytes->clear();
  char block[64 * 1024];
  for (;;) {
    const ssize_t r = read(STDIN_FILENO, block, sizeof block);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return status_from_errno(errno);
    if (r == 0) return Status();
    bytes->append(block, static_cast<size_t>(r));
  }
}

Status RealEnv::write_file(const char* path, const uint8_t* bytes, size_t n) {
  struct stat info;
  PathKind kind;
  if (stat_path(path, &info, &kind).ok() && kind == PathKind::DIRECTORY) {
    return Status::failure(reason::A_DIRECTORY);
  }
  std::string temp = std::string(path) + ".tmp-XXXXXX";
  const int fd = mkstemp(&temp[0]);
  if (fd < 0) return status_from_errno(errno);
  // mkstemp makes the file for its owner only; give it what a new file gets.
  const mode_t mask = umask(0);
  umask(mask);
  // On the disk before it takes the old file's place, so that a crash
  // leaves the old file or the new one, never an empty one.
  bool good = fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, bytes, n) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && good) {
    good = false;
    error = errno;
  }
  if (good && rename(temp.c_str(), path) != 0) {
    good = false;
    error = errno;
  }
  if (!good) {
    unlink(temp.c_str());
    return status_from_errno(error);
  }
  return Status();
}

Status RealEnv::path_info(const char* path, PathInfo* info) {
  struct stat st;
  PathInfo found;
  const Status status = stat_path(path, &st, &found.kind);
  if (!status.ok()) return status;
  if (found.kind == PathKind::REGULAR_FILE) found.size = static_cast<uint64_t>(st.st_size);
  *info = found;
  return status;
}

Status RealEnv::same_file(const char* a, const char* b, bool* same) {
  *same = false;
  struct stat info_a;
  struct stat info_b;
  PathKind kind_a;
  PathKind kind_b;
  Status status = stat_path(a, &info_a, &kind_a);
  if (status.ok()) status = stat_path(b, &info_b, &kind_b);
  if (!status.ok()) return status;
  *same = kind_a != PathKind::MISSING && kind_b != PathKind::MISSING &&
          info_a.st_dev == info_b.st_dev && info_a.st_ino == info_b.st_ino;
  return status;
}

}  // namespace zirel
