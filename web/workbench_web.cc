// The table workbench's exports: thin calls on one image session held in
// module memory (core/session.h) and its view (core/session_view.h). The
// page writes an image's header and region in place once, and a table's 512
// bytes before each call; results come back as numbers and fixed-layout
// records (below), never as text to be taken apart; a refusal comes as its
// kind and values, which the page words. Texts that are shown as they are
// (previews, a cell's problem, the dump to save) come as UTF-8 in the text
// result.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/census.h"
#include "core/char_table.h"
#include "core/lang_model.h"
#include "core/relative_search.h"
#include "core/rom_check.h"
#include "core/run.h"
#include "core/session.h"
#include "core/session_view.h"
#include "core/solver.h"
#include "core/table_text.h"
#include "table_problem_web.h"

#define ZIREL_EXPORT(name) __attribute__((export_name(name)))
#define ZIREL_IMPORT(name) __attribute__((import_module("env"), import_name(name)))

// How far a proposal has come: the page's worker passes it on to the page.
extern "C" {
ZIREL_IMPORT("progress") void web_progress(uint32_t done, uint32_t total);
}

namespace zirel {
namespace {

// The session lives on the heap: it holds the 1.3 MB region.
ImageSession& session() {
  static ImageSession* held = new ImageSession;
  return *held;
}
SessionView view;

// The table of the next call: a table file's 512 bytes, written by JS.
uint8_t table_file[TABLE_FILE_BYTES];

CharTable given_table() {
  CharTable table;
  load_char_table(table_file, TABLE_FILE_BYTES, table);
  return table;
}

// The census as the page reads it: 256 counts, then the glyph items, the
// items covered (0 without a table), flags, and the share covered.
struct WebCensus {
  uint32_t counts[256];
  uint32_t glyph_items;
  uint32_t covered;
  uint32_t flags;  // CENSUS_HAS_TABLE | CENSUS_TRUNCATED | CENSUS_HAS_SHARE
  uint32_t unused;
  double share;  // covered / glyph_items, when CENSUS_HAS_SHARE
};
static_assert(offsetof(WebCensus, share) == 1040, "the page reads the share at 1040");
enum : uint32_t { CENSUS_HAS_TABLE = 1, CENSUS_TRUNCATED = 2, CENSUS_HAS_SHARE = 4 };
WebCensus census_result;

// The items of a line: RegionItem records of 8 bytes.
static_assert(sizeof(RegionItem) == 8 && offsetof(RegionItem, kind) == 4 &&
                  offsetof(RegionItem, code) == 5 && offsetof(RegionItem, size) == 6 &&
                  offsetof(RegionItem, held) == 7,
              "the page reads items as 8-byte records");
std::vector<RegionItem> items_result;

// The cells of a table as the page's grid shows them: each cell's form and
// where its text ends in the text result (each starts where the one
// before ends).
struct WebCells {
  uint8_t form[256];  // CellForm
  uint32_t text_end[256];
};
WebCells cells_result;

// A run's standard output (saves), line offsets, a search's hits.
std::string run_output;
RunText run_text;
std::vector<int32_t> offsets_result;
std::vector<uint32_t> hits_result;
// A search's refusal, and the numbers the page reads of it.
SearchRefusal refusal_result;
uint32_t refusal_numbers[4];

// A proposal as the page reads it: a head, then `count` cells of four
// uint32 each (code, code point, confidence per mille, glyph items).
struct WebProposedCell {
  uint32_t code;
  uint32_t code_point;
  uint32_t confidence;
  uint32_t count;
};
static_assert(sizeof(WebProposedCell) == 16, "the page reads proposed cells as 16-byte records");
struct WebProposal {
  uint32_t count;        // cells that follow
  uint32_t glyph_items;  // of the whole region
  uint32_t flags;        // PROPOSAL_TOO_LITTLE_TEXT | PROPOSAL_TRUNCATED
  uint32_t least_items;  // PROPOSAL_LEAST_ITEMS
};
static_assert(sizeof(WebProposal) == 16, "the page reads the proposal's head as 16 bytes");
enum : uint32_t { PROPOSAL_TOO_LITTLE_TEXT = 1, PROPOSAL_TRUNCATED = 2 };
std::vector<uint32_t> proposal_result;  // the head, then the cells

// The model built in, read once (the first proposal).
const LangModel* model_once(std::string& error) {
  static LangModel* model = nullptr;
  if (model != nullptr) return model;
  size_t size = 0;
  const uint8_t* bytes = embedded_lang_model(&size);
  LangModel* loaded = new LangModel;
  if (!load_lang_model(bytes, size, *loaded, error)) {
    delete loaded;
    return nullptr;
  }
  model = loaded;
  return model;
}

// Texts handed to the page to show (see the top).
std::string text_result;
// Why the image held is refused: its HeaderRefusalKind and value.
uint32_t header_refusal_numbers[2];
// A cell encoded: its two bytes.
uint8_t cell_result[2];
// The last cell's text refused: its problem and the record of it.
std::vector<TableTextProblem> cell_problem;
std::vector<WebProblem> cell_problem_record;
std::vector<uint32_t> cell_problem_lines;

}  // namespace
}  // namespace zirel

