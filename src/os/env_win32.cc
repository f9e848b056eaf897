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
#include <cstdio>
#include <cstdlib>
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

// Most bytes one write to a standard stream is asked for: the room of a
// pipe. A write larger than the room left in a pipe whose reader then goes
// away fails under wine with no reason given; one that fits fails with the
// pipe's own.
constexpr size_t MOST_PER_STREAM_CALL = 0x10000u;

// How a write ended.
enum class Written { ALL, CLOSED, FAILED };

// Writes all `n` bytes. CLOSED when the other end is a pipe whose reader has
// closed it: the system says ERROR_NO_DATA (the pipe is being closed),
// ERROR_BROKEN_PIPE or ERROR_PIPE_NOT_CONNECTED (no process at the other
// end; wine's word for it), or the C runtime EPIPE. FAILED, with errno set,
// for any other failure.
// At most `per_call` bytes are asked for at a time.
Written write_all(int fd, const uint8_t* bytes, size_t n, size_t per_call = MOST_PER_CALL) {
  if (fd < 0) {
    errno = EBADF;
    return Written::FAILED;
  }
  while (n > 0) {
    const unsigned want = static_cast<unsigned>(n < per_call ? n : per_call);
    SetLastError(0);
    errno = 0;
    const int r = _write(fd, bytes, want);
    if (r <= 0) {
      const DWORD error = GetLastError();
      if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
          error == ERROR_PIPE_NOT_CONNECTED || errno == EPIPE) {
        return Written::CLOSED;
      }
      if (r == 0) errno = EIO;
      return Written::FAILED;
    }
    bytes += r;
    n -= static_cast<size_t>(r);
  }
  return Written::ALL;
}

PathKind kind_of(const struct _stati64& info) {
  switch (info.st_mode & _S_IFMT) {
    case _S_IFREG: return PathKind::REGULAR_FILE;
    case _S_IFDIR: return PathKind::DIRECTORY;
    default: return PathKind::OTHER;
  }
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

}  // namespace

// The volume and file ID.
Status identity_of(const char* path, FileIdentity* id) {
  const HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return status_from_win32(GetLastError());
  BY_HANDLE_FILE_INFORMATION info;
  const bool got = GetFileInformationByHandle(h, &info) != 0;
  const DWORD code = GetLastError();
  CloseHandle(h);
  if (!got) return status_from_win32(code);
  id->device = info.dwVolumeSerialNumber;
  id->file = static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  return Status();
}

bool stat_name(const char* path, PathInfo* info) {
  struct _stati64 st;
  if (_stati64(path, &st) != 0) return false;
  info->kind = kind_of(st);
  info->size = info->kind == PathKind::REGULAR_FILE ? static_cast<uint64_t>(st.st_size) : 0;
  return true;
}

RealEnv::RealEnv() {
  const int in = descriptor_of(stdin);
  const int out = descriptor_of(stdout);
  const int err = descriptor_of(stderr);
  if (in >= 0) _setmode(in, _O_BINARY);
  if (out >= 0) _setmode(out, _O_BINARY);
  if (err >= 0) _setmode(err, _O_BINARY);
}

UiLanguage RealEnv::ui_language() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? UiLanguage::JAPANESE
                                                                    : UiLanguage::ENGLISH;
}

Utf8Console::Utf8Console() {
  // Only when one of the streams is a console: the code page then shapes
  // what the window shows, never the bytes written.
  DWORD mode;
  const bool console = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
                       GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode);
  if (!console) return;
  const UINT page = GetConsoleOutputCP();
  if (page != 0 && page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) previous_ = page;
}

Utf8Console::~Utf8Console() {
  if (previous_ != 0) SetConsoleOutputCP(previous_);
}

Status open_descriptor(const char* path, int* fd) {
  *fd = _open(path, _O_RDONLY | _O_BINARY);
  if (*fd >= 0) return Status();
  // A directory cannot be opened here at all: "permission denied".
  const int error = errno;
  PathInfo found;
  if (look_up(path, &found, nullptr).ok() && found.kind == PathKind::DIRECTORY) {
    return Status::failure(reason::A_DIRECTORY);
  }
  return status_from_errno(error);
}

Status kind_of_descriptor(int fd, PathKind* kind) {
  struct _stati64 info;
  if (_fstati64(fd, &info) != 0) return status_from_errno(errno);
  *kind = kind_of(info);
  return Status();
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

bool RealEnv::write(const uint8_t* bytes, size_t n) { return write_output(bytes, n).ok(); }

Status RealEnv::write_output(const uint8_t* bytes, size_t n) {
  switch (write_all(descriptor_of(stdout), bytes, n, MOST_PER_STREAM_CALL)) {
    case Written::ALL: return Status();
    case Written::CLOSED: return Status::failure(reason::OUTPUT_CLOSED);
    default: return status_from_errno(errno);
  }
}

void RealEnv::write_error(const char* text) {
  write_all(descriptor_of(stderr), reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

bool RealEnv::error_is_terminal() {
  const int fd = descriptor_of(stderr);
  return fd >= 0 && _isatty(fd) != 0;
}

uint64_t RealEnv::milliseconds() { return GetTickCount64(); }

Status RealEnv::read_standard_input(uint8_t* buffer, size_t n, size_t* got) {
  *got = 0;
  const int fd = descriptor_of(stdin);
  if (fd < 0) return Status();  // no standard input: nothing to read
  const int r = _read(fd, buffer, static_cast<unsigned>(n < MOST_PER_CALL ? n : MOST_PER_CALL));
  if (r < 0) return status_from_errno(errno);
  *got = static_cast<size_t>(r);
  return Status();
}

Status replace_file(const char* path, const uint8_t* bytes, size_t n) {
  // A name of our own beside the target: the process id and a counter.
  const size_t room = 32;
  char* temp = temporary_name(path, room);
  if (temp == nullptr) return Status::failure(reason::IO_ERROR);
  char* ending = temp + std::strlen(temp);
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    std::snprintf(ending, room + 1, ".tmp-%d-%d", _getpid(), attempt);
    fd = _open(temp, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    std::free(temp);
    return status_from_errno(error);
  }
  // On the disk before it takes the old file's place.
  bool good = write_all(fd, bytes, n) == Written::ALL && _commit(fd) == 0;
  Status status = good ? Status() : status_from_errno(errno);
  if (_close(fd) != 0 && good) {
    good = false;
    status = status_from_errno(errno);
  }
  if (good && !MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    good = false;
    status = status_from_win32(GetLastError());
  }
  if (!good) _unlink(temp);
  std::free(temp);
  return status;
}

}  // namespace zirel
