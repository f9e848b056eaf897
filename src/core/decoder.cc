#include "core/decoder.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/control_codes.h"
#include "core/cp932.h"
#include "core/hex.h"
#include "core/item_walk.h"
#include "core/output.h"
#include "core/utf8.h"

namespace zirel {

// clang-format off: the legend reads as its lines do
// "\n▼:ハート\n水:しずくもよう\n筋:青筋マーク\n顔:顔マーク\n"
const char SYMBOL_LEGEND[] =
    "\n"
    "\x81\xA5"
    ":"
    "\x83\x6E\x81\x5B\x83\x67"
    "\n"  // heart
    "\x90\x85"
    ":"
    "\x82\xB5\x82\xB8\x82\xAD\x82\xE0\x82\xE6\x82\xA4"
    "\n"  // drop pattern
    "\x8B\xD8"
    ":"
    "\x90\xC2\x8B\xD8\x83\x7D\x81\x5B\x83\x4E"
    "\n"  // vein mark
    "\x8A\xE7"
    ":"
    "\x8A\xE7\x83\x7D\x81\x5B\x83\x4E"
    "\n";  // face mark
// clang-format on
const size_t SYMBOL_LEGEND_SIZE = sizeof SYMBOL_LEGEND - 1;

namespace {

// A line end as it leaves the tool.
const uint8_t LINE_END[2] = {0x0D, 0x0A};

// The glyphs' texts, each in WIDTH bytes so that a glyph is one fixed-size
// copy, and their sizes.
template <size_t WIDTH>
struct GlyphTexts {
  static constexpr size_t BYTES = WIDTH;
  uint8_t text[256][WIDTH];
  size_t size[256];
};

// The form of the text written. The tool's own: the table's bytes, its
// line ends CR LF (a glyph's two bytes become at most four), the control
// codes' Shift_JIS texts. An item writes at most 10 bytes per byte it
// takes (a control item of 2 bytes: the wrap's line end and 18 bytes of
// text).
struct ToolForm {
  using Texts = GlyphTexts<4>;
  static constexpr size_t OUTPUT_PER_BYTE = 10;
  static constexpr size_t MAX_ITEM_OUTPUT = sizeof LINE_END + MAX_CONTROL_OUTPUT;

  static uint8_t* line_end(uint8_t* at) {
    std::memcpy(at, LINE_END, sizeof LINE_END);
    return at + sizeof LINE_END;
  }
  static void control(uint8_t code, DecoderState& state, uint8_t*& out) {
    handle_control_code(code, state, out);
  }
};

// The control codes' texts in UTF-8 with LF line ends, made from their
// Shift_JIS once: at most nine two-byte characters, 27 bytes.
constexpr size_t MAX_UTF8_CONTROL_OUTPUT = 32;
struct Utf8ControlTexts {
  uint8_t text[256][MAX_UTF8_CONTROL_OUTPUT];
  uint8_t size[256];
  Utf8ControlTexts() {
    for (size_t code = 0; code < 256; ++code) {
      const ControlCode& c = CONTROL_CODES[code];
      std::string utf8;
      for (size_t i = 0; i < c.output_size;) {
        const uint8_t b = c.output[i];
        if (b == 0x0D) {  // the CR of a line end
          ++i;
          continue;
        }
        const bool two = cp932_is_lead(b) && i + 1 < c.output_size;
        const uint16_t sjis = two ? static_cast<uint16_t>(b << 8 | c.output[i + 1]) : b;
        append_utf8(utf8, b == '\n' ? '\n' : cp932_to_unicode(sjis));
        i += two ? 2 : 1;
      }
      std::memset(text[code], 0, sizeof text[code]);
      std::memcpy(text[code], utf8.data(), utf8.size());
      size[code] = static_cast<uint8_t>(utf8.size());
    }
  }
};

// UTF-8 with LF line ends: a glyph's text in at most 8 bytes (two
// half-width katakana, or a mark), a control code's in at most 27; an
// item writes at most 14 bytes per byte it takes (a control item of 2
// bytes: the wrap's line end and 27 bytes of text).
struct Utf8Form {
  using Texts = GlyphTexts<8>;
  static constexpr size_t OUTPUT_PER_BYTE = 14;
  static constexpr size_t MAX_ITEM_OUTPUT = 1 + MAX_UTF8_CONTROL_OUTPUT;

