// The walk over the message region's items, written once for everything
// that reads the region: the decoder, the census and the relative search.
//
// An item is recognised by its first byte alone:
//   ESCAPE_BYTE (0x7F)  a control item of 2 + n bytes: the escape, a code byte
//                       and the code's n argument bytes (CONTROL_CODES[code])
//   BREAK_BYTE (0xCD)   a line break, 1 byte
//   any other byte      a glyph, 1 byte
// Code and argument bytes are stepped over, never taken for items.
//
// The walk starts at the region's first byte and ends after the item that
// holds the region's last byte (as its first byte, its code byte or an
// argument byte). Where the image ends early, a byte it lacks reads as end
// of file: an item whose first byte is missing is not walked, and the walk
// ends there (TRUNCATED); a control item whose code byte is missing is a
// code without action (2 bytes), and one whose argument bytes are missing is
// walked in full.
//
// The walk hands its visitor the runs of consecutive glyph items, and every
// break and control item in a call of its own; what the items mean (text,
// wrap, counts, words) is the visitor's.
#ifndef ZIREL_CORE_ITEM_WALK_H_
#define ZIREL_CORE_ITEM_WALK_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/control_codes.h"
#include "core/region.h"

namespace zirel {

// What a read yields where the image has no byte.
constexpr int END_OF_FILE = -1;

// True for the first byte of a glyph item.
constexpr bool is_glyph_byte(uint8_t b) { return b != ESCAPE_BYTE && b != BREAK_BYTE; }

// is_glyph_byte as a table, for loops that test a byte in one look-up.
constexpr std::array<bool, 256> glyph_byte_table() {
  std::array<bool, 256> table{};
  for (size_t b = 0; b < 256; ++b) table[b] = is_glyph_byte(static_cast<uint8_t>(b));
  return table;
}
constexpr std::array<bool, 256> IS_GLYPH_BYTE = glyph_byte_table();

// The size of a control item whose code byte is `code` (END_OF_FILE when
// the image lacks it): 2 + the code's argument bytes.
inline size_t control_item_size(int code) {
  return code == END_OF_FILE ? 2 : CONTROL_ITEM_SIZE[static_cast<uint8_t>(code)];
}

// The bytes a walk looks at: `loaded` bytes the image has from the region's
// start on, of a region of `region_size` bytes (REGION_SIZE in the tool,
// smaller in tests). Offsets count from the region's first byte.
struct RegionBytes {
  const uint8_t* bytes;
  size_t loaded;
  size_t region_size;

  // Items start only below this offset: the region's end or the image's.
  size_t item_end() const { return loaded < region_size ? loaded : region_size; }
  // The byte after offset `at`, or END_OF_FILE where the image has none.
  int byte_after(size_t at) const {
    return at + 1 < loaded ? static_cast<int>(bytes[at + 1]) : END_OF_FILE;
  }
};

// The end of the run of glyph items that starts at `pos`: the offset of the
// first byte from `pos` on that is not a glyph's, or `end`. Nothing at or
// after `end` is read. Eight bytes are tested at a time where the machine
// allows: in a word XORed with a repeated byte, the bytes equal to that byte
// become zero, and (x - ONES) & ~x & HIGHS marks the lowest zero byte
// exactly (a borrow can only mark bytes above it).
inline size_t glyph_run_end(const uint8_t* bytes, size_t pos, size_t end) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  constexpr uint64_t ONES = 0x0101010101010101u;
  constexpr uint64_t HIGHS = 0x8080808080808080u;
  while (pos + 8 <= end) {
    uint64_t word;
    std::memcpy(&word, bytes + pos, 8);
    const uint64_t escapes = word ^ (ONES * ESCAPE_BYTE);
    const uint64_t breaks = word ^ (ONES * BREAK_BYTE);
    const uint64_t marks = (((escapes - ONES) & ~escapes) | ((breaks - ONES) & ~breaks)) & HIGHS;
    if (marks != 0) return pos + static_cast<size_t>(__builtin_ctzll(marks) / 8);
    pos += 8;
  }
#endif
  while (pos < end && is_glyph_byte(bytes[pos])) ++pos;
  return pos;
}

// Walks the items of `region` in order. The visitor has:
//   size_t glyphs(size_t pos, size_t end)
//       takes the glyph items from `pos` on, in order, and returns the offset
//       of the first item it did not take: the first byte from `pos` on that
//       is not a glyph's (is_glyph_byte), or `end`; it may stop earlier, at a
//       glyph, and is then called again there. It reads nothing at or after
//       `end`; called with `pos` at or past `end` (after an item that ran
//       over it), it takes nothing and returns `pos`. It is called at the region's start and after
//       every break and control item, so at the top of every item that does not continue its run of
//       glyphs; a visitor that just needs the run calls glyph_run_end(bytes, pos, end).
//   void line_break(size_t at)
//       a break item at `at`
//   void control(size_t at, int code, size_t size)
//       a control item at `at` of `size` bytes; `code` is END_OF_FILE when
//       the image lacks the code byte
// Returns how the walk ended.
template <class Visitor>
DecodeEnd walk_items(const RegionBytes& region, Visitor& visitor) {
  const uint8_t* const bytes = region.bytes;
  const size_t item_end = region.item_end();
  size_t pos = 0;
  for (;;) {
    pos = visitor.glyphs(pos, item_end);
    if (pos >= item_end) break;
    const uint8_t first = bytes[pos];
    if (first == ESCAPE_BYTE) {
      const int code = region.byte_after(pos);
      const size_t size = control_item_size(code);
      visitor.control(pos, code, size);
      pos += size;
    } else if (first == BREAK_BYTE) {
      visitor.line_break(pos);
      pos += 1;
    }
  }
  return pos < region.region_size ? DecodeEnd::TRUNCATED : DecodeEnd::COMPLETE;
}

}  // namespace zirel

#endif  // ZIREL_CORE_ITEM_WALK_H_
