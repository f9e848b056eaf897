// The C library's error numbers in the words every message uses; POSIX and
// the Windows C runtime set the same errno names.
#include <cerrno>

#include "os/real_env.h"

namespace zirel {

Status status_from_errno(int error) {
  switch (error) {
    case ENOENT: return Status::failure(reason::NO_SUCH_FILE);
    case EACCES: case EPERM: return Status::failure(reason::PERMISSION_DENIED);
    case EISDIR: return Status::failure(reason::A_DIRECTORY);
    case ENOTDIR: return Status::failure(reason::NOT_A_DIRECTORY_IN_PATH);
    case ENOSPC: return Status::failure(reason::NO_SPACE);
    case EROFS: return Status::failure(reason::READ_ONLY);
    default: return Status::failure(reason::IO_ERROR);
  }
}

}  // namespace zirel
