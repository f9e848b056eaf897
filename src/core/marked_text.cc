#include "core/marked_text.h"

#include <cstring>

#include "core/cp932.h"
#include "core/hex.h"
#include "core/table_text.h"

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
  if (*is_mark) return "<$" + hex_byte(code) + ">";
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

MarkedText marked_text(const uint8_t* bytes, size_t loaded, size_t region_size,
                       const CharTable& table, const MarkedTextNotes& notes) {
  std::string shown[256];
  for (size_t code = 0; code < 256; ++code) {
    bool is_mark = false;
    shown[code] = glyph_shown(table, static_cast<uint8_t>(code), &is_mark);
  }
  const bool uses = notes.use_code >= 0 && notes.use_code <= 0xFF;
  const Utf8Marks marks = notes.line_offsets ? Utf8Marks::LINE_OFFSETS
                          : uses             ? Utf8Marks::ONE_CODE
                                             : Utf8Marks::NONE;
  TracedText traced = decode_region_utf8(bytes, loaded, region_size, shown, marks,
                                         static_cast<uint8_t>(uses ? notes.use_code : 0));
  MarkedText out;
  out.end = traced.end;
  for (const ItemMark& m : traced.marks) out.uses.push_back({m.pos, m.text_offset});
  out.text.swap(traced.text);
  return out;
}

}  // namespace zirel
