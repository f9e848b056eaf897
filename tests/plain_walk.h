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
      item.size = 2 + (item.code < 0 ? 0 : CONTROL_CODES[static_cast<size_t>(item.code)].skip);
    } else if (first == 0xCD) {
      item.kind = Kind::BREAK;
    }
    walk.items.push_back(item);
    pos += item.size;
  }
  return walk;
}

}  // namespace zirel_test

#endif  // ZIREL_TESTS_PLAIN_WALK_H_
