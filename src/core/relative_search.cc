/*
 * Prepares a search word under one of four orders, giving each letter an order index or
 * FREE_LETTER and linking each repeated letter to its first occurrence. The word is then found in
 * the region's glyph runs by relative codes: ordered letters must differ in code as their indices
 * do, and free letters need only consistent, distinct codes. The item walk hands each run to
 * Searcher, which tests two letters cheaply before testing the whole word. A hit's codes fix where
 * the order's index 0 lies, and from that come the cells the whole row implies, the letters that
 * fall on no glyph code, a comparison with a table and a preview. A word refused by prepare_search
 * is left empty, and relative_search finds nothing with fewer than two letters.
 */
#include "core/relative_search.h"


#include "core/cp932.h"
#include "core/hex.h"
#include "core/item_walk.h"
#include "core/table_text.h"
#include "core/utf8.h"

namespace zirel {

namespace {

// The gojuon order: あいうえお … わをん.
const char GOJUON[] =
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん";

// Katakana stand 0x60 above their hiragana.
constexpr uint32_t KATAKANA_SHIFT = 0x60;
// The unicode order's letters: ぁ-ゖ and ァ-ヶ, but ゔ and ヴ.
constexpr uint32_t HIRAGANA_FIRST = 0x3041, HIRAGANA_LAST = 0x3096;
constexpr uint32_t KATAKANA_FIRST = 0x30A1, KATAKANA_LAST = 0x30F6;
constexpr uint32_t HIRAGANA_VU = 0x3094, KATAKANA_VU = 0x30F4;

// The mark of a hole in LETTERS.
constexpr uint32_t HOLE = '?';

bool is_hiragana(uint32_t cp) {
  return cp >= HIRAGANA_FIRST && cp <= HIRAGANA_LAST && cp != HIRAGANA_VU;
}
bool is_katakana(uint32_t cp) {
  return cp >= KATAKANA_FIRST && cp <= KATAKANA_LAST && cp != KATAKANA_VU;
}

// The code points of a UTF-8 text; false when it is not UTF-8.
bool decode_letters(const std::string& text, std::vector<uint32_t>& letters) {
  // Letters are appended, never cleared, and a bad sequence stops the decode with the letters
  // before it kept.
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text.data());
  for (size_t i = 0; i < text.size();) {
    uint32_t cp;
    const size_t len = utf8_sequence(p + i, text.size() - i, &cp);
    if (len == 0) return false;
    letters.push_back(cp);
    i += len;
  }
  return true;
}

std::vector<uint32_t> gojuon_letters() {
  std::vector<uint32_t> letters;
  decode_letters(GOJUON, letters);
  return letters;
}

// The index of `cp` in the gojuon order, a katakana letter at its
// hiragana's; FREE_LETTER when the order does not hold it.
int32_t gojuon_index(const std::vector<uint32_t>& order, uint32_t cp) {
  // A katakana letter maps to its hiragana 0x60 below, so カ (U+30AB) finds か (U+304B), which has
  // index 5 in GOJUON.
  const uint32_t hiragana =
      cp >= KATAKANA_FIRST && cp <= KATAKANA_LAST ? cp - KATAKANA_SHIFT : cp;
  for (size_t k = 0; k < order.size(); ++k) {
    if (order[k] == hiragana) return static_cast<int32_t>(k);
  }
  return FREE_LETTER;
}

// Whether the ordered letters of the word are all katakana (true) or all
// hiragana (false); false in `mixed` when they are neither.
bool ordered_script(const SearchWord& word, bool* mixed) {
  // Any ordered letter that is not katakana counts as hiragana here, an alphabet's Latin letters
  // included; with both kinds present the result is true.
  bool any_hiragana = false, any_katakana = false;
  for (const OrderLetter& l : word.letters) {
    if (l.index == FREE_LETTER) continue;
    any_hiragana = any_hiragana || !is_katakana(l.letter);
    any_katakana = any_katakana || is_katakana(l.letter);
  }
  *mixed = any_hiragana && any_katakana;
  return any_katakana;
}

void prepare_gojuon(const std::vector<uint32_t>& word, SearchWord& prepared) {
  const std::vector<uint32_t> order = gojuon_letters();
  for (uint32_t cp : word) prepared.letters.push_back({cp, gojuon_index(order, cp)});
  bool mixed = false;
  const bool katakana = ordered_script(prepared, &mixed);
  // The row follows the word's script: with katakana, each letter moves up by 0x60 and keeps its
  // index.
  for (size_t k = 0; k < order.size(); ++k) {
    const uint32_t letter = katakana ? order[k] + KATAKANA_SHIFT : order[k];
    prepared.order_letters.push_back({letter, static_cast<int32_t>(k)});
  }
}

void prepare_unicode(const std::vector<uint32_t>& word, SearchWord& prepared) {
  for (uint32_t cp : word) {
    const bool ordered = is_hiragana(cp) || is_katakana(cp);
    // The code point itself is the index, so code differences are code-point differences: か
    // (U+304B) less あ (U+3042) is 9, counting the small letters between them.
    prepared.letters.push_back({cp, ordered ? static_cast<int32_t>(cp) : FREE_LETTER});
  }
  bool mixed = false;
  const bool katakana = ordered_script(prepared, &mixed);
  const uint32_t first = katakana ? KATAKANA_FIRST : HIRAGANA_FIRST;
  const uint32_t last = katakana ? KATAKANA_LAST : HIRAGANA_LAST;
  for (uint32_t cp = first; cp <= last; ++cp) {
    if (is_hiragana(cp) || is_katakana(cp)) {
      prepared.order_letters.push_back({cp, static_cast<int32_t>(cp)});
    }
  }
}

bool prepare_alphabet(const std::vector<uint32_t>& word, const std::string& alphabet,
                      SearchWord& prepared, SearchRefusal& refusal) {
  std::vector<uint32_t> order;
  if (!decode_letters(alphabet, order)) {
    refusal.kind = SearchRefusalKind::ALPHABET_NOT_UTF8;
    return false;
  }
  for (size_t k = 0; k < order.size(); ++k) {
    // A hole still takes up its position, so "a?c" gives a index 0 and c index 2; holes are never
    // refused as repeats.
    if (order[k] == HOLE) continue;
    for (size_t j = 0; j < k; ++j) {
      if (order[j] == order[k]) {
        refusal.kind = SearchRefusalKind::ALPHABET_LETTER_TWICE;
        refusal.letter = order[k];
        return false;
      }
    }
    prepared.order_letters.push_back({order[k], static_cast<int32_t>(k)});
  }
  if (prepared.order_letters.size() < 2) {
    refusal.kind = SearchRefusalKind::ALPHABET_TOO_SHORT;
    return false;
  }
  // Word letters absent from the alphabet stay free; the alphabet has no repeats, so at most one
  // entry matches.
  for (uint32_t cp : word) {
    int32_t index = FREE_LETTER;
    for (const OrderLetter& l : prepared.order_letters) {
      if (l.letter == cp) index = l.index;
    }
    prepared.letters.push_back({cp, index});
  }
  return true;
}

// The checks on the ordered letters, and where the first two stand.
bool check_ordered(const SearchOptions& options, SearchWord& prepared, SearchRefusal& refusal) {
  std::vector<size_t> ordered;
  for (size_t i = 0; i < prepared.letters.size(); ++i) {
    if (prepared.letters[i].index != FREE_LETTER) ordered.push_back(i);
  }
  // Relative matching needs two ordered letters to have a difference; the first two positions feed
  // the Searcher prefilter and row_base.
  if (ordered.size() < 2) {
    refusal.kind = SearchRefusalKind::TOO_FEW_ORDERED;
    refusal.count = static_cast<uint32_t>(ordered.size());
    refusal.order = options.order;
    return false;
  }
  prepared.first_ordered = ordered[0];
  prepared.second_ordered = ordered[1];
  bool mixed = false;
  ordered_script(prepared, &mixed);
  if (mixed && options.order == SearchOrder::GOJUON) {
    refusal.kind = SearchRefusalKind::MIXED_SCRIPTS;
    return false;
  }
  // The unicode order refuses mixed scripts only when the row is implied, because order_letters
  // were built in one script.
  if (mixed && options.order == SearchOrder::UNICODE && options.implied == Implied::ALPHABET) {
    refusal.kind = SearchRefusalKind::ROW_MIXED_SCRIPTS;
    return false;
  }
  return true;
}

}  // namespace

