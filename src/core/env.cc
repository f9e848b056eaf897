/*
 * Decides the messages' language from the locale variables, and reads a whole named file or all of
 * standard input into a string through an `Env`. Both readers clear the string first and read in
 * 64 KiB blocks.
 */
#include "core/env.h"

#include <initializer_list>

namespace zirel {

UiLanguage language_of_locale(const char* lc_all, const char* lc_messages, const char* lang) {
  for (const char* value : {lc_all, lc_messages, lang}) {
    if (value == nullptr || value[0] == '\0') continue;
    // Only the first set, non-empty variable decides, so a later "ja" is ignored behind an English
    // one.
    return value[0] == 'j' && value[1] == 'a' ? UiLanguage::JAPANESE : UiLanguage::ENGLISH;
  }
  return UiLanguage::ENGLISH;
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
    // Grows the string by a full block so `read_at` can write into it, then cuts it back to what
    // arrived.
    bytes->resize(at + BLOCK);
    size_t got = 0;
    status = env.read_at(file, at, reinterpret_cast<uint8_t*>(&(*bytes)[at]), BLOCK, &got);
    bytes->resize(at + got);
    if (!status.ok() || got < BLOCK) break;
  }
  env.close_file(file);
  // A failed read leaves no partial bytes behind.
  if (!status.ok()) bytes->clear();
  return status;
}

Status read_all_standard_input(Env& env, std::string* bytes) {
  bytes->clear();
  uint8_t block[64 * 1024];
  for (;;) {
    size_t got = 0;
    const Status status = env.read_standard_input(block, sizeof block, &got);
    // A read error returns with the bytes read so far still in `*bytes`.
    if (!status.ok() || got == 0) return status;
    bytes->append(reinterpret_cast<const char*>(block), got);
  }
}

}  // namespace zirel
