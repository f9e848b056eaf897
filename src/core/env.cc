#include "core/env.h"

namespace zirel {

Status Env::read_standard_input(std::string* /*bytes*/) {
  return Status::failure(reason::NOT_AVAILABLE);
}

Status Env::write_file(const char* /*path*/, const uint8_t* /*bytes*/, size_t /*n*/) {
  return Status::failure(reason::NOT_AVAILABLE);
}

Status Env::path_info(const char* /*path*/, PathInfo* /*info*/) {
  return Status::failure(reason::NOT_AVAILABLE);
}

Status Env::same_file(const char* /*a*/, const char* /*b*/, bool* same) {
  *same = false;
  return Status::failure(reason::NOT_AVAILABLE);
}

Status read_file(Env& env, const char* path, std::string* bytes) {
  bytes->clear();
  Env::File file;
  Status status = env.open_file(path, &file);
  if (!status.ok()) return status;
  // In blocks until one comes back short: the size known beforehand could
  // change while the file is read.
  constexpr size_t BLOCK = 64 * 1024;
  for (;;) {
    const size_t at = bytes->size();
    bytes->resize(at + BLOCK);
    size_t got = 0;
    status = env.read_at(file, at, reinterpret_cast<uint8_t*>(&(*bytes)[at]), BLOCK, &got);
    bytes->resize(at + got);
    if (!status.ok() || got < BLOCK) break;
  }
  env.close_file(file);
  if (!status.ok()) bytes->clear();
  return status;
}

}  // namespace zirel