// Names must match exactly, so case counts.
bool search_order_named(const std::string& name, SearchOrder* order) {
  static const struct {
    const char* name;
    SearchOrder order;
  } NAMES[] = {{"gojuon", SearchOrder::GOJUON},
               {"unicode", SearchOrder::UNICODE},
               {"alphabet", SearchOrder::ALPHABET},
               {"pattern", SearchOrder::PATTERN}};
  for (const auto& n : NAMES) {
    if (name == n.name) {
      *order = n.order;
      return true;
    }
  }
  return false;
}

namespace {

// Refusals come in a fixed order: not UTF-8, empty, one letter, a '?' in the word, then a pattern
// asked to imply its row.
bool prepare_word(const std::string& word, const SearchOptions& options,
                  SearchWord& prepared, SearchRefusal& refusal) {
  prepared.order = options.order;
  prepared.implied = options.implied;
  std::vector<uint32_t> letters;
  if (!decode_letters(word, letters)) {
    refusal.kind = SearchRefusalKind::WORD_NOT_UTF8;
    return false;
  }
  if (letters.empty()) {
    refusal.kind = SearchRefusalKind::WORD_EMPTY;
    return false;
  }
  if (letters.size() == 1) {
    refusal.kind = SearchRefusalKind::WORD_ONE_LETTER;
    return false;
  }
  for (uint32_t cp : letters) {
    if (cp == HOLE) {
      refusal.kind = SearchRefusalKind::WORD_HOLDS_HOLE;
      return false;
    }
  }
  if (options.order == SearchOrder::PATTERN && options.implied == Implied::ALPHABET) {
    refusal.kind = SearchRefusalKind::IMPLIED_WITHOUT_ORDER;
    return false;
  }
  switch (options.order) {
    case SearchOrder::GOJUON:
      prepare_gojuon(letters, prepared);
      break;
    case SearchOrder::UNICODE:
      prepare_unicode(letters, prepared);
      break;
    case SearchOrder::ALPHABET:
      if (!prepare_alphabet(letters, options.alphabet, prepared, refusal)) return false;
      break;
    case SearchOrder::PATTERN:
      for (uint32_t cp : letters) prepared.letters.push_back({cp, FREE_LETTER});
      break;
  }
  if (options.order != SearchOrder::PATTERN && !check_ordered(options, prepared, refusal)) {
    return false;
  }
  // Without implied letters the row is dropped, so hit_cells and row_left_out add nothing beyond
  // the word.
  if (options.implied != Implied::ALPHABET) {
    prepared.order_letters.clear();
  } else {
    // A letter without a Shift_JIS form can be no cell's text: the order's
    // other letters are those a table can hold (not ゕゖ).
    std::vector<OrderLetter> storable;
    for (const OrderLetter& l : prepared.order_letters) {
      if (cp932_from_unicode(l.letter) != 0) storable.push_back(l);
    }
    prepared.order_letters.swap(storable);
  }
  // first_same[i] is the index of the first equal letter; "abca" gives 0, 1, 2, 0.
  for (size_t i = 0; i < letters.size(); ++i) {
    size_t first = i;
    for (size_t j = 0; j < i; ++j) {
      if (letters[j] == letters[i]) {
        first = j;
        break;
      }
    }
    prepared.first_same.push_back(first);
  }
  return true;
}

}  // namespace

