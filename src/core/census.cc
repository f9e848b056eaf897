/*
 * Counts how many glyph items of each code a message region holds. It walks the region with the
 * shared item walk and a Counter that only tallies glyph bytes. codes_by_count then orders the
 * used codes, and census_coverage splits them between cells with text and empty cells.
 */
#include "core/census.h"

#include <algorithm>

#include "core/item_walk.h"

namespace zirel {

namespace {

// Counts each run of glyphs; breaks and control items only end runs.
struct Counter {
  const uint8_t* bytes;
  uint64_t* counts;

  size_t glyphs(size_t pos, size_t end) {
    const size_t run_end = glyph_run_end(bytes, pos, end);
    for (size_t i = pos; i < run_end; ++i) ++counts[bytes[i]];
    // Returning the run's end makes the walk go on after the counted glyphs.
    return run_end;
  }
  void line_break(size_t) {}
  void control(size_t, int, size_t) {}
};

}  // namespace

Census take_census(const uint8_t* bytes, size_t loaded, size_t region_size) {
  Census census;
  Counter counter{bytes, census.counts};
  census.end = walk_items(RegionBytes{bytes, loaded, region_size}, counter);
  for (uint64_t count : census.counts) {
    census.glyph_items += count;
    census.codes_used += count != 0;
  }
  return census;
}

std::vector<uint8_t> codes_by_count(const Census& census) {
  std::vector<uint8_t> codes;
  for (size_t code = 0; code < 256; ++code) {
    if (census.counts[code] != 0) codes.push_back(static_cast<uint8_t>(code));
  }
  // stable_sort keeps ascending code order among equal counts: codes 0x10 and 0x20, each counted 5
  // times, stay 0x10 first.
  std::stable_sort(codes.begin(), codes.end(),
                   [&census](uint8_t a, uint8_t b) { return census.counts[a] > census.counts[b]; });
  return codes;
}

Coverage census_coverage(const Census& census, const CharTable& table) {
  Coverage coverage;
  for (uint8_t code : codes_by_count(census)) {
    if (table.cells[code].length() != 0) {
      coverage.covered += census.counts[code];
    } else {
      coverage.empty_used.push_back(code);
    }
  }
  // With no glyph items, share keeps its -1, so the division never runs on zero.
  if (census.glyph_items != 0) {
    coverage.share =
        static_cast<double>(coverage.covered) / static_cast<double>(census.glyph_items);
  }
  return coverage;
}

}  // namespace zirel
