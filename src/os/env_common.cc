// The OS layer's parts that are the same on every system: the C library's
// error numbers in the words every message uses (POSIX and the Windows C
// runtime set the same errno names), and what a name is, on top of each
// system's look_up.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "os/real_env.h"

namespace zirel {

Status status_from_errno(int error) {
  switch (error) {
    case ENOENT:
      return Status::failure(reason::NO_SUCH_FILE);
    case EACCES:
    case EPERM:
      return Status::failure(reason::PERMISSION_DENIED);
    case EISDIR:
      return Status::failure(reason::A_DIRECTORY);
    case ENOTDIR:
      return Status::failure(reason::NOT_A_DIRECTORY_IN_PATH);
    case ENOSPC:
      return Status::failure(reason::NO_SPACE);
    case EROFS:
      return Status::failure(reason::READ_ONLY);
    default:
      return Status::failure(reason::IO_ERROR);
  }
}

Status status_of_kind(PathKind kind) {
  switch (kind) {
    case PathKind::REGULAR_FILE:
      return Status();
    case PathKind::MISSING:
      return Status::failure(reason::NO_SUCH_FILE);
    case PathKind::DIRECTORY:
      return Status::failure(reason::A_DIRECTORY);
    default:
      return Status::failure(reason::NOT_A_REGULAR_FILE);
  }
}

Status look_up(const char* path, PathInfo* info, FileIdentity* id) {
  *info = PathInfo();
  if (!stat_name(path, info)) {
    *info = PathInfo();
    return errno == ENOENT || errno == ENOTDIR ? Status() : status_from_errno(errno);
  }
  return id != nullptr ? identity_of(path, id) : Status();
}

Status RealEnv::open_file(const char* path, File* file) {
  int fd = -1;
  Status status = open_descriptor(path, &fd);
  if (!status.ok()) return status;
  // When the open file cannot be looked at, that reason, never a guess.
  PathKind kind = PathKind::OTHER;
  status = kind_of_descriptor(fd, &kind);
  if (status.ok()) status = status_of_kind(kind);
  if (!status.ok()) {
    close_file(fd);
    return status;
  }
  *file = fd;
  return status;
}

Status RealEnv::write_file(const char* path, const uint8_t* bytes, size_t n) {
  PathInfo info;
  if (look_up(path, &info, nullptr).ok() && info.kind == PathKind::DIRECTORY) {
    return Status::failure(reason::A_DIRECTORY);
  }
  return replace_file(path, bytes, n);
}

char* temporary_name(const char* path, size_t room) {
  const size_t length = std::strlen(path);
  char* name = static_cast<char*>(std::malloc(length + room + 1));
  if (name == nullptr) return nullptr;
  std::memcpy(name, path, length);
  name[length] = '\0';
  return name;
}

Status RealEnv::path_info(const char* path, PathInfo* info) { return look_up(path, info, nullptr); }

Status RealEnv::same_file(const char* a, const char* b, bool* same) {
  *same = false;
  PathInfo info_a;
  PathInfo info_b;
  FileIdentity id_a;
  FileIdentity id_b;
  Status status = look_up(a, &info_a, &id_a);
  if (status.ok()) status = look_up(b, &info_b, &id_b);
  *same = status.ok() && info_a.kind != PathKind::MISSING && info_b.kind != PathKind::MISSING &&
          id_a.device == id_b.device && id_a.file == id_b.file;
  return status;
}

}  // namespace zirel
