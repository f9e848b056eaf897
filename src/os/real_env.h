// The environment of the running process: files on the disk and the
// process's standard streams. One implementation per system: env_posix.cc
// and env_win32.cc; both report failures in the words of core/env.h.
#ifndef ZIREL_OS_REAL_ENV_H_
#define ZIREL_OS_REAL_ENV_H_

#include "core/env.h"

namespace zirel {

// Standard output and standard error take bytes unchanged (binary mode on
// Windows), so that only the programs' own line-end translation applies; a
// reader of standard output that goes away is a failed write, not a signal.
class RealEnv : public Env {
 public:
  RealEnv();
  Status open_file(const char* path, File* file) override;
  Status read_at(File file, uint64_t offset, uint8_t* buffer, size_t n,
                 size_t* got) override;
  void close_file(File file) override;
  bool write(const uint8_t* bytes, size_t n) override;
  void write_error(const char* text) override;
  Status read_standard_input(std::string* bytes) override;
  Status write_file(const char* path, const uint8_t* bytes, size_t n) override;
  Status path_info(const char* path, PathInfo* info) override;
  Status same_file(const char* a, const char* b, bool* same) override;
};

// The status for the C library's error number `error` (errno), in the words
// of core/env.h. Shared by both systems' implementations.
Status status_from_errno(int error);

}  // namespace zirel

#endif  // ZIREL_OS_REAL_ENV_H_