  static uint8_t* line_end(uint8_t* at) {
    *at = '\n';
    return at + 1;
  }
  static void control(uint8_t code, DecoderState& state, uint8_t*& out) {
    static const Utf8ControlTexts TEXTS;
    // The effects are the code's own; only the text is another form of
    // it, so the Shift_JIS is written aside and the UTF-8 kept.
    uint8_t aside[MAX_CONTROL_OUTPUT];
    uint8_t* end = aside;
    handle_control_code(code, state, end);
    std::memcpy(out, TEXTS.text[code], MAX_UTF8_CONTROL_OUTPUT);
    out += TEXTS.size[code];
  }
};

static_assert(MAX_CONTROL_OUTPUT <= Output::SLACK, "copies must fit");
static_assert(MAX_UTF8_CONTROL_OUTPUT <= Output::SLACK, "copies must fit");
static_assert(Utf8Form::Texts::BYTES <= Output::SLACK, "copies must fit");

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
// `Form` is the form of the text (ToolForm for the tool's output, Utf8Form
// for the text as the command line shows it). `Trace` is told where each
// item's text begins and what each item wrote, and may add to the text
// where lines begin (NoTrace for the tool, so that none of it costs
// anything; ItemTrace for the page's line offsets; LinePrefixes for the
// command line's lines with offsets). Its hooks hand back where the text
// goes on:
//   claimed(kept_end, start)     a stretch's room was claimed at `start`,
//                                the stretch before ended at `kept_end`
//   kept_end(dest)               the end of the text to commit, before a
//                                stretch ends and after the walk
//   item(pos, dest)              an item's text begins at `dest` (below)
//   line_ended(pos, dest)        the item at `pos` wrote a line end
//   glyph_text(code, pos, begin, end), control_text(pos, begin, end)
//                                the item at `pos` wrote [begin, end)
// and ADDED_PER_BYTE: the most bytes it adds for each byte of the region.
template <class Form, class Trace>
class TextWriter {
 public:
  using Texts = typename Form::Texts;

  // The region is decoded in stretches of STRETCH bytes, each with its
  // output room claimed once; the last item of a stretch may run past its
  // end. 8192 bytes, or 1024 where a trace adds text.
  static constexpr size_t PER_BYTE = Form::OUTPUT_PER_BYTE + Trace::ADDED_PER_BYTE;
  static constexpr size_t STRETCH = Trace::ADDED_PER_BYTE == 0 ? 8192 : 1024;
  static constexpr size_t STRETCH_OUTPUT =
      PER_BYTE * STRETCH + Form::MAX_ITEM_OUTPUT + Trace::ADDED_PER_STRETCH;
  static_assert(STRETCH_OUTPUT <= Output::MAX_CLAIM, "a stretch must fit");

  // `texts` holds the 256 glyphs' texts. The writer's state is scalars
  // only, so that the compiler can keep it in registers through the walk.
  TextWriter(const RegionBytes& region, const Texts& texts, Output& out, Trace& trace)
      : region_(region), texts_(texts), out_(out), trace_(trace) {}

  // Hands the text written so far to the output.
  void finish() {
    if (dest_ != nullptr) out_.commit(trace_.kept_end(dest_));
  }

  // Runs at the top of every item that does not continue a run of glyphs,
  // so the wrap test and the stretches are looked after here. The glyphs
  // are copied as they are recognised, in one pass.
  size_t glyphs(size_t pos, size_t end) {
    const uint8_t* const bytes = region_.bytes;
    const uint8_t(*const text)[Texts::BYTES] = texts_.text;
    const size_t* const size = texts_.size;
    const bool* const is_glyph = IS_GLYPH_BYTE.data();
    uint8_t* dest = dest_;
    for (;;) {
      if (pos >= stop_) {
        if (pos >= stretch_end_) {
          if (pos >= end) break;
          const uint8_t* kept = dest;
          if (dest != nullptr) out_.commit(kept = trace_.kept_end(dest));
          dest = trace_.claimed(kept, out_.claim(STRETCH_OUTPUT));
          stretch_end_ = end - pos < STRETCH ? end : pos + STRETCH;
        }
        // Wrap test, at the top of an item.
        dest = trace_.item(pos, dest);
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
        dest = trace_.item(pos, dest);
        std::memcpy(dest, text[b], sizeof text[b]);
        dest = trace_.glyph_text(b, pos, dest, dest + size[b]);
        ++pos;
      }
    }
    dest_ = dest;
    return pos;
  }

  void line_break(size_t pos) {
    dest_ = trace_.item(pos, dest_);
    // Right after an automatic wrap the line has ended already.
    if (!wrapped_ || test_at_ - pos != WRAP_AT) {
      dest_ = trace_.line_ended(pos, Form::line_end(dest_));
    }
    test_at_ = pos + 1 + WRAP_AT;
    wrapped_ = false;
    set_stop();
  }