using namespace zirel;

// Where the page writes an image's first HEADER_BYTES bytes, and the bytes
// from REGION_FIRST on (REGION_READ_BYTES of them); where it writes a table.
ZIREL_EXPORT("zirel_wb_header") uint8_t* zirel_wb_header() { return session().header_room(); }
ZIREL_EXPORT("zirel_wb_region") uint8_t* zirel_wb_region() { return session().region_room(); }
ZIREL_EXPORT("zirel_wb_table") uint8_t* zirel_wb_table() { return table_file; }

// The image now held has this many bytes of header and of region. Returns
// the header's check (RomCheck: 0 when the extractor reads it); for a
// refused image, why at zirel_wb_header_refusal.
ZIREL_EXPORT("zirel_wb_hold") int zirel_wb_hold(size_t header_size, size_t region_loaded) {
  session().held(header_size, region_loaded);
  view.clear();
  const HeaderRefusal refusal = header_refusal(session().header(), session().header_size());
  header_refusal_numbers[0] = static_cast<uint32_t>(refusal.kind);
  header_refusal_numbers[1] = refusal.value;
  return static_cast<int>(session().check());
}

// Why the image held is refused: two numbers, its HeaderRefusalKind (NONE
// when it passes) and the value the kind names (a size or a byte).
ZIREL_EXPORT("zirel_wb_header_refusal")
const uint32_t* zirel_wb_header_refusal() { return header_refusal_numbers; }

ZIREL_EXPORT("zirel_wb_text") const char* zirel_wb_text() { return text_result.data(); }
ZIREL_EXPORT("zirel_wb_text_size") size_t zirel_wb_text_size() { return text_result.size(); }

// The census of the held image (a WebCensus), with the given table when
// has_table. (Records are returned as void*: a function whose type names a
// type of this file alone would not be exported.)
ZIREL_EXPORT("zirel_wb_census") const void* zirel_wb_census(int has_table) {
  const Census census = session().census();
  WebCensus& r = census_result;
  for (size_t c = 0; c < 256; ++c) r.counts[c] = static_cast<uint32_t>(census.counts[c]);
  r.glyph_items = static_cast<uint32_t>(census.glyph_items);
  r.covered = 0;
  r.share = 0;
  r.flags = census.end == DecodeEnd::TRUNCATED ? CENSUS_TRUNCATED : 0;
  if (has_table) {
    const Coverage coverage = census_coverage(census, given_table());
    r.flags |= CENSUS_HAS_TABLE;
    r.covered = static_cast<uint32_t>(coverage.covered);
    if (coverage.share >= 0) {
      r.flags |= CENSUS_HAS_SHARE;
      r.share = coverage.share;
    }
  }
  return &r;
}

// A relative search in the held image. order: a SearchOrder; implied: an
// Implied. Returns 0 with the hits as numbers (zirel_wb_hits), each hit
// "OFFSET N CODE LETTER ... END": its file offset, its N cells (a code and
// its letter's code point each), then where its preview ends in the text
// result (the previews one after the other, in UTF-8: over the given table
// when has_table, for the first `previews` hits, empty for the rest); or 1
// with the reason as numbers (zirel_wb_search_refusal).
ZIREL_EXPORT("zirel_wb_search")
int zirel_wb_search(const char* word, size_t word_size, int order, const char* alphabet,
                    size_t alphabet_size, int implied, int has_table, size_t previews) {
  SearchOptions options;
  if (order >= 0 && order <= static_cast<int>(SearchOrder::PATTERN)) {
    options.order = static_cast<SearchOrder>(order);
  }
  options.alphabet.assign(alphabet, alphabet_size);
  options.implied =
      implied == static_cast<int>(Implied::ALPHABET) ? Implied::ALPHABET : Implied::WORD;
  SearchWord prepared;
  text_result.clear();
  hits_result.clear();
  if (!prepare_search(std::string(word, word_size), options, prepared, refusal_result)) {
    refusal_numbers[0] = static_cast<uint32_t>(refusal_result.kind);
    refusal_numbers[1] = refusal_result.letter;
    refusal_numbers[2] = refusal_result.count;
    refusal_numbers[3] = static_cast<uint32_t>(refusal_result.order);
    return 1;
  }
  const ImageSession& image = session();
  const SearchResult result = image.search(prepared);
  CharTable table;
  if (has_table) table = given_table();
  hits_result.reserve(result.hits.size() * (3 + 2 * prepared.letters.size()));
  for (size_t i = 0; i < result.hits.size(); ++i) {
    const SearchHit& hit = result.hits[i];
    hits_result.push_back(static_cast<uint32_t>(REGION_FIRST + hit.pos));
    const std::vector<ImpliedCell> cells = image.hit_cells(hit, prepared);
    hits_result.push_back(static_cast<uint32_t>(cells.size()));
    for (const ImpliedCell& cell : cells) {
      hits_result.push_back(cell.code);
      hits_result.push_back(cell.letter);
    }
    if (i < previews) {
      text_result += image.hit_preview(hit, cells, prepared, has_table ? &table : nullptr, 12);
    }
    hits_result.push_back(static_cast<uint32_t>(text_result.size()));
  }
  return 0;
}

