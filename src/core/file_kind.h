// What a file is, told from its bytes alone (never from its name), by the
// one rule set that the table program, the text-table reader and the page
// all use: an N64 image in any byte order, a table file (the 512 bytes
// n64zirelcnv reads), a text table and its encoding, or something else.
//
// The rules, in order:
//   empty                                   EMPTY
//   starts 80 37 12 40 / 37 80 40 12 / 40 12 37 80
//                                           an N64 image, by byte order
//   starts FF FE / FE FF                    UTF-16 text with a byte-order mark
//   zero bytes always at even or always at odd offsets, and short lines
//                                           UTF-16 text without one
//   two or more zero bytes (one, at 512 bytes): binary; a table file when
//   at most BINARY_TABLE_LARGEST bytes, else OTHER
//   a line that begins as an entry does (XX= or XX:), and at most one zero
//   byte                                    a text table: UTF-8 with a
//                                           byte-order mark, UTF-8, else
//                                           Shift_JIS
//   one zero byte, or 512 bytes, or fewer that are not UTF-8 in lines
//                                           a table file (every cell full)
//   the rest                                a text table that holds no
//                                           entry (its reader says so)
// So 512 bytes of "A" are a table file, whatever the file is called.
#ifndef ZIREL_CORE_FILE_KIND_H_
#define ZIREL_CORE_FILE_KIND_H_

#include <cstddef>
#include <cstdint>

namespace zirel {

// The numbers are fixed: the page reads them.
enum class FileKind : uint8_t {
  EMPTY = 0,
  TABLE = 1,  // a table file (any size up to BINARY_TABLE_LARGEST)
  TEXT_TABLE_UTF8 = 2,
  TEXT_TABLE_UTF8_BOM = 3,
  TEXT_TABLE_SHIFT_JIS = 4,
  TEXT_UTF16_LE_BOM = 5,  // UTF-16: a text table in an encoding no reader takes
  TEXT_UTF16_BE_BOM = 6,
  TEXT_UTF16_LE = 7,
  TEXT_UTF16_BE = 8,
  IMAGE_BIG_ENDIAN = 9,      // .z64, the order n64zirelcnv reads
  IMAGE_BYTE_SWAPPED = 10,   // .v64
  IMAGE_LITTLE_ENDIAN = 11,  // .n64
  OTHER = 12,                // a binary file too large for a table
};

// A binary file larger than this is no table file.
constexpr uint64_t BINARY_TABLE_LARGEST = 0x10000;  // 64 KiB

inline bool is_image_kind(FileKind k) {
  return k == FileKind::IMAGE_BIG_ENDIAN || k == FileKind::IMAGE_BYTE_SWAPPED ||
         k == FileKind::IMAGE_LITTLE_ENDIAN;
}
inline bool is_utf16_kind(FileKind k) {
  return k >= FileKind::TEXT_UTF16_LE_BOM && k <= FileKind::TEXT_UTF16_BE;
}
// A text table the text-table reader reads (UTF-8 or Shift_JIS).
inline bool is_text_table_kind(FileKind k) {
  return k >= FileKind::TEXT_TABLE_UTF8 && k <= FileKind::TEXT_TABLE_SHIFT_JIS;
}

// The kind of a file of `size` bytes whose first `n` are at `bytes` (all
// of them, or as many as the caller read: a verdict that needs the rest
// takes what it has).
FileKind classify_file(const uint8_t* bytes, size_t n, uint64_t size);

}  // namespace zirel

#endif  // ZIREL_CORE_FILE_KIND_H_
