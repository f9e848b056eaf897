// The table workbench's side of the module: one image's header and message
// region held in module memory, loaded once per image, and the core's census,
// relative search, line offsets and runs on it, each given only a table's
// 512 bytes. The page calls these after every edit, so nothing here copies
// the image again.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/census.h"
#include "core/decoder.h"
#include "core/env.h"
#include "core/image_report.h"
#include "core/item_walk.h"
#include "core/output.h"
#include "core/relative_search.h"
#include "core/rom_check.h"
#include "core/run.h"
#include "core/table_text.h"
#include "core/utf8.h"

#define ZIREL_EXPORT(name) __attribute__((export_name(name)))

namespace zirel {
namespace {

// The image as the extractor reads it: its header, then its message region
// with the byte after it. JS writes the bytes, then names how many it has.
struct HeldImage {
  uint8_t header[HEADER_BYTES];
  uint8_t region[REGION_READ_BYTES];
  size_t header_size = 0;
  size_t region_loaded = 0;
  bool loaded = false;
};
HeldImage image;

// The table of the next call: a table file's 512 bytes, written by JS.
uint8_t table_file[TABLE_FILE_BYTES];

CharTable given_table(bool view) {
  CharTable table;
  load_char_table(table_file, TABLE_FILE_BYTES, table);
  if (!view) return table;
  // The view's table: an empty glyph cell gets a character of the Shift_JIS
  // user-defined area, U+E000 + code once decoded, which the page shows as a
  // mark naming the code. Items are counted, not characters, so the lines
  // are those of the real text.
  for (unsigned code = 0; code < 256; ++code) {
    TableCell& cell = table.cells[code];
    if (cell.length() != 0) continue;
    const unsigned pointer = 8836 + code;  // user-defined area from F040 on
    const unsigned lead = pointer / 188, trail = pointer % 188;
    cell.text[0] = static_cast<uint8_t>(lead + (lead < 0x1F ? 0x81 : 0xC1));
    cell.text[1] = static_cast<uint8_t>(trail + (trail < 0x3F ? 0x40 : 0x41));
    cell.text[2] = 0;
  }
  return table;
}

// A run's standard output and how it ended; the view's runs have an output
// of their own, which the page reads in place while the text is shown.
std::vector<uint8_t> run_output;
std::vector<uint8_t> view_output;
std::vector<uint8_t>* output_target = &run_output;
// The starts of the view output's lines but the first: the offset after each
// 0x0A (the last one's too; see zirel_wb_line_starts). A plain array that
// only grows, so that the scan stores without a check per line.
struct LineStarts {
  std::unique_ptr<uint32_t[]> starts;
  size_t count = 0;
  size_t capacity = 0;

  // Room for n more starts.
  uint32_t* room(size_t n) {
    if (capacity - count < n) {
      size_t grown = capacity == 0 ? 1 << 16 : capacity;
      while (grown - count < n) grown *= 2;
      std::unique_ptr<uint32_t[]> bigger(new uint32_t[grown]);
      if (count != 0) std::memcpy(bigger.get(), starts.get(), count * sizeof(uint32_t));
      starts = std::move(bigger);
      capacity = grown;
    }
    return starts.get() + count;
  }
};
LineStarts line_starts;

// Adds to line_starts the line ends among n bytes written at `at` of the
// output. Eight bytes at a time: in a word XORed with repeated 0x0A, the
// line ends become zero bytes, and ~(((x & LOWS) + LOWS) | x | LOWS) marks
// exactly those (no carry crosses a byte); each mark is one line end.
void find_line_ends(const uint8_t* bytes, size_t n, size_t at) {
  constexpr uint64_t ONES = 0x0101010101010101u;
  constexpr uint64_t LOWS = 0x7F7F7F7F7F7F7F7Fu;
  uint32_t* out = line_starts.room(n);
  const uint32_t* const first = out;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    const uint64_t x = word ^ (ONES * 0x0A);
    uint64_t marks = ~(((x & LOWS) + LOWS) | x | LOWS);
    while (marks != 0) {
      *out++ = static_cast<uint32_t>(at + i + static_cast<size_t>(__builtin_ctzll(marks) / 8) + 1);
      marks &= marks - 1;
    }
  }
  for (; i < n; ++i) {
    if (bytes[i] == 0x0A) *out++ = static_cast<uint32_t>(at + i + 1);
  }
  line_starts.count += static_cast<size_t>(out - first);
}
RunOutcome run_outcome = RunOutcome::COMPLETED;

// Texts handed to the page (messages, hits, dumps).
std::string text_result;
std::vector<double> numbers_result;
// A search's hits (see zirel_wb_search).
std::vector<uint32_t> hits_result;

const char IMAGE_NAME[] = "image";

// The held image as file 0, the given table as zirel.tbl.
class HeldEnv : public Env {
 public:
  explicit HeldEnv(bool has_table) : has_table_(has_table) {}
  Status open_file(const char* path, File* file) override {
    if (image.loaded && std::string(path) == IMAGE_NAME) {
      *file = 0;
      return Status();
    }
    if (has_table_ && std::string(path) == TABLE_FILE_NAME) {
      *file = 1;
      return Status();
    }
    return Status::failure(reason::NO_SUCH_FILE);
  }
  Status read_at(File file, uint64_t offset, uint8_t* buffer, size_t n,
                 size_t* got) override {
    *got = read_held(file, offset, buffer, n);
    return Status();
  }
  bool write(const uint8_t* bytes, size_t n) override {
    if (output_target == &view_output) find_line_ends(bytes, n, view_output.size());
    output_target->insert(output_target->end(), bytes, bytes + n);
    return true;
  }
  void write_error(const char*) override {}