  void control(size_t pos, int code, size_t size) {
    dest_ = trace_.item(pos, dest_);
    if (code == END_OF_FILE || QUIET_ITEM_SIZE[static_cast<uint8_t>(code)] != 0) {
      // A control item without any effect: its bytes are passed over.
      test_at_ += size;
      set_stop();
      return;
    }
    DecoderState state;
    state.line_items = WRAP_AT - static_cast<uint32_t>(test_at_ - pos);
    state.auto_wrapped = wrapped_ && state.line_items == 0;
    uint8_t* const begin = dest_;
    Form::control(static_cast<uint8_t>(code), state, dest_);
    dest_ = trace_.control_text(pos, begin, dest_);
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
      dest = trace_.line_ended(pos, Form::line_end(dest));
      test_at_ = pos + WRAP_AT;
      wrapped_ = true;
    }
  }

  const RegionBytes region_;
  const Texts& texts_;
  Output& out_;
  Trace& trace_;
  uint8_t* dest_ = nullptr;  // where the next byte of text goes
  size_t stretch_end_ = 0;   // the end of the stretch whose room is claimed
  size_t stop_ = 0;          // the lesser of test_at_ and stretch_end_
  uint64_t test_at_ = WRAP_AT;
  bool wrapped_ = false;
};

// The hooks of a trace that only looks: the text goes on where it is.
struct LookingTrace {
  static constexpr size_t ADDED_PER_BYTE = 0;
  static constexpr size_t ADDED_PER_STRETCH = 0;
  uint8_t* kept_end(uint8_t* dest) { return dest; }
  uint8_t* line_ended(size_t, uint8_t* dest) { return dest; }
  uint8_t* glyph_text(uint8_t, size_t, uint8_t*, uint8_t* end) { return end; }
  uint8_t* control_text(size_t, uint8_t*, uint8_t* end) { return end; }
};

// No trace: the tool's own runs.
struct NoTrace : LookingTrace {
  uint8_t* claimed(const uint8_t*, uint8_t* start) { return start; }
  uint8_t* item(size_t, uint8_t* dest) { return dest; }
};

// Where each item's text begins, as offsets in the whole text written.
struct ItemTrace : LookingTrace {
  std::vector<ItemMark>& marks;
  size_t before = 0;               // bytes written in earlier stretches
  const uint8_t* start = nullptr;  // where the current stretch began

  explicit ItemTrace(std::vector<ItemMark>& marks) : marks(marks) {}

  uint8_t* claimed(const uint8_t* previous_end, uint8_t* claimed_start) {
    if (start != nullptr) before += static_cast<size_t>(previous_end - start);
    start = claimed_start;
    return claimed_start;
  }
  // An item may be told twice (at a wrap test and then as itself): the first
  // time counts, since the wrap's line end is the item's.
  uint8_t* item(size_t pos, uint8_t* dest) {
    if (marks.empty() || marks.back().pos != pos) {
      marks.push_back({pos, before + static_cast<size_t>(dest - start)});
    }
    return dest;
  }
};

// Where the text of each glyph item of one code begins: an item is told
// at the top of every item that is not a glyph continuing its run (before a
// wrap's line end) and again right before its glyph's text is copied; the
// last time counts.
struct CodeTrace : LookingTrace {
  std::vector<ItemMark>& marks;
  const uint8_t* bytes;
  uint8_t code;
  size_t before = 0;
  const uint8_t* start = nullptr;

  CodeTrace(std::vector<ItemMark>& marks, const uint8_t* bytes, uint8_t code)
      : marks(marks), bytes(bytes), code(code) {}

