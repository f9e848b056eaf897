#include "core/session_view.h"

#include <cstring>
#include <memory>

#include "core/cp932.h"
#include "core/output.h"

namespace zirel {

namespace {

// A string that takes an output's bytes.
class StringOutputSink : public OutputSink {
 public:
  explicit StringOutputSink(std::string& to) : to_(to) {}
  bool write(const uint8_t* bytes, size_t n) override {
    to_.append(reinterpret_cast<const char*>(bytes), n);
    return true;
  }

 private:
  std::string& to_;
};

// A view cell that an edit can write in place: two bytes, neither 0x0A.
bool in_place_cell(const TableCell& cell) {
  return cell.text[0] != 0 && cell.text[1] != 0 && cell.text[0] != 0x0A && cell.text[1] != 0x0A;
}

bool same_cell(const TableCell& a, const TableCell& b) {
  return a.text[0] == b.text[0] && a.text[1] == b.text[1];
}

// The first character of the user-defined area; the mark of code c is
// MARK_FIRST + c.
constexpr uint32_t MARK_FIRST = 0xE000;

}  // namespace

CharTable view_table(const CharTable& table) {
  CharTable view = table;
  for (unsigned code = 0; code < 256; ++code) {
    TableCell& cell = view.cells[code];
    if (cell.length() != 0) continue;
    const uint16_t mark = cp932_from_unicode(MARK_FIRST + code);
    cell.text[0] = static_cast<uint8_t>(mark >> 8);
    cell.text[1] = static_cast<uint8_t>(mark & 0xFF);
    cell.text[2] = 0;
  }
  return view;
}

HeldRun run_held_to_string(const ImageSession& image, const CharTable* table) {
  HeldRun run;
  StringOutputSink sink(run.output);
  // The output buffer is large; it lives on the heap, not on a stack that
  // may be small (the page's).
  const std::unique_ptr<Output> out(new Output(sink));
  run.text = run_held(image, table, *out);
  out->finish();
  return run;
}

std::vector<int64_t> held_line_offsets(const ImageSession& image, const CharTable* table) {
  const HeldRun run = run_held_to_string(image, table);
  const bool has_text =
      run.text.outcome == RunOutcome::COMPLETED || run.text.outcome == RunOutcome::TRUNCATED;
  if (table == nullptr || !has_text)
    return line_offsets(run.output, run.output.size(), TracedText());
  return line_offsets(run.output, static_cast<size_t>(run.text.text_start), image.traced(*table));
}

// The view's output: appended to the string, its line ends found as the
// bytes arrive. Eight bytes at a time: in a word XORed with repeated 0x0A,
// the line ends become zero bytes, and ~(((x & LOWS) + LOWS) | x | LOWS)
// marks exactly those (no carry crosses a byte); each mark is one line end.
class SessionView::Sink : public OutputSink {
 public:
  explicit Sink(SessionView& view) : view_(view) {}
  bool write(const uint8_t* bytes, size_t n) override {
    const size_t at = view_.output_.size();
    view_.output_.append(reinterpret_cast<const char*>(bytes), n);
    constexpr uint64_t ONES = 0x0101010101010101u;
    constexpr uint64_t LOWS = 0x7F7F7F7F7F7F7F7Fu;
    uint32_t* out = view_.line_room(n);
    const uint32_t* const first = out;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      const uint64_t x = word ^ (ONES * 0x0A);
      uint64_t marks = ~(((x & LOWS) + LOWS) | x | LOWS);
      while (marks != 0) {
        *out++ = static_cast<uint32_t>(at + i +
                                       static_cast<size_t>(count_trailing_zeros(marks) / 8) + 1);
        marks &= marks - 1;
      }
    }
    for (; i < n; ++i) {
      if (bytes[i] == 0x0A) *out++ = static_cast<uint32_t>(at + i + 1);
    }
    view_.line_count_ += static_cast<size_t>(out - first);
    return true;
  }

 private:
  static unsigned count_trailing_zeros(uint64_t x) {
#if defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctzll(x));
#else
    unsigned n = 0;
    while ((x & 1) == 0) {
      x >>= 1;
      ++n;
    }
    return n;
#endif
  }

  SessionView& view_;
};

