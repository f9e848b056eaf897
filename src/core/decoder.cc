#include "core/decoder.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/control_codes.h"
#include "core/item_walk.h"
#include "core/output.h"

namespace zirel {

// "\n▼:ハート\n水:しずくもよう\n筋:青筋マーク\n顔:顔マーク\n"
const char SYMBOL_LEGEND[] =
    "\n"
    "\x81\xA5" ":" "\x83\x6E\x81\x5B\x83\x67" "\n"                  // heart
    "\x90\x85" ":" "\x82\xB5\x82\xB8\x82\xAD\x82\xE0\x82\xE6\x82\xA4" "\n"  // drop pattern
    "\x8B\xD8" ":" "\x90\xC2\x8B\xD8\x83\x7D\x81\x5B\x83\x4E" "\n"  // vein mark
    "\x8A\xE7" ":" "\x8A\xE7\x83\x7D\x81\x5B\x83\x4E" "\n";         // face mark
const size_t SYMBOL_LEGEND_SIZE = sizeof SYMBOL_LEGEND - 1;

namespace {

// A line end as it leaves the tool.
const uint8_t LINE_END[2] = {0x0D, 0x0A};

// Stores a line end at `at`; returns the byte after it.
uint8_t* put_line_end(uint8_t* at) {
  std::memcpy(at, LINE_END, sizeof LINE_END);
  return at + sizeof LINE_END;
}

// The glyphs' texts after line-end translation (two bytes become at most
// four), each in four bytes so that a glyph is one fixed-size copy, and
// their sizes.
struct GlyphTexts {
  uint8_t text[256][4];
  size_t size[256];
};

// The region is decoded in stretches of this many bytes, each with its
// output room claimed once. An item writes at most 10 bytes per byte it
// takes (a control item of 2 bytes: the wrap's line end and 18 bytes of
// text), and the last item of a stretch may run past its end.
const size_t STRETCH = 8192;
const size_t MAX_ITEM_OUTPUT = sizeof LINE_END + MAX_CONTROL_OUTPUT;
const size_t STRETCH_OUTPUT = 10 * STRETCH + MAX_ITEM_OUTPUT;
static_assert(STRETCH_OUTPUT <= Output::MAX_CLAIM, "a stretch must fit");
static_assert(MAX_CONTROL_OUTPUT <= Output::SLACK, "copies must fit");

// The decoder's side of the item walk: the text of each item, and the wrap
// and swallow rules.
//
// The line's state is kept in offsets, so that glyphs need no counting.
// `test_at_` is the offset at which the next wrap test falls due if only
// glyphs come: the room left, test_at_ - pos, is WRAP_AT - line_items as the
// count's type computes it (huge for a line of 17 or more items, until the
// count wraps around). A control item that adds no item moves it on by its
// size. `wrapped_` is set by an automatic wrap; while the room is still
// WRAP_AT no glyph has come since, so auto_wrapped is `wrapped_` with the
// room at WRAP_AT. A break, a control item with an effect and a wrap test
// set `wrapped_` afresh.
//
// `Trace` is told where each item's text begins (NoTrace for the tool, so
// that none of it costs anything; ItemTrace for the page's line offsets).
template <class Trace>
class TextWriter {
 public:
  // `texts` holds the 256 glyphs' texts. The writer's state is scalars
  // only, so that the compiler can keep it in registers through the walk.
  TextWriter(const RegionBytes& region, const GlyphTexts& texts, Output& out,
             Trace& trace)
      : region_(region), texts_(texts), out_(out), trace_(trace) {}

  // Hands the text written so far to the output.
  void finish() {
    if (dest_ != nullptr) out_.commit(dest_);
  }

  // Runs at the top of every item that does not continue a run of glyphs,
  // so the wrap test and the stretches are looked after here. The glyphs
  // are copied as they are recognised, in one pass.
  size_t glyphs(size_t pos, size_t end) {
    const uint8_t* const bytes = region_.bytes;
    const uint8_t (*const text)[4] = texts_.text;
    const size_t* const size = texts_.size;
    const bool* const is_glyph = IS_GLYPH_BYTE.data();
    uint8_t* dest = dest_;
    for (;;) {
      if (pos >= stop_) {
        if (pos >= stretch_end_) {
          if (pos >= end) break;
          if (dest != nullptr) out_.commit(dest);
          uint8_t* const claimed = out_.claim(STRETCH_OUTPUT);
          trace_.claimed(dest, claimed);
          dest = claimed;
          stretch_end_ = end - pos < STRETCH ? end : pos + STRETCH;
        }
        // Wrap test, at the top of an item.
        trace_.item(pos, dest);
        if (pos == test_at_) wrap_test(pos, dest);
        set_stop();
      }
      // The glyphs before the next wrap test, as far as the stretch goes.
      const size_t stop = stop_;
      while (pos < stop) {
        const uint8_t b = bytes[pos];
        if (!is_glyph[b]) {
          dest_ = dest;
          return pos;
        }
        trace_.item(pos, dest);
        std::memcpy(dest, text[b], sizeof text[b]);
        dest += size[b];
        ++pos;
      }
    }
    dest_ = dest;
    return pos;
  }

  void line_break(size_t pos) {
    trace_.item(pos, dest_);
    // Right after an automatic wrap the line has ended already.
    if (!wrapped_ || test_at_ - pos != WRAP_AT) dest_ = put_line_end(dest_);
    test_at_ = pos + 1 + WRAP_AT;
    wrapped_ = false;
    set_stop();
  }