 private:
  // The held bytes of file 0 (the image) or 1 (the table) from `offset` on.
  static size_t read_held(File file, uint64_t offset, uint8_t* buffer, size_t n) {
    const uint8_t* from = nullptr;
    size_t size = 0;
    if (file == 1) {
      from = table_file;
      size = TABLE_FILE_BYTES;
      if (offset >= size) return 0;
      from += offset;
      size -= static_cast<size_t>(offset);
    } else if (offset == 0) {
      from = image.header;
      size = image.header_size;
    } else if (offset == REGION_FIRST) {
      from = image.region;
      size = image.region_loaded;
    }
    if (n > size) n = size;
    if (n != 0) std::memcpy(buffer, from, n);
    return n;
  }

  bool has_table_;
};

// While it lives, table_file holds the view's table (see given_table); the
// given table comes back after it.
class ViewTable {
 public:
  ViewTable() {
    std::memcpy(given_, table_file, TABLE_FILE_BYTES);
    const CharTable table = given_table(true);
    for (size_t k = 0; k < 256; ++k) {
      table_file[2 * k] = table.cells[k].text[0];
      table_file[2 * k + 1] = table.cells[k].text[1];
    }
  }
  ~ViewTable() { std::memcpy(table_file, given_, TABLE_FILE_BYTES); }
  ViewTable(const ViewTable&) = delete;
  ViewTable& operator=(const ViewTable&) = delete;

