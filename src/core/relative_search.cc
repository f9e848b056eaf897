#include "core/relative_search.h"

#include <cstdio>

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
constexpr uint32_t HIRAGANA_FIRST = 0x3041, HIRAGANA_LAST = 0x3096;
constexpr uint32_t KATAKANA_FIRST = 0x30A1, KATAKANA_LAST = 0x30FA;

bool is_hiragana(uint32_t cp) { return cp >= HIRAGANA_FIRST && cp <= HIRAGANA_LAST; }
bool is_katakana(uint32_t cp) { return cp >= KATAKANA_FIRST && cp <= KATAKANA_LAST; }

// A letter as a message shows it: "あ" (U+3042); a control character by its
// number alone.
std::string quoted(uint32_t cp) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(cp));
  if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return number;
  std::string s = "\"";
  append_utf8(s, cp);
  return s + "\" (" + number + ")";
}

// The code points of a UTF-8 text; false when it is not UTF-8.
bool decode_letters(const std::string& text, std::vector<uint32_t>& letters) {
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

const char OTHER_ORDERS[] = "search with --order=unicode, --order=pattern or --alphabet=LETTERS";

bool prepare_gojuon(const std::vector<uint32_t>& word, SearchWord& prepared,
                    std::string& error) {
  const std::vector<uint32_t> order = gojuon_letters();
  const bool katakana = is_katakana(word[0]);
  for (uint32_t cp : word) {
    const uint32_t hiragana = is_katakana(cp) ? cp - KATAKANA_SHIFT : cp;
    int32_t index = -1;
    for (size_t k = 0; k < order.size(); ++k) {
      if (order[k] == hiragana) index = static_cast<int32_t>(k);
    }
    if (index < 0) {
      error = quoted(cp) + " is not one of the 46 letters of the gojuon order (" +
              "\xE3\x81\x82 to \xE3\x82\x93, or their katakana); " + OTHER_ORDERS;
      return false;
    }
    if (is_katakana(cp) != katakana) {
      error = "the word mixes hiragana and katakana; in the gojuon order a word is "
              "all hiragana or all katakana";
      return false;
    }
    prepared.letters.push_back({cp, index});
  }
  for (size_t k = 0; k < order.size(); ++k) {
    const uint32_t letter = katakana ? order[k] + KATAKANA_SHIFT : order[k];
    prepared.order_letters.push_back({letter, static_cast<int32_t>(k)});
  }
  return true;
}

bool prepare_unicode(const std::vector<uint32_t>& word, Implied implied,
                     SearchWord& prepared, std::string& error) {
  for (uint32_t cp : word) prepared.letters.push_back({cp, static_cast<int32_t>(cp)});
  if (implied != Implied::ALPHABET) return true;
  bool hiragana = true, katakana = true;
  for (uint32_t cp : word) {
    hiragana = hiragana && is_hiragana(cp);
    katakana = katakana && is_katakana(cp);
  }
  if (!hiragana && !katakana) {
    error = "--implied=alphabet with --order=unicode needs a word all in hiragana "
            "(U+3041 to U+3096) or all in katakana (U+30A1 to U+30FA)";
    return false;
  }
  const uint32_t first = hiragana ? HIRAGANA_FIRST : KATAKANA_FIRST;
  const uint32_t last = hiragana ? HIRAGANA_LAST : KATAKANA_LAST;
  for (uint32_t cp = first; cp <= last; ++cp) {
    prepared.order_letters.push_back({cp, static_cast<int32_t>(cp)});
  }
  return true;
}

bool prepare_alphabet(const std::vector<uint32_t>& word, const std::string& alphabet,
                      SearchWord& prepared, std::string& error) {
  std::vector<uint32_t> order;
  if (!decode_letters(alphabet, order)) {
    error = "the alphabet is not valid UTF-8";
    return false;
  }
  if (order.size() < 2) {
    error = "the alphabet needs two or more letters";
    return false;
  }
  for (size_t k = 0; k < order.size(); ++k) {
    for (size_t j = 0; j < k; ++j) {
      if (order[j] == order[k]) {
        error = "the alphabet holds " + quoted(order[k]) + " twice; each letter may "
                "stand in it once";
        return false;
      }
    }
    prepared.order_letters.push_back({order[k], static_cast<int32_t>(k)});
  }
  for (uint32_t cp : word) {
    int32_t index = -1;
    for (const OrderLetter& l : prepared.order_letters) {
      if (l.letter == cp) index = l.index;
    }
    if (index < 0) {
      error = quoted(cp) + " is not in the alphabet; add it to --alphabet or "
              "search another word";
      return false;
    }
    prepared.letters.push_back({cp, index});
  }
  return true;
}

}  // namespace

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

