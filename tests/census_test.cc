/*
 * Checks take_census against zirel_test::plain_walk, a separate walk over the same image. For each
 * image and region size, the census must match the walk in three ways: the count for each code,
 * the total of glyph items, and whether it ended TRUNCATED. Fixed cases cover breaks, control
 * arguments, an item that crosses the region's end, a cut image and control items of every length,
 * and 300 seeded random images add more. census_coverage and codes_by_count are checked on a small
 * hand-set table, and a region with no glyph items has its own case.
 */
#include "core/census.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plain_walk.h"
#include "test_support.h"

namespace zirel {
namespace {

// Views the string's bytes as unsigned, the type both walks read; the pointer is valid only while
// the string lives unchanged.
const uint8_t* bytes_in(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// The counts as the plain walk finds them.
std::vector<uint64_t> plain_counts(const std::string& image, size_t region_size) {
  // One counter per byte value. Only items the walk marks GLYPH add to the counter of the byte at
  // their position, so control items and their argument bytes never count.
  std::vector<uint64_t> counts(256);
  for (const zirel_test::PlainItem& item :
       zirel_test::plain_walk(bytes_in(image), image.size(), region_size).items) {
    if (item.kind == zirel_test::Kind::GLYPH) ++counts[bytes_in(image)[item.pos]];
  }
  return counts;
}

// Compares all 256 counts, their sum against glyph_items, and the census's TRUNCATED end against
// the walk's own truncated flag; `what` labels each failure.
void expect_plain_counts(const std::string& image, size_t region_size, const std::string& what) {
  const Census census = take_census(bytes_in(image), image.size(), region_size);
  const std::vector<uint64_t> expected = plain_counts(image, region_size);
  uint64_t all = 0;
  for (size_t code = 0; code < 256; ++code) {
    EXPECT_EQ(census.counts[code], expected[code]) << what << ", code " << std::hex << code;
    all += expected[code];
  }
  EXPECT_EQ(census.glyph_items, all) << what;
  const bool truncated =
      zirel_test::plain_walk(bytes_in(image), image.size(), region_size).truncated;
  EXPECT_EQ(census.end == DecodeEnd::TRUNCATED, truncated) << what;
}

TEST(CensusTest, CountsGlyphItemsOnlyAsTheWalkFindsThem) {
  struct Case {
    const char* what;
    std::string image;
    size_t region_size;
  };
  std::vector<Case> cases = {
      {"breaks and glyphs",
       "ab\xCD"
       "ba\xCD\xCD"
       "c",
       7},
      {"arguments are not counted",
       std::string("a\x7F\x15"
                   "aaaaaaaa"
                   "b",
                   12),
       12},
      {"an item over the region's end",
       std::string("ab\x7F\x13"
                   "ccccc"
                   "dd",
                   11),
       3},
      {"a cut image", "abcabc", 1000},
      {"the image lacks a code byte", "aa\x7F", 3},
  };
  // A control item of every length, each followed by a glyph.
  std::string every_length;
  // Codes 0x00 to 0x5F, each given exactly CONTROL_CODES[code].skip bytes of 'x'. The following
  // 'g' must then be read as a glyph, while no 'x' may be counted.
  for (unsigned code = 0; code < 0x60; ++code) {
    every_length += std::string("\x7F", 1) + static_cast<char>(code) +
                    std::string(CONTROL_CODES[code].skip, 'x') + "g";
  }
  cases.push_back({"control items of every length", every_length, every_length.size()});
  for (const Case& c : cases) expect_plain_counts(c.image, c.region_size, c.what);

  // In this case code 0x15 takes eight argument bytes, so the eight 'a's are skipped: only the
  // leading 'a' and the closing 'b' are glyphs, which makes two codes used.
  const Census census = take_census(bytes_in(cases[1].image), 12, 12);
  EXPECT_EQ(census.counts['a'], 1u);
  EXPECT_EQ(census.counts['b'], 1u);
  EXPECT_EQ(census.codes_used, 2u);
}

TEST(CensusTest, RandomRegionsAgreeWithThePlainWalk) {
  std::mt19937 random(2);
  // A fixed seed makes every run test the same 300 images.
  for (int round = 0; round < 300; ++round) {
    std::string image(random() % 200, '\0');
    for (char& c : image) {
      const unsigned r = random() % 10;
      // About one byte in ten is an escape and one in ten is 0xCD, so control items and breaks
      // come up often among the random bytes.
      c = static_cast<char>(r == 0 ? 0x7F : r == 1 ? 0xCD : random() % 256);
    }
    // Region sizes run from 0 to three past the image's size, so regions that the image cuts short
    // occur alongside whole ones.
    const size_t region_size = random() % (image.size() + 4);
    expect_plain_counts(image, region_size, "round " + std::to_string(round));
  }
}

TEST(CensusTest, CoverageCountsTheGlyphItemsWhoseCellHasText) {
  // 'a' x3, 'b' x2, 'c' x2, 'd' x1; the table has text for 'a' and 'd' only.
  const std::string image = "aaabbccd";
  CharTable table{};
  table.cells['a'].text[0] = 'A';
  table.cells['d'].text[0] = 'D';
  const Census census = take_census(bytes_in(image), image.size(), image.size());
  // covered sums the counts of used codes whose cell has text: 3 + 1 = 4 of 8 glyph items, which
  // gives a share of 4 / 8 = 0.5.
  const Coverage coverage = census_coverage(census, table);
  EXPECT_EQ(coverage.covered, 4u);
  EXPECT_DOUBLE_EQ(coverage.share, 0.5);
  // Most frequent first; equal counts by code.
  EXPECT_EQ(coverage.empty_used, (std::vector<uint8_t>{'b', 'c'}));
  EXPECT_EQ(codes_by_count(census), (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
}

TEST(CensusTest, ARegionWithoutGlyphItemsHasNoShare) {
  // 0xCD bytes and the escape with code 0x02, which takes no arguments, hold no glyph.
  const std::string image("\xCD\x7F\x02\xCD", 4);
  const Census census = take_census(bytes_in(image), image.size(), image.size());
  EXPECT_EQ(census.glyph_items, 0u);
  const Coverage coverage = census_coverage(census, ascii_table());
  // With zero glyph items, share is reported as a negative value rather than as a ratio.
  EXPECT_LT(coverage.share, 0);
  EXPECT_TRUE(coverage.empty_used.empty());
}

}  // namespace
}  // namespace zirel
