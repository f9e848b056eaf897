// The census of the message region: how many glyph items of each code the
// text uses, and, with a character table, how much of that text the table
// covers. Translators start a table from these counts.
#ifndef ZIREL_CORE_CENSUS_H_
#define ZIREL_CORE_CENSUS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/char_table.h"
#include "core/region.h"

namespace zirel {

struct Census {
  uint64_t counts[256] = {};            // glyph items per code (0 for 7F and CD)
  uint64_t glyph_items = 0;             // all glyph items
  size_t codes_used = 0;                // codes with at least one glyph item
  DecodeEnd end = DecodeEnd::COMPLETE;  // TRUNCATED: the image ends in the region
};

// Counts the glyph items of a region: `loaded` bytes the image has from the
// region's start on, of a region of `region_size` bytes (REGION_SIZE in the
// tools), walked as the decoder walks it.
Census take_census(const uint8_t* bytes, size_t loaded, size_t region_size);

struct Coverage {
  uint64_t covered = 0;  // glyph items whose cell has text
  // covered / glyph_items, or -1 when there are no glyph items.
  double share = -1;
  // The codes used whose cell is empty, most frequent first (then by code).
  std::vector<uint8_t> empty_used;
};

// What `table` covers of the text counted in `census`.
Coverage census_coverage(const Census& census, const CharTable& table);

// The codes used, most frequent first (then by code).
std::vector<uint8_t> codes_by_count(const Census& census);

}  // namespace zirel

#endif  // ZIREL_CORE_CENSUS_H_
