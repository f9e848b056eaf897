// What a file is, for the page's two file slots: the core's one rule set
// (core/file_kind.h), its verdict a number (FILE_KIND in core-constants.mjs).
#include <cstddef>
#include <cstdint>

#include "core/file_kind.h"

// The kind of a file of `size` bytes whose first `n` bytes are at `bytes`.
extern "C" __attribute__((export_name("zirel_classify_file"))) int zirel_classify_file(
    const uint8_t* bytes, size_t n, double size) {
  const uint64_t whole = size > static_cast<double>(n) ? static_cast<uint64_t>(size) : n;
  return static_cast<int>(zirel::classify_file(bytes, n, whole));
}
