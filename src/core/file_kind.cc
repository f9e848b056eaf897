#include "core/file_kind.h"

#include "core/char_table.h"
#include "core/utf8.h"

namespace zirel {

namespace {

// The first four bytes of an N64 image in each byte order.
struct ImageStart {
  uint8_t bytes[4];
  FileKind kind;
};
const ImageStart IMAGE_STARTS[] = {
    {{0x80, 0x37, 0x12, 0x40}, FileKind::IMAGE_BIG_ENDIAN},
    {{0x37, 0x80, 0x40, 0x12}, FileKind::IMAGE_BYTE_SWAPPED},
    {{0x40, 0x12, 0x37, 0x80}, FileKind::IMAGE_LITTLE_ENDIAN},
};

bool is_hex_digit(uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Whether a line begins as an entry of a text table does: XX= or XX:.
bool has_entry_line(const uint8_t* bytes, size_t n) {
  for (size_t line = 0; line < n;) {
    if (line + 3 <= n && is_hex_digit(bytes[line]) && is_hex_digit(bytes[line + 1]) &&
        (bytes[line + 2] == '=' || bytes[line + 2] == ':')) {
      return true;
    }
    while (line < n && bytes[line] != '\n') ++line;
    ++line;
  }
  return false;
}

bool is_utf8(const uint8_t* bytes, size_t n) {
  uint32_t cp;
  for (size_t i = 0; i < n;) {
    const size_t length = utf8_sequence(bytes + i, n - i, &cp);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

FileKind text_table_kind(const uint8_t* bytes, size_t n) {
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    return FileKind::TEXT_TABLE_UTF8_BOM;
  }
  return is_utf8(bytes, n) ? FileKind::TEXT_TABLE_UTF8 : FileKind::TEXT_TABLE_SHIFT_JIS;
}

}  // namespace

FileKind classify_file(const uint8_t* bytes, size_t n, uint64_t size) {
  if (size == 0) return FileKind::EMPTY;
  if (n >= 4) {
    for (const ImageStart& start : IMAGE_STARTS) {
      if (bytes[0] == start.bytes[0] && bytes[1] == start.bytes[1] && bytes[2] == start.bytes[2] &&
          bytes[3] == start.bytes[3]) {
        return start.kind;
      }
    }
  }
  if (n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return FileKind::TEXT_UTF16_LE_BOM;
  if (n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return FileKind::TEXT_UTF16_BE_BOM;

  size_t zeros[2] = {0, 0};
  size_t line_ends = 0;
  for (size_t i = 0; i < n; ++i) {
    if (bytes[i] == 0) ++zeros[i % 2];
    if (bytes[i] == '\n') ++line_ends;
  }
  // UTF-16: the high bytes of its ASCII characters are zero, always at
  // even or always at odd offsets, and its lines are short. (A table file
  // of one-byte cells has the zeros, but hardly a line end.)
  if (n >= 4 && line_ends * 64 >= n) {
    for (size_t at = 0; at < 2; ++at) {
      const size_t here = (n + 1 - at) / 2;
      if (zeros[at] * 2 >= here && zeros[1 - at] * 10 < zeros[at]) {
        // Zeros at odd offsets: the high byte follows, little-endian.
        return at == 1 ? FileKind::TEXT_UTF16_LE : FileKind::TEXT_UTF16_BE;
      }
    }
  }
  const size_t all_zeros = zeros[0] + zeros[1];
  const bool binary = all_zeros >= 2 || (all_zeros == 1 && size == TABLE_FILE_BYTES);
  if (binary) return size <= BINARY_TABLE_LARGEST ? FileKind::TABLE : FileKind::OTHER;
  if (has_entry_line(bytes, n)) return text_table_kind(bytes, n);
  // No entry: a table file whose cells are all full, unless it is plainly
  // text (UTF-8 in lines), which its reader then says is no text table.
  const bool plain_text = line_ends > 0 && is_utf8(bytes, n);
  if (all_zeros == 1 || size == TABLE_FILE_BYTES || (size < TABLE_FILE_BYTES && !plain_text)) {
    return size <= BINARY_TABLE_LARGEST ? FileKind::TABLE : FileKind::OTHER;
  }
  return text_table_kind(bytes, n);
}

}  // namespace zirel