bool prepare_search(const std::string& word, const SearchOptions& options,
                    SearchWord& prepared, std::string& error) {
  prepared = SearchWord();
  prepared.order = options.order;
  prepared.implied = options.implied;
  std::vector<uint32_t> letters;
  if (!decode_letters(word, letters)) {
    error = "the word is not valid UTF-8";
    return false;
  }
  if (letters.empty()) {
    error = "the word is empty; give a word of two or more letters";
    return false;
  }
  if (letters.size() == 1) {
    error = "the word has one letter; a relative search needs two or more";
    return false;
  }
  switch (options.order) {
    case SearchOrder::GOJUON:
      if (!prepare_gojuon(letters, prepared, error)) return false;
      break;
    case SearchOrder::UNICODE:
      if (!prepare_unicode(letters, options.implied, prepared, error)) return false;
      break;
    case SearchOrder::ALPHABET:
      if (!prepare_alphabet(letters, options.alphabet, prepared, error)) return false;
      break;
    case SearchOrder::PATTERN:
      if (options.implied == Implied::ALPHABET) {
        error = "--implied=alphabet needs an order; --order=pattern has none";
        return false;
      }
      for (uint32_t cp : letters) prepared.letters.push_back({cp, 0});
      break;
  }
  if (options.implied != Implied::ALPHABET) {
    prepared.order_letters.clear();
  } else {
    // A letter without a Shift_JIS form can be no cell's text: the order's
    // other letters are those a table can hold (not ゔゕゖ, nor ヷヸヹヺ).
    std::vector<OrderLetter> storable;
    for (const OrderLetter& l : prepared.order_letters) {
      if (cp932_from_unicode(l.letter) != 0) storable.push_back(l);
    }
    prepared.order_letters.swap(storable);
  }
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

namespace {

// Does the word match at `p` (its k items lie in the run)?
bool matches_at(const uint8_t* codes, const SearchWord& word) {
  const size_t k = word.letters.size();
  if (word.order == SearchOrder::PATTERN) {
    for (size_t i = 1; i < k; ++i) {
      const size_t same = word.first_same[i];
      if (same != i) {
        if (codes[i] != codes[same]) return false;
        continue;
      }
      for (size_t j = 0; j < i; ++j) {
        if (word.first_same[j] == j && codes[j] == codes[i]) return false;
      }
    }
    return true;
  }
  const int32_t first = word.letters[0].index;
  for (size_t i = 1; i < k; ++i) {
    if (int32_t{codes[i]} - int32_t{codes[0]} != word.letters[i].index - first) {
      return false;
    }
  }
  return true;
}

// Tries each place of each run of glyphs.
struct Searcher {
  const uint8_t* bytes;
  const SearchWord& word;
  std::vector<SearchHit>& hits;

  size_t glyphs(size_t pos, size_t end) {
    const size_t run_end = glyph_run_end(bytes, pos, end);
    const size_t k = word.letters.size();
    if (run_end - pos >= k) {
      // A cheap first test on the second letter, then the whole word.
      const bool ordered = word.order != SearchOrder::PATTERN;
      const int32_t step = word.letters[1].index - word.letters[0].index;
      const bool second_same = word.first_same[1] == 0;
      for (size_t p = pos; p + k <= run_end; ++p) {
        const int32_t diff = int32_t{bytes[p + 1]} - int32_t{bytes[p]};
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
  if (word.letters.size() < 2) return result;
  Searcher searcher{bytes, word, result.hits};
  result.end = walk_items(RegionBytes{bytes, loaded, region_size}, searcher);
  return result;
}

std::vector<ImpliedCell> hit_cells(const uint8_t* bytes, const SearchHit& hit,
                                   const SearchWord& word) {
  std::vector<ImpliedCell> cells;
  const size_t k = word.letters.size();
  for (size_t i = 0; i < k; ++i) {
    if (word.first_same[i] == i) cells.push_back({bytes[hit.pos + i], word.letters[i].letter});
  }
  // The order's other letters, by the word's difference.
  const int32_t base = int32_t{bytes[hit.pos]} - word.letters[0].index;
  for (const OrderLetter& l : word.order_letters) {
    bool in_word = false;
    for (const OrderLetter& w : word.letters) in_word = in_word || w.letter == l.letter;
    const int32_t code = base + l.index;
    if (in_word || code < 0 || code > 0xFF || code == ESCAPE_BYTE || code == BREAK_BYTE) {
      continue;
    }
    cells.push_back({static_cast<uint8_t>(code), l.letter});
  }
  return cells;
}

CellAgreement compare_cell(const CharTable& table, const ImpliedCell& cell) {
  const TableCell& have = table.cells[cell.code];
  if (have.length() == 0) return CellAgreement::EMPTY;
  std::string text, letter;
  append_utf8(letter, cell.letter);
  return cell_as_text(have, text) && text == letter ? CellAgreement::SAME
                                                    : CellAgreement::DIFFERENT;
}

std::string hit_preview(const uint8_t* bytes, const SearchHit& hit,
                        const std::vector<ImpliedCell>& cells,
                        const SearchWord& word, const CharTable* table,
                        size_t context) {
  const size_t word_end = hit.pos + word.letters.size();
  const size_t first = hit.pos - hit.run_first > context ? hit.pos - context : hit.run_first;
  const size_t end = hit.run_end - word_end > context ? word_end + context : hit.run_end;
  const char* const ELLIPSIS = "\xE2\x80\xA6";
  std::string out;
  if (first != hit.run_first) out += ELLIPSIS;
  for (size_t at = first; at < end; ++at) {
    const uint8_t code = bytes[at];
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
