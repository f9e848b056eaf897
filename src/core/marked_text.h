// The message text as a person reads it on the command line: the text the
// extractor writes after its legend, by the same walk and the same wrap
// rules (the decoder's traced decode), in UTF-8 with LF line ends, and every
// glyph whose cell holds no text written as a mark: `<$XX>`, its code in two
// upper-case hex digits, the form the dumpers and inserters of the field
// write for a raw byte. A cell holds no text when it is empty or its bytes
// are no Shift_JIS text (cell_as_text); a cell's 0A is a line end, as the
// extractor writes it.
#ifndef ZIREL_CORE_MARKED_TEXT_H_
#define ZIREL_CORE_MARKED_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/char_table.h"
#include "core/decoder.h"

namespace zirel {

// Where a glyph item of the code asked for stands in the text.
struct GlyphUse {
  size_t pos;          // the item's offset from the region's start
  size_t text_offset;  // where its text (or mark) begins in the text
};

struct MarkedText {
  // UTF-8, LF line ends; with MarkedTextNotes::line_offsets, every line
  // (split after each LF; the text after the last one is a line when there
  // is any) starts with the file offset of the item that wrote its first
  // byte (for an empty line: its line end) in hex, and a tab.
  std::string text;
  // The glyph items of MarkedTextNotes::use_code, in order.
  std::vector<GlyphUse> uses;
  DecodeEnd end = DecodeEnd::COMPLETE;
};

// The bytes of a mark: "<$XX>".
constexpr size_t MARK_SIZE = 5;

// What marked_text notes beside the text.
struct MarkedTextNotes {
  bool line_offsets = false;  // the offset of every line's first item,
                              // written in the text
  int use_code = -1;          // 0-255: the uses of that glyph code (none of
                              // 7F or CD, which are no glyphs); not with
                              // line_offsets
};

// The text of a region (as decode_region takes it) under `table`, decoded
// once by decode_region_utf8 with each glyph's text (glyph_shown), the
// offsets written in the same pass.
MarkedText marked_text(const uint8_t* bytes, size_t loaded, size_t region_size,
                       const CharTable& table, const MarkedTextNotes& notes = {});

// A glyph's text in `marked_text`: its cell's text in UTF-8 (a 0A as LF),
// or its mark; true in `*is_mark` for a mark.
std::string glyph_shown(const CharTable& table, uint8_t code, bool* is_mark);

}  // namespace zirel

#endif  // ZIREL_CORE_MARKED_TEXT_H_