uint32_t* SessionView::line_room(size_t n) {
  if (line_capacity_ - line_count_ < n) {
    size_t grown = line_capacity_ == 0 ? size_t{1} << 16 : line_capacity_;
    while (grown - line_count_ < n) grown *= 2;
    std::unique_ptr<uint32_t[]> bigger(new uint32_t[grown]);
    if (line_count_ != 0)
      std::memcpy(bigger.get(), line_starts_.get(), line_count_ * sizeof(uint32_t));
    line_starts_ = std::move(bigger);
    line_capacity_ = grown;
  }
  return line_starts_.get() + line_count_;
}

void SessionView::run_in_full(const ImageSession& image, const CharTable* table) {
  output_.clear();
  line_count_ = 0;
  *line_room(1) = 0;
  line_count_ = 1;
  Sink sink(*this);
  const std::unique_ptr<Output> out(new Output(sink));
  text_ = run_held(image, table, *out);
  out->finish();
  // A start at the output's end starts no line; no output, no line.
  if (line_count_ != 0 && line_starts_[line_count_ - 1] >= output_.size()) --line_count_;
  spots_found_ = false;
}

bool SessionView::show(const ImageSession& image, const CharTable* table) {
  if (table == nullptr) {
    run_in_full(image, nullptr);
    shown_ = false;
    return false;
  }
  const CharTable view = view_table(*table);
  if (shown_ && edit_in_place(image, view)) return true;
  run_in_full(image, &view);
  table_ = view;
  shown_ = true;
  return false;
}

void SessionView::prepare_edits(const ImageSession& image) {
  if (shown_ && !spots_found_) spots_found_ = find_spots(image);
}

bool SessionView::find_spots(const ImageSession& image) {
  if (text_.outcome != RunOutcome::COMPLETED && text_.outcome != RunOutcome::TRUNCATED)
    return false;
  const TracedText traced = image.traced(table_);
  const size_t start = static_cast<size_t>(text_.text_start);
  if (traced.text.size() != text_.text_size ||
      output_.compare(start, traced.text.size(), traced.text) != 0) {
    return false;
  }
  const uint8_t* const region = image.region().bytes;
  uint32_t counts[256] = {};
  std::vector<std::pair<uint8_t, uint32_t>> found;
  found.reserve(traced.marks.size());
  for (size_t i = 0; i < traced.marks.size(); ++i) {
    const ItemMark& mark = traced.marks[i];
    const uint8_t code = region[mark.pos];
    if (!is_glyph_byte(code) || !in_place_cell(table_.cells[code])) continue;
    const size_t end =
        i + 1 < traced.marks.size() ? traced.marks[i + 1].text_offset : traced.text.size();
    // The glyph's two bytes, after the line end of a wrap at its top.
    const size_t length = end - mark.text_offset;
    if (length != 2 && length != 4) return false;
    found.emplace_back(code, static_cast<uint32_t>(start + end - 2));
    ++counts[code];
  }
  spot_begin_[0] = 0;
  for (size_t c = 0; c < 256; ++c) spot_begin_[c + 1] = spot_begin_[c] + counts[c];
  spots_.assign(found.size(), 0);
  uint32_t next[256];
  std::memcpy(next, spot_begin_, sizeof next);
  for (const auto& f : found) spots_[next[f.first]++] = f.second;
  return true;
}

bool SessionView::edit_in_place(const ImageSession& image, const CharTable& view) {
  for (size_t c = 0; c < 256; ++c) {
    const TableCell& was = table_.cells[c];
    const TableCell& now = view.cells[c];
    if (same_cell(was, now)) continue;
    if (!in_place_cell(was) || !in_place_cell(now)) return false;
  }
  if (!spots_found_) {
    spots_found_ = find_spots(image);
    if (!spots_found_) return false;
  }
  for (size_t c = 0; c < 256; ++c) {
    TableCell& was = table_.cells[c];
    const TableCell& now = view.cells[c];
    if (same_cell(was, now)) continue;
    for (uint32_t k = spot_begin_[c]; k < spot_begin_[c + 1]; ++k) {
      output_[spots_[k]] = static_cast<char>(now.text[0]);
      output_[spots_[k] + 1] = static_cast<char>(now.text[1]);
    }
    was = now;
  }
  return true;
}

}  // namespace zirel
