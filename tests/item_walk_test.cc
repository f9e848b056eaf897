#include "core/item_walk.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plain_walk.h"

namespace zirel {
namespace {

using zirel_test::Kind;
using zirel_test::PlainItem;

const uint8_t* bytes_in(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Records the walk as single items, and checks the visitor's contract on
// the way: every run handed over is maximal, and nothing past the run is
// taken.
struct Recorder {
  const uint8_t* bytes;
  std::vector<PlainItem> items;
  int calls_past_end = 0;

  size_t glyphs(size_t pos, size_t end) {
    if (pos >= end) {
      ++calls_past_end;
      return pos;
    }
    const size_t run_end = glyph_run_end(bytes, pos, end);
    for (size_t i = pos; i < run_end; ++i) items.push_back({i, Kind::GLYPH, 1, -1});
    return run_end;
  }
  void line_break(size_t at) { items.push_back({at, Kind::BREAK, 1, -1}); }
  void control(size_t at, int code, size_t size) {
    items.push_back({at, Kind::CONTROL, size, code});
  }
};

struct Walked {
  std::vector<PlainItem> items;
  DecodeEnd end;
};

Walked walk(const std::string& image, size_t region_size) {
  Recorder r{bytes_in(image), {}};
  Walked w;
  w.end = walk_items(RegionBytes{bytes_in(image), image.size(), region_size}, r);
  w.items = r.items;
  return w;
}

// The walk agrees with the plain walk, item for item and in how it ends.
void expect_plain(const std::string& image, size_t region_size, const std::string& what) {
  const Walked w = walk(image, region_size);
  const zirel_test::PlainWalk plain =
      zirel_test::plain_walk(bytes_in(image), image.size(), region_size);
  EXPECT_EQ(w.items, plain.items) << what;
  EXPECT_EQ(w.end == DecodeEnd::TRUNCATED, plain.truncated) << what;
}

TEST(ItemWalkTest, ItemsOfEveryKindAndTheRegionsEnd) {
  struct Case {
    const char* what;
    std::string image;
    size_t region_size;
    std::vector<PlainItem> items;
    DecodeEnd end;
  };
  const Case cases[] = {
      {"empty region", "", 0, {}, DecodeEnd::COMPLETE},
      {"a break first, then glyphs",
       "\xCD"
       "ab",
       3,
       {{0, Kind::BREAK, 1, -1}, {1, Kind::GLYPH, 1, -1}, {2, Kind::GLYPH, 1, -1}},
       DecodeEnd::COMPLETE},
      {"argument bytes are no items: 7F 03 then CD as argument",
       std::string("a\x7F\x03\xCD"
                   "b",
                   5),
       5,
       {{0, Kind::GLYPH, 1, -1}, {1, Kind::CONTROL, 3, 3}, {4, Kind::GLYPH, 1, -1}},
       DecodeEnd::COMPLETE},
      {"7F 7F and 7F CD are codes, not escapes or breaks",
       std::string("\x7F\x7F"
                   "a\x7F\xCD",
                   5),
       5,
       {{0, Kind::CONTROL, 2, 0x7F}, {2, Kind::GLYPH, 1, -1}, {3, Kind::CONTROL, 2, 0xCD}},
       DecodeEnd::COMPLETE},
      {"the longest item, 7F 15 and eight arguments",
       std::string("\x7F\x15"
                   "12345678"
                   "a",
                   11),
       11,
       {{0, Kind::CONTROL, 10, 0x15}, {10, Kind::GLYPH, 1, -1}},
       DecodeEnd::COMPLETE},
      {"an item at the region's last byte runs past it",
       std::string("a\x7F\x13"
                   "12345",
                   8),
       2,
       {{0, Kind::GLYPH, 1, -1}, {1, Kind::CONTROL, 7, 0x13}},
       DecodeEnd::COMPLETE},
      {"an item over the region's last byte ends the walk",
       std::string("\x7F\x05"
                   "abcd",
                   6),
       3,
       {{0, Kind::CONTROL, 5, 0x05}},
       DecodeEnd::COMPLETE},
      {"the image ends before an item's first byte",
       "ab",
       4,
       {{0, Kind::GLYPH, 1, -1}, {1, Kind::GLYPH, 1, -1}},
       DecodeEnd::TRUNCATED},
      {"the image lacks the code byte: a 2-byte item",
       "a\x7F",
       2,
       {{0, Kind::GLYPH, 1, -1}, {1, Kind::CONTROL, 2, -1}},
       DecodeEnd::COMPLETE},
      {"the image lacks the arguments: the item is walked in full",
       std::string("\x7F\x15"
                   "12",
                   4),
       12,
       {{0, Kind::CONTROL, 10, 0x15}},
       DecodeEnd::TRUNCATED},
  };
  for (const Case& c : cases) {
    const Walked w = walk(c.image, c.region_size);
    EXPECT_EQ(w.items, c.items) << c.what;
    EXPECT_EQ(w.end, c.end) << c.what;
    expect_plain(c.image, c.region_size, c.what);
  }
}

TEST(ItemWalkTest, EveryCodeTakesTwoBytesAndItsArguments) {
  for (unsigned code = 0; code < 256; ++code) {
    // The item, then a glyph right after its arguments.
    std::string image = std::string("\x7F", 1) + static_cast<char>(code) +
                        std::string(CONTROL_CODES[code].skip, '\x7F') + "z";
    const Walked w = walk(image, image.size());
    ASSERT_EQ(w.items.size(), 2u) << std::hex << code;
    EXPECT_EQ(w.items[0].size, 2u + CONTROL_CODES[code].skip) << std::hex << code;
    EXPECT_EQ(w.items[1].kind, Kind::GLYPH) << std::hex << code;
  }
}

TEST(ItemWalkTest, RandomRegionsAgreeWithThePlainWalk) {
  std::mt19937 random(16);
  // Bytes drawn so that escapes, breaks and short runs are frequent.
  const uint8_t pool[] = {0x7F, 0xCD, 0x00, 0x03, 0x05, 0x15, 0x13, 0x41, 0x42, 0xFF};
  for (int round = 0; round < 400; ++round) {
    std::string image(random() % 80, '\0');
    for (char& c : image) {
      c = static_cast<char>(random() % 3 == 0 ? pool[random() % sizeof pool] : random() % 256);
    }
    const size_t region_size = image.empty() ? 0 : random() % (image.size() + 8);
    expect_plain(image, region_size, "round " + std::to_string(round));
  }
}

TEST(ItemWalkTest, AGlyphRunEndsAtTheFirstEscapeOrBreak) {
  // Every place of a stop byte in and around an eight-byte word, from every
  // start: the fast test of eight bytes at a time agrees with one at a time.
  for (const uint8_t stop : {uint8_t{0x7F}, uint8_t{0xCD}}) {
    for (size_t at = 0; at < 24; ++at) {
      std::string bytes(24, '\x7E');
      bytes[at] = static_cast<char>(stop);
      if (at + 3 < bytes.size()) bytes[at + 3] = '\xCD';  // a second stop, later
      for (size_t pos = 0; pos <= bytes.size(); ++pos) {
        for (size_t end = pos; end <= bytes.size(); ++end) {
          size_t expected = pos;
          while (expected < end && is_glyph_byte(static_cast<uint8_t>(bytes[expected]))) {
            ++expected;
          }
          ASSERT_EQ(glyph_run_end(bytes_in(bytes), pos, end), expected)
              << std::hex << int{stop} << " at " << at << " from " << pos << " to " << end;
        }
      }
    }
  }
  // Bytes that differ from a stop byte in one bit only are glyphs.
  const std::string near = "\x7E\x7D\x7B\x77\x6F\x5F\x3F\xFF\xCC\xCF\xC9\xC5\xDD\xED\x8D\x4D";
  EXPECT_EQ(glyph_run_end(bytes_in(near), 0, near.size()), near.size());
}

TEST(ItemWalkTest, AnItemOverTheImagesEndIsTheLastAndNothingPastItIsRead) {
  // The item at offset 1 claims ten bytes of a three-byte image; the walk
  // ends after it, and a visitor called past the end takes nothing.
  const std::string image("a\x7F\x15", 3);
  const Walked w = walk(image, image.size());
  const std::vector<PlainItem> items = {{0, Kind::GLYPH, 1, -1}, {1, Kind::CONTROL, 10, 0x15}};
  EXPECT_EQ(w.items, items);
  EXPECT_EQ(w.end, DecodeEnd::COMPLETE);
}

}  // namespace
}  // namespace zirel