  uint8_t* claimed(const uint8_t* previous_end, uint8_t* claimed_start) {
    if (start != nullptr) before += static_cast<size_t>(previous_end - start);
    start = claimed_start;
    return claimed_start;
  }
  uint8_t* item(size_t pos, uint8_t* dest) {
    if (bytes[pos] != code) return dest;
    const size_t offset = before + static_cast<size_t>(dest - start);
    if (!marks.empty() && marks.back().pos == pos) {
      marks.back().text_offset = offset;
    } else {
      marks.push_back({pos, offset});
    }
    return dest;
  }
};

// Every line of the text begun with the file offset (REGION_FIRST + pos) of
// the item that wrote its first byte (for an empty line: its line end), in
// hex as hex_number writes it, and a tab. Room for the prefix of a line is
// made as soon as the line end before it is written, for the item that
// wrote that line end, and the prefix goes to every item told while nothing
// has followed it: of those told there, the last is the one whose text
// comes first. Its digits are written once, when text has followed it (at
// the next line's prefix, or where the stretch ends). A prefix that nothing
// followed is taken back where the text ends, and moved to the next
// stretch where a stretch ends (the stretch is committed without it). The
// text starts with a prefix, as a line.
struct LinePrefixes {
  // The longest prefix: 16 hex digits and the tab.
  static constexpr size_t MOST = 17;
  // A glyph of one byte writes at most three line ends: a wrap's at its
  // top, and its cell's two.
  static constexpr size_t ADDED_PER_BYTE = 3 * MOST;
  // At a stretch's start, the prefix moved there; at its end, the three
  // line ends of the item that runs past it (a wrap's and a control
  // code's two).
  static constexpr size_t ADDED_PER_STRETCH = 4 * MOST;

  // How a glyph code's text holds line ends: none (the code adds
  // nothing), one as its last byte, or others.
  enum : uint8_t { NO_LINE_END, LAST_LINE_END, LINE_ENDS };
  const std::array<uint8_t, 256> line_ends;
  uint8_t* open = nullptr;              // the latest prefix, its digits unwritten
  uint8_t* open_end = nullptr;          // its end: where the text goes while
                                        // nothing has followed it
  uint64_t open_offset = REGION_FIRST;  // the offset it will hold
  bool moving = true;                   // it goes to the next stretch
  // The offsets from `width_from` below `width_to` have `width` digits.
  uint64_t width_from = 0, width_to = 0;
  size_t width = 0;

  explicit LinePrefixes(const std::array<uint8_t, 256>& line_ends) : line_ends(line_ends) {}

  // Where the text goes after the prefix at `at` of the item at `pos`.
  uint8_t* prefix_end(uint8_t* at, size_t pos) {
    open_offset = REGION_FIRST + static_cast<uint64_t>(pos);
    if (open_offset < width_from || open_offset >= width_to) {
      width = hex_width(open_offset);
      width_from = width == 1 ? 0 : uint64_t{1} << (4 * (width - 1));
      width_to = width == 16 ? UINT64_MAX : uint64_t{1} << (4 * width);
    }
    return open_end = at + width + 1;
  }
  // Writes the digits and the tab of the latest prefix.
  void write_open() {
    if (open == nullptr) return;
    put_hex_digits(open_offset, width_of_open(), reinterpret_cast<char*>(open));
    open_end[-1] = '\t';
    open = nullptr;
  }
  size_t width_of_open() const { return static_cast<size_t>(open_end - open) - 1; }
  // A new prefix at `at` for the item at `pos`.
  uint8_t* put(uint8_t* at, size_t pos) {
    write_open();
    open = at;
    return prefix_end(at, pos);
  }