ZIREL_EXPORT("zirel_wb_hits") const uint32_t* zirel_wb_hits() { return hits_result.data(); }

// Why the last search was refused: four numbers, its SearchRefusalKind,
// the letter (a code point), the count and the SearchOrder the kind names.
ZIREL_EXPORT("zirel_wb_search_refusal")
const uint32_t* zirel_wb_search_refusal() { return refusal_numbers; }
ZIREL_EXPORT("zirel_wb_hits_size") size_t zirel_wb_hits_size() { return hits_result.size(); }

// The extractor's run on the held image with the given table (none when
// has_table is 0), for a save: its output in zirel_wb_output. Returns the
// exit status; the outcome and where the text starts follow.
ZIREL_EXPORT("zirel_wb_run") int zirel_wb_run(int has_table) {
  CharTable table;
  if (has_table) table = given_table();
  HeldRun run = run_held_to_string(session(), has_table ? &table : nullptr);
  run_output.swap(run.output);
  run_text = run.text;
  return exit_status(run_text.outcome);
}
ZIREL_EXPORT("zirel_wb_output") const char* zirel_wb_output() { return run_output.data(); }
ZIREL_EXPORT("zirel_wb_output_size") size_t zirel_wb_output_size() { return run_output.size(); }
ZIREL_EXPORT("zirel_wb_outcome") int zirel_wb_outcome() {
  return static_cast<int>(run_text.outcome);
}

// The view of the held image with the given table (none when has_table is
// 0): empty glyph cells as marks, an edit that keeps every glyph text's
// length written in place. Returns the exit status.
ZIREL_EXPORT("zirel_wb_view") int zirel_wb_view(int has_table) {
  CharTable table;
  if (has_table) table = given_table();
  view.show(session(), has_table ? &table : nullptr);
  return view.status();
}
ZIREL_EXPORT("zirel_wb_view_outcome") int zirel_wb_view_outcome() {
  return static_cast<int>(view.text().outcome);
}
// Finds where the view's glyph texts stand, for the edits to come; the page
// calls it once the text is shown.
ZIREL_EXPORT("zirel_wb_prepare_edits") void zirel_wb_prepare_edits() {
  view.prepare_edits(session());
}
ZIREL_EXPORT("zirel_wb_view_output") const char* zirel_wb_view_output() {
  return view.output().data();
}
ZIREL_EXPORT("zirel_wb_view_output_size") size_t zirel_wb_view_output_size() {
  return view.output().size();
}
// Where each line of the view starts, as uint32 offsets.
ZIREL_EXPORT("zirel_wb_line_starts") const uint32_t* zirel_wb_line_starts() {
  return view.line_starts();
}
ZIREL_EXPORT("zirel_wb_line_count") size_t zirel_wb_line_count() { return view.line_count(); }

// For each line of the run's output with the given table (view 1: of the
// view's, marks in), the file offset of the item that wrote it, or -1: int32
// numbers at zirel_wb_line_offsets_at, zirel_wb_line_offsets_size of them.
ZIREL_EXPORT("zirel_wb_line_offsets") void zirel_wb_line_offsets(int has_table, int in_view) {
  CharTable table;
  if (has_table) table = in_view ? view_table(given_table()) : given_table();
  const std::vector<int64_t> offsets = held_line_offsets(session(), has_table ? &table : nullptr);
  offsets_result.assign(offsets.begin(), offsets.end());
}
ZIREL_EXPORT("zirel_wb_line_offsets_at") const int32_t* zirel_wb_line_offsets_at() {
  return offsets_result.data();
}
ZIREL_EXPORT("zirel_wb_line_offsets_size") size_t zirel_wb_line_offsets_size() {
  return offsets_result.size();
}

// The given table as zireltbl dump writes it: the text result.
ZIREL_EXPORT("zirel_wb_dump") void zirel_wb_dump() {
  text_result = dump_table_text(table_file, TABLE_FILE_BYTES);
}