 private:
  uint8_t given_[TABLE_FILE_BYTES];
};

int run_held(bool has_table, std::vector<uint8_t>& output = run_output) {
  output.clear();
  output_target = &output;
  HeldEnv env(has_table);
  const char* argv[] = {"n64zirelcnv", IMAGE_NAME, nullptr};
  const int status = run(2, argv, env, &run_outcome);
  output_target = &run_output;
  return status;
}

// An edit that keeps every glyph's text as long as it was (two bytes, no
// line end: a mark filled with a full-width character, one character
// changed for another) changes the view's bytes only where the edited
// codes' glyphs stand, and no line: those bytes are written in place, with
// no decode. `spots` lists where each code's glyph texts stand in the view's
// output, found once (by the traced decode) after a full view run.
struct ViewInPlace {
  bool shown = false;       // view_output is the held image's, with `table`
  uint8_t table[TABLE_FILE_BYTES];  // the view's table of view_output
  int status = 0;
  RunOutcome outcome = RunOutcome::COMPLETED;
  bool spots_found = false;
  uint32_t spot_begin[257];
  std::vector<uint32_t> spots;
};
ViewInPlace view_in_place;

// A view cell that an edit can write in place: two bytes, neither 0x0A.
bool in_place_cell(const uint8_t* record) {
  return record[0] != 0 && record[1] != 0 && record[0] != 0x0A && record[1] != 0x0A;
}

// Finds the spots of view_output (see ViewInPlace); false when the text
// cannot be found in it (a refused image: no spots, no edit in place).
bool find_spots() {
  ViewInPlace& v = view_in_place;
  CharTable table;
  load_char_table(v.table, TABLE_FILE_BYTES, table);
  const TracedText traced =
      decode_region_traced(image.region, image.region_loaded, REGION_SIZE, table);
  std::vector<uint8_t> legend(2 * SYMBOL_LEGEND_SIZE);
  const size_t legend_size = translate_line_ends(SYMBOL_LEGEND, SYMBOL_LEGEND_SIZE, legend.data());
  const auto found_legend = std::search(view_output.begin(), view_output.end(),
                                        legend.begin(), legend.begin() + legend_size);
  if (found_legend == view_output.end()) return false;
  const size_t start = static_cast<size_t>(found_legend - view_output.begin()) + legend_size;
  if (view_output.size() - start < traced.text.size() ||
      std::memcmp(view_output.data() + start, traced.text.data(), traced.text.size()) != 0) {
    return false;
  }
  std::vector<uint32_t> counts(256, 0);
  std::vector<std::pair<uint8_t, uint32_t>> found;
  found.reserve(traced.marks.size());
  for (size_t i = 0; i < traced.marks.size(); ++i) {
    const ItemMark& mark = traced.marks[i];
    const uint8_t code = image.region[mark.pos];
    if (!is_glyph_byte(code) || !in_place_cell(v.table + 2 * code)) continue;
    const size_t end = i + 1 < traced.marks.size() ? traced.marks[i + 1].text_offset
                                                   : traced.text.size();
    // The glyph's two bytes, after the line end of a wrap at its top.
    const size_t length = end - mark.text_offset;
    if (length != 2 && length != 4) return false;
    found.emplace_back(code, static_cast<uint32_t>(start + end - 2));
    ++counts[code];
  }
  v.spot_begin[0] = 0;
  for (size_t c = 0; c < 256; ++c) v.spot_begin[c + 1] = v.spot_begin[c] + counts[c];
  v.spots.assign(found.size(), 0);
  std::vector<uint32_t> next(v.spot_begin, v.spot_begin + 256);
  for (const auto& f : found) v.spots[next[f.first]++] = f.second;
  return true;
}

// Writes the view of the table in table_file in place when it differs from
// the view shown only in cells an edit can write so; false otherwise.
bool view_edit_in_place() {
  ViewInPlace& v = view_in_place;
  if (!v.shown) return false;
  for (size_t c = 0; c < 256; ++c) {
    const uint8_t* was = v.table + 2 * c;
    const uint8_t* now = table_file + 2 * c;
    if (was[0] == now[0] && was[1] == now[1]) continue;
    if (!in_place_cell(was) || !in_place_cell(now)) return false;
  }
  if (!v.spots_found) {
    v.spots_found = find_spots();
    if (!v.spots_found) return false;
  }
  for (size_t c = 0; c < 256; ++c) {
    uint8_t* was = v.table + 2 * c;
    const uint8_t* now = table_file + 2 * c;
    if (was[0] == now[0] && was[1] == now[1]) continue;
    for (uint32_t k = v.spot_begin[c]; k < v.spot_begin[c + 1]; ++k) {
      view_output[v.spots[k]] = now[0];
      view_output[v.spots[k] + 1] = now[1];
    }
    was[0] = now[0];
    was[1] = now[1];
  }
  return true;
}

std::string hex2(unsigned b) {
  char s[4];
  std::snprintf(s, sizeof s, "%02X", b & 0xFF);
  return s;
}

}  // namespace
}  // namespace zirel

using namespace zirel;

// Where the page writes an image's first HEADER_BYTES bytes, and the bytes
// from REGION_FIRST on (REGION_READ_BYTES of them).
ZIREL_EXPORT("zirel_wb_header") uint8_t* zirel_wb_header() { return image.header; }
ZIREL_EXPORT("zirel_wb_region") uint8_t* zirel_wb_region() { return image.region; }
ZIREL_EXPORT("zirel_wb_table") uint8_t* zirel_wb_table() { return table_file; }

// The image now held has this many bytes of header and of region. Returns 0
// when the extractor reads it, 1 when it refuses its header; the reason in
// English is then the text result.
ZIREL_EXPORT("zirel_wb_hold") int zirel_wb_hold(size_t header_size, size_t region_loaded) {
  image.header_size = header_size < HEADER_BYTES ? header_size : HEADER_BYTES;
  image.region_loaded = region_loaded < REGION_READ_BYTES ? region_loaded : REGION_READ_BYTES;
  image.loaded = true;
  view_in_place.shown = false;
  text_result = header_refusal(image.header, image.header_size);
  return text_result.empty() ? 0 : 1;
}

