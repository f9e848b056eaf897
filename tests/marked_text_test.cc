#include "core/marked_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

// The text with offsets by its plain definition. The bytes the extractor
// writes for the first k items are those of a decode of a region that ends
// after them (the byte after kept, for the wrap test's look-ahead), so item
// k's text begins where that text ends. A line (the text's start, or after
// a line end that is not its last byte) belongs to the item whose text
// holds its first byte. The lines of the text with marks are those of the
// extractor's text through the marker table (no marker holds a 0A byte).
std::string offsets_by_definition(const uint8_t* bytes, size_t loaded, size_t region_size,
                                  const CharTable& table, const std::vector<bool>& no_text) {
  const CharTable marked = marker_table(table, no_text);
  const auto written = [&](size_t loaded_now, size_t size_now) {
    MemorySink sink;
    const std::unique_ptr<Output> out(new Output(sink));
    decode_region(bytes, loaded_now, size_now, marked, *out);
    out->finish();
    return sink.bytes;
  };
  const zirel_test::PlainWalk walk = zirel_test::plain_walk(bytes, loaded, region_size);
  std::vector<size_t> text_start;  // of each item, in the extractor's bytes
  for (const zirel_test::PlainItem& item : walk.items) {
    text_start.push_back(written(std::min(loaded, item.pos + 1), item.pos).size());
  }
  const std::string whole = written(loaded, region_size);
  const std::string text = text_by_definition(
      std::string(reinterpret_cast<const char*>(bytes), loaded), region_size, table, no_text);
  std::string out;
  size_t at = 0;       // the line's start in `text`
  size_t at_sjis = 0;  // and in `whole`
  while (at < text.size()) {
    size_t item = 0;
    while (item + 1 < text_start.size() && text_start[item + 1] <= at_sjis) ++item;
    char offset[24];
    std::snprintf(offset, sizeof offset, "%llX\t",
                  static_cast<unsigned long long>(REGION_FIRST + walk.items[item].pos));
    const size_t end = text.find('\n', at);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    out += offset;
    out.append(text, at, next - at);
    at = next;
    const size_t end_sjis = whole.find('\n', at_sjis);
    at_sjis = end_sjis == std::string::npos ? whole.size() : end_sjis + 1;
  }
  return out;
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
    c = static_cast<char>(r == 0   ? 0x7F
                          : r == 1 ? 0xCD
                          : r < 4  ? random() % 256
                                   : 0x0A + random() % 8);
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
    const MarkedText plain = marked_text(bytes, region.size(), region_size, table);
    ASSERT_EQ(plain.text, text_by_definition(region, region_size, table, no_text))
        << "round " << round;
    MarkedTextNotes notes;
    notes.line_offsets = true;
    const MarkedText marked = marked_text(bytes, region.size(), region_size, table, notes);
    EXPECT_EQ(marked.end, plain.end);
    // The uses of a code: every glyph item of it, by the plain walk, each
    // where its text stands.
    const uint8_t code = static_cast<uint8_t>(0x0A + random() % 8);
    const MarkedText uses = marked_text(bytes, region.size(), region_size, table, {false, code});
    EXPECT_EQ(uses.text, plain.text);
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
    // With offsets: each line of the text after the offset of the item
    // that wrote its first byte, by the plain definition.
    ASSERT_EQ(marked.text, offsets_by_definition(bytes, region.size(), region_size, table, no_text))
        << "round " << round;
  }
}

// Lines with offsets on made regions: every control code at every place of
// a line (so with wraps at its top, each of its sizes and its line ends),
// swallowed breaks, cells of line ends, cut images.
TEST(MarkedTextTest, LinesWithOffsetsAreThoseOfThePlainDefinition) {
  std::mt19937 random(7);
  std::vector<bool> no_text;
  const CharTable table = random_table(random, no_text);
  const std::string g16(16, '\x20');
  struct Case {
    const char* what;
    std::string region;
  };
  std::vector<Case> cases = {
      {"a wrap before a glyph", g16 + "\x21\x22"},
      {"a wrap at a break, swallowed", g16 + "\xCD\x21"},
      {"a break kept on a full line", g16 + "\x21\xCD\x22"},
      {"a cell of a line end at a wrap", g16 + "\x0A\x21"},
      {"empty lines", "\xCD\xCD\x21\xCD"},
      {"a text that ends with a line end", "\x21\xCD"},
      {"a control item cut by the image's end", "\x21\x7F"},
      {"nothing", ""},
  };
  for (int code = 0; code < 256; ++code) {
    for (size_t before : {0, 5, 15, 16}) {
      std::string region(before, '\x21');
      region += '\x7F';
      region += static_cast<char>(code);
      region += std::string(8, '\x22') + "\xCD" + g16 + "\x23";
      cases.push_back({"a control code", region});
    }
  }
  for (const Case& c : cases) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(c.region.data());
    // The whole region, the image cut inside it, and a region larger than
    // the image (an image cut short).
    for (size_t loaded : {c.region.size(), c.region.size() / 2}) {
      for (size_t region_size : {loaded, c.region.size() + 4}) {
        MarkedTextNotes notes;
        notes.line_offsets = true;
        const MarkedText marked = marked_text(bytes, loaded, region_size, table, notes);
        EXPECT_EQ(marked.text, offsets_by_definition(bytes, loaded, region_size, table, no_text))
            << c.what << " (" << c.region.size() << " bytes, " << loaded << " loaded, region "
            << region_size << ")";
        EXPECT_EQ(marked.end, loaded < region_size ? DecodeEnd::TRUNCATED : DecodeEnd::COMPLETE)
            << c.what;
      }
    }
  }
}

// A stretch's end does not move a line's offset: long regions whose line
// prefixes fall on every byte around the decoder's stretches.
TEST(MarkedTextTest, LinesWithOffsetsAcrossLongRegions) {
  std::mt19937 random(11);
  std::vector<bool> no_text;
  const CharTable table = random_table(random, no_text);
  for (int round = 0; round < 6; ++round) {
    std::string region(3000 + random() % 3000, '\0');
    for (char& c : region) {
      const unsigned r = random() % 12;
      c = static_cast<char>(r == 0 ? 0xCD : r == 1 ? 0x0A : r == 2 ? 0x7F : 0x10 + random() % 6);
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(region.data());
    MarkedTextNotes notes;
    notes.line_offsets = true;
    EXPECT_EQ(marked_text(bytes, region.size(), region.size(), table, notes).text,
              offsets_by_definition(bytes, region.size(), region.size(), table, no_text))
        << "round " << round;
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
      {0x00, "<$00>", true}, {0x01, "字", false},   {0x02, "\n", false}, {0x03, "a\n", false},
      {0x04, "<$04>", true}, {0x05, "<$05>", true}, {0x06, "ｱ", false},  {0xFF, "<$FF>", true},
  };
  for (const auto& c : cases) {
    bool mark = false;
    EXPECT_EQ(glyph_shown(table, c.code, &mark), c.shown) << int{c.code};
    EXPECT_EQ(mark, c.mark) << int{c.code};
  }
}

}  // namespace
}  // namespace zirel