  void control(size_t pos, int code, size_t size) {
    trace_.item(pos, dest_);
    if (code == END_OF_FILE || QUIET_ITEM_SIZE[static_cast<uint8_t>(code)] != 0) {
      // A control item without any effect: its bytes are passed over.
      test_at_ += size;
      set_stop();
      return;
    }
    DecoderState state;
    state.line_items = WRAP_AT - static_cast<uint32_t>(test_at_ - pos);
    state.auto_wrapped = wrapped_ && state.line_items == 0;
    handle_control_code(static_cast<uint8_t>(code), state, dest_);
    test_at_ = pos + size + room_for(state.line_items);
    wrapped_ = state.auto_wrapped;
    set_stop();
  }

 private:
  // Where the glyph loop must stop next: the wrap test or the stretch's end.
  void set_stop() {
    stop_ = test_at_ < stretch_end_ ? static_cast<size_t>(test_at_) : stretch_end_;
  }

  static uint64_t room_for(uint32_t line_items) {
    return static_cast<uint32_t>(WRAP_AT - line_items);
  }

  // The wrap test at the top of the item at `pos`, when the line holds
  // WRAP_AT items: the item stays on the line when a break follows its
  // first byte; otherwise a line end is written first.
  void wrap_test(size_t pos, uint8_t*& dest) {
    if (region_.byte_after(pos) == BREAK_BYTE) {
      test_at_ = pos + room_for(WRAP_AT + 1);
      wrapped_ = false;
    } else {
      dest = put_line_end(dest);
      test_at_ = pos + WRAP_AT;
      wrapped_ = true;
    }
  }

  const RegionBytes region_;
  const GlyphTexts& texts_;
  Output& out_;
  Trace& trace_;
  uint8_t* dest_ = nullptr;   // where the next byte of text goes
  size_t stretch_end_ = 0;    // the end of the stretch whose room is claimed
  size_t stop_ = 0;           // the lesser of test_at_ and stretch_end_
  uint64_t test_at_ = WRAP_AT;
  bool wrapped_ = false;
};

// No trace: the tool's own runs.
struct NoTrace {
  void claimed(const uint8_t*, const uint8_t*) {}
  void item(size_t, const uint8_t*) {}
};

// Where each item's text begins, as offsets in the whole text written.
struct ItemTrace {
  std::vector<ItemMark>& marks;
  size_t before = 0;                // bytes written in earlier stretches
  const uint8_t* start = nullptr;   // where the current stretch began

  void claimed(const uint8_t* previous_end, const uint8_t* claimed_start) {
    if (start != nullptr) before += static_cast<size_t>(previous_end - start);
    start = claimed_start;
  }
  // An item may be told twice (at a wrap test and then as itself): the first
  // time counts, since the wrap's line end is the item's.
  void item(size_t pos, const uint8_t* dest) {
    if (!marks.empty() && marks.back().pos == pos) return;
    marks.push_back({pos, before + static_cast<size_t>(dest - start)});
  }
};

template <class Trace>
DecodeEnd decode_with(const uint8_t* bytes, size_t loaded, size_t region_size,
                      const CharTable& table, Output& out, Trace& trace) {
  GlyphTexts texts;
  for (size_t k = 0; k < 256; ++k) {
    const TableCell& cell = table.cells[k];
    texts.size[k] = translate_line_ends(
        reinterpret_cast<const char*>(cell.text), cell.length(), texts.text[k]);
  }
  const RegionBytes region{bytes, loaded, region_size};
  TextWriter<Trace> writer(region, texts, out, trace);
  const DecodeEnd end = walk_items(region, writer);
  writer.finish();
  return end;
}

// Keeps what the decoder writes.
struct StringSink : OutputSink {
  std::string& text;
  explicit StringSink(std::string& text) : text(text) {}
  bool write(const uint8_t* bytes, size_t n) override {
    text.append(reinterpret_cast<const char*>(bytes), n);
    return true;
  }
};

}  // namespace

DecodeEnd decode_region(const uint8_t* bytes, size_t loaded, size_t region_size,
                        const CharTable& table, Output& out) {
  NoTrace trace;
  return decode_with(bytes, loaded, region_size, table, out, trace);
}

TracedText decode_region_traced(const uint8_t* bytes, size_t loaded,
                                size_t region_size, const CharTable& table) {
  TracedText traced;
  StringSink sink(traced.text);
  // The output buffer is large; it lives on the heap here, not on a stack
  // that may be small (the page's).
  const std::unique_ptr<Output> out(new Output(sink));
  ItemTrace trace{traced.marks};
  traced.end = decode_with(bytes, loaded, region_size, table, *out, trace);
  out->finish();
  return traced;
}

std::vector<int64_t> line_offsets(const std::string& output, size_t text_start,
                                  const TracedText& traced) {
  std::vector<int64_t> offsets;
  const size_t text_end = text_start + traced.text.size();
  size_t mark = 0;  // the first mark not yet passed
  for (size_t line = 0; line < output.size();) {
    int64_t offset = -1;
    if (line >= text_start && line < text_end && !traced.marks.empty()) {
      // The last item whose text begins at or before the line's first byte.
      const size_t at = line - text_start;
      while (mark + 1 < traced.marks.size() && traced.marks[mark + 1].text_offset <= at) ++mark;
      if (traced.marks[mark].text_offset <= at) {
        offset = static_cast<int64_t>(REGION_FIRST + traced.marks[mark].pos);
      }
    }
    offsets.push_back(offset);
    const size_t line_end = output.find('\n', line);
    if (line_end == std::string::npos) break;
    line = line_end + 1;
  }
  return offsets;
}

DecodeEnd decode_messages(const uint8_t* region, size_t loaded,
                          const CharTable& table, Output& out, uint64_t* text_start) {
  out.write(SYMBOL_LEGEND, SYMBOL_LEGEND_SIZE);
  if (text_start != nullptr) *text_start = out.written();
  return decode_region(region, loaded, REGION_SIZE, table, out);
}

}  // namespace zirel