ZIREL_EXPORT("zirel_wb_text") const char* zirel_wb_text() { return text_result.data(); }
ZIREL_EXPORT("zirel_wb_text_size") size_t zirel_wb_text_size() { return text_result.size(); }
ZIREL_EXPORT("zirel_wb_numbers") const double* zirel_wb_numbers() { return numbers_result.data(); }
ZIREL_EXPORT("zirel_wb_numbers_size") size_t zirel_wb_numbers_size() {
  return numbers_result.size();
}

// The census of the held image: numbers 0-255 the counts, then the glyph
// items, the items covered and the coverage (-1: none), and 1 when the
// image ends inside the region. With has_table 0 the last three are -1, -1, -1.
ZIREL_EXPORT("zirel_wb_census") void zirel_wb_census(int has_table) {
  const Census census = take_census(image.region, image.region_loaded, REGION_SIZE);
  numbers_result.assign(census.counts, census.counts + 256);
  numbers_result.push_back(static_cast<double>(census.glyph_items));
  if (has_table) {
    CharTable table = given_table(false);
    const Coverage coverage = census_coverage(census, table);
    numbers_result.push_back(static_cast<double>(coverage.covered));
    numbers_result.push_back(coverage.share);
  } else {
    numbers_result.push_back(-1);
    numbers_result.push_back(-1);
  }
  numbers_result.push_back(census.end == DecodeEnd::TRUNCATED ? 1 : 0);
}

// A relative search in the held image. order: 0 gojuon, 1 unicode,
// 2 alphabet, 3 pattern; implied: 0 word, 1 alphabet. Returns 0 with the
// hits as numbers (zirel_wb_hits), each hit "OFFSET N CODE LETTER ... END":
// its file offset, its N cells (a code and its letter's code point each),
// then where its preview ends in the text result (the previews one after
// the other, in UTF-8: over the given table when has_table, for the first
// `previews` hits, empty for the rest); or 1 with the reason in English as
// the text result.
ZIREL_EXPORT("zirel_wb_search")
int zirel_wb_search(const char* word, size_t word_size, int order, const char* alphabet,
                    size_t alphabet_size, int implied, int has_table, size_t previews) {
  SearchOptions options;
  options.order = order == 1 ? SearchOrder::UNICODE
                  : order == 2 ? SearchOrder::ALPHABET
                  : order == 3 ? SearchOrder::PATTERN : SearchOrder::GOJUON;
  options.alphabet.assign(alphabet, alphabet_size);
  options.implied = implied == 1 ? Implied::ALPHABET : Implied::WORD;
  SearchWord prepared;
  text_result.clear();
  hits_result.clear();
  if (!prepare_search(std::string(word, word_size), options, prepared, text_result)) return 1;
  const SearchResult result =
      relative_search(image.region, image.region_loaded, REGION_SIZE, prepared);
  CharTable table;
  if (has_table) table = given_table(false);
  hits_result.reserve(result.hits.size() * (3 + 2 * prepared.letters.size()));
  for (size_t i = 0; i < result.hits.size(); ++i) {
    const SearchHit& hit = result.hits[i];
    hits_result.push_back(static_cast<uint32_t>(REGION_FIRST + hit.pos));
    const std::vector<ImpliedCell> cells = hit_cells(image.region, hit, prepared);
    hits_result.push_back(static_cast<uint32_t>(cells.size()));
    for (const ImpliedCell& cell : cells) {
      hits_result.push_back(cell.code);
      hits_result.push_back(cell.letter);
    }
    if (i < previews) {
      text_result += hit_preview(image.region, hit, cells, prepared,
                                 has_table ? &table : nullptr, 12);
    }
    hits_result.push_back(static_cast<uint32_t>(text_result.size()));
  }
  return 0;
}

ZIREL_EXPORT("zirel_wb_hits") const uint32_t* zirel_wb_hits() { return hits_result.data(); }
ZIREL_EXPORT("zirel_wb_hits_size") size_t zirel_wb_hits_size() { return hits_result.size(); }

// The extractor's run on the held image, named "image", with the given table
// as zirel.tbl (none when has_table is 0). view 1: the view's text, empty
// glyph cells as marks (see given_table), in the view's output. Returns the
// exit status.
ZIREL_EXPORT("zirel_wb_run") int zirel_wb_run(int has_table, int view) {
  if (view) {
    ViewInPlace& v = view_in_place;
    std::unique_ptr<ViewTable> swap;
    if (has_table) swap.reset(new ViewTable);
    if (has_table && view_edit_in_place()) {
      run_outcome = v.outcome;
      return v.status;
    }
    line_starts.count = 0;
    *line_starts.room(1) = 0;
    line_starts.count = 1;
    const int status = run_held(has_table != 0, view_output);
    // A start at the output's end starts no line; no output, no line.
    if (line_starts.count != 0 && line_starts.starts[line_starts.count - 1] >= view_output.size()) {
      --line_starts.count;
    }
    v.shown = has_table != 0;
    v.spots_found = false;
    std::memcpy(v.table, table_file, TABLE_FILE_BYTES);
    v.status = status;
    v.outcome = run_outcome;
    return status;
  }
  return run_held(has_table != 0);
}

