// The message decoder: turns the message region of a ROM image into text.
//
// The region is one stream of items, each recognised by its first byte:
//   ESCAPE_BYTE (0x7F)  a control item: the escape, a code byte and the code's
//                       argument bytes (see control_codes.h)
//   BREAK_BYTE (0xCD)   a line break: one line end
//   any other byte      a glyph: the text of its `CharTable` cell
//
// Lines wrap automatically. Before each item, when the line holds exactly
// WRAP_AT items, the decoder looks at the byte after the item's first byte:
// if it is BREAK_BYTE the item stays on the line (the count becomes 17 and no
// further wrap happens on that line); otherwise a line end is written first
// and `auto_wrapped` is set. A BREAK_BYTE met while `auto_wrapped` is set is
// swallowed: the wrap has already ended the line. Items are counted, not
// characters: every glyph counts 1, even one with an empty text or a 0x0A.
//
// The decoder works on the region's bytes in memory and needs no allocation.
#ifndef ZIREL_CORE_DECODER_H_
#define ZIREL_CORE_DECODER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/char_table.h"
#include "core/region.h"

namespace zirel {

class Output;

// The text that precedes the messages: a line end, then one line for each of
// the four substitute characters of the game's symbols.
extern const char SYMBOL_LEGEND[];
extern const size_t SYMBOL_LEGEND_SIZE;  // 53

// Decodes a region of `region_size` bytes (REGION_SIZE in the tool; smaller
// in tests). `bytes` holds the `loaded` bytes that the image has from the
// region's start on, at most region_size + 1 of them are looked at.
//
// A byte the image lacks reads as end of file: as a lookahead it is not
// BREAK_BYTE, as a code byte it is a code without action; an item whose first
// byte is missing is not decoded, and the walk stops there (TRUNCATED), with
// nothing written for it. Nothing is written after the last item.
DecodeEnd decode_region(const uint8_t* bytes, size_t loaded, size_t region_size,
                        const CharTable& table, Output& out);

// The whole of the decoder's work: the symbol legend, then the message region
// of an image. `region` holds the `loaded` bytes the image has from
// REGION_FIRST on (loaded may exceed REGION_READ_BYTES; the rest is ignored).
// Stores in `*text_start`, when given, where the decoded text starts in the
// output (Output::written after the legend).
DecodeEnd decode_messages(const uint8_t* region, size_t loaded, const CharTable& table, Output& out,
                          uint64_t* text_start = nullptr);

// Where one item's text begins in the decoded text.
struct ItemMark {
  size_t pos;          // the item's offset from the region's start
  size_t text_offset;  // the offset of its first byte of text (the line end
                       // of a wrap at its top included) in the text
};

// The text decode_region writes, with a mark for every item walked, in
// order; an item's text runs from its mark to the next mark's (items that
// write nothing have marks too).
struct TracedText {
  std::string text;
  std::vector<ItemMark> marks;
  DecodeEnd end = DecodeEnd::COMPLETE;
};

// decode_region with the marks: the same text, byte for byte, by the same
// walk and the same wrap rules.
TracedText decode_region_traced(const uint8_t* bytes, size_t loaded, size_t region_size,
                                const CharTable& table);

// Which items decode_region_utf8 marks, or what it adds to the text.
enum class Utf8Marks {
  NONE,
  EVERY_ITEM,    // as decode_region_traced
  LINE_OFFSETS,  // no marks: every line of the text (split after each LF;
                 // the text after the last one is a line when there is
                 // any) starts with the file offset (REGION_FIRST + pos) of
                 // the item that wrote its first byte (for an empty line:
                 // its line end), as line_offsets finds it, in hex as
                 // hex_number writes it, and a tab
  ONE_CODE,      // the glyph items of one code, each where its glyph's own
                 // text begins (after the line end of a wrap at its top)
};

// The text decode_region writes, by the same walk and the same wrap rules,
// in another form: UTF-8 with LF line ends, each glyph written as its text
// in `glyph_texts` (at most 8 bytes of UTF-8; the tool writes its cell),
// each control code's text in UTF-8. With Utf8Marks::ONE_CODE, the glyph
// items of `code` are marked (none for 7F or CD, which are no glyphs); with
// Utf8Marks::LINE_OFFSETS, the lines carry their offsets, in the same one
// pass.
TracedText decode_region_utf8(const uint8_t* bytes, size_t loaded, size_t region_size,
                              const std::string (&glyph_texts)[256], Utf8Marks marks,
                              uint8_t code = 0);

// For each line of `output` (split after each 0x0A; the text after the last
// one is a line when there is any), the file offset (REGION_FIRST + pos) of
// the item that wrote the line's first byte (for an empty line: its line
// end), or -1 when that byte lies outside the decoded text. The decoded
// text, `traced.text`, stands in `output` from `text_start` on (after the
// banner and the legend; a truncation note may follow it).
std::vector<int64_t> line_offsets(const std::string& output, size_t text_start,
                                  const TracedText& traced);

}  // namespace zirel

#endif  // ZIREL_CORE_DECODER_H_