// The given table's cells as the grid shows them (a WebCells; the texts,
// one after the other, in the text result).
ZIREL_EXPORT("zirel_wb_cells") const void* zirel_wb_cells() {
  const CharTable table = given_table();
  text_result.clear();
  std::string text;
  for (size_t c = 0; c < 256; ++c) {
    cells_result.form[c] = static_cast<uint8_t>(cell_form(table.cells[c], text));
    text_result += text;
    cells_result.text_end[c] = static_cast<uint32_t>(text_result.size());
  }
  return &cells_result;
}

// A cell's new text (UTF-8) for `code`, as typed after "XX=" in a text
// table line (or ":HHHH"): returns 0 with the two bytes at
// zirel_wb_cell_bytes, or 1 with the problem as a WebProblem record at
// zirel_wb_cell_problem (kept until the next call).
ZIREL_EXPORT("zirel_wb_encode_cell")
int zirel_wb_encode_cell(int code, const uint8_t* text, size_t n) {
  const CellEncoding encoding = encode_cell(static_cast<uint8_t>(code), text, n);
  if (!encoding.ok) {
    cell_problem.assign(1, encoding.problem);
    web_problems(cell_problem, cell_problem_record, cell_problem_lines);
    return 1;
  }
  cell_result[0] = encoding.bytes[0];
  cell_result[1] = encoding.bytes[1];
  return 0;
}
ZIREL_EXPORT("zirel_wb_cell_bytes") const uint8_t* zirel_wb_cell_bytes() { return cell_result; }
ZIREL_EXPORT("zirel_wb_cell_problem") const WebProblem* zirel_wb_cell_problem() {
  return cell_problem_record.data();
}

// The items of the held image from file offset `from` (an item's first
// byte) up to `to` (0: the region's end) or `max_items` items: RegionItem
// records at zirel_wb_items_at; returns how many. Their bytes are the
// region's (zirel_wb_region), from offset - REGION_FIRST on, `held` of them.
ZIREL_EXPORT("zirel_wb_items") size_t zirel_wb_items(double from, double to, size_t max_items) {
  items_result.resize(max_items);
  const size_t n =
      session().items(from < 0 ? 0 : static_cast<uint64_t>(from),
                      to < 0 ? 0 : static_cast<uint64_t>(to), items_result.data(), max_items);
  return n;
}
ZIREL_EXPORT("zirel_wb_items_at") const RegionItem* zirel_wb_items_at() {
  return items_result.data();
}

// The table proposed for the held image from its text alone
// (core/solver.h), with the given table's cells taken as known when
// has_table: the same cells and confidences as `zireltbl propose --tsv`.
// Progress goes to the page's progress(done, total). Returns 0 with the
// proposal at zirel_wb_proposal (a WebProposal and its WebProposedCells);
// 1 when the image is refused (why at zirel_wb_header_refusal); 2 when the
// model cannot be read, with the reason in English as the text result.
ZIREL_EXPORT("zirel_wb_propose") int zirel_wb_propose(int has_table) {
  proposal_result.clear();
  if (session().check() != RomCheck::PASSED) return 1;
  const LangModel* model = model_once(text_result);
  if (model == nullptr) {
    text_result = "the built-in language model cannot be read: " + text_result;
    return 2;
  }
  CharTable table;
  if (has_table) table = given_table();
  ProposeControl control;
  control.progress = [](void*, uint32_t done, uint32_t total) { web_progress(done, total); };
  const ImageBytes image = session().bytes();
  const Proposal proposal = propose_table(image.region, image.region_loaded, REGION_SIZE,
                                          has_table ? &table : nullptr, *model, control);
  proposal_result.reserve(4 + 4 * proposal.cells.size());
  proposal_result.push_back(static_cast<uint32_t>(proposal.cells.size()));
  proposal_result.push_back(static_cast<uint32_t>(proposal.glyph_items));
  proposal_result.push_back((proposal.too_little_text ? PROPOSAL_TOO_LITTLE_TEXT : 0) |
                            (proposal.end == DecodeEnd::TRUNCATED ? PROPOSAL_TRUNCATED : 0));
  proposal_result.push_back(static_cast<uint32_t>(PROPOSAL_LEAST_ITEMS));
  for (const ProposedCell& cell : proposal.cells) {
    proposal_result.push_back(cell.code);
    proposal_result.push_back(cell.code_point);
    proposal_result.push_back(cell.confidence);
    proposal_result.push_back(static_cast<uint32_t>(cell.count));
  }
  return 0;
}
ZIREL_EXPORT("zirel_wb_proposal") const void* zirel_wb_proposal() { return proposal_result.data(); }