// Finds where the view's glyph texts stand, for the edits to come to be
// written in place; the page calls it once the text is shown.
ZIREL_EXPORT("zirel_wb_prepare_edits") void zirel_wb_prepare_edits() {
  ViewInPlace& v = view_in_place;
  if (v.shown && !v.spots_found) v.spots_found = find_spots();
}

ZIREL_EXPORT("zirel_wb_view_output") const uint8_t* zirel_wb_view_output() {
  return view_output.data();
}
ZIREL_EXPORT("zirel_wb_view_output_size") size_t zirel_wb_view_output_size() {
  return view_output.size();
}

ZIREL_EXPORT("zirel_wb_output") const uint8_t* zirel_wb_output() { return run_output.data(); }

// Where each line of the view's output starts (after each 0x0A; the text
// after the last one is a line when there is any), for a view that decodes
// the lines it shows one by one: found as the run writes (see HeldEnv), and
// handed over as uint32 offsets, their number in zirel_wb_line_count.
ZIREL_EXPORT("zirel_wb_line_starts") const uint32_t* zirel_wb_line_starts() {
  return line_starts.starts.get();
}
ZIREL_EXPORT("zirel_wb_line_count") size_t zirel_wb_line_count() { return line_starts.count; }
ZIREL_EXPORT("zirel_wb_output_size") size_t zirel_wb_output_size() { return run_output.size(); }
ZIREL_EXPORT("zirel_wb_outcome") int zirel_wb_outcome() { return static_cast<int>(run_outcome); }

// For each line of the run's standard output with the given table, the file
// offset of the item that wrote it, or -1: the numbers. The run's output is
// left as zirel_wb_output gives it. view 1: the lines of the view's text
// (the same lines, where every glyph writes something).
ZIREL_EXPORT("zirel_wb_line_offsets") void zirel_wb_line_offsets(int has_table, int view) {
  std::unique_ptr<ViewTable> swap;
  if (view && has_table) swap.reset(new ViewTable);
  run_held(has_table != 0);
  const std::string output(run_output.begin(), run_output.end());
  TracedText traced;
  if (has_table && image.loaded &&
      classify_rom_header(image.header, image.header_size) == RomCheck::PASSED) {
    const CharTable table = given_table(false);
    traced = decode_region_traced(image.region, image.region_loaded, REGION_SIZE, table);
  }
  const std::vector<int64_t> offsets = run_line_offsets(output, traced);
  numbers_result.assign(offsets.begin(), offsets.end());
}

// The given table as zireltbl dump writes it: the text result.
ZIREL_EXPORT("zirel_wb_dump") void zirel_wb_dump() {
  text_result = dump_table_text(table_file, TABLE_FILE_BYTES);
}

// The items of the held image from file offset `from` (an item's first
// byte) up to `to` or `max_items` items, as the text result: one item a
// word, "g:HH" a glyph, "b:CD" a break, "c:7FHH..." a control item with its
// code and argument bytes (as many as the image has).
ZIREL_EXPORT("zirel_wb_items") void zirel_wb_items(double from, double to, size_t max_items) {
  text_result.clear();
  if (from < REGION_FIRST) return;
  const RegionBytes region{image.region, image.region_loaded, REGION_SIZE};
  size_t pos = static_cast<size_t>(from) - REGION_FIRST;
  const size_t end = to > from ? static_cast<size_t>(to) - REGION_FIRST : REGION_SIZE;
  for (size_t n = 0; n < max_items && pos < end && pos < region.item_end(); ++n) {
    if (n != 0) text_result += ' ';
    const uint8_t first = image.region[pos];
    if (first == ESCAPE_BYTE) {
      const size_t size = control_item_size(region.byte_after(pos));
      text_result += "c:";
      for (size_t k = 0; k < size && pos + k < image.region_loaded; ++k) {
        text_result += hex2(image.region[pos + k]);
      }
      pos += size;
    } else {
      text_result += first == BREAK_BYTE ? "b:" : "g:";
      text_result += hex2(first);
      pos += 1;
    }
  }
}

