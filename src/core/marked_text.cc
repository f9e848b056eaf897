#include "core/marked_text.h"

#include <cstdio>
#include <cstring>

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

// Builds the text item by item, noting where each line begins.
class MarkedWriter {
 public:
  explicit MarkedWriter(MarkedText& out) : out_(out) {}

  // Appends `n` bytes of UTF-8 that item `pos` writes.
  void put(const char* s, size_t n, size_t pos) {
    std::string& text = out_.text;
    for (size_t i = 0; i < n;) {
      if (line_start_) {
        out_.line_items.push_back(pos);
        line_start_ = false;
      }
      const void* found = std::memchr(s + i, '\n', n - i);
      const size_t end = found == nullptr ? n : static_cast<size_t>(static_cast<const char*>(found) - s) + 1;
      text.append(s + i, end - i);
      line_start_ = found != nullptr;
      i = end;
    }
  }

  // Appends the Shift_JIS text a control item or a break writes, its line
  // ends (CR LF) as LF.
  void put_shift_jis(const std::string& bytes, size_t from, size_t to, size_t pos) {
    std::string utf8;
    for (size_t i = from; i < to;) {
      const uint8_t b = static_cast<uint8_t>(bytes[i]);
      if (b == 0x0D && i + 1 < to && bytes[i + 1] == '\n') {
        ++i;
        continue;
      }
      uint16_t code = b;
      size_t len = 1;
      if (cp932_is_lead(b) && i + 1 < to) {
        code = static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(bytes[i + 1]));
        len = 2;
      }
      const uint32_t cp = b == '\n' ? '\n' : cp932_to_unicode(code);
      append_utf8(utf8, cp != 0 ? cp : 0xFFFD);
      i += len;
    }
    put(utf8.data(), utf8.size(), pos);
  }

 private:
  MarkedText& out_;
  bool line_start_ = true;
};

}  // namespace

MarkedText marked_text(const uint8_t* bytes, size_t loaded, size_t region_size,
                       const CharTable& table, int use_code) {
  MarkedText out;
  const TracedText traced = decode_region_traced(bytes, loaded, region_size, table);
  out.end = traced.end;

  // Each glyph's text in UTF-8, and the size of its cell's text as the
  // decoder writes it (line ends as CR LF).
  std::string shown[256];
  bool is_mark[256];
  size_t written[256];
  for (size_t code = 0; code < 256; ++code) {
    shown[code] = glyph_shown(table, static_cast<uint8_t>(code), &is_mark[code]);
    const TableCell& cell = table.cells[code];
    written[code] = cell.length();
    for (size_t i = 0; i < cell.length(); ++i) written[code] += cell.text[i] == '\n';
  }

  out.text.reserve(traced.text.size() + traced.text.size() / 2);
  MarkedWriter writer(out);
  const std::vector<ItemMark>& marks = traced.marks;
  for (size_t m = 0; m < marks.size(); ++m) {
    const size_t pos = marks[m].pos;
    const size_t from = marks[m].text_offset;
    const size_t to = m + 1 < marks.size() ? marks[m + 1].text_offset : traced.text.size();
    const uint8_t first = bytes[pos];
    if (!is_glyph_byte(first)) {
      writer.put_shift_jis(traced.text, from, to, pos);
      continue;
    }
    // A glyph: a wrap's line end at its top, then its cell's text.
    if (to - from > written[first]) writer.put("\n", 1, pos);
    if (static_cast<int>(first) == use_code) out.uses.push_back({pos, out.text.size()});
    if (is_mark[first]) out.marks.push_back(out.text.size());
    writer.put(shown[first].data(), shown[first].size(), pos);
  }
  return out;
}

}  // namespace zirel