  uint8_t* kept_end(uint8_t* dest) {
    moving = open != nullptr && dest == open_end;
    if (moving) {
      uint8_t* const kept = open;
      open = nullptr;
      return kept;
    }
    write_open();
    return dest;
  }
  uint8_t* claimed(const uint8_t*, uint8_t* start) {
    if (moving) return put(start, static_cast<size_t>(open_offset - REGION_FIRST));
    // No pointer into an earlier stretch may match where the text goes.
    open_end = nullptr;
    return start;
  }
  uint8_t* item(size_t pos, uint8_t* dest) {
    return dest == open_end ? prefix_end(open, pos) : dest;
  }
  uint8_t* line_ended(size_t pos, uint8_t* dest) { return put(dest, pos); }
  uint8_t* glyph_text(uint8_t code, size_t pos, uint8_t* begin, uint8_t* end) {
    const uint8_t kind = line_ends[code];
    if (kind == NO_LINE_END) return end;
    return kind == LAST_LINE_END ? put(end, pos) : control_text(pos, begin, end);
  }
  // Each line end among the bytes the item at `pos` wrote is followed by
  // its prefix: the bytes after it move behind the prefix.
  uint8_t* control_text(size_t pos, uint8_t* begin, uint8_t* end) {
    for (uint8_t* p = begin; p < end; ++p) {
      if (*p != '\n') continue;
      const size_t after = static_cast<size_t>(end - (p + 1));
      uint8_t* const next = put(p + 1, pos);
      if (after != 0) std::memmove(next, p + 1, after);
      end = next + after;
      p = next - 1;
    }
    return end;
  }
};

template <class Form, class Trace>
DecodeEnd decode_texts(const uint8_t* bytes, size_t loaded, size_t region_size,
                       const typename Form::Texts& texts, Output& out, Trace& trace) {
  const RegionBytes region{bytes, loaded, region_size};
  TextWriter<Form, Trace> writer(region, texts, out, trace);
  const DecodeEnd end = walk_items(region, writer);
  writer.finish();
  return end;
}

// The tool's own decode: the table's texts, line ends translated.
template <class Trace>
DecodeEnd decode_with(const uint8_t* bytes, size_t loaded, size_t region_size,
                      const CharTable& table, Output& out, Trace& trace) {
  ToolForm::Texts texts;
  for (size_t k = 0; k < 256; ++k) {
    const TableCell& cell = table.cells[k];
    texts.size[k] =
        translate_line_ends(reinterpret_cast<const char*>(cell.text), cell.length(), texts.text[k]);
  }
  return decode_texts<ToolForm>(bytes, loaded, region_size, texts, out, trace);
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

TracedText decode_region_traced(const uint8_t* bytes, size_t loaded, size_t region_size,
                                const CharTable& table) {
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

namespace {

// The glyphs' texts for a decode in UTF-8: each as given, cut at 8 bytes.
void take_utf8_texts(const std::string (&glyph_texts)[256], Utf8Form::Texts& texts) {
  for (size_t k = 0; k < 256; ++k) {
    const std::string& text = glyph_texts[k];
    texts.size[k] = text.size() < Utf8Form::Texts::BYTES ? text.size() : Utf8Form::Texts::BYTES;
    std::memset(texts.text[k], 0, Utf8Form::Texts::BYTES);
    std::memcpy(texts.text[k], text.data(), texts.size[k]);
  }
}

// A decode in UTF-8 into memory, its text in `traced.text`, with room for
// `per_byte` bytes of text for each byte of the region at once.
template <class Trace>
void decode_utf8_into(const uint8_t* bytes, size_t loaded, size_t region_size,
                      const Utf8Form::Texts& texts, Trace& trace, size_t per_byte,
                      TracedText& traced) {
  traced.text.reserve(per_byte * (loaded < region_size ? loaded : region_size) + 4096);
  StringSink sink(traced.text);
  const std::unique_ptr<Output> out(new Output(sink));
  traced.end = decode_texts<Utf8Form>(bytes, loaded, region_size, texts, *out, trace);
  out->finish();
}

}  // namespace

TracedText decode_region_utf8(const uint8_t* bytes, size_t loaded, size_t region_size,
                              const std::string (&glyph_texts)[256], Utf8Marks marks,
                              uint8_t code) {
  TracedText traced;
  Utf8Form::Texts texts;
  take_utf8_texts(glyph_texts, texts);
  // Most items write three bytes; a line's offset adds seven to a line of
  // about six items.
  const size_t per_byte = marks == Utf8Marks::LINE_OFFSETS ? 4 : 3;
  if (marks == Utf8Marks::EVERY_ITEM) {
    ItemTrace trace{traced.marks};
    decode_utf8_into(bytes, loaded, region_size, texts, trace, per_byte, traced);
  } else if (marks == Utf8Marks::LINE_OFFSETS) {
    std::array<uint8_t, 256> line_ends{};
    for (size_t k = 0; k < 256; ++k) {
      const void* first = std::memchr(texts.text[k], '\n', texts.size[k]);
      line_ends[k] = first == nullptr                             ? LinePrefixes::NO_LINE_END
                     : first == &texts.text[k][texts.size[k] - 1] ? LinePrefixes::LAST_LINE_END
                                                                  : LinePrefixes::LINE_ENDS;
    }
    LinePrefixes trace{line_ends};
    decode_utf8_into(bytes, loaded, region_size, texts, trace, per_byte, traced);
  } else if (marks == Utf8Marks::ONE_CODE && is_glyph_byte(code)) {
    CodeTrace trace{traced.marks, bytes, code};
    decode_utf8_into(bytes, loaded, region_size, texts, trace, per_byte, traced);
  } else {
    NoTrace trace;
    decode_utf8_into(bytes, loaded, region_size, texts, trace, per_byte, traced);
  }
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

DecodeEnd decode_messages(const uint8_t* region, size_t loaded, const CharTable& table, Output& out,
                          uint64_t* text_start) {
  out.write(SYMBOL_LEGEND, SYMBOL_LEGEND_SIZE);
  if (text_start != nullptr) *text_start = out.written();
  return decode_region(region, loaded, REGION_SIZE, table, out);
}

}  // namespace zirel
