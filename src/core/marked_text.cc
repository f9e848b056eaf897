#include "core/marked_text.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/cp932.h"
#include "core/item_walk.h"
#include "core/output.h"
#include "core/table_text.h"
#include "core/utf8.h"

namespace zirel {

std::string glyph_shown(const CharTable& table, uint8_t code, bool* is_mark) {
  const TableCell& cell = table.cells[code];
  // A 0A byte is never the second byte of a Shift_JIS character, so the
  // cell's line ends are its 0A bytes; the rest must be text.
  TableCell rest{};
  size_t n = 0;
  size_t line_ends = 0;
  for (size_t i = 0; i < cell.length(); ++i) {
    if (cell.text[i] == '\n') {
      ++line_ends;
    } else {
      rest.text[n++] = cell.text[i];
    }
  }
  std::string text;
  *is_mark = cell.length() == 0 || !cell_as_text(rest, text);
  if (*is_mark) {
    char mark[8];
    std::snprintf(mark, sizeof mark, "<$%02X>", code);
    return mark;
  }
  if (line_ends == 0) return text;
  // The cell's bytes in order: its line ends where they stand.
  std::string shown;
  for (size_t i = 0; i < cell.length(); ++i) {
    if (cell.text[i] == '\n') {
      shown += '\n';
    } else {
      TableCell one{};
      const size_t len = cp932_is_lead(cell.text[i]) ? 2 : 1;
      std::memcpy(one.text, cell.text + i, len);
      cell_as_text(one, shown);
      i += len - 1;
    }
  }
  return shown;
}

namespace {

// The marker of a cell without text: lead byte 85 for codes 00-7F, 86 for
// 80-FF, then the code's place among the trail bytes 40-7E, 80-C0.
constexpr uint8_t MARKER_LOW = 0x85, MARKER_HIGH = 0x86;

void put_marker(TableCell& cell, uint8_t code) {
  const unsigned place = code & 0x7F;
  cell.text[0] = code < 0x80 ? MARKER_LOW : MARKER_HIGH;
  cell.text[1] = static_cast<uint8_t>(0x40 + place + (place >= 0x3F ? 1 : 0));
  cell.text[2] = 0;
}

uint8_t marker_code(uint8_t lead, uint8_t trail) {
  const unsigned place = trail - 0x40u - (trail >= 0x80 ? 1u : 0u);
  return static_cast<uint8_t>((lead == MARKER_HIGH ? 0x80 : 0) | place);
}

// Shift_JIS into UTF-8, each character looked up once.
class Utf8Reader {
 public:
  // The UTF-8 of a two-byte code, in at most four bytes, its size in the
  // fifth; U+FFFD for a code no character has.
  const uint8_t* two_byte(uint16_t code) {
    uint8_t* at = cache_[code];
    if (at[4] == 0) {
      std::string utf8;
      const uint32_t cp = cp932_to_unicode(code);
      append_utf8(utf8, cp != 0 ? cp : 0xFFFD);
      std::memcpy(at, utf8.data(), utf8.size());
      at[4] = static_cast<uint8_t>(utf8.size());
    }
    return at;
  }

 private:
  uint8_t cache_[65536][5] = {};
};

// Reads the decoded Shift_JIS `sjis` into `out`: line ends (CR LF) as LF,
// markers as marks (noted in out.marks), and the UTF-8 offset of each of
// `uses` (Shift_JIS offsets, in order) into out.uses.
void read_text(const std::string& sjis, const std::vector<ItemMark>& uses, MarkedText& out) {
  std::unique_ptr<Utf8Reader> reader(new Utf8Reader);
  std::string& text = out.text;
  text.resize(sjis.size() * 3 / 2 + 16);
  size_t o = 0;
  const uint8_t* const s = reinterpret_cast<const uint8_t*>(sjis.data());
  const size_t n = sjis.size();
  size_t next_use = 0;
  size_t use_at = uses.empty() ? n + 1 : uses[0].text_offset;
  for (size_t i = 0; i < n;) {
    // Room for the longest item below: a mark.
    if (text.size() - o < 16) text.resize(text.size() * 2);
    char* const d = &text[0];
    if (i == use_at) {
      out.uses.push_back({uses[next_use].pos, o});
      ++next_use;
      use_at = next_use < uses.size() ? uses[next_use].text_offset : n + 1;
    }
    const uint8_t b = s[i];
    if (b < 0x80) {
      // A CR is only ever the line end's: a cell's own is no text.
      if (b != 0x0D || i + 1 == n || s[i + 1] != 0x0A) d[o++] = static_cast<char>(b);
      ++i;
    } else if (cp932_is_lead(b) && i + 1 < n) {
      if (b == MARKER_LOW || b == MARKER_HIGH) {
        out.marks.push_back(o);
        std::snprintf(d + o, 8, "<$%02X>", marker_code(b, s[i + 1]));
        o += MARK_SIZE;
      } else {
        const uint8_t* utf8 = reader->two_byte(static_cast<uint16_t>(b << 8 | s[i + 1]));
        std::memcpy(d + o, utf8, 4);
        o += utf8[4];
      }
      i += 2;
    } else {
      // Half-width katakana A1-DF, one byte each.
      const uint8_t* utf8 = reader->two_byte(b);
      std::memcpy(d + o, utf8, 4);
      o += utf8[4];
      ++i;
    }
  }
  text.resize(o);
}

}  // namespace

MarkedText marked_text(const uint8_t* bytes, size_t loaded, size_t region_size,
                       const CharTable& table, const MarkedTextNotes& notes) {
  // The table the region is decoded through: each cell without text holds
  // its marker, each other cell its own bytes.
  CharTable marked = table;
  for (size_t code = 0; code < 256; ++code) {
    bool is_mark = false;
    glyph_shown(table, static_cast<uint8_t>(code), &is_mark);
    if (is_mark) put_marker(marked.cells[code], static_cast<uint8_t>(code));
  }
  MarkedText out;
  TracedText traced;
  const bool uses = notes.use_code >= 0 && notes.use_code <= 0xFF &&
                    is_glyph_byte(static_cast<uint8_t>(notes.use_code));
  if (notes.line_items) {
    traced = decode_region_traced(bytes, loaded, region_size, marked);
    for (int64_t offset : line_offsets(traced.text, 0, traced)) {
      out.line_items.push_back(static_cast<size_t>(offset - REGION_FIRST));
    }
  } else if (uses) {
    traced = decode_region_code_traced(bytes, loaded, region_size, marked,
                                       static_cast<uint8_t>(notes.use_code));
  } else {
    traced = decode_region_text(bytes, loaded, region_size, marked);
  }
  out.end = traced.end;
  static const std::vector<ItemMark> NONE;
  read_text(traced.text, uses && !notes.line_items ? traced.marks : NONE, out);
  return out;
}

}  // namespace zirel
