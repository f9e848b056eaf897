// The text a person reads of a held image while making a table: the whole
// output of the extractor's run (banner, legend, text, notes) with a table,
// where every glyph whose cell is empty writes a mark instead of nothing,
// the start of each of its lines, and the edits of a cell written into it
// in place where they keep every glyph text's length.
//
// A view's table (`view_table`) gives each empty glyph cell the character of
// the Shift_JIS user-defined area U+E000 + code, which a view shows as a mark
// naming the code. Items are counted, not characters, so the view's lines
// are those of the real text.
//
// An edit that keeps every glyph's text as long as it was (two bytes, no
// line end: a mark filled with a full-width character, one such character
// for another) changes the view's bytes only where the edited codes' glyphs
// stand, and no line: those bytes are written in place, with no decode.
// Where each code's glyph texts stand is found once per full decode, by the
// traced decode (`prepare_edits`, or the first edit written in place).
#ifndef ZIREL_CORE_SESSION_VIEW_H_
#define ZIREL_CORE_SESSION_VIEW_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/char_table.h"
#include "core/run.h"
#include "core/session.h"

namespace zirel {

// `table` with every empty cell given its mark (see above).
CharTable view_table(const CharTable& table);

// The output of `run_held(image, table)` as one string, with where its text
// stands.
struct HeldRun {
  std::string output;
  RunText text;
};
HeldRun run_held_to_string(const ImageSession& image, const CharTable* table);

// For each line of a held run's output (split after each 0x0A; the text
// after the last one is a line when there is any), the file offset of the
// item that wrote the line's first byte, or -1 for the lines outside the
// decoded text. `table` null: no table, every line -1.
std::vector<int64_t> held_line_offsets(const ImageSession& image, const CharTable* table);

class SessionView {
 public:
  // Shows `image` with `table` (null: none; the run then says so): the
  // whole run again when the view is of another image or table or an edit
  // changes a glyph text's length, else the edited cells written in place.
  // Returns true when written in place. `table` is the user's table; the
  // view puts the marks in itself.
  bool show(const ImageSession& image, const CharTable* table);

  // Forgets the view: the next show runs in full (a new image was held).
  void clear() { shown_ = false; }

  // Finds where the view's glyph texts stand, for the edits to come; show
  // does it on the first edit when this was not called. Cheap when done.
  void prepare_edits(const ImageSession& image);

  const std::string& output() const { return output_; }
  // The offset of each line's first byte: 0, then the offset after each
  // 0x0A that is not the output's last byte (none for an empty output);
  // line_count() of them.
  const uint32_t* line_starts() const { return line_starts_.get(); }
  size_t line_count() const { return line_count_; }
  const RunText& text() const { return text_; }
  int status() const { return exit_status(text_.outcome); }

 private:
  class Sink;
  void run_in_full(const ImageSession& image, const CharTable* table);
  // Room for n more line starts.
  uint32_t* line_room(size_t n);
  bool edit_in_place(const ImageSession& image, const CharTable& view);
  bool find_spots(const ImageSession& image);

  std::string output_;
  // A plain array that only grows, so that the scan for line ends stores
  // without a check per line.
  std::unique_ptr<uint32_t[]> line_starts_;
  size_t line_count_ = 0;
  size_t line_capacity_ = 0;
  RunText text_;
  bool shown_ = false;  // output_ is a run with the table in table_
  CharTable table_{};   // the view's table (marks in) of output_
  bool spots_found_ = false;
  uint32_t spot_begin_[257] = {};  // code c's spots: spots_[spot_begin_[c] .. spot_begin_[c + 1])
  std::vector<uint32_t> spots_;    // offsets in output_ of the glyph texts
};

}  // namespace zirel

#endif  // ZIREL_CORE_SESSION_VIEW_H_