// Both outputs start from their defaults, and a refused word is emptied so that relative_search
// rejects it at once.
bool prepare_search(const std::string& word, const SearchOptions& options,
                    SearchWord& prepared, SearchRefusal& refusal) {
  prepared = SearchWord();
  refusal = SearchRefusal();
  if (prepare_word(word, options, prepared, refusal)) return true;
  prepared = SearchWord();  // nothing to search with
  return false;
}

namespace {

// Does the word match at `p` (its k items lie in the run)? The ordered
// letters by their differences; each free letter on one code, which no
// other letter of the word has.
bool matches_at(const uint8_t* codes, const SearchWord& word) {
  // か and き in gojuon order (indices 5 and 6) at codes 0x20 and 0x21 pass, because the code
  // difference 1 equals the index difference. A repeated free letter must reuse its first code,
  // and a first free letter must differ from every other distinct letter's code, ordered ones
  // included.
  const size_t k = word.letters.size();
  const size_t o = word.first_ordered;
  const int32_t first = word.letters[o].index;
  for (size_t i = 0; i < k; ++i) {
    const int32_t index = word.letters[i].index;
    if (index != FREE_LETTER) {
      if (int32_t{codes[i]} - int32_t{codes[o]} != index - first) return false;
      continue;
    }
    const size_t same = word.first_same[i];
    if (same != i) {
      if (codes[i] != codes[same]) return false;
      continue;
    }
    for (size_t j = 0; j < k; ++j) {
      if (word.first_same[j] == j && j != i && codes[j] == codes[i]) return false;
    }
  }
  return true;
}

// Tries each place of each run of glyphs.
struct Searcher {
  const uint8_t* bytes;
  const SearchWord& word;
  std::vector<SearchHit>& hits;

