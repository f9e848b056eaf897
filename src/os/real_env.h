// The environment of the running process: files on the disk and the
// process's standard streams. One implementation per system: env_posix.cc
// and env_win32.cc; both report failures in the words of core/env.h.
#ifndef ZIREL_OS_REAL_ENV_H_
#define ZIREL_OS_REAL_ENV_H_

#include "core/env.h"

namespace zirel {

// Standard output and standard error take bytes unchanged (binary mode on
// Windows), so that only the programs' own line-end translation applies; a
// reader of standard output that goes away is a failed write, not a signal,
// and write_output tells it apart (OUTPUT_CLOSED).
class RealEnv : public Env {
 public:
  RealEnv();
  Status open_file(const char* path, File* file) override;
  Status read_at(File file, uint64_t offset, uint8_t* buffer, size_t n,
                 size_t* got) override;
  void close_file(File file) override;
  bool write(const uint8_t* bytes, size_t n) override;
  Status write_output(const uint8_t* bytes, size_t n) override;
  void write_error(const char* text) override;
  bool error_is_terminal() override;
  uint64_t milliseconds() override;
  Status read_standard_input(uint8_t* buffer, size_t n, size_t* got) override;
  Status write_file(const char* path, const uint8_t* bytes, size_t n) override;
  Status path_info(const char* path, PathInfo* info) override;
  Status same_file(const char* a, const char* b, bool* same) override;
  UiLanguage ui_language() override;
};

// For a program whose messages are UTF-8 text: while it lives, a console
// shows standard output and standard error as UTF-8 (on Windows the
// console's output code page is UTF-8, and the one it had comes back at the
// end); bytes written to a file or a pipe are the same either way. Nothing
// to do on POSIX, where a terminal takes the bytes as they are.
class Utf8Console {
 public:
  Utf8Console();
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  unsigned previous_ = 0;  // the code page to restore, 0 for none
};

// What follows is shared by both systems' implementations (env_common.cc)
// or given by each (look_up).

// The status for the C library's error number `error` (errno), in the words
// of core/env.h.
Status status_from_errno(int error);

// The status of opening a name of `kind` for reading: only a regular file
// may be read.
Status status_of_kind(PathKind kind);

// Which file a name stands for: equal for two names of the same file.
struct FileIdentity {
  uint64_t device = 0;  // the device, or the volume on Windows
  uint64_t file = 0;    // the inode, or the file ID on Windows
};

// Opens `path` for reading, as RealEnv::open_file does before it checks
// what the name is. Given by each system's implementation.
Status open_descriptor(const char* path, int* fd);

// What the open file `fd` is. Given by each system's implementation.
Status kind_of_descriptor(int fd, PathKind* kind);

// What `path` is (following links), and with `id` not null which file it is.
// A name that does not exist is MISSING, not a failure.
Status look_up(const char* path, PathInfo* info, FileIdentity* id);

// Writes `n` bytes as the file `path` through a new temporary file beside
// it that then takes its place, as RealEnv::write_file does once it has
// checked that `path` is no directory. Given by each system's implementation.
Status replace_file(const char* path, const uint8_t* bytes, size_t n);

// A temporary name beside `path`: `path` followed by `room` more bytes, the
// first of them zero (the caller writes its own ending there). Freed with
// std::free; null when memory is short. Plain C memory, so that the programs
// that never write a file carry no string handling for it.
char* temporary_name(const char* path, size_t room);

// The kind and size of the existing name `path`; false, with errno set,
// when the system cannot say. Given by each system's implementation.
bool stat_name(const char* path, PathInfo* info);

// Which file the existing name `path` is. Given by each system's
// implementation.
Status identity_of(const char* path, FileIdentity* id);

}  // namespace zirel

#endif  // ZIREL_OS_REAL_ENV_H_
