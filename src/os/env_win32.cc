// The environment on Windows: the C runtime's low-level file calls, with the
// standard streams in binary mode, so that the programs' own line-end
// translation is the only one and they write the same bytes as on every
// other system; MoveFileEx puts a new file in place of an existing one, and
// the volume and file ID tell whether two names are one file.
//
// The C runtime splits the command line by the usual rules (a quoted name
// with blanks is one argument, "" an empty one, the quotation marks are not
// part of it). It does not expand wildcards: the shell on POSIX does that,
// the Windows shells do not, and a name is taken as given.
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <stdio.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "os/real_env.h"

// Read by the mingw-w64 start-up code: no wildcard expansion of the
// arguments, whatever the toolchain's default.
extern "C" {
int _dowildcard = 0;
}

namespace zirel {

namespace {

// The descriptor of a standard stream, or -1 when the process has none (it
// was started with that stream closed).
int descriptor_of(FILE* stream) {
  const int fd = _fileno(stream);
  return fd >= 0 ? fd : -1;
}

// Most bytes one _read or _write is asked for (it takes an unsigned int).
constexpr size_t MOST_PER_CALL = 0x40000000u;

bool write_all(int fd, const uint8_t* bytes, size_t n) {
  if (fd < 0) return false;
  while (n > 0) {
    const unsigned want = static_cast<unsigned>(n < MOST_PER_CALL ? n : MOST_PER_CALL);
    const int r = _write(fd, bytes, want);
    if (r <= 0) return false;
    bytes += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

PathKind kind_of(const struct _stati64& info) {
  switch (info.st_mode & _S_IFMT) {
    case _S_IFREG: return PathKind::REGULAR_FILE;
    case _S_IFDIR: return PathKind::DIRECTORY;
    default: return PathKind::OTHER;
  }
}

// _stati64 on `path`; a name that does not exist gives MISSING.
Status stat_path(const char* path, struct _stati64* info, PathKind* kind) {
  if (_stati64(path, info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      *kind = PathKind::MISSING;
      return Status();
    }
    return status_from_errno(errno);
  }
  *kind = kind_of(*info);
  return Status();
}

Status status_from_win32(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND: case ERROR_PATH_NOT_FOUND: return status_from_errno(ENOENT);
    case ERROR_ACCESS_DENIED: case ERROR_SHARING_VIOLATION: return status_from_errno(EACCES);
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: return status_from_errno(ENOSPC);
    case ERROR_WRITE_PROTECT: return status_from_errno(EROFS);
    default: return status_from_errno(EIO);
  }
}

// The volume and file ID of `path`, or found = false when it does not exist.
Status file_id(const char* path, bool* found, BY_HANDLE_FILE_INFORMATION* info) {
  *found = false;
  const HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return Status();
    return status_from_win32(code);
  }
  const bool got = GetFileInformationByHandle(h, info) != 0;
  const DWORD code = GetLastError();
  CloseHandle(h);
  if (!got) return status_from_win32(code);
  *found = true;
  return Status();
}

}  // namespace

RealEnv::RealEnv() {
  const int in = descriptor_of(stdin);
  const int out = descriptor_of(stdout);
  const int err = descriptor_of(stderr);
  if (in >= 0) _setmode(in, _O_BINARY);
  if (out >= 0) _setmode(out, _O_BINARY);
  if (err >= 0) _setmode(err, _O_BINARY);
}

Status RealEnv::open_file(const char* path, File* file) {
  const int fd = _open(path, _O_RDONLY | _O_BINARY);
  struct _stati64 info;
  if (fd < 0) {
    // A directory cannot be opened here at all: "permission denied".
    const int error = errno;
    PathKind kind;
    if (stat_path(path, &info, &kind).ok() && kind == PathKind::DIRECTORY) {
      return Status::failure(reason::A_DIRECTORY);
    }
    return status_from_errno(error);
  }
  Status status;
  if (_fstati64(fd, &info) != 0) {
    status = status_from_errno(errno);
  } else if (kind_of(info) == PathKind::DIRECTORY) {
    status = Status::failure(reason::A_DIRECTORY);
  } else if (kind_of(info) != PathKind::REGULAR_FILE) {
    status = Status::failure(reason::NOT_A_REGULAR_FILE);
  }
  if (!status.ok()) {
    _close(fd);
    return status;
  }
  *file = fd;
  return status;
}

Status RealEnv::read_at(File file, uint64_t offset, uint8_t* buffer, size_t n,
                        size_t* got) {
  *got = 0;
  if (_lseeki64(file, static_cast<__int64>(offset), SEEK_SET) < 0) {
    return status_from_errno(errno);
  }
  while (*got < n) {
    const size_t left = n - *got;
    const int r = _read(file, buffer + *got,
                        static_cast<unsigned>(left < MOST_PER_CALL ? left : MOST_PER_CALL));
    if (r < 0) return status_from_errno(errno);
    if (r == 0) break;
    *got += static_cast<size_t>(r);
  }
  return Status();
}

void RealEnv::close_file(File file) { _close(file); }

bool RealEnv::write(const uint8_t* bytes, size_t n) {
  return write_all(descriptor_of(stdout), bytes, n);
}

void RealEnv::write_error(const char* text) {
  write_all(descriptor_of(stderr), reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

Status RealEnv::read_standard_input(std::string* bytes) {
  bytes->clear();
  const int fd = descriptor_of(stdin);
  if (fd < 0) return Status();  // no standard input: nothing to read
  char block[64 * 1024];
  for (;;) {
    const int r = _read(fd, block, sizeof block);
    if (r < 0) return status_from_errno(errno);
    if (r == 0) return Status();
    bytes->append(block, static_cast<size_t>(r));
  }
}

Status RealEnv::write_file(const char* path, const uint8_t* bytes, size_t n) {
  struct _stati64 info;
  PathKind kind;
  if (stat_path(path, &info, &kind).ok() && kind == PathKind::DIRECTORY) {
    return Status::failure(reason::A_DIRECTORY);
  }
  // A name of our own beside the target: the process id and a counter.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = std::string(path) + ".tmp-" + std::to_string(_getpid()) + "-" +
           std::to_string(attempt);
    fd = _open(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
               _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return status_from_errno(errno);
  // On the disk before it takes the old file's place.
  bool good = write_all(fd, bytes, n) && _commit(fd) == 0;
  Status status = good ? Status() : status_from_errno(errno);
  if (_close(fd) != 0 && good) {
    good = false;
    status = status_from_errno(errno);
  }
  if (good && !MoveFileExA(temp.c_str(), path,
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    good = false;
    status = status_from_win32(GetLastError());
  }
  if (!good) _unlink(temp.c_str());
  return status;
}

Status RealEnv::path_info(const char* path, PathInfo* info) {
  struct _stati64 st;
  PathInfo found;
  const Status status = stat_path(path, &st, &found.kind);
  if (!status.ok()) return status;
  if (found.kind == PathKind::REGULAR_FILE) found.size = static_cast<uint64_t>(st.st_size);
  *info = found;
  return status;
}

Status RealEnv::same_file(const char* a, const char* b, bool* same) {
  *same = false;
  bool found_a;
  bool found_b;
  BY_HANDLE_FILE_INFORMATION info_a;
  BY_HANDLE_FILE_INFORMATION info_b;
  Status status = file_id(a, &found_a, &info_a);
  if (status.ok()) status = file_id(b, &found_b, &info_b);
  if (!status.ok() || !found_a || !found_b) return status;
  *same = info_a.dwVolumeSerialNumber == info_b.dwVolumeSerialNumber &&
          info_a.nFileIndexHigh == info_b.nFileIndexHigh &&
          info_a.nFileIndexLow == info_b.nFileIndexLow;
  return status;
}

}  // namespace zirel