  // Returns the run's end so the walk resumes after it; each hit keeps the run's bounds beside its
  // position, and hit_preview clips to them.
  size_t glyphs(size_t pos, size_t end) {
    const size_t run_end = glyph_run_end(bytes, pos, end);
    const size_t k = word.letters.size();
    if (run_end - pos >= k) {
      // A cheap first test on two letters, then the whole word: for an
      // ordered search the first two ordered letters' difference, for a
      // pattern whether the first two letters are the same.
      const bool ordered = word.order != SearchOrder::PATTERN;
      const size_t a = word.first_ordered, b = word.second_ordered;
      const int32_t step = word.letters[b].index - word.letters[a].index;
      const bool second_same = word.first_same[1] == 0;
      // Only places where all k items fit inside the run are tried, so a match never reaches past
      // the run.
      for (size_t p = pos; p + k <= run_end; ++p) {
        const int32_t diff = int32_t{bytes[p + b]} - int32_t{bytes[p + a]};
        // For a pattern, a place is skipped when equality of the two compared codes disagrees with
        // whether letter 1 repeats letter 0.
        if (ordered ? diff != step : (diff == 0) != second_same) continue;
        if (matches_at(bytes + p, word)) hits.push_back({p, pos, run_end});
      }
    }
    return run_end;
  }
  void line_break(size_t) {}
  void control(size_t, int, size_t) {}
};

}  // namespace

SearchResult relative_search(const uint8_t* bytes, size_t loaded,
                             size_t region_size, const SearchWord& word) {
  SearchResult result;
  // A word with fewer than two letters, such as one refused by prepare_search, gives an empty
  // result.
  if (word.letters.size() < 2) return result;
  Searcher searcher{bytes, word, result.hits};
  result.end = walk_items(RegionBytes{bytes, loaded, region_size}, searcher);
  return result;
}

namespace {

// Where a hit puts the order's index 0: the code of its first ordered
// letter less that letter's index.
int32_t row_base(const uint8_t* bytes, const SearchHit& hit, const SearchWord& word) {
  // か (gojuon index 5) found at code 0x45 gives a base of 0x40, where あ would stand.
  const size_t o = word.first_ordered;
  return int32_t{bytes[hit.pos + o]} - word.letters[o].index;
}

bool in_word(const SearchWord& word, uint32_t letter) {
  for (const OrderLetter& w : word.letters) {
    if (w.letter == letter) return true;
  }
  return false;
}

bool no_glyph_code(int32_t code) {
  return code < 0 || code > 0xFF || code == ESCAPE_BYTE || code == BREAK_BYTE;
}

}  // namespace

