// The message region's items found one at a time, the plainest way, straight
// from the control-code table: what the item walk, the census and the search
// are checked against (by the tests and the fuzz target fuzz_search).
#ifndef ZIREL_TESTS_PLAIN_WALK_H_
#define ZIREL_TESTS_PLAIN_WALK_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/control_codes.h"
#include "core/decoder.h"

namespace zirel_test {

enum class Kind { GLYPH, BREAK, CONTROL };

struct PlainItem {
  size_t pos;
  Kind kind;
  size_t size;
  int code;  // a control item's code byte, -1 when the image lacks it

  bool operator==(const PlainItem& o) const {
    return pos == o.pos && kind == o.kind && size == o.size && code == o.code;
  }
};

struct PlainWalk {
  std::vector<PlainItem> items;
  bool truncated = false;  // the image ended before an item's first byte
};

// Items start at the region's first byte; each takes its bytes; the walk
// ends after the item holding the region's last byte, or where the image
// has no first byte for the next item.
inline PlainWalk plain_walk(const uint8_t* bytes, size_t loaded, size_t region_size) {
  PlainWalk walk;
  size_t pos = 0;
  while (pos < region_size) {
    if (pos >= loaded) {
      walk.truncated = true;
      break;
    }
    const uint8_t first = bytes[pos];
    PlainItem item{pos, Kind::GLYPH, 1, -1};
    if (first == 0x7F) {
      item.kind = Kind::CONTROL;
      item.code = pos + 1 < loaded ? bytes[pos + 1] : -1;
      item.size =
          2 + (item.code < 0 ? 0 : zirel::CONTROL_CODES[static_cast<size_t>(item.code)].skip);
    } else if (first == 0xCD) {
      item.kind = Kind::BREAK;
    }
    walk.items.push_back(item);
    pos += item.size;
  }
  return walk;
}

// Whether a word matches at item j, by the definition of the relative
// search: its letters stand on consecutive glyph items; two letters of the
// order (index >= 0) differ in code as they differ in index; a pair of
// letters of which one is free (index < 0) stands on equal codes exactly
// when the two letters are equal.
inline bool plain_match(const uint8_t* bytes, const std::vector<PlainItem>& items, size_t j,
                        const std::vector<uint32_t>& letters, const std::vector<int>& index) {
  const size_t k = letters.size();
  if (j + k > items.size()) return false;
  for (size_t i = 0; i < k; ++i) {
    if (items[j + i].kind != Kind::GLYPH) return false;
  }
  const auto code = [&](size_t i) { return int{bytes[items[j + i].pos]}; };
  for (size_t a = 0; a < k; ++a) {
    for (size_t b = 0; b < k; ++b) {
      if (index[a] >= 0 && index[b] >= 0) {
        if (code(a) - code(b) != index[a] - index[b]) return false;
      } else if ((letters[a] == letters[b]) != (code(a) == code(b))) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace zirel_test

#endif  // ZIREL_TESTS_PLAIN_WALK_H_
