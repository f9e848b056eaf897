// The decoder's item marks and the line offsets the page shows beside the
// text: which item wrote each line.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/decoder.h"
#include "core/output.h"
#include "core/run.h"
#include "core/session.h"
#include "core/session_view.h"
#include "fake_env.h"
#include "plain_walk.h"
#include "test_support.h"

namespace zirel {
namespace {

const std::string G16 = "abcdefghijklmnop";
const int64_t R = REGION_FIRST;

// 0x01 has an empty text, 0x02 holds "A\n"; printable ASCII is itself.
CharTable test_table() {
  CharTable table = ascii_table();
  table.cells[0x02].text[0] = 'A';
  table.cells[0x02].text[1] = 0x0A;
  return table;
}

const uint8_t* bytes_in(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TracedText traced(const std::string& region) {
  return decode_region_traced(bytes_in(region), region.size(), region.size(), test_table());
}

std::vector<int64_t> offsets(const std::string& region) {
  const TracedText t = traced(region);
  return line_offsets(t.text, 0, t);
}

TEST(LineOffsetsTest, EachLineGoesToTheItemThatWroteItsFirstByte) {
  struct Case {
    const char* what;
    std::string region;
    std::vector<int64_t> lines;
  };
  const Case cases[] = {
      {"a break ends a line",
       "ab\xCD"
       "c",
       {R, R + 3}},
      {"empty lines go to the item that wrote their line end",
       "\xCD\xCD"
       "a",
       {R, R + 1, R + 2}},
      {"a code of two line ends",
       std::string("a\x7F\x00"
                   "b",
                   4),
       {R, R + 1, R + 3}},
      {"a wrap before a glyph: the glyph starts the line", G16 + "q", {R, R + 16}},
      {"a wrap at a break that is then swallowed",
       G16 + "\xCD"
             "q",
       {R, R + 17}},
      {"a wrap and a code's line end at the same item",
       G16 + "\x7F\x02"
             "b",
       {R, R + 16, R + 18}},
      {"a glyph without text writes no first byte",
       "a\xCD\x01"
       "b",
       {R, R + 3}},
      {"a cell's own line end ends the line",
       "\x02"
       "b",
       {R, R + 1}},
      {"nothing decoded", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(offsets(c.region), c.lines) << c.what;
}

TEST(LineOffsetsTest, LinesOutsideTheDecodedTextHaveNoItem) {
  const TracedText t = traced(
      "ab\xCD"
      "cd");
  const std::string banner = "banner\r\nlegend\r\n";
  // A truncation note that begins with a line end, as the tool writes it.
  const std::string output = banner + t.text + "\r\nnote";
  EXPECT_EQ(line_offsets(output, banner.size(), t), (std::vector<int64_t>{-1, -1, R, R + 3, -1}));
  // A text that ends with a line end, then the note: its empty line is the
  // note's.
  const TracedText ended = traced("ab\xCD");
  EXPECT_EQ(line_offsets(banner + ended.text + "\r\nnote", banner.size(), ended),
            (std::vector<int64_t>{-1, -1, R, -1, -1}));
}

TEST(LineOffsetsTest, ARunsBannerLegendAndNotesHaveNoItem) {
  // An image cut two bytes into the region: "ab", then the truncation note.
  std::string image = good_image(REGION_FIRST) +
                      "a\xCD"
                      "b";
  const std::unique_ptr<ImageSession> held(new ImageSession);
  held->take(bytes_in(image), image.size());
  const CharTable table = ascii_table();
  // Banner (3 lines), legend (an empty line and 4), "a", "b", the note.
  EXPECT_EQ(held_line_offsets(*held, &table),
            (std::vector<int64_t>{-1, -1, -1, -1, -1, -1, -1, -1, R, R + 2, -1}));
  // The same lines as the tool's own run writes.
  FakeEnv platform;
  platform.files["rom.z64"] = image;
  platform.files["zirel.tbl"] = ascii_table_file();
  const char* args[] = {"n64zirelcnv", "rom.z64"};
  run(2, args, platform);
  EXPECT_EQ(held_line_offsets(*held, &table).size(),
            line_offsets(platform.out, platform.out.size(), TracedText()).size());

  // No table: the run says so, and no line is an item's.
  EXPECT_EQ(held_line_offsets(*held, nullptr), (std::vector<int64_t>{-1, -1, -1, -1}));

  // A refused image: no line is an item's.
  image[0x08] = 0;
  held->take(bytes_in(image), image.size());
  EXPECT_EQ(held_line_offsets(*held, &table), (std::vector<int64_t>{-1, -1, -1, -1}));
}

TEST(LineOffsetsTest, TheTracedTextIsTheDecodersAndEveryItemHasAMark) {
  std::mt19937 random(17);
  const CharTable table = test_table();
  for (int round = 0; round < 300; ++round) {
    std::string region(random() % 400, '\0');
    for (char& c : region) {
      const unsigned r = random() % 16;
      c = static_cast<char>(r == 0   ? 0x7F
                            : r == 1 ? 0xCD
                            : r == 2 ? random() % 0x60
                                     : 'a' + random() % 26);
    }
    const size_t loaded = region.size() - (region.empty() ? 0 : random() % 3);
    MemorySink sink;
    Output out(sink);
    const DecodeEnd end = decode_region(bytes_in(region), loaded, region.size(), table, out);
    out.finish();
    const TracedText t = decode_region_traced(bytes_in(region), loaded, region.size(), table);
    ASSERT_EQ(t.text, sink.bytes) << "round " << round;
    EXPECT_EQ(t.end, end);
    const zirel_test::PlainWalk plain =
        zirel_test::plain_walk(bytes_in(region), loaded, region.size());
    ASSERT_EQ(t.marks.size(), plain.items.size()) << "round " << round;
    for (size_t i = 0; i < t.marks.size(); ++i) {
      EXPECT_EQ(t.marks[i].pos, plain.items[i].pos) << "round " << round;
      if (i > 0) {
        EXPECT_LE(t.marks[i - 1].text_offset, t.marks[i].text_offset);
      }
    }
    // One offset per line, each an item's.
    const std::vector<int64_t> lines = line_offsets(t.text, 0, t);
    size_t line_ends = 0;
    for (char c : t.text) line_ends += c == '\n';
    const bool open_line = !t.text.empty() && t.text.back() != '\n';
    EXPECT_EQ(lines.size(), line_ends + (open_line ? 1 : 0)) << "round " << round;
    for (int64_t offset : lines) EXPECT_GE(offset, R);
  }
}

}  // namespace
}  // namespace zirel