std::vector<ImpliedCell> hit_cells(const uint8_t* bytes, const SearchHit& hit,
                                   const SearchWord& word) {
  std::vector<ImpliedCell> cells;
  const size_t k = word.letters.size();
  for (size_t i = 0; i < k; ++i) {
    // One cell per distinct letter, taken from its first occurrence.
    if (word.first_same[i] == i) cells.push_back({bytes[hit.pos + i], word.letters[i].letter});
  }
  const size_t word_cells = cells.size();
  // The order's other letters, by the word's difference; a code of the
  // word's own cells keeps the word's letter.
  const int32_t base = row_base(bytes, hit, word);
  for (const OrderLetter& l : word.order_letters) {
    const int32_t code = base + l.index;
    // Letters of the word keep the codes the hit gave them; codes outside a byte or on the escape
    // or break byte are skipped here, and row_left_out reports those.
    if (in_word(word, l.letter) || no_glyph_code(code)) continue;
    bool taken = false;
    // Only the word's cells need checking: the order's indices are distinct, so the row's own
    // codes never collide with each other.
    for (size_t i = 0; i < word_cells; ++i) taken = taken || cells[i].code == code;
    if (!taken) cells.push_back({static_cast<uint8_t>(code), l.letter});
  }
  return cells;
}

std::vector<LeftOutLetter> row_left_out(const uint8_t* bytes, const SearchHit& hit,
                                        const SearchWord& word) {
  std::vector<LeftOutLetter> left_out;
  const int32_t base = row_base(bytes, hit, word);
  for (const OrderLetter& l : word.order_letters) {
    const int32_t code = base + l.index;
    // These are the letters hit_cells drops for lacking a glyph code: with か (index 5) at code 2
    // the base is -3, so あ is left out.
    if (!in_word(word, l.letter) && no_glyph_code(code)) left_out.push_back({code, l.letter});
  }
  return left_out;
}

// An empty cell agrees; only a cell holding something else fails.
bool cells_agree(const CharTable& table, const std::vector<ImpliedCell>& cells) {
  for (const ImpliedCell& cell : cells) {
    if (compare_cell(table, cell) == CellAgreement::DIFFERENT) return false;
  }
  return true;
}

CellAgreement compare_cell(const CharTable& table, const ImpliedCell& cell) {
  const TableCell& have = table.cells[cell.code];
  if (have.length() == 0) return CellAgreement::EMPTY;
  std::string text, letter;
  append_utf8(letter, cell.letter);
  // A cell that is not Shift_JIS text counts as different, as does one holding any text but the
  // letter.
  return cell_as_text(have, text) && text == letter ? CellAgreement::SAME
                                                    : CellAgreement::DIFFERENT;
}

std::string hit_preview(const uint8_t* bytes, const SearchHit& hit,
                        const std::vector<ImpliedCell>& cells,
                        const SearchWord& word, const CharTable* table,
                        size_t context) {
  const size_t word_end = hit.pos + word.letters.size();
  // The distance is compared before subtracting, so no position underflows; with a run of 100 to
  // 200, a three-letter hit at 150 and a context of 10, items 140 to 162 are shown with an
  // ellipsis on each side.
  const size_t first = hit.pos - hit.run_first > context ? hit.pos - context : hit.run_first;
  const size_t end = hit.run_end - word_end > context ? word_end + context : hit.run_end;
  const char* const ELLIPSIS = "\xE2\x80\xA6";
  std::string out;
  if (first != hit.run_first) out += ELLIPSIS;
  for (size_t at = first; at < end; ++at) {
    const uint8_t code = bytes[at];
    // A letter the hit implies wins over the table's text; a code that neither covers shows as its
    // hex in brackets.
    bool shown = false;
    for (const ImpliedCell& c : cells) {
      if (c.code == code) {
        append_utf8(out, c.letter);
        shown = true;
        break;
      }
    }
    if (shown) continue;
    std::string text;
    if (table != nullptr && table->cells[code].length() != 0 &&
        cell_as_text(table->cells[code], text)) {
      out += text;
      continue;
    }
    out += "[" + hex_byte(code) + "]";
  }
  if (end != hit.run_end) out += ELLIPSIS;
  return out;
}

}  // namespace zirel
