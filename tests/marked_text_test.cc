#include "core/marked_text.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/decoder.h"
#include "core/output.h"
#include "core/utf8.h"
#include "kana_cells.h"
#include "plain_walk.h"
#include "test_support.h"

namespace zirel {
namespace {

// Shift_JIS with CR LF line ends, as the extractor writes, in UTF-8 with LF.
std::string utf8_of_output(const std::string& sjis) {
  std::string out;
  for (size_t i = 0; i < sjis.size();) {
    const uint8_t b = static_cast<uint8_t>(sjis[i]);
    if (b == 0x0D && i + 1 < sjis.size() && sjis[i + 1] == '\n') {
      ++i;
      continue;
    }
    uint16_t code = b;
    size_t len = 1;
    if (cp932_is_lead(b)) {
      code = static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(sjis[i + 1]));
      len = 2;
    }
    append_utf8(out, b == '\n' ? '\n' : cp932_to_unicode(code));
    i += len;
  }
  return out;
}

// 256 two-byte kanji, one a code, that no cell of the tests holds.
std::vector<uint32_t> marker_characters() {
  size_t count = 0;
  const Cp932Pair* pairs = cp932_decode_pairs(&count);
  std::vector<uint32_t> markers;
  for (size_t i = 0; i < count && markers.size() < 256; ++i) {
    if (pairs[i].from >= 0x889F && cp932_from_unicode(pairs[i].to) == pairs[i].from) {
      markers.push_back(pairs[i].to);
    }
  }
  return markers;
}

// The text by its plain definition: the extractor's own output through a
// table whose cells without text hold a marker character each, in UTF-8
// with LF, every marker then written as its code's mark.
CharTable marker_table(const CharTable& table, const std::vector<bool>& no_text) {
  const std::vector<uint32_t> markers = marker_characters();
  CharTable marked = table;
  for (size_t code = 0; code < 256; ++code) {
    if (no_text[code]) set_cell(marked, static_cast<uint8_t>(code), markers[code]);
  }
  return marked;
}

std::string text_by_definition(const std::string& region, size_t region_size,
                               const CharTable& table, const std::vector<bool>& no_text) {
  const std::vector<uint32_t> markers = marker_characters();
  const CharTable marked = marker_table(table, no_text);
  std::map<std::string, std::string> mark_of;
  for (size_t code = 0; code < 256; ++code) {
    if (!no_text[code]) continue;
    std::string marker;
    append_utf8(marker, markers[code]);
    char mark[8];
    std::snprintf(mark, sizeof mark, "<$%02X>", static_cast<unsigned>(code));
    mark_of[marker] = mark;
  }
  MemorySink sink;
  {
    const std::unique_ptr<Output> out(new Output(sink));
    decode_region(reinterpret_cast<const uint8_t*>(region.data()), region.size(), region_size,
                  marked, *out);
    out->finish();
  }
  std::string text = utf8_of_output(sink.bytes);
  for (const auto& m : mark_of) {
    for (size_t at = text.find(m.first); at != std::string::npos; at = text.find(m.first, at)) {
      text.replace(at, m.first.size(), m.second);
    }
  }
  return text;
}

// A random table: empty cells, kana, an ASCII pair, a line-break cell, and
// cells whose bytes are no Shift_JIS text. Which cells have no text is
// told in `no_text`.
CharTable random_table(std::mt19937& random, std::vector<bool>& no_text) {
  CharTable table{};
  no_text.assign(256, false);
  for (size_t code = 0; code < 256; ++code) {
    TableCell& cell = table.cells[code];
    switch (random() % 6) {
      case 0:  // empty
        no_text[code] = true;
        break;
      case 1:  // a lone lead byte
        cell.text[0] = 0x82;
        no_text[code] = true;
        break;
      case 2:  // a control byte
        cell.text[0] = 0x01;
        no_text[code] = true;
        break;
      case 3:
        cell.text[0] = 'A' + code % 26;
        cell.text[1] = code % 7 == 0 ? '\n' : 'b';
        break;
      default:
        set_cell(table, static_cast<uint8_t>(code), 0x3041 + code % 80);
        break;
    }
  }
  table.cells[0x0A].text[0] = '\n';
  table.cells[0x0A].text[1] = 0;
  no_text[0x0A] = false;
  return table;
}

// Random regions: glyphs of a few codes, breaks and control items (with
// code bytes that write placeholders and line ends), long runs for wraps.
std::string random_region(std::mt19937& random) {
  std::string region(random() % 400, '\0');
  for (char& c : region) {
    const unsigned r = random() % 40;
    c = static_cast<char>(r == 0 ? 0x7F : r == 1 ? 0xCD : r < 4 ? random() % 256 : 0x0A + random() % 8);
  }
  return region;
}

TEST(MarkedTextTest, IsTheExtractorsTextWithAMarkForEachCellWithoutText) {
  std::mt19937 random(23);
  for (int round = 0; round < 300; ++round) {
    std::vector<bool> no_text;
    const CharTable table = random_table(random, no_text);
    const std::string region = random_region(random);
    const size_t region_size = random() % (region.size() + 3);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(region.data());
    MarkedTextNotes notes;
    notes.line_items = true;
    const MarkedText marked = marked_text(bytes, region.size(), region_size, table, notes);
    // The same text without the notes.
    EXPECT_EQ(marked_text(bytes, region.size(), region_size, table).text, marked.text);
    ASSERT_EQ(marked.text, text_by_definition(region, region_size, table, no_text))
        << "round " << round;
    // The uses of a code: every glyph item of it, by the plain walk, each
    // where its text stands.
    const uint8_t code = static_cast<uint8_t>(0x0A + random() % 8);
    const MarkedText uses = marked_text(bytes, region.size(), region_size, table, {false, code});
    EXPECT_EQ(uses.text, marked.text);
    std::vector<size_t> want;
    for (const zirel_test::PlainItem& item :
         zirel_test::plain_walk(bytes, region.size(), region_size).items) {
      if (item.kind == zirel_test::Kind::GLYPH && bytes[item.pos] == code) want.push_back(item.pos);
    }
    ASSERT_EQ(uses.uses.size(), want.size()) << "round " << round;
    bool mark = false;
    const std::string shown = glyph_shown(table, code, &mark);
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(uses.uses[i].pos, want[i]);
      EXPECT_EQ(uses.text.compare(uses.uses[i].text_offset, shown.size(), shown), 0)
          << "round " << round << ", use " << i;
    }
    // The lines begin where the traced decode says, through the same
    // table with markers: a mark is a glyph's text.
    const TracedText traced = decode_region_traced(bytes, region.size(), region_size,
                                                   marker_table(table, no_text));
    const std::vector<int64_t> offsets = line_offsets(traced.text, 0, traced);
    ASSERT_EQ(marked.line_items.size(), offsets.size()) << "round " << round;
    for (size_t i = 0; i < offsets.size(); ++i) {
      EXPECT_EQ(static_cast<int64_t>(REGION_FIRST + marked.line_items[i]), offsets[i])
          << "round " << round << ", line " << i;
    }
  }
}

TEST(MarkedTextTest, TheUsesOfACodeAreWhereItsTextStands) {
  CharTable table{};
  set_cell(table, 0x10, U'あ');
  // Sixteen glyphs, then 11 at the wrap; a control item's placeholder; 11
  // with no text at a line's start and end.
  std::string region(16, '\x10');
  region += "\x11\x10\xCD\x11\x7F\x06\x10\x11";
  const MarkedText marked = marked_text(reinterpret_cast<const uint8_t*>(region.data()),
                                        region.size(), region.size(), table, {false, 0x11});
  const std::string row(16 * 3, ' ');
  ASSERT_EQ(marked.uses.size(), 3u);
  EXPECT_EQ(marked.uses[0].pos, 16u);
  // Each use's offset is where its mark stands: after the wrap's line end.
  for (const GlyphUse& u : marked.uses) {
    EXPECT_EQ(marked.text.compare(u.text_offset, MARK_SIZE, "<$11>"), 0) << u.pos;
  }
  EXPECT_EQ(marked.text[marked.uses[0].text_offset - 1], '\n');
}

TEST(MarkedTextTest, AGlyphsTextIsItsCellsOrItsMark) {
  CharTable table{};
  set_cell(table, 0x01, U'字');
  table.cells[0x02].text[0] = '\n';
  table.cells[0x03].text[0] = 'a', table.cells[0x03].text[1] = '\n';
  table.cells[0x04].text[0] = 0x82;  // a lead byte alone
  table.cells[0x05].text[0] = 0x09;  // a tab: no text
  table.cells[0x06].text[0] = 0xB1;  // half-width ｱ
  const struct {
    uint8_t code;
    const char* shown;
    bool mark;
  } cases[] = {
      {0x00, "<$00>", true}, {0x01, "字", false},    {0x02, "\n", false},
      {0x03, "a\n", false},  {0x04, "<$04>", true},  {0x05, "<$05>", true},
      {0x06, "ｱ", false},    {0xFF, "<$FF>", true},
  };
  for (const auto& c : cases) {
    bool mark = false;
    EXPECT_EQ(glyph_shown(table, c.code, &mark), c.shown) << int{c.code};
    EXPECT_EQ(mark, c.mark) << int{c.code};
  }
}

}  // namespace
}  // namespace zirel
